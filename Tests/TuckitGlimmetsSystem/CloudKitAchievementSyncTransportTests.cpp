/*
 * Tests CloudKitAchievementSyncTransport over an InMemoryCloudRecordDatabase, which can inject an
 * error per operation, count calls and run a hook before each call. Fetch reads the one record
 * named "snapshot". Save first fetches that record, compares its change tag with the caller's
 * expected tag, and writes only when they agree. Every call's result is folded into an Outcome, so
 * returned payloads, an absent record, transport failures and database errors passed on all
 * compare with one EXPECT_EQ. unreadableRecords supplies stored records that both the fetch and
 * save tests expect to come back malformed.
 */
#include "CloudKitAchievementSyncTransport.h"

#include "InMemoryCloudRecordDatabase.h"
#include "Sync/AchievementSyncPayloadCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <variant>

using namespace glimmets;
using Operation = InMemoryCloudRecordDatabase::Operation;
using Kind = AchievementSyncTransportFailure::Kind;

namespace {

// The revision also shifts the unlock time by that many seconds from a fixed instant, so two
// revisions differ in more than one field.
AchievementSyncSnapshot snapshot(std::int64_t revision) {
    const AchievementDate unlocked = AchievementDate{} + std::chrono::seconds(1'735'689'600 + revision);
    return {AchievementSyncSnapshot::currentSchemaVersion, 0, revision,
            {{AchievementID{"walk.far"}, AchievementSyncProgress::boolean(true, unlocked)},
             {AchievementID{"set.any"}, AchievementSyncProgress::set({"x"})}}};
}

// Builds the record the transport is expected to write: type AchievementSync, name "snapshot", and
// a single payload field holding the codec's text.
CloudRecord recordOf(const AchievementSyncSnapshot& value, std::optional<std::string> tag) {
    return {"AchievementSync", "snapshot", std::move(tag), {{"payload", AchievementSyncPayloadCodec::encode(value)}}};
}

// Takes the record by value, applies the change, and returns the changed copy.
CloudRecord with(CloudRecord record, const std::function<void(CloudRecord&)>& change) {
    change(record);
    return record;
}

// What a call ended with: the payload returned, absent, a transport failure, or a database error passed on.
struct Outcome {
    struct Absent {
        bool operator==(const Absent&) const = default;
    };
    struct DatabaseError {
        int code;
        bool operator==(const DatabaseError&) const = default;
    };
    std::variant<AchievementSyncRemotePayload, Absent, AchievementSyncTransportFailure, DatabaseError> value;
    bool operator==(const Outcome&) const = default;
};

// Only these two exception types become outcomes. Any other exception escapes and fails the test.
Outcome outcomeOf(const std::function<Outcome()>& call) {
    try {
        return call();
    } catch (const AchievementSyncTransportFailure& failure) {
        return {failure};
    } catch (const CloudRecordDatabaseError& error) {
        return {Outcome::DatabaseError{error.code()}};
    }
}

Outcome fetchOutcome(AchievementSyncTransport& transport) {
    return outcomeOf([&] {
        const auto fetched = transport.fetch();
        // An empty optional from fetch is recorded as Absent.
        return fetched ? Outcome{*fetched} : Outcome{Outcome::Absent{}};
    });
}

Outcome saveOutcome(AchievementSyncTransport& transport, const AchievementSyncSnapshot& value,
                    const std::optional<std::string>& expectedTag) {
    return outcomeOf([&] { return Outcome{transport.save(value, expectedTag)}; });
}

Outcome payloadOutcome(const AchievementSyncSnapshot& value, std::string tag) {
    return {AchievementSyncRemotePayload{value, std::move(tag)}};
}

const CloudRecordDatabaseError offline{CloudRecordDatabaseError::networkUnavailable, "offline"};
const CloudRecordDatabaseError noAccount{CloudRecordDatabaseError::notAuthenticated, "no account"};

// Records that exist but do not read as a snapshot.
const std::vector<std::pair<const char*, CloudRecord>>& unreadableRecords() {
    // The table is built once. Each record is the valid snapshot(1) record with tag "t1" except
    // for the one thing its label names, so a malformed result traces back to that change.
    static const std::vector<std::pair<const char*, CloudRecord>> records = {
        {"another type", with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) { r.recordType = "AchievementSyncV2"; })},
        {"no payload", with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) { r.fields.clear(); })},
        {"payload as bytes", with(recordOf(snapshot(1), "t1"),
                                  [](CloudRecord& r) { r.fields["payload"] = std::vector<std::uint8_t>{'{', '}'}; })},
        {"payload as a double", with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) { r.fields["payload"] = 1.5; })},
        {"payload as an integer",
         with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) { r.fields["payload"] = std::int64_t{1}; })},
        {"no change tag", recordOf(snapshot(1), std::nullopt)},
        {"not JSON", with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) { r.fields["payload"] = "{not json"; })},
        {"refused by the codec", with(recordOf(snapshot(1), "t1"), [](CloudRecord& r) {
             // The text is valid JSON in the codec's layout, but the codec refuses it.
             r.fields["payload"] = std::string(R"({"schemaVersion":1,"resetGeneration":0,"syncRevision":0,)"
                                               R"("records":[{"id":"","kind":"boolean","onceSatisfied":true}]})");
         })},
    };
    return records;
}

}  // namespace

// A fetch never writes. Database errors pass through with their code, and every unreadable record
// becomes a malformed failure.
TEST(CloudKitAchievementSyncTransport, FetchReadsTheOneRecordOrPassesTheErrorOn) {
    const auto malformed = Outcome{AchievementSyncTransportFailure::malformed()};
    struct Case {
        std::string name;
        std::optional<CloudRecord> stored;
        std::optional<CloudRecordDatabaseError> error;
        Outcome expected;
    };
    std::vector<Case> cases = {
        {"empty database", std::nullopt, std::nullopt, {Outcome::Absent{}}},
        {"stored record", recordOf(snapshot(3), "t7"), std::nullopt, payloadOutcome(snapshot(3), "t7")},
        {"an extra field is ignored",
         with(recordOf(snapshot(3), "t7"), [](CloudRecord& r) { r.fields["note"] = std::int64_t{1}; }), std::nullopt,
         payloadOutcome(snapshot(3), "t7")},
        {"network error", recordOf(snapshot(3), "t7"), offline, {Outcome::DatabaseError{offline.code()}}},
        {"no account", std::nullopt, noAccount, {Outcome::DatabaseError{noAccount.code()}}},
    };
    for (const auto& [name, record] : unreadableRecords()) cases.push_back({name, record, std::nullopt, malformed});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto database = std::make_shared<InMemoryCloudRecordDatabase>();
        if (c.stored) database->put(*c.stored);
        // A nullopt error leaves the fetch working.
        database->setError(Operation::fetch, c.error);
        CloudKitAchievementSyncTransport transport(database);
        EXPECT_EQ(fetchOutcome(transport), c.expected);
        EXPECT_EQ(database->callCount(Operation::save), 0);
    }
}

TEST(CloudKitAchievementSyncTransport, SaveWritesOnlyOverTheExpectedRecord) {
    const auto malformed = Outcome{AchievementSyncTransportFailure::malformed()};
    const auto unavailable = Outcome{AchievementSyncTransportFailure::unavailable()};
    // A conflict carries the stored payload and its tag, read back from the record found.
    const auto conflictWith = [](const AchievementSyncSnapshot& value, std::string tag) {
        return Outcome{AchievementSyncTransportFailure::conflict({value, std::move(tag)})};
    };
    const auto newer = snapshot(9);
    struct Case {
        std::string name;
        std::optional<CloudRecord> stored;
        std::optional<std::string> expectedTag;
        std::optional<CloudRecordDatabaseError> fetchError;
        std::optional<CloudRecordDatabaseError> saveError;
        Outcome expected;
        bool written;  // the database's save was reached
    };
    // The tag "tag-1" is the one the in-memory database gives the record written in each case. A
    // tag expected where no record exists gives unavailable without writing. A stored record with
    // no tag matches a nullopt expected tag. When the server reports a change, its copy decides
    // the outcome: a conflict if readable, malformed if not, and unavailable if absent.
    std::vector<Case> cases = {
        {"first save creates the record", std::nullopt, std::nullopt, {}, {}, payloadOutcome(newer, "tag-1"), true},
        {"a tag expected where none exists", std::nullopt, "t1", {}, {}, unavailable, false},
        {"the expected tag", recordOf(snapshot(1), "t1"), "t1", {}, {}, payloadOutcome(newer, "tag-1"), true},
        {"no tag expected while a record exists", recordOf(snapshot(1), "t1"), std::nullopt, {}, {},
         conflictWith(snapshot(1), "t1"), false},
        {"another tag expected", recordOf(snapshot(1), "t1"), "t0", {}, {}, conflictWith(snapshot(1), "t1"), false},
        {"a stored record without tag matches no expected tag",
         recordOf(snapshot(1), std::nullopt), std::nullopt, {}, {}, payloadOutcome(newer, "tag-1"), true},
        {"changed meanwhile: the server's copy", recordOf(snapshot(1), "t1"), "t1", {},
         CloudRecordDatabaseError(CloudRecordDatabaseError::serverRecordChanged, "changed", recordOf(snapshot(5), "t5")),
         conflictWith(snapshot(5), "t5"), true},
        {"changed meanwhile, no copy given", recordOf(snapshot(1), "t1"), "t1", {},
         CloudRecordDatabaseError(CloudRecordDatabaseError::serverRecordChanged, "changed"), unavailable, true},
        {"changed meanwhile, the copy unreadable", recordOf(snapshot(1), "t1"), "t1", {},
         CloudRecordDatabaseError(CloudRecordDatabaseError::serverRecordChanged, "changed",
                                  with(recordOf(snapshot(5), "t5"), [](CloudRecord& r) { r.fields.clear(); })),
         malformed, true},
        {"the fetch fails", recordOf(snapshot(1), "t1"), "t1", offline, {}, {Outcome::DatabaseError{offline.code()}},
         false},
        {"the save fails", recordOf(snapshot(1), "t1"), "t1", {}, noAccount, {Outcome::DatabaseError{noAccount.code()}},
         true},
    };
    for (const auto& [name, record] : unreadableRecords()) {
        // Found with a tag other than the expected one, the record has to be read for the conflict.
        cases.push_back({std::string("found and ") + name, record, "other", {}, {}, malformed, false});
    }
    // Found with the expected tag, a record of another type is changed in place but does not read back.
    cases.push_back({"found with the tag but of another type", unreadableRecords()[0].second, "t1", {}, {}, malformed,
                     true});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto database = std::make_shared<InMemoryCloudRecordDatabase>();
        if (c.stored) database->put(*c.stored);
        database->setError(Operation::fetch, c.fetchError);
        database->setError(Operation::save, c.saveError);
        CloudKitAchievementSyncTransport transport(database);
        EXPECT_EQ(saveOutcome(transport, newer, c.expectedTag), c.expected);
        // Every save fetches exactly once before deciding whether to write.
        EXPECT_EQ(database->callCount(Operation::fetch), 1);
        EXPECT_EQ(database->callCount(Operation::save), c.written ? 1 : 0);
        // When nothing was written, or the write itself failed, the stored record must be left
        // exactly as it was.
        if (!c.written || c.saveError) {
            EXPECT_EQ(database->record("snapshot"), c.stored);
        }
    }
}

TEST(CloudKitAchievementSyncTransport, WritesTheCodecTextIntoTheRecordItFound) {
    auto database = std::make_shared<InMemoryCloudRecordDatabase>();
    CloudKitAchievementSyncTransport transport(database);
    const auto created = transport.save(snapshot(1), std::nullopt);
    // A created record holds only the payload field and the tag that save returned.
    EXPECT_EQ(database->record("snapshot"), recordOf(snapshot(1), created.changeTag));

    // Another writer's field stays where it is.
    auto stored = *database->record("snapshot");
    // A field from another writer stays after the next save, which shows that save updates the
    // record it fetched rather than building a fresh one.
    stored.fields["deviceNote"] = std::vector<std::uint8_t>{1, 2, 3};
    database->put(stored);
    const auto saved = transport.save(snapshot(2), created.changeTag);
    auto expected = recordOf(snapshot(2), saved.changeTag);
    expected.fields["deviceNote"] = std::vector<std::uint8_t>{1, 2, 3};
    EXPECT_EQ(database->record("snapshot"), expected);
    EXPECT_EQ(transport.fetch(), saved);
}

// Saving against a tag that a later save has replaced fails with a conflict carrying the current
// payload. The stored snapshot is not overwritten.
TEST(CloudKitAchievementSyncTransport, AnOldTagLosesToTheNewerSnapshot) {
    auto database = std::make_shared<InMemoryCloudRecordDatabase>();
    CloudKitAchievementSyncTransport transport(database);
    const auto first = transport.save(snapshot(1), std::nullopt);
    // The second save uses the tag just fetched, so it succeeds.
    const auto second = transport.save(snapshot(2), transport.fetch()->changeTag);
    EXPECT_NE(second.changeTag, first.changeTag);
    EXPECT_EQ(saveOutcome(transport, snapshot(3), first.changeTag),
              Outcome{AchievementSyncTransportFailure::conflict(second)});
    EXPECT_EQ(transport.fetch(), second);
}

TEST(CloudKitAchievementSyncTransport, ASaveRacedBetweenItsTwoRequestsIsAConflictWithTheWinner) {
    auto database = std::make_shared<InMemoryCloudRecordDatabase>();
    CloudKitAchievementSyncTransport transport(database);
    const auto first = transport.save(snapshot(1), std::nullopt);
    CloudKitAchievementSyncTransport otherDevice(database);
    std::optional<AchievementSyncRemotePayload> winner;
    bool staged = false;
    // Just before this device's write, the other device saves against the same tag.
    database->beforeCall = [&](Operation operation, const std::string&) {
        if (operation != Operation::save || staged) return;
        staged = true;
        winner = otherDevice.save(snapshot(7), first.changeTag);
    };
    const auto outcome = saveOutcome(transport, snapshot(2), first.changeTag);
    ASSERT_TRUE(winner);
    // This device's save, which had already passed its fetch, ends in a conflict carrying the
    // other device's saved payload. The fetch then shows the winner still stored.
    EXPECT_EQ(outcome, Outcome{AchievementSyncTransportFailure::conflict(*winner)});
    EXPECT_EQ(transport.fetch(), winner);
}
