/*
 * Sets Duve up as the plain shared model. Its tuning defaults every argument to Duve's own values
 * and passes them through cleaned, with those values as the fallbacks. The model hands that tuning
 * and Duve's beat table to the base, then adds typed views of the current beat and its frame, and
 * a typed manual start.
 */
#pragma once

#include "Characters/ZuzoroRozav/DuveAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

namespace glimmets {

using DuveState = ZuzoroRozavState;

// Duve's tuning: the arguments in field order, cleaned with Duve's own values as the fallbacks.
struct DuveTuning : ZuzoroRozavTuning {
    // This is a positional initializer, so the values must follow ZuzoroRozavTuning's field order,
    // from gravity first to the walk frame duration last.
    static constexpr ZuzoroRozavTuning duveValues{-1700, 42, 2.2, 6.5, 7, 18, 26, 0.2, 0.22, 0.02, 0.16};

    explicit DuveTuning(double gravity = duveValues.gravity, double walkSpeed = duveValues.walkSpeed,
                        double idleDuration = duveValues.idleDuration,
                        double maximumIdleDuration = duveValues.maximumIdleDuration,
                        double wanderDuration = duveValues.wanderDuration,
                        double maximumWanderDuration = duveValues.maximumWanderDuration,
                        double ambientActionCooldown = duveValues.ambientActionCooldown,
                        double ambientActionChance = duveValues.ambientActionChance,
                        double landingDuration = duveValues.landingDuration,
                        double airDragPerSecond = duveValues.airDragPerSecond,
                        double walkFrameDuration = duveValues.walkFrameDuration)
        : ZuzoroRozavTuning(cleaned({gravity, walkSpeed, idleDuration, maximumIdleDuration, wanderDuration,
                                     maximumWanderDuration, ambientActionCooldown, ambientActionChance,
                                     landingDuration, airDragPerSecond, walkFrameDuration},
                                    duveValues)) {}
};

// The reference Zuzoro Rozav creature: the shared model with Duve's tuning and beats, nothing more.
class DuveModel : public ZuzoroRozavModel {
public:
    // Hands over the tuning together with the beat table, which is shared and built once, so every
    // Duve model reads the same table.
    explicit DuveModel(const DuveTuning& tuning = DuveTuning(), std::optional<double> initialFacing = std::nullopt,
                       GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr)
        : ZuzoroRozavModel(tuning, DuveActions::beatTable(), initialFacing, std::move(activityPolicy),
                           std::move(randomUnit)) {}

    // Casts the base's int beat straight back to DuveAction, which is valid as long as the beat
    // came from Duve's table.
    DuveAction action() const { return static_cast<DuveAction>(beat()); }
    int actionFrame() const { return beatFrame(); }
    // Passes the action's underlying value as the beat number and returns whatever startBeat
    // reports.
    bool startAction(DuveAction action) { return startBeat(static_cast<int>(action)); }
};

}  // namespace glimmets
