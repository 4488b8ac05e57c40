#include "AchievementStoreTestSupport.h"
#include "TemporaryDataHome.h"
#include "AppPaths.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementRecordingRoad.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// Stands in for the main thread's queue: posted work runs when the test drains it.
struct MainThreadQueue {
    AchievementRecordingRoad::PostToMainThread poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex);
            posted.push_back(std::move(work));
        };
    }
    void drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex);
            work.swap(posted);
        }
        for (auto& w : work) w();
    }
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

// Occurrence ids "landing-1", "landing-2", … and times one second apart.
struct Stamps {
    AchievementRecordingRoad::Clock clock() {
        return [this] { return achievementTime(++seconds); };
    }
    AchievementRecordingRoad::OccurrenceIDSource ids(std::string prefix) {
        return [this, prefix] { return AchievementEventID{prefix + std::to_string(++occurrences)}; };
    }
    int seconds = 0;
    int occurrences = 0;
};

}  // namespace

TEST(AchievementRecordingRoad, FiveLandingsPersistUnderTheDataFolder) {
    TemporaryDataHome home;
    const AppPaths paths("com.zentrova.DesktopGlimmets");
    MainThreadQueue mainThread;
    Stamps stamps;
    std::vector<std::vector<AchievementUnlock>> presented;
    std::vector<std::thread::id> presentingThreads;
    AchievementUnlockPresentationSink::handler.set([&](const std::vector<AchievementUnlock>& batch) {
        presented.push_back(batch);
        presentingThreads.push_back(std::this_thread::get_id());
    });
    {
        AchievementBackgroundWriter writer;
        AchievementRecordingRoad road(AchievementRecordingRoad::desktopStores(paths), AchievementCatalog::definitions(),
                                      writer, mainThread.poster(), stamps.clock(), stamps.ids("landing-"));
        for (int i = 0; i < 5; ++i) road.recordFeat(&AchievementSemanticEvent::paratrooperLanded);
        writer.waitUntilIdle();
        EXPECT_TRUE(presented.empty());  // nothing is presented off the main thread
    }
    mainThread.drain();
    AchievementUnlockPresentationSink::handler.clear();

    const fs::path folder = paths.dataDirectory() / "Achievements";
    EXPECT_EQ(fileText(folder / "progress.json"),
              R"({"acceptedOccurrenceIDs":["landing-1","landing-2","landing-3","landing-4","landing-5"],"records":[)"
              R"({"count":1,"id":"paratrooper.firstLanding","unlockedAt":"2023-11-14T22:13:21Z"},)"
              R"({"count":5,"id":"paratrooper.repeatedLanding","unlockedAt":"2023-11-14T22:13:25Z"}],)"
              R"("revision":5,"schemaVersion":1})");
    EXPECT_EQ(fileText(folder / "presentation.json"),
              R"({"revision":2,"schemaVersion":1,)"
              R"("unreadAchievementIDs":["paratrooper.firstLanding","paratrooper.repeatedLanding"]})");
    EXPECT_EQ(presented, (std::vector<std::vector<AchievementUnlock>>{
                             {{AchievementCatalog::firstLandingID, achievementTime(1)}},
                             {{AchievementCatalog::repeatedLandingID, achievementTime(5)}}}));
    EXPECT_EQ(presentingThreads, (std::vector{std::this_thread::get_id(), std::this_thread::get_id()}));
}

TEST(AchievementRecordingRoad, InteractionUnlocksAreMarkedUnread) {
    TemporaryDirectory dir;
    MainThreadQueue mainThread;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road({AchievementProgressStore(dir / "progress.json"),
                                   AchievementPresentationStore(dir / "presentation.json")},
                                  AchievementCatalog::definitions(), writer, mainThread.poster());
    road.record(AchievementSemanticEvent{road.newOccurrenceID(), AchievementCatalog::circusCannonFired, road.now(),
                                         "circus-cannon", {}, AchievementEventPayload::interactionCommitted({})});
    writer.waitUntilIdle();
    EXPECT_EQ(fileText(dir / "presentation.json"),
              R"({"revision":1,"schemaVersion":1,"unreadAchievementIDs":["circus.firstCannonFire","interaction.firstEligible"]})");
}

TEST(AchievementRecordingRoad, EveryRecordLandsInOrder) {
    TemporaryDirectory dir;
    MainThreadQueue mainThread;
    Stamps stamps;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road({AchievementProgressStore(dir / "progress.json"),
                                   AchievementPresentationStore(dir / "presentation.json")},
                                  AchievementCatalog::definitions(), writer, mainThread.poster(), stamps.clock(),
                                  stamps.ids("splat-"));
    std::thread other([&] {
        for (int i = 0; i < 20; ++i) road.recordFeat(&AchievementSemanticEvent::slimeSplatted);
    });
    for (int i = 0; i < 20; ++i) road.recordFeat(&AchievementSemanticEvent::sleeperLanded);
    other.join();
    writer.waitUntilIdle();
    const auto read = AchievementProgressStore(dir / "progress.json").read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 40);
    EXPECT_EQ(read.state.records.at(AchievementCatalog::repeatedSplatID).count, 20);
    EXPECT_EQ(read.state.records.at(AchievementCatalog::repeatedSleeperLandingID).count, 20);
}

TEST(AchievementRecordingRoad, LogsARepeatedFailureOnce) {
    TemporaryDirectory dir;
    ASSERT_TRUE(AtomicFile::write(dir / "blocked", "x"));
    MainThreadQueue mainThread;
    Stamps stamps;
    CapturedLog log;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad::Stores stores{AchievementProgressStore(dir / "blocked/progress.json"),
                                            AchievementPresentationStore(dir / "presentation.json")};
    {
        AchievementRecordingRoad road(stores, AchievementCatalog::definitions(), writer, mainThread.poster(),
                                      stamps.clock(), stamps.ids("landing-"));
        for (int i = 0; i < 3; ++i) road.recordFeat(&AchievementSemanticEvent::paratrooperLanded);
        writer.waitUntilIdle();
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.front().find("paratrooper.landed"), std::string::npos);
    mainThread.drain();
    EXPECT_TRUE(mainThread.posted.empty());
}

TEST(AchievementRecordingRoad, KilledWriterLeavesThePreviousDocumentIntact) {
    TemporaryDirectory dir;
    const fs::path progressFile = dir / "Achievements/progress.json";
    const fs::path unreadFile = dir / "Achievements/presentation.json";
    MainThreadQueue mainThread;
    Stamps stamps;
    {
        AchievementBackgroundWriter writer;
        AchievementRecordingRoad road({AchievementProgressStore(progressFile), AchievementPresentationStore(unreadFile)},
                                      AchievementCatalog::definitions(), writer, mainThread.poster(), stamps.clock(),
                                      stamps.ids("landing-"));
        road.recordFeat(&AchievementSemanticEvent::paratrooperLanded);
    }
    const std::string before = fileText(progressFile);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer dies with the new document flushed but not yet in place.
        AchievementBackgroundWriter writer;
        AchievementRecordingRoad road(
            {AchievementProgressStore(progressFile, [](const fs::path&) { ::_exit(9); }),
             AchievementPresentationStore(unreadFile)},
            AchievementCatalog::definitions(), writer, [](std::function<void()>) {}, stamps.clock(),
            stamps.ids("landing-"));
        road.recordFeat(&AchievementSemanticEvent::paratrooperLanded);
        writer.waitUntilIdle();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);

    EXPECT_EQ(fileText(progressFile), before);
    const auto read = AchievementProgressStore(progressFile).read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 1);
}
