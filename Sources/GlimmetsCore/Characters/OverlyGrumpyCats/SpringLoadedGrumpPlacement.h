#pragma once

#include <optional>
#include <string_view>

#include "Foundation/DesktopGeometry.h"
#include "SpringLoadedGrumpSeat.h"
#include "SpringLoadedGrumpTuning.h"

namespace glimmets {

// How far a panel may stick out of the playfield on each side.
struct SpringLoadedGrumpScreenInset {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    // Left and right times x, top and bottom times y.
    SpringLoadedGrumpScreenInset scaled(double x, double y) const;

    bool operator==(const SpringLoadedGrumpScreenInset&) const = default;
};

// The rest layout of pad, spring and cat for one seat in one layout rectangle (design points, y up, the
// floor line at the rectangle's bottom), and the pure arithmetic around it. Degenerate inputs give
// degenerate rectangles; nothing here fails.
struct SpringLoadedGrumpPlacement {
    DesktopRect padRect;  // where the lower-pad art is drawn
    DesktopRect catRect;  // the seat box the cat sits in
    double springWidth = 0;
    DesktopPoint springStart;  // bottom centre of the spring
    DesktopPoint springEnd;    // top centre of the spring at rest

    // The pad art's disc, as fractions of the art's height down from its top (11/32 and 657/1024).
    static constexpr double padDiscTopFromTop = 0.34375;
    static constexpr double padDiscBottomFromTop = 0.6416015625;
    // The largest rig, and the design size of a cat with its full art.
    static constexpr DesktopSize contentSize{104, 208};
    static constexpr DesktopSize reviewWindowSize{216, 276};

    double discTop() const;
    double discBottom() const;

    // A press on the cat (moved by its current spring offset) pulls, a press on the pad carries; elsewhere
    // none. Minimum edges are inside, maximum edges outside.
    std::optional<SpringLoadedGrip> grip(DesktopPoint point, DesktopPoint offset) const;

    // The layout that stands the pad's disc bottom on the bounds' bottom edge.
    static SpringLoadedGrumpPlacement rest(const DesktopRect& bounds, const SpringLoadedGrumpSeat& seat);
    // The seat box scaled by characterSize about its bottom centre, moved right and down.
    static DesktopRect characterOnSeat(const DesktopRect& catRect, const SpringLoadedGrumpSeat& seat);

    // How far the character pokes out of a window of this size when pulled to the extremes of its spring.
    struct LeanedOverflow {
        double left = 0;
        double right = 0;
        double top = 0;

        bool operator==(const LeanedOverflow&) const = default;
    };
    static LeanedOverflow leanedOverflow(DesktopSize window, const SpringLoadedGrumpSeat& seat);
    // A gargoyle's window: the review size widened on both sides and raised so the leaning cat stays inside.
    static DesktopSize grumbleWindowSize(const SpringLoadedGrumpSeat& seat);
    // The visible art inside a panel: the booster spring fills the width; the rest use the 104 × 208 rig.
    static DesktopSize screenContentSize(std::string_view speciesID, DesktopSize window);
    // The transparent margins beside and above the content, which may leave the playfield.
    static SpringLoadedGrumpScreenInset pullRoomInsets(DesktopSize window, DesktopSize content);
    // How deep the sleepy floor nod may drop before the cat's lowest point meets the floor.
    static double floorNodDrop(std::string_view speciesID, const SpringLoadedGrumpSeat& seat);

    bool operator==(const SpringLoadedGrumpPlacement&) const = default;
};

namespace SpringLoadedGrumpScreenPlacement {

// The allowed panel origin: the content stays inside the playfield and the panel bottom never sinks
// below the floor line; a panel larger than the playfield gets the swapped bounds, never an empty range.
DesktopPoint clampedOrigin(DesktopPoint origin, DesktopSize window, const DesktopRect& playfield, double floorY,
                           const SpringLoadedGrumpScreenInset& insets);

}  // namespace SpringLoadedGrumpScreenPlacement

}  // namespace glimmets
