#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Rex Tape's chomp: one timed pose, drawn from the one reaction image.
struct RexTapeGag {
    static const BottomEdgePuppetGag& gag();
};

using RexTapeModel = BottomEdgePuppetSpeciesModel<RexTapeGag>;
using RexTapeState = BottomEdgePuppetState;
using RexTapeTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
