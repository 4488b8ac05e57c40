/*
 * Checks that Paratrooper landings reach the desktop progress file through the desktop recording
 * sink. A desktop model is built on that sink and landed, then the test waits for recording and
 * pending events, reads the file, and checks its revision, per-achievement counts and the unlocks
 * passed to the presentation handler. A third landing onto a document from a newer schema must
 * leave the file byte for byte and announce nothing.
 */
#include "AtomicFile.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Characters/Paratrooper/ParatrooperDesktopAchievements.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "TemporaryDataHome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Steps until the model leaves the landing state, so each call finishes one whole landing before
// the next one starts.
void landOnce(ParatrooperModel& model) {
    model.release({0, 900});
    model.land();
    while (model.state() == ParatrooperState::landing) model.step(0.05);
}

// Everything recorded so far is on disk, and the unlocks have been handed on.
void settleRecording() {
    // Events are processed only when a Qt application exists, so this helper also works in a run
    // without one.
    AchievementDesktopRecording::waitUntilIdle();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

// The application's road is built once per process from the data folder of that moment, so this is
// the one test that uses it.
TEST(ParatrooperDesktopAchievements, EveryLandingIsRecordedInTheDesktopProgressFile) {
    TemporaryDataHome home;
    const auto progressFile = AchievementDesktopRecording::progressFileURL();
    EXPECT_EQ(progressFile, home.path() / "com.zentrova.DesktopGlimmets" / "Achievements" / "progress.json");
    EXPECT_FALSE(std::filesystem::exists(progressFile)) << "the path alone creates nothing";

    // The handler appends under this mutex, and the test takes the same lock before reading, so
    // batches may arrive from the recording side.
    std::mutex mutex;
    std::vector<AchievementUnlock> announced;
    AchievementUnlockPresentationSink::handler.set([&](const std::vector<AchievementUnlock>& batch) {
        std::lock_guard lock(mutex);
        announced.insert(announced.end(), batch.begin(), batch.end());
    });

    const auto model = ParatrooperLandingAchievementBridge::makeDesktopModel(AchievementDesktopRecording::sink());
    EXPECT_EQ(model->tuning(), ParatrooperTuning{});
    landOnce(*model);
    settleRecording();
    const AchievementProgressStore store(progressFile);
    auto read = store.read();
    ASSERT_TRUE(read.isReady());
    // Each landing that is recorded raises the revision by one, so it reads 1 here and 2 after the
    // second landing.
    EXPECT_EQ(read.revision, 1);
    EXPECT_EQ(read.state.records.at(AchievementCatalog::firstLandingID).count, 1);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].id, AchievementCatalog::firstLandingID);
    }

    landOnce(*model);
    settleRecording();
    read = store.read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 2);
    EXPECT_EQ(read.state.records.at(AchievementCatalog::repeatedLandingID).count, 2);
    // The two landings count as separate occurrences, each with its own accepted ID, rather than
    // one duplicate.
    EXPECT_EQ(read.state.acceptedOccurrenceIDs.size(), 2u) << "each landing is its own occurrence";

    // A document from a newer version is left alone and nothing is announced.
    const std::string newer = R"({"schemaVersion":99,"revision":7})";
    ASSERT_TRUE(AtomicFile::write(progressFile, newer));
    const size_t announcedBefore = announced.size();
    landOnce(*model);
    settleRecording();
    // The newer document is compared as raw text, so any rewrite, even an identical
    // reserialisation, would fail the check.
    EXPECT_EQ(AtomicFile::read(progressFile).contents, newer);
    EXPECT_EQ(announced.size(), announcedBefore);

    // The handler captures the local mutex and vector by reference, so it is cleared before they
    // go out of scope.
    AchievementUnlockPresentationSink::handler.clear();
}
