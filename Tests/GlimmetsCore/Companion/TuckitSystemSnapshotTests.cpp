/*
 * Tests the companion snapshot in three parts: its JSON encoding and decoding, building one from
 * care state by decaying the meters up to a clock, and the validator. The validator refuses empty,
 * oversized or unparsable payloads and normalises species, meters and times. Tests compare whole
 * snapshots with ==, so every field must match, including the flags and capturedAt. The read
 * helper sends documents through validateAndNormalize with a catalogue that accepts any species,
 * so only the size, parse and range rules apply there.
 */
#include "Companion/TuckitSystemSnapshot.h"
#include "Companion/TuckitSystemSnapshotValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

using namespace glimmets;

namespace {

namespace Validator = TuckitSystemSnapshotValidator;
using Rejection = Validator::Rejection;
using json = nlohmann::json;

// NaN has no JSON form, so it tests both the encoder's refusal and the validator's clamping.
constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();
// A fixed wall-clock reference passed as "now" keeps the timestamp bounds deterministic. The
// sample is captured one minute earlier, which is inside every bound the validator applies.
constexpr double now = 1'800'000'000;

// Every meter is in range and each has a distinct value. The round-trip and accept tests compare
// against exactly this value.
TuckitSystemSnapshot sample() {
    return TuckitSystemSnapshot{.speciesId = "zira",
                                .hunger = 0.25,
                                .energy = 0.5,
                                .happiness = 0.75,
                                .isHungry = true,
                                .isTired = false,
                                .isSad = true,
                                .unlockedStickerDazovov = true,
                                .isGlimmetVisible = false,
                                .isSessionActive = true,
                                .capturedAt = now - 60};
}

// Dereferencing encodedJson works only because the sample has no non-finite meter.
json sampleJson() { return json::parse(*sample().encodedJson()); }

std::variant<TuckitSystemSnapshot, Rejection> read(const json& document) {
    // The accept-all catalogue keeps "zira" from being replaced, so any rejection here comes from
    // size or parsing alone.
    return Validator::validateAndNormalize(document.dump(), now, [](std::string_view) { return true; });
}

// Decay rates per second and the flag thresholds. Over 1000 seconds they give the numbers traced
// in the fromCare test.
TuckitCareTuning careTuning() {
    return TuckitCareTuning{.hungerDecayPerSecond = 0.0005,
                            .energyDecayPerSecond = 0.001,
                            .happinessDecayPerSecond = 0.00025,
                            .feedHungerRestore = 0.25,
                            .hungryThreshold = 0.3,
                            .tiredThreshold = 0.2,
                            .sadThreshold = 0.1};
}

TEST(TuckitSystemSnapshot, EncodesTwelveKeysAndDecodesToAnEqualSnapshot) {
    const json encoded = sampleJson();
    EXPECT_EQ(encoded.size(), 12u);
    // The encoder writes visibility under both the current key and the older key, which is why the
    // count is twelve.
    EXPECT_EQ(encoded["isGrommleVisible"], false) << "older readers see the visibility too";
    EXPECT_EQ(encoded["isGlimmetVisible"], false);
    EXPECT_EQ(TuckitSystemSnapshot::decodeJson(encoded.dump()), sample());

    // When a meter is NaN, the encoder returns nullopt instead of emitting invalid JSON.
    TuckitSystemSnapshot broken = sample();
    broken.energy = quietNaN;
    EXPECT_EQ(broken.encodedJson(), std::nullopt) << "JSON has no form for it";
}

TEST(TuckitSystemSnapshot, VisibilityComesFromTheCurrentKeyThenTheOlderOneThenTrue) {
    struct Case {
        std::optional<json> current;  // none: the key is left out; a JSON null counts as absent
        std::optional<json> older;
        bool expected;
    };
    // The current key wins when it holds a boolean, otherwise a boolean older key is used,
    // otherwise the result is true. A JSON null counts as a missing key, so {null, false} gives
    // false and {null, null} gives true.
    for (const Case& c : {Case{std::nullopt, false, false}, Case{std::nullopt, std::nullopt, true},
                          Case{true, false, true}, Case{false, true, false}, Case{json(nullptr), false, false},
                          Case{json(nullptr), json(nullptr), true}}) {
        json document = sampleJson();
        document.erase("isGlimmetVisible");
        document.erase("isGrommleVisible");
        if (c.current) document["isGlimmetVisible"] = *c.current;
        if (c.older) document["isGrommleVisible"] = *c.older;
        const auto decoded = TuckitSystemSnapshot::decodeJson(document.dump());
        ASSERT_TRUE(decoded) << document.dump();
        EXPECT_EQ(decoded->isGlimmetVisible, c.expected) << document.dump();
    }
    json mistyped = sampleJson();
    // A non-boolean, non-null older key fails the whole decode instead of being skipped.
    mistyped["isGrommleVisible"] = 0;
    EXPECT_EQ(TuckitSystemSnapshot::decodeJson(mistyped.dump()), std::nullopt);
}

TEST(TuckitSystemSnapshot, AMissingOrMistypedRequiredKeyFailsTheDecoding) {
    // Each required key is tested on its own: removing it, or replacing it with an array, makes
    // decodeJson return nullopt.
    for (const char* key : {"speciesId", "hunger", "energy", "happiness", "isHungry", "isTired", "isSad",
                            "unlockedStickerDazovov", "isSessionActive", "capturedAt"}) {
        json missing = sampleJson();
        missing.erase(key);
        EXPECT_EQ(TuckitSystemSnapshot::decodeJson(missing.dump()), std::nullopt) << key;
        json mistyped = sampleJson();
        mistyped[key] = json::array();
        EXPECT_EQ(TuckitSystemSnapshot::decodeJson(mistyped.dump()), std::nullopt) << key;
    }
    json whole = sampleJson();
    // An integer literal decodes into a double meter as 1.0, and an unknown key such as "extra"
    // does not fail the decode.
    whole["hunger"] = 1;
    whole["extra"] = {1, 2};
    EXPECT_EQ(TuckitSystemSnapshot::decodeJson(whole.dump())->hunger, 1.0) << "whole numbers count; other keys ignored";
    // A top-level array is valid JSON but not an object, so the validator reports decodeFailed.
    EXPECT_EQ(std::get<Rejection>(read(json::array())), Rejection::decodeFailed);
}

TEST(TuckitSystemSnapshot, FromCareDecaysACopyUpToTheClock) {
    const auto clock = std::make_shared<ManualTuckitClock>(1000);
    const TuckitCareState care{.hunger = 0.75, .energy = 0.6, .happiness = 0.4, .lastTick = 1000,
                               .unlockedStickerDazovov = true};
    // The fourth argument sets isGlimmetVisible and the fifth sets isSessionActive. At lastTick no
    // time has passed, so the meters are copied unchanged and none is below its threshold.
    const TuckitSystemSnapshot atTick = TuckitSystemSnapshot::fromCare(care, careTuning(), clock, true, false, "zira");
    EXPECT_EQ(atTick, (TuckitSystemSnapshot{.speciesId = "zira",
                                            .hunger = 0.75,
                                            .energy = 0.6,
                                            .happiness = 0.4,
                                            .unlockedStickerDazovov = true,
                                            .isGlimmetVisible = true,
                                            .capturedAt = 1000}));
    // After 1000 s: hunger is 0.75 − 0.0005·1000 = 0.25, below 0.3, so hungry. Energy is 0.6 −
    // 1.0, clamped to 0, below 0.2, so tired. Happiness is 0.4 − 0.25 = 0.15, not below 0.1, so
    // not sad.
    clock->advance(1000);
    const TuckitSystemSnapshot later = TuckitSystemSnapshot::fromCare(care, careTuning(), clock, false, true, "Not Safe");
    EXPECT_NEAR(later.hunger, 0.25, 1e-12);
    EXPECT_NEAR(later.energy, 0.0, 1e-12);
    EXPECT_NEAR(later.happiness, 0.15, 1e-12);
    EXPECT_TRUE(later.isHungry);
    EXPECT_TRUE(later.isTired);
    EXPECT_FALSE(later.isSad);
    EXPECT_EQ(later.capturedAt, 2000);
    // fromCare passes the species id through unchanged; species checking happens only in the
    // validator.
    EXPECT_EQ(later.speciesId, "Not Safe") << "taken without any test";
    EXPECT_FALSE(later.isGlimmetVisible);
    EXPECT_TRUE(later.isSessionActive);
    // Decaying twice still leaves the caller's hunger at 0.75.
    EXPECT_EQ(care.hunger, 0.75) << "the caller's state is not changed";
}

TEST(TuckitSystemSnapshotValidator, TheGuardedReadChecksTheSizeBeforeParsing) {
    // json() dumps as "null", which is non-empty and small but is not an object.
    EXPECT_EQ(std::get<Rejection>(read(json())), Rejection::decodeFailed) << "null";
    EXPECT_EQ(std::get<Rejection>(Validator::validateAndNormalize("", now)), Rejection::emptyPayload);
    // 32769 bytes is one over the limit. The size check runs before parsing, so this garbage is
    // refused as payloadTooLarge rather than decodeFailed.
    EXPECT_EQ(std::get<Rejection>(Validator::validateAndNormalize(std::string(32769, 'x'), now)),
              Rejection::payloadTooLarge)
        << "not JSON, yet refused for its size";

    // A valid document padded with spaces to exactly the limit is accepted, one byte more is not.
    std::string document = sampleJson().dump();
    // Trailing spaces keep the JSON valid while bringing the length to exactly
    // maxSnapshotJSONBytes, 32768.
    document.append(Validator::maxSnapshotJSONBytes - document.size(), ' ');
    ASSERT_EQ(document.size(), 32768u);
    const auto accepted = Validator::validateAndNormalize(document, now, [](std::string_view) { return true; });
    ASSERT_TRUE(std::holds_alternative<TuckitSystemSnapshot>(accepted));
    EXPECT_EQ(std::get<TuckitSystemSnapshot>(accepted), sample());
    // The size check fails first, so the default catalogue used here never matters. load folds any
    // rejection into nullopt, both for size and for the truncated "{".
    EXPECT_EQ(std::get<Rejection>(Validator::validateAndNormalize(document + " ", now)), Rejection::payloadTooLarge);
    EXPECT_EQ(Validator::load(document + " ", now), std::nullopt);
    EXPECT_EQ(Validator::load("{", now), std::nullopt);
}

TEST(TuckitSystemSnapshotValidator, NormaliseReplacesUnusableSpeciesAndClampsMeters) {
    int asked = 0;
    // Counts its calls so the test can tell which ids reached the catalogue.
    const auto knowsZira = [&asked](std::string_view id) {
        ++asked;
        return id == "zira";
    };
    // "Paratrooper", with its capital, and "" are refused before the catalogue is asked.
    // "unlisted" is asked and refused. Each falls back to "paratrooper".
    for (const char* bad : {"Paratrooper", "", "unlisted"}) {
        TuckitSystemSnapshot snapshot = sample();
        snapshot.speciesId = bad;
        EXPECT_EQ(Validator::normalize(snapshot, now, knowsZira).speciesId, "paratrooper") << bad;
    }
    EXPECT_EQ(asked, 1) << "the catalogue is asked only for a safe id";
    TuckitSystemSnapshot longId = sample();
    // 65 characters is refused by the length rule even though this catalogue accepts everything.
    longId.speciesId = std::string(65, 'a');
    EXPECT_EQ(Validator::normalize(longId, now, [](std::string_view) { return true; }).speciesId, "paratrooper");
    EXPECT_EQ(Validator::normalize(sample(), now, knowsZira).speciesId, "zira");
    // The two-argument normalize uses the built-in catalogue, which accepts "zira".
    EXPECT_EQ(Validator::normalize(sample(), now).speciesId, "zira") << "the catalogue lists her";

    // Meters are clamped to [0, 1]: 1.7 becomes 1, −0.2 becomes 0, and NaN becomes 1. The flags
    // keep their stored values even when they disagree with the meters.
    TuckitSystemSnapshot meters = sample();
    meters.hunger = 1.7;
    meters.energy = -0.2;
    meters.happiness = quietNaN;
    meters.isHungry = false;
    const TuckitSystemSnapshot normalized = Validator::normalize(meters, now, knowsZira);
    EXPECT_EQ(normalized.hunger, 1);
    EXPECT_EQ(normalized.energy, 0);
    EXPECT_EQ(normalized.happiness, 1);
    EXPECT_FALSE(normalized.isHungry) << "flags are not recomputed";
    EXPECT_TRUE(normalized.isSad);
}

TEST(TuckitSystemSnapshotValidator, TimesAreBoundedByNow) {
    struct Case {
        double t;
        double now;
        double expected;
    };
    // Results above now plus one day are cut to that bound, and negatives become 0. A NaN now
    // counts as 0, so 100000 is cut to 86400. A NaN time takes now, or 0 when now is negative. A
    // time inside the bounds is kept.
    for (const Case& c : {Case{now + 2 * 86400, now, now + 86400}, Case{-5, now, 0}, Case{100000, quietNaN, 86400},
                          Case{quietNaN, now, now}, Case{quietNaN, -1, 0}, Case{now - 1, now, now - 1}}) {
        EXPECT_EQ(Validator::sanitizeTimestamp(c.t, c.now), c.expected) << c.t << " at " << c.now;
        TuckitSystemSnapshot snapshot = sample();
        snapshot.capturedAt = c.t;
        EXPECT_EQ(Validator::normalize(snapshot, c.now).capturedAt, c.expected);
    }
    // The fallback snapshot uses species "paratrooper", is visible, captures now and leaves every
    // other field at its default. A non-finite or negative now gives capturedAt 0.
    const TuckitSystemSnapshot fallback = Validator::fallbackSnapshot(now);
    EXPECT_EQ(fallback, (TuckitSystemSnapshot{.speciesId = "paratrooper", .isGlimmetVisible = true, .capturedAt = now}));
    EXPECT_EQ(Validator::fallbackSnapshot(quietNaN).capturedAt, 0);
    EXPECT_EQ(Validator::fallbackSnapshot(-3).capturedAt, 0);
}

}  // namespace
