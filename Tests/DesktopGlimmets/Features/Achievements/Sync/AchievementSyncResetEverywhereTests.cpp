/*
 * Tests resetEverywhere on the desktop sync session. It raises the baseline's reset generation by
 * one, empties the progress document at the next revision, and clears the unread marks. It then
 * either confirms the reset with the cloud or leaves a pending generation in the baseline for a
 * later pass to carry. The result, pending(n) or confirmed(n), names the generation that applies.
 * A baseline of a newer schema stops everything. A baseline bound to another account is reset on
 * disk, but the cloud is not contacted.
 */
#include "AchievementSyncSessionTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
using Progress = AchievementSyncProgress;
using Result = AchievementSyncResetEverywhereResult;

TEST(AchievementSyncResetEverywhere, WithSyncOffTheResetStaysPendingUntilTheNextPassCarriesIt) {
    SyncDevice device;
    // The baseline generation is 4, so the reset produces generation 5.
    device.writeBaseline(4);
    device.progress.write(progressOf(3, {1}), 7);
    // One unread mark exists before the reset and none after it.
    AchievementPresentationRecorder::noteNewlyUnlocked({{booleanID(1), syncTime(1)}}, device.presentation);
    auto& session = device.start(false);

    EXPECT_EQ(session.resetEverywhere().get(), Result::pending(5));
    EXPECT_EQ(device.baselineRead().resetGeneration, 5);
    EXPECT_EQ(device.baselineRead().pendingResetGeneration, 5);
    // The document was emptied, and its revision went from 7 to 8.
    EXPECT_EQ(device.progress.read(), AchievementProgressFileRead::ready(AchievementProgressState::empty, 8));
    EXPECT_TRUE(device.unread().empty());
    // With sync off, the reset only marks itself pending and never fetches.
    EXPECT_EQ(device.cloud->fetches(), 0);

    session.setSyncEnabled(true);
    session.waitUntilIdle();
    // Turning sync on runs a pass that pushes generation 5 with no progress and then drops the
    // pending mark.
    ASSERT_TRUE(device.cloud->record.stored());
    EXPECT_EQ(device.cloud->record.stored()->snapshot.resetGeneration, 5);
    EXPECT_TRUE(device.cloud->record.stored()->snapshot.progress.empty());
    EXPECT_FALSE(device.baselineRead().pendingResetGeneration);
    EXPECT_EQ(device.baselineRead().resetGeneration, 5);
}

TEST(AchievementSyncResetEverywhere, TheCloudConfirmsTheResetOrCarriesANewerOne) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> cloudGeneration;  // none: the cloud cannot be reached
        Result expected;
        std::int64_t progressRevision;  // emptied by the reset, and again by adopting a newer reset
    };
    // Cloud at 4 is below the new 5, so the reset is pushed and confirmed; revision goes 2 to 3.
    // Cloud at 9 is newer, so the session adopts 9 and empties the document once more; revision
    // goes 2 to 3 to 4. An unreachable cloud leaves pending(5) at revision 3.
    for (const Case& c : {Case{"cloud at 4", 4, Result::confirmed(5), 3},
                          Case{"cloud at 9", 9, Result::confirmed(9), 4},
                          Case{"unreachable", std::nullopt, Result::pending(5), 3}}) {
        SCOPED_TRACE(c.name);
        SyncDevice device;
        device.writeBaseline(4);
        device.progress.write(progressOf(3), 2);
        if (c.cloudGeneration) {
            device.cloud->storeElsewhere({{booleanID(0), Progress::boolean(true, syncTime(9))}}, *c.cloudGeneration);
        } else {
            device.cloud->offline = true;
        }
        auto& session = device.start(true);

        EXPECT_EQ(session.resetEverywhere().get(), c.expected);
        EXPECT_EQ(device.progress.read(),
                  AchievementProgressFileRead::ready(AchievementProgressState::empty, c.progressRevision));
        const auto baseline = device.baselineRead();
        EXPECT_EQ(baseline.resetGeneration, c.expected.resetGeneration);
        // A pending mark stays only in the case where the cloud could not be reached.
        EXPECT_EQ(baseline.pendingResetGeneration.has_value(), !c.cloudGeneration);
        if (c.cloudGeneration) {
            EXPECT_EQ(device.cloud->record.stored()->snapshot.resetGeneration, c.expected.resetGeneration);
        }
        // Only when the cloud was below the reset does it end up holding this device's empty
        // progress.
        if (c.cloudGeneration == 4) {
            EXPECT_TRUE(device.cloud->record.stored()->snapshot.progress.empty());
        }
    }
}

TEST(AchievementSyncResetEverywhere, ABaselineOfANewerVersionChangesNothing) {
    SyncDevice device;
    ASSERT_TRUE(AtomicFile::write(device.baseline.fileURL(), R"({"schemaVersion":2,"later":true})"));
    device.progress.write(progressOf(3), 2);
    const std::string baselineBefore = fileText(device.baseline.fileURL());
    const std::string progressBefore = fileText(device.progress.fileURL());
    auto& session = device.start(true);
    // A schema-2 baseline yields pending(0), and neither document's text changes.
    EXPECT_EQ(session.resetEverywhere().get(), Result::pending(0));
    EXPECT_EQ(fileText(device.baseline.fileURL()), baselineBefore);
    EXPECT_EQ(fileText(device.progress.fileURL()), progressBefore);
}

TEST(AchievementSyncResetEverywhere, AStateInTheCloudBelowThePendingGenerationLeavesTheMark) {
    SyncDevice device;
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = "device-local-0";
    baseline.resetGeneration = 4;
    baseline.localProgressImported = true;
    // The pending generation 5 sits above the baseline's generation 4, and the cloud starts empty.
    baseline.pendingResetGeneration = 5;
    device.baseline.write(baseline);
    auto& session = device.start(true);
    session.noteLocalProgressChanged();
    session.waitUntilIdle();
    // After one pass the cloud holds generation 4, not 5, and the baseline keeps both its
    // generation 4 and its pending 5.
    ASSERT_EQ(device.cloud->record.stored()->snapshot.resetGeneration, 4);
    EXPECT_EQ(device.baselineRead().pendingResetGeneration, 5);
    EXPECT_EQ(device.baselineRead().resetGeneration, 4);
}

TEST(AchievementSyncResetEverywhere, ABaselineOfAnotherAccountIsResetButNotPushed) {
    SyncDevice device;
    // The baseline is bound to token ACCOUNT-A-0001.
    device.writeBaseline(1, "ACCOUNT-A-0001");
    device.progress.write(progressOf(3), 2);
    auto& session = device.start(true);
    // The reset still moves from 1 to pending(2) and empties the document at revision 3, yet it
    // makes no fetch.
    EXPECT_EQ(session.resetEverywhere().get(), Result::pending(2));
    EXPECT_EQ(device.progress.read(), AchievementProgressFileRead::ready(AchievementProgressState::empty, 3));
    EXPECT_EQ(device.cloud->fetches(), 0);
}
