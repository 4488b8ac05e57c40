#pragma once

#include "Characters/SillyTurtles/RadovAction.h"
#include "Characters/SillyTurtles/SillyTurtleModel.h"

namespace glimmets {

// Radov, the stage performer: the template without wander beats, chains or props. Once his first idle
// period ends he walks on, turning at the screen sides, until an action, Stand Still, a grab or a throw
// stops him.
class RadovModel final : public SillyTurtleModel {
public:
    static const SillyTurtleTemplate& actionTemplate();

    explicit RadovModel(const RadovTuning& tuning = SillyTurtleTunings::radov(), UnitRandom systemRandom = nullptr);

    RadovAction action() const { return static_cast<RadovAction>(actionIndex()); }
    bool startAction(RadovAction action) { return startActionIndex(static_cast<int>(action)); }
};

}  // namespace glimmets
