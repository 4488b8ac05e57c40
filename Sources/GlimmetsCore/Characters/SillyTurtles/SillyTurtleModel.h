#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"
#include "Characters/SillyTurtles/SillyTurtleBody.h"
#include "Characters/SillyTurtles/SillyTurtleTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "World/GlimmetWalkingSpeechCadence.h"
#include "World/GlimmetWalkingSpeechCopy.h"
#include "World/GlimmetWalkingSpeechProviding.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace glimmets {

// A wander pick that plays a whole sequence: when the wander beat picks `trigger`, the sequence plays
// from its first action on (which need not be the trigger).
struct SillyTurtleChain {
    int trigger = 0;
    std::vector<int> sequence = {};
};

// What tells one turtle from another on the shared template: its actions (by index into `actions`),
// rosters, chain, click action and walking lines, and which template features it has.
struct SillyTurtleTemplate {
    std::span<const SillyTurtleActionRow> actions = {};
    int initialAction = 0;
    // The action a click without a drag starts; none: a click does nothing.
    std::optional<int> clickAction = {};
    std::vector<int> standStillAmbientRoster = {};
    // Played when the Stand Still roster offers no candidate.
    std::optional<int> standStillFallback = {};
    // Empty: the turtle has no wander beat.
    std::vector<int> wanderPersonalityRoster = {};
    std::optional<SillyTurtleChain> chain = {};
    // False: a walk goes on until something else changes the state.
    bool walksEndAfterWanderDuration = true;
    // False: timers are added to as they are, broken or not.
    bool repairsTimers = true;
    const GlimmetWalkingSpeechCopy* walkingLines = nullptr;
};

// The indices of a roster of actions, for a template table.
template <class Action, std::size_t N>
std::vector<int> sillyTurtleIndices(const std::array<Action, N>& roster) {
    std::vector<int> indices;
    for (Action action : roster) indices.push_back(static_cast<int>(action));
    return indices;
}

// The behaviour every Silly Turtle shares: idle periods that end in a walk, named actions played for
// a lead-in, a performance and a recovery hold, an occasional wander beat (possibly a chain of actions)
// after a full walk, Stand Still with a beat now and then that never repeats the last one, lines
// muttered while walking, a throw under gravity with horizontal air drag and a short landing. Each
// turtle brings its template table and tuning; actions are indices into its table.
//
// Time steps are clamped to [0, 0.05] s; a step that is not positive changes nothing. The wander beat
// draws from `randomUnit` (first the chance, then the pick); the first facing, Stand Still delays and
// picks draw from `systemRandom`. Both default to the system generator. Main thread only.
class SillyTurtleModel : public SillyTurtleBody,
                         public GlimmetStandStillControlling,
                         public GlimmetWalkingSpeechProviding,
                         public GlimmetClickReacting {
public:
    using ActivityPolicySource = std::function<GlimmetActivityPolicy()>;

    SillyTurtleModel(const SillyTurtleTemplate& table, const SillyTurtleTuning& tuning,
                     ActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                     UnitRandom systemRandom = nullptr);

    int actionIndex() const { return action_; }
    const SillyTurtleTuning& tuning() const { return tuning_; }
    const SillyTurtleTemplate& table() const { return table_; }

    // 0 to 5 while walking, one step every walk-frame time; 0 in every other state.
    int walkFrame() const;
    // In the action state, from the end of the lead-in until the action ends.
    bool actionPoseVisible() const;
    // Idle or walking.
    bool canBeginAction() const;

    // A named action: refused (false, nothing changes) unless idle or walking, or for an index outside
    // the table. Drops any queued chain and stops the walking speech.
    bool startActionIndex(int action);

    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double standStillActionElapsed() const { return standStillActionElapsed_; }
    double nextStandStillActionDelay() const { return nextStandStillActionDelay_; }
    std::optional<int> lastStandStillAmbientAction() const { return lastStandStillAmbientAction_; }
    std::optional<int> lastWanderPersonality() const { return lastWanderPersonality_; }
    double wanderPersonalityCooldownRemaining() const { return wanderPersonalityCooldownRemaining_; }
    bool completedWanderSincePersonality() const { return completedWanderSincePersonality_; }
    // The actions still to play after the current one, in order.
    std::span<const int> pendingSequence() const { return pendingSequence_; }
    const GlimmetWalkingSpeechCadence& walkingSpeech() const { return walkingSpeech_; }

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return state_ == SillyTurtleState::walking && !isStandStillEnabled_; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void land() override;

    // GlimmetStandStillControlling: switching either way restarts the beat's delay; switching on while
    // walking stops the turtle at once.
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetWalkingSpeechProviding: off with every new model.
    bool isWalkingSpeechEnabled() const override { return walkingSpeech_.isEnabled(); }
    std::optional<std::string> walkingSpeechText() const override { return walkingSpeech_.text(); }
    void setWalkingSpeechEnabled(bool enabled) override;

    // GlimmetClickReacting: the table's click action, as a named action.
    bool reactToClick() override;

protected:
    // Idle or walking with Stand Still off: a prop may be approached or taken up.
    bool isFreeForWorldObjects() const;
    // The walk up to a prop: faces it, and starts walking from idle. False unless free.
    bool approachWorldObject(double horizontalDirection);
    // Plays the sequence from its first action with the rest queued; false (nothing queued) when the
    // first cannot be performed.
    bool beginSequence(std::span<const int> sequence);
    // A rare sequence runs until an action ends with nothing queued, a grab, or a named action.
    bool isSequenceLive() const { return isSequenceLive_; }
    void setSequenceLive(bool live) { isSequenceLive_ = live; }
    // While false the chain's trigger is left out of the wander roster.
    bool chainOffersEnabled() const { return chainOffersEnabled_; }
    void setChainOffersEnabled(bool enabled) { chainOffersEnabled_ = enabled; }

private:
    static constexpr std::size_t rosterCapacity = 16;

    bool performAction(int action);
    void resetStandStillActionCadence();
    double randomStandStillActionDelay();
    void addTo(double& timer, double deltaTime) const;
    void enterIdle();
    DesktopPoint stepIdle(double deltaTime);
    DesktopPoint stepStandStillIdle(double deltaTime);
    DesktopPoint stepWalking(double deltaTime);
    DesktopPoint stepAction(double deltaTime);
    DesktopPoint stepLanding(double deltaTime);
    void beginWanderPersonality();
    GlimmetActivityPolicy currentPolicy() const;
    double drawUnit();

    const SillyTurtleTemplate& table_;
    int action_ = 0;
    bool chainOffersEnabled_ = true;
    bool isSequenceLive_ = false;
    SillyTurtleTuning tuning_;
    double idleElapsed_ = 0;
    double walkElapsed_ = 0;
    double actionElapsed_ = 0;
    double landingElapsed_ = 0;
    double standStillActionElapsed_ = 0;
    double nextStandStillActionDelay_ = 0;
    std::optional<int> lastStandStillAmbientAction_;
    GlimmetWalkingSpeechCadence walkingSpeech_;
    GlimmetWalkingSpeechCadence::LineAt lineAt_;
    std::optional<int> lastWanderPersonality_;
    double wanderPersonalityCooldownRemaining_ = 0;
    bool completedWanderSincePersonality_ = false;
    // Capacity reserved once, so that moving through a chain never allocates.
    std::vector<int> pendingSequence_;
    UnitRandom randomUnit_;
    ActivityPolicySource activityPolicy_;
    UnitRandom systemRandom_;
};

}  // namespace glimmets
