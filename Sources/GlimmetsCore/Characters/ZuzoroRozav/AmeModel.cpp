#include "AmeModel.h"

#include "Foundation/Uuid.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

AmeTuning::AmeTuning(double gravity, double walkSpeed, double idleDuration, double maximumIdleDuration,
                     double wanderDuration, double maximumWanderDuration, double ambientActionCooldown,
                     double ambientActionChance, double restDuration, double maximumRestDuration,
                     double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                 maximumWanderDuration, ambientActionCooldown, ambientActionChance, landingDuration,
                                 airDragPerSecond, walkFrameDuration},
                                ameValues)),
      restDuration(std::isfinite(restDuration) ? std::max(restDuration, 0.01) : ameRestDuration),
      maximumRestDuration(std::isfinite(maximumRestDuration) && maximumRestDuration >= this->restDuration
                              ? maximumRestDuration
                              : this->restDuration) {}

AmeModel::AmeModel(const AmeTuning& tuning, std::optional<double> initialFacing,
                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit,
                   OccurrenceIDSource swordOccurrenceID, SwordCompletion onExtendedSwordCompleted)
    : ZuzoroRozavModel(tuning, AmeActions::beatTable(), initialFacing, std::move(activityPolicy), std::move(randomUnit),
                       {tuning.restDuration, tuning.maximumRestDuration}),
      tuning_(tuning),
      swordOccurrenceID_(swordOccurrenceID ? std::move(swordOccurrenceID)
                                           : OccurrenceIDSource([] { return Uuid::random().uuidString(); })),
      onExtendedSwordCompleted_(std::move(onExtendedSwordCompleted)) {}

void AmeModel::didFinishBeat(int beat) {
    if (beat != static_cast<int>(AmeAction::extendedSword) || !onExtendedSwordCompleted_) return;
    onExtendedSwordCompleted_(swordOccurrenceID_());
}

}  // namespace glimmets
