#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>

namespace glimmets {

// Where Duvived's saucer window goes and what it draws for the tractor beam's progress, in desktop
// space (y up). The window stands centred over Duvived, its bottom 2 points below his panel's, inside
// the visible frame; inside it the saucer bobs under the top edge and shines two beams down to his feet.
namespace DuvivedUFOEffectLayout {

inline constexpr DesktopSize panelSize{168, 180};
// What the visible frame becomes without any screen: the creature's frame grown by these.
inline constexpr double screenlessGrowthX = 200;
inline constexpr double screenlessGrowthY = 120;
// The saucer fades in over this share of the action and out over the same share at its end.
inline constexpr double fadeShare = 0.14;
// The sprite overhangs the saucer rectangle by this on every side.
inline constexpr double spriteOverhang = 8;

struct Colour {
    double red, green, blue, alpha;
    bool operator==(const Colour&) const = default;
};

using Quad = std::array<DesktopPoint, 4>;

DesktopRect panelFrame(const DesktopRect& parentFrame, const DesktopRect& visibleFrame);
DesktopRect screenlessVisibleFrame(const DesktopRect& parentFrame);

// 0 at progress 0 and 1, 1 between the two fades; progress is clamped to [0, 1].
double opacity(double progress);
// The saucer in the window's bounds: 90 × 38, its bottom edge 60 points under the top edge, bobbing by
// 2 points twice over the action.
DesktopRect saucerRect(const DesktopRect& bounds, double progress);
DesktopRect spriteRect(const DesktopRect& saucer);

// The beams from under the saucer to 18 points above the window's bottom, outer then inner.
Quad outerBeam(const DesktopRect& bounds, const DesktopRect& saucer);
Quad innerBeam(const DesktopRect& bounds, const DesktopRect& saucer);
Colour outerBeamColour(double alpha);
Colour innerBeamColour(double alpha);

// The vector saucer: hull, dome and light, filled in this order.
struct FallbackSaucer {
    DesktopRect hull, dome, light;
    Colour hullColour, domeColour, lightColour;
};
FallbackSaucer fallbackSaucer(const DesktopRect& saucer, double alpha);

}  // namespace DuvivedUFOEffectLayout

}  // namespace glimmets
