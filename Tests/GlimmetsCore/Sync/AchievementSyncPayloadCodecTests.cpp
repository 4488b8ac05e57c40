/*
 * Exercises the sync payload codec in both directions. encode turns a snapshot into compact JSON
 * with object keys, records, contributions and set members all in sorted order, and decode parses
 * it back. The tests fix how text is escaped, that unlock times keep only whole seconds, and that
 * unknown fields are tolerated. They also fix which faults raise a corrupt-content error and which
 * raise a decoding error. Most tests compare against the shared sample snapshot and its expected
 * bytes, so a change to one needs the matching change to the other.
 */
#include "Sync/AchievementSyncPayloadCodec.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;

namespace {

// Uses schema 1, reset generation 2 and revision 7, and covers every progress kind. It includes an
// empty counter, an empty set, an id with a slash, and an unlock time 750 ms past a whole second,
// which encoding must drop.
AchievementSyncSnapshot sampleSnapshot() {
    return {1, 2, 7,
            {{AchievementID{"slime.firstSplat"}, Progress::boolean(true, at(0) + std::chrono::milliseconds(750))},
             {AchievementID{"path/to"}, Progress::boolean(false)},
             {AchievementID{"slime.nineSplats"}, Progress::counter({{actor("b"), 4}, {actor("a"), 0}})},
             {AchievementID{"pair.all"}, Progress::set({"pair.b", "pair.a"}, at(86'400 + 3'661))},
             {AchievementID{"empty.counter"}, Progress::counter({})},
             {AchievementID{"empty.set"}, Progress::set({})}}};
}

// The exact encoding of sampleSnapshot. Records are sorted by id, keys are alphabetical, and
// contributions are sorted by actor. Members pair.b and pair.a come out as pair.a, pair.b, and the
// slash in path/to is written as "\/". The pair.all time is at(86'400 + 3'661), which is 1 day, 1
// h, 1 min and 1 s after at(0), as the two timestamps show.
const std::string sampleBytes =
    R"({"records":[)"
    R"({"contributions":[],"id":"empty.counter","kind":"counter"},)"
    R"({"id":"empty.set","kind":"set","members":[]},)"
    R"({"id":"pair.all","kind":"set","members":["pair.a","pair.b"],"unlockedAt":"2025-01-02T01:01:01Z"},)"
    R"({"id":"path\/to","kind":"boolean","onceSatisfied":false},)"
    R"({"id":"slime.firstSplat","kind":"boolean","onceSatisfied":true,"unlockedAt":"2025-01-01T00:00:00Z"},)"
    R"({"contributions":[{"actor":"device-a","count":0},{"actor":"device-b","count":4}],"id":"slime.nineSplats","kind":"counter"}],)"
    R"("resetGeneration":2,"schemaVersion":1,"syncRevision":7})";

// Splices records raw into a minimal valid document with zeroed counters, so each case varies only
// its records. Callers must pass comma-separated JSON values.
std::string documentWith(const std::string& records) {
    return R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,"records":[)" + records + "]}";
}

}  // namespace

// Output is compared byte for byte. An empty snapshot still writes an empty records array and all
// three counters.
TEST(AchievementSyncPayloadCodec, EncodesCompactSortedText) {
    EXPECT_EQ(AchievementSyncPayloadCodec::encode(sampleSnapshot()), sampleBytes);
    EXPECT_EQ(AchievementSyncPayloadCodec::encode({1, 0, 0, {}}),
              R"({"records":[],"resetGeneration":0,"schemaVersion":1,"syncRevision":0})");
}

TEST(AchievementSyncPayloadCodec, EscapesTextAsTheStandardEncoder) {
    const AchievementSyncSnapshot snapshot{1, 0, 0, {{AchievementID{"q\"\\/\n\t\x01\x7F\xC3\xA9\xF0\x9F\x90\xA2"}, Progress::set({"a/b"})}}};
    const std::string bytes = AchievementSyncPayloadCodec::encode(snapshot);
    EXPECT_EQ(bytes, R"({"records":[{"id":"q\"\\\/\n\t\u0001)"
                     "\x7F\xC3\xA9\xF0\x9F\x90\xA2"
                     R"(","kind":"set","members":["a\/b"]}],"resetGeneration":0,"schemaVersion":1,"syncRevision":0})");
    // Decoding must undo every escape and restore the id exactly.
    EXPECT_EQ(AchievementSyncPayloadCodec::decode(bytes), snapshot);

    // Each string is a byte sequence that is not well-formed UTF-8. encode must refuse it with
    // AchievementDocumentError instead of writing it through.
    for (const char* invalid : {"\xC3", "\xC3(", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        SCOPED_TRACE(invalid);
        EXPECT_THROW(AchievementSyncPayloadCodec::encode({1, 0, 0, {{AchievementID{invalid}, Progress::boolean(true)}}}),
                     AchievementDocumentError);
    }
}

// Decoding sampleBytes cannot give back sampleSnapshot, because the 750 ms were never written. The
// expected value therefore resets the first splat to at(0).
TEST(AchievementSyncPayloadCodec, RoundTripsToWholeSeconds) {
    AchievementSyncSnapshot expected = sampleSnapshot();
    expected.progress.at(AchievementID{"slime.firstSplat"}) = Progress::boolean(true, at(0));
    EXPECT_EQ(AchievementSyncPayloadCodec::decode(sampleBytes), expected);
    // Re-encoding the truncated snapshot and decoding it again changes nothing, so truncation
    // happens once.
    EXPECT_EQ(AchievementSyncPayloadCodec::decode(AchievementSyncPayloadCodec::encode(expected)), expected);
    EXPECT_EQ(AchievementSyncPayloadCodec::decode(R"({"records":[],"resetGeneration":0,"schemaVersion":1,"syncRevision":0})"),
              (AchievementSyncSnapshot{1, 0, 0, {}}));
}

TEST(AchievementSyncPayloadCodec, EqualSnapshotsEncodeToIdenticalBytes) {
    // Both snapshots receive the same 40 entries, in opposite insertion order. Equal bytes show
    // the output does not depend on insertion order.
    AchievementSyncSnapshot forward{1, 0, 3, {}}, backward{1, 0, 3, {}};
    std::vector<std::pair<AchievementID, Progress>> entries;
    for (int i = 0; i < 40; ++i) {
        AchievementSyncContributions contributions;
        // Actors come from (i*7 + j*13) % 50; for example, i=1, j=2 gives 33. Since j*13 % 50
        // takes the values 0, 13, 26, 39 and 2, every counter has five distinct actors. Ids come
        // from i*37 % 101, and these are distinct for i below 101.
        for (int j = 0; j < 5; ++j) contributions[actor(std::to_string((i * 7 + j * 13) % 50))] = j;
        entries.emplace_back(AchievementID{"id." + std::to_string(i * 37 % 101)}, Progress::counter(contributions));
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) forward.progress.insert(*it);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) backward.progress.insert(*it);
    EXPECT_EQ(AchievementSyncPayloadCodec::encode(forward), AchievementSyncPayloadCodec::encode(backward));
}

// Decoding ignores fields it does not write, and fields that belong to another kind. It accepts
// schema 9 and negative counters, because range checks belong to the validator. A null unlockedAt
// means none, and a null members or contributions list reads as empty.
TEST(AchievementSyncPayloadCodec, ReadsWhatItDoesNotWrite) {
    const auto snapshot = AchievementSyncPayloadCodec::decode(
        R"({"schemaVersion":9,"resetGeneration":-4,"syncRevision":-1,"extra":[1.5],"records":[)"
        R"({"id":"a","kind":"counter","unlockedAt":null,"onceSatisfied":true,"members":["m"]},)"
        R"({"id":"b","kind":"set","members":["x","y","x"],"contributions":[{"actor":"bad","count":1}]},)"
        R"({"id":"c\/d","kind":"boolean","onceSatisfied":true,"unlockedAt":"2025-01-01T02:00:00+02:00","members":[]},)"
        R"({"id":"e","kind":"counter","contributions":[{"actor":"device-a","count":-3,"note":"x"}]},)"
        R"({"id":"f","kind":"set","contributions":null,"extra":{"y":[{"z":[]},"members"],"w":null}},)"
        R"({"id":"g","kind":"set","members":null}],"more":{"records":7}})");
    // The "+02:00" offset is applied, so 02:00 at that offset is the same instant that at(0)
    // encodes to. Record "e" keeps its -3 count, and the duplicate "x" in "b" collapses into one
    // member.
    EXPECT_EQ(snapshot, (AchievementSyncSnapshot{9, -4, -1,
                                                  {{AchievementID{"a"}, Progress::counter({})},
                                                   {AchievementID{"b"}, Progress::set({"x", "y"})},
                                                   {AchievementID{"c/d"}, Progress::boolean(true, at(0))},
                                                   {AchievementID{"e"}, Progress::counter({{actor("a"), -3}})},
                                                   {AchievementID{"f"}, Progress::set({})},
                                                   {AchievementID{"g"}, Progress::set({})}}}));
    // Repeated members were collapsed, and are written once.
    EXPECT_NE(AchievementSyncPayloadCodec::encode(snapshot).find(R"("members":["x","y"])"), std::string::npos);
}

// Each case is valid JSON whose content breaks a rule: an empty id, a repeated id, a kind that is
// not exactly a known lowercase name, a missing or null onceSatisfied, an actor not of the
// "device-" form, or a repeated actor. Each must raise AchievementSyncPayloadError with code
// corrupt.
TEST(AchievementSyncPayloadCodec, ReportsBadContentAsCorrupt) {
    const char* const cases[] = {
        R"({"id":"","kind":"boolean","onceSatisfied":true})",
        R"({"id":"a","kind":"boolean","onceSatisfied":true},{"id":"a","kind":"boolean","onceSatisfied":true})",
        R"({"id":"a","kind":"Boolean","onceSatisfied":true})",
        R"({"id":"a","kind":"flag","onceSatisfied":true})",
        R"({"id":"a","kind":"boolean"})",
        R"({"id":"a","kind":"boolean","onceSatisfied":null})",
        R"({"id":"a","kind":"counter","contributions":[{"actor":"device","count":1}]})",
        R"({"id":"a","kind":"counter","contributions":[{"actor":"device_a","count":1}]})",
        R"({"id":"a","kind":"counter","contributions":[{"actor":"device-a","count":1},{"actor":"device-a","count":2}]})",
    };
    for (const char* records : cases) {
        SCOPED_TRACE(records);
        // AchievementSyncPayloadError is caught before std::exception, so any other exception type
        // is reported as a failure instead of passing.
        try {
            AchievementSyncPayloadCodec::decode(documentWith(records));
            // Reached only when decode returned without throwing.
            ADD_FAILURE() << "decoded";
        } catch (const AchievementSyncPayloadError& error) {
            EXPECT_EQ(error.code(), AchievementSyncPayloadError::Code::corrupt);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "wrong error: " << error.what();
        }
    }
}

// Each case must throw AchievementSyncPayloadDecodingError. The faults are: not JSON at all, a top
// level that is not an object, records that is missing or not an array, trailing data after the
// document, and a counter that is fractional or outside int64. Also included are an unlock time
// with fractional seconds or not a timestamp at all, a missing id or kind, and a field of the
// wrong JSON type. Unlike a null onceSatisfied, which is corrupt content, a string "yes" there is
// a decoding error.
TEST(AchievementSyncPayloadCodec, ReportsBadStructureAsTheDecodersError) {
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0})",
        R"({"schemaVersion":"1","resetGeneration":0,"syncRevision":0,"records":[]})",
        R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,"records":{}})",
        R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,"records":null})",
        R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,"records":[]} [])",
        R"({"schemaVersion":1,"resetGeneration":0.5,"syncRevision":0,"records":[]})",
        R"({"schemaVersion":1,"resetGeneration":9223372036854775808,"syncRevision":0,"records":[]})",
        R"({"schemaVersion":1,"resetGeneration":-9223372036854775809,"syncRevision":0,"records":[]})",
        R"({"schemaVersion":1,"resetGeneration":1e19,"syncRevision":0,"records":[]})",
        documentWith(R"({"id":"a","kind":"boolean","onceSatisfied":true,"unlockedAt":"2026-03-01T09:30:00.5Z"})"),
        documentWith(R"({"id":"a","kind":"boolean","onceSatisfied":true,"unlockedAt":"yesterday"})"),
        documentWith(R"({"id":"a","kind":"boolean","onceSatisfied":"yes"})"),
        documentWith(R"({"kind":"boolean","onceSatisfied":true})"),
        documentWith(R"({"id":"a","onceSatisfied":true})"),
        documentWith(R"({"id":7,"kind":"boolean","onceSatisfied":true})"),
        documentWith(R"({"id":null,"kind":"boolean","onceSatisfied":true})"),
        documentWith(R"({"id":"a","kind":["boolean"],"onceSatisfied":true})"),
        documentWith(R"({"id":"a","kind":"counter","contributions":[{"actor":"device-a"}]})"),
        documentWith(R"({"id":"a","kind":"counter","contributions":[{"count":1}]})"),
        documentWith(R"({"id":"a","kind":"counter","contributions":[{"actor":"device-a","count":1.25}]})"),
        documentWith(R"({"id":"a","kind":"set","members":["x",1]})"),
        // A structural fault anywhere wins over a content fault earlier in the list.
        documentWith(R"({"id":"","kind":"boolean"},{"id":"b","kind":"set","members":"x"})"),
        documentWith("7"),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(AchievementSyncPayloadCodec::decode(bytes), AchievementSyncPayloadDecodingError);
    }
}

TEST(AchievementSyncPayloadCodec, ReadsNumbersThatAreExactIntegers) {
    const auto max = std::numeric_limits<std::int64_t>::max(), min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"5.0", 5},
        {"5e2", 500},
        {"1.5E1", 15},
        {"-0.0", 0},
        {"0e999999999999", 0},
        {"9007199254740993.0", 9'007'199'254'740'993},
        {"9223372036854775807", max},
        {"9.223372036854775807e18", max},
        {"-9223372036854775808", min},
        {"-92233720368547758.08e2", min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto snapshot = AchievementSyncPayloadCodec::decode(
            std::string(R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,"records":[)") +
            R"({"id":"a","kind":"counter","contributions":[{"actor":"device-a","count":)" + c.text + "}]}]}");
        EXPECT_EQ(snapshot.progress.at(AchievementID{"a"}), Progress::counter({{actor("a"), c.value}}));
    }
    // Rejected values: one past INT64_MAX; ...807.5, which is not an integer; 0.1; one below
    // INT64_MIN; and 1e400. Each fails as a decoding error on syncRevision.
    for (const char* text : {"9223372036854775808", "9.2233720368547758075e18", "1e-1", "-9223372036854775809", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AchievementSyncPayloadCodec::decode(
                         std::string(R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":)") + text +
                         R"(,"records":[]})"),
                     AchievementSyncPayloadDecodingError);
    }
}
