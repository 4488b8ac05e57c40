/*
 * Checks that a circus cannon firing earns the first-cannon-fire and first-eligible-interaction
 * achievements through CircusCannonAchievementBridge, on both the synchronous record path and the
 * desktop recording road. Each fixture test gets a temporary progress store and an
 * AnnouncedUnlocks, which installs itself as the presentation sink handler, so a test can compare
 * both the written progress file and what was announced. Input that is rejected must leave the
 * stored state and the file untouched. A failed write must surface as AchievementDocumentError.
 * The desktop road runs in a child process through EXPECT_EXIT, because the road is built once per
 * process from the data folder current at that moment.
 */
#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "AppPaths.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/CircusCannonDesktopAchievements.h"
#include "ScopedTestApplication.h"
#include "TemporaryDataHome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// Tests compare whole vectors against this, so this order (firstCannonFire, then
// firstEligibleInteraction, both at the same time) is the order the bridge is expected to report.
std::vector<AchievementUnlock> cannonUnlocks(int seconds) {
    return {{AchievementCatalog::firstCannonFireID, achievementTime(seconds)},
            {AchievementCatalog::firstEligibleInteractionID, achievementTime(seconds)}};
}

// Collects what reaches the unlock presentation, and on which thread.
struct AnnouncedUnlocks {
    AnnouncedUnlocks() {
        // The handler can be called from whatever thread hands the batch over, so appends happen
        // under the mutex. The calling thread is recorded so the desktop test can check that
        // delivery reached the main thread.
        AchievementUnlockPresentationSink::handler.set([this](const std::vector<AchievementUnlock>& batch) {
            std::lock_guard lock(mutex);
            unlocks.insert(unlocks.end(), batch.begin(), batch.end());
            threads.push_back(std::this_thread::get_id());
        });
    }
    // Clearing on destruction stops a later test's sink from calling into this object after it is
    // gone.
    ~AnnouncedUnlocks() { AchievementUnlockPresentationSink::handler.clear(); }

    // Returns a copy taken under the lock, so a caller can poll it while another thread may still
    // append.
    std::vector<AchievementUnlock> taken() {
        std::lock_guard lock(mutex);
        return unlocks;
    }

    std::mutex mutex;
    std::vector<AchievementUnlock> unlocks;
    std::vector<std::thread::id> threads;
};

class CircusCannonRecording : public ::testing::Test {
protected:
    // Records one firing at achievementTime(seconds) against the fixture's store and the full
    // catalog; instance may be absent.
    AchievementProgressUpdate fire(const std::string& payload, const std::optional<std::string>& instance,
                                   const std::string& occurrence, int seconds) {
        return CircusCannonAchievementBridge::record(payload, instance, occurrence, achievementTime(seconds), progress,
                                                     AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    // The Achievements folder does not exist yet, so the first accepted firing must create it.
    // WriteErrorsReachTheCaller blocks that folder with a file.
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    // Declared last, so it installs the handler after the store exists and is destroyed first,
    // clearing the handler before the store goes.
    AnnouncedUnlocks announced;
};

}  // namespace

TEST_F(CircusCannonRecording, FirstFiringCreatesProgressWithBothCannonUnlocksAndLeavesUnreadAlone) {
    const auto update = fire("clown", "clown-1", "circus-cannon-1", 5);
    EXPECT_EQ(update.newlyUnlocked, cannonUnlocks(5));
    // The expected text fixes the key order and the records sorted by id, each with count 1. Only
    // the eligible-interaction record lists the event type, and the first write is revision 1.
    EXPECT_EQ(
        fileText(progress.fileURL()),
        R"({"acceptedOccurrenceIDs":["circus-cannon-1"],"records":[)"
        R"({"count":1,"id":"circus.firstCannonFire","unlockedAt":"2023-11-14T22:13:25Z"},)"
        R"({"completedEventTypes":["circus.cannon-fired"],"count":1,"id":"interaction.firstEligible",)"
        R"("unlockedAt":"2023-11-14T22:13:25Z"}],)"
        R"("revision":1,"schemaVersion":1})");
    EXPECT_FALSE(fs::exists(dir / "Achievements/presentation.json")) << "a synchronous firing marks nothing unread";
    EXPECT_EQ(announced.taken(), cannonUnlocks(5)) << "the unlocks still reach the presentation";

    // A distinct occurrence with no instance unlocks nothing new and keeps the first unlock time.
    // Its id is still added to acceptedOccurrenceIDs, which bumps the revision from 1 to 2.
    const auto second = fire("hopper", std::nullopt, "circus-cannon-2", 9);
    EXPECT_TRUE(second.newlyUnlocked.empty());
    EXPECT_EQ(second.state.records.at(AchievementCatalog::firstCannonFireID).unlockedAt, achievementTime(5));
    EXPECT_EQ(progress.read().revision, 2) << "the new occurrence is remembered";
}

TEST_F(CircusCannonRecording, InputThatEarnsNothingReturnsTheStoredStateAndWritesNothing) {
    // Nothing stored yet: the empty state, and no file comes into being.
    EXPECT_EQ(fire("clown", std::nullopt, "Circus-Cannon-1", 1), (AchievementProgressUpdate{}));
    EXPECT_FALSE(fs::exists(progress.fileURL()));

    // This accepted firing at 1 second gives the stored text and state that every rejected case
    // below must leave byte-for-byte unchanged.
    fire("clown", std::nullopt, "circus-cannon-1", 1);
    const std::string stored = fileText(progress.fileURL());
    const auto state = progress.read().state;
    // Each case changes one thing from an accepted firing: capitals or underscores in the
    // occurrence id, a payload with a space and capitals, the cannon itself as payload, an empty
    // rather than absent instance id, or a prank-target event instead of a firing.
    const struct {
        const char* name;
        CircusActivityEvent activity;
        std::string payload;
        std::optional<std::string> instance;
        std::string occurrence;
    } cases[] = {
        {"upper-case occurrence id", CircusActivityEvent::cannonFired(), "clown", std::nullopt, "Circus-cannon-2"},
        {"underscore in occurrence id", CircusActivityEvent::cannonFired(), "clown", std::nullopt, "circus_cannon_2"},
        {"payload not a token", CircusActivityEvent::cannonFired(), "Sea Lion", std::nullopt, "circus-cannon-2"},
        {"the cannon fires itself", CircusActivityEvent::cannonFired(), "circus-cannon", std::nullopt,
         "circus-cannon-2"},
        {"empty instance id", CircusActivityEvent::cannonFired(), "clown", "", "circus-cannon-2"},
        {"not a firing", CircusActivityEvent::prankTargetLoaded(), "clown", std::nullopt, "circus-cannon-2"},
    };
    // On rejection the bridge neither throws nor writes; it returns the stored state with an empty
    // unlock list.
    for (const auto& c : cases) {
        const auto update = CircusCannonAchievementBridge::recordActivity(c.activity, c.payload, c.instance,
                                                                          c.occurrence, achievementTime(2), progress,
                                                                          AchievementCatalog::definitions());
        EXPECT_EQ(update, (AchievementProgressUpdate{state, {}})) << c.name;
        EXPECT_EQ(fileText(progress.fileURL()), stored) << c.name;
    }
    // Only the accepted firing at 1 second was announced; no rejected case reached the sink.
    EXPECT_EQ(announced.taken(), cannonUnlocks(1));
}

TEST_F(CircusCannonRecording, WriteErrorsReachTheCaller) {
    // A file at the folder's path leaves the store unable to create Achievements, so its write
    // fails.
    ASSERT_TRUE(AtomicFile::write(dir / "Achievements", "a file where the folder belongs"));
    EXPECT_THROW(fire("clown", std::nullopt, "circus-cannon-1", 1), AchievementDocumentError);
    // The exception comes before any announcement is made.
    EXPECT_TRUE(announced.taken().empty());
}

namespace {

// Waits until `done` holds, running the main thread's events meanwhile.
bool runEventsUntil(const std::function<bool()>& done) {
    // Gives up after 10 seconds of wall time. Each pass runs queued main-thread events for up to
    // 20 ms, which is how posted unlock batches get delivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The desktop road, in a process of its own: the application's road is built once per process from the
// data folder of that moment. Returns what went wrong, one line each.
std::string desktopFiringProblems() {
    // Failures are gathered as text rather than asserted, because this runs in the EXPECT_EXIT
    // child, where only the exit code and stderr reach the parent.
    std::string problems;
    const auto check = [&](bool ok, const std::string& what) {
        if (!ok) problems += what + "\n";
    };
    ScopedTestApplication app;
    // The temporary data home is set up before AppPaths resolves the data directory, so the folder
    // below lies inside it.
    TemporaryDataHome home;
    // The folder the desktop road writes to. The stores here are only read, to inspect what the
    // road wrote.
    const fs::path folder = AppPaths("com.zentrova.DesktopGlimmets").dataDirectory() / "Achievements";
    const AchievementProgressStore progress(folder / "progress.json");
    const AchievementPresentationStore unread(folder / "presentation.json");
    AnnouncedUnlocks announced;
    CapturedLog log;

    // Ill-formed firings are dropped before they reach the road.
    CircusCannonAchievementBridge::recordDesktopCannonFired(
        "Clown", std::nullopt, CircusCannonAchievementBridge::makeOccurrenceID(), achievementTime(1));
    // A lower-case payload, but an upper-case letter in the occurrence id. Like the capitalised
    // payload above, this firing must be dropped.
    CircusCannonAchievementBridge::recordDesktopCannonFired("clown", std::nullopt, "circus-cannon-X",
                                                            achievementTime(1));
    // Waits for any queued background recording to finish, so the folder's absence is checked only
    // after the road could have written.
    AchievementDesktopRecording::waitUntilIdle();
    check(!fs::exists(folder), "an ill-formed firing created the achievement folder");

    // A folder that cannot be made: each firing is lost, and the failure is logged once.
    check(AtomicFile::write(folder, "in the way").ok, "could not block the folder");
    // Both firings use fresh occurrence ids and both fail on the blocked folder. The log must
    // still hold exactly one line, and that line must name the event type.
    for (int i = 0; i < 2; ++i) {
        CircusCannonAchievementBridge::recordDesktopCannonFired(
            "clown", std::nullopt, CircusCannonAchievementBridge::makeOccurrenceID(), achievementTime(2));
    }
    AchievementDesktopRecording::waitUntilIdle();
    check(log.lines.size() == 1, "failed firings logged " + std::to_string(log.lines.size()) + " times");
    check(!log.lines.empty() && log.lines[0].find("circus.cannon-fired") != std::string::npos,
          "the log line does not name the event");
    // Removing the blocking file lets the next firing create the folder.
    fs::remove(folder);

    const std::string occurrence = CircusCannonAchievementBridge::makeOccurrenceID();
    // The firing call must return within a second, since the write happens off this thread. The
    // unlocks then arrive as posted events that runEventsUntil processes.
    const auto before = std::chrono::steady_clock::now();
    CircusCannonAchievementBridge::recordDesktopCannonFired("sea-lion", std::nullopt, occurrence, achievementTime(3));
    check(std::chrono::steady_clock::now() - before < std::chrono::seconds(1), "the firing waited for the write");
    check(runEventsUntil([&] { return announced.taken().size() == 2; }), "the unlocks were not announced");
    check(announced.taken() == cannonUnlocks(3), "other unlocks were announced");
    for (const auto thread : announced.threads) {
        check(thread == std::this_thread::get_id(), "announced off the main thread");
    }

    // Revision 1 shows that the failed firings left nothing stored.
    const auto stored = progress.read();
    check(stored.isReady() && stored.revision == 1, "progress.json is not the first revision");
    for (const auto& unlock : cannonUnlocks(3)) {
        const auto record = stored.state.records.find(unlock.id);
        check(record != stored.state.records.end() && record->second.unlockedAt == unlock.unlockedAt,
              unlock.id.rawValue + " is not unlocked in progress.json");
    }
    check(stored.state.acceptedOccurrenceIDs.contains(AchievementEventID{occurrence}),
          "the occurrence is not remembered");
    // Unlike the synchronous path, the desktop road marks both unlocks unread in
    // presentation.json.
    const auto marked = unread.read();
    check(marked.isReady() && marked.state.unreadAchievementIDs ==
                                  std::set<AchievementID>{AchievementCatalog::firstCannonFireID,
                                                          AchievementCatalog::firstEligibleInteractionID},
          "presentation.json does not hold both unlocks unread");
    return problems;
}

}  // namespace

TEST(CircusCannonDesktopAchievements, DesktopFiringGoesThroughTheRecordingRoadAndIsMarkedUnread) {
    // A fresh process sees the temporary data folder, whichever test built the application's road here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 1 when any problem was found. std::_Exit skips destructors and exit
    // handlers, which is why stderr is flushed first. The empty pattern accepts any output, so
    // only the exit code decides.
    EXPECT_EXIT(
        {
            const std::string problems = desktopFiringProblems();
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
