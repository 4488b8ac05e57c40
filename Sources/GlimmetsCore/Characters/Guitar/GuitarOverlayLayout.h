#pragma once

#include "Foundation/DesktopGeometry.h"
#include "VisualPerformance/VisualPerformanceProfile.h"

#include <array>
#include <optional>

namespace glimmets {

// Where the Guitar's lit strings and skeleton hands sit on its body, in fractions of the body
// rectangle: u from its left edge, v from its bottom edge (y grows upwards). The art stands upright,
// bridge low and nut high.
namespace GuitarOverlayLayout {

struct Band {
    double lo;
    double hi;
    bool operator==(const Band&) const = default;
};

struct StringSpan {
    double bridge;
    double nut;
};

inline constexpr StringSpan stringSpanY{0.49, 0.84};
inline constexpr std::array<double, 6> stringCenterXUVs{0.465, 0.477, 0.49, 0.505, 0.518, 0.532};
inline constexpr double neckCenterX = 0.498;
inline constexpr DesktopPoint strumZoneUV{0.54, 0.5};
inline constexpr double fretHandWidthFraction = 0.3;
inline constexpr double strumHandWidthFraction = 0.26;

// The stretch of neck lit for a fret position; none for neutral.
std::optional<Band> litBandY(VisualPerformanceFretPosition fret);
DesktopPoint fretHandCenterUV(VisualPerformanceFretPosition fret);
// Strokes per second; none at rest.
std::optional<double> strumRate(VisualPerformanceStrumming strumming);

DesktopRect fretHandRect(DesktopRect body, VisualPerformanceFretPosition fret, DesktopSize imageSize);
// False at rest; otherwise whether the hand is on the upper half of its swing.
bool strumUsesUpStroke(VisualPerformanceStrumming strumming, double position);
DesktopRect strumHandRect(DesktopRect body, VisualPerformanceStrumming strumming, double position,
                          DesktopSize imageSize);
DesktopPoint point(DesktopRect rect, DesktopPoint uv);

}  // namespace GuitarOverlayLayout

}  // namespace glimmets
