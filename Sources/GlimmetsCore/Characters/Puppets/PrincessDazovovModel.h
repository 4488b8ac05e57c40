#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Princess Ravever's dazovov: five quick frames, then the last held.
struct PrincessDazovovGag {
    static const BottomEdgePuppetGag& gag();
};

using PrincessDazovovModel = BottomEdgePuppetSpeciesModel<PrincessDazovovGag>;
using PrincessDazovovState = BottomEdgePuppetState;
using PrincessDazovovTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
