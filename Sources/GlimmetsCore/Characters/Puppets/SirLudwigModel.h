#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Sir Ludwig's sword swing: five slow frames, then the last held.
struct SirLudwigGag {
    static const BottomEdgePuppetGag& gag();
};

using SirLudwigModel = BottomEdgePuppetSpeciesModel<SirLudwigGag>;
using SirLudwigState = BottomEdgePuppetState;
using SirLudwigTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
