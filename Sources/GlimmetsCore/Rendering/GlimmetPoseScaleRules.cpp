/*
 * Bounds pose scale factors, picks them from a live table before a saved one, and applies them to
 * sizes.
 */
#include "GlimmetPoseScaleRules.h"

#include <cmath>
#include <optional>

namespace glimmets::GlimmetPoseScaleRules {

namespace {
std::optional<double> entry(const GlimmetPoseScaleTable& table, const std::string& speciesID,
                            const std::string& stem) {
    auto species = table.find(speciesID);
    if (species == table.end()) return std::nullopt;
    auto found = species->second.find(stem);
    if (found == species->second.end()) return std::nullopt;
    return found->second;
}
}  // namespace

// Infinity is non-finite too, so it gives 1 rather than the maximum; 0.2 gives 0.5 and 3 gives 2.
double clamp(double scale) {
    if (!std::isfinite(scale)) return defaultScale;
    if (scale <= minimumScale) return minimumScale;
    if (scale > maximumScale) return maximumScale;
    return scale;
}

double scale(const std::string& speciesID, const std::string& stem, const GlimmetPoseScaleTable& live,
             const GlimmetPoseScaleTable& saved) {
    std::optional<double> candidate = entry(live, speciesID, stem);
    if (!candidate) candidate = entry(saved, speciesID, stem);
    // A found entry, even NaN, is clamped rather than looked up further, so a live NaN becomes 1.
    return candidate ? clamp(*candidate) : defaultScale;
}

DesktopSize applying(double scale, DesktopSize size) {
    const double s = clamp(scale);
    // E.g. a scale of 1.5 turns 100×40 into 150×60, while 1.00005 returns the size untouched.
    if (std::fabs(s - 1) > 0.0001) return {size.width * s, size.height * s};
    return size;
}

}  // namespace glimmets::GlimmetPoseScaleRules
