#pragma once

#include "BottomEdgePuppetModel.h"

namespace glimmets {

// Professor Scribbles' bright idea: the frames played down to the idea, held, and back up.
struct ProfessorScribblesGag {
    static const BottomEdgePuppetGag& gag();
};

using ProfessorScribblesModel = BottomEdgePuppetSpeciesModel<ProfessorScribblesGag>;
using ProfessorScribblesState = BottomEdgePuppetState;
using ProfessorScribblesTuning = BottomEdgePuppetTuning;

}  // namespace glimmets
