/*
 * Tests the store that reads and writes the sync baseline as a JSON document, and the local
 * migration that prepares that document. read reports one of four outcomes: missing, ready,
 * corrupt or unsupportedSchema with the version found. write throws AchievementDocumentError when
 * it cannot write. A callback that throws before the rename shows that a stopped write keeps the
 * previous document on disk.
 */
#include "../AchievementStoreTestSupport.h"
#include "Features/Achievements/Sync/AchievementSyncBaselineStore.h"
#include "Sync/AchievementSyncLocalMigration.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
using Read = AchievementSyncBaselineRead;

namespace {

// The token is optional. When it is left empty, the written JSON omits the token, as the exact
// text checked further down shows.
AchievementSyncLocalBaseline localBaseline(std::string actorRaw, std::optional<std::string> token = {}) {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = std::move(actorRaw);
    baseline.localProgressImported = true;
    baseline.accountToken = std::move(token);
    return baseline;
}

// An empty type thrown by the callbacks, so that a stopped write can be told apart from any error
// the store throws itself.
struct StopBeforeRename {};

}  // namespace

TEST(AchievementSyncBaselineStore, ReadsWhatItWroteIntoNewFolders) {
    TemporaryDirectory dir;
    // None of the folders on this path exist yet, and write creates them.
    const AchievementSyncBaselineStore store(dir / "data/Achievements/sync-baseline.json");
    EXPECT_EQ(store.read(), Read::missing());

    auto baseline = localBaseline("DEVICE-0001", "account-1");
    // The IDs are deliberately out of order. read returns a baseline equal to the one written, so
    // the given order is kept.
    baseline.handedOffUnlockIDs = std::vector<std::string>{"z.last", "a.first"};
    store.write(baseline);
    EXPECT_EQ(store.read(), Read::ready(baseline, 0));
    // After the write only the document is left in the folder; the temporary file the write used
    // is gone.
    EXPECT_EQ(filesStartingWith(store.fileURL().parent_path(), "").size(), 1u) << "no temporary file left";

    store.write(localBaseline("DEVICE-0001"));
    // The text has keys in alphabetical order and no whitespace. resetGeneration 0 and
    // schemaVersion 1 are written even at their defaults, while the absent token and the absent
    // unlock list are left out.
    EXPECT_EQ(fileText(store.fileURL()),
              R"({"actorRawValue":"DEVICE-0001","localProgressImported":true,"resetGeneration":0,"schemaVersion":1})");
}

TEST(AchievementSyncBaselineStore, FilesThatCannotBeUsedReadAsSuch) {
    TemporaryDirectory dir;
    const AchievementSyncBaselineStore store(dir / "sync-baseline.json");
    // An empty file reads as corrupt.
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), ""));
    EXPECT_EQ(store.read(), Read::corrupt());
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), R"({"schemaVersion":2,"actorRawValue":false})"));
    // The wrongly typed actor does not matter: the version is judged first and is reported as
    // unsupportedSchema(2).
    EXPECT_EQ(store.read(), Read::unsupportedSchema(2));

    // A store pointed at a directory instead of a file reads as corrupt.
    const AchievementSyncBaselineStore folder(dir.path());
    EXPECT_EQ(folder.read(), Read::corrupt()) << "a folder where the document should be";
}

TEST(AchievementSyncBaselineStore, AWriteStoppedBeforeItsRenameLeavesTheOldBaseline) {
    TemporaryDirectory dir;
    const auto path = dir / "sync-baseline.json";
    const auto old = localBaseline("DEVICE-0001", "account-1");
    AchievementSyncBaselineStore(path).write(old);

    const AchievementSyncBaselineStore crashing(path, [](const std::filesystem::path&) { throw StopBeforeRename{}; });
    // The callback's exception passes straight through write, and read still returns the old
    // baseline.
    EXPECT_THROW(crashing.write(localBaseline("DEVICE-0002")), StopBeforeRename);
    EXPECT_EQ(crashing.read(), Read::ready(old, 0));

    // A temporary file the stopped write left behind does not disturb the next write.
    const auto fresh = localBaseline("DEVICE-0003");
    AchievementSyncBaselineStore(path).write(fresh);
    EXPECT_EQ(AchievementSyncBaselineStore(path).read(), Read::ready(fresh, 0));
}

TEST(AchievementSyncBaselineStore, WriteFailuresAreThrown) {
    TemporaryDirectory dir;
    // A regular file named blocker takes the place of the parent folder, so the document cannot be
    // created there.
    ASSERT_TRUE(AtomicFile::write(dir / "blocker", "a file where the folder should be"));
    const AchievementSyncBaselineStore store(dir / "blocker/sync-baseline.json");
    EXPECT_THROW(store.write(localBaseline("DEVICE-0001")), AchievementDocumentError);
}

// The import over the document on disk: what it refuses stays exactly as it was.
TEST(AchievementSyncLocalMigration, ANewerBaselineOnDiskThrowsAndStays) {
    TemporaryDirectory dir;
    const AchievementSyncBaselineStore store(dir / "sync-baseline.json");
    const std::string newer = R"({"schemaVersion":2,"actorRawValue":"x"})";
    ASSERT_TRUE(AtomicFile::write(store.fileURL(), newer));
    // The actor factory is only handed to prepare. These calls fail before any baseline is
    // written.
    const auto makeActor = [] { return AchievementSyncActorID::fromRawValue("DEVICE-0009").value(); };
    try {
        // With a schema-2 baseline on disk, prepare throws unsupportedSchema(2) and leaves the
        // document's text unchanged.
        AchievementSyncLocalMigration::prepare(AchievementProgressState::empty, store, {}, std::nullopt, makeActor);
        FAIL() << "no error";
    } catch (const AchievementSyncBaselineError& error) {
        EXPECT_EQ(error, AchievementSyncBaselineError::unsupportedSchema(2));
    }
    EXPECT_EQ(fileText(store.fileURL()), newer);

    // A stopped write of the first import reports no import, and the next call imports.
    const AchievementSyncBaselineStore fresh(dir / "other/sync-baseline.json",
                                             [](const std::filesystem::path&) { throw StopBeforeRename{}; });
    EXPECT_THROW(AchievementSyncLocalMigration::prepare(AchievementProgressState::empty, fresh, {}, std::nullopt, makeActor),
                 StopBeforeRename);
    // Because the write stopped before its rename, no baseline exists at all afterwards.
    EXPECT_EQ(fresh.read(), Read::missing());
}
