/*
 * Tests the transport that stores the companion as one cloud record named "current", using an
 * in-memory record database and a clock fixed at `now`. Each test builds a fresh `Cloud`, plants
 * or saves a record, and checks the stored fields or the decoded result. The tests cover how
 * `fetch` fills missing fields and refuses bad ones, how it passes database errors on, how `save`
 * and `resetCompanion` write fields without dropping foreign ones, and how `makeDefault` picks a
 * transport from the info switch.
 */
#include "CloudKitTuckitSyncTransport.h"

#include "InMemoryCloudRecordDatabase.h"
#include "TuckitCompanionSync.h"
#include "TuckitSyncTestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace glimmets;
using glimmets::testsupport::liveTuckitRecord;
using Operation = InMemoryCloudRecordDatabase::Operation;
using Fields = std::map<std::string, CloudRecord::Value>;

namespace {

// The transport's clock always returns this value, so "a time two days ahead" is measured from it.
constexpr double now = 10'000;

// Every field as the companion app stores a live record.
Fields storedFields() {
    // These are the fields a save of `liveTuckitRecord()` is expected to write, and the fields
    // that decode back to it. Counts and flags are 64-bit integers and meters and times are
    // doubles; the "originX an integer" case shows that a value of the wrong kind is refused.
    return {{"speciesId", std::string("paratrooper")},
            {"originX", 320.0},
            {"originY", 48.5},
            {"originUpdatedAt", 100.0},
            {"hunger", 0.75},
            {"energy", 0.5},
            {"happiness", 0.25},
            {"careLastTick", 90.0},
            {"playCount", std::int64_t{7}},
            {"unlockedStickerDazovov", std::int64_t{1}},
            {"isGlimmetVisible", std::int64_t{1}},
            {"isGrommleVisible", std::int64_t{1}},
            {"careUpdatedAt", 100.0}};
}

// Each `Cloud` owns its own database, shared with its transport, so no case sees a record left by
// another.
struct Cloud {
    std::shared_ptr<InMemoryCloudRecordDatabase> database = std::make_shared<InMemoryCloudRecordDatabase>();
    CloudKitTuckitSyncTransport transport{database, [] { return now; }};

    // Writes straight into the database and skips the transport, always under the record name
    // "current" with the change tag "planted".
    void plant(Fields fields, std::string type = "TuckitCompanion") {
        database->put(CloudRecord{std::move(type), "current", std::string("planted"), std::move(fields)});
    }
    // A missing record records a test failure but still returns empty fields, so the caller's
    // comparison runs and reports the difference.
    Fields stored() const {
        const auto record = database->record("current");
        EXPECT_TRUE(record.has_value());
        return record ? record->fields : Fields{};
    }
};

}  // namespace

// Each case edits the stored fields and gives the record `fetch` should return, with
// `std::nullopt` meaning the record is refused.
TEST(CloudKitTuckitSyncTransport, FetchDecodesWithTheFieldFallbacksAndValidates) {
    struct Case {
        const char* name;
        std::function<void(Fields&)> change;
        std::optional<TuckitSyncRecord> expected;
    };
    const auto live = liveTuckitRecord();
    // Builds an expected result as a copy of the live record with one edit, so each case states
    // only how it differs from `live`.
    const auto changed = [&](const std::function<void(TuckitSyncRecord&)>& change) {
        auto record = live;
        change(record);
        return std::optional<TuckitSyncRecord>(record);
    };
    // The traced rules are as follows. A missing `originUpdatedAt` falls back to `updatedAt` only
    // when `updatedAt` is a number, so 100.0 fills it but the string "100" leaves 0. A missing
    // `careUpdatedAt` takes the origin time, so 60 gives 60 for both. A missing species decodes
    // the same as "paratrooper". A missing hunger, a string `careLastTick`, an energy of 1.5 or a
    // time past the allowed margin makes the whole record unreadable.
    const std::vector<Case> cases = {
        {"every field", [](Fields&) {}, live},
        {"only the older origin time",
         [](Fields& f) { f.erase("originUpdatedAt"), f.erase("careUpdatedAt"), f["updatedAt"] = 100.0; },
         changed([](auto& r) { r.originUpdatedAt = 100, r.careUpdatedAt = 100; })},
        {"no time fields", [](Fields& f) { f.erase("originUpdatedAt"), f.erase("careUpdatedAt"); },
         changed([](auto& r) { r.originUpdatedAt = 0, r.careUpdatedAt = 0; })},
        {"care time falls back to the origin time", [](Fields& f) { f["originUpdatedAt"] = 60.0, f.erase("careUpdatedAt"); },
         changed([](auto& r) { r.originUpdatedAt = 60, r.careUpdatedAt = 60; })},
        {"the current origin time wins over the older", [](Fields& f) { f["updatedAt"] = 5.0; }, live},
        {"older origin time of another type", [](Fields& f) { f.erase("originUpdatedAt"), f["updatedAt"] = std::string("100"); },
         changed([](auto& r) { r.originUpdatedAt = 0; })},
        {"no species", [](Fields& f) { f.erase("speciesId"); }, live},
        {"a species outside the catalogue", [](Fields& f) { f["speciesId"] = std::string("not-a-species"); }, std::nullopt},
        {"careLastTick a string", [](Fields& f) { f["careLastTick"] = std::string("90"); }, std::nullopt},
        {"no hunger", [](Fields& f) { f.erase("hunger"); }, std::nullopt},
        {"originX an integer", [](Fields& f) { f["originX"] = std::int64_t{320}; }, std::nullopt},
        {"no optional fields",
         [](Fields& f) {
             // With these removed, the fallbacks are a play count of 0, no sticker and a visible
             // glimmet. The next case shows that `isGrommleVisible` decides visibility when
             // `isGlimmetVisible` is absent.
             for (const char* key : {"playCount", "unlockedStickerDazovov", "isGlimmetVisible", "isGrommleVisible"}) f.erase(key);
         },
         changed([](auto& r) { r.playCount = 0, r.unlockedStickerDazovov = false, r.isGlimmetVisible = true; })},
        {"only the older visibility, false", [](Fields& f) { f.erase("isGlimmetVisible"), f["isGrommleVisible"] = std::int64_t{0}; },
         changed([](auto& r) { r.isGlimmetVisible = false; })},
        {"a deletedAt", [](Fields& f) { f["deletedAt"] = 150.0; }, changed([](auto& r) { r.deletedAt = 150; })},
        {"a meter out of range", [](Fields& f) { f["energy"] = 1.5; }, std::nullopt},
        {"a time two days ahead", [](Fields& f) { f["careUpdatedAt"] = now + 2 * 86400; }, std::nullopt},
    };
    // Every case gets a fresh `Cloud`, so planting never overwrites an earlier case's record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cloud cloud;
        auto fields = storedFields();
        c.change(fields);
        // Reading does not look at the type.
        cloud.plant(fields, "SomethingElse");
        EXPECT_EQ(cloud.transport.fetch(), c.expected);
    }
}

// An empty database reads as no record rather than an error. Every other code, including
// `serverRecordChanged`, comes back from `fetch` unchanged.
TEST(CloudKitTuckitSyncTransport, FetchReadsNoRecordAsAbsentAndPassesOtherErrorsOn) {
    Cloud cloud;
    EXPECT_EQ(cloud.transport.fetch(), std::nullopt);
    for (const int code : {CloudRecordDatabaseError::networkUnavailable, CloudRecordDatabaseError::notAuthenticated,
                           CloudRecordDatabaseError::serverRecordChanged}) {
        // Each loop pass replaces the fetch error, so the code caught is the one just set.
        cloud.database->setError(Operation::fetch, CloudRecordDatabaseError(code, "failed"));
        try {
            cloud.transport.fetch();
            ADD_FAILURE() << "no error for code " << code;
        } catch (const CloudRecordDatabaseError& error) {
            EXPECT_EQ(error.code(), code);
        }
    }
}

// The first save starts from an empty database and creates a record of type "TuckitCompanion"
// whose fields match `storedFields()` exactly. The fetch after it checks the round trip.
TEST(CloudKitTuckitSyncTransport, SaveWritesEveryFieldButTheOlderTimeAndClearsAResetTime) {
    Cloud cloud;
    // Nothing stored: a new record of the companion's type.
    cloud.transport.save(liveTuckitRecord());
    auto expected = storedFields();
    EXPECT_EQ(cloud.stored(), expected);
    EXPECT_EQ(cloud.database->record("current")->recordType, "TuckitCompanion");
    EXPECT_EQ(cloud.transport.fetch(), liveTuckitRecord());

    // A tombstone writes zero meters and origin, false flags and the reset time in all four times.
    cloud.transport.resetCompanion(500);
    // The reset keeps the species "paratrooper" and sets all four times to 500, `deletedAt`
    // included.
    expected = {{"speciesId", std::string("paratrooper")}, {"originX", 0.0}, {"originY", 0.0},
                {"originUpdatedAt", 500.0}, {"hunger", 0.0}, {"energy", 0.0}, {"happiness", 0.0},
                {"careLastTick", 500.0}, {"playCount", std::int64_t{0}}, {"unlockedStickerDazovov", std::int64_t{0}},
                {"isGlimmetVisible", std::int64_t{0}}, {"isGrommleVisible", std::int64_t{0}},
                {"careUpdatedAt", 500.0}, {"deletedAt", 500.0}};
    EXPECT_EQ(cloud.stored(), expected);

    // A live record over a stored tombstone clears its reset time; a field of another app stays, and so
    // does the older time, which is never written.
    auto planted = cloud.stored();
    planted["updatedAt"] = 40.0;
    planted["moodEmoji"] = std::string("sunny");
    // The planted record takes the type "LegacyCompanion" so the test can check that a save keeps
    // the stored type rather than rewriting it.
    cloud.plant(planted, "LegacyCompanion");
    cloud.transport.save(liveTuckitRecord());
    const auto stored = cloud.stored();
    EXPECT_FALSE(stored.contains("deletedAt"));
    EXPECT_EQ(stored.at("updatedAt"), CloudRecord::Value(40.0));
    EXPECT_EQ(stored.at("moodEmoji"), CloudRecord::Value(std::string("sunny")));
    EXPECT_EQ(cloud.database->record("current")->recordType, "LegacyCompanion");
    // Each save fetches first; one fetch of its own.
    EXPECT_EQ(cloud.database->callCount(Operation::fetch), 4);
    EXPECT_EQ(cloud.database->callCount(Operation::save), 3);
}

// If the fetch fails, the save never reaches the database. A conflict raised on the save itself is
// thrown once, with no second attempt.
TEST(CloudKitTuckitSyncTransport, SavePassesEveryErrorOnWithoutRetrying) {
    {
        Cloud cloud;
        cloud.database->setError(Operation::fetch, CloudRecordDatabaseError(CloudRecordDatabaseError::notAuthenticated, "no account"));
        EXPECT_THROW(cloud.transport.save(liveTuckitRecord()), CloudRecordDatabaseError);
        EXPECT_EQ(cloud.database->callCount(Operation::save), 0);
    }
    {
        // Another device saves between this save's fetch and its save.
        Cloud cloud;
        cloud.plant(storedFields());
        // The hook runs just before the transport's save reaches the database. It clears itself
        // first so that its own `put` does not fire it again. It then re-stores the same fields
        // under a new change tag, so the tag the transport read no longer matches.
        cloud.database->beforeCall = [&](Operation operation, const std::string&) {
            if (operation != Operation::save) return;
            cloud.database->beforeCall = nullptr;
            auto other = *cloud.database->record("current");
            other.changeTag = "other-device";
            cloud.database->put(other);
        };
        try {
            cloud.transport.save(liveTuckitRecord(200, 200));
            ADD_FAILURE() << "the raced save succeeded";
        } catch (const CloudRecordDatabaseError& error) {
            EXPECT_EQ(error.code(), CloudRecordDatabaseError::serverRecordChanged);
        }
        EXPECT_EQ(cloud.database->callCount(Operation::save), 1);
        // The fields are unchanged because the other device wrote the same fields and the refused
        // save wrote nothing.
        EXPECT_EQ(cloud.stored(), storedFields());
    }
}

// The info dictionary's `enableInfoKey` flag decides the transport. When it is on, `makeDefault`
// gives the cloud transport and opens the private database once. When it is off, it gives a
// `NullTuckitSyncTransport` and never opens the database.
TEST(CloudKitTuckitSyncTransport, MakeDefaultFollowsTheCloudSyncSwitch) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        PreferenceValue::Dictionary info{{std::string(CloudKitTuckitSyncTransport::enableInfoKey), enabled}};
        CloudKitTuckitSyncTransport::DefaultEnvironment environment;
        environment.info = &info;
        environment.bundleIdentifier = "com.example.glimmets";
        environment.isPackaged = [] { return true; };
        int opened = 0;
        environment.openPrivateDatabase = [&opened]() -> std::shared_ptr<CloudRecordDatabase> {
            ++opened;
            return std::make_shared<InMemoryCloudRecordDatabase>();
        };
        const auto transport = CloudKitTuckitSyncTransport::makeDefault(environment);
        EXPECT_EQ(dynamic_cast<CloudKitTuckitSyncTransport*>(transport.get()) != nullptr, enabled);
        EXPECT_EQ(dynamic_cast<NullTuckitSyncTransport*>(transport.get()) != nullptr, !enabled);
        EXPECT_EQ(opened, enabled ? 1 : 0);
    }
}
