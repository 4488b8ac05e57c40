/*
 * Configures the generic prop-walking silly turtle as Doredu. A static template maps his rosters,
 * click action, Stand Still fallback and delivery chain to integer action indices. The constructor
 * hands that template, his tuning and his random sources to the base.
 */
#include "Characters/SillyTurtles/DoreduModel.h"

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

const SillyTurtleTemplate& DoreduModel::actionTemplate() {
    using A = DoreduAction;
    // Built on first use and shared by every DoreduModel; because it is static, the reference
    // passed to the base outlives any model.
    static const SillyTurtleTemplate table{
        .actions = SillyTurtleActionRows<A>::rows(),
        .initialAction = static_cast<int>(A::holdLetter),
        .clickAction = static_cast<int>(A::happyWave),
        .standStillAmbientRoster = sillyTurtleIndices(DoreduActions::standStillAmbientRoster),
        .standStillFallback = static_cast<int>(A::holdLetter),
        .wanderPersonalityRoster = sillyTurtleIndices(DoreduActions::wanderPersonalityRoster),
        .chain = SillyTurtleChain{static_cast<int>(A::checkAddress),
                                  sillyTurtleIndices(DoreduActions::deliverySequence)},
        .walkingLines = &SillyTurtleWalkingWords::doredu(),
    };
    return table;
}

DoreduModel::DoreduModel(const DoreduTuning& tuning, ActivityPolicySource activityPolicy, UnitRandom randomUnit,
                         UnitRandom systemRandom)
    : SillyTurtlePropWalkerModel(actionTemplate(), tuning, std::move(activityPolicy), std::move(randomUnit),
                                 std::move(systemRandom)) {}

// Delivery from a mail prop goes straight to the base's prop start, and its result is returned
// unchanged.
bool DoreduModel::beginDeliveryFromObject(DoreduMailProp prop) { return beginFromProp(prop); }

}  // namespace glimmets
