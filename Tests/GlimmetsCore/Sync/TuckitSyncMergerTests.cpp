/*
 * Checks how TuckitSyncMerger::resolve chooses between an optional local and an optional remote
 * record. Only the remote is validated. A tombstone and a live copy compete by deletedAt against
 * contentUpdatedAt. Two live copies merge their origin group and their care group separately, each
 * by its own update time.
 */
#include "Sync/TuckitSyncMerger.h"

#include "TuckitSyncTestRecords.h"

#include <gtest/gtest.h>

using namespace glimmets;
using glimmets::testsupport::liveTuckitRecord;

namespace {

constexpr double mergeTime = 10'000;

// The species id is well-formed but not in the catalogue, so the validator refuses the record as
// unknown.
TuckitSyncRecord refused() {
    auto record = liveTuckitRecord(500, 500);
    record.speciesId = "not-a-catalogued-species";
    return record;
}

// Fixes the merge time so each case reads as a plain local and remote pair.
std::optional<TuckitSyncRecord> resolve(const std::optional<TuckitSyncRecord>& local,
                                        const std::optional<TuckitSyncRecord>& remote) {
    return TuckitSyncMerger::resolve(local, remote, mergeTime);
}

}  // namespace

TEST(TuckitSyncMerger, OnlyTheRemoteIsValidated) {
    const auto remote = liveTuckitRecord(200, 200);
    EXPECT_EQ(resolve(std::nullopt, std::nullopt), std::nullopt);
    // An absent local takes a valid remote, but a refused remote is dropped, which leaves nothing.
    EXPECT_EQ(resolve(std::nullopt, remote), remote);
    EXPECT_EQ(resolve(std::nullopt, refused()), std::nullopt);
    EXPECT_EQ(resolve(remote, std::nullopt), remote);

    // A local copy the validator would refuse is still kept against a refused remote.
    auto badLocal = liveTuckitRecord(100, 100);
    // Hunger 7 is past the 0 to 1 meter range, yet the local comes back as it is.
    badLocal.hunger = 7;
    EXPECT_EQ(resolve(badLocal, refused()), badLocal);
}

TEST(TuckitSyncMerger, TombstonesAgainstContentTimes) {
    constexpr double T = 1000;
    const auto tombstone = TuckitSyncRecord::tombstone(T, "paratrooper");
    struct Case {
        const char* name;
        std::optional<TuckitSyncRecord> local, remote;
        std::optional<TuckitSyncRecord> expected;
    };
    // Ties go to the tombstone from either side: olderLive's content time is max(T, T - 1) = T,
    // which equals the deletion time.
    const auto olderLive = liveTuckitRecord(T, T - 1);
    const auto newerLive = liveTuckitRecord(T, T + 1);
    const auto laterTombstone = TuckitSyncRecord::tombstone(T + 5, "paratrooper");
    // liveTuckitRecord(T + 1, 0) shows that the origin time alone can outdate a tombstone. The
    // duve tombstone differs only by species, so the tie case shows which side stayed.
    const std::vector<Case> cases = {
        {"local tombstone, remote content not newer", tombstone, olderLive, tombstone},
        {"local tombstone, remote content newer", tombstone, newerLive, newerLive},
        {"local tombstone, remote origin newer", tombstone, liveTuckitRecord(T + 1, 0), liveTuckitRecord(T + 1, 0)},
        {"remote tombstone, local content not newer", olderLive, tombstone, tombstone},
        {"remote tombstone, local content equal", liveTuckitRecord(T, T), tombstone, tombstone},
        {"remote tombstone, local content newer", newerLive, tombstone, newerLive},
        {"equal tombstones keep the local", tombstone, TuckitSyncRecord::tombstone(T, "duve"), tombstone},
        {"a later remote tombstone wins", tombstone, laterTombstone, laterTombstone},
        {"a later local tombstone wins", laterTombstone, tombstone, laterTombstone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolve(c.local, c.remote), c.expected);
    }
}

TEST(TuckitSyncMerger, LiveCopiesMergeGroupByGroup) {
    auto local = liveTuckitRecord(10, 20);
    auto remote = liveTuckitRecord(15, 20);
    remote.originX = -40, remote.originY = 900;
    remote.hunger = 0.1, remote.playCount = 99, remote.isGlimmetVisible = false;
    remote.speciesId = "duve";

    // Origin from the remote (later), care from the local (equal), species from the remote (equal care).
    auto expected = local;
    // Origin time 15 beats 10, so the remote coordinates and time come in. The care times tie at
    // 20, so the local care stays.
    expected.originX = -40, expected.originY = 900, expected.originUpdatedAt = 15;
    expected.speciesId = "duve";
    EXPECT_EQ(resolve(local, remote), expected);

    // Care strictly later on the remote: all seven care fields and its time come along.
    remote.careUpdatedAt = 21;
    remote.careLastTick = 19, remote.energy = 0.9, remote.happiness = 0.8, remote.unlockedStickerDazovov = false;
    // The remote origin time 15 also beats 10, so the result is the remote record entirely.
    expected = remote;
    EXPECT_EQ(resolve(local, remote), expected);

    // Local care later and origin later: everything local, species included.
    local.originUpdatedAt = 30, local.careUpdatedAt = 30;
    EXPECT_EQ(resolve(local, remote), local);
}
