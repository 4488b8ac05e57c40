/*
 * Tests the per-account cache, which parks a copy of the progress document together with a sync
 * baseline under an account token and can later restore both. Each test builds a Device whose
 * three stores share one temporary folder: the baseline path is derived from the progress path,
 * and the cache path from the baseline path. park reads whatever the progress document holds at
 * that moment and rewrites the cache file. restore writes the parked baseline and then the parked
 * progress. The tests also cover token order, how odd records are cleaned up, failures that leave
 * every file as it was, and unusable cache files that are moved aside.
 */
#include "../AchievementStoreTestSupport.h"
#include "Features/Achievements/Sync/AchievementSyncAccountCacheStore.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Sets only the actor and the imported flag and leaves every other field at its default, so two
// calls with the same actor compare equal. Parked and restored baselines can then be checked with
// EXPECT_EQ.
AchievementSyncLocalBaseline baselineOf(std::string actorRaw) {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = std::move(actorRaw);
    baseline.localProgressImported = true;
    return baseline;
}

// The live documents and the cache of one device, in a temporary folder.
struct Device {
    TemporaryDirectory dir;
    // Members are built in declaration order, so dir must come first. Each later store takes its
    // path from the store declared before it.
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    AchievementSyncBaselineStore baseline{AchievementSyncBaselineStore::fileURLBeside(progress.fileURL())};
    AchievementSyncAccountCacheStore cache{AchievementSyncAccountCacheStore::fileURLBeside(baseline.fileURL())};

    // Returns the tokens in the order parkedAccounts lists them, which is how the tests check the
    // parking order.
    std::vector<std::string> tokens() const {
        std::vector<std::string> list;
        for (const auto& account : cache.parkedAccounts()) list.push_back(account.token);
        return list;
    }
};

// A state built with count n has one record with count n and one accepted occurrence named after
// n. States with different counts therefore differ in both their records and their occurrences.
AchievementProgressState progressWith(std::int64_t count) {
    AchievementProgressState state;
    state.records[AchievementID{"slime.nineSplats"}] = {count, achievementTime(0), {}};
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"occurrence-" + std::to_string(count)});
    return state;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(AchievementSyncAccountCacheStore, ParkingKeepsOneEntryPerTokenInParkingOrder) {
    Device device;
    // The cache's file name is fixed, and the aside names in the unusable-cache test are built
    // from it.
    EXPECT_EQ(device.cache.fileURL().filename(), "sync-account-cache.json");
    device.progress.write(progressWith(1), 4);
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    device.progress.write(progressWith(2), 5);
    // Parking a token that is already parked replaces its entry with the current document: the
    // single entry now has revision 5 and count 2.
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    const auto parked = device.cache.parkedAccounts();
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(parked[0].revision, 5);
    EXPECT_EQ(parked[0].records.at(0).count, 2);

    device.cache.park("B", baselineOf("DEVICE-000B"), device.progress);
    device.cache.park("a", baselineOf("DEVICE-000a"), device.progress);
    // Parking "A" again removes its earlier place and appends it, so the order is B, a, A and not
    // A, B, a. Tokens are compared case-sensitively.
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    EXPECT_EQ(device.tokens(), (Tokens{"B", "a", "A"})) << "tokens differ in letter case";
}

TEST(AchievementSyncAccountCacheStore, ParksWhatTheProgressDocumentHolds) {
    Device device;
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    auto parked = device.cache.parkedAccounts();
    ASSERT_EQ(parked.size(), 1u);
    // With no progress document on disk, the entry records revision 1 and two empty lists.
    EXPECT_EQ(parked[0], (AchievementSyncParkedAccount{"A", baselineOf("DEVICE-000A"), 1, {}, {}})) << "no progress document";

    AchievementProgressState odd;
    odd.records[AchievementID{"x"}] = {-3, std::nullopt, {}};
    odd.records[AchievementID{""}] = {5, std::nullopt, {}};
    device.progress.write(odd, 3);
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    parked = device.cache.parkedAccounts();
    ASSERT_EQ(parked.size(), 1u);
    // The negative count is stored as 0, and the record whose ID is empty is dropped, so only "x"
    // remains.
    EXPECT_EQ(parked[0].records, (std::vector<AchievementProgressFileRecord>{{"x", 0, std::nullopt, std::nullopt}}));

    const std::string cacheBefore = fileText(device.cache.fileURL());
    const std::string newer = R"({"schemaVersion":2,"records":"later"})";
    ASSERT_TRUE(AtomicFile::write(device.progress.fileURL(), newer));
    // A progress document with schema 2 makes park throw AchievementProgressStoreError. The cache
    // text and the progress text both stay exactly as they were.
    EXPECT_THROW(device.cache.park("B", baselineOf("DEVICE-000B"), device.progress), AchievementProgressStoreError);
    EXPECT_EQ(fileText(device.cache.fileURL()), cacheBefore);
    EXPECT_EQ(fileText(device.progress.fileURL()), newer);
}

TEST(AchievementSyncAccountCacheStore, RestoreWritesTheBaselineThenTheProgressAtItsRevision) {
    Device device;
    device.progress.write(progressWith(7), 12);
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);

    device.progress.write(progressWith(1), 2);
    device.baseline.write(baselineOf("DEVICE-000B"));
    const std::string progressBefore = fileText(device.progress.fileURL());
    const std::string baselineBefore = fileText(device.baseline.fileURL());
    // Restoring a token that was never parked returns false and writes neither document.
    EXPECT_FALSE(device.cache.restore("a", device.baseline, device.progress)) << "never parked";
    EXPECT_EQ(fileText(device.progress.fileURL()), progressBefore);
    EXPECT_EQ(fileText(device.baseline.fileURL()), baselineBefore);

    EXPECT_TRUE(device.cache.restore("A", device.baseline, device.progress));
    EXPECT_EQ(device.baseline.read(), AchievementSyncBaselineRead::ready(baselineOf("DEVICE-000A"), 0));
    // Progress is restored at its parked revision 12, not at the revision that followed the live
    // document's 2.
    EXPECT_EQ(device.progress.read(), AchievementProgressFileRead::ready(progressWith(7), 12));
    EXPECT_EQ(device.tokens(), Tokens{"A"}) << "the entry stays";
}

TEST(AchievementSyncAccountCacheStore, AnUnusableCacheReadsEmptyAndIsMovedAsideBeforeTheNextPark) {
    struct Case {
        std::string bytes;
        std::string aside;
    };
    // A schema-1 cache whose entry lacks its fields is corrupt, text that is not JSON is corrupt,
    // and schema 2 is unsupported. In every case the cache reads as empty and restore fails.
    for (const Case& c : std::vector<Case>{{R"({"accounts":[{"token":"Z"}],"schemaVersion":1})", "corrupt"},
                                           {"not json", "corrupt"},
                                           {R"({"accounts":[],"schemaVersion":2})", "unsupported"}}) {
        Device device;
        ASSERT_TRUE(AtomicFile::write(device.cache.fileURL(), c.bytes));
        EXPECT_TRUE(device.cache.parkedAccounts().empty()) << c.bytes;
        EXPECT_FALSE(device.cache.restore("Z", device.baseline, device.progress));

        // The next park starts from an empty list, so only A is parked.
        device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
        EXPECT_EQ(device.tokens(), Tokens{"A"});
        // The old bytes now sit, unchanged, in exactly one file named sync-account-cache.json.
        // followed by the kind, a dash and a suffix.
        const auto aside = filesStartingWith(device.cache.fileURL().parent_path(), "sync-account-cache.json." + c.aside + "-");
        ASSERT_EQ(aside.size(), 1u) << c.bytes;
        EXPECT_EQ(fileText(aside[0]), c.bytes);
    }
}

TEST(AchievementSyncAccountCacheStore, AParkStoppedBeforeItsRenameLeavesTheOldCache) {
    Device device;
    device.cache.park("A", baselineOf("DEVICE-000A"), device.progress);
    // The second argument is a callback that receives a path and throws here, which stops the park
    // before its rename. The exception reaches the caller, and the cache still lists only A.
    const AchievementSyncAccountCacheStore crashing(device.cache.fileURL(),
                                                    [](const std::filesystem::path&) { throw std::runtime_error("stop"); });
    EXPECT_THROW(crashing.park("B", baselineOf("DEVICE-000B"), device.progress), std::runtime_error);
    EXPECT_EQ(device.tokens(), Tokens{"A"});
}
