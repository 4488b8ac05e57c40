/*
 * Builds Zira's tuning from three argument groups and hands it, with Zira's beat table, to the
 * shared prop model. ZiraTuning copies the cleaned fields into the base tuning and keeps the two
 * sleep lengths beside it. ZiraModel passes those lengths on as the nap's hold range and ties meal
 * reporting to the eating beat.
 */
#include "ZiraModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// Gravity, walk speed, landing time and air drag are copied unchanged, so whatever the caller
// passes reaches the tuning as is.
ZiraTuning::LocomotionConfig::LocomotionConfig(double gravity, double walkSpeed, double landingDuration,
                                               double airDragPerSecond, double walkFrameDuration,
                                               double grabbedFrameDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      walkFrameDuration(cleanedFrameDuration(walkFrameDuration)),
      grabbedFrameDuration(cleanedFrameDuration(grabbedFrameDuration)) {}

// Each maximum is cleaned against the member initialised just before it, not the raw argument:
// members initialise in declaration order and `this->` skips the shadowing parameter, so dropping
// it or reordering the fields would compare against uncleaned input.
ZiraTuning::CadenceConfig::CadenceConfig(double idleDuration, double maximumIdleDuration, double wanderDuration,
                                         double maximumWanderDuration)
    : idleDuration(cleanedDuration(idleDuration, ziraValues.idleDuration)),
      maximumIdleDuration(cleanedMaximum(maximumIdleDuration, this->idleDuration)),
      wanderDuration(cleanedDuration(wanderDuration, ziraValues.wanderDuration)),
      maximumWanderDuration(cleanedMaximum(maximumWanderDuration, this->wanderDuration)) {}

// The sleep length falls back to ziraSleepDuration because ziraValues has no sleep field; its
// maximum again reads the already cleaned member.
ZiraTuning::AmbientConfig::AmbientConfig(double ambientActionCooldown, double ambientActionChance,
                                         double sleepDuration, double maximumSleepDuration)
    : ambientActionCooldown(cleanedCooldown(ambientActionCooldown, ziraValues.ambientActionCooldown)),
      ambientActionChance(cleanedChance(ambientActionChance, ziraValues.ambientActionChance)),
      sleepDuration(cleanedDuration(sleepDuration, ziraSleepDuration)),
      maximumSleepDuration(cleanedMaximum(maximumSleepDuration, this->sleepDuration)) {}

// Designated initialisers must follow the base's declaration order, so a new base field has to go
// in at its declared position.
ZiraTuning::ZiraTuning(const LocomotionConfig& locomotion, const CadenceConfig& cadence, const AmbientConfig& ambient)
    : ZuzoroRozavTuning{.gravity = locomotion.gravity,
                        .walkSpeed = locomotion.walkSpeed,
                        .idleDuration = cadence.idleDuration,
                        .maximumIdleDuration = cadence.maximumIdleDuration,
                        .wanderDuration = cadence.wanderDuration,
                        .maximumWanderDuration = cadence.maximumWanderDuration,
                        .ambientActionCooldown = ambient.ambientActionCooldown,
                        .ambientActionChance = ambient.ambientActionChance,
                        .landingDuration = locomotion.landingDuration,
                        .airDragPerSecond = locomotion.airDragPerSecond,
                        .walkFrameDuration = locomotion.walkFrameDuration,
                        .grabbedFrameDuration = locomotion.grabbedFrameDuration},
      sleepDuration(ambient.sleepDuration),
      maximumSleepDuration(ambient.maximumSleepDuration) {}

// The base gets the edible capability, the sleep hold range and a meal report keyed to the eating
// beat's index; it reads the parameter `tuning` because tuning_ is initialised only after the
// base.
ZiraModel::ZiraModel(const ZiraTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit,
                     OccurrenceIDSource mealOccurrenceID, MealCompletion onMealCompleted)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::edible}, tuning, ZiraActions::beatTable(), initialFacing,
                           std::move(activityPolicy), std::move(randomUnit),
                           {tuning.sleepDuration, tuning.maximumSleepDuration},
                           {static_cast<int>(ZiraAction::eating), std::move(mealOccurrenceID),
                            std::move(onMealCompleted)}),
      tuning_(tuning) {}

}  // namespace glimmets
