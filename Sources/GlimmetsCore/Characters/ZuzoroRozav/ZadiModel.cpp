#include "ZadiModel.h"

#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

ZadiTuning::ZadiTuning(double gravity, double walkSpeed, double idleDuration, double maximumIdleDuration,
                       double wanderDuration, double maximumWanderDuration, double ambientActionCooldown,
                       double ambientActionChance, double sleepDuration, double maximumSleepDuration,
                       double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                 maximumWanderDuration, ambientActionCooldown, ambientActionChance, landingDuration,
                                 airDragPerSecond, walkFrameDuration},
                                zadiValues)),
      sleepDuration(cleanedDuration(sleepDuration, zadiSleepDuration)),
      maximumSleepDuration(cleanedMaximum(maximumSleepDuration, this->sleepDuration)) {}

ZadiModel::ZadiModel(const ZadiTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::edible}, tuning, ZadiActions::beatTable(),
                           initialFacing ? initialFacing
                                         : std::optional<double>(motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0),
                           std::move(activityPolicy), std::move(randomUnit),
                           {tuning.sleepDuration, tuning.maximumSleepDuration}),
      tuning_(tuning) {}

}  // namespace glimmets
