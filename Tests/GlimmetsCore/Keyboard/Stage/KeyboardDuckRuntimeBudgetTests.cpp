/*
 * Tests the runtime budget check, which reads a snapshot of stage visibility, user mode and four
 * counts: observers, autoplay timers, semantic backlog and synthetic keys held. `evaluate` lists
 * every broken rule in a fixed order, each carrying the count that broke it, and passes only with
 * an empty list. One resource can break several rules at once, as two observers behind a hidden
 * stage that is switched off show.
 */
#include "Keyboard/Stage/KeyboardDuckRuntimeBudget.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using UserMode = KeyboardDuckUserMode;
using Snapshot = KeyboardDuckRuntimeResourceSnapshot;
using Violation = KeyboardDuckRuntimeBudgetViolation;
using Kind = Violation::Kind;
using Evaluation = KeyboardDuckRuntimeBudgetEvaluation;
namespace Budget = KeyboardDuckRuntimeBudget;

TEST(KeyboardDuckRuntimeBudget, PassingSnapshots) {
    // The passing rows allow at most one observer, only in liveSync, and at most one autoplay
    // timer, only in autoplay. No backlog is allowed, while one held synthetic key passes even on
    // a hidden, switched-off stage.
    const std::vector<Snapshot> passing{
        {true, UserMode::autoplay, 0, 1, 0, 1},
        {true, UserMode::liveSync, 1, 0, 0, 0},
        {true, UserMode::off, 0, 0, 0, 0},
        {false, UserMode::off, 0, 0, 0, 1},
        {false, UserMode::liveSync, 0, 0, 0, 0},
    };
    for (const auto& snapshot : passing) {
        const auto evaluation = Budget::evaluate(snapshot);
        EXPECT_TRUE(evaluation.isPassing());
        // A passing result equals a default-constructed evaluation, so it carries nothing beyond
        // an empty violation list.
        EXPECT_EQ(evaluation, Evaluation{});
    }
}

TEST(KeyboardDuckRuntimeBudget, EveryBrokenRuleIsListedWithItsCount) {
    struct Row {
        Snapshot snapshot;
        std::vector<Violation> expected;
    };
    // Each row checks the exact list, so the order counts: counting rules first, then rules about
    // mode, then rules about the hidden stage.
    const std::vector<Row> rows{
        // Two observers behind a hidden stage that is off: one resource, three rules.
        {{false, UserMode::off, 2, 0, 0, 0},
         {Violation::multipleObservers(2), Violation::observerActiveOutsideLiveSync(2),
          Violation::hiddenStageRetainsObserver(2)}},
        {{true, UserMode::liveSync, 1, 1, 0, 0}, {Violation::autoplayTimerActiveOutsideAutoplay(1)}},
        {{true, UserMode::autoplay, 0, 3, 0, 0}, {Violation::multipleAutoplayTimers(3)}},
        {{true, UserMode::autoplay, 0, 0, 4, 0}, {Violation::semanticBacklogPresent(4)}},
        {{true, UserMode::autoplay, 0, 0, 0, 2}, {Violation::multipleSyntheticKeysHeld(2)}},
        {{true, UserMode::autoplay, 1, 0, 0, 0}, {Violation::observerActiveOutsideLiveSync(1)}},
        {{false, UserMode::autoplay, 0, 1, 0, 0}, {Violation::hiddenStageRetainsAutoplayTimer(1)}},
        {{false, UserMode::liveSync, 1, 0, 0, 0}, {Violation::hiddenStageRetainsObserver(1)}},
        // Everything at once, in the order of the rules.
        {{false, UserMode::off, 2, 2, 1, 5},
         {Violation::multipleObservers(2), Violation::multipleAutoplayTimers(2), Violation::semanticBacklogPresent(1),
          Violation::multipleSyntheticKeysHeld(5), Violation::observerActiveOutsideLiveSync(2),
          Violation::autoplayTimerActiveOutsideAutoplay(2), Violation::hiddenStageRetainsObserver(2),
          Violation::hiddenStageRetainsAutoplayTimer(2)}},
    };
    for (const auto& row : rows) {
        const auto evaluation = Budget::evaluate(row.snapshot);
        EXPECT_EQ(evaluation.violations, row.expected);
        EXPECT_FALSE(evaluation.isPassing());
    }

    // The single observer count of 2 feeds three rules, and each rule reports that same 2.
    const auto hidden = Budget::evaluate({false, UserMode::off, 2, 0, 0, 0});
    ASSERT_EQ(hidden.violations.size(), 3u);
    for (const auto& violation : hidden.violations) EXPECT_EQ(violation.actual, 2);
    // Equality compares both the count and the kind of violation.
    EXPECT_NE(Violation::multipleObservers(2), Violation::multipleObservers(3));
    EXPECT_NE(Violation::multipleObservers(2), Violation::hiddenStageRetainsObserver(2));
}

TEST(KeyboardDuckRuntimeBudget, ViolationKindRawValues) {
    // Each raw string is exactly the enumerator name, and parsing must return the same kind.
    const std::vector<std::pair<Kind, const char*>> kinds{
        {Kind::multipleObservers, "multipleObservers"},
        {Kind::multipleAutoplayTimers, "multipleAutoplayTimers"},
        {Kind::semanticBacklogPresent, "semanticBacklogPresent"},
        {Kind::multipleSyntheticKeysHeld, "multipleSyntheticKeysHeld"},
        {Kind::observerActiveOutsideLiveSync, "observerActiveOutsideLiveSync"},
        {Kind::autoplayTimerActiveOutsideAutoplay, "autoplayTimerActiveOutsideAutoplay"},
        {Kind::hiddenStageRetainsObserver, "hiddenStageRetainsObserver"},
        {Kind::hiddenStageRetainsAutoplayTimer, "hiddenStageRetainsAutoplayTimer"},
    };
    for (const auto& [kind, raw] : kinds) {
        EXPECT_EQ(toString(kind), raw);
        EXPECT_EQ(keyboardDuckRuntimeBudgetViolationKindFromString(raw), kind);
    }
    // Parsing is case-sensitive.
    EXPECT_EQ(keyboardDuckRuntimeBudgetViolationKindFromString("MultipleObservers"), std::nullopt);
}
