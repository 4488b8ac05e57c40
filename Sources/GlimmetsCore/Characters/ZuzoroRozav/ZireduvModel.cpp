#include "ZireduvModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

ZireduvTuning::ZireduvTuning(double gravity, double walkSpeed, double idleDuration, double maximumIdleDuration,
                             double wanderDuration, double maximumWanderDuration, double ambientActionCooldown,
                             double ambientActionChance, double restDuration, double maximumRestDuration,
                             double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                 maximumWanderDuration, ambientActionCooldown, ambientActionChance, landingDuration,
                                 airDragPerSecond, walkFrameDuration},
                                zireduvValues)),
      restDuration(cleanedDuration(restDuration, zireduvRestDuration)),
      maximumRestDuration(cleanedMaximum(maximumRestDuration, this->restDuration)) {}

ZireduvModel::ZireduvModel(const ZireduvTuning& tuning, std::optional<double> initialFacing,
                           GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavModel(tuning, ZireduvActions::beatTable(), initialFacing, std::move(activityPolicy),
                       std::move(randomUnit), {tuning.restDuration, tuning.maximumRestDuration}),
      tuning_(tuning) {}

}  // namespace glimmets
