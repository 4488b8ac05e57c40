/*
 * Tests how the desktop sync session hands unlocks made on other devices to the unlock banner. The
 * fixture installs a handler on the static AchievementUnlockPresentationSink that stores each
 * batch under a mutex; the test thread reads them back through announcements(). pass() notes a
 * local change and waits until the session is idle, which turns one sync pass into a blocking
 * call. The tests show that the first pass only records the remote unlocks already there, that a
 * later remote unlock is announced once and marked unread, and that adopting another device's
 * reset starts that record over.
 */
#include "AchievementSyncSessionTestSupport.h"
#include "Achievements/AchievementUnlockPresentationSink.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
using Progress = AchievementSyncProgress;

namespace {

// Collects what the session hands to the unlock banner.
class AchievementSyncRemoteHandoff : public ::testing::Test {
protected:
    // The handler is static and shared by every test, so it is set here and cleared in TearDown.
    // Left in place, it would capture a fixture that no longer exists.
    void SetUp() override {
        AchievementUnlockPresentationSink::handler.set([this](const std::vector<AchievementUnlock>& batch) {
            std::lock_guard lock(mutex);
            announced.push_back(batch);
        });
    }
    void TearDown() override { AchievementUnlockPresentationSink::handler.clear(); }

    // Returns a copy taken under the lock.
    std::vector<std::vector<AchievementUnlock>> announcements() {
        std::lock_guard lock(mutex);
        return announced;
    }

    // Another device's one-offs 0 … count - 1, unlocked at seconds 100 + index.
    static AchievementSyncProgressMap unlockedElsewhere(int count) {
        AchievementSyncProgressMap progress;
        for (int index = 0; index < count; ++index) {
            // Each entry unlocks test.b<index> at second 100 + index: 0 at 100, 1 at 101, and so
            // on.
            progress.emplace(booleanID(index), Progress::boolean(true, syncTime(100 + index)));
        }
        return progress;
    }

    void pass(AchievementDesktopSyncSession& session) {
        session.noteLocalProgressChanged();
        session.waitUntilIdle();
    }

    std::mutex mutex;
    std::vector<std::vector<AchievementUnlock>> announced;
    SyncDevice device;
};

// Lexical order, which matches the order of handedOffUnlockIDs in the baseline; below 10 this
// equals index order.
std::vector<std::string> sortedIDs(int count) {
    std::vector<std::string> ids;
    for (int index = 0; index < count; ++index) ids.push_back(booleanID(index).rawValue);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST_F(AchievementSyncRemoteHandoff, TheFirstPassRecordsWhatIsThereAndAnnouncesNothing) {
    device.cloud->storeElsewhere(unlockedElsewhere(10), 0);
    auto& session = device.start(true);
    pass(session);
    EXPECT_TRUE(announcements().empty());
    EXPECT_EQ(device.baselineRead().handedOffResetGeneration, 0);
    // All ten existing remote unlocks count as handed off, yet none is marked unread.
    EXPECT_EQ(device.baselineRead().handedOffUnlockIDs, sortedIDs(10));
    EXPECT_TRUE(device.unread().empty());
}

TEST_F(AchievementSyncRemoteHandoff, ALaterRemoteUnlockIsAnnouncedOnceWithTheCloudsDateAndLocalOnesNever) {
    device.cloud->storeElsewhere(unlockedElsewhere(3), 0);
    auto& session = device.start(true);
    pass(session);

    auto elsewhere = unlockedElsewhere(3);
    elsewhere.emplace(booleanID(7), Progress::boolean(true, syncTime(700)));
    // The cloud now also holds test.b7 at second 700, stored under revision 9.
    device.cloud->storeElsewhere(elsewhere, 0, 9);
    device.progress.write(progressOf(0, {8}), 1);  // earned here
    pass(session);
    // A second pass must not announce b7 again, because b7 is now in handedOffUnlockIDs.
    pass(session);

    const std::vector<AchievementUnlock> expected{{booleanID(7), syncTime(700)}};
    // Exactly one batch is announced. It carries the cloud's date 700, not the device clock's
    // 10000.
    EXPECT_EQ(announcements(), std::vector<std::vector<AchievementUnlock>>{expected});
    EXPECT_EQ(device.unread(), std::vector<std::string>{booleanID(7).rawValue});
    auto handedOff = sortedIDs(3);
    handedOff.push_back(booleanID(7).rawValue);
    EXPECT_EQ(device.baselineRead().handedOffUnlockIDs, handedOff) << "the local unlock is not handed off";
}

TEST_F(AchievementSyncRemoteHandoff, AdoptingAnotherDevicesResetBootstrapsAgain) {
    device.progress.write(progressOf(2), 3);
    device.cloud->storeElsewhere(unlockedElsewhere(1), 0);
    auto& session = device.start(true);
    pass(session);

    // The cloud now stands at generation 3, which the session adopts.
    device.cloud->storeElsewhere(unlockedElsewhere(2), 3);
    pass(session);
    EXPECT_TRUE(announcements().empty());
    const auto baseline = device.baselineRead();
    EXPECT_EQ(baseline.resetGeneration, 3);
    EXPECT_EQ(baseline.handedOffResetGeneration, 3);
    EXPECT_EQ(baseline.handedOffUnlockIDs, sortedIDs(2));
    // The document was emptied on adoption, and its revision went from 3 to 4.
    EXPECT_EQ(device.progress.read(), AchievementProgressFileRead::ready(AchievementProgressState::empty, 4));
}

TEST_F(AchievementSyncRemoteHandoff, TheJournalShowsTheDocumentUntilAPassThenTheMergedState) {
    device.progress.write(progressOf(3, {1}), 2);
    // The other actor has 4 on the counter, and the set has both of its events. Locally the
    // document holds count 3 and test.b1.
    device.cloud->storeElsewhere({{countedID, Progress::counter({{actor("other"), 4}})},
                                  {setID, Progress::set({"event.a", "event.b"})}},
                                 0);
    auto& session = device.start(false);
    // With sync off, the journal shows the progress document's own state.
    EXPECT_EQ(session.journalProgress().get(), progressOf(3, {1}));

    session.setSyncEnabled(true);
    session.waitUntilIdle();
    const auto journal = session.journalProgress().get();
    // The merged counter is 7, the local 3 plus the other actor's 4; the set with both events
    // reads as count 1.
    EXPECT_EQ(journal.records.at(countedID).count, 7);
    EXPECT_EQ(journal.records.at(setID).count, 1);
    EXPECT_TRUE(journal.records.at(booleanID(1)).isUnlocked());
    EXPECT_EQ(device.progress.read().state, progressOf(3, {1})) << "the merged state never reaches the document";
}
