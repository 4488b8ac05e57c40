/*
 * Builds the shared prop model with the wet-surface capability, the cleaned tuning's template
 * fields, Vav's beat table and the rest's duration bounds. It also passes a beat report for the
 * extended sword carrying the id source and the completion callback, and keeps the cleaned tuning
 * for tuning().
 */
#include "AmeModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

AmeModel::AmeModel(const AmeTuning& tuning, std::optional<double> initialFacing,
                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit,
                   OccurrenceIDSource swordOccurrenceID, SwordCompletion onExtendedSwordCompleted)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::wetSurface}, tuning.cleaned().templateFields(),
                           AmeActions::beatTable(), initialFacing, std::move(activityPolicy), std::move(randomUnit),
                           {tuning.cleaned().restDuration, tuning.cleaned().maximumRestDuration},
                           {static_cast<int>(AmeAction::extendedSword), std::move(swordOccurrenceID),
                            std::move(onExtendedSwordCompleted)}),
      tuning_(tuning.cleaned()) {}

}  // namespace glimmets
