#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AmeExtendedSwordDesktopAchievements.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

struct AmeSwordRecording : ::testing::Test {
    AchievementProgressUpdate finish(const std::string& occurrence, int seconds) {
        return AmeExtendedSwordAchievementBridge::record(occurrence, achievementTime(seconds), progress, &presentation,
                                                         AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    AchievementPresentationStore presentation{dir / "Achievements/presentation.json"};
};

}  // namespace

TEST_F(AmeSwordRecording, TheFirstFinishedBeatUnlocksOnceAndTheSameOccurrenceWritesNothing) {
    std::vector<AchievementUnlock> announced;
    AchievementUnlockPresentationSink::handler.set(
        [&](const std::vector<AchievementUnlock>& batch) { announced.insert(announced.end(), batch.begin(), batch.end()); });

    const auto first = finish("sword-1", 5);
    ASSERT_EQ(first.newlyUnlocked.size(), 1u);
    EXPECT_EQ(first.newlyUnlocked[0].id, AchievementCatalog::ameExtendedSwordID);
    auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 1);
    EXPECT_TRUE(read.state.records.contains(AchievementCatalog::ameExtendedSwordID));
    EXPECT_NE(fileText(presentation.fileURL()).find("ame.finishedExtendedSword"), std::string::npos) << "marked unread";
    EXPECT_EQ(announced.size(), 1u);

    const std::string written = fileText(progress.fileURL());
    const auto again = finish("sword-1", 9);
    EXPECT_TRUE(again.newlyUnlocked.empty());
    EXPECT_EQ(fileText(progress.fileURL()), written) << "the same occurrence writes nothing";
    EXPECT_EQ(progress.read().revision, 1);

    finish("sword-2", 12);
    EXPECT_EQ(progress.read().revision, 2) << "a new occurrence is accepted";
    EXPECT_EQ(announced.size(), 1u) << "unlocked once";
    AchievementUnlockPresentationSink::handler.clear();
}

TEST_F(AmeSwordRecording, ACorruptProgressFileIsMovedAsideNotReplaced) {
    fs::create_directories(dir / "Achievements");
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), "{not json"));
    finish("sword-1", 5);
    EXPECT_EQ(filesStartingWith(dir / "Achievements", "progress.json.corrupt-").size(), 1u);
    EXPECT_TRUE(progress.read().isReady());
}
