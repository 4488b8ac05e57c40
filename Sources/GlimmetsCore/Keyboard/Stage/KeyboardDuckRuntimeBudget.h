#pragma once

#include "KeyboardDuckProductMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// The keyboard stage's live resources at one moment.
struct KeyboardDuckRuntimeResourceSnapshot {
    bool stageVisible = false;
    KeyboardDuckUserMode mode = KeyboardDuckUserMode::off;
    std::int64_t activeObserverCount = 0;
    std::int64_t autoplayTimerCount = 0;
    std::int64_t pendingSemanticBacklogCount = 0;
    std::int64_t heldSyntheticKeyCount = 0;

    bool operator==(const KeyboardDuckRuntimeResourceSnapshot&) const = default;
};

// One broken rule with the count that broke it.
struct KeyboardDuckRuntimeBudgetViolation {
    // Stored by a raw text equal to the case name.
    enum class Kind : std::uint8_t {
        multipleObservers,
        multipleAutoplayTimers,
        semanticBacklogPresent,
        multipleSyntheticKeysHeld,
        observerActiveOutsideLiveSync,
        autoplayTimerActiveOutsideAutoplay,
        hiddenStageRetainsObserver,
        hiddenStageRetainsAutoplayTimer,
    };

    Kind kind = Kind::multipleObservers;
    std::int64_t actual = 0;

    static KeyboardDuckRuntimeBudgetViolation multipleObservers(std::int64_t actual) {
        return {Kind::multipleObservers, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation multipleAutoplayTimers(std::int64_t actual) {
        return {Kind::multipleAutoplayTimers, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation semanticBacklogPresent(std::int64_t actual) {
        return {Kind::semanticBacklogPresent, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation multipleSyntheticKeysHeld(std::int64_t actual) {
        return {Kind::multipleSyntheticKeysHeld, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation observerActiveOutsideLiveSync(std::int64_t actual) {
        return {Kind::observerActiveOutsideLiveSync, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation autoplayTimerActiveOutsideAutoplay(std::int64_t actual) {
        return {Kind::autoplayTimerActiveOutsideAutoplay, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation hiddenStageRetainsObserver(std::int64_t actual) {
        return {Kind::hiddenStageRetainsObserver, actual};
    }
    static KeyboardDuckRuntimeBudgetViolation hiddenStageRetainsAutoplayTimer(std::int64_t actual) {
        return {Kind::hiddenStageRetainsAutoplayTimer, actual};
    }

    bool operator==(const KeyboardDuckRuntimeBudgetViolation&) const = default;
};

std::string_view toString(KeyboardDuckRuntimeBudgetViolation::Kind kind);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckRuntimeBudgetViolation::Kind> keyboardDuckRuntimeBudgetViolationKindFromString(
    std::string_view raw);

struct KeyboardDuckRuntimeBudgetEvaluation {
    std::vector<KeyboardDuckRuntimeBudgetViolation> violations;  // in the order of the rules

    bool isPassing() const { return violations.empty(); }

    bool operator==(const KeyboardDuckRuntimeBudgetEvaluation&) const = default;
};

// What the stage may keep alive: one observer at most and only in Live Sync, one Autoplay timer at most
// and only in Autoplay, no backlog of semantic events, one held synthetic key at most, and nothing behind
// a hidden stage. Every broken rule is listed, so one resource can break several.
namespace KeyboardDuckRuntimeBudget {

KeyboardDuckRuntimeBudgetEvaluation evaluate(const KeyboardDuckRuntimeResourceSnapshot& snapshot);

}  // namespace KeyboardDuckRuntimeBudget

}  // namespace glimmets
