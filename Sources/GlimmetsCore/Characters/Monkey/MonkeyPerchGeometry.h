#pragma once

#include "Characters/Monkey/MonkeyHunt.h"
#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Where the Monkey's snack journey goes on one screen: the usable area (the screen's visible frame), the
// panel's current size, the gap kept to the side edge and how far below the top the perch's feet stand.
struct MonkeyPerchLayout {
    DesktopRect playfield;
    DesktopSize panelSize;
    double edgeInset = 0;
    double topInset = 0;

    bool operator==(const MonkeyPerchLayout&) const = default;
};

// The corner the Monkey takes, where its feet stand at the foot of the side edge, and where its panel sits
// on the perch and back on the floor. The feet are the bottom middle of the panel. Desktop space, y up.
namespace MonkeyPerchGeometry {

inline constexpr double edgeInset = 8;
inline constexpr double topInset = 16;

// The tie-breaker within 1 point of the playfield's middle, else the side the feet are on.
MonkeyPerchCorner selectCorner(double monkeyFeetX, const DesktopRect& playfield, MonkeyPerchCorner tieBreaker);
double edgeFeetX(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout);
double floorFeetY(const DesktopRect& playfield);
double perchFeetY(const MonkeyPerchLayout& layout);
DesktopPoint feetPosition(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout, bool atFloor);
DesktopPoint panelOrigin(DesktopPoint feetPosition, DesktopSize panelSize);
DesktopPoint panelOrigin(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout, bool atFloor);
// Inside the playfield, the lower bound first: a panel larger than the playfield ends at max − size.
DesktopPoint clampedPanelOrigin(DesktopPoint origin, DesktopSize panelSize, const DesktopRect& playfield);

}  // namespace MonkeyPerchGeometry

// Where the banana is drawn in the Monkey's view bounds (y up), and where a click on it would land.
namespace MonkeyBananaOverlayLayout {

// Just right of the middle, low in the view: 24 % of the width by 28 % of the height.
DesktopRect drawRect(const DesktopRect& bounds);
// The drawn rectangle mirrored for a left-facing Monkey, grown by the slop and cut to the bounds.
DesktopRect hitRect(const DesktopRect& bounds, double facing, double slop);
bool containsBananaHit(DesktopPoint point, const DesktopRect& bounds, double facing, double slop);

}  // namespace MonkeyBananaOverlayLayout

}  // namespace glimmets
