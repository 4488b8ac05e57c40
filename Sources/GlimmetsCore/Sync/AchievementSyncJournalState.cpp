#include "AchievementSyncJournalState.h"

#include <unordered_set>

namespace glimmets::AchievementSyncJournalState {

namespace {
AchievementProgressRecord journalRecord(const AchievementSyncProgress& progress) {
    AchievementProgressRecord record{0, progress.unlockedAt(), {}};
    if (const auto* boolean = progress.asBoolean()) {
        record.count = boolean->onceSatisfied ? 1 : 0;
    } else if (const auto* counter = progress.asCounter()) {
        record.count = AchievementSyncMerge::contributionTotal(counter->contributions).value_or(0);
    } else if (const auto* set = progress.asSet()) {
        record.count = set->members.empty() ? 0 : 1;
        for (const auto& member : set->members) record.completedEventTypes.insert(AchievementEventType{member});
    }
    return record;
}
}  // namespace

AchievementProgressState progressState(const AchievementSyncAccepted& accepted,
                                       const std::vector<AchievementDefinition>& definitions) {
    std::unordered_set<AchievementID> defined;
    defined.reserve(definitions.size());
    for (const auto& definition : definitions) defined.insert(definition.id);

    AchievementProgressState state;
    for (const auto& [id, progress] : accepted.snapshot.progress) {
        if (defined.contains(id)) state.records.emplace_hint(state.records.end(), id, journalRecord(progress));
    }
    return state;
}

}  // namespace glimmets::AchievementSyncJournalState
