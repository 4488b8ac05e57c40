/*
 * Converts a bobblehead seat between fractions of the art and the pixels of a 480×672 art frame
 * with percent scales. The seat comes from the saved seat catalogue when one exists for the
 * species, and from the definition's authored seat otherwise.
 */
#include "BobbleheadLiveSeatTuner.h"

#include "Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h"

namespace glimmets::BobbleheadLiveSeatTuner {

namespace {

constexpr double percent = 100;

}  // namespace

// Drops are divided by the frame height and left shifts by the frame width. For example, a
// headSeatDrop of 336 becomes 0.5, and a headScale of 120 becomes 1.2.
BobbleheadSeat Pixels::seat() const {
    return BobbleheadSeat{
        .headSeatDropFraction = headSeatDrop / artFrameHeight,
        .headLeftFraction = headLeft / artFrameWidth,
        .headPivotDropFraction = headPivotDrop / artFrameHeight,
        .springStartDropFraction = springStartDrop / artFrameHeight,
        .springLeftFraction = springLeft / artFrameWidth,
        .headScale = headScale / percent,
        .bodyScale = bodyScale / percent,
    };
}

Pixels pixels(const BobbleheadDefinition& definition) {
    // A saved seat for the species takes precedence over the authored one.
    const BobbleheadSeat s = BobbleheadSavedSeatCatalog::seat(definition.speciesID).value_or(definition.authoredSeat());
    return Pixels{
        .headSeatDrop = s.headSeatDropFraction * artFrameHeight,
        .headLeft = s.headLeftFraction * artFrameWidth,
        .headPivotDrop = s.headPivotDropFraction * artFrameHeight,
        .springStartDrop = s.springStartDropFraction * artFrameHeight,
        .springLeft = s.springLeftFraction * artFrameWidth,
        .headScale = s.headScale * percent,
        .bodyScale = s.bodyScale * percent,
    };
}

// This round trip through pixels gives back the looked-up seat in fractions, up to floating-point
// rounding.
BobbleheadSeat seat(const BobbleheadDefinition& definition) { return pixels(definition).seat(); }

}  // namespace glimmets::BobbleheadLiveSeatTuner
