#pragma once

#include "Characters/ZuzoroRozav/ZiraAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

namespace glimmets {

using ZiraState = ZuzoroRozavState;

// Zira's tuning, assembled from three sub-records that each clean their own arguments with Zira's
// values as the fallbacks. Fields set later are stored as given.
struct ZiraTuning : ZuzoroRozavTuning {
    static constexpr int grabbedFrameCount = ZiraActions::grabbedFrameCount;
    static constexpr ZuzoroRozavTuning ziraValues{.gravity = -1700,
                                                  .walkSpeed = 38,
                                                  .idleDuration = 2.4,
                                                  .maximumIdleDuration = 7,
                                                  .wanderDuration = 5,
                                                  .maximumWanderDuration = 12,
                                                  .ambientActionCooldown = 28,
                                                  .ambientActionChance = 0.18,
                                                  .landingDuration = 0.22,
                                                  .airDragPerSecond = 0.02,
                                                  .walkFrameDuration = 0.165,
                                                  .grabbedFrameDuration = 0.12};
    static constexpr double ziraSleepDuration = 12;
    static constexpr double ziraMaximumSleepDuration = 40;

    // Only the two frame durations are cleaned.
    struct LocomotionConfig {
        double gravity;
        double walkSpeed;
        double landingDuration;
        double airDragPerSecond;
        double walkFrameDuration;
        double grabbedFrameDuration;

        explicit LocomotionConfig(double gravity = ziraValues.gravity, double walkSpeed = ziraValues.walkSpeed,
                                  double landingDuration = ziraValues.landingDuration,
                                  double airDragPerSecond = ziraValues.airDragPerSecond,
                                  double walkFrameDuration = ziraValues.walkFrameDuration,
                                  double grabbedFrameDuration = ziraValues.grabbedFrameDuration);
        bool operator==(const LocomotionConfig&) const = default;
    };

    struct CadenceConfig {
        double idleDuration;
        double maximumIdleDuration;
        double wanderDuration;
        double maximumWanderDuration;

        explicit CadenceConfig(double idleDuration = ziraValues.idleDuration,
                               double maximumIdleDuration = ziraValues.maximumIdleDuration,
                               double wanderDuration = ziraValues.wanderDuration,
                               double maximumWanderDuration = ziraValues.maximumWanderDuration);
        bool operator==(const CadenceConfig&) const = default;
    };

    struct AmbientConfig {
        double ambientActionCooldown;
        double ambientActionChance;
        double sleepDuration;
        double maximumSleepDuration;

        explicit AmbientConfig(double ambientActionCooldown = ziraValues.ambientActionCooldown,
                               double ambientActionChance = ziraValues.ambientActionChance,
                               double sleepDuration = ziraSleepDuration,
                               double maximumSleepDuration = ziraMaximumSleepDuration);
        bool operator==(const AmbientConfig&) const = default;
    };

    // A nap lasts a drawn time between these.
    double sleepDuration = ziraSleepDuration;
    double maximumSleepDuration = ziraMaximumSleepDuration;

    // Copies the sub-records' fields; Zira's own values by default.
    explicit ZiraTuning(const LocomotionConfig& locomotion = LocomotionConfig(),
                        const CadenceConfig& cadence = CadenceConfig(), const AmbientConfig& ambient = AmbientConfig());

    bool operator==(const ZiraTuning&) const = default;
};

// Zira: the shared walker with single-pose beats, a nap of 12 to 40 s (an ambient beat or "Sleep
// Here"), four dangling frames while held, and meals: an eating beat played ambiently, from the menu
// or at food, every one that runs to its end reported with a new occurrence id.
class ZiraModel : public ZuzoroRozavPropModel {
public:
    using OccurrenceIDSource = ZuzoroRozavBeatReport::OccurrenceIDSource;
    using MealCompletion = ZuzoroRozavBeatReport::Completion;

    // Without an occurrence-id source every finished meal gets a new UUID string; it is never asked
    // while there is no meal callback.
    explicit ZiraModel(const ZiraTuning& tuning = ZiraTuning(), std::optional<double> initialFacing = std::nullopt,
                       GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                       OccurrenceIDSource mealOccurrenceID = nullptr, MealCompletion onMealCompleted = nullptr);

    const ZiraTuning& tuning() const { return tuning_; }
    // `sleep` while sleeping.
    ZiraAction action() const { return static_cast<ZiraAction>(beat()); }
    // Zira's beats are single poses.
    int actionFrame() const { return 0; }
    // A manual beat; `sleep` puts Zira down for a manual nap, and any beat wakes a sleeping Zira.
    bool startAction(ZiraAction action) { return startBeat(static_cast<int>(action)); }
    // At food the world objects walked Zira to: only while walking with stand-still off; the eating
    // beat then plays as an ambient beat and touches neither the cooldown nor the no-repeat memory.
    bool startEatingFromFood() { return startEncounterBeat(static_cast<int>(ZiraAction::eating)); }

    const MealCompletion& onMealCompleted() const { return beatReportCompletion(); }
    void setOnMealCompleted(MealCompletion completion) { setBeatReportCompletion(std::move(completion)); }

private:
    ZiraTuning tuning_;
};

}  // namespace glimmets
