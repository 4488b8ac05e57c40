/*
 * Tests the two sync transports. The null transport fails every fetch and save as unavailable. The
 * in-memory transport holds at most one remote payload and issues numeric change tags, and it
 * refuses a save whose expected tag does not match the stored one. Its test hooks (replaceStored,
 * dropStored, replaceBeforeNextSave, fetchHook) stand in for another device writing between calls.
 * The tests pin how each hook affects the stored record and the next tag.
 */
#include "Sync/AchievementSyncTransport.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Failure = AchievementSyncTransportFailure;

namespace {

const AchievementID landed{"paratrooper.firstLanding"};

// The only record is unlocked exactly when revision > 0, so snapshots at different revisions
// compare unequal.
AchievementSyncSnapshot snapshotAt(std::int64_t revision) {
    return acceptedOf({{landed, AchievementSyncProgress::boolean(revision > 0)}}, revision).snapshot;
}

// Pairs a snapshot with a change tag, the shape that save returns and that fetch and conflicts
// carry.
AchievementSyncRemotePayload payload(std::int64_t revision, std::string tag) { return {snapshotAt(revision), std::move(tag)}; }

// The failure a save throws; fails the test when it throws none.
Failure saveFailure(AchievementSyncTransport& transport, const std::optional<std::string>& expected) {
    try {
        transport.save(snapshotAt(9), expected);
    } catch (const Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the save succeeded";
    // ADD_FAILURE has already failed the test; this value only satisfies the return type.
    return Failure::cancelled();
}

}  // namespace

TEST(AchievementSyncTransport, NullTransportIsAlwaysUnavailable) {
    NullAchievementSyncTransport transport;
    try {
        transport.fetch();
        FAIL() << "the fetch succeeded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure, Failure::unavailable());
    }
    EXPECT_EQ(saveFailure(transport, std::nullopt), Failure::unavailable());
    EXPECT_EQ(saveFailure(transport, "1"), Failure::unavailable());
}

// Tags start at "1" and rise by one per successful save. The first save expects no tag because
// nothing is stored yet.
TEST(AchievementSyncTransport, InMemoryTagsCountUpFromOne) {
    InMemoryAchievementSyncTransport transport;
    EXPECT_EQ(transport.fetch(), std::nullopt);
    EXPECT_EQ(transport.save(snapshotAt(1), std::nullopt), payload(1, "1"));
    EXPECT_EQ(transport.save(snapshotAt(2), "1"), payload(2, "2"));
    EXPECT_EQ(transport.fetch(), payload(2, "2"));
    EXPECT_EQ(transport.saveCount(), 2);
}

TEST(AchievementSyncTransport, InMemoryRefusesAStaleOrMissingTag) {
    // A stale tag and a missing tag are both conflicts. Each carries the stored payload, so the
    // caller can merge with it.
    InMemoryAchievementSyncTransport transport(payload(3, "7"));
    EXPECT_EQ(saveFailure(transport, "6"), Failure::conflict(payload(3, "7")));
    EXPECT_EQ(saveFailure(transport, std::nullopt), Failure::conflict(payload(3, "7")));
    EXPECT_EQ(transport.saveCount(), 2) << "failed saves are counted";
    EXPECT_EQ(transport.stored(), payload(3, "7"));
    // The failures issued no tag.
    EXPECT_EQ(transport.save(snapshotAt(4), "7"), payload(4, "8"));

    InMemoryAchievementSyncTransport empty;
    // With no record stored, expecting some tag is unavailable rather than a conflict.
    EXPECT_EQ(saveFailure(empty, "3"), Failure::unavailable()) << "a tag but no record";
    EXPECT_EQ(empty.stored(), std::nullopt);
    EXPECT_EQ(empty.save(snapshotAt(1), std::nullopt).changeTag, "1");
}

// A stored tag that is a whole decimal integer, with at most one leading sign, is followed by its
// successor. Anything else restarts at "1": letters, a trailing space, two signs, an empty tag, or
// a value too large to parse.
TEST(AchievementSyncTransport, InMemoryStartsAfterANumericStoredTag) {
    struct Case {
        std::string storedTag;
        std::string nextTag;
    };
    for (const Case& c : std::vector<Case>{{"41", "42"}, {"+41", "42"}, {"-5", "-4"}, {"a1", "1"}, {"", "1"},
                                           {"4 ", "1"}, {"+-4", "1"}, {"99999999999999999999", "1"}}) {
        InMemoryAchievementSyncTransport transport(payload(1, c.storedTag));
        EXPECT_EQ(transport.save(snapshotAt(2), c.storedTag).changeTag, c.nextTag) << "stored tag " << c.storedTag;
    }
}

// Replacing the record can only raise the counter. "5" would give 6, but the counter is already at
// 9. "20" lifts it to 21, and the non-numeric "x" leaves it to continue at 22.
TEST(AchievementSyncTransport, ReplaceStoredNeverLowersTheNextTag) {
    InMemoryAchievementSyncTransport transport(payload(1, "8"));  // next tag 9
    transport.replaceStored(payload(2, "5"));
    EXPECT_EQ(transport.save(snapshotAt(3), "5").changeTag, "9");
    transport.replaceStored(payload(4, "20"));
    EXPECT_EQ(transport.save(snapshotAt(5), "20").changeTag, "21");
    transport.replaceStored(payload(6, "x"));
    EXPECT_EQ(transport.save(snapshotAt(7), "x").changeTag, "22");

    // Clears the record but not the counter, so the next save gets "23".
    transport.dropStored();
    EXPECT_EQ(transport.fetch(), std::nullopt);
    EXPECT_EQ(transport.save(snapshotAt(8), std::nullopt).changeTag, "23") << "dropping keeps the tags";
    // Four saves succeeded in this test, with tags 9, 21, 22 and 23.
    EXPECT_EQ(transport.saveCount(), 4);
}

TEST(AchievementSyncTransport, ReplaceBeforeNextSaveGoesInBeforeTheCheck) {
    InMemoryAchievementSyncTransport transport;
    const auto fetchedTag = transport.save(snapshotAt(1), std::nullopt).changeTag;
    // The payload is installed at the start of the next save, ahead of the tag check. The caller's
    // fetched tag "1" then no longer matches "99", so the save conflicts.
    transport.replaceBeforeNextSave = payload(5, "99");
    EXPECT_EQ(saveFailure(transport, fetchedTag), Failure::conflict(payload(5, "99")));
    // The field is one-shot and is cleared once used.
    EXPECT_EQ(transport.replaceBeforeNextSave, std::nullopt);
    EXPECT_EQ(transport.stored(), payload(5, "99")) << "the other device's record stays";
    // Installing it did not move the tags.
    EXPECT_EQ(transport.save(snapshotAt(6), "99").changeTag, "2");
}

TEST(AchievementSyncTransport, FetchHookRunsBeforeEveryFetch) {
    InMemoryAchievementSyncTransport transport;
    int calls = 0;
    // The hook runs inside each fetch before the record is read, so the first fetch already
    // returns what it installed.
    transport.fetchHook = [&] {
        ++calls;
        transport.replaceStored(payload(1, "3"));
    };
    EXPECT_EQ(transport.fetch(), payload(1, "3"));
    transport.fetch();
    EXPECT_EQ(calls, 2);
}
