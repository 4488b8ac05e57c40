#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// Geometry that places pose images, drawn on a pixel canvas, in a creature's panel (y up).
// Body extents are canvas pixels: `bodyMinX` is the first body column, `bodyMaxX` the last,
// `bodyHeight` the rows from the soles to the top, `soleGap` the empty rows under the soles.
// Nothing fails: degenerate inputs give a zero size, the input unchanged, or the stated minimum.
namespace GlimmetPoseLayout {

enum class HorizontalBodyAlign { center, leading, trailing };
enum class Pin { feet, top };

// Fitting sizes: the drawn size of an image.
DesktopSize contain(DesktopSize image, DesktopSize target);
DesktopSize uniform(DesktopSize image, DesktopSize target, DesktopSize panel);
DesktopSize lockCanvasHeight(DesktopSize image, DesktopSize canvas, DesktopSize target);
DesktopSize fillCanvasHeight(DesktopSize image, DesktopSize canvas, DesktopSize target);

// Panel sizes.
DesktopSize panelFittingFillHeight(DesktopSize canvas, DesktopSize panel);
DesktopSize panelFittingPose(DesktopSize canvas, DesktopSize reference, DesktopSize panel);
DesktopSize panelForGrabOverlay(DesktopSize idlePanel, double idleBodyOccupancy, DesktopSize grabCanvas,
                                double grabBodyOccupancy);
double panelWidth(DesktopSize canvas, double bodyMinX, double bodyMaxX, double bodyHeight, double targetBodyHeight,
                  double minimumWidth, double sideInset);
double visibleBodyHeight(DesktopSize canvas, double bodyMinX, double bodyMaxX, double bodyHeight, DesktopRect rect,
                         double sideInset);

// The rectangle in which the whole canvas is drawn so that the body fills `rect`'s height with the
// soles on its bottom edge. An anchor column, when given, is centred on the rectangle's mid x.
DesktopRect feetPinnedBodyRect(DesktopSize canvas, double bodyHeight, double soleGap, DesktopRect rect,
                               double bodyMinX, std::optional<double> bodyMaxX, HorizontalBodyAlign horizontalAlign,
                               std::optional<double> horizontalAnchorX);

// Where a pose image goes in `rect`: centred horizontally, pinned by its feet or its top. With a
// canvas, all poses of that canvas share one scale; `fillHeight` wins over `lockHeight`.
DesktopRect destinationRect(DesktopSize image, DesktopRect rect, Pin pin, std::optional<DesktopSize> canvas,
                            bool lockHeight, bool fillHeight);

}  // namespace GlimmetPoseLayout

// Standard panel sizes of the shared creature template and the rules that derive a panel's size
// and body rectangles from a design size and a pixel scale (enlarged from a scale of 1.5 up).
namespace GlimmetCharacterPanel {

inline constexpr DesktopSize compact{104, 80};
inline constexpr DesktopSize enlarged{140, 168};
inline constexpr DesktopSize parachuteDesign{104, 144};
inline constexpr double parachuteBodyHeightFraction = 80.0 / 144.0;
inline constexpr double enlargedFillHeightOccupancy = 70.0 / 97.0;
inline constexpr double enlargedScaleThreshold = 1.5;

DesktopSize size(double scale);
double widthScale(double scale);
double heightScale(double scale);
DesktopSize displaySize(DesktopSize design, double scale);
DesktopRect parachuteBodyRect(DesktopRect rect);
DesktopRect groundedDrawBounds(DesktopRect rect, double enlargedOccupancy);

}  // namespace GlimmetCharacterPanel

}  // namespace glimmets
