#include "AmeModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

AmeTuning::AmeTuning(double gravity, double walkSpeed, double idleDuration, double maximumIdleDuration,
                     double wanderDuration, double maximumWanderDuration, double ambientActionCooldown,
                     double ambientActionChance, double restDuration, double maximumRestDuration,
                     double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                 maximumWanderDuration, ambientActionCooldown, ambientActionChance, landingDuration,
                                 airDragPerSecond, walkFrameDuration},
                                ameValues)),
      restDuration(cleanedDuration(restDuration, ameRestDuration)),
      maximumRestDuration(cleanedMaximum(maximumRestDuration, this->restDuration)) {}

AmeModel::AmeModel(const AmeTuning& tuning, std::optional<double> initialFacing,
                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit,
                   OccurrenceIDSource swordOccurrenceID, SwordCompletion onExtendedSwordCompleted)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::wetSurface}, tuning, AmeActions::beatTable(), initialFacing,
                           std::move(activityPolicy), std::move(randomUnit),
                           {tuning.restDuration, tuning.maximumRestDuration},
                           {static_cast<int>(AmeAction::extendedSword), std::move(swordOccurrenceID),
                            std::move(onExtendedSwordCompleted)}),
      tuning_(tuning) {}

}  // namespace glimmets
