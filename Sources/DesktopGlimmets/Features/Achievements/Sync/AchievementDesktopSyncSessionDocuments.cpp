// The document steps of the sync session: account swaps, resets of every device, and the hand-off of
// other devices' unlocks. Run on the session's worker; the progress and unread documents change only
// through the document writer.

#include "AchievementDesktopSyncSession.h"

#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/AchievementPresentationRecorder.h"
#include "Foundation/Log.h"
#include "Sync/AchievementSyncLocalMigration.h"
#include "Sync/AchievementSyncUnlockHandoff.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <set>

namespace glimmets {

// Callers use the boolean to tell whether local progress counts as emptied. runResetEverywhere
// reports pending at the old generation on false, while swapAccounts and adoptResetGeneration
// ignore it.
bool AchievementDesktopSyncSession::emptyProgress() const {
    try {
        // One job, so that a recording cannot slip in between the read and the write.
        onDocumentWriter([this] { stores_.progress.reset(); });
        return true;
    } catch (const std::exception&) {
        return false;  // a newer schema is left alone; a failed write leaves the old document
    }
}

// Without a presentation store this does nothing. Any std::exception from the writer job is
// swallowed, so a reset goes on either way.
void AchievementDesktopSyncSession::markAllRead() const {
    if (!stores_.presentation) return;
    try {
        onDocumentWriter([this] { AchievementPresentationRecorder::markAllRead(*stores_.presentation); });
    } catch (const std::exception&) {
    }
}

// Builds a baseline for an account with nothing stored: a newly minted actor from makeActor_, the
// local progress counted as already imported, and the given token. Every other field keeps its
// default.
AchievementSyncLocalBaseline AchievementDesktopSyncSession::freshBaseline(const std::string& token) const {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = std::string(makeActor_().rawValue());
    baseline.localProgressImported = true;
    baseline.accountToken = token;
    return baseline;
}

// The order matters. The old account is parked first, then the new one is restored. Only when
// nothing was restored does the device start the new account with a fresh baseline and empty
// progress.
void AchievementDesktopSyncSession::swapAccounts(const std::string& oldToken, const std::string& newToken) {
    const auto read = stores_.baseline.read();
    // With no ready baseline on disk, the outgoing account is parked under a fresh baseline
    // carrying the old token, so its progress is still kept.
    const AchievementSyncLocalBaseline outgoing = read.isReady() ? read.state : freshBaseline(oldToken);
    try {
        accountCache_.park(oldToken, outgoing, stores_.progress);
    } catch (const std::exception&) {
        // Emptying now would wipe progress that is parked nowhere: the local state stays the old account's,
        // and passes for the new one are refused until the old one signs in again.
        logLine("AchievementSync", "the previous account's progress could not be parked; the account switch leaves it in place");
        return;
    }
    try {
        bool restored = false;
        // Restore runs as one document-writer job, like emptyProgress. A false result (the token
        // was never parked) or a throw falls through to the fresh start below.
        onDocumentWriter([&] { restored = accountCache_.restore(newToken, stores_.baseline, stores_.progress); });
        if (restored) return;
    } catch (const std::exception&) {
    }
    try {
        // A failed baseline write is ignored here; the progress is still emptied after it.
        stores_.baseline.write(freshBaseline(newToken));
    } catch (const std::exception&) {
    }
    emptyProgress();
}

AchievementSyncResetEverywhereResult AchievementDesktopSyncSession::runResetEverywhere(std::int64_t captured) {
    using Result = AchievementSyncResetEverywhereResult;
    // These are cleared before the migration runs, so even an early pending return leaves them
    // cleared.
    dirty_ = false;
    latestAccepted_.reset();
    markAllRead();

    AchievementSyncLocalImport prepared;
    try {
        // A throw from prepare reports pending at generation 0, as does a missing baseline on the
        // next line.
        prepared = AchievementSyncLocalMigration::prepare(localProgress(), stores_.baseline, definitions_,
                                                          accountToken_, makeActor_);
    } catch (const std::exception&) {
        return Result::pending(0);
    }
    if (!prepared.baseline) return Result::pending(0);  // an invalid account token

    AchievementSyncLocalBaseline baseline = *prepared.baseline;
    const std::int64_t before = baseline.resetGeneration;
    // Saturates instead of overflowing: 4 becomes 5, but a baseline already at the int64 maximum
    // keeps the maximum, so raised equals before.
    const std::int64_t raised = before == std::numeric_limits<std::int64_t>::max() ? before : before + 1;
    baseline.resetGeneration = raised;
    // Both generations carry the raised value until a pass confirms it. The handed-off record
    // belongs to the old generation and is dropped.
    baseline.pendingResetGeneration = raised;
    baseline.handedOffResetGeneration.reset();
    baseline.handedOffUnlockIDs.reset();
    try {
        // Until the baseline is written and progress emptied, the result reports the generation
        // from before the raise.
        stores_.baseline.write(baseline);
    } catch (const std::exception&) {
        return Result::pending(before);
    }
    if (!emptyProgress()) return Result::pending(before);

    // With sync off or the account guard refusing, the reset stays pending at the raised
    // generation for a later pass.
    if (!syncEnabled_ || accountGuardRefuses()) return Result::pending(raised);
    runPassSafely(captured);
    const auto after = stores_.baseline.read();
    // A pass that confirmed the reset has cleared pendingResetGeneration through
    // clearPendingReset. The generation is read back because it may be higher than raised.
    if (after.isReady() && !after.state.pendingResetGeneration) return Result::confirmed(after.state.resetGeneration);
    return Result::pending(raised);
}

// Adopts a higher generation only when the stored baseline is ready and older. For example, stored
// 3 and seen 5 stores 5, drops the handed-off record and empties progress. An equal or lower
// generation, or an unready baseline, changes nothing.
void AchievementDesktopSyncSession::adoptResetGeneration(std::int64_t generation) {
    auto read = stores_.baseline.read();
    if (!read.isReady() || read.state.resetGeneration >= generation) return;
    read.state.resetGeneration = generation;
    read.state.handedOffResetGeneration.reset();
    read.state.handedOffUnlockIDs.reset();
    try {
        stores_.baseline.write(read.state);
    } catch (const std::exception&) {
    }
    // Progress is emptied even when the baseline write above failed.
    emptyProgress();
}

// Clears the pending reset only once the confirmed generation is at least the pending one. Pending
// 5 with confirmed 4 is kept; confirmed 5 or 6 clears it and lifts resetGeneration to the larger
// value.
void AchievementDesktopSyncSession::clearPendingReset(std::int64_t confirmedGeneration) {
    auto read = stores_.baseline.read();
    if (!read.isReady() || !read.state.pendingResetGeneration) return;
    if (confirmedGeneration < *read.state.pendingResetGeneration) return;
    read.state.resetGeneration = std::max(read.state.resetGeneration, confirmedGeneration);
    read.state.pendingResetGeneration.reset();
    try {
        stores_.baseline.write(read.state);
    } catch (const std::exception&) {
    }
}

// The stored handed-off set is merged with the restored IDs and the new remote unlocks. It is
// stamped with current's reset generation and written back before any banner goes out.
void AchievementDesktopSyncSession::applyHandoff(const AchievementSyncAccepted& current, const AchievementSyncAccepted& local) {
    auto read = stores_.baseline.read();
    if (!read.isReady()) return;
    std::set<AchievementID> handedOff;
    // A missing list counts as empty.
    for (const auto& raw : read.state.handedOffUnlockIDs.value_or(std::vector<std::string>{})) {
        handedOff.insert(AchievementID{raw});
    }
    const auto localUnlocked = AchievementSyncUnlockHandoff::unlockedIDs(local, definitions_);
    const auto handoff = AchievementSyncUnlockHandoff::classify(current, definitions_, read.state.handedOffResetGeneration,
                                                                handedOff, localUnlocked, now_());

    std::set<std::string> list;
    for (const auto& id : handedOff) list.insert(id.rawValue);
    for (const auto& id : handoff.restoredIDs) list.insert(id.rawValue);
    for (const auto& unlock : handoff.remoteNewUnlocks) list.insert(unlock.id.rawValue);
    // An empty ID is never kept in the list.
    list.erase(std::string());
    read.state.handedOffResetGeneration = current.snapshot.resetGeneration;
    read.state.handedOffUnlockIDs = std::vector<std::string>(list.begin(), list.end());
    try {
        stores_.baseline.write(read.state);
    } catch (const std::exception&) {
    }

    // When classify found no new remote unlocks, nothing is delivered or noted unread; the
    // baseline is written either way.
    if (handoff.remoteNewUnlocks.empty()) return;
    // On this thread: the banner's handler moves to the main thread itself.
    AchievementUnlockPresentationSink::deliver(handoff.remoteNewUnlocks);
    // Without a presentation store, banners are still delivered but nothing is marked unread.
    if (!stores_.presentation) return;
    try {
        onDocumentWriter([&] { AchievementPresentationRecorder::noteNewlyUnlocked(handoff.remoteNewUnlocks, *stores_.presentation); });
    } catch (const std::exception&) {
    }
}

}  // namespace glimmets
