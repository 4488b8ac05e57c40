#pragma once

#include "Characters/Ruzara/RuzaraAction.h"
#include "Characters/Ruzara/RuzaraConjuration.h"
#include "Characters/Ruzara/RuzaraDancePhrase.h"
#include "Characters/Ruzara/RuzaraTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetPeekingWalkingBody.h"
#include "Hosting/GlimmetTransientActsEnding.h"
#include "Motion/GlimmetInteractiveEyeGaze.h"
#include "Motion/MotionMath.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace glimmets {

// Ruzara's body state.
enum class RuzaraState : std::uint8_t { idle, walking, personality, grabbed, flying, landing };

// Why Ruzara is in his personality state; it decides how the pose ends.
enum class RuzaraPersonalitySource : std::uint8_t {
    oneShot,
    ambient,
    danceModeBeat,
    danceModeMagicBridge,
    conjuration,
    pointerDefense,
    pointerSoftContact,
    pointerHardContact,
    teleportDisappear,
    teleportAppear,
};

// Ruzara the wizard: idles and walks along the floor, strikes poses on his own and on request, dances
// in phrases with a magic bridge between them, conjures objects and blinks out for a short sideways
// hop that the host places. Every random choice goes through `randomUnit`, so runs replay exactly.
// Main thread only.
class RuzaraModel final : public GlimmetPeekingWalkingBody<RuzaraState>,
                          public GlimmetClickReacting,
                          public GlimmetTransientActsEnding {
public:
    using ActivityPolicySource = std::function<GlimmetActivityPolicy()>;

    // No initial facing draws one (below 0.5 faces left); a given one faces right when 0 or more.
    // Without a policy source the normal activity mode's applies; without a random source the
    // system's uniform draw.
    explicit RuzaraModel(const RuzaraTuning& tuning = RuzaraTuning(), std::optional<double> initialFacing = {},
                         ActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr);

    RuzaraAction activeAction() const { return activeAction_; }
    bool isDanceModeEnabled() const { return isDanceModeEnabled_; }
    std::optional<RuzaraDancePhrase> activeDancePhrase() const { return activeDancePhrase_; }
    int danceBeatIndex() const { return danceBeatIndex_; }
    RuzaraPointerRivalryPhase pointerRivalryPhase() const { return pointerRivalryPhase_; }
    double pointerReactionCooldownRemaining() const { return pointerReactionCooldownRemaining_; }
    RuzaraTeleportPhase teleportPhase() const { return teleportPhase_; }
    double teleportCooldownRemaining() const { return teleportCooldownRemaining_; }
    bool isReducedMotionEnabled() const { return isReducedMotionEnabled_; }
    GlimmetInteractiveEyeGaze gaze() const { return gaze_; }
    RuzaraConjurationPhase conjurationPhase() const { return conjurationPhase_; }
    std::optional<RuzaraConjurationObject> activeConjurationObject() const { return activeConjurationObject_; }
    std::span<const RuzaraAction> activeConjurationGestures() const;
    std::optional<RuzaraConjurationReaction> activeConjurationReaction() const { return activeConjurationReaction_; }
    std::optional<RuzaraConjurationFX> activeConjurationEffect() const { return activeConjurationEffect_; }
    std::optional<int> bananaSpawnFrameIndex() const { return bananaSpawnFrameIndex_; }
    const RuzaraTuning& tuning() const { return tuning_; }

    // The walk frame while walking; 0 otherwise.
    int walkFrame() const;
    RuzaraConjurationPresentation conjurationPresentation() const;
    // Not peeking, and idle, walking, posing or landing (the conjure menu items follow it).
    bool canBeginAction() const;

    // A pose on request; false (nothing changes) while peeking, grabbed or flying. It ends like an
    // ambient pose, after its scaled pose duration.
    bool startAction(RuzaraAction action);
    bool startConjuration(RuzaraConjurationObject object);
    // A conjuration of any object but the last one (the draw is taken even when refused).
    bool startRandomConjuration();
    // Always true. Off: the phrase stops (a beat playing finishes first); on: a phrase begins at once
    // when Ruzara stands or walks and no rivalry runs.
    bool setDanceModeEnabled(bool enabled);
    bool toggleDanceMode();
    // Hands out the pending request once, only while awaiting relocation.
    std::optional<RuzaraTeleportRequest> consumeTeleportRequest();
    // The host moved the panel: Ruzara reappears. False unless awaiting relocation on his feet.
    bool completeTeleportRelocation();
    // Ends any teleport at once; its cooldown is cleared too.
    void cancelTeleport();
    // One frame's pointer news from the rivalry pass; true when the view must show a change. While
    // busy (held, flying, landing, teleporting, posing on request or conjuring) only the eyes follow.
    bool updatePointerRivalry(const RuzaraPointerRivalryInput& input);
    // Ends any rivalry with the pointer at once (a pointer-driven teleport too).
    void cancelPointerRivalry();
    // The system's Reduce Motion setting, pushed by the host before every tick.
    void setReducedMotionEnabled(bool enabled);

    // WindowPeekAttaching
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;
    bool usesPointerMicroPhysics() const override { return true; }

    // GlimmetStandStillControlling
    void setStandStillEnabled(bool enabled) override;

    // GlimmetClickReacting: a click conjures any object but the last one.
    bool reactToClick() override { return startRandomConjuration(); }

    // GlimmetTransientActsEnding: a hop and a standoff with the pointer end at once.
    bool endTransientActs() override;

private:
    void enterLanding() override;
    using GesturePair = std::array<RuzaraAction, 2>;

    double draw() { return randomUnit_(); }
    void face(double direction);
    void show(RuzaraAction action);
    void settleToIdle();
    void clearDance();
    void resetConjuration();
    void resetTimers();
    DesktopPoint stepIdle(double dt);
    DesktopPoint stepWalking(double dt);
    void completeIdlePeriod();

    // Sequencing of the personality state (RuzaraSequencing.cpp).
    void advancePersonalityIfNeeded();
    void beginPersonality(RuzaraAction action, RuzaraPersonalitySource source);
    void beginPointerPersonality(RuzaraAction action, RuzaraPersonalitySource source);
    void transitionToDanceRestOrIdle();
    void beginPersonalityBeat();
    int nextMagicBridgePhraseCount();
    void beginDancePhrase();
    void advanceDanceBeat();
    void beginConjuration(RuzaraConjurationObject object, bool triggeredByPointer);
    void beginConjurationGesture();
    void advanceConjuration(double elapsed);
    void restartConjurationClock();
    void endConjuration();
    void beginBananaSpawn();
    void applyBananaSpawnFrame();
    void advanceBananaSpawn(double elapsed);
    bool beginTeleport(RuzaraTeleportReason reason, double horizontalDirection);
    void endVanishing();
    void finishTeleport();

    // The rivalry's step-side endings (RuzaraModelPointerRivalry.cpp).
    bool clearPointerRivalryIfReady();
    void advancePointerCastRest(double delta);
    void beginPointerThreatWindow(GlimmetPointerRelation relation, double horizontalDirectionToPointer);
    bool isBusyForPointerContact() const;
    void beginPointerSoftContact(const RuzaraPointerRivalryInput& input);
    void beginPointerHardContact(const RuzaraPointerRivalryInput& input);
    void beginPointerCast(GlimmetPointerRelation relation, double horizontalDirectionToPointer);
    void finishPointerReactionPose();
    void resolvePointerHardContact();

    RuzaraAction activeAction_ = RuzaraAction::powerCharge;
    bool isDanceModeEnabled_ = false;
    std::optional<RuzaraDancePhrase> activeDancePhrase_;
    int danceBeatIndex_ = 0;
    RuzaraPointerRivalryPhase pointerRivalryPhase_ = RuzaraPointerRivalryPhase::clear;
    double pointerReactionCooldownRemaining_ = 0;
    RuzaraTeleportPhase teleportPhase_;
    double teleportCooldownRemaining_ = 0;
    bool isReducedMotionEnabled_ = false;
    GlimmetInteractiveEyeGaze gaze_ = GlimmetInteractiveEyeGaze::center;
    RuzaraConjurationPhase conjurationPhase_ = RuzaraConjurationPhase::inactive;
    std::optional<RuzaraConjurationObject> activeConjurationObject_;
    std::optional<GesturePair> activeConjurationGestures_;
    std::optional<RuzaraConjurationReaction> activeConjurationReaction_;
    std::optional<RuzaraConjurationFX> activeConjurationEffect_;
    std::optional<int> bananaSpawnFrameIndex_;
    RuzaraTuning tuning_;

    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double personalityElapsed_ = 0;
    double danceRestElapsed_ = 0;
    std::int64_t idleCompletionCount_ = 0;
    std::optional<RuzaraAction> lastAmbientAction_;
    std::optional<RuzaraConjurationObject> lastConjurationObject_;
    std::optional<GesturePair> lastConjurationGestures_;
    std::optional<bool> bananaSpawnObjectVisible_;
    std::optional<std::string_view> bananaSpawnBodyStem_;
    std::span<const int> bananaSpawnFrameOrder_;
    int conjurationGestureIndex_ = 0;
    double conjurationElapsed_ = 0;
    bool conjurationTriggeredByPointer_ = false;
    std::optional<RuzaraAction> lastDanceBeat_;
    std::optional<RuzaraDancePhrase> lastDancePhrase_;
    std::optional<RuzaraAction> lastDanceMagicBridge_;
    std::optional<RuzaraAction> lastPointerDefenseAction_;  // no-repeat memory kept for the defence roster
    std::span<const RuzaraAction> activeDanceBeats_;
    int dancePhrasesUntilMagicBridge_ = 0;
    double personalityCooldownRemaining_ = 0;
    GlimmetPointerRelation pointerLastRelation_ = GlimmetPointerRelation::outside;
    double pointerLastHorizontal_ = 0;
    double pointerLastVertical_ = 0;
    double pointerCastRestRemaining_ = 0;
    bool pointerExitedThreatField_ = false;
    bool didReactToContactDuringThreat_ = false;
    bool didReactToHardContactDuringThreat_ = false;
    std::optional<DesktopPoint> pendingPointerHardContactImpulse_;
    std::optional<RuzaraTeleportRequest> pendingTeleportRequest_;
    RuzaraActionDefinition activeDefinition_;
    RuzaraPersonalitySource personalitySource_ = RuzaraPersonalitySource::oneShot;
    ActivityPolicySource activityPolicy_;
    UnitRandom randomUnit_;
};

}  // namespace glimmets
