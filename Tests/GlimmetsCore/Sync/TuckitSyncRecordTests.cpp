/*
 * Covers TuckitSyncRecord's JSON form, its tombstones and derived values, and the in-memory and
 * null sync transports. Encoding writes the visibility under both its current and its older key,
 * and it refuses non-finite numbers. Decoding takes either key, treats a null deletedAt as live
 * and refuses missing or mistyped required keys. An encoded record must decode back equal.
 */
#include "Sync/TuckitSyncRecord.h"
#include "Sync/TuckitSyncTransport.h"

#include "TuckitSyncTestRecords.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

using namespace glimmets;
using glimmets::testsupport::liveTuckitRecord;
using json = nlohmann::json;

namespace {

// Records a failure when encoding refuses; the "{}" fallback only lets parsing go on.
json encoded(const TuckitSyncRecord& record) {
    const auto text = record.encodedJson();
    EXPECT_TRUE(text.has_value());
    return json::parse(text.value_or("{}"));
}

std::optional<TuckitSyncRecord> decoded(const json& object) { return TuckitSyncRecord::decodeJson(object.dump()); }

}  // namespace

TEST(TuckitSyncRecord, EncodingWritesBothVisibilityKeysAndNoDeletedAtWhenLive) {
    auto record = liveTuckitRecord();
    record.isGlimmetVisible = false;
    const json object = encoded(record);
    // Both visibility keys count toward the 13, and deletedAt is absent while the record is live.
    EXPECT_EQ(object.size(), 13u);
    EXPECT_EQ(object["isGlimmetVisible"], false);
    EXPECT_EQ(object["isGrommleVisible"], false);
    EXPECT_FALSE(object.contains("deletedAt"));
    EXPECT_EQ(object["speciesId"], "paratrooper");
    EXPECT_EQ(object["playCount"], 7);
    EXPECT_EQ(decoded(object), record);

    const auto tombstone = TuckitSyncRecord::tombstone(500, "paratrooper");
    const json written = encoded(tombstone);
    // A tombstone writes deletedAt as its deletion time.
    EXPECT_EQ(written["deletedAt"], 500.0);
    EXPECT_EQ(decoded(written), tombstone);

    // Infinity has no JSON number, so encoding gives none.
    record.originX = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(record.encodedJson().has_value());
}

TEST(TuckitSyncRecord, DecodingReadsTheVisibilityFromEitherNameAndNullDeletedAtAsLive) {
    const json base = encoded(liveTuckitRecord());
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        std::optional<bool> visible;  // none: decoding fails
        bool tombstone = false;
    };
    // Each case edits a valid encoding. With both keys the current name wins, and with neither the
    // record is visible. Integer numbers fill doubles and 7.0 fills playCount, but 7.5 and strings
    // are refused.
    const std::vector<Case> cases = {
        {"both keys", [](json&) {}, true},
        {"only the older name, false", [](json& o) { o.erase("isGlimmetVisible"), o["isGrommleVisible"] = false; }, false},
        {"neither name", [](json& o) { o.erase("isGlimmetVisible"), o.erase("isGrommleVisible"); }, true},
        {"the current name wins", [](json& o) { o["isGlimmetVisible"] = false, o["isGrommleVisible"] = true; }, false},
        {"deletedAt null", [](json& o) { o["deletedAt"] = nullptr; }, true},
        {"deletedAt a number", [](json& o) { o["deletedAt"] = 200; }, true, true},
        {"integer numbers for doubles", [](json& o) { o["originX"] = 320, o["hunger"] = 1; }, true},
        {"playCount 7.0", [](json& o) { o["playCount"] = 7.0; }, true},
        {"careUpdatedAt missing", [](json& o) { o.erase("careUpdatedAt"); }, std::nullopt},
        {"speciesId missing", [](json& o) { o.erase("speciesId"); }, std::nullopt},
        {"playCount missing", [](json& o) { o.erase("playCount"); }, std::nullopt},
        {"sticker missing", [](json& o) { o.erase("unlockedStickerDazovov"); }, std::nullopt},
        {"originY a string", [](json& o) { o["originY"] = "48.5"; }, std::nullopt},
        {"playCount fractional", [](json& o) { o["playCount"] = 7.5; }, std::nullopt},
        {"visibility a number", [](json& o) { o["isGlimmetVisible"] = 1; }, std::nullopt},
        {"older visibility a string", [](json& o) { o["isGrommleVisible"] = "true"; }, std::nullopt},
        {"deletedAt a string", [](json& o) { o["deletedAt"] = "200"; }, std::nullopt},
        {"speciesId a number", [](json& o) { o["speciesId"] = 3; }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json object = base;
        c.change(object);
        const auto record = decoded(object);
        // Decoding must succeed exactly when a visibility is expected.
        ASSERT_EQ(record.has_value(), c.visible.has_value());
        if (!record) continue;
        EXPECT_EQ(record->isGlimmetVisible, *c.visible);
        EXPECT_EQ(record->isTombstone(), c.tombstone);
    }
    // An array and unparsable text give none rather than throwing.
    EXPECT_FALSE(TuckitSyncRecord::decodeJson("[]").has_value());
    EXPECT_FALSE(TuckitSyncRecord::decodeJson("{").has_value());
}

TEST(TuckitSyncRecord, TombstoneContentTimeAndCareState) {
    const auto tombstone = TuckitSyncRecord::tombstone(1234.5, "paratrooper");
    // A tombstone keeps only its species and hides the glimmet. It sets all three times and
    // deletedAt to the deletion time, and every other field stays at its default.
    TuckitSyncRecord expected;
    expected.speciesId = "paratrooper";
    expected.originUpdatedAt = expected.careLastTick = expected.careUpdatedAt = 1234.5;
    expected.isGlimmetVisible = false;
    expected.deletedAt = 1234.5;
    EXPECT_EQ(tombstone, expected);
    EXPECT_TRUE(tombstone.isTombstone());
    EXPECT_FALSE(liveTuckitRecord().isTombstone());

    // contentUpdatedAt is the later of the origin and care times, as the three pairs trace.
    EXPECT_EQ(liveTuckitRecord(10, 20).contentUpdatedAt(), 20);
    EXPECT_EQ(liveTuckitRecord(30, 20).contentUpdatedAt(), 30);
    EXPECT_EQ(liveTuckitRecord(20, 20).contentUpdatedAt(), 20);

    const auto care = liveTuckitRecord().careState();
    EXPECT_EQ(care, (TuckitCareState{0.75, 0.5, 0.25, 90, 7, true}));
}

TEST(TuckitSyncTransport, InMemoryStoresFailsAsToldAndResetsToTheParatroopersTombstone) {
    // fetch returns the record the transport was built with.
    InMemoryTuckitSyncTransport transport(liveTuckitRecord());
    EXPECT_EQ(transport.fetch(), liveTuckitRecord());

    // Reset stores a paratrooper tombstone at the given time.
    transport.resetCompanion(700);
    EXPECT_EQ(transport.stored, TuckitSyncRecord::tombstone(700, "paratrooper"));

    // With saveError set, reset throws and the earlier tombstone stays stored.
    transport.saveError = std::make_exception_ptr(std::runtime_error("quota"));
    EXPECT_THROW(transport.resetCompanion(800), std::runtime_error);
    EXPECT_EQ(transport.stored, TuckitSyncRecord::tombstone(700, "paratrooper"));

    transport.fetchError = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_THROW(transport.fetch(), std::runtime_error);

    // The null transport neither stores nor fails: reset passes and fetch gives none.
    NullTuckitSyncTransport none;
    EXPECT_NO_THROW(none.resetCompanion(900));
    EXPECT_EQ(none.fetch(), std::nullopt);
}
