#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// The three rest states are the phases of the species' long pose (its way in, the hold, its way out).
enum class ZuzoroRozavState : std::uint8_t {
    idle, walking, restEntering, resting, restExiting, grabbed, flying, landing, action,
    // A long pose without a way in or out is its hold alone: a nap.
    sleeping = resting,
};

// The drawn length of a long pose's hold, in seconds.
struct ZuzoroRozavHoldRange {
    double minimum = 0;
    double maximum = 0;
};

using GlimmetActivityPolicySource = std::function<GlimmetActivityPolicy()>;

// How a beat started at a prop ends: like an ambient beat (walking on, or idle with stand-still) or
// like a manual one (idle).
enum class ZuzoroRozavEncounterEnd { likeAmbient, likeManual };

// A beat whose every run to its end is reported with an occurrence id of its own: a feat that the
// achievements count. A run cut short (a grab, a throw, stand-still, a cancel, another beat over it)
// is never reported.
struct ZuzoroRozavBeatReport {
    using OccurrenceIDSource = std::function<std::string()>;
    using Completion = std::function<void(const std::string& occurrenceID)>;

    int beat = -1;  // none below 0
    // Asked once per report, and only while there is a completion; none: a new UUID string each time.
    OccurrenceIDSource occurrenceID = {};
    Completion completion = {};
};

// The behaviour every Zuzoro Rozav floor walker shares: idle, wander, now and then a weighted ambient
// beat that never repeats the last one, beats on demand, grab and throw, flight under gravity with
// air drag, and a short landing; optionally a long pose (a rest or a sleep) in up to three phases,
// beats started by props, a walk up to a prop, frames to dangle through while held and a reported
// beat. Species bring their tuning, their beat table and small hooks; beats are their action
// indices. Main thread only; randomness only through `randomUnit`, so runs replay exactly.
class ZuzoroRozavModel : public GlimmetBehavior,
                         public GlimmetStandStillControlling,
                         public GlimmetDragFacing,
                         public GlimmetClickReacting {
public:
    // No initial facing draws one (below 0.5 faces left). Without a random source the draws come
    // from the system generator; without an activity policy the normal mode's applies.
    ZuzoroRozavModel(const ZuzoroRozavTuning& tuning, const ZuzoroRozavBeatTable& beats,
                     std::optional<double> initialFacing, GlimmetActivityPolicySource activityPolicy,
                     UnitRandom randomUnit = nullptr, ZuzoroRozavHoldRange longPoseHold = {},
                     ZuzoroRozavBeatReport report = {});

    ZuzoroRozavState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    const ZuzoroRozavTuning& tuning() const { return tuning_; }
    // The current (or last) beat; meaningful in the action state.
    int beat() const { return beat_; }
    // 0 unless walking; cycles through the walk frames at the tuning's frame duration.
    int walkFrame() const;
    // 0 unless grabbed; cycles through the table's dangling frames at the tuning's grabbed frame
    // duration (0 when that is not positive).
    int grabbedFrame() const;
    // In a beat its frame at the beat's clock; in the long pose the way in's frames, then the hold's
    // frame, then the way out's; elsewhere the table's frame outside beats.
    int beatFrame() const;
    // Idle, walking, the long pose and beats: a manual beat may start.
    virtual bool canBeginAction() const;
    bool isInLongPose() const;
    // Idle ends counted so far (personality poses count them to find the due ones).
    long long idleCompletionCount() const { return idleCompletionCount_; }
    std::optional<int> lastAmbientBeat() const { return lastAmbientBeat_; }
    double ambientActionCooldownRemaining() const { return ambientActionCooldownRemaining_; }

    // A manual beat: refused (false, nothing changes) when the beat is not on the manual roster or
    // the creature cannot begin one. Ignores stand-still and the cooldown and is not remembered by
    // the no-repeat rule. The long pose's beat starts the long pose.
    bool startBeat(int beat);
    // Ends a beat or the long pose in idle; nothing in other states.
    void cancelAction();

    // A beat started by a prop: only while walking with stand-still off. It ends like an ambient beat
    // (or like a manual one) but touches neither the cooldown nor the no-repeat memory. A follow-up
    // plays as a manual beat when this one runs to its end; anything that starts another beat, a
    // long pose, idles, wanders, grabs, throws or lands the creature in between drops it.
    bool startEncounterBeat(int beat, ZuzoroRozavEncounterEnd end = ZuzoroRozavEncounterEnd::likeAmbient,
                            std::optional<int> followUp = std::nullopt);
    // The beat waiting for the current one to end; none below.
    std::optional<int> pendingFollowUp() const { return pendingFollowUp_; }
    bool canBeginWorldObjectInteraction() const { return wantsGroundMotion(); }

    // The walk up to a prop, for species that adopt GlimmetWorldObjectApproaching: only from idle or
    // walking with stand-still off; turns toward the prop and walks at least another half second.
    bool canBeginWorldObjectApproach() const;
    double worldObjectApproachSpeed() const { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection);

    // The completion of the reported beat; it may be set or replaced at any time.
    const ZuzoroRozavBeatReport::Completion& beatReportCompletion() const { return report_.completion; }
    void setBeatReportCompletion(ZuzoroRozavBeatReport::Completion completion) {
        report_.completion = std::move(completion);
    }

    // GlimmetClickReacting: the table's click beat, as a manual beat.
    bool reactToClick() override;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == ZuzoroRozavState::flying; }
    bool isHeld() const override { return state_ == ZuzoroRozavState::grabbed; }
    bool wantsGroundMotion() const override { return state_ == ZuzoroRozavState::walking && !standStill_; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { release({}); }
    void leaveSupport() override { release({}); }
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

protected:
    // Called once when a beat runs to its end, after the creature moved on; beats cut short never get
    // here.
    virtual void didFinishBeat(int beat) { (void)beat; }
    // How long a beat plays and the frame it shows `time` seconds in; by default from the table.
    virtual double beatDuration(int beat) const { return beats_.playbackDuration(beat); }
    virtual int beatFrameAt(int beat, double time) const { return beats_.frameAt ? beats_.frameAt(beat, time) : 0; }
    // A pose that pins the creature where it is (peeking over a window) freezes its idle clock.
    virtual bool isIdleHeld() const { return false; }
    // Ends whatever runs and stands the creature in idle, every clock and the velocity at zero.
    void settleInIdle();

private:
    double drawUnit() const;
    double sampleDuration(double minimum, double maximum) const;
    void resetClocks();
    void enterIdle();
    void startWandering();
    void beginAction(int beat, bool isAmbient);
    void beginLongPose(bool isAmbient);
    void finishLongPose();
    void stepIdle(double dt);
    void offerAmbientBeat();
    void endCountedIdle();
    void beginAmbientBeat();
    bool countsIdleEnds() const { return beats_.ambientOffer == ZuzoroRozavAmbientOffer::everyNthIdleEnd; }
    DesktopPoint stepAction(double dt);

    ZuzoroRozavState state_ = ZuzoroRozavState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool standStill_ = false;
    int beat_ = 0;
    ZuzoroRozavTuning tuning_;
    ZuzoroRozavBeatTable beats_;
    double idleElapsed_ = 0;
    double idleTargetDuration_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double grabbedElapsed_ = 0;  // time held, drives the dangling frames
    double wanderTargetDuration_ = 0;
    double actionElapsed_ = 0;
    ZuzoroRozavHoldRange longPoseHold_;
    double restElapsed_ = 0;  // time in the current phase of the long pose
    double restTargetDuration_ = 0;
    bool restResumesWander_ = false;  // the long pose was an ambient beat
    double ambientActionCooldownRemaining_ = 0;
    std::optional<int> lastAmbientBeat_;
    bool activeActionIsAmbient_ = false;
    bool hasCompletedWanderSinceAction_ = false;
    long long idleCompletionCount_ = 0;
    std::optional<int> pendingFollowUp_;
    GlimmetActivityPolicySource activityPolicy_;
    UnitRandom randomUnit_;
    ZuzoroRozavBeatReport report_;
};

// A walker that meets props: the world-object coordinator may walk it up to a prop whose
// capabilities it answers to, and start the species' beats there (startEncounterBeat).
class ZuzoroRozavPropModel : public ZuzoroRozavModel,
                             public GlimmetWorldObjectApproaching,
                             public GlimmetWorldObjectCapabilityResponding {
public:
    ZuzoroRozavPropModel(GlimmetWorldObjectCapabilities respondsTo, const ZuzoroRozavTuning& tuning,
                         const ZuzoroRozavBeatTable& beats, std::optional<double> initialFacing,
                         GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit,
                         ZuzoroRozavHoldRange longPoseHold = {}, ZuzoroRozavBeatReport report = {})
        : ZuzoroRozavModel(tuning, beats, initialFacing, std::move(activityPolicy), std::move(randomUnit),
                           longPoseHold, std::move(report)),
          respondsTo_(respondsTo) {}

    // GlimmetWorldObjectApproaching
    bool canBeginWorldObjectApproach() const override { return ZuzoroRozavModel::canBeginWorldObjectApproach(); }
    double worldObjectApproachSpeed() const override { return ZuzoroRozavModel::worldObjectApproachSpeed(); }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override {
        return ZuzoroRozavModel::beginOrContinueWorldObjectApproach(horizontalDirection);
    }

    // GlimmetWorldObjectCapabilityResponding
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override { return respondsTo_; }

private:
    GlimmetWorldObjectCapabilities respondsTo_;
};

}  // namespace glimmets
