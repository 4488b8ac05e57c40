/*
 * Carries one semantic event from the progress document through AchievementProgressEngine::reduce
 * to the next stored revision. Each new unlock is then marked in the unread document, when one is
 * given, and handed to the announce callback, in that order.
 */
#include "AchievementProgressRecorder.h"

#include "Achievements/AchievementProgressWriteNotice.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/AchievementPresentationRecorder.h"

namespace glimmets::AchievementProgressRecorder {

// The default announce for record; delivery happens on whatever thread called record.
void announceToSink(const std::vector<AchievementUnlock>& unlocks) { AchievementUnlockPresentationSink::deliver(unlocks); }

AchievementProgressUpdate record(const AchievementSemanticEvent& event, const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions, const Announce& announce) {
    const AchievementProgressStore::Read before = store.read();
    if (before.status == AchievementDocumentReadStatus::unsupportedSchema) {
        return AchievementProgressUpdate{AchievementProgressState::empty, {}};
    }
    // A missing or corrupt read reduces from the empty state; the write below moves a corrupt file
    // aside first.
    const AchievementProgressState& state = before.isReady() ? before.state : AchievementProgressState::empty;

    AchievementProgressUpdate update = AchievementProgressEngine::reduce(state, event, definitions);
    // An unchanged state writes nothing and returns before any unlock is marked or announced.
    if (update.state == state) return update;

    store.writeSuccessor(before, update.state);
    // Given only after a successful write, because a throwing writeSuccessor leaves this function
    // before it.
    AchievementProgressWriteNotice::onDidPersist.callIfSet();

    if (update.newlyUnlocked.empty()) return update;
    // A null unread store (the cannon bridge passes one) skips the marking. A throw from the
    // marking skips the announcement.
    if (presentationStore != nullptr) {
        AchievementPresentationRecorder::noteNewlyUnlocked(update.newlyUnlocked, *presentationStore);
    }
    if (announce) announce(update.newlyUnlocked);
    return update;
}

}  // namespace glimmets::AchievementProgressRecorder
