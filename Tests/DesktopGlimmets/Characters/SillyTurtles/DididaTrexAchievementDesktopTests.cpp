/*
 * Runs a Didida model through a T-rex reveal until its flee ends, then checks what the achievement
 * recording produced on disk and what reached the unlock handler. The desktop tests send events
 * through a RoadSink into an AchievementRecordingRoad. Its AchievementBackgroundWriter writes the
 * progress and presentation documents off the test thread, and unlocks are posted to a
 * QueuedMainThread. So each check first calls writer.waitUntilIdle() before reading files and
 * mainThread.drain() before counting announcements. The fixture tests call
 * DididaTrexAchievementBridge::record directly, and it writes and announces before returning.
 * AchievementUnlockPresentationSink::handler is global, so every test that sets it also clears it.
 */
#include "../../Features/Achievements/AchievementRoadTestSupport.h"
#include "../../Features/Achievements/AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementSink.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "AppPaths.h"
#include "Characters/SillyTurtles/DididaDesktopAchievements.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementRecordingRoad.h"
#include "Features/Achievements/DididaTrexDesktopAchievements.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "TemporaryDataHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// Digs, is surprised, and flees until the watchdog ends the flee.
void fleeUntilTheWatchdog(DididaModel& model) {
    // An ASSERT here returns only from this helper, not from the calling test, so a failed reveal
    // still lets the test go on to its file checks.
    ASSERT_TRUE(model.startAction(DididaAction::trexReveal));
    // At 1/60 s a step, 800 steps is about 13.3 s of model time. The bound ends the loop if the
    // flee never comes, instead of hanging the test.
    for (int i = 0; i < 800 && model.trexPhase() != DididaTrexPhase::flee; ++i) model.step(1.0 / 60);
    ASSERT_EQ(model.trexPhase(), DididaTrexPhase::flee);
    // Up to 2000 steps, about 33.3 s of model time, for the flee to end by itself. The phase must
    // then be back to inactive.
    for (int i = 0; i < 2000 && model.trexPhase() == DididaTrexPhase::flee; ++i) model.step(1.0 / 60);
    ASSERT_EQ(model.trexPhase(), DididaTrexPhase::inactive);
}

}  // namespace

// Didida as the desktop makes him: a flee leaves the step at once, the road's writer reads, reduces
// and writes the documents in the data folder, and the unlock reaches the sink on the main thread.
TEST(DididaTrexAchievementDesktop, AFleeEndedByTheWatchdogIsRecordedInTheDataFolder) {
    // The expected folder below is built from home.path(), so the desktop stores made from these
    // AppPaths must resolve under this temporary home.
    TemporaryDataHome home;
    const AppPaths paths{std::string(GlimmetsBundleIdentifiers::desktopGlimmets)};
    // This is the bundle folder plus "Achievements"; desktopStores(paths) has to resolve to this
    // same location for the file checks to see the road's writes.
    const fs::path folder = home.path() / "com.zentrova.DesktopGlimmets" / "Achievements";
    std::vector<AchievementUnlock> announced;
    // The handler is a global member, and this lambda captures the local vector by reference, so
    // it is cleared at the end of the test.
    AchievementUnlockPresentationSink::handler.set(
        [&](const std::vector<AchievementUnlock>& batch) { announced.insert(announced.end(), batch.begin(), batch.end()); });
    // Work posted through mainThread.poster() waits here until drain(), which lets the test prove
    // nothing is announced before the main thread runs.
    QueuedMainThread mainThread;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road(AchievementRecordingRoad::desktopStores(paths), AchievementCatalog::definitions(),
                                  writer, mainThread.poster());
    // The desktop model reports its events through a RoadSink wrapping the road; each flee gets
    // its own occurrence ID here, unlike the fixed one in the next test.
    const auto didida = DididaTrexAchievementBridge::makeDesktopModel(std::make_shared<RoadSink>(road));
    EXPECT_EQ(didida->tuning(), SillyTurtleTunings::didida());

    fleeUntilTheWatchdog(*didida);
    // Blocks until the background writer has finished, so the documents are complete before
    // anything reads them.
    writer.waitUntilIdle();
    EXPECT_TRUE(announced.empty()) << "announced on the main thread only";
    // Only now does the posted announcement run and reach the handler.
    mainThread.drain();

    const AchievementProgressStore progress(folder / "progress.json");
    auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    // One accepted write has taken the document from nothing to revision 1.
    EXPECT_EQ(read.revision, 1);
    EXPECT_EQ(read.state.acceptedOccurrenceIDs.size(), 1u);
    EXPECT_TRUE(read.state.records.contains(AchievementCatalog::dididaTrexFledID));
    // The raw JSON is checked as well as the parsed state, so the event name really is stored in
    // the file.
    EXPECT_NE(fileText(folder / "progress.json").find("didida.trexFledOffscreen"), std::string::npos);
    const auto unread = AchievementPresentationStore(folder / "presentation.json").read();
    ASSERT_TRUE(unread.isReady());
    EXPECT_TRUE(unread.state.isUnread(AchievementCatalog::dididaTrexFledID));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].id, AchievementCatalog::dididaTrexFledID);

    // A second flee is accepted but unlocks nothing new.
    const std::string unreadBefore = fileText(folder / "presentation.json");
    fleeUntilTheWatchdog(*didida);
    writer.waitUntilIdle();
    mainThread.drain();
    read = progress.read();
    // A new occurrence is accepted, so the revision and the accepted-ID count both go up. The
    // unlock already exists, so nothing new is announced.
    EXPECT_EQ(read.revision, 2);
    EXPECT_EQ(read.state.acceptedOccurrenceIDs.size(), 2u);
    EXPECT_EQ(fileText(folder / "presentation.json"), unreadBefore);
    EXPECT_EQ(announced.size(), 1u);

    // A document from a newer version stays as it is.
    const std::string newer = R"({"schemaVersion":99,"revision":7})";
    // Written directly to disk, so the store finds this text on its next read.
    ASSERT_TRUE(AtomicFile::write(folder / "progress.json", newer));
    fleeUntilTheWatchdog(*didida);
    writer.waitUntilIdle();
    mainThread.drain();
    EXPECT_EQ(fileText(folder / "progress.json"), newer);
    EXPECT_EQ(announced.size(), 1u);
    // Clears the global handler so later tests never call into this test's destroyed vector.
    AchievementUnlockPresentationSink::handler.clear();
}

TEST(DididaTrexAchievementDesktop, ARepeatedOccurrenceWritesNothing) {
    TemporaryDirectory dir;
    QueuedMainThread mainThread;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road({AchievementProgressStore(dir / "progress.json"),
                                   AchievementPresentationStore(dir / "presentation.json")},
                                  AchievementCatalog::definitions(), writer, mainThread.poster());
    auto sink = std::make_shared<RoadSink>(road);
    // The last callable gives the occurrence ID for each flee. It always returns the same string,
    // so the second flee repeats the first occurrence.
    auto didida = DididaTrexAchievementBridge::makeModel(
        SillyTurtleTunings::didida(), [sink](AchievementSemanticEvent event) { sink->record(std::move(event)); },
        [sink] { return sink->now(); }, [] { return std::string("the-same-flee"); });
    fleeUntilTheWatchdog(*didida);
    writer.waitUntilIdle();
    const std::string written = fileText(dir / "progress.json");
    // The first flee must have written something, or the equality check below would pass on two
    // empty reads.
    ASSERT_FALSE(written.empty());
    fleeUntilTheWatchdog(*didida);
    writer.waitUntilIdle();
    // The repeated occurrence produces no write at all; the file stays identical, not just the
    // state.
    EXPECT_EQ(fileText(dir / "progress.json"), written);
    mainThread.drain();
}

// The destructor clears the global handler even when a test stops at a failed ASSERT.
struct DididaTrexRecording : ::testing::Test {
    ~DididaTrexRecording() override { AchievementUnlockPresentationSink::handler.clear(); }

    // Records one flee synchronously with the given occurrence ID and a time of `seconds`. It
    // passes the presentation store so that unread flags and announcements are handled too.
    AchievementProgressUpdate flee(const std::string& occurrence, int seconds) {
        return DididaTrexAchievementBridge::record(occurrence, achievementTime(seconds), progress, &presentation,
                                                   AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    // Both documents live in an "Achievements" subfolder that the first fixture test never creates
    // itself.
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    AchievementPresentationStore presentation{dir / "Achievements/presentation.json"};
};

TEST_F(DididaTrexRecording, TheFirstFleeUnlocksOnceAndARepeatedOccurrenceWritesNothing) {
    std::vector<AchievementUnlock> announced;
    AchievementUnlockPresentationSink::handler.set(
        [&](const std::vector<AchievementUnlock>& batch) { announced.insert(announced.end(), batch.begin(), batch.end()); });
    const auto first = flee("flee-1", 5);
    ASSERT_EQ(first.newlyUnlocked.size(), 1u);
    EXPECT_EQ(first.newlyUnlocked[0].id, AchievementCatalog::dididaTrexFledID);
    EXPECT_EQ(progress.read().revision, 1);
    EXPECT_TRUE(presentation.read().state.isUnread(AchievementCatalog::dididaTrexFledID));
    // No main-thread queue is involved here, so the handler has already run when record returns.
    EXPECT_EQ(announced.size(), 1u);

    const std::string written = fileText(progress.fileURL());
    // The same occurrence at a later time (9 s) is still a duplicate: nothing unlocks and the file
    // is left as it was.
    EXPECT_TRUE(flee("flee-1", 9).newlyUnlocked.empty());
    EXPECT_EQ(fileText(progress.fileURL()), written);
    // A new occurrence ID is accepted and raises the revision to 2, but the achievement is already
    // unlocked.
    EXPECT_TRUE(flee("flee-2", 12).newlyUnlocked.empty());
    EXPECT_EQ(progress.read().revision, 2);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(DididaTrexRecording, ACorruptProgressFileIsMovedAsideNotReplaced) {
    // The folder must exist before AtomicFile::write can place the malformed file in it.
    fs::create_directories(dir / "Achievements");
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), "{not json"));
    flee("flee-1", 5);
    // The unreadable file must be renamed with the "progress.json.corrupt-" prefix, exactly once,
    // rather than overwritten.
    const auto aside = filesStartingWith(dir / "Achievements", "progress.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside[0]), "{not json");
    // A fresh progress document is written in its place and holds the new record.
    EXPECT_TRUE(progress.read().state.records.contains(AchievementCatalog::dididaTrexFledID));
}
