/*
 * Checks KeyboardDuckTypingAssistantPolicy::evaluate on the compact v1 layout, one decision per
 * call. Each decision carries an optional action override, a travel-suppression flag, a rest phase
 * and the next memory. The snapshot helper builds a choreography snapshot in exact mode, with
 * cadence taken from the tier and a target key that defaults to a. Tests cover the string form of
 * the rest phases, the alternating wing slaps, the order in which decision rows take precedence,
 * and the quiet-time thresholds.
 */
#include "Keyboard/Stage/KeyboardDuckTypingAssistantPolicy.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;
using Phase = KeyboardDuckChoreographyPhase;
using Rest = KeyboardDuckTypingAssistantRestPhase;
using AssistantMemory = KeyboardDuckTypingAssistantMemory;
using AssistantDecision = KeyboardDuckTypingAssistantDecision;
using Modifiers = KeyboardSemanticModifierFlags;
namespace Assistant = KeyboardDuckTypingAssistantPolicy;

namespace {

KeyboardDuckChoreographySnapshot snapshot(Tier tier, Phase phase = Phase::targeting,
                                          std::optional<const char*> target = "a") {
    std::optional<KeyboardKeyID> latest;
    if (target) latest = KeyboardKeyID(*target);
    // The cadence comes from KeyboardDuckCadenceAdaptationPolicy::forIntensity, so it always
    // matches the tier passed in.
    return {phase, KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier), tier, latest,
            KeyboardSemanticInputSourceMode::exact, {}};
}

AssistantDecision evaluate(const KeyboardDuckChoreographySnapshot& shot, const AssistantMemory& memory, double now,
                           std::uint64_t seed = 0, Modifiers modifiers = {}) {
    return Assistant::evaluate(shot, modifiers, KeyboardDuckCompactLayout::v1(), memory, now, seed);
}

}  // namespace

// Rest phases round-trip through their strings, and the parse is case-sensitive, so "LookUp" is
// rejected. Clearing a memory returns it to empty, which has no activity time and true as its
// second field.
TEST(KeyboardDuckTypingAssistantPolicy, RestPhaseRawValuesAndMemory) {
    for (const Rest rest : allKeyboardDuckTypingAssistantRestPhases) {
        EXPECT_EQ(keyboardDuckTypingAssistantRestPhaseFromString(toString(rest)), rest);
    }
    EXPECT_EQ(toString(Rest::lookUp), "lookUp");
    EXPECT_EQ(keyboardDuckTypingAssistantRestPhaseFromString("LookUp"), std::nullopt);
    EXPECT_EQ(AssistantMemory::empty, (AssistantMemory{std::nullopt, true}));
    AssistantMemory memory{3.0, false};
    memory.clear();
    EXPECT_EQ(memory, AssistantMemory::empty);
    EXPECT_EQ(Assistant::lookUpAfter, 0.7);
    EXPECT_EQ(Assistant::relaxAfter, 2.5);
    EXPECT_EQ(Assistant::idleAfter, 10.0);
}

// Slow typing at 0.3 s intervals gets a wing slap every time, alternating left, right, left. Each
// decision stamps the memory with the call's time.
TEST(KeyboardDuckTypingAssistantPolicy, WingSlapsAlternateWithSteadyTyping) {
    AssistantMemory memory = AssistantMemory::empty;
    std::vector<Action> slaps;
    for (int event = 0; event < 3; ++event) {
        const double now = 1.0 + 0.3 * event;
        const AssistantDecision decision = evaluate(snapshot(Tier::slow), memory, now);
        ASSERT_TRUE(decision.actionOverride.has_value());
        slaps.push_back(*decision.actionOverride);
        EXPECT_TRUE(decision.suppressTravel);
        EXPECT_EQ(decision.restPhase, Rest::active);
        EXPECT_EQ(decision.memory.lastActivityAt, now);
        memory = decision.memory;
    }
    EXPECT_EQ(slaps, (std::vector<Action>{Action::wingSlapLeft, Action::wingSlapRight, Action::wingSlapLeft}));
    // With an empty memory the first slap is left; the same memory with its second field set to
    // false starts on the right.
    EXPECT_EQ(evaluate(snapshot(Tier::singleTap), AssistantMemory::empty, 0).actionOverride, Action::wingSlapLeft);
    EXPECT_EQ(evaluate(snapshot(Tier::medium), AssistantMemory{std::nullopt, false}, 0).actionOverride,
              Action::wingSlapRight);
}

// Every row is evaluated at time 5.0 against a memory last active at 2.0. Rows that count as
// typing move the activity time to 5.0; the suspended row and the quiet gag-key row leave it at
// 2.0.
TEST(KeyboardDuckTypingAssistantPolicy, RowsInOrder) {
    const AssistantMemory earlier{2.0, false};
    const AssistantMemory touched{5.0, false};  // earlier with its activity time moved to now
    struct Case {
        const char* name;
        KeyboardDuckChoreographySnapshot shot;
        std::uint64_t seed;
        Modifiers modifiers;
        AssistantDecision expected;
    };
    // Suspension wins even over a held modifier. Rear typing and gag keys come next, and a held
    // control or command key beats the intensity rows.
    const std::vector<Case> cases{
        {"suspended", snapshot(Tier::frenzy, Phase::suspended, "space"), 1, Modifiers::command,
         {std::nullopt, false, Rest::idle, earlier}},
        {"rear typing, quiet", snapshot(Tier::idle, Phase::rearTyping), 0, {}, {Action::rearIdle, true, Rest::idle,
                                                                                earlier}},
        {"rear typing, typing", snapshot(Tier::fast, Phase::rearTyping, "space"), 0, Modifiers::control,
         {Action::wingPress, true, Rest::active, touched}},
        {"gag key", snapshot(Tier::fast, Phase::targeting, "space"), 0, Modifiers::command,
         {std::nullopt, false, Rest::active, touched}},
        {"gag key, quiet", snapshot(Tier::idle, Phase::targeting, "return"), 0, {},
         {std::nullopt, false, Rest::active, earlier}},
        {"control held", snapshot(Tier::frenzy), 1, Modifiers::control, {Action::funnyStopC, true, Rest::active,
                                                                         touched}},
        {"command held", snapshot(Tier::idle), 1, Modifiers::command | Modifiers::shift,
         {Action::funnyStopC, true, Rest::active, touched}},
        {"option held is plain typing", snapshot(Tier::frenzy), 1, Modifiers::option,
         {Action::alternatingStomp, true, Rest::active, touched}},
        {"frenzy, odd seed", snapshot(Tier::frenzy), 3, {}, {Action::alternatingStomp, true, Rest::active, touched}},
        {"frenzy, even seed", snapshot(Tier::frenzy), 4, {}, {Action::squashBob, true, Rest::active, touched}},
        {"fast, seed 0", snapshot(Tier::fast), 0, {}, {Action::wingSlapLeft, true, Rest::active, touched}},
        {"fast, seed 4", snapshot(Tier::fast), 4, {}, {Action::wingSlapRight, true, Rest::active, touched}},
        {"fast, seed 5", snapshot(Tier::fast), 5, {}, {Action::squashBob, true, Rest::active, touched}},
        {"a key off the board is plain typing", snapshot(Tier::fast, Phase::targeting, "nowhere"), 0, {},
         {Action::wingSlapLeft, true, Rest::active, touched}},
        {"a command key is plain typing", snapshot(Tier::fast, Phase::targeting, "commandLeft"), 0, {},
         {Action::wingSlapLeft, true, Rest::active, touched}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(evaluate(c.shot, earlier, 5.0, c.seed, c.modifiers), c.expected);
    }
}

// With no recorded activity, the idle phase gives idleReady at rest idle. With activity at 0.0,
// the quiet time equals now: under 0.7 s the duck is active, from 0.7 it looks up, from 2.5 it
// relaxes, and from 10 it is idle.
TEST(KeyboardDuckTypingAssistantPolicy, QuietTimeSettlesTheDuck) {
    EXPECT_EQ(evaluate(snapshot(Tier::idle, Phase::idle, std::nullopt), AssistantMemory::empty, 50),
              (AssistantDecision{Action::idleReady, true, Rest::idle, AssistantMemory::empty}));
    struct Case {
        double quiet;
        Action action;
        Rest rest;
    };
    const std::vector<Case> cases{
        {-1.0, Action::idleReady, Rest::active},     {0.0, Action::idleReady, Rest::active},
        {0.69, Action::idleReady, Rest::active},     {0.7, Action::funnyStopA, Rest::lookUp},
        {2.49, Action::funnyStopA, Rest::lookUp},    {2.5, Action::funnyStopB, Rest::relaxed},
        {3.0, Action::funnyStopB, Rest::relaxed},    {9.99, Action::funnyStopB, Rest::relaxed},
        {10.0, Action::idleReady, Rest::idle},       {600.0, Action::idleReady, Rest::idle},
    };
    const AssistantMemory memory{0.0, false};
    for (const auto& c : cases) {
        // Quiet-time decisions always suppress travel and return the memory unchanged.
        EXPECT_EQ(evaluate(snapshot(Tier::idle, Phase::idle, std::nullopt), memory, c.quiet),
                  (AssistantDecision{c.action, true, c.rest, memory}))
            << c.quiet;
    }
    // A plain key at idle intensity still settles by the quiet time, leaving the memory alone.
    EXPECT_EQ(evaluate(snapshot(Tier::idle, Phase::targeting, "a"), memory, 3.0).actionOverride, Action::funnyStopB);
}
