// The desktop Dragon's achievements through the recording road into a temporary data folder: the first
// hatch is written, unread and announced once; a second Dragon unlocks nothing; a newer schema is left
// alone; a folder that cannot be written still lets the Dragon hatch and grow.

#include "../../Features/Achievements/AchievementRoadTestSupport.h"
#include "../../Features/Achievements/AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "AppPaths.h"
#include "Characters/Dragon/DragonLifecycleAchievementBridge.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "TemporaryDataHome.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// Three pokes take a new model from egg through cracked and eyes to baby, one stage a poke; the
// assert fails the test if the model ends at any other stage.
void hatch(DragonModel& model) {
    for (int i = 0; i < 3; ++i) model.poke();
    ASSERT_EQ(model.state(), DragonState::baby);
}

// Each test gets its own temporary data home, background writer and queued main thread. The road
// is declared last, so it is built after the writer and main thread it is given. It is destroyed
// before them.
struct DragonDesktopAchievements : ::testing::Test {
    DragonDesktopAchievements() {
        // The presentation sink's handler is static. The constructor points it at this fixture's
        // list and the destructor clears it, so no later test reaches a destroyed fixture.
        AchievementUnlockPresentationSink::handler.set([this](const std::vector<AchievementUnlock>& batch) {
            announced.insert(announced.end(), batch.begin(), batch.end());
        });
    }
    ~DragonDesktopAchievements() override { AchievementUnlockPresentationSink::handler.clear(); }

    // Every call makes a fresh model wired to the same road, so two Dragons share one progress
    // store.
    std::unique_ptr<DragonModel> dragon() {
        return DragonLifecycleAchievementBridge::makeModel(std::make_shared<RoadSink>(road));
    }
    // Waiting on the writer first lets the file writes finish and post their results. Draining the
    // main thread then delivers those posts, announcements among them, before the test checks
    // anything.
    void settle() {
        writer.waitUntilIdle();
        mainThread.drain();
    }

    TemporaryDataHome home;
    const AppPaths paths{std::string(GlimmetsBundleIdentifiers::desktopGlimmets)};
    // The tests read the road's files here directly.
    const fs::path folder = home.path() / "com.zentrova.DesktopGlimmets" / "Achievements";
    std::vector<AchievementUnlock> announced;
    QueuedMainThread mainThread;
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road{AchievementRecordingRoad::desktopStores(paths), AchievementCatalog::definitions(),
                                  writer, mainThread.poster()};
};

TEST_F(DragonDesktopAchievements, TheFirstHatchIsWrittenUnreadAndAnnouncedOnceAndASecondDragonAddsNothing) {
    auto first = dragon();
    hatch(*first);
    settle();
    const AchievementProgressStore progress(folder / "progress.json");
    auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    // One hatch gives one write, so the first revision is 1.
    EXPECT_EQ(read.revision, 1);
    EXPECT_TRUE(read.state.records.contains(AchievementCatalog::dragonHatchedID));
    EXPECT_FALSE(read.state.records.contains(AchievementCatalog::dragonReachedAdultID));
    EXPECT_NE(fileText(folder / "progress.json").find("dragon.hatched"), std::string::npos);
    const auto unread = AchievementPresentationStore(folder / "presentation.json").read();
    ASSERT_TRUE(unread.isReady());
    EXPECT_TRUE(unread.state.isUnread(AchievementCatalog::dragonHatchedID));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].id, AchievementCatalog::dragonHatchedID);

    // The hatch is already recorded, so this Dragon's hatch must neither add a record nor raise a
    // second announcement.
    auto second = dragon();
    hatch(*second);
    settle();
    EXPECT_EQ(announced.size(), 1u) << "no second banner";
    EXPECT_EQ(progress.read().state.records.size(), 1u);

    // Growing up unlocks the adult achievement.
    while (second->state() != DragonState::adult) second->step(0.05);
    settle();
    EXPECT_TRUE(progress.read().state.records.contains(AchievementCatalog::dragonReachedAdultID));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].id, AchievementCatalog::dragonReachedAdultID);
}

TEST_F(DragonDesktopAchievements, ANewerSchemaIsLeftAloneAndShowsNothing) {
    fs::create_directories(folder);
    // A progress file from a newer schema: after a hatch its bytes must be unchanged and nothing
    // announced, so the road neither rewrites nor upgrades a schema it does not know.
    const std::string newer = R"({"schemaVersion":99,"revision":7})";
    ASSERT_TRUE(AtomicFile::write(folder / "progress.json", newer));
    auto model = dragon();
    hatch(*model);
    settle();
    EXPECT_EQ(fileText(folder / "progress.json"), newer);
    EXPECT_TRUE(announced.empty());
}

TEST_F(DragonDesktopAchievements, AFolderThatCannotBeWrittenStillLetsItHatchAndGrow) {
    // A file where the folder should be: nothing can be written below it.
    fs::create_directories(folder.parent_path());
    // A regular file now sits at the folder's path, so every write of progress.json or
    // presentation.json below it fails.
    std::ofstream(folder) << "in the way";
    auto model = dragon();
    hatch(*model);
    while (model->state() != DragonState::adult) model->step(0.05);
    settle();
    // The failed writes must not stop the lifecycle.
    EXPECT_EQ(model->state(), DragonState::adult);
    EXPECT_TRUE(fs::is_regular_file(folder));
    // Nothing is announced when nothing could be recorded.
    EXPECT_TRUE(announced.empty());
}

}  // namespace
