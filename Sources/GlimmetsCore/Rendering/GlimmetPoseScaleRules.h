#pragma once

#include "Foundation/DesktopGeometry.h"

#include <map>
#include <string>

namespace glimmets {

// Species id → pose stem → scale factor of that pose image.
using GlimmetPoseScaleTable = std::map<std::string, std::map<std::string, double>>;

// Size corrections of single pose images, bounded to half and double size.
namespace GlimmetPoseScaleRules {

inline constexpr double defaultScale = 1;
inline constexpr double minimumScale = 0.5;
inline constexpr double maximumScale = 2;

// Non-finite gives the default scale.
double clamp(double scale);

// The live table's entry, else the saved table's, else the default; a live NaN does not fall back.
double scale(const std::string& speciesID, const std::string& stem, const GlimmetPoseScaleTable& live,
             const GlimmetPoseScaleTable& saved);

// The size times the clamped scale; a scale within 0.0001 of 1 leaves the size exactly as it was.
DesktopSize applying(double scale, DesktopSize size);

}  // namespace GlimmetPoseScaleRules

}  // namespace glimmets
