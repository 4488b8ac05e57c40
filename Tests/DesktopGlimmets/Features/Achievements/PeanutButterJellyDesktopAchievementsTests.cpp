/*
 * Exercises how the peanut-butter-and-jelly bridge turns a transform occurrence into achievement
 * progress stored in a progress document under a temporary folder. Each test records through the
 * bridge and then checks the returned update and the file's bytes and revision. An occurrence id
 * is applied at most once; input that earns nothing leaves the file absent or untouched. A
 * document of a newer schema is never rewritten, and a failed write surfaces as an exception.
 */
#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Features/Achievements/PeanutButterJellyDesktopAchievements.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;
namespace Bridge = PeanutButterJellyAchievementBridge;
using Activity = PeanutButterJellyActivityEvent;

namespace {

class PeanutButterJellyRecording : public ::testing::Test {
protected:
    AchievementProgressUpdate transform(const std::string& occurrence, int seconds) {
        // Records against the real catalogue at a fixed time, reading and writing the fixture's
        // progress store.
        return Bridge::record(occurrence, achievementTime(seconds), progress, AchievementCatalog::definitions());
    }

    TemporaryDirectory dir;
    // The store's file is created only by a recording that changes something.
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
};

}  // namespace

TEST_F(PeanutButterJellyRecording, FirstTransformWritesRevisionOneAndTheSameOccurrenceNeverAgain) {
    const std::string occurrence = Bridge::makeOccurrenceID();
    const auto first = transform(occurrence, 5);
    // A single first transform unlocks the first combination and the first eligible interaction,
    // both at second 5.
    EXPECT_EQ(first.newlyUnlocked,
              (std::vector<AchievementUnlock>{{AchievementCatalog::firstCombinationID, achievementTime(5)},
                                              {AchievementCatalog::firstEligibleInteractionID, achievementTime(5)}}));
    EXPECT_EQ(progress.read().revision, 1);
    const std::string stored = fileText(progress.fileURL());

    const auto again = transform(occurrence, 9);
    EXPECT_TRUE(again.newlyUnlocked.empty());
    // Repeating the same occurrence returns the same state, with no unlocks and byte-identical
    // file contents.
    EXPECT_EQ(again.state, first.state);
    EXPECT_EQ(fileText(progress.fileURL()), stored) << "one occurrence changes the file once";

    transform(Bridge::makeOccurrenceID(), 9);
    // A new occurrence earns nothing new but still raises the revision to 2, because its id is
    // stored.
    EXPECT_EQ(progress.read().revision, 2) << "a new occurrence is remembered";
}

TEST_F(PeanutButterJellyRecording, InputThatEarnsNothingWritesNothing) {
    // A capital letter in the id makes it unaccepted, so the default empty update comes back and
    // no file is created.
    EXPECT_EQ(transform("pbj-Transform-1", 1), (AchievementProgressUpdate{}));
    EXPECT_FALSE(fs::exists(progress.fileURL())) << "no file comes into being";

    transform("pbj-transform-1", 1);
    const std::string stored = fileText(progress.fileURL());
    const auto state = progress.read().state;
    const struct {
        const char* name;
        Activity activity;
        std::string occurrence;
        std::vector<AchievementInteractionParticipant> participants;
    } cases[] = {
        {"upper-case id", Activity::transformCommitted, "PBJ-transform-2", Bridge::defaultParticipants()},
        {"spaced id", Activity::transformCommitted, "pbj transform-2", Bridge::defaultParticipants()},
        {"cancelled reunion", Activity::pairCancelledBeforeTransform, "pbj-transform-2",
         Bridge::defaultParticipants()},
        {"half the pair", Activity::transformCommitted, "pbj-transform-2",
         {{"jelly", AchievementInteractionRole::participant, std::nullopt}}},
    };
    for (const auto& c : cases) {
        const auto update = Bridge::recordActivity(c.activity, c.occurrence, achievementTime(2), progress,
                                                   AchievementCatalog::definitions(), c.participants);
        // Each rejected case returns the current state with no unlocks and leaves the file's bytes
        // alone.
        EXPECT_EQ(update, (AchievementProgressUpdate{state, {}})) << c.name;
        EXPECT_EQ(fileText(progress.fileURL()), stored) << c.name;
    }
}

TEST_F(PeanutButterJellyRecording, ADocumentOfANewerSchemaIsLeftUntouched) {
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), R"({"schemaVersion":2})"));
    // Progress of an unknown newer schema yields an empty update rather than being overwritten.
    EXPECT_EQ(transform(Bridge::makeOccurrenceID(), 1), (AchievementProgressUpdate{}));
    EXPECT_EQ(fileText(progress.fileURL()), R"({"schemaVersion":2})");
}

TEST_F(PeanutButterJellyRecording, WriteErrorsReachTheCaller) {
    ASSERT_TRUE(AtomicFile::write(dir / "Achievements", "a file where the folder belongs"));
    // A plain file where the "Achievements" folder belongs makes the write fail, and the error is
    // thrown, not swallowed.
    EXPECT_THROW(transform("pbj-transform-1", 1), AchievementDocumentError);
}
