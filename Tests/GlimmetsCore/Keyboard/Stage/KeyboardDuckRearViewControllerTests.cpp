/*
 * Tests the controller that, while the choreography machine is rear-typing, turns each snapshot
 * into a decision: wing press or rest, an optional tail wiggle, a wing side and a motion
 * intensity. The helpers build a fixed 15-unit board with keys near its middle, snapshots with a
 * chosen tier, source mode, key and phase, and machines driven into a phase through their own
 * operations. Entering checks and changes the machine's phase, leaving resets it only if it is
 * still rear-typing, and `apply` deactivates the controller once any other phase arrives. Known
 * keys pick a side from their anchor. Activity input and unknown keys alternate sides through
 * `alternationTick`, which only activity presses advance.
 */
#include "Keyboard/Stage/KeyboardDuckRearViewController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Side = KeyboardDuckRearWingSide;
using Motion = KeyboardDuckRearMotionIntensity;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Decision = KeyboardDuckRearViewDecision;
using Controller = KeyboardDuckRearViewController;

namespace {

// Every snapshot and machine here shares this generation, so no test is rejected for a generation
// mismatch.
const KeyboardSemanticInputGeneration generation{4};

// A board 15 key units wide (middle 7.5) with keys whose landing anchors sit around the middle.
const KeyboardLayout& centredBoard() {
    // The static lambda builds the board once. The anchors sit at x = 1, 7.3, 7.4, 7.6, 7.7 and
    // 14, and the cases below show 7.4 and 7.6 counting as centre while 7.3 and 7.7 already fall
    // to a side.
    static const KeyboardLayout layout = [] {
        std::vector<KeyboardKeyGeometry> keys;
        for (const auto& [id, x] : std::vector<std::pair<const char*, double>>{
                 {"farLeft", 1.0}, {"x73", 7.3}, {"x74", 7.4}, {"x76", 7.6}, {"x77", 7.7}, {"farRight", 14.0}}) {
            // Each key's frame starts half a unit left of its anchor and is one unit square; for
            // example "x73" spans x 6.8 to 7.8 with its anchor at (7.3, 1.5).
            keys.push_back({KeyboardKeyID(id), KeyboardKeyRole::character, "home", {x - 0.5, 1, 1, 1}, {x, 1.5}});
        }
        return KeyboardLayout(15, 5, std::move(keys));
    }();
    return layout;
}

// Builds the snapshot field by field rather than through a machine. The defaults give activity
// input with no key in the rear-typing phase, and the adaptation policy always follows the tier.
KeyboardDuckChoreographySnapshot rearSnapshot(Tier tier, Mode mode = Mode::activity,
                                              std::optional<const char*> key = std::nullopt,
                                              Phase phase = Phase::rearTyping) {
    KeyboardDuckChoreographySnapshot made;
    made.phase = phase;
    made.adaptation = KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier);
    made.adaptedIntensity = tier;
    // The key is set only when one is passed, so default activity snapshots carry no target.
    if (key) made.latestTargetKeyID = KeyboardKeyID(*key);
    made.sourceMode = mode;
    made.generation = generation;
    return made;
}

// A machine in `phase`, reached through its own operations.
KeyboardDuckChoreographyStateMachine machineIn(Phase phase) {
    // A fresh machine starts idle; the idle case returns it untouched.
    KeyboardDuckChoreographyStateMachine machine(generation, 0.12);
    KeyboardInputPresentationIntent intent;
    intent.generation = generation;
    intent.intensityTier = Tier::slow;
    intent.latestExactTargetKeyID = KeyboardKeyID("x73");
    // Autoplay is reached through synthetic input; every other phase uses exact input.
    intent.sourceMode = phase == Phase::autoplay ? Mode::synthetic : Mode::exact;
    // Applying the intent gives the machine the target "x73" and moves it off idle. Targeting and
    // autoplay come from this step alone, which is why the switch has no case for them.
    if (phase != Phase::idle) machine.apply(intent, 0);
    switch (phase) {
        case Phase::hopping: machine.beginHopping(); break;
        case Phase::landing: machine.beginLanding(); break;
        case Phase::recovering: machine.beginRecovering(); break;
        case Phase::suspended: machine.suspendForDirectManipulation(); break;
        case Phase::rearTyping: machine.enterRearTyping(); break;
        default: break;
    }
    // Guards every caller: a helper that failed to reach `phase` would otherwise test the wrong
    // starting state silently.
    EXPECT_EQ(machine.phase(), phase);
    return machine;
}

// The decision right after entering: active, resting, centred.
Decision entered() {
    // Copies the inactive decision and flips only `isActive`, so entering yields rearIdle, centre
    // side, idle motion and no key.
    Decision decision = Decision::inactive;
    decision.isActive = true;
    return decision;
}

}  // namespace

TEST(KeyboardDuckRearViewController, ValuesAndMotionIntensityPerTier) {
    // The inactive decision rests centred with no tail and no key, and its preferred action list
    // is just rearIdle.
    EXPECT_EQ(Decision::inactive, (Decision{false, Action::rearIdle, std::nullopt, Side::center, Motion::idle,
                                            std::nullopt, {Action::rearIdle}}));
    // A default-constructed controller must equal `inactive`: not active, tick 0, inactive
    // decision.
    EXPECT_EQ(Controller::inactive, (Controller{false, 0, Decision::inactive}));
    EXPECT_EQ(Controller{}, Controller::inactive);

    for (const auto side : allKeyboardDuckRearWingSides) {
        EXPECT_EQ(keyboardDuckRearWingSideFromString(toString(side)), side);
    }
    EXPECT_EQ(toString(Side::center), "center");
    // Parsing accepts only the exact lowercase names; a capitalised form or an unknown word gives
    // nullopt.
    EXPECT_EQ(keyboardDuckRearWingSideFromString("Left"), std::nullopt);
    EXPECT_EQ(keyboardDuckRearWingSideFromString("middle"), std::nullopt);

    // Two tiers share each of soft and strong, so motion is coarser than tier: singleTap and slow
    // are soft, fast and frenzy are strong.
    const std::vector<std::pair<Tier, Motion>> table{{Tier::idle, Motion::idle},     {Tier::singleTap, Motion::soft},
                                                     {Tier::slow, Motion::soft},     {Tier::medium, Motion::medium},
                                                     {Tier::fast, Motion::strong},   {Tier::frenzy, Motion::strong}};
    for (const auto& [tier, motion] : table) EXPECT_EQ(keyboardDuckRearMotionIntensity(tier), motion);
}

TEST(KeyboardDuckRearViewController, EntersOnlyFromPhasesThatAllowIt) {
    // In these phases entering fails and must change nothing, not even a non-zero tick of 5.
    for (const Phase phase : {Phase::hopping, Phase::landing, Phase::suspended}) {
        SCOPED_TRACE(static_cast<int>(phase));
        auto machine = machineIn(phase);
        const auto machineBefore = machine;
        Controller controller;
        controller.alternationTick = 5;
        const auto controllerBefore = controller;
        EXPECT_FALSE(controller.enterRearMode(machine));
        EXPECT_EQ(machine, machineBefore);
        EXPECT_EQ(controller, controllerBefore);
    }
    // Rear typing itself is an allowed phase, so entering while already rear-typing succeeds and
    // resets the controller.
    for (const Phase phase : {Phase::idle, Phase::targeting, Phase::recovering, Phase::autoplay, Phase::rearTyping}) {
        SCOPED_TRACE(static_cast<int>(phase));
        auto machine = machineIn(phase);
        Controller controller;
        EXPECT_TRUE(controller.enterRearMode(machine));
        EXPECT_EQ(machine.phase(), Phase::rearTyping);
        EXPECT_EQ(controller, (Controller{true, 0, entered()}));
    }
}

TEST(KeyboardDuckRearViewController, EnteringAgainStartsAfresh) {
    auto machine = machineIn(Phase::idle);
    Controller controller;
    ASSERT_TRUE(controller.enterRearMode(machine));
    controller.apply(rearSnapshot(Tier::slow), centredBoard(), 0);
    controller.apply(rearSnapshot(Tier::slow), centredBoard(), 0);
    // Two activity presses at slow advance the tick from 0 to 2.
    ASSERT_EQ(controller.alternationTick, 2u);

    // Re-entering resets the tick to 0, so the next activity press again faces right, the side
    // used at tick 0.
    EXPECT_TRUE(controller.enterRearMode(machine));
    EXPECT_EQ(controller, (Controller{true, 0, entered()}));
    EXPECT_EQ(controller.apply(rearSnapshot(Tier::slow), centredBoard(), 0).wingSide, Side::right);
}

TEST(KeyboardDuckRearViewController, LeavingDeactivatesAndOnlyTouchesARearTypingMachine) {
    auto machine = machineIn(Phase::rearTyping);
    ASSERT_TRUE(machine.latestTargetKeyID().has_value());
    Controller controller;
    ASSERT_TRUE(controller.enterRearMode(machine));
    // Exit returns a rear-typing machine to idle and drops its target key.
    controller.exitRearMode(machine);
    EXPECT_EQ(machine.phase(), Phase::idle);
    EXPECT_EQ(machine.latestTargetKeyID(), std::nullopt);
    EXPECT_EQ(controller, Controller::inactive);

    // The machine moved on without the controller: leaving leaves it alone.
    auto hopping = machineIn(Phase::rearTyping);
    ASSERT_TRUE(controller.enterRearMode(hopping));
    controller.apply(rearSnapshot(Tier::slow), centredBoard(), 0);
    // The phase is forced by hand so the machine is no longer rear-typing when exit is called.
    hopping.setPhase(Phase::hopping);
    const auto before = hopping;
    controller.exitRearMode(hopping);
    // The machine must be unchanged, yet the controller still resets to inactive.
    EXPECT_EQ(hopping, before);
    EXPECT_EQ(controller, Controller::inactive);
}

TEST(KeyboardDuckRearViewController, AKnownKeyTurnsTheDuckToItsSideOfTheBoard) {
    struct Case {
        const char* key;
        Side side;
    };
    const std::vector<Case> cases{{"x73", Side::left},  {"x74", Side::center},  {"x76", Side::center},
                                  {"x77", Side::right}, {"farLeft", Side::left}, {"farRight", Side::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // For a known key the side depends only on the anchor, whatever the motion. Resolving it
        // also leaves the tick at 3, so known keys never consume an alternation step.
        for (const Motion motion : {Motion::idle, Motion::soft, Motion::strong}) {
            Controller controller{true, 3, entered()};
            EXPECT_EQ(controller.resolveWingSide(KeyboardKeyID(c.key), centredBoard(), motion), c.side);
            EXPECT_EQ(controller.alternationTick, 3u);
        }
    }
}

TEST(KeyboardDuckRearViewController, ActivityInputAlternatesAndRestingDoesNotAdvance) {
    auto machine = machineIn(Phase::idle);
    Controller controller;
    ASSERT_TRUE(controller.enterRearMode(machine));

    // At tick 0 an activity press faces right with tailWiggleRight and moves the tick to 1. The
    // time argument of 99 does not show up in the decision.
    const auto first = controller.apply(rearSnapshot(Tier::slow), centredBoard(), 99);
    EXPECT_EQ(first, (Decision{true, Action::wingPress, Action::tailWiggleRight, Side::right, Motion::soft,
                               std::nullopt, {Action::wingPress, Action::tailWiggleRight}}));
    // `apply` stores what it returns as `lastDecision`.
    EXPECT_EQ(controller.lastDecision, first);

    // The idle tier rests centred with idle motion and leaves the tick at 1.
    const auto resting = controller.apply(rearSnapshot(Tier::idle), centredBoard(), 7);
    EXPECT_EQ(resting, (Decision{true, Action::rearIdle, std::nullopt, Side::center, Motion::idle, std::nullopt,
                                 {Action::rearIdle}}));
    EXPECT_EQ(controller.alternationTick, 1u);

    // At tick 1 the press faces left, and the next one at tick 2 faces right again. Even ticks
    // face right and odd ticks face left.
    const auto second = controller.apply(rearSnapshot(Tier::medium), centredBoard(), 0);
    EXPECT_EQ(second, (Decision{true, Action::wingPress, Action::tailWiggleLeft, Side::left, Motion::medium,
                                std::nullopt, {Action::wingPress, Action::tailWiggleLeft}}));
    EXPECT_EQ(controller.apply(rearSnapshot(Tier::fast), centredBoard(), 0).wingSide, Side::right);
    EXPECT_EQ(controller.alternationTick, 3u);
    // The static helper yields the same list the decision already carries.
    EXPECT_EQ(Controller::preferredActions(second), second.preferredActions);

    // Activity input names no keys even when the snapshot still holds one.
    EXPECT_EQ(Controller::exactTarget(rearSnapshot(Tier::slow, Mode::activity, "x77")), std::nullopt);
    // Exact and synthetic input pass the snapshot's key through as the target.
    EXPECT_EQ(Controller::exactTarget(rearSnapshot(Tier::slow, Mode::exact, "x77")), KeyboardKeyID("x77"));
    EXPECT_EQ(Controller::exactTarget(rearSnapshot(Tier::slow, Mode::synthetic, "x77")), KeyboardKeyID("x77"));
}

TEST(KeyboardDuckRearViewController, TypedKeysChooseTailAndSide) {
    struct Case {
        Tier tier;
        const char* key;
        Decision expected;
    };
    // The tail follows the side: left keys wiggle left and right keys wiggle right. Centre keys
    // get only a wing press at medium and singleTap, but a left wiggle at fast.
    const std::vector<Case> cases{
        {Tier::slow, "x73",
         {true, Action::wingPress, Action::tailWiggleLeft, Side::left, Motion::soft, KeyboardKeyID("x73"),
          {Action::wingPress, Action::tailWiggleLeft}}},
        {Tier::frenzy, "x77",
         {true, Action::wingPress, Action::tailWiggleRight, Side::right, Motion::strong, KeyboardKeyID("x77"),
          {Action::wingPress, Action::tailWiggleRight}}},
        {Tier::medium, "x74",
         {true, Action::wingPress, std::nullopt, Side::center, Motion::medium, KeyboardKeyID("x74"),
          {Action::wingPress}}},
        {Tier::singleTap, "x76",
         {true, Action::wingPress, std::nullopt, Side::center, Motion::soft, KeyboardKeyID("x76"),
          {Action::wingPress}}},
        {Tier::fast, "x76",
         {true, Action::wingPress, Action::tailWiggleLeft, Side::center, Motion::strong, KeyboardKeyID("x76"),
          {Action::wingPress, Action::tailWiggleLeft}}},
        // Resting on a known key still faces its side.
        {Tier::idle, "x77",
         {true, Action::rearIdle, std::nullopt, Side::right, Motion::idle, KeyboardKeyID("x77"), {Action::rearIdle}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Controller controller{true, 0, entered()};
        EXPECT_EQ(controller.apply(rearSnapshot(c.tier, Mode::exact, c.key), centredBoard(), 0), c.expected);
        // Every case names a known key, so none of them advances the tick.
        EXPECT_EQ(controller.alternationTick, 0u);
    }
}

TEST(KeyboardDuckRearViewController, AKeyOffTheBoardAlternatesButIsReported) {
    Controller controller{true, 0, entered()};
    // "f13" is not on the board, so the side comes from alternation (tick 0 gives right, then tick
    // 1 gives left) while the key is still reported as the target.
    const auto first = controller.apply(rearSnapshot(Tier::slow, Mode::exact, "f13"), centredBoard(), 0);
    EXPECT_EQ(first.wingSide, Side::right);
    EXPECT_EQ(first.tailActionID, Action::tailWiggleRight);
    EXPECT_EQ(first.exactTargetKeyID, KeyboardKeyID("f13"));
    const auto second = controller.apply(rearSnapshot(Tier::slow, Mode::exact, "f13"), centredBoard(), 0);
    EXPECT_EQ(second.wingSide, Side::left);
    EXPECT_EQ(second.exactTargetKeyID, KeyboardKeyID("f13"));
}

TEST(KeyboardDuckRearViewController, OtherPhasesAndSuspensionDeactivate) {
    for (const Phase phase : {Phase::suspended, Phase::idle, Phase::hopping, Phase::autoplay}) {
        SCOPED_TRACE(static_cast<int>(phase));
        // The controller starts active with tick 2 to show that deactivation clears the tick as
        // well.
        Controller controller{true, 2, entered()};
        // Any phase other than rear typing returns the inactive decision and resets the whole
        // controller.
        EXPECT_EQ(controller.apply(rearSnapshot(Tier::fast, Mode::exact, "x77", phase), centredBoard(), 0),
                  Decision::inactive);
        EXPECT_EQ(controller, Controller::inactive);
        // Back in rear typing the controller stays out until rear mode is entered again.
        EXPECT_EQ(controller.apply(rearSnapshot(Tier::fast, Mode::exact, "x77"), centredBoard(), 0),
                  Decision::inactive);
        EXPECT_EQ(controller, Controller::inactive);
    }
}

TEST(KeyboardDuckRearViewController, ClearingLeavesTheMachineAlone) {
    using Clear = void (*)(Controller&);
    // Each entry is a captureless lambda, so it converts to a plain function pointer.
    const std::vector<std::pair<const char*, Clear>> clears{
        {"clearTransient", [](Controller& c) { c.clearTransient(); }},
        {"reset", [](Controller& c) { c.reset(); }},
        {"suspendForDirectManipulation", [](Controller& c) { c.suspendForDirectManipulation(); }},
    };
    for (const auto& [name, clear] : clears) {
        SCOPED_TRACE(name);
        auto machine = machineIn(Phase::idle);
        Controller controller;
        ASSERT_TRUE(controller.enterRearMode(machine));
        controller.apply(rearSnapshot(Tier::slow), centredBoard(), 0);
        const auto machineBefore = machine;
        // All three methods bring the controller to the same inactive state and never see the
        // machine, so the machine must stay rear-typing.
        clear(controller);
        EXPECT_EQ(controller, Controller::inactive);
        EXPECT_EQ(machine, machineBefore);
        // An inactive controller answers its last (inactive) decision while the machine still rear-types.
        EXPECT_EQ(controller.apply(machine.snapshot(), centredBoard(), 0), Decision::inactive);
        EXPECT_EQ(controller, Controller::inactive);
    }
}
