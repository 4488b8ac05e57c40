#pragma once

#include "Hosting/GlimmetResizeProfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One row of a creature's Size submenu, before any toolkit turns it into a menu item.
struct GlimmetSizeMenuEntry {
    enum class Kind { preset, separator, custom, reset };
    Kind kind = Kind::preset;
    std::string title;
    double value = 0;  // the scale a preset or the reset applies
    bool checked = false;
    bool enabled = true;

    bool operator==(const GlimmetSizeMenuEntry&) const = default;
};

// The rules of the Size submenu and the size popover.
namespace GlimmetUserResizeMenuModel {

inline constexpr std::string_view sizeTitle = "Size";
inline constexpr std::string_view customTitle = "Custom\u2026";
// A preset is the current size when it is this close to it.
inline constexpr double presetTolerance = 0.005;

// The presets of the profile's menu (the current one checked), a separator, "Custom…" and the reset,
// which is enabled only while the size differs from the recommended one.
std::vector<GlimmetSizeMenuEntry> entries(const GlimmetResizeProfile& profile, double currentScale);

// The popover's reading of a scale: the nearest whole percent, halves away from zero ("125%").
std::string percentText(double scale);

// A represented value of a menu item as a scale: only finite numbers count.
std::optional<double> presetScale(std::optional<double> represented);

}  // namespace GlimmetUserResizeMenuModel

}  // namespace glimmets
