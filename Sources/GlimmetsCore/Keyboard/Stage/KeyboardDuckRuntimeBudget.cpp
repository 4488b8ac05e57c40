/*
 * Checks a snapshot of the stage's live resources against fixed limits and returns every broken
 * rule, in a fixed order, each with the count that broke it.
 */
#include "KeyboardDuckRuntimeBudget.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

using Kind = KeyboardDuckRuntimeBudgetViolation::Kind;
using Violation = KeyboardDuckRuntimeBudgetViolation;

// Single table for the violation kind's raw text, used by both toString and the parser.
constexpr RawValueTable<Kind, 8> kindNames{{
    {Kind::multipleObservers, "multipleObservers"},
    {Kind::multipleAutoplayTimers, "multipleAutoplayTimers"},
    {Kind::semanticBacklogPresent, "semanticBacklogPresent"},
    {Kind::multipleSyntheticKeysHeld, "multipleSyntheticKeysHeld"},
    {Kind::observerActiveOutsideLiveSync, "observerActiveOutsideLiveSync"},
    {Kind::autoplayTimerActiveOutsideAutoplay, "autoplayTimerActiveOutsideAutoplay"},
    {Kind::hiddenStageRetainsObserver, "hiddenStageRetainsObserver"},
    {Kind::hiddenStageRetainsAutoplayTimer, "hiddenStageRetainsAutoplayTimer"},
}};

}  // namespace

std::string_view toString(KeyboardDuckRuntimeBudgetViolation::Kind kind) { return rawValueOf(kindNames, kind); }

std::optional<KeyboardDuckRuntimeBudgetViolation::Kind> keyboardDuckRuntimeBudgetViolationKindFromString(
    std::string_view raw) {
    return caseForRawValue(kindNames, raw);
}

namespace KeyboardDuckRuntimeBudget {

KeyboardDuckRuntimeBudgetEvaluation evaluate(const KeyboardDuckRuntimeResourceSnapshot& snapshot) {
    KeyboardDuckRuntimeBudgetEvaluation evaluation;
    auto& found = evaluation.violations;
    const std::int64_t observers = snapshot.activeObserverCount;
    const std::int64_t timers = snapshot.autoplayTimerCount;
    // Two or more observers or timers break the limit of one.
    if (observers >= 2) found.push_back(Violation::multipleObservers(observers));
    if (timers >= 2) found.push_back(Violation::multipleAutoplayTimers(timers));
    // Any pending backlog, even one event, is a violation.
    if (snapshot.pendingSemanticBacklogCount >= 1) {
        found.push_back(Violation::semanticBacklogPresent(snapshot.pendingSemanticBacklogCount));
    }
    if (snapshot.heldSyntheticKeyCount >= 2) {
        found.push_back(Violation::multipleSyntheticKeysHeld(snapshot.heldSyntheticKeyCount));
    }
    // An observer in off or Autoplay mode is listed here; if the stage is also hidden the same
    // observer is listed again below, e.g. observers 1, mode off, hidden gives two violations.
    if (observers >= 1 && snapshot.mode != KeyboardDuckUserMode::liveSync) {
        found.push_back(Violation::observerActiveOutsideLiveSync(observers));
    }
    if (timers >= 1 && snapshot.mode != KeyboardDuckUserMode::autoplay) {
        found.push_back(Violation::autoplayTimerActiveOutsideAutoplay(timers));
    }
    // Hidden-stage rules are checked regardless of mode, so a hidden Live Sync stage with one
    // observer still fails.
    if (!snapshot.stageVisible) {
        if (observers >= 1) found.push_back(Violation::hiddenStageRetainsObserver(observers));
        if (timers >= 1) found.push_back(Violation::hiddenStageRetainsAutoplayTimer(timers));
    }
    return evaluation;
}

}  // namespace KeyboardDuckRuntimeBudget

}  // namespace glimmets
