#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressWriteNotice.h"
#include "Features/Achievements/AchievementPresentationRecorder.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

AchievementSemanticEvent landing(const std::string& id, int seconds) {
    return AchievementSemanticEvent::paratrooperLanded(AchievementEventID{id}, achievementTime(seconds));
}

AchievementSemanticEvent cannonFire(const std::string& id, int seconds) {
    return AchievementSemanticEvent{
        AchievementEventID{id},
        AchievementCatalog::circusCannonFired,
        achievementTime(seconds),
        "circus-cannon",
        {"circus-cannon", "slime"},
        AchievementEventPayload::interactionCommitted(
            {{"circus-cannon", AchievementInteractionRole::launcher, std::nullopt},
             {"slime", AchievementInteractionRole::payload, "slime-1"}})};
}

// Temporary progress and unread documents, the persist notices counted, and every announcement collected.
class AchievementRecording : public ::testing::Test {
protected:
    void SetUp() override { AchievementProgressWriteNotice::onDidPersist.set([this] { ++persistNotices; }); }
    void TearDown() override { AchievementProgressWriteNotice::onDidPersist.clear(); }

    AchievementProgressUpdate record(const AchievementSemanticEvent& event, bool markUnread = true) {
        return AchievementProgressRecorder::record(event, progress, markUnread ? &presentation : nullptr,
                                                   AchievementCatalog::definitions(),
                                                   [this](const auto& unlocks) { announced.push_back(unlocks); });
    }

    TemporaryDirectory dir;
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    AchievementPresentationStore presentation{dir / "Achievements/presentation.json"};
    int persistNotices = 0;
    std::vector<std::vector<AchievementUnlock>> announced;
};

}  // namespace

TEST_F(AchievementRecording, FirstLandingCreatesBothDocuments) {
    const auto update = record(landing("landing-1", 1));
    const std::vector<AchievementUnlock> first{{AchievementCatalog::firstLandingID, achievementTime(1)}};
    EXPECT_EQ(update.newlyUnlocked, first);
    EXPECT_EQ(fileText(progress.fileURL()),
              R"({"acceptedOccurrenceIDs":["landing-1"],"records":[)"
              R"({"count":1,"id":"paratrooper.firstLanding","unlockedAt":"2023-11-14T22:13:21Z"},)"
              R"({"count":1,"id":"paratrooper.repeatedLanding"}],"revision":1,"schemaVersion":1})");
    EXPECT_EQ(fileText(presentation.fileURL()),
              R"({"revision":1,"schemaVersion":1,"unreadAchievementIDs":["paratrooper.firstLanding"]})");
    EXPECT_EQ(announced, std::vector<std::vector<AchievementUnlock>>{first});
    EXPECT_EQ(persistNotices, 1);
}

TEST_F(AchievementRecording, RepeatedOccurrenceChangesNothing) {
    record(landing("landing-1", 1));
    const std::string progressBefore = fileText(progress.fileURL());
    const std::string unreadBefore = fileText(presentation.fileURL());

    const auto again = record(landing("landing-1", 2));
    EXPECT_TRUE(again.newlyUnlocked.empty());
    const auto invalid = record(landing("", 3));
    EXPECT_TRUE(invalid.newlyUnlocked.empty());
    EXPECT_EQ(fileText(progress.fileURL()), progressBefore);
    EXPECT_EQ(fileText(presentation.fileURL()), unreadBefore);
    EXPECT_EQ(persistNotices, 1);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(AchievementRecording, WritesTheNextRevision) {
    AchievementProgressState state;
    state.records[AchievementCatalog::firstLandingID] = {1, achievementTime(0), {}};
    progress.write(state, 41);
    const auto update = record(landing("landing-2", 2));
    EXPECT_TRUE(update.newlyUnlocked.empty());
    const auto read = progress.read();
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.revision, 42);
    EXPECT_EQ(read.state.records.at(AchievementCatalog::repeatedLandingID).count, 1);
    EXPECT_FALSE(fs::exists(presentation.fileURL()));
}

TEST_F(AchievementRecording, NewerSchemaStopsEverything) {
    const std::string newer = R"({"schemaVersion":3,"records":[]})";
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), newer));
    const auto update = record(landing("landing-1", 1));
    EXPECT_EQ(update, (AchievementProgressUpdate{AchievementProgressState::empty, {}}));
    EXPECT_EQ(fileText(progress.fileURL()), newer);
    EXPECT_FALSE(fs::exists(presentation.fileURL()));
    EXPECT_EQ(persistNotices, 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(AchievementRecording, CorruptProgressIsKeptAsideAndRecordingStartsAnew) {
    const std::string damaged = R"({"schemaVersion":1,"revision":12,"records":[{"id":"paratrooper.firstLanding")";
    ASSERT_TRUE(AtomicFile::write(progress.fileURL(), damaged));
    CapturedLog log;
    record(landing("landing-1", 1));
    const auto aside = filesStartingWith(progress.fileURL().parent_path(), "progress.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside.front()), damaged);
    EXPECT_EQ(progress.read().revision, 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AchievementRecording, WriteErrorStopsBeforeTheNotice) {
    ASSERT_TRUE(AtomicFile::write(dir / "blocked", "x"));
    progress = AchievementProgressStore(dir / "blocked/progress.json");
    EXPECT_THROW(record(landing("landing-1", 1)), AchievementDocumentError);
    EXPECT_EQ(persistNotices, 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(fs::exists(presentation.fileURL()));
}

TEST_F(AchievementRecording, UnreadMarkingErrorComesAfterTheWriteButBeforeTheAnnouncement) {
    ASSERT_TRUE(AtomicFile::write(dir / "blocked", "x"));
    presentation = AchievementPresentationStore(dir / "blocked/presentation.json");
    EXPECT_THROW(record(landing("landing-1", 1)), AchievementDocumentError);
    EXPECT_EQ(progress.read().revision, 1);
    EXPECT_EQ(persistNotices, 1);
    EXPECT_TRUE(announced.empty());
}

TEST_F(AchievementRecording, CannonFireAnnouncesBothInOneBatch) {
    record(cannonFire("fire-1", 4), /*markUnread=*/false);
    const std::vector<AchievementUnlock> both{{AchievementCatalog::firstCannonFireID, achievementTime(4)},
                                              {AchievementCatalog::firstEligibleInteractionID, achievementTime(4)}};
    EXPECT_EQ(announced, std::vector<std::vector<AchievementUnlock>>{both});
    EXPECT_FALSE(fs::exists(presentation.fileURL()));
}

TEST(AchievementPresentationRecorder, NotesAndMarksWithRevisions) {
    TemporaryDirectory dir;
    const AchievementPresentationStore store(dir / "Achievements/presentation.json");
    const AchievementUnlock a{AchievementID{"a"}, {}}, b{AchievementID{"b"}, {}}, empty{AchievementID{}, {}};

    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked({}, store), AchievementPresentationState::empty);
    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked({empty}, store), AchievementPresentationState::empty);
    EXPECT_FALSE(fs::exists(store.fileURL()));

    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked({b}, store),
              (AchievementPresentationState{{AchievementID{"b"}}, 1}));
    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked({b}, store),
              (AchievementPresentationState{{AchievementID{"b"}}, 1}));
    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked({a, b}, store).presentationRevision, 2);
    EXPECT_EQ(fileText(store.fileURL()), R"({"revision":2,"schemaVersion":1,"unreadAchievementIDs":["a","b"]})");

    EXPECT_EQ(AchievementPresentationRecorder::markRead(AchievementID{"zzz"}, store).presentationRevision, 2);
    EXPECT_EQ(AchievementPresentationRecorder::markRead(AchievementID{}, store).presentationRevision, 2);
    EXPECT_EQ(AchievementPresentationRecorder::markRead(AchievementID{"a"}, store),
              (AchievementPresentationState{{AchievementID{"b"}}, 3}));
    EXPECT_EQ(AchievementPresentationRecorder::markAllRead(store), (AchievementPresentationState{{}, 4}));
    EXPECT_EQ(AchievementPresentationRecorder::markAllRead(store), (AchievementPresentationState{{}, 4}));
    EXPECT_EQ(AchievementPresentationRecorder::load(store), (AchievementPresentationState{{}, 4}));
}

TEST(AchievementPresentationRecorder, LeavesNewerAndDamagedDocumentsAloneExceptToNoteUnlocks) {
    TemporaryDirectory dir;
    const AchievementPresentationStore store(dir / "presentation.json");
    const std::vector<AchievementUnlock> unlocks{{AchievementID{"a"}, {}}};
    for (const std::string bytes : {R"({"schemaVersion":2,"unreadAchievementIDs":["x"]})", "{\"schemaVersion\":1,"}) {
        ASSERT_TRUE(AtomicFile::write(store.fileURL(), bytes));
        EXPECT_EQ(AchievementPresentationRecorder::load(store), AchievementPresentationState::empty);
        EXPECT_EQ(AchievementPresentationRecorder::markRead(AchievementID{"x"}, store),
                  AchievementPresentationState::empty);
        EXPECT_EQ(AchievementPresentationRecorder::markAllRead(store), AchievementPresentationState::empty);
        EXPECT_EQ(fileText(store.fileURL()), bytes);
    }
    // The newer one stays as it is; the damaged one is moved aside and replaced.
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), R"({"schemaVersion":2})"));
    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked(unlocks, store), AchievementPresentationState::empty);
    EXPECT_EQ(fileText(store.fileURL()), R"({"schemaVersion":2})");

    ASSERT_TRUE(AtomicFile::write(store.fileURL(), "{\"schemaVersion\":1,"));
    CapturedLog log;
    EXPECT_EQ(AchievementPresentationRecorder::noteNewlyUnlocked(unlocks, store),
              (AchievementPresentationState{{AchievementID{"a"}}, 1}));
    EXPECT_EQ(filesStartingWith(dir.path(), "presentation.json.corrupt-").size(), 1u);
}
