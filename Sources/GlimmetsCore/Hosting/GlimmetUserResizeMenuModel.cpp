/*
 * Builds the rows of a creature's Size submenu from a resize profile and the current scale, turns
 * a scale into whole-percent text, and accepts a menu item's represented value as a scale only
 * when it is a finite number.
 */
#include "Hosting/GlimmetUserResizeMenuModel.h"

#include <cmath>

namespace glimmets::GlimmetUserResizeMenuModel {

std::vector<GlimmetSizeMenuEntry> entries(const GlimmetResizeProfile& profile, double currentScale) {
    using Kind = GlimmetSizeMenuEntry::Kind;
    // Example: a current scale of 1.004 checks a preset of 1.0, since the gap of 0.004 is within
    // presetTolerance of 0.005.
    const auto isCurrent = [&](double value) { return std::fabs(currentScale - value) <= presetTolerance; };
    const auto preset = [&](const char* title, double value) {
        return GlimmetSizeMenuEntry{Kind::preset, title, value, isCurrent(value), true};
    };
    const bool named = profile.presetMenu == GlimmetResizePresetMenu::namedSteps;
    std::vector<GlimmetSizeMenuEntry> rows;
    if (named) {
        rows = {preset("Small", profile.smallScale), preset("Recommended", profile.recommendedScale),
                preset("Large", profile.largeScale), preset("Extra Large", profile.extraLargeScale)};
    } else {
        // The compact menu maps 1× to the recommended scale and 2× to the extra-large scale, so
        // the reset below returns to the 1× preset.
        rows = {preset("1\u00d7", profile.recommendedScale), preset("2\u00d7", profile.extraLargeScale)};
    }
    rows.push_back({Kind::separator, "", 0, false, true});
    rows.push_back({Kind::custom, std::string(customTitle), 0, false, true});
    // The reset is never checked, and it is disabled while the current scale is within tolerance
    // of the recommended one.
    rows.push_back({Kind::reset, named ? "Reset to Recommended Size" : "Reset to 1\u00d7", profile.recommendedScale,
                    false, !isCurrent(profile.recommendedScale)});
    return rows;
}

// Example: a scale of 0.875 gives 87.5, which rounds to 88, so the text is "88%".
std::string percentText(double scale) {
    // std::round rounds halves away from zero.
    return std::to_string(static_cast<long long>(std::round(scale * 100))) + "%";
}

std::optional<double> presetScale(std::optional<double> represented) {
    // NaN and either infinity give no scale, just as an absent value does.
    if (!represented || !std::isfinite(*represented)) return std::nullopt;
    return represented;
}

}  // namespace glimmets::GlimmetUserResizeMenuModel
