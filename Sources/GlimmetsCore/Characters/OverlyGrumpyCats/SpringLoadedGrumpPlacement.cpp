/*
 * Lays out the spring-loaded rig (pad, spring and cat seat) inside a bounds rectangle, using fixed
 * art proportions plus per-seat tweaks, with y growing upward from the floor. rest builds the
 * resting layout and feeds the other queries. leanedOverflow and grumbleWindowSize use it to find
 * how far the seated character sticks out when pulled and tilted. floorNodDrop uses it for the
 * sleepy nod's reach. The screen helpers size the content and clamp a window origin so the rig
 * stays within the playfield.
 */
#include "SpringLoadedGrumpPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Characters/Booster/BoosterIdentity.h"
#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

namespace {

// The proportions of the art, as fractions of the stage height.
constexpr double padHeightFraction = 161.0 / 918.0;
constexpr double padAspect = 40.0 / 23.0;
constexpr double springBoxHeightFraction = 47.0 / 102.0;
constexpr double springBoxAspect = 44.0 / 141.0;
constexpr double springIntoPadFraction = 11.0 / 459.0;
constexpr double catHeightFraction = 239.0 / 459.0;
constexpr double catAspect = 230.0 / 239.0;
constexpr double catIntoSpringFraction = 61.0 / 459.0;
constexpr double stageInset = 4;
constexpr double minimumSpringHeight = 8;
// Room kept beside a leaning gargoyle.
constexpr double gargoyleSideMargin = 8;

// Centred on centreX, with its bottom edge at bottom.
DesktopRect centredOn(double centreX, double bottom, double width, double height) {
    return DesktopRect{centreX - width / 2, bottom, width, height};
}

DesktopRect moved(DesktopRect rect, double dx, double dy) {
    rect.x += dx;
    rect.y += dy;
    return rect;
}

// The rectangle scaled by `factor` about `pivot`, in standard form.
DesktopRect scaledAbout(const DesktopRect& rect, DesktopPoint pivot, double factor) {
    // For example, x=10 and width=20 scaled by 2 about pivot x=0 give x0=20 and x1=60; the min and
    // fabs keep the width positive even for a negative factor.
    const double x0 = pivot.x + (rect.x - pivot.x) * factor;
    const double x1 = pivot.x + (rect.x + rect.width - pivot.x) * factor;
    const double y0 = pivot.y + (rect.y - pivot.y) * factor;
    const double y1 = pivot.y + (rect.y + rect.height - pivot.y) * factor;
    return DesktopRect{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

bool contains(const DesktopRect& rect, DesktopPoint point) {
    // Half-open: points on the max edges are outside.
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() && point.y < rect.maxY();
}

// Height of the cat's lowest point above the seat box bottom, as a fraction of the cat art.
double sleepyClearanceFraction(std::string_view speciesID) {
    namespace Cats = OverlyGrumpyCatsIdentity;
    // Per-species clearance; an unknown species falls back to the first entry.
    static constexpr std::array<std::pair<std::string_view, double>, 6> fractions{{
        {Cats::sirHissingtonSpeciesID, 58.0 / 1024.0},
        {Cats::princessDispleasureSpeciesID, 79.0 / 1024.0},
        {Cats::grumbletonSpeciesID, 114.0 / 1024.0},
        {Cats::cranklesSpeciesID, 135.0 / 1024.0},
        {Cats::lordVoidSpeciesID, 153.0 / 1024.0},
        {Cats::tinyFurySpeciesID, 198.0 / 1024.0},
    }};
    for (const auto& [id, fraction] : fractions) {
        if (id == speciesID) return fraction;
    }
    return fractions.front().second;
}

}  // namespace

SpringLoadedGrumpScreenInset SpringLoadedGrumpScreenInset::scaled(double x, double y) const {
    // Left and right scale by x, and top and bottom by y.
    return SpringLoadedGrumpScreenInset{left * x, right * x, top * y, bottom * y};
}

// The fractions are measured down from the pad's top edge, maxY.
double SpringLoadedGrumpPlacement::discTop() const { return padRect.maxY() - padRect.height * padDiscTopFromTop; }

double SpringLoadedGrumpPlacement::discBottom() const { return padRect.maxY() - padRect.height * padDiscBottomFromTop; }

std::optional<SpringLoadedGrip> SpringLoadedGrumpPlacement::grip(DesktopPoint point, DesktopPoint offset) const {
    // The cat is tested first, shifted by the current offset, so where it overlaps the pad a grab
    // pulls; the pad is tested unshifted.
    if (contains(moved(catRect, offset.x, offset.y), point)) return SpringLoadedGrip::pull;
    if (contains(padRect, point)) return SpringLoadedGrip::carry;
    return std::nullopt;
}

SpringLoadedGrumpPlacement SpringLoadedGrumpPlacement::rest(const DesktopRect& bounds,
                                                            const SpringLoadedGrumpSeat& seat) {
    // Stage: at most the largest rig, centred, standing on the bounds' bottom, inset on every side.
    const double stageHeight = std::min(bounds.height, contentSize.height) - 2 * stageInset;
    const double cx = bounds.midX();
    const double y0 = bounds.minY() + stageInset;
    const double h = stageHeight;

    // The built-in pieces.
    const double padHeight = padHeightFraction * h;
    const DesktopRect padBox = centredOn(cx, y0, padHeight * padAspect, padHeight);
    const double springBoxHeight = springBoxHeightFraction * h;
    const DesktopRect springBox =
        centredOn(cx, padBox.maxY() - springIntoPadFraction * h, springBoxHeight * springBoxAspect, springBoxHeight);
    const double catHeight = catHeightFraction * h;
    const DesktopRect catBox =
        centredOn(cx, springBox.maxY() - catIntoSpringFraction * h, catHeight * catAspect, catHeight);

    // The seated spring hangs from the spring box's top.
    const double springWidth = seat.springWidth / 100 * springBox.width;
    const double springCentreX = springBox.midX() + seat.springLeft;
    const double springHeight =
        std::max(seat.springHeight / 100 * springBox.height + seat.springBottom, minimumSpringHeight);
    const double springTop = springBox.maxY();
    const double springBottom = springTop - springHeight;

    // The pad's disc top sits on the spring's bottom and stays there while the pad scales.
    DesktopRect pad = padBox;
    // Puts the pad so that maxY minus height times padDiscTopFromTop equals springBottom, which is
    // the disc-top line.
    pad.y = springBottom - pad.height * (1 - padDiscTopFromTop);
    // Scaling about a point on the disc-top line keeps it there; the base offsets then shift the
    // pad freely.
    pad = scaledAbout(pad, DesktopPoint{pad.midX(), springBottom}, seat.baseSize / 100);
    pad = moved(pad, seat.baseLeft, seat.baseLift);

    DesktopRect seatBox = scaledAbout(catBox, DesktopPoint{catBox.midX(), catBox.minY()}, seat.seatSize / 100);
    seatBox = moved(seatBox, seat.seatLeft, -seat.seatDrop);

    // Lower everything so the pad's disc bottom lies on the floor line.
    const double drop = (pad.maxY() - pad.height * padDiscBottomFromTop) - bounds.minY();
    SpringLoadedGrumpPlacement placement;
    placement.padRect = moved(pad, 0, -drop);
    placement.catRect = moved(seatBox, 0, -drop);
    placement.springWidth = springWidth;
    placement.springStart = DesktopPoint{springCentreX, springBottom - drop};
    placement.springEnd = DesktopPoint{springCentreX, springTop - drop};
    return placement;
}

DesktopRect SpringLoadedGrumpPlacement::characterOnSeat(const DesktopRect& catRect, const SpringLoadedGrumpSeat& seat) {
    // Scaled about the bottom centre, like the seat box, then shifted by the character offsets.
    const DesktopRect scaled =
        scaledAbout(catRect, DesktopPoint{catRect.midX(), catRect.minY()}, seat.characterSize / 100);
    return moved(scaled, seat.characterLeft, -seat.characterDrop);
}

SpringLoadedGrumpPlacement::LeanedOverflow SpringLoadedGrumpPlacement::leanedOverflow(
    DesktopSize window, const SpringLoadedGrumpSeat& seat) {
    // Laid out in a window-sized rectangle at the origin, so overflow is measured against 0 and
    // the window edges.
    const SpringLoadedGrumpPlacement placement = rest(DesktopRect{0, 0, window.width, window.height}, seat);
    const DesktopRect character = characterOnSeat(placement.catRect, seat);
    // The spring pivots at the seat box's bottom centre, not the character's.
    const DesktopPoint pivot{placement.catRect.midX(), placement.catRect.minY()};
    const std::array<DesktopPoint, 4> corners{{
        {character.minX(), character.minY()},
        {character.maxX(), character.minY()},
        {character.minX(), character.maxY()},
        {character.maxX(), character.maxY()},
    }};

    LeanedOverflow overflow;
    // Tries every mix of left, none and right lean with down, none and up pull, rotating each
    // corner about the pivot. It keeps the largest overshoot past the left, right and top edges;
    // the bottom is not measured.
    for (double sideways : {-SpringLoadedGrumpPull::sideways, 0.0, SpringLoadedGrumpPull::sideways}) {
        // Leaning left tilts the head anticlockwise, leaning right clockwise.
        const double theta = (sideways / -SpringLoadedGrumpPull::sideways) * SpringLoadedGrumpPull::angle;
        const double cosTheta = std::cos(theta);
        const double sinTheta = std::sin(theta);
        for (double vertical : {-SpringLoadedGrumpPull::down, 0.0, SpringLoadedGrumpPull::up}) {
            for (const DesktopPoint& corner : corners) {
                const double dx = corner.x - pivot.x;
                const double dy = corner.y - pivot.y;
                const double x = pivot.x + sideways + dx * cosTheta - dy * sinTheta;
                const double y = pivot.y + vertical + dx * sinTheta + dy * cosTheta;
                overflow.left = std::max(overflow.left, -x);
                overflow.right = std::max(overflow.right, x - window.width);
                overflow.top = std::max(overflow.top, y - window.height);
            }
        }
    }
    return overflow;
}

DesktopSize SpringLoadedGrumpPlacement::grumbleWindowSize(const SpringLoadedGrumpSeat& seat) {
    const LeanedOverflow overflow = leanedOverflow(reviewWindowSize, seat);
    // Grows symmetrically: for example, left 12 and right 5 with a margin of 8 widen the window by
    // 40; height grows only by the top overflow.
    return DesktopSize{reviewWindowSize.width + 2 * (std::max(overflow.left, overflow.right) + gargoyleSideMargin),
                       reviewWindowSize.height + std::max(overflow.top, 0.0)};
}

DesktopSize SpringLoadedGrumpPlacement::screenContentSize(std::string_view speciesID, DesktopSize window) {
    // The Booster spring species fills the window's width, with its height capped at the content
    // height; every other species uses the fixed content size.
    if (speciesID == BoosterIdentity::springSpeciesID) {
        return DesktopSize{window.width, std::min(window.height, contentSize.height)};
    }
    return contentSize;
}

SpringLoadedGrumpScreenInset SpringLoadedGrumpPlacement::pullRoomInsets(DesktopSize window, DesktopSize content) {
    const double side = std::max(0.0, (window.width - content.width) / 2);
    // Side room is split equally; all extra height is room above, and none is added below.
    return SpringLoadedGrumpScreenInset{side, side, std::max(0.0, window.height - content.height), 0};
}

double SpringLoadedGrumpPlacement::floorNodDrop(std::string_view speciesID, const SpringLoadedGrumpSeat& seat) {
    const SpringLoadedGrumpPlacement placement = rest(DesktopRect{0, 0, contentSize.width, contentSize.height}, seat);
    // The lowest point of the cat art sits that many points above the floor, clamped to zero.
    return std::max(0.0, placement.catRect.minY() + placement.catRect.height * sleepyClearanceFraction(speciesID));
}

namespace SpringLoadedGrumpScreenPlacement {

DesktopPoint clampedOrigin(DesktopPoint origin, DesktopSize window, const DesktopRect& playfield, double floorY,
                           const SpringLoadedGrumpScreenInset& insets) {
    // The min and max order each pair, so the clamp bounds stay valid even when the window is
    // larger than the playfield.
    const double a = playfield.minX() - insets.left;
    const double b = playfield.maxX() - window.width + insets.right;
    const double c = floorY - insets.bottom;
    const double d = playfield.maxY() - window.height + insets.top;
    return DesktopPoint{std::clamp(origin.x, std::min(a, b), std::max(a, b)),
                        std::clamp(origin.y, std::min(c, d), std::max(c, d))};
}

}  // namespace SpringLoadedGrumpScreenPlacement

}  // namespace glimmets
