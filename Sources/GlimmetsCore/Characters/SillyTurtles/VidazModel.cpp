/*
 * Builds Vidaz's action template once and hands it, with the tuning and both random sources, to
 * the shared prop-walker base, which does all the acting. This class only converts between
 * VidazAction values and the base's integer action indices.
 */
#include "Characters/SillyTurtles/VidazModel.h"

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

const SillyTurtleTemplate& VidazModel::actionTemplate() {
    using A = VidazAction;
    // A function-local static, built on the first call and returned by reference to every Vidaz.
    // The chain starts from inspect and continues through the repairSequence indices.
    static const SillyTurtleTemplate table{
        .actions = SillyTurtleActionRows<A>::rows(),
        .initialAction = static_cast<int>(A::tightenBolt),
        .clickAction = static_cast<int>(A::inspect),
        .standStillAmbientRoster = sillyTurtleIndices(VidazActions::standStillAmbientRoster),
        .standStillFallback = static_cast<int>(A::thinking),
        .wanderPersonalityRoster = sillyTurtleIndices(VidazActions::wanderPersonalityRoster),
        .chain = SillyTurtleChain{static_cast<int>(A::inspect), sillyTurtleIndices(VidazActions::repairSequence)},
        .walkingLines = &SillyTurtleWalkingWords::vidaz(),
    };
    return table;
}

VidazModel::VidazModel(const VidazTuning& tuning, ActivityPolicySource activityPolicy, UnitRandom randomUnit,
                       UnitRandom systemRandom)
    : SillyTurtlePropWalkerModel(actionTemplate(), tuning, std::move(activityPolicy), std::move(randomUnit),
                                 std::move(systemRandom)) {}

// The base's beginFromProp decides the result.
bool VidazModel::beginMechanicFromObject(VidazMechanicProp prop) { return beginFromProp(prop); }

}  // namespace glimmets
