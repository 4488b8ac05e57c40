#include "DizuModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

DizuTuning::DizuTuning(double gravity, double walkSpeed, double idleDuration, double maximumIdleDuration,
                       double wanderDuration, double maximumWanderDuration, double ambientActionCooldown,
                       double ambientActionChance, double sleepDuration, double maximumSleepDuration,
                       double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                 maximumWanderDuration, ambientActionCooldown, ambientActionChance, landingDuration,
                                 airDragPerSecond, walkFrameDuration},
                                dizuValues)),
      sleepDuration(cleanedDuration(sleepDuration, dizuSleepDuration)),
      maximumSleepDuration(cleanedMaximum(maximumSleepDuration, this->sleepDuration)) {}

DizuModel::DizuModel(const DizuTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::drinkable}, tuning, DizuActions::beatTable(),
                           initialFacing, std::move(activityPolicy), std::move(randomUnit),
                           {tuning.sleepDuration, tuning.maximumSleepDuration}),
      tuning_(tuning) {}

}  // namespace glimmets
