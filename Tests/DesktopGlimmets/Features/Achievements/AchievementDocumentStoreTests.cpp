#include "AchievementStoreTestSupport.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;
using Status = AchievementDocumentReadStatus;

TEST(AchievementProgressStore, ResetCreatesTheFoldersAndAdvancesTheRevision) {
    TemporaryDirectory dir;
    const AchievementProgressStore store(dir / "data/Achievements/progress.json");
    EXPECT_EQ(store.read(), AchievementProgressFileRead::missing());

    store.reset();
    EXPECT_EQ(fileText(store.fileURL()), R"({"acceptedOccurrenceIDs":[],"records":[],"revision":1,"schemaVersion":1})");

    AchievementProgressState state;
    state.records[AchievementID{"x"}] = {2, achievementTime(0), {}};
    store.write(state, 41);
    EXPECT_EQ(store.read(), AchievementProgressFileRead::ready(state, 41));
    store.reset();
    EXPECT_EQ(store.read(), AchievementProgressFileRead::ready({}, 42));
    // Nothing but the document is left in the folder.
    EXPECT_EQ(filesStartingWith(store.fileURL().parent_path(), "").size(), 1u);
}

TEST(AchievementProgressStore, NewerSchemaIsNeverReplaced) {
    TemporaryDirectory dir;
    const AchievementProgressStore store(dir / "progress.json");
    const std::string newer = R"({"schemaVersion":2,"whatever":[1,2,3]})";
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), newer));
    EXPECT_EQ(store.read(), AchievementProgressFileRead::unsupportedSchema(2));
    try {
        store.reset();
        FAIL() << "reset replaced a newer document";
    } catch (const AchievementProgressStoreError& error) {
        EXPECT_EQ(error.schemaVersion, 2);
    }
    EXPECT_EQ(fileText(store.fileURL()), newer);
}

TEST(AchievementProgressStore, CorruptDocumentIsMovedAsideBeforeANewOneIsWritten) {
    TemporaryDirectory dir;
    const AchievementProgressStore store(dir / "progress.json");
    const std::string damaged = R"({"schemaVersion":1,"revision":9,"records":[{"id":"x","count":3}],"acceptedOccurrence)";
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), damaged));
    const auto before = store.read();
    ASSERT_EQ(before.status, Status::corrupt);

    CapturedLog log;
    EXPECT_EQ(store.writeSuccessor(before, AchievementProgressState::empty), 1);
    EXPECT_EQ(store.read(), AchievementProgressFileRead::ready({}, 1));
    const auto aside = filesStartingWith(dir.path(), "progress.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside.front()), damaged);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.front().find("moved aside"), std::string::npos);
}

TEST(AchievementProgressStore, WriteFailuresAreThrown) {
    TemporaryDirectory dir;
    ASSERT_TRUE(AtomicFile::write(dir / "blocker", "a file where the folder should be"));
    const AchievementProgressStore store(dir / "blocker/Achievements/progress.json");
    EXPECT_THROW(store.write(AchievementProgressState::empty, 1), AchievementDocumentError);
    EXPECT_THROW(store.reset(), AchievementDocumentError);

    AchievementProgressState unencodable;
    unencodable.acceptedOccurrenceIDs.insert(AchievementEventID{"\xc3"});
    const AchievementProgressStore fine(dir / "progress.json");
    EXPECT_THROW(fine.write(unencodable, 1), AchievementDocumentError);
    EXPECT_FALSE(fs::exists(fine.fileURL()));
}

TEST(AchievementPresentationStore, LivesBesideTheProgressDocument) {
    const AppPaths paths("com.zentrova.DesktopGlimmets");
    EXPECT_EQ(AchievementPresentationStore::desktopFileURL(paths),
              paths.dataDirectory() / "Achievements" / "presentation.json");
    EXPECT_EQ(AchievementProgressStore::desktopFileURL(paths), paths.dataDirectory() / "Achievements" / "progress.json");

    TemporaryDirectory dir;
    const AchievementPresentationStore store(dir / "presentation.json");
    store.reset();
    EXPECT_EQ(fileText(store.fileURL()), R"({"revision":1,"schemaVersion":1,"unreadAchievementIDs":[]})");
}
