#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Ghostie's boo: five short frames, then the last held.
struct GhostieGag {
    static const BottomEdgePuppetGag& gag();
};

using GhostieModel = BottomEdgePuppetSpeciesModel<GhostieGag>;
using GhostieState = BottomEdgePuppetState;
using GhostieTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
