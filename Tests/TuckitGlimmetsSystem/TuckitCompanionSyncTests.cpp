/*
 * Tests `TuckitCompanionSync`: `reconcile` fetches the stored record, merges it with the local one
 * and saves the result, and `makeRecord` and the reset helpers build and store records.
 * `CountingTransport` wraps the in-memory transport so each case can count the fetches and saves
 * that reach it. One test runs `reconcile` over the cloud transport to show that an unreadable
 * cloud record is replaced. The failure tests check what `reconcile` returns and stores when the
 * fetch or the save throws.
 */
#include "TuckitCompanionSync.h"

#include "CloudKitTuckitSyncTransport.h"
#include "InMemoryCloudRecordDatabase.h"
#include "TuckitSyncTestRecords.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace glimmets;
using glimmets::testsupport::liveTuckitRecord;
using Operation = InMemoryCloudRecordDatabase::Operation;

namespace {

constexpr double syncNow = 10'000;

// Counts the calls that reach the store.
class CountingTransport final : public TuckitSyncTransport {
public:
    explicit CountingTransport(std::optional<TuckitSyncRecord> stored = std::nullopt) : memory(std::move(stored)) {}

    std::optional<TuckitSyncRecord> fetch() override {
        ++fetches;
        return memory.fetch();
    }
    void save(const TuckitSyncRecord& record) override {
        ++saves;
        memory.save(record);
    }

    InMemoryTuckitSyncTransport memory;
    int fetches = 0;
    int saves = 0;
};

}  // namespace

// Every case expects exactly one fetch and one save, even when the stored record already equals
// the result.
TEST(TuckitCompanionSync, ReconcileMergesAndAlwaysSavesAfterASuccessfulFetch) {
    const auto local = liveTuckitRecord(10, 20);
    auto refused = liveTuckitRecord(900, 900);
    // Its times of 900 are newer than the local ones, but the unknown species makes it refused, so
    // the local record replaces it.
    refused.speciesId = "not-a-species";
    auto remoteOrigin = liveTuckitRecord(15, 20);
    remoteOrigin.originX = -40;
    auto merged = local;
    // The remote origin group is newer (15 against 10), so its originX of -40 and its time are
    // taken. The care times tie at 20, so the local care group stays.
    merged.originX = -40, merged.originUpdatedAt = 15;

    struct Case {
        const char* name;
        std::optional<TuckitSyncRecord> stored;
        TuckitSyncRecord expected;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, local},
        {"the same record stored", local, local},
        {"refused remote is overwritten", refused, local},
        {"groups merged", remoteOrigin, merged},
        {"a newer remote tombstone comes back", TuckitSyncRecord::tombstone(25, "paratrooper"),
         TuckitSyncRecord::tombstone(25, "paratrooper")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTransport transport(c.stored);
        EXPECT_EQ(TuckitCompanionSync::reconcile(local, transport, syncNow), c.expected);
        EXPECT_EQ(transport.fetches, 1);
        EXPECT_EQ(transport.saves, 1);
        EXPECT_EQ(transport.memory.stored, c.expected);
    }
}

// A failed fetch returns the local record and skips the save. A failed save still returns the
// merge, which here is `remote` because it is newer in both groups, and leaves the store as it
// was.
TEST(TuckitCompanionSync, ReconcileFailures) {
    const auto local = liveTuckitRecord(10, 20);
    const auto remote = liveTuckitRecord(50, 50);

    CountingTransport failingFetch(remote);
    failingFetch.memory.fetchError = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_EQ(TuckitCompanionSync::reconcile(local, failingFetch, syncNow), local);
    EXPECT_EQ(failingFetch.saves, 0);

    CountingTransport failingSave(remote);
    failingSave.memory.saveError = std::make_exception_ptr(std::runtime_error("quota"));
    EXPECT_EQ(TuckitCompanionSync::reconcile(local, failingSave, syncNow), remote);
    EXPECT_EQ(failingSave.saves, 1);
    EXPECT_EQ(failingSave.memory.stored, remote);

    NullTuckitSyncTransport none;
    EXPECT_EQ(TuckitCompanionSync::reconcile(local, none, syncNow), local);
}

// The string `careLastTick` makes the stored record unreadable, so `reconcile` treats it as absent
// and saves the local record over it.
TEST(TuckitCompanionSync, ReconcileOverwritesAnUnreadableCloudRecord) {
    auto database = std::make_shared<InMemoryCloudRecordDatabase>();
    database->put(CloudRecord{"TuckitCompanion", "current", std::string("t"),
                              {{"originX", 1.0}, {"originY", 2.0}, {"hunger", 1.0}, {"energy", 1.0},
                               {"happiness", 1.0}, {"careLastTick", std::string("yesterday")}}});
    CloudKitTuckitSyncTransport transport(database, [] { return syncNow; });
    const auto local = liveTuckitRecord();
    EXPECT_EQ(TuckitCompanionSync::reconcile(local, transport, syncNow), local);
    EXPECT_EQ(transport.fetch(), local);
    // One fetch by the reconcile, one inside the save, one just now.
    EXPECT_EQ(database->callCount(Operation::fetch), 3);
}

// The care state supplies the meters, the last care tick, the play count and the sticker flag. The
// last two arguments of `makeRecord` become the origin and care times, as 3 and 4 show.
TEST(TuckitCompanionSync, MakeRecordAndResets) {
    const TuckitCareState care{0.75, 0.5, 0.25, 90, 7, true};
    EXPECT_EQ(TuckitCompanionSync::makeRecord(320, 48.5, care, true, 100, 100), liveTuckitRecord());
    const auto hidden = TuckitCompanionSync::makeRecord(1, 2, care, false, 3, 4);
    EXPECT_FALSE(hidden.isGlimmetVisible);
    EXPECT_EQ(hidden.originUpdatedAt, 3);
    EXPECT_EQ(hidden.careUpdatedAt, 4);
    EXPECT_FALSE(hidden.isTombstone());

    NullTuckitSyncTransport none;
    // With nothing to reset, the best-effort reset over the null transport reports success.
    EXPECT_TRUE(TuckitCompanionSync::resetCloudCompanionBestEffort(none, 500));

    InMemoryTuckitSyncTransport memory(liveTuckitRecord());
    EXPECT_TRUE(TuckitCompanionSync::resetCloudCompanionBestEffort(memory, 500));
    EXPECT_EQ(memory.stored, TuckitSyncRecord::tombstone(500, "paratrooper"));

    // Once the save fails, the best-effort form returns false, the plain form throws the same
    // error, and the tombstone from time 500 stays stored.
    memory.saveError = std::make_exception_ptr(std::runtime_error("signed out"));
    EXPECT_FALSE(TuckitCompanionSync::resetCloudCompanionBestEffort(memory, 600));
    EXPECT_THROW(TuckitCompanionSync::resetCloudCompanion(memory, 600), std::runtime_error);
    EXPECT_EQ(memory.stored, TuckitSyncRecord::tombstone(500, "paratrooper"));
}
