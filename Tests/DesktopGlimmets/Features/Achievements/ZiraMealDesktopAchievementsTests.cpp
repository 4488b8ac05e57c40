/*
 * Tests that a finished Zira meal unlocks the meal achievement once, that a repeated occurrence id
 * leaves the progress file byte-for-byte unchanged and sends no write notice, and that a corrupt
 * progress file is set aside rather than overwritten. The fixture owns a temporary data folder
 * with a progress store and a presentation store under "Achievements". It counts write notices
 * through a static hook that it installs on construction and clears on destruction. `finish` calls
 * the bridge's record directly at a fixed time. The last test instead drives a Zira model through
 * the recording road and its background writer, and waits for the writer to go idle before it
 * reads the store.
 */
#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressWriteNotice.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Characters/ZuzoroRozav/ZiraMealAchievementBridge.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementRecordingRoad.h"
#include "Features/Achievements/ZiraMealDesktopAchievements.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

struct ZiraMealRecording : ::testing::Test {
    ZiraMealRecording() {
        // The hook is set before any test body runs, so every persisted write is counted. The
        // counter is atomic because in the road test the background writer does the writing.
        AchievementProgressWriteNotice::onDidPersist.set([this] { ++notices; });
    }
    // Both static hooks capture locals or `this`, so they are cleared here; otherwise a later test
    // would call into a destroyed fixture.
    ~ZiraMealRecording() override {
        AchievementProgressWriteNotice::onDidPersist.clear();
        AchievementUnlockPresentationSink::handler.clear();
    }

    // Records one meal occurrence at `achievementTime(seconds)` against this fixture's stores and
    // the catalogue definitions, and returns the update whose `newlyUnlocked` the tests inspect.
    AchievementProgressUpdate finish(const std::string& occurrence, int seconds) {
        return ZiraMealAchievementBridge::record(occurrence, achievementTime(seconds), progress, &presentation,
                                                 AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    // `dir` is declared first, so it is built before the two stores whose paths are taken from it.
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    AchievementPresentationStore presentation{dir / "Achievements/presentation.json"};
    std::atomic<int> notices = 0;
};

}  // namespace

TEST_F(ZiraMealRecording, TheFirstMealUnlocksOnceAndTheSameOccurrenceWritesNothingAndSendsNoNotice) {
    std::vector<AchievementUnlock> announced;
    // Collects every announced batch, so the count below is the total number of unlocks presented
    // across all three meals.
    AchievementUnlockPresentationSink::handler.set(
        [&](const std::vector<AchievementUnlock>& batch) { announced.insert(announced.end(), batch.begin(), batch.end()); });

    // The first occurrence, at second 5, gives one unlock, revision 1, the id written in both
    // files, and exactly one notice.
    const auto first = finish("meal-1", 5);
    ASSERT_EQ(first.newlyUnlocked.size(), 1u);
    EXPECT_EQ(first.newlyUnlocked[0].id, AchievementCatalog::ziraMealID);
    const auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 1);
    EXPECT_TRUE(read.state.records.contains(AchievementCatalog::ziraMealID));
    EXPECT_NE(fileText(progress.fileURL()).find("\"zira.finishedMeal\""), std::string::npos);
    EXPECT_NE(fileText(presentation.fileURL()).find("zira.finishedMeal"), std::string::npos) << "marked unread";
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(notices, 1);

    // The text is taken here so that the repeat can be compared against it exactly.
    const std::string written = fileText(progress.fileURL());
    // The same id at a later time, 9, must be recognised as already accepted: no unlock and no
    // write.
    const auto again = finish("meal-1", 9);
    EXPECT_TRUE(again.newlyUnlocked.empty());
    EXPECT_EQ(fileText(progress.fileURL()), written) << "the same occurrence writes nothing";
    EXPECT_EQ(notices, 1) << "and sends no write notice";

    // A new id is written (revision 2, second notice), but the achievement is already unlocked, so
    // nothing more is announced.
    finish("meal-2", 12);
    EXPECT_EQ(progress.read().revision, 2) << "a new occurrence is accepted";
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(announced.size(), 1u) << "unlocked once";
}

TEST_F(ZiraMealRecording, ACorruptProgressFileIsMovedAsideNotReplaced) {
    fs::create_directories(dir / "Achievements");
    // Invalid JSON is written before any record exists, so the next write meets a document it
    // cannot parse.
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), "{not json"));
    finish("meal-1", 5);
    // The unreadable text survives under a name that begins with "progress.json.corrupt-", and a
    // fresh document is written in its place.
    ASSERT_EQ(filesStartingWith(dir / "Achievements", "progress.json.corrupt-").size(), 1u);
    EXPECT_EQ(fileText(filesStartingWith(dir / "Achievements", "progress.json.corrupt-")[0]), "{not json");
    const auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    EXPECT_TRUE(read.state.records.contains(AchievementCatalog::ziraMealID));
}

// Zira as the desktop wires her: meals leave the step through the recording road, whose background
// writer does the reading and writing; an occurrence id met twice is written once.
TEST_F(ZiraMealRecording, MealsTravelTheRecordingRoadAndARepeatedOccurrenceIsWrittenOnce) {
    std::mutex postedMutex;
    // Work the road hands to the main thread is queued here under a lock, because the writer may
    // post it from its own thread.
    std::vector<std::function<void()>> posted;
    AchievementBackgroundWriter writer;
    // The road's clock is fixed at 30 seconds, so every record it stamps can be checked against
    // that value.
    AchievementRecordingRoad road({progress, presentation}, AchievementCatalog::definitions(), writer,
                                  [&](std::function<void()> work) {
                                      std::lock_guard lock(postedMutex);
                                      posted.push_back(std::move(work));
                                  },
                                  [] { return achievementTime(30); });
    int asked = 0;
    auto zira = ZiraMealAchievementBridge::makeModel(
        ZiraTuning(), [&](AchievementSemanticEvent event) { road.record(std::move(event)); },
        [&] { return road.now(); }, [&] { return ++asked < 3 ? std::string("meal-A") : std::string("meal-B"); });
    for (int meal = 0; meal < 3; ++meal) {
        ASSERT_TRUE(zira->startAction(ZiraAction::eating));
        // 70 steps of 0.05 give 3.5 seconds of simulated time per meal, after which Zira is
        // expected to be idle again.
        for (int i = 0; i < 70; ++i) zira->step(0.05);
        EXPECT_EQ(zira->state(), ZiraState::idle);
    }
    EXPECT_EQ(asked, 3);
    // The writes run on the background writer, so the store is read only after it has drained.
    writer.waitUntilIdle();

    const auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    // meal-A is recorded twice but written once, and meal-B once, which gives two revisions.
    EXPECT_EQ(read.revision, 2) << "meal-A once, then meal-B";
    EXPECT_EQ(read.state.acceptedOccurrenceIDs.size(), 2u);
    EXPECT_EQ(notices, 2) << "no notice for the repeated occurrence";
    const auto& record = read.state.records.at(AchievementCatalog::ziraMealID);
    ASSERT_TRUE(record.unlockedAt);
    EXPECT_EQ(*record.unlockedAt, achievementTime(30)) << "stamped with the road's clock";
    // `posted` is filled under this lock, so it is read under the same lock.
    std::lock_guard lock(postedMutex);
    EXPECT_EQ(posted.size(), 1u) << "the one unlock is handed to the main thread";
}
