/*
 * Checks the progress file codec: encode writes a progress state and a revision as JSON with
 * sorted keys and records, and decode returns a status, a revision, a schema version and a
 * repaired state. The tests cover the exact byte layout, a round trip that truncates dates to
 * whole seconds, input that decode repairs or tolerates, how documents are classified as ready,
 * corrupt or unsupportedSchema, and encode throwing AchievementDocumentError.
 */
#include "Achievements/AchievementProgressFile.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Status = AchievementDocumentReadStatus;

namespace {

// 2023-11-14T22:13:20Z
AchievementDate fileDate(int seconds) { return AchievementDate{} + std::chrono::seconds(1'700'000'000 + seconds); }

// The sample holds a sub-second date, a negative count, an empty type, a record with an empty id,
// and ids accepted with b before a, so each of encode's repairs is exercised.
AchievementProgressState sampleState() {
    AchievementProgressState state;
    state.records[AchievementID{"slime.firstSplat"}] = {1, fileDate(0) + std::chrono::milliseconds(750), {}};
    state.records[AchievementID{"pair.all"}] = {-3, std::nullopt,
                                                {AchievementEventType{"pair.b"}, AchievementEventType{},
                                                 AchievementEventType{"pair.a"}}};
    state.records[AchievementID{}] = {9, std::nullopt, {}};
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"occ-b"});
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"occ-a"});
    return state;
}

}  // namespace

TEST(AchievementProgressFile, EncodesTheDocumentLayout) {
    // Records are sorted by id, the empty-id record is left out, the negative count is written as
    // 0, the empty type is dropped and the rest sorted, unlockedAt is omitted when there is no
    // date, milliseconds are cut, and accepted ids keep their insertion order.
    EXPECT_EQ(AchievementProgressFile::encode(sampleState(), 42),
              R"({"acceptedOccurrenceIDs":["occ-b","occ-a"],"records":[)"
              R"({"completedEventTypes":["pair.a","pair.b"],"count":0,"id":"pair.all"},)"
              R"({"count":1,"id":"slime.firstSplat","unlockedAt":"2023-11-14T22:13:20Z"}],)"
              R"("revision":42,"schemaVersion":1})");
    // An empty state still writes both arrays.
    EXPECT_EQ(AchievementProgressFile::encode(AchievementProgressState::empty, 1),
              R"({"acceptedOccurrenceIDs":[],"records":[],"revision":1,"schemaVersion":1})");
}

TEST(AchievementProgressFile, RoundTripTruncatesToWholeSeconds) {
    const auto read = AchievementProgressFile::decode(AchievementProgressFile::encode(sampleState(), 7));
    ASSERT_EQ(read.status, Status::ready);
    EXPECT_EQ(read.revision, 7);
    AchievementProgressState expected;
    expected.records[AchievementID{"slime.firstSplat"}] = {1, fileDate(0), {}};
    expected.records[AchievementID{"pair.all"}] = {0, std::nullopt,
                                                   {AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}}};
    expected.acceptedOccurrenceIDs = {AchievementEventID{"occ-b"}, AchievementEventID{"occ-a"}};
    // The expected state is the sample after encode's repairs: the date cut to whole seconds,
    // count 0, no empty type and no empty-id record.
    EXPECT_EQ(read.state, expected);
    // The order of acceptance survives, so the bound keeps the newest after a restart.
    EXPECT_EQ(read.state.acceptedOccurrenceIDs.oldestFirst().back(), AchievementEventID{"occ-a"});
}

TEST(AchievementProgressFile, ReadsRepairsAndTolerates) {
    // Decode ignores unknown keys, drops empty and repeated accepted ids, clamps a negative count
    // to 0, skips a record with an empty id, treats a null unlockedAt as absent, and lets the
    // later record for y replace the earlier one.
    const auto read = AchievementProgressFile::decode(
        R"({"schemaVersion":1,"revision":3,"extra":{"x":1},"acceptedOccurrenceIDs":["b","","a","b"],"records":[)"
        R"({"id":"x","count":-3,"completedEventTypes":[]},)"
        R"({"id":"","count":4},)"
        R"({"id":"y","count":1,"unlockedAt":"2023-11-14T23:13:20+01:00","completedEventTypes":["t",""]},)"
        R"({"id":"y","count":2,"unlockedAt":null}]})");
    ASSERT_EQ(read.status, Status::ready);
    AchievementProgressState expected;
    expected.records[AchievementID{"x"}] = {0, std::nullopt, {}};
    expected.records[AchievementID{"y"}] = {2, std::nullopt, {}};
    expected.acceptedOccurrenceIDs = {AchievementEventID{"b"}, AchievementEventID{"a"}};
    EXPECT_EQ(read.state, expected);

    // An offset date is read as the same instant in UTC: 23:13:20 at +01:00 equals fileDate(0).
    const auto offset = AchievementProgressFile::decode(
        R"({"schemaVersion":1,"revision":3,"acceptedOccurrenceIDs":[],"records":[)"
        R"({"id":"y","count":1,"unlockedAt":"2023-11-14T23:13:20+01:00"}]})");
    ASSERT_EQ(offset.status, Status::ready);
    EXPECT_EQ(offset.state.records.at(AchievementID{"y"}).unlockedAt, fileDate(0));
}

TEST(AchievementProgressFile, ClassifiesDocuments) {
    struct Case {
        const char* name;
        std::string bytes;
        Status status;
    };
    // body holds the other required fields, and withRecord wraps a single record into an otherwise
    // valid document.
    const std::string body = R"("revision":1,"acceptedOccurrenceIDs":[],"records":[)";
    const auto withRecord = [&](const std::string& record) { return "{\"schemaVersion\":1," + body + record + "]}"; };
    // Schema 2 is unsupported even when the rest is malformed, while a schema below 1, a quoted
    // schema or a fractional schema is corrupt.
    const Case cases[] = {
        {"schema 2, anything else", R"({"schemaVersion":2,"records":"nonsense"})", Status::unsupportedSchema},
        {"schema 0", R"({"schemaVersion":0,)" + body + "]}", Status::corrupt},
        {"schema -1", R"({"schemaVersion":-1,)" + body + "]}", Status::corrupt},
        {"schema as text", R"({"schemaVersion":"1",)" + body + "]}", Status::corrupt},
        {"schema as fraction", R"({"schemaVersion":1.5,)" + body + "]}", Status::corrupt},
        {"no schema", "{" + body + "]}", Status::corrupt},
        {"not JSON", "{\"schemaVersion\":1,", Status::corrupt},
        {"not an object", "[1]", Status::corrupt},
        {"empty", "", Status::corrupt},
        {"no accepted ids", R"({"schemaVersion":1,"revision":1,"records":[]})", Status::corrupt},
        {"no revision", R"({"schemaVersion":1,"acceptedOccurrenceIDs":[],"records":[]})", Status::corrupt},
        {"record without count", withRecord(R"({"id":"x"})"), Status::corrupt},
        {"fractional seconds", withRecord(R"({"id":"x","count":1,"unlockedAt":"2023-11-14T22:13:20.5Z"})"), Status::corrupt},
        {"date without zone", withRecord(R"({"id":"x","count":1,"unlockedAt":"2023-11-14T22:13:20"})"), Status::corrupt},
        {"impossible date", withRecord(R"({"id":"x","count":1,"unlockedAt":"2023-02-30T22:13:20Z"})"), Status::corrupt},
        {"types not strings", withRecord(R"({"id":"x","count":1,"completedEventTypes":[1]})"), Status::corrupt},
        {"valid", withRecord(R"({"id":"x","count":1,"unlockedAt":"2023-11-14T22:13:20Z"})"), Status::ready},
    };
    // Each failure prints the case name.
    for (const auto& c : cases) EXPECT_EQ(AchievementProgressFile::decode(c.bytes).status, c.status) << c.name;
    // An unsupported read still reports the schema number it found.
    EXPECT_EQ(AchievementProgressFile::decode(cases[0].bytes).schemaVersion, 2);
}

TEST(AchievementProgressFile, RefusesToEncodeWhatItCouldNotReadBack) {
    AchievementProgressState badText;
    // Accepted-id bytes that encode will not write as text make it throw instead of emitting a
    // document.
    badText.acceptedOccurrenceIDs.insert(AchievementEventID{"\xff\xfe"});
    EXPECT_THROW(AchievementProgressFile::encode(badText, 1), AchievementDocumentError);

    AchievementProgressState farFuture;
    // About 9000 years past the default date is beyond what encode will write, so it throws.
    farFuture.records[AchievementID{"x"}] = {1, AchievementDate{} + std::chrono::hours(24 * 366 * 9000), {}};
    EXPECT_THROW(AchievementProgressFile::encode(farFuture, 1), AchievementDocumentError);
}
