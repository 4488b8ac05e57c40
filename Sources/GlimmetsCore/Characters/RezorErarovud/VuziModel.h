#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/VuziPersonalityPose.h"
#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"

namespace glimmets {

using VuziState = PersonalityPenguinState;

// Vuzi's tuning: the ten personality-penguin values; a non-finite cooldown becomes 9.
struct VuziTuning : PersonalityPenguinSpeciesTuning<9> {
    using PersonalityPenguinSpeciesTuning::PersonalityPenguinSpeciesTuning;

    // The values the catalogue passes.
    static VuziTuning catalogue() { return {-1700, 45, 1.2, 0.22, 0.02, 0.14, 1.5, 0.18, 9, 3}; }
};

// Vuzi, the personality penguin of the soapbox joyride: the shared penguin machine, whose manual poses
// also start while it peeks, plus the way to a screen side for the joyride (on the user's request or
// while leaving) and an interaction coordinator's control while it is off screen.
class VuziModel : public PersonalityPenguinSpeciesModel<VuziPersonalityPose>,
                  public GlimmetInteractionControlled,
                  public GlimmetEdgeExitJoyriding {
public:
    using Side = VuziSoapboxJoyrideEdgeExit::Side;

    VuziModel(const VuziTuning& tuning, std::optional<double> initialFacing, GlimmetActivityPolicySource activityPolicy,
              UnitRandom randomUnit);

    DesktopPoint suspendedVelocity() const { return suspendedVelocityValue(); }

    bool isEdgeExiting() const override { return isEdgeExitingFlag(); }
    bool isApproachingForcedJoyride() const override { return isApproachingFlag(); }
    // The host lets the panel leave the screen sideways while it walks off for the joyride.
    bool allowsOffscreenHorizontal() const { return isEdgeExitingFlag(); }

    bool canBeginGrip() const { return canBeginPersonalityClip(); }
    bool canBeginSkip() const { return canBeginPersonalityClip(); }
    bool canBeginSalute() const { return canBeginPersonalityClip(); }
    bool startGrip() { return start(VuziPersonalityPose::boxGrip); }
    bool startSkip() { return start(VuziPersonalityPose::happySkip); }
    bool startSalute() { return start(VuziPersonalityPose::salute); }

    // Idle, walking, a pose or landing, and not already leaving by a side.
    bool canBeginForcedJoyrideApproach() const;
    // Walks toward the side for the user's joyride (ignored while leaving by a side); callers test
    // canBeginForcedJoyrideApproach first.
    void beginForcedJoyrideApproach(Side side);
    void cancelForcedJoyrideApproach() override { setApproaching(false); }
    void beginEdgeExit(Side side);
    void endEdgeExit() override { setEdgeExiting(false); }

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state() == VuziState::controlled; }
    void enterInteractionControlled() override { enterControlled(); }
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override { exitControlled(resuming); }
};

}  // namespace glimmets
