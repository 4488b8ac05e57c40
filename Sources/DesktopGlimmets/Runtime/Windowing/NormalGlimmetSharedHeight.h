#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace glimmets {

// One common visible height on screen for the species whose visible-height policy asks for it: the
// drawn pixels of a settled pose are measured once per species and display class, and the scale that
// brings them to the target height is kept for the life of the process.
namespace NormalGlimmetSharedHeight {

enum class DisplayClass { compact, enlarged };

inline constexpr double compactTargetHeight = 80;
inline constexpr double enlargedTargetHeight = 80.0 * 147.0 / 97.0;
inline constexpr double enlargedPixelScale = 1.5;
inline constexpr double minimumScale = 0.35;
inline constexpr double maximumScale = 2.5;
inline constexpr double smallestUsableHeight = 4;

DisplayClass displayClass(double pixelScale);
double targetHeight(DisplayClass displayClass);

// Rows with a pixel of alpha 128 or more when the view is drawn at this size; none for a size under
// one point or a view with no such pixel. The view's geometry is put back afterwards.
std::optional<double> visibleHeight(QWidget& view, const DesktopSize& size);
// target ÷ measured within [0.35, 2.5]; 1 when either height is unusable.
double scale(std::optional<double> measuredHeight, double targetHeight);

// The cached scale of a species and class (under a lock).
std::optional<double> cachedScale(std::string_view speciesID, DisplayClass displayClass);
void storeScale(std::string_view speciesID, DisplayClass displayClass, double scale);

}  // namespace NormalGlimmetSharedHeight

}  // namespace glimmets
