// A completed street fight in the achievement files: the interaction achievement it unlocks, a repeated
// occurrence written once, a corrupt progress file moved aside, and the desktop path that only hands the
// event to the creatures' sink.

#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressWriteNotice.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/VovadRazorFightDesktopAchievements.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// The notice callback and the unlock handler are static, so the constructor installs them and the
// destructor clears them again for the next test.
struct VovadRazorFightRecording : ::testing::Test {
    VovadRazorFightRecording() {
        AchievementProgressWriteNotice::onDidPersist.set([this] { ++notices; });
        AchievementUnlockPresentationSink::handler.set([this](const std::vector<AchievementUnlock>& batch) {
            announced.insert(announced.end(), batch.begin(), batch.end());
        });
    }
    ~VovadRazorFightRecording() override {
        AchievementProgressWriteNotice::onDidPersist.clear();
        AchievementUnlockPresentationSink::handler.clear();
    }

    // Records through the bridge into this fixture's progress store with the catalog's
    // definitions, and returns the update. The exchange defaults to vovadAnswer.
    AchievementProgressUpdate complete(const std::string& occurrence, int seconds,
                                       VovadRazorFightExchange exchange = VovadRazorFightExchange::vovadAnswer) {
        return VovadRazorFightAchievementBridge::record(VovadRazorFightCompletion(exchange), occurrence,
                                                        achievementTime(seconds), progress,
                                                        AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    std::atomic<int> notices = 0;
    std::vector<AchievementUnlock> announced;
};

// Keeps every event handed to it and always reports second 0 as the time.
struct KeepingSink final : AchievementSink {
    std::vector<AchievementSemanticEvent> events;
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    AchievementDate now() const override { return achievementTime(0); }
};

}  // namespace

TEST_F(VovadRazorFightRecording, AFightUnlocksTheFirstInteractionAndTheSameOccurrenceIsWrittenOnce) {
    const std::string id = VovadRazorFightAchievementBridge::makeOccurrenceID();
    const auto first = complete(id, 5);
    // The first completion unlocks the first eligible interaction, dated at second 5.
    EXPECT_EQ(first.newlyUnlocked,
              (std::vector<AchievementUnlock>{{AchievementCatalog::firstEligibleInteractionID, achievementTime(5)}}));
    const auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    // The first write of a new document carries revision 1.
    EXPECT_EQ(read.revision, 1);
    EXPECT_TRUE(read.state.acceptedOccurrenceIDs.contains(AchievementEventID{id}));
    EXPECT_NE(fileText(progress.fileURL()).find("neon-gauntlet.vovad-razor-fight.completed"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "Achievements/presentation.json")) << "nothing is marked unread on this path";
    // One write sent exactly one notice.
    EXPECT_EQ(notices, 1);

    const std::string written = fileText(progress.fileURL());
    // The same occurrence ID, even with another exchange and time, counts as already accepted.
    const auto again = complete(id, 9, VovadRazorFightExchange::guardedReset);
    EXPECT_TRUE(again.newlyUnlocked.empty());
    EXPECT_EQ(fileText(progress.fileURL()), written) << "the same occurrence writes nothing";
    EXPECT_EQ(notices, 1) << "and sends no write notice";
    // The handler received exactly one unlock over both calls, so the first record also announced
    // its unlock.
    EXPECT_EQ(announced.size(), 1u) << "unlocked and announced once";

    complete(VovadRazorFightAchievementBridge::makeOccurrenceID(), 12);
    // A fresh ID is accepted, and the revision rises to 2.
    EXPECT_EQ(progress.read().revision, 2) << "another fight is a new occurrence";
}

TEST_F(VovadRazorFightRecording, ACorruptProgressFileIsMovedAsideNotReplacedByEmptyProgress) {
    fs::create_directories(dir / "Achievements");
    // The progress file exists but is not valid JSON.
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), "{not json"));
    complete("neon-gauntlet-fight-1", 5);
    // Recording moved the corrupt bytes to one file named progress.json.corrupt- with a suffix. It
    // then wrote a new document that contains the unlock.
    const auto aside = filesStartingWith(dir / "Achievements", "progress.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside[0]), "{not json");
    EXPECT_TRUE(progress.read().state.records.contains(AchievementCatalog::firstEligibleInteractionID));
}

TEST_F(VovadRazorFightRecording, WriteFailuresReachTheCallerOfTheSynchronousRecord) {
    // A regular file where the Achievements folder belongs makes the progress write fail.
    ASSERT_TRUE(AtomicFile::write(dir / "Achievements", "a file where the folder belongs"));
    EXPECT_THROW(complete("neon-gauntlet-fight-1", 1), AchievementDocumentError);
    // Because the write threw, no unlock reached the handler.
    EXPECT_TRUE(announced.empty());
}

TEST_F(VovadRazorFightRecording, TheDesktopCompletionOnlyHandsTheEventToTheCreaturesSink) {
    auto sink = std::make_shared<KeepingSink>();
    // The sink is cleared again right after the call, so no other test sees it.
    GlimmetCreatureServices::setAchievementSink(sink);
    VovadRazorFightAchievementBridge::recordDesktopCompletion(
        VovadRazorFightCompletion(VovadRazorFightExchange::technicalCounter), "neon-gauntlet-fight-7",
        achievementTime(3));
    GlimmetCreatureServices::setAchievementSink(nullptr);
    ASSERT_EQ(sink->events.size(), 1u);
    // The sink received exactly the event that the bridge builds from the same completion, ID and
    // time.
    EXPECT_EQ(sink->events[0],
              VovadRazorFightAchievementBridge::event(VovadRazorFightCompletion(VovadRazorFightExchange::technicalCounter),
                                                      "neon-gauntlet-fight-7", achievementTime(3)));
    EXPECT_EQ(notices, 0) << "nothing is written on the calling thread";
}
