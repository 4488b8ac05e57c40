#pragma once

#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/BobbleheadGeometry.h"

namespace glimmets {

// The seat a species is drawn with: its saved seat, or its definition's authored seat.
namespace BobbleheadLiveSeatTuner {

// The art frame of the saved seats, in pixels.
inline constexpr double artFrameWidth = 480;
inline constexpr double artFrameHeight = 672;

// A seat in the units of the saved seats' art frame: drops times its height, left shifts times its
// width, scales in percent.
struct Pixels {
    double headSeatDrop = 0;
    double headLeft = 0;
    double headPivotDrop = 0;
    double springStartDrop = 0;
    double springLeft = 0;
    double headScale = 100;
    double bodyScale = 100;

    // Back to fractions of the art and plain scales.
    BobbleheadSeat seat() const;
    bool operator==(const Pixels&) const = default;
};

Pixels pixels(const BobbleheadDefinition& definition);
// pixels(definition).seat(): what the renderer and the shared height use.
BobbleheadSeat seat(const BobbleheadDefinition& definition);

}  // namespace BobbleheadLiveSeatTuner

}  // namespace glimmets
