/*
 * Checks the cache of parked accounts. park turns a progress state into a stored entry, encode and
 * decode move a list of entries to and from JSON, and state restores progress from an entry.
 * Parking normalises records so they survive the round trip. Reading anything other than a
 * complete version-one document gives a corrupt or unsupported-schema result rather than a partial
 * list.
 */
#include "Sync/AchievementSyncAccountCacheFile.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using CacheRead = AchievementSyncAccountCacheRead;

namespace {

// A baseline whose local progress has been imported, with only the actor text varied.
AchievementSyncLocalBaseline importedBaseline(std::string actorRaw) {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = std::move(actorRaw);
    baseline.localProgressImported = true;
    return baseline;
}

}  // namespace

TEST(AchievementSyncAccountCacheFile, ParksAProgressStateInItsStoredForm) {
    AchievementProgressState state;
    state.records[AchievementID{"b.count"}] = {-3, std::nullopt, {}};
    state.records[AchievementID{"a.all"}] = {1, at(5) + std::chrono::milliseconds(700),
                                             {AchievementEventType{"z"}, AchievementEventType{}, AchievementEventType{"m"}}};
    state.records[AchievementID{""}] = {4, std::nullopt, {}};
    state.records[AchievementID{"c.none"}] = {0, std::nullopt, {AchievementEventType{}}};
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"late"});
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"early"});

    // The last argument becomes the entry's revision.
    const auto parked = AchievementSyncAccountCacheFile::park("Token-A", importedBaseline("bad"), state, 6);
    // Records come out sorted by id, the record with an empty id is dropped and the negative count
    // -3 is raised to 0. Completed event types are sorted with empty ones removed, and a list left
    // empty is omitted, as for "c.none".
    const AchievementSyncParkedAccount expected{
        "Token-A", importedBaseline("bad"), 6,
        {{"a.all", 1, at(5) + std::chrono::milliseconds(700), std::vector<std::string>{"m", "z"}},
         {"b.count", 0, std::nullopt, std::nullopt},
         {"c.none", 0, std::nullopt, std::nullopt}},
        {"late", "early"}};
    EXPECT_EQ(parked, expected);

    const std::string bytes = AchievementSyncAccountCacheFile::encode({parked});
    // Keys are sorted at every level, absent fields are left out, and the unlock time is written
    // to whole seconds.
    EXPECT_EQ(bytes,
              R"({"accounts":[{"acceptedOccurrenceIDs":["late","early"],)"
              R"("baseline":{"actorRawValue":"bad","localProgressImported":true,"resetGeneration":0,"schemaVersion":1},)"
              R"("records":[{"completedEventTypes":["m","z"],"count":1,"id":"a.all","unlockedAt":"2025-01-01T00:00:05Z"},)"
              R"({"count":0,"id":"b.count"},{"count":0,"id":"c.none"}],"revision":6,"token":"Token-A"}],"schemaVersion":1})");

    // Back without the fraction of a second, and with the parked baseline as it was.
    const CacheRead read = AchievementSyncAccountCacheFile::decode(bytes);
    ASSERT_TRUE(read.isReady());
    ASSERT_EQ(read.state.size(), 1u);
    EXPECT_EQ(read.state[0].baseline, importedBaseline("bad"));
    const auto restored = AchievementSyncAccountCacheFile::state(read.state[0]);
    // The 700 milliseconds dropped in encoding do not come back.
    EXPECT_EQ(restored.records.at(AchievementID{"a.all"}).unlockedAt, at(5));
    EXPECT_EQ(restored.records.size(), 3u);
    EXPECT_EQ(restored.acceptedOccurrenceIDs, state.acceptedOccurrenceIDs);
}

TEST(AchievementSyncAccountCacheFile, AnythingButAWholeVersionOneDocumentIsUnusable) {
    const std::string entry =
        R"({"acceptedOccurrenceIDs":[],"baseline":{"actorRawValue":"DEVICE-12","localProgressImported":true,"resetGeneration":0,"schemaVersion":1},"records":[],"revision":1,"token":"t"})";
    // The same entry is accepted under version 1, while under version 2 it is reported as an
    // unsupported schema carrying the number 2.
    EXPECT_TRUE(AchievementSyncAccountCacheFile::decode(R"({"accounts":[)" + entry + R"(],"schemaVersion":1})").isReady());
    EXPECT_EQ(AchievementSyncAccountCacheFile::decode(R"({"accounts":[)" + entry + R"(],"schemaVersion":2})"),
              CacheRead::unsupportedSchema(2));
    // An empty object, an array, version 0, a missing accounts list, a fractional-second unlock
    // time and a baseline missing a required key all read as corrupt.
    for (const std::string& bytes : {std::string("{}"), std::string("[]"), std::string(R"({"accounts":[],"schemaVersion":0})"),
                                    std::string(R"({"schemaVersion":1})"),
                                    // A record date with a fraction of a second.
                                    R"({"accounts":[)" + std::string(entry).replace(entry.find(R"("records":[])"), 12,
                                        R"("records":[{"count":1,"id":"x","unlockedAt":"2026-03-01T09:30:00.5Z"}])") +
                                        R"(],"schemaVersion":1})",
                                    // A parked baseline without a required key.
                                    R"({"accounts":[)" + std::string(entry).replace(entry.find(R"("localProgressImported":true,)"), 29, "") +
                                        R"(],"schemaVersion":1})"}) {
        EXPECT_EQ(AchievementSyncAccountCacheFile::decode(bytes), CacheRead::corrupt()) << bytes;
    }
}
