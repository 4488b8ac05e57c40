/*
 * Turns a merged sync snapshot into the progress state the journal reads, keeping only ids this
 * build defines and reducing each kind of progress to a count.
 */
#include "AchievementSyncJournalState.h"

#include "AchievementSyncDefinitionIndex.h"

namespace glimmets::AchievementSyncJournalState {

namespace {
AchievementProgressRecord journalRecord(const AchievementSyncProgress& progress) {
    // The count starts at 0 and the unlock date is carried over; progress of none of the three
    // kinds keeps count 0.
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
    // The index is built once per call, so each record's definition lookup is a binary search
    // rather than a scan of the list.
    const AchievementSyncDefinitionIndex index(definitions);

    AchievementProgressState state;
    for (const auto& [id, progress] : accepted.snapshot.progress) {
        // Only snapshot.progress is read; preservedUnknown never reaches the journal.
        if (index.find(id) != nullptr) state.records.emplace_hint(state.records.end(), id, journalRecord(progress));
    }
    return state;
}

}  // namespace glimmets::AchievementSyncJournalState
