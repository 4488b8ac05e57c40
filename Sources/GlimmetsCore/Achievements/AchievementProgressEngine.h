#pragma once

#include "AchievementAcceptedOccurrences.h"
#include "AchievementDefinition.h"
#include "AchievementSemanticEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace glimmets {

// The progress of one achievement; the state keys it by achievement id.
struct AchievementProgressRecord {
    std::int64_t count = 0;  // meaning depends on the rule
    std::optional<AchievementDate> unlockedAt;
    std::set<AchievementEventType> completedEventTypes;  // types that counted toward anyOf / allOf

    bool isUnlocked() const { return unlockedAt.has_value(); }
    bool operator==(const AchievementProgressRecord&) const = default;
};

// All achievement progress.
struct AchievementProgressState {
    std::map<AchievementID, AchievementProgressRecord> records;  // one per achievement touched
    AchievementAcceptedOccurrences acceptedOccurrenceIDs;

    static const AchievementProgressState empty;
    bool operator==(const AchievementProgressState&) const = default;
};
inline const AchievementProgressState AchievementProgressState::empty{};

// One newly unlocked achievement.
struct AchievementUnlock {
    AchievementID id;
    AchievementDate unlockedAt;

    bool operator==(const AchievementUnlock&) const = default;
};

struct AchievementProgressUpdate {
    AchievementProgressState state;
    std::vector<AchievementUnlock> newlyUnlocked;  // in definition order

    bool operator==(const AchievementProgressUpdate&) const = default;
};

// The one place where progress changes: a pure function of state, event and definitions.
namespace AchievementProgressEngine {

// Only recognized events count, each occurrence id once; the unlock time is the event's own time and,
// once set, never moves. Counts stop at the largest 64-bit value rather than wrap.
AchievementProgressUpdate reduce(const AchievementProgressState& state, const AchievementSemanticEvent& event,
                                 const std::vector<AchievementDefinition>& definitions);

}  // namespace AchievementProgressEngine

}  // namespace glimmets
