#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Captain Crayon's power burst: five quick frames, then the last held.
struct CaptainCrayonGag {
    static const BottomEdgePuppetGag& gag();
};

using CaptainCrayonModel = BottomEdgePuppetSpeciesModel<CaptainCrayonGag>;
using CaptainCrayonState = BottomEdgePuppetState;
using CaptainCrayonTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
