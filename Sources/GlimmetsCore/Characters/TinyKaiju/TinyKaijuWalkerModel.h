#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"
#include "Characters/TinyKaiju/TinyKaijuTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/MotionMath.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

namespace glimmets {

// The six states every tiny kaiju shares, in this order.
enum class TinyKaijuState : std::uint8_t { idle, walking, grabbed, flying, landing, action };

// Where the members differ inside the shared rules.
struct TinyKaijuWalkerRules {
    int walkFrameCount = 1;
    // The action a click without a drag plays (its index in the member's table).
    int clickAction = 0;
    // Switching Stand Still on ends a running action (every member but Vodizada, which plays it out).
    bool standStillCutsAction = true;
};

// The floor-walker template of the tiny kaiju: idle, then walk at the tuned speed until something
// stops it (turning at the screen sides), grab and throw, flight under gravity with air drag, a short
// landing, and actions from the member's table played now (from a click, a menu or a prop). Actions
// are the member's case indices. Members bring their tuning, table and rules; those whose idle or walk
// does more replace those steps. Main thread only; nothing random after construction.
class TinyKaijuWalkerModel : public GlimmetBehavior,
                             public GlimmetStandStillControlling,
                             public GlimmetDragFacing,
                             public GlimmetClickReacting {
public:
    TinyKaijuState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // +1 faces right, -1 left.
    double facing() const { return facing_; }
    // The action being played, or the last one played (the first case before any).
    int activeActionIndex() const { return activeAction_; }
    const TinyKaijuActionTable& actions() const { return actions_; }
    const TinyKaijuWalkerTuning& walkerTuning() const { return walker_; }
    const TinyKaijuWalkerRules& rules() const { return rules_; }
    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double actionElapsed() const { return actionElapsed_; }

    bool canBeginAction() const { return state_ == TinyKaijuState::idle || state_ == TinyKaijuState::walking; }
    // The walk cycle's frame while walking, 0 otherwise.
    int walkFrame() const;
    // The frame of the running action, 0 outside the action state.
    int actionFrame() const;
    // The stem of the action frame shown; none outside the action state or for an action without stems.
    const std::string* actionAssetStem() const;

    // Plays the action now when idle or walking (Stand Still does not prevent it); false and no change
    // otherwise.
    bool startActionIndex(int action);

    // Idle or walking with Stand Still off: free to walk up to a prop and to start its action.
    bool canBeginWorldObjectInteraction() const { return canBeginAction() && !standStill_; }
    // The walk up to a prop: only when free to (false and no change otherwise); a nonzero direction turns
    // the creature that way, and from idle a walk starts with fresh timers. True when it walks.
    bool walkTowardWorldObject(double horizontalDirection);

    // GlimmetBehavior
    bool isAirborne() const override;
    bool isHeld() const override;
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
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

    // GlimmetClickReacting: the member's click action.
    bool reactToClick() override { return startActionIndex(rules_.clickAction); }

    // The facing a unit draw gives: below 0.5, or not a number at all, faces left.
    static double facingFromUnit(double unit);

protected:
    TinyKaijuWalkerModel(const TinyKaijuWalkerTuning& tuning, const TinyKaijuActionTable& actions,
                         TinyKaijuWalkerRules rules, double initialFacing);

    // The state steps members may replace; dt is already clamped and positive.
    virtual void stepIdle(double dt);
    virtual DesktopPoint stepWalking(double dt);
    virtual void stepAction(double dt);
    // Told after an action has started.
    virtual void didStartAction(int /*action*/) {}

    // The idle and walk timers, for members whose steps run them their own way.
    double& idleTimer() { return idleElapsed_; }
    double& walkTimer() { return walkElapsed_; }

    // The transitions, with the timers they clear.
    void becomeIdle();     // idle, walk and action timers 0
    void beginWalking();   // idle and walk timers 0
    void resetTimers();    // all four timers 0

private:
    TinyKaijuWalkerTuning walker_;
    const TinyKaijuActionTable& actions_;
    TinyKaijuWalkerRules rules_;
    TinyKaijuState state_ = TinyKaijuState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool standStill_ = false;
    int activeAction_ = 0;
    double idleElapsed_ = 0;
    double walkElapsed_ = 0;
    double landingElapsed_ = 0;
    double actionElapsed_ = 0;
};

// A member's model over its own action enumeration and tuning type, on the walker template or on a
// template that extends it (whose constructor takes the walker's arguments and then its own). It keeps
// and runs on the tuning's `cleaned()` values.
template <TinyKaijuActionEnum Action, class Tuning, std::derived_from<TinyKaijuWalkerModel> Base = TinyKaijuWalkerModel>
class TinyKaijuModel : public Base {
public:
    using ActionType = Action;
    using TuningType = Tuning;

    const Tuning& tuning() const { return tuning_; }
    Action activeAction() const { return static_cast<Action>(this->activeActionIndex()); }
    bool startAction(Action action) { return this->startActionIndex(static_cast<int>(action)); }

protected:
    template <class... BaseArguments>
    TinyKaijuModel(const Tuning& tuning, Action clickAction, bool standStillCutsAction, double initialFacing,
                   BaseArguments&&... baseArguments)
        : Base(tuning.cleaned().walkerTuning(), TinyKaijuActionTraits<Action>::table(),
               {Tuning::walkFrameCount, static_cast<int>(clickAction), standStillCutsAction}, initialFacing,
               std::forward<BaseArguments>(baseArguments)...),
          tuning_(tuning.cleaned()) {}

private:
    Tuning tuning_;
};

// A member that follows the walker template exactly: Stand Still cuts its actions, a click plays
// `ClickAction`, and `randomUnit` is drawn once, for the facing (below 0.5 or not finite: left; the
// system generator by default).
template <TinyKaijuActionEnum Action, class Tuning, Action ClickAction>
class TinyKaijuPlainModel : public TinyKaijuModel<Action, Tuning> {
public:
    explicit TinyKaijuPlainModel(const Tuning& tuning = Tuning(), const UnitRandom& randomUnit = nullptr)
        : TinyKaijuModel<Action, Tuning>(tuning, ClickAction, true,
                                         TinyKaijuWalkerModel::facingFromUnit(randomUnit ? randomUnit()
                                                                                         : motion::systemUnitRandom())) {}
};

}  // namespace glimmets
