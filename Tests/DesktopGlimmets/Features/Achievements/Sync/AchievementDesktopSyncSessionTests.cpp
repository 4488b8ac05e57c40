/*
 * Drives the desktop achievement sync session on a SyncDevice, which holds progress, baseline,
 * cache and presentation stores in a temporary folder plus a cloud double. Tests start the session
 * with sync on or off, send it requests such as local progress changes, account tokens,
 * cancellation or stop, then wait until it is idle before checking files, fetch and save counts,
 * the generation and log lines. The cloud double can hold a fetch mid-pass, so requests can be
 * made while a pass waits. Switching accounts parks one account's documents and restores or
 * creates the other's.
 */
#include "AchievementSyncSessionTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
using Progress = AchievementSyncProgress;

namespace {

// Two tokens the session accepts as account ids. The tests check that neither ever appears in a
// log line.
const std::string accountA = "ACCOUNT-A-0001";
const std::string accountB = "ACCOUNT-B-0002";

// Checks whether any captured log line contains the text, to prove tokens stay out of logs.
bool anyLineContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(AchievementDesktopSyncSession, SyncOffTouchesNoFileAndCallsNoTransport) {
    SyncDevice device;
    device.progress.write(progressOf(2, {1}), 3);
    const std::string progressBefore = fileText(device.progress.fileURL());
    auto& session = device.start(false);
    // With sync off no pass runs, so waiting returns at once, and requests afterwards do nothing.
    session.waitUntilIdle();  // no loop: returns at once
    session.noteLocalProgressChanged();
    session.syncForLifecycle();
    session.waitUntilIdle();

    EXPECT_FALSE(device.exists(device.baseline.fileURL()));
    EXPECT_FALSE(device.exists(device.cache.fileURL()));
    EXPECT_FALSE(device.exists(device.presentation.fileURL()));
    EXPECT_EQ(fileText(device.progress.fileURL()), progressBefore);
    EXPECT_EQ(device.cloud->fetches(), 0);
    EXPECT_EQ(device.cloud->saves(), 0);
}

TEST(AchievementDesktopSyncSession, WithoutATokenABaselineBoundToAnAccountStopsThePassAndAMissingOneImports) {
    {
        SyncDevice device;
        // A baseline bound to account A, with no token set, stops the pass before any fetch.
        device.writeBaseline(0, accountA);
        const std::string baselineBefore = fileText(device.baseline.fileURL());
        auto& session = device.start(true);
        session.noteLocalProgressChanged();
        session.waitUntilIdle();
        EXPECT_EQ(device.cloud->fetches(), 0) << "the progress belongs to an account that is not signed in";
        EXPECT_EQ(fileText(device.baseline.fileURL()), baselineBefore);
    }
    SyncDevice device;
    // Without a baseline, local progress of 4 is imported under a new local actor and saved to the
    // cloud as that actor's counter.
    device.progress.write(progressOf(4), 2);
    auto& session = device.start(true);
    session.noteLocalProgressChanged();
    session.waitUntilIdle();
    EXPECT_TRUE(device.baselineRead().localProgressImported);
    EXPECT_EQ(device.baselineRead().actorRawValue, "device-local-1");
    ASSERT_TRUE(device.cloud->record.stored());
    EXPECT_EQ(device.cloud->record.stored()->snapshot.progress.at(countedID),
              Progress::counter({{actor("local-1"), 4}}));
    // Importing does not raise the generation.
    EXPECT_EQ(session.generation()->value(), 0);
}

TEST(AchievementDesktopSyncSession, RequestsDuringAPassLeadToOneMorePassAndWaitUntilIdleReturnsAfterIt) {
    SyncDevice device;
    auto& session = device.start(true);
    device.cloud->hold();
    session.noteLocalProgressChanged();
    device.cloud->waitUntilFetchIsHeld();
    // Ten requests while the first fetch is held fold into one further pass, so exactly two
    // fetches occur.
    for (int request = 0; request < 10; ++request) session.noteLocalProgressChanged();
    device.cloud->release();
    session.waitUntilIdle();
    EXPECT_EQ(device.cloud->fetches(), 2);
}

TEST(AchievementDesktopSyncSession, SwitchingSyncOffWhileAPassWaitsForTheCloudDropsItsResult) {
    SyncDevice device;
    device.progress.write(progressOf(1), 1);
    device.cloud->storeElsewhere({{booleanID(5), Progress::boolean(true, syncTime(50))}}, 0);
    auto& session = device.start(true);
    device.cloud->hold();
    session.noteLocalProgressChanged();
    device.cloud->waitUntilFetchIsHeld();
    // Turning sync off while the fetch is held discards the merged result: nothing is saved, and
    // the journal keeps local progress. The generation rises to 1.
    session.setSyncEnabled(false);
    device.cloud->release();
    session.waitUntilIdle();

    EXPECT_EQ(device.cloud->saves(), 0);
    EXPECT_EQ(session.journalProgress().get(), progressOf(1)) << "no merged state was kept";
    EXPECT_FALSE(device.baselineRead().handedOffResetGeneration);
    EXPECT_EQ(session.generation()->value(), 1);
}

TEST(AchievementDesktopSyncSession, CancellingForQuitEndsAnExchangeInFlightWithoutSavingAndStopReturns) {
    SyncDevice device;
    device.progress.write(progressOf(1), 1);
    auto& session = device.start(true);
    device.cloud->hold();
    session.noteLocalProgressChanged();
    device.cloud->waitUntilFetchIsHeld();
    session.noteLocalProgressChanged();
    // Cancelling ends the held exchange without a save. The pass requested meanwhile stops before
    // fetching.
    session.cancel();
    device.cloud->release();
    session.waitUntilIdle();
    EXPECT_EQ(device.cloud->fetches(), 1) << "the pass asked for meanwhile ends before the cloud";
    EXPECT_EQ(device.cloud->saves(), 0);
    EXPECT_FALSE(device.baselineRead().handedOffResetGeneration);

    session.stop();
    // After stop, new requests are dropped, but the journal and reset queries still answer, and
    // the progress file keeps revision 1.
    session.noteLocalProgressChanged();  // dropped
    session.waitUntilIdle();
    EXPECT_EQ(session.journalProgress().get(), progressOf(1));
    EXPECT_EQ(session.resetEverywhere().get(), AchievementSyncResetEverywhereResult::pending(0));
    EXPECT_EQ(device.progress.read().revision, 1);
}

TEST(AchievementDesktopSyncSession, ATokenThatIsNotAnOpaqueIdChangesNothingAndIsLoggedOnceWithoutIt) {
    SyncDevice device;
    CapturedLog log;
    auto& session = device.start(true);
    // Neither "ABC1234" nor "bad token!" is taken. Three rejected calls give one log line, which
    // does not contain the token.
    session.setAccountToken("ABC1234");
    session.setAccountToken("ABC1234");
    session.setAccountToken("bad token!");
    session.waitUntilIdle();
    EXPECT_EQ(session.generation()->value(), 0);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(anyLineContains(log.lines, "ABC1234"));
    EXPECT_FALSE(device.exists(device.baseline.fileURL()));

    session.noteLocalProgressChanged();
    session.waitUntilIdle();
    // A later pass shows the rejected tokens left no token in the baseline.
    EXPECT_FALSE(device.baselineRead().accountToken) << "the session still holds no token";
}

TEST(AchievementDesktopSyncSession, SwitchingAccountsParksTheOldOneAndRestoresOrStartsTheNew) {
    SyncDevice device;
    device.writeBaseline(2, accountA, "device-of-a-1");
    const auto baselineOfA = device.baselineRead();
    device.progress.write(progressOf(3, {1}), 4);
    AchievementPresentationRecorder::noteNewlyUnlocked({{booleanID(1), syncTime(1)}}, device.presentation);
    auto& session = device.start(false);
    session.setAccountToken(accountA);
    // Switching from A to B parks A's progress and baseline. B starts with empty progress at
    // revision 5, one above A's revision 4. Each switch raises the generation, giving 2.
    session.setAccountToken(accountB);
    session.waitUntilIdle();

    const auto fresh = device.progress.read();
    EXPECT_EQ(fresh, AchievementProgressFileRead::ready(AchievementProgressState::empty, 5)) << "a new account starts empty";
    const auto baselineOfB = device.baselineRead();
    EXPECT_EQ(baselineOfB.accountToken, accountB);
    EXPECT_EQ(baselineOfB.actorRawValue, "device-local-1");
    EXPECT_EQ(baselineOfB.resetGeneration, 0);
    EXPECT_TRUE(baselineOfB.localProgressImported);
    EXPECT_TRUE(device.unread().empty()) << "the outgoing account's unlocks were marked read";
    EXPECT_EQ(session.generation()->value(), 2);

    session.setAccountToken(accountA);
    session.waitUntilIdle();
    // Going back to A restores its progress at revision 4 and its baseline unchanged, without
    // merging in B's. actorsMade stays 1 because no new actor is made.
    EXPECT_EQ(device.progress.read(), AchievementProgressFileRead::ready(progressOf(3, {1}), 4)) << "parked, not merged";
    EXPECT_EQ(device.baselineRead(), baselineOfA);
    EXPECT_EQ(device.actorsMade, 1);

    session.setAccountToken(accountB);
    session.waitUntilIdle();
    EXPECT_EQ(device.baselineRead(), baselineOfB) << "B was parked in its turn and comes back as it was";
    EXPECT_EQ(device.actorsMade, 1);
}

TEST(AchievementDesktopSyncSession, AFailedParkingStopsTheSwapBeforeTheProgressIsEmptied) {
    SyncDevice device;
    device.progress.write(progressOf(3, {1}), 4);
    const std::string progressBefore = fileText(device.progress.fileURL());
    // The baseline's folder is a plain file: the account cache beside it cannot be written.
    ASSERT_TRUE(AtomicFile::write(device.dir / "blocked", "not a folder"));
    CapturedLog log;
    // A plain file stands where the baseline folder belongs, so parking A cannot be written.
    auto& session = device.start(false, nullptr, AchievementSyncBaselineStore(device.dir / "blocked/sync-baseline.json"));
    session.setAccountToken(accountA);
    session.setAccountToken(accountB);
    session.waitUntilIdle();

    // The swap stops before emptying the progress. One log line is written, naming neither
    // account.
    EXPECT_EQ(fileText(device.progress.fileURL()), progressBefore);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(anyLineContains(log.lines, accountA));
    EXPECT_FALSE(anyLineContains(log.lines, accountB));
}

TEST(AchievementDesktopSyncSession, SigningOutMarksAllReadKeepsBothDocumentsAndRequestsNothing) {
    SyncDevice device;
    device.progress.write(progressOf(3, {2}), 4);
    AchievementPresentationRecorder::noteNewlyUnlocked({{booleanID(2), syncTime(2)}}, device.presentation);
    auto& session = device.start(true);
    session.setAccountToken(accountA);
    session.waitUntilIdle();
    ASSERT_EQ(device.baselineRead().accountToken, accountA) << "the first pass bound the import to the account";
    const int fetchesSignedIn = device.cloud->fetches();
    const std::string progressBefore = fileText(device.progress.fileURL());
    const std::string baselineBefore = fileText(device.baseline.fileURL());

    // Signing out marks all unlocks read, keeps both documents as they were, and makes no further
    // fetch or cache file.
    session.setAccountToken(std::nullopt);
    session.noteLocalProgressChanged();
    session.waitUntilIdle();
    EXPECT_TRUE(device.unread().empty());
    EXPECT_EQ(fileText(device.progress.fileURL()), progressBefore);
    EXPECT_EQ(fileText(device.baseline.fileURL()), baselineBefore);
    EXPECT_EQ(device.cloud->fetches(), fetchesSignedIn);
    EXPECT_FALSE(device.exists(device.cache.fileURL()));
}

TEST(AchievementDesktopSyncSession, AnUnreachableCloudOrThreeConflictsKeepTheLastMergedStateAndWriteNothing) {
    for (const bool conflicts : {false, true}) {
        SCOPED_TRACE(conflicts ? "three conflicts" : "local only");
        SyncDevice device;
        device.progress.write(progressOf(3), 1);
        device.cloud->storeElsewhere({{countedID, Progress::counter({{actor("other"), 4}})}}, 0);
        auto& session = device.start(true);
        session.noteLocalProgressChanged();
        session.waitUntilIdle();
        const auto merged = session.journalProgress().get();
        // The first pass merges local 3 with the other actor's 4 into a count of 7.
        ASSERT_EQ(merged.records.at(countedID).count, 7);
        const std::string baselineBefore = fileText(device.baseline.fileURL());
        const int savesBefore = device.cloud->saves();

        device.progress.write(progressOf(5), 2);
        // In one case the cloud is unreachable; in the other, every save conflicts.
        device.cloud->offline = !conflicts;
        device.cloud->alwaysConflict = conflicts;
        session.noteLocalProgressChanged();
        session.waitUntilIdle();
        EXPECT_EQ(session.journalProgress().get(), merged);
        EXPECT_EQ(fileText(device.baseline.fileURL()), baselineBefore);
        // Conflicts allow three save attempts, then give up. Either way, the journal keeps the
        // last merged state and the baseline is not rewritten.
        EXPECT_EQ(device.cloud->saves() - savesBefore, conflicts ? 3 : 0);
    }
}
