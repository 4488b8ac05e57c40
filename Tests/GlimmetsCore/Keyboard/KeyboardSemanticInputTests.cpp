/*
 * These tests cover the semantic keyboard input layer. That includes the modifier flag bit set,
 * the wrapping generation counter, and the reducer that folds stamped key events into a state of
 * held keys, modifiers and a recent target. The reducer's apply() takes an event and a state and
 * returns an outcome with the new state, whether the event applied, and a two-flag intent. An
 * event applies only when its generation equals the state's. clearHolds() and beginNewGeneration()
 * reset the held state, and the second also moves the generation on, so events stamped earlier are
 * refused.
 */
#include "Keyboard/KeyboardSemanticInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace glimmets;
using InputPhase = KeyboardSemanticInputPhase;
using Mode = KeyboardSemanticInputSourceMode;
using Flags = KeyboardSemanticModifierFlags;
using Role = KeyboardKeyRole;
using Intent = KeyboardSemanticLightChoreographyIntent;
namespace SemanticReducer = KeyboardSemanticInputReducer;

namespace {

// Generation 3. Every event built by edge() carries it, and stateAt() uses it by default, so
// events apply unless a test restamps them.
const KeyboardSemanticInputGeneration current{3};

// Events all share timestamp 1.0. They default to the character role, the exact source mode and no
// modifier snapshot.
KeyboardSemanticInputEvent edge(const char* key, InputPhase phase, std::optional<Role> role = Role::character,
                                Mode mode = Mode::exact, std::optional<Flags> modifiers = std::nullopt) {
    return {1.0, KeyboardKeyID(key), phase, role, modifiers, mode, current};
}

// Every other field keeps its default. Later tests show these defaults as the synthetic source
// mode and the idle intensity.
KeyboardSemanticInputState stateAt(KeyboardSemanticInputGeneration generation = current) {
    KeyboardSemanticInputState state;
    state.generation = generation;
    return state;
}

// Applies in order and expects every event to apply.
KeyboardSemanticInputState run(KeyboardSemanticInputState state,
                               std::initializer_list<KeyboardSemanticInputEvent> events) {
    for (const auto& event : events) {
        // Each outcome's state feeds the next event, so later events see the keys and modifiers
        // left by earlier ones.
        auto outcome = SemanticReducer::apply(event, state);
        EXPECT_TRUE(outcome.didApply);
        state = std::move(outcome.state);
    }
    return state;
}

}  // namespace

// shift plus command is 1 + 8 = 9. contains() needs every bit of its argument, and insert()
// returns true only when the bit was absent. remove() returns the bits actually removed: taking
// {shift, capsLock} from {shift, command} yields shift, and a second remove of shift yields
// nullopt.
TEST(KeyboardSemanticModifierFlags, IsABitSetOverTheFiveModifiers) {
    EXPECT_EQ(Flags::shift.rawValue, 1);
    EXPECT_EQ(Flags::control.rawValue, 2);
    EXPECT_EQ(Flags::option.rawValue, 4);
    EXPECT_EQ(Flags::command.rawValue, 8);
    EXPECT_EQ(Flags::capsLock.rawValue, 16);

    Flags flags{Flags::shift, Flags::command};
    EXPECT_EQ(flags.rawValue, 9);
    EXPECT_TRUE(flags.contains(Flags::command));
    EXPECT_FALSE(flags.contains(Flags{Flags::command, Flags::option}));
    EXPECT_TRUE(flags.insert(Flags::option));
    EXPECT_FALSE(flags.insert(Flags::option));
    EXPECT_EQ(flags.remove(Flags{Flags::shift, Flags::capsLock}), Flags::shift);
    EXPECT_EQ(flags.remove(Flags::shift), std::nullopt);
    EXPECT_EQ(flags, (Flags{Flags::command, Flags::option}));
    EXPECT_EQ(flags ^ Flags::option, Flags::command);
    EXPECT_TRUE(Flags::command.isSubset(flags));
    EXPECT_TRUE(flags.isDisjoint(Flags{Flags::shift, Flags::control}));
    EXPECT_TRUE(Flags().isEmpty());
}

// next() on the largest 64-bit value wraps to zero. Ordering compares the raw values.
TEST(KeyboardSemanticInputGeneration, CountsUpWrapsAndOrders) {
    EXPECT_EQ(KeyboardSemanticInputGeneration::zero.rawValue, 0u);
    EXPECT_EQ(KeyboardSemanticInputGeneration::zero.next(), KeyboardSemanticInputGeneration{1});
    const KeyboardSemanticInputGeneration last{std::numeric_limits<std::uint64_t>::max()};
    EXPECT_EQ(last.next(), KeyboardSemanticInputGeneration::zero);
    EXPECT_LT(KeyboardSemanticInputGeneration{1}, KeyboardSemanticInputGeneration{2});
    EXPECT_GE(KeyboardSemanticInputGeneration{2}, KeyboardSemanticInputGeneration{2});
}

// An event stamped with generation 2 is refused by a state at 3. It does not apply, gives no
// intent and leaves the state as it was, through apply(), accepts() and applyIfCurrent() alike.
TEST(KeyboardSemanticInputReducer, StaleGenerationChangesNothing) {
    auto state = run(stateAt(), {edge("a", InputPhase::down)});
    auto stale = edge("a", InputPhase::up);
    stale.generation = KeyboardSemanticInputGeneration{2};
    const auto outcome = SemanticReducer::apply(stale, state);
    EXPECT_FALSE(outcome.didApply);
    EXPECT_EQ(outcome.intent, Intent::none);
    EXPECT_EQ(outcome.state, state);
    EXPECT_FALSE(state.accepts(stale));
    EXPECT_FALSE(state.applyIfCurrent(stale));
    EXPECT_TRUE(state.pressedKeyIDs.contains(KeyboardKeyID::a));

    // A newer generation than the state's is just as foreign.
    stale.generation = KeyboardSemanticInputGeneration{4};
    EXPECT_FALSE(SemanticReducer::apply(stale, state).didApply);
}

// The letters a to q are seventeen presses. The seventeenth, q, finds sixteen keys held, so it is
// not inserted and the target stays on p.
TEST(KeyboardSemanticInputReducer, HoldsAtMostSixteenKeys) {
    const std::string letters = "abcdefghijklmnopq";  // seventeen keys
    KeyboardSemanticInputState state = stateAt();
    for (const char letter : letters) {
        const std::string key(1, letter);
        const auto outcome = SemanticReducer::apply(edge(key.c_str(), InputPhase::down), state);
        EXPECT_TRUE(outcome.didApply) << key;  // a dropped key is still an applied event
        state = outcome.state;
    }
    EXPECT_EQ(state.pressedKeyIDs.size(), SemanticReducer::maxPressedKeyCount);
    EXPECT_FALSE(state.pressedKeyIDs.contains(KeyboardKeyID("q")));
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("p"));

    // A key already held still becomes the target with a full hand.
    state = run(state, {edge("c", InputPhase::down)});
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("c"));
    EXPECT_EQ(state.pressedKeyIDs.size(), 16u);

    // Releasing one makes room again.
    state = run(state, {edge("a", InputPhase::up), edge("q", InputPhase::down)});
    EXPECT_TRUE(state.pressedKeyIDs.contains(KeyboardKeyID("q")));
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("q"));
}

TEST(KeyboardSemanticInputReducer, PressesAndReleasesTrackHeldKeys) {
    auto state = run(stateAt(), {edge("a", InputPhase::down), edge("s", InputPhase::down)});
    EXPECT_EQ(state.pressedKeyIDs.size(), 2u);
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("s"));

    // Releasing z, which was never pressed, still counts as applied, but it changes nothing and
    // gives no intent.
    const auto notHeld = SemanticReducer::apply(edge("z", InputPhase::up), state);
    EXPECT_TRUE(notHeld.didApply);
    EXPECT_EQ(notHeld.state, state);
    EXPECT_EQ(notHeld.intent, Intent::none);

    state = run(state, {edge("s", InputPhase::up)});
    EXPECT_EQ(state.pressedKeyIDs, std::unordered_set<KeyboardKeyID>{KeyboardKeyID::a});
    // The target is where the last press aimed; a release does not move it.
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("s"));
}

// Modifier flags follow key roles. Caps lock toggles, shift is one flag shared by both shift keys,
// and control, option and command set their flag on press or modifier transition and clear it on
// release.
TEST(KeyboardSemanticInputReducer, ModifierKeysSetAndClearTheirFlags) {
    // Caps lock toggles on each press; its releases change nothing.
    auto state = run(stateAt(), {edge("capsLock", InputPhase::down, Role::capsLock)});
    EXPECT_TRUE(state.modifiers.contains(Flags::capsLock));
    state = run(state, {edge("capsLock", InputPhase::up, Role::capsLock)});
    EXPECT_TRUE(state.modifiers.contains(Flags::capsLock));
    state = run(state, {edge("capsLock", InputPhase::down, Role::capsLock),
                        edge("capsLock", InputPhase::up, Role::capsLock)});
    EXPECT_FALSE(state.modifiers.contains(Flags::capsLock));
    // Known by its id alone, or by its role alone.
    state = run(state, {edge("capsLock", InputPhase::down, std::nullopt)});
    EXPECT_EQ(state.modifiers, Flags::capsLock);
    state = run(state, {edge("otherLock", InputPhase::down, Role::capsLock)});
    EXPECT_EQ(state.modifiers, Flags());

    // One shift released clears the flag even while the other is held.
    state = run(stateAt(), {edge("shiftLeft", InputPhase::down, Role::shift),
                            edge("shiftRight", InputPhase::down, Role::shift)});
    EXPECT_EQ(state.modifiers, Flags::shift);
    state = run(state, {edge("shiftLeft", InputPhase::up, Role::shift)});
    EXPECT_EQ(state.modifiers, Flags());
    EXPECT_TRUE(state.pressedKeyIDs.contains(KeyboardKeyID("shiftRight")));

    struct Case {
        Role role;
        Flags flag;
    };
    // Character, space and return roles set no flag. A modifier transition sets the flag without
    // adding the key to the held set. Releasing after a press always leaves the flags empty.
    for (const auto& c : {Case{Role::control, Flags::control}, Case{Role::option, Flags::option},
                          Case{Role::command, Flags::command}, Case{Role::character, Flags()},
                          Case{Role::space, Flags()}, Case{Role::return_, Flags()}}) {
        const auto pressed = run(stateAt(), {edge("k", InputPhase::down, c.role)});
        EXPECT_EQ(pressed.modifiers, c.flag) << toString(c.role);
        const auto transition = run(stateAt(), {edge("k", InputPhase::modifierTransition, c.role)});
        EXPECT_EQ(transition.modifiers, c.flag) << toString(c.role);
        EXPECT_TRUE(transition.pressedKeyIDs.empty());
        EXPECT_EQ(run(pressed, {edge("k", InputPhase::up, c.role)}).modifiers, Flags()) << toString(c.role);
    }
}

// An event that carries a modifier snapshot replaces the state's flags in every phase. This drops
// both the shift set by the press and the caps lock inserted by hand.
TEST(KeyboardSemanticInputReducer, AModifierSnapshotIsTakenAsItIs) {
    const Flags snapshot{Flags::command, Flags::option};
    for (const auto phase : {InputPhase::down, InputPhase::up, InputPhase::repeat, InputPhase::modifierTransition}) {
        auto state = run(stateAt(), {edge("shiftLeft", InputPhase::down, Role::shift)});
        state.modifiers.insert(Flags::capsLock);
        state = run(state, {edge("shiftLeft", phase, Role::shift, Mode::exact, snapshot)});
        EXPECT_EQ(state.modifiers, snapshot) << static_cast<int>(phase);
    }
    // With a snapshot, caps lock does not toggle on top of it.
    const auto state = run(stateAt(), {edge("capsLock", InputPhase::down, Role::capsLock, Mode::exact, Flags())});
    EXPECT_EQ(state.modifiers, Flags());
}

// Repeats never change the held set. Only an exact-mode repeat of a held key gives intent {true,
// true} and moves the target. An unheld key or a missing key id gives {false, true}, and an
// activity-mode repeat also clears the target.
TEST(KeyboardSemanticInputReducer, RepeatsReinforceHeldKeysWithoutInsertingAny) {
    auto state = run(stateAt(), {edge("a", InputPhase::down), edge("s", InputPhase::down)});
    auto outcome = SemanticReducer::apply(edge("a", InputPhase::repeat), state);
    EXPECT_EQ(outcome.intent, (Intent{true, true}));
    EXPECT_EQ(outcome.state.recentTargetKeyID, KeyboardKeyID::a);
    EXPECT_EQ(outcome.state.pressedKeyIDs, state.pressedKeyIDs);

    outcome = SemanticReducer::apply(edge("z", InputPhase::repeat), state);
    EXPECT_EQ(outcome.intent, (Intent{false, true}));
    EXPECT_FALSE(outcome.state.pressedKeyIDs.contains(KeyboardKeyID("z")));
    EXPECT_EQ(outcome.state.recentTargetKeyID, KeyboardKeyID("s"));

    auto noKey = edge("a", InputPhase::repeat);
    noKey.keyID.reset();
    EXPECT_EQ(SemanticReducer::apply(noKey, state).intent, (Intent{false, true}));

    outcome = SemanticReducer::apply(edge("a", InputPhase::repeat, Role::character, Mode::activity), state);
    EXPECT_EQ(outcome.intent, (Intent{false, true}));
    EXPECT_EQ(outcome.state.recentTargetKeyID, std::nullopt);
}

// Activity-mode events neither insert keys nor keep a target. An activity release still removes
// the key from the held set.
TEST(KeyboardSemanticInputReducer, ActivityEventsNeverInsertKeysAndClearTheTarget) {
    auto state = run(stateAt(), {edge("a", InputPhase::down)});
    state = run(state, {edge("s", InputPhase::down, Role::character, Mode::activity)});
    EXPECT_FALSE(state.pressedKeyIDs.contains(KeyboardKeyID("s")));
    EXPECT_EQ(state.recentTargetKeyID, std::nullopt);
    EXPECT_TRUE(state.pressedKeyIDs.contains(KeyboardKeyID::a));

    state = run(state, {edge("d", InputPhase::down)});
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID("d"));
    state = run(state, {edge("a", InputPhase::up, Role::character, Mode::activity)});
    EXPECT_EQ(state.recentTargetKeyID, std::nullopt);
    EXPECT_FALSE(state.pressedKeyIDs.contains(KeyboardKeyID::a));  // a release still releases

    // The reducer never changes the state's own source mode or intensity.
    EXPECT_EQ(state.sourceMode, Mode::synthetic);
    EXPECT_EQ(state.activityIntensity, KeyboardSemanticActivityIntensityTier::idle);
}

// clearHolds() empties the held keys, modifiers and target and returns the intensity to idle. It
// keeps the capability, source mode and generation. beginNewGeneration() does the same and then
// moves the generation from 3 to 4.
TEST(KeyboardSemanticInputReducer, NewGenerationClearsHoldsAndKeepsWhatIsNotGiven) {
    auto state = run(stateAt(), {edge("a", InputPhase::down), edge("shiftLeft", InputPhase::down, Role::shift)});
    state.activityIntensity = KeyboardSemanticActivityIntensityTier::fast;
    state.capability = KeyboardObservationCapability::available;
    state.sourceMode = Mode::exact;

    auto cleared = state;
    SemanticReducer::clearHolds(cleared);
    EXPECT_TRUE(cleared.pressedKeyIDs.empty());
    EXPECT_EQ(cleared.modifiers, Flags());
    EXPECT_EQ(cleared.recentTargetKeyID, std::nullopt);
    EXPECT_EQ(cleared.activityIntensity, KeyboardSemanticActivityIntensityTier::idle);
    EXPECT_EQ(cleared.capability, KeyboardObservationCapability::available);
    EXPECT_EQ(cleared.sourceMode, Mode::exact);
    EXPECT_EQ(cleared.generation, current);

    auto next = state;
    next.beginNewGeneration();
    auto expected = cleared;
    expected.generation = KeyboardSemanticInputGeneration{4};
    EXPECT_EQ(next, expected);
    EXPECT_FALSE(next.applyIfCurrent(edge("s", InputPhase::down)));  // stamped with the old generation

    // Given arguments, beginNewGeneration() also sets the capability and source mode, and the
    // generation moves from 4 to 5.
    next.beginNewGeneration(KeyboardObservationCapability::secureInputActive, Mode::activity);
    EXPECT_EQ(next.generation, KeyboardSemanticInputGeneration{5});
    EXPECT_EQ(next.capability, KeyboardObservationCapability::secureInputActive);
    EXPECT_EQ(next.sourceMode, Mode::activity);
}

// The shared idle state holds nothing and sits at generation zero, so only events stamped zero
// apply to a copy of it.
TEST(KeyboardSemanticInputState, IdleIsEmptyAtGenerationZero) {
    const auto& idle = KeyboardSemanticInputState::idle;
    EXPECT_TRUE(idle.pressedKeyIDs.empty());
    EXPECT_EQ(idle.modifiers, Flags());
    EXPECT_EQ(idle.recentTargetKeyID, std::nullopt);
    EXPECT_EQ(idle.activityIntensity, KeyboardSemanticActivityIntensityTier::idle);
    EXPECT_EQ(idle.capability, KeyboardObservationCapability::unknown);
    EXPECT_EQ(idle.sourceMode, Mode::synthetic);
    EXPECT_EQ(idle.generation, KeyboardSemanticInputGeneration::zero);

    auto state = idle;
    auto event = edge("w", InputPhase::down);
    event.generation = KeyboardSemanticInputGeneration::zero;
    EXPECT_TRUE(state.accepts(event));
    EXPECT_TRUE(state.applyIfCurrent(event));
    EXPECT_EQ(state.recentTargetKeyID, KeyboardKeyID::w);
}
