#pragma once

#include "Characters/Monkey/MonkeyHunt.h"
#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetFloorWalkerModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The Monkey: outside being grabbed and thrown its whole life is a banana hunt, driven from outside. It
// stands idle and blinks until it is given a tree; it walks there, reaches and takes the banana, carries
// it to a top corner of its screen, climbs up, perches and eats until clicked; then the banana falls, it
// sulks with "My Buhnana!" and climbs down, free to hunt again. The model times the pick, the fall and the
// sulk; whoever drives the hunt moves the panel and calls the phase operations on arrival. Its own step
// only moves it in flight. Calls that do not apply are ignored. Main thread only.
class MonkeyModel final : public GlimmetFloorWalkerModel {
public:
    static constexpr std::string_view speciesID = "monkey";
    // A release or an impulse turns it only when its horizontal speed is above this.
    static constexpr double turningSpeed = 24;

    // Empty sources take their defaults: a facing of +1 or -1 with equal chance, blink intervals drawn
    // uniformly from the tuning's range.
    explicit MonkeyModel(const MonkeyTuning& tuning = {}, FacingChooser chooseFacing = {},
                         IntervalSource randomBlinkInterval = {});

    MonkeyState state() const { return state_; }
    const MonkeyHuntPhase& huntPhase() const { return huntPhase_; }
    bool hasBanana() const { return hasBanana_; }
    bool bananaInterruptRequested() const { return bananaInterruptRequested_; }
    MonkeyBananaPresentation bananaPresentation() const { return bananaPresentation_; }
    MonkeySpeechBubbleState speechBubble() const { return speechBubble_; }
    std::uint64_t reactionSessionID() const { return reactionSessionID_; }
    const MonkeyTuning& tuning() const { return tuning_; }

    using Kind = MonkeyHuntPhase::Kind;
    bool isSeekingTree() const { return huntPhase_.kind == Kind::seekingTree; }
    bool isInTreeHunt() const { return huntPhase_.isTreeHunt(); }
    bool isInSnackJourney() const { return huntPhase_.isSnackJourney(); }
    bool isInHunt() const { return huntPhase_.kind != Kind::none; }
    bool isPerched() const { return huntPhase_.kind == Kind::perching; }
    bool isEating() const { return huntPhase_.kind == Kind::eating; }
    bool acceptsBananaClicks() const { return isEating(); }
    bool isReacting() const { return huntPhase_.kind == Kind::reacting; }
    bool isAwaitingDescent() const { return huntPhase_.kind == Kind::awaitingDescent; }
    bool isDescending() const { return huntPhase_.kind == Kind::descending; }
    std::optional<MonkeyPerchCorner> selectedCorner() const;
    // The tree's id during the hunt at the tree; null otherwise (valid until the phase changes).
    const std::string* reservedTreeId() const;
    double landingProgress() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == MonkeyState::flying; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    // Ends every part of the hunt: no phase, no banana, no bubble, no pending click.
    void grab() override;
    // From any state; the hunt phase stays.
    void release(DesktopPoint velocity) override;
    // A push that is not finite counts as none (and stops a flight).
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;
    // A drag direction longer than 0.001 turns it.

    // The hunt. The begin operations marked "idle" do nothing unless the Monkey stands idle.
    // Idle and without a banana; replaces any phase.
    void beginSeekingTree(std::string_view treeId);
    // Idle and without a banana.
    void beginWalkingToTree(std::string_view treeId);
    // Idle.
    void beginPickingBanana(std::string_view treeId);
    // While picking: true exactly when this call took the banana.
    bool advancePickBeat(double deltaTime);
    // Idle: the banana in hand, walking to the edge under the corner.
    void beginSnackJourney(MonkeyPerchCorner corner);
    // Idle and with a banana.
    void beginClimbing(MonkeyPerchCorner corner);
    void beginPerching(MonkeyPerchCorner corner);
    void beginEating(MonkeyPerchCorner corner);
    // While eating: the user's click, taken up by consumeBananaInterruptIfNeeded().
    void requestBananaInterrupt();
    void clearBananaInterruptRequest() { bananaInterruptRequested_ = false; }
    // While eating with a pending click, in any state: the banana falls. True when it did.
    bool consumeBananaInterruptIfNeeded();
    // While reacting: times the fall and the sulk. True when the phase was reacting.
    bool advanceReaction(double deltaTime);
    void cancelReactionSession();
    // Idle; from any phase.
    void beginDescending(MonkeyPerchCorner corner);
    // While descending: back on the floor without a banana.
    void finishDescentRecovery();
    // Only the hunt at the tree; a journey with the banana is left alone.
    void cancelHunt();
    void cancelSnackSession();
    // Faces the screen's middle when inward, else the corner's edge.
    void faceForCorner(MonkeyPerchCorner corner, bool inward);

private:
    void enterLanding() override {
        state_ = MonkeyState::landing;
        stateElapsed_ = 0;
    }
    void enterPhase(MonkeyHuntPhase phase);
    void fly(DesktopPoint velocity);

    MonkeyState state_ = MonkeyState::idle;
    MonkeyHuntPhase huntPhase_;
    bool hasBanana_ = false;
    bool bananaInterruptRequested_ = false;
    MonkeyBananaPresentation bananaPresentation_;
    MonkeySpeechBubbleState speechBubble_ = MonkeySpeechBubbleState::none;
    std::uint64_t reactionSessionID_ = 0;
    MonkeyTuning tuning_;
    double stateElapsed_ = 0;
    double huntElapsed_ = 0;
};

}  // namespace glimmets
