// The process-wide harmless-mischief log: duplicates refused, each occurrence handed out once and in
// record order, reset, the caps that keep it bounded without losing what waits, two threads at once,
// and the category's raw values.

#include "World/HarmlessMischiefLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace glimmets {
namespace {

// Gives each n its own id by writing n big-endian into bytes 12 to 15. For example, n = 258 puts
// 0x00, 0x00, 0x01, 0x02 there, and every other byte except byte 0 stays zero.
Uuid idOf(std::uint32_t n) {
    Uuid::Bytes bytes{};
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(12 + i)] = static_cast<std::uint8_t>(n >> (8 * (3 - i)));
    bytes[0] = 1;  // never the nil id
    return Uuid(bytes);
}

// Occurrences built here differ only by id and tick, with the same actor, category and context, so
// whole values can be compared.
HarmlessMischiefOccurrence occurrence(std::uint32_t n, std::uint64_t tick = 0) {
    return {.occurrenceID = idOf(n),
            .actorInstanceID = idOf(1'000'000),
            .category = HarmlessMischiefCategory::checkIfNoticed,
            .semanticTick = tick,
            .context = HarmlessMischiefBoundedContext{"grandson.checkNoticed"}};
}

// Reduces a batch to its ids so order and membership can be compared in one expectation.
std::vector<Uuid> idsOf(const std::vector<HarmlessMischiefOccurrence>& list) {
    std::vector<Uuid> out;
    for (const auto& o : list) out.push_back(o.occurrenceID);
    return out;
}

// The log is static state shared by the process, so it is reset before and after each test to keep
// tests from seeing each other's records.
struct HarmlessMischiefLogTest : ::testing::Test {
    void SetUp() override { HarmlessMischiefLog::reset(); }
    void TearDown() override { HarmlessMischiefLog::reset(); }
};

// Duplicates are judged on occurrenceID alone: id 1 with another tick and category is refused, and
// id 2 with identical fields is accepted.
TEST_F(HarmlessMischiefLogTest, ADuplicateIdIsRefusedAndHandedOutOnceWhileEqualFieldsWithOtherIdsAreKept) {
    EXPECT_TRUE(HarmlessMischiefLog::record(occurrence(1)));
    HarmlessMischiefOccurrence sameId = occurrence(1, 99);
    sameId.category = HarmlessMischiefCategory::playfulTease;
    EXPECT_FALSE(HarmlessMischiefLog::record(sameId)) << "only the id is looked at";
    EXPECT_TRUE(HarmlessMischiefLog::record(occurrence(2))) << "other id, otherwise equal";
    const auto batch = HarmlessMischiefLog::consumeNew();
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0], occurrence(1));
    EXPECT_TRUE(HarmlessMischiefLog::consumeNew().empty()) << "a second look gives nothing";
}

// consumeNew() hands out only what was recorded since the previous consume, in record order, while
// recordedOccurrences() keeps all five.
TEST_F(HarmlessMischiefLogTest, ALaterConsumeGivesOnlyTheNewOnesInRecordOrderAndTheRecordKeepsAll) {
    for (std::uint32_t n : {1u, 2u, 3u}) HarmlessMischiefLog::record(occurrence(n));
    EXPECT_EQ(idsOf(HarmlessMischiefLog::consumeNew()), (std::vector<Uuid>{idOf(1), idOf(2), idOf(3)}));
    for (std::uint32_t n : {4u, 5u}) HarmlessMischiefLog::record(occurrence(n));
    EXPECT_EQ(idsOf(HarmlessMischiefLog::consumeNew()), (std::vector<Uuid>{idOf(4), idOf(5)}));
    EXPECT_EQ(HarmlessMischiefLog::recordedOccurrences().size(), 5u);
    EXPECT_TRUE(HarmlessMischiefLog::consumeNew().empty());
}

TEST_F(HarmlessMischiefLogTest, AfterResetAnOldIdIsAcceptedAndIsAllThatIsHandedOut) {
    HarmlessMischiefLog::record(occurrence(1));
    HarmlessMischiefLog::record(occurrence(2));
    HarmlessMischiefLog::reset();
    EXPECT_TRUE(HarmlessMischiefLog::recordedOccurrences().empty());
    EXPECT_TRUE(HarmlessMischiefLog::record(occurrence(1)));
    EXPECT_EQ(idsOf(HarmlessMischiefLog::consumeNew()), (std::vector<Uuid>{idOf(1)}));
}

// Seven rounds of cap/2 + 3 records each push more through the log than it can hold, so older
// entries are dropped. Each consume must still return exactly that round's records.
TEST_F(HarmlessMischiefLogTest, ItKeepsOnlyTheNewestButNeverLosesOrRepeatsWhatWaitsWithinTheCap) {
    constexpr auto cap = HarmlessMischiefLog::occurrenceCapacity;
    static_assert(HarmlessMischiefLog::idCapacity >= cap);
    // Many rounds of record-then-consume: the log stays at its cap and each batch is exactly the new ones.
    std::uint32_t next = 0;
    for (int round = 0; round < 7; ++round) {
        std::vector<Uuid> expected;
        for (std::size_t i = 0; i < cap / 2 + 3; ++i) {
            expected.push_back(idOf(next));
            ASSERT_TRUE(HarmlessMischiefLog::record(occurrence(next++)));
        }
        ASSERT_EQ(idsOf(HarmlessMischiefLog::consumeNew()), expected) << "round " << round;
        EXPECT_LE(HarmlessMischiefLog::recordedOccurrences().size(), cap);
    }
    // After 7 × (cap/2 + 3) records, the store sits at exactly cap.
    EXPECT_EQ(HarmlessMischiefLog::recordedOccurrences().size(), cap);
    EXPECT_FALSE(HarmlessMischiefLog::record(occurrence(next - 1))) << "a kept id is still refused";

    // A full cap waiting unconsumed is handed out whole; beyond it the oldest waiting ones go first.
    HarmlessMischiefLog::reset();
    // Exactly cap records wait unconsumed, and all of them come back in one batch.
    for (std::uint32_t n = 0; n < cap; ++n) HarmlessMischiefLog::record(occurrence(n));
    EXPECT_EQ(HarmlessMischiefLog::consumeNew().size(), cap);
    // cap + 5 records with none consumed: the five oldest waiting, 10000 to 10004, are dropped.
    // The batch therefore runs from 10005 to 10000 + cap + 4.
    for (std::uint32_t n = 0; n < cap + 5; ++n) HarmlessMischiefLog::record(occurrence(10'000 + n));
    const auto batch = HarmlessMischiefLog::consumeNew();
    ASSERT_EQ(batch.size(), cap);
    EXPECT_EQ(batch.front().occurrenceID, idOf(10'005));
    EXPECT_EQ(batch.back().occurrenceID, idOf(10'000 + cap + 4));
}

TEST_F(HarmlessMischiefLogTest, TwoThreadsRecordingWhileAThirdConsumesLoseNothing) {
    constexpr std::uint32_t perThread = 200;  // together within the cap
    std::vector<HarmlessMischiefOccurrence> consumed;
    std::atomic<int> done{0};
    // The two recorders use ranges starting at 0 and 100000, so their ids never collide.
    auto recorder = [&](std::uint32_t first) {
        for (std::uint32_t n = first; n < first + perThread; ++n) HarmlessMischiefLog::record(occurrence(n));
        ++done;
    };
    // The consumer drains in a loop until both recorders report done, then drains once more to
    // catch records made after its last pass.
    std::thread consumer([&] {
        while (done.load() < 2) {
            for (auto& o : HarmlessMischiefLog::consumeNew()) consumed.push_back(o);
        }
        for (auto& o : HarmlessMischiefLog::consumeNew()) consumed.push_back(o);
    });
    std::thread a(recorder, 0), b(recorder, 100'000);
    a.join();
    b.join();
    consumer.join();
    // The total count shows nothing was lost, and the unique-id count shows nothing was handed out
    // twice.
    ASSERT_EQ(consumed.size(), 2 * perThread);
    std::set<Uuid> unique;
    for (const auto& o : consumed) unique.insert(o.occurrenceID);
    EXPECT_EQ(unique.size(), 2 * perThread);
}

// Raw values must round-trip in allCases order.
TEST(HarmlessMischiefCategory, RawValuesAreTheCaseNamesMatchedExactly) {
    const std::vector<std::string_view> raws{"playfulTease", "checkIfNoticed", "propCuriosity", "tinyRearrangement",
                                             "afterAttentionBeat"};
    ASSERT_EQ(std::size(HarmlessMischiefCategories::allCases), raws.size());
    for (std::size_t i = 0; i < raws.size(); ++i) {
        const auto category = HarmlessMischiefCategories::allCases[i];
        EXPECT_EQ(HarmlessMischiefCategories::rawValue(category), raws[i]);
        EXPECT_EQ(HarmlessMischiefCategories::fromRawValue(raws[i]), category);
    }
    // fromRawValue is exact: other letter case, an empty string or a trailing space are all
    // rejected.
    for (std::string_view other : {"checkifnoticed", "CheckIfNoticed", "", "playfulTease "}) {
        EXPECT_FALSE(HarmlessMischiefCategories::fromRawValue(other).has_value()) << other;
    }
}

}  // namespace
}  // namespace glimmets
