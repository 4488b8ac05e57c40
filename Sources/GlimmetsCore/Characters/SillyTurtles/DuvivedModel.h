#pragma once

#include "Characters/SillyTurtles/DuvivedAction.h"
#include "Characters/SillyTurtles/SillyTurtleBody.h"
#include "Characters/SillyTurtles/SillyTurtleTuning.h"
#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "World/GlimmetWalkingSpeechProviding.h"
#include "World/RareLifeSoloBeats.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <optional>
#include <string_view>

namespace glimmets {

// Duvived's constants, repaired when made: the body's, thought, presence, mumble and gap times of at
// least 0.01 s; a thought cooldown of at least 0 (16 s when not finite); a thought on every n-th idle
// entry with n at least 1; a first mumble delay of at least 0 (0 when not a number).
struct DuvivedTuning : SillyTurtleBodyTuning {
    double ufoThoughtDuration = 0.01;  // s
    double ufoThoughtCooldown = 16;    // s after a thought that ran to its end
    int ufoThoughtEveryNthIdle = 1;    // autonomous thought on every n-th idle entry
    double ufoThoughtIdlePresence = 0.01;  // s of one idle period before an autonomous thought
    double walkMumbleDuration = 0.01;  // s a line shows
    double walkMumbleGap = 0.01;       // s between two lines
    double walkMumbleFirstDelay = 0;   // s before the first line of a walk

    DuvivedTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                  double airDragPerSecond, double walkFrameDuration, double ufoThoughtDuration,
                  double ufoThoughtCooldown, int ufoThoughtEveryNthIdle, double ufoThoughtIdlePresence,
                  double walkMumbleDuration, double walkMumbleGap, double walkMumbleFirstDelay);

    bool operator==(const DuvivedTuning&) const = default;
};

namespace SillyTurtleTunings {

// The values the app passes for Duvived.
DuvivedTuning duvived();

}  // namespace SillyTurtleTunings

// The line Duvived mumbles now, if any.
struct DuvivedSpeechBubbleState {
    std::optional<std::string_view> mumble;

    bool operator==(const DuvivedSpeechBubbleState&) const = default;
};

// Duvived, the conspiracy-investigating turtle. Shares the turtles' six states, throw, flight and
// landing, but: his walks go on until something stops them, Stand Still only holds him idle, a named
// action may cut into a running one, a clue note starts a sequence of five investigation actions, he
// mumbles his own lines while walking, and an idle Duvived can have a UFO thought, which the rare-life
// host offers (or, with autonomous offers on, he starts himself after a long idle or on every n-th
// idle entry). Time steps are clamped to [0, 0.05] s; a step that is not positive changes nothing.
// The first facing draws from `systemRandom` (the system generator by default). Main thread only.
class DuvivedModel final : public SillyTurtleBody,
                           public GlimmetStandStillControlling,
                           public GlimmetWalkingSpeechProviding,
                           public GlimmetClickReacting,
                           public GlimmetWorldObjectApproaching,
                           public GlimmetWorldObjectCapabilityResponding,
                           public DuvivedClueNoteResponding,
                           public RareLifeUFOThoughtBeat {
public:
    explicit DuvivedModel(const DuvivedTuning& tuning = SillyTurtleTunings::duvived(), UnitRandom systemRandom = nullptr);

    // SillyTurtlePropResponding, DuvivedClueNoteResponding
    SillyTurtleState state() const override { return state_; }
    DuvivedAction action() const override { return action_; }
    double facing() const override { return facing_; }
    const DuvivedTuning& tuning() const { return tuning_; }

    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    bool clueSequenceActive() const { return clueSequenceActive_; }
    double ufoThoughtElapsed() const { return ufoThoughtElapsed_; }
    double ufoThoughtCooldownRemaining() const { return ufoThoughtCooldownRemaining_; }
    double idlePresenceElapsed() const { return idlePresenceElapsed_; }
    int idleVisitCount() const { return idleVisitCount_; }
    bool ufoThoughtActive() const { return ufoThoughtActive_; }
    std::int64_t mumbleIndex() const { return mumbleIndex_; }
    DuvivedSpeechBubbleState speechBubble() const { return speechBubble_; }

    // Lets the model start UFO thoughts by itself; the app turns it off so that only the rare-life host
    // starts them.
    bool autonomousRareLifeOffersEnabled() const { return autonomousRareLifeOffersEnabled_; }
    void setAutonomousRareLifeOffersEnabled(bool enabled) { autonomousRareLifeOffersEnabled_ = enabled; }

    // Read by the view.
    int walkFrame() const;
    int actionFrame() const;
    bool actionPoseVisible() const;
    // In the action state, the share of the action played so far (0...1); 0 otherwise.
    double actionProgress() const;
    // How far the UFO beam has lifted him: rises over 0.18 to 0.62 of the beam, holds until 0.82 and
    // sinks back to 0 at its end; 0 outside the beam.
    double ufoLiftProgress() const;

    // Idle, walking or in an action.
    bool canBeginAction() const;
    // Refused (false) while grabbed, flying or landing; otherwise ends the clue sequence and plays the
    // action, also over a running one.
    bool startAction(DuvivedAction action);
    // Only while idle or walking with Stand Still off: the clue sequence from its discovery.
    bool beginClueInvestigationFromObject() override;

    // RareLifeUFOThoughtBeat
    bool canStartUFOThought() const override;
    bool startUFOThought() override;
    bool isUFOThoughtVisible() const override { return ufoThoughtActive_ && state_ == SillyTurtleState::idle; }

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return state_ == SillyTurtleState::walking && !isStandStillEnabled_; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void land() override;

    // GlimmetStandStillControlling: switching on stops a walk and zeroes the velocity (a flying
    // Duvived falls from rest); there is no Stand Still beat.
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetWalkingSpeechProviding: the mumbles, off with every new model.
    bool isWalkingSpeechEnabled() const override { return isWalkMumbleEnabled_; }
    std::optional<std::string> walkingSpeechText() const override;
    void setWalkingSpeechEnabled(bool enabled) override { setWalkMumbleEnabled(enabled); }
    void setWalkMumbleEnabled(bool enabled);

    // GlimmetClickReacting: a suspicious glance.
    bool reactToClick() override { return startAction(DuvivedAction::suspiciousGlance); }

    // GlimmetWorldObjectApproaching, GlimmetWorldObjectCapabilityResponding: clue notes.
    bool canBeginWorldObjectApproach() const override { return isFreeForWorldObjects(); }
    double worldObjectApproachSpeed() const override { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::evidence};
    }

private:
    enum class MumbleCadence : std::uint8_t { waitingFirst, showing, gap };

    bool isFreeForWorldObjects() const;
    void beginAction(DuvivedAction action);
    void enterIdle();
    void endThoughtWithoutCooldown();
    void beginWalkMumbleCadence();
    void showNextWalkMumble();
    void stepWalkMumble(double deltaTime);
    DesktopPoint stepIdle(double deltaTime);
    DesktopPoint stepWalking(double deltaTime);
    DesktopPoint stepAction(double deltaTime);

    DuvivedAction action_ = DuvivedAction::studyMap;
    bool isWalkMumbleEnabled_ = false;
    DuvivedSpeechBubbleState speechBubble_;
    DuvivedTuning tuning_;
    double idleElapsed_ = 0;
    double walkElapsed_ = 0;
    double actionElapsed_ = 0;
    double landingElapsed_ = 0;
    bool clueSequenceActive_ = false;
    double ufoThoughtElapsed_ = 0;
    double ufoThoughtCooldownRemaining_ = 0;
    double idlePresenceElapsed_ = 0;
    int idleVisitCount_ = 0;
    bool ufoThoughtActive_ = false;
    MumbleCadence mumbleCadence_ = MumbleCadence::waitingFirst;
    double mumbleElapsed_ = 0;
    std::int64_t mumbleIndex_ = 0;
    bool autonomousRareLifeOffersEnabled_ = true;
};

}  // namespace glimmets
