/*
 * Implements the read-change-write steps on the unread document, using
 * AchievementPresentationStore and the AchievementPresentationAttention rules. Every step reads
 * the document afresh. A rule that returns false leads to no write. A write stores the new
 * revision in the returned state's presentationRevision. noteNewlyUnlocked may replace a missing
 * or corrupt document, while markRead and markAllRead go through changeLoaded and change only a
 * ready one.
 */
#include "AchievementPresentationRecorder.h"

namespace glimmets::AchievementPresentationRecorder {

namespace {

using Read = AchievementPresentationStore::Read;

// Applies `change` to the loaded state and writes it as the next revision when it changed anything.
template <class Change>
AchievementPresentationState changeLoaded(const AchievementPresentationStore& store, Change&& change) {
    const Read before = store.read();
    // Missing, corrupt and newer-schema reads all stop here, so marking read never creates or
    // replaces a file.
    if (!before.isReady()) return AchievementPresentationState::empty;
    AchievementPresentationState state = before.state;
    if (!change(state)) return state;
    // writeSuccessor returns the revision it wrote: after a ready read at revision 4 the document
    // is written as 5, and the returned state carries 5.
    state.presentationRevision = store.writeSuccessor(before, state);
    return state;
}

}  // namespace

AchievementPresentationState load(const AchievementPresentationStore& store) {
    const Read read = store.read();
    return read.isReady() ? read.state : AchievementPresentationState::empty;
}

AchievementPresentationState noteNewlyUnlocked(const std::vector<AchievementUnlock>& unlocks,
                                               const AchievementPresentationStore& store) {
    // With no unlocks there is nothing to mark, so this only reads.
    if (unlocks.empty()) return load(store);
    const Read before = store.read();
    // A newer-schema document is left untouched, and writeSuccessor must not follow such a read.
    if (before.status == AchievementDocumentReadStatus::unsupportedSchema) return AchievementPresentationState::empty;
    // A missing or corrupt read starts from the empty state; writeSuccessor then moves a corrupt
    // file aside and writes revision 1.
    AchievementPresentationState state = before.isReady() ? before.state : AchievementPresentationState::empty;
    if (!AchievementPresentationAttention::noteNewlyUnlocked(unlocks, state)) return state;
    state.presentationRevision = store.writeSuccessor(before, state);
    return state;
}

AchievementPresentationState markRead(const AchievementID& id, const AchievementPresentationStore& store) {
    return changeLoaded(store, [&](AchievementPresentationState& state) {
        return AchievementPresentationAttention::markRead(id, state);
    });
}

AchievementPresentationState markAllRead(const AchievementPresentationStore& store) {
    return changeLoaded(store, [](AchievementPresentationState& state) {
        return AchievementPresentationAttention::markAllRead(state);
    });
}

}  // namespace glimmets::AchievementPresentationRecorder
