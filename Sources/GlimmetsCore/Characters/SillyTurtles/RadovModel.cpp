/*
 * Builds Radov's template once and hands it to the shared Silly Turtle model.
 */
#include "Characters/SillyTurtles/RadovModel.h"

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"

namespace glimmets {

const SillyTurtleTemplate& RadovModel::actionTemplate() {
    using A = RadovAction;
    // A function-local static is built on first use and lasts for the whole program, so the
    // model's reference to it stays valid. Because walksEndAfterWanderDuration is false, his walks
    // never end on a timer.
    static const SillyTurtleTemplate table{
        .actions = SillyTurtleActionRows<A>::rows(),
        .initialAction = static_cast<int>(A::maskReveal),
        .clickAction = static_cast<int>(A::capeFlourish),
        .standStillAmbientRoster = sillyTurtleIndices(RadovActions::standStillAmbientRoster),
        .walksEndAfterWanderDuration = false,
        .repairsTimers = false,
        .walkingLines = &SillyTurtleWalkingWords::radov(),
    };
    return table;
}

RadovModel::RadovModel(const RadovTuning& tuning, UnitRandom systemRandom)
    : SillyTurtleModel(actionTemplate(), tuning, nullptr, nullptr, std::move(systemRandom)) {}

}  // namespace glimmets
