/*
 * Converts the companion record to and from JSON text with nlohmann::json, and builds the
 * tombstone and care views of it. Encoding writes every key and refuses any non-finite number.
 * Decoding is all or nothing. Every required key must be present with the right type. The
 * visibility flag is read under its current key, then its older key, then defaults to true.
 */
#include "TuckitSyncRecord.h"

#include "Foundation/JsonWholeNumber.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace glimmets {

namespace {

using json = nlohmann::json;

constexpr const char* visibleKey = "isGlimmetVisible";
constexpr const char* legacyVisibleKey = "isGrommleVisible";

// Integer and fractional JSON numbers both count.
std::optional<double> number(const json& object, const char* key) {
    // A missing key or a non-number value yields none, and the caller fails the whole decode.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    // An integer such as 3 reads as 3.0.
    return it->get<double>();
}

// Same rule for Boolean values: a missing key or any other type yields none.
std::optional<bool> boolean(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

}  // namespace

// Every other field keeps its default of zero or false; with both group times equal to
// `deletedAt`, `contentUpdatedAt()` of a tombstone is the reset time.
TuckitSyncRecord TuckitSyncRecord::tombstone(double deletedAt, std::string speciesId) {
    TuckitSyncRecord record;
    record.speciesId = std::move(speciesId);
    record.originUpdatedAt = deletedAt;
    record.careLastTick = deletedAt;
    record.isGlimmetVisible = false;
    record.careUpdatedAt = deletedAt;
    record.deletedAt = deletedAt;
    return record;
}

// Copies the care group field by field; `careLastTick` becomes the state's `lastTick`.
TuckitCareState TuckitSyncRecord::careState() const {
    TuckitCareState care;
    care.hunger = hunger;
    care.energy = energy;
    care.happiness = happiness;
    care.lastTick = careLastTick;
    care.playCount = playCount;
    care.unlockedStickerDazovov = unlockedStickerDazovov;
    return care;
}

std::optional<std::string> TuckitSyncRecord::encodedJson() const {
    // An absent `deletedAt` is checked as 0, so only a present one can fail. nlohmann writes a
    // non-finite number as null, which `decodeJson` would refuse for a required key.
    for (const double value : {originX, originY, originUpdatedAt, hunger, energy, happiness, careLastTick, careUpdatedAt,
                               deletedAt.value_or(0)}) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    json object = {{"speciesId", speciesId},
                   {"originX", originX},
                   {"originY", originY},
                   {"originUpdatedAt", originUpdatedAt},
                   {"hunger", hunger},
                   {"energy", energy},
                   {"happiness", happiness},
                   {"careLastTick", careLastTick},
                   {"playCount", playCount},
                   {"unlockedStickerDazovov", unlockedStickerDazovov},
                   // Older companion apps read only the older name.
                   {visibleKey, isGlimmetVisible},
                   {legacyVisibleKey, isGlimmetVisible},
                   {"careUpdatedAt", careUpdatedAt}};
    // Live records omit the key entirely, and decoding treats that as live.
    if (deletedAt) object["deletedAt"] = *deletedAt;
    return object.dump();
}

std::optional<TuckitSyncRecord> TuckitSyncRecord::decodeJson(std::string_view text) {
    // Whatever the parse yields, only an object goes on.
    const json object = parseJsonDocument<json>(text);
    if (!object.is_object()) return std::nullopt;

    TuckitSyncRecord record;
    const auto species = object.find("speciesId");
    if (species == object.end() || !species->is_string()) return std::nullopt;
    record.speciesId = species->get<std::string>();

    // Member pointers let one loop read all eight required numbers into their fields.
    struct NumberField {
        const char* key;
        double TuckitSyncRecord::*field;
    };
    static constexpr NumberField numbers[] = {
        {"originX", &TuckitSyncRecord::originX},
        {"originY", &TuckitSyncRecord::originY},
        {"originUpdatedAt", &TuckitSyncRecord::originUpdatedAt},
        {"hunger", &TuckitSyncRecord::hunger},
        {"energy", &TuckitSyncRecord::energy},
        {"happiness", &TuckitSyncRecord::happiness},
        {"careLastTick", &TuckitSyncRecord::careLastTick},
        {"careUpdatedAt", &TuckitSyncRecord::careUpdatedAt},
    };
    for (const auto& [key, field] : numbers) {
        const auto value = number(object, key);
        // The first missing or non-numeric key fails the whole decode.
        if (!value) return std::nullopt;
        record.*field = *value;
    }

    const auto plays = object.find("playCount");
    if (plays == object.end()) return std::nullopt;
    // Play count is read through `jsonWholeNumber` rather than as a double.
    const auto playCount = jsonWholeNumber<std::int64_t>(*plays);
    if (!playCount) return std::nullopt;
    record.playCount = *playCount;

    const auto sticker = boolean(object, "unlockedStickerDazovov");
    if (!sticker) return std::nullopt;
    record.unlockedStickerDazovov = *sticker;

    // Each visibility key, when present and not null, must be a Boolean; the current name wins over the
    // older one.
    for (const char* key : {visibleKey, legacyVisibleKey}) {
        // A null visibility key counts as absent, but any other non-Boolean value fails the
        // decode.
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null() && !it->is_boolean()) return std::nullopt;
    }
    // With the current key null and the older key false, the result is false; with both keys
    // absent, it is true.
    record.isGlimmetVisible = boolean(object, visibleKey).value_or(boolean(object, legacyVisibleKey).value_or(true));

    const auto deleted = object.find("deletedAt");
    // Absent or null means live; any other non-number fails. The value is not checked for
    // finiteness here.
    if (deleted != object.end() && !deleted->is_null()) {
        if (!deleted->is_number()) return std::nullopt;
        record.deletedAt = deleted->get<double>();
    }
    return record;
}

}  // namespace glimmets
