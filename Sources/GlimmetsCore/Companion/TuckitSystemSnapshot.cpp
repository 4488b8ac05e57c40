/*
 * Turns the companion's care state into a flat snapshot and converts snapshots to and from a JSON
 * object. `fromCare` runs a `TuckitCareModel` over the given state, brings it up to the clock's
 * time, and reads the meters and moods from it. `encodedJson` and `decodeJson` both walk the same
 * two member-pointer tables, so one table entry makes a key both written and required. Visibility
 * is the exception: it is written under two keys and read back with the current key preferred.
 */
#include "TuckitSystemSnapshot.h"

#include "Companion/TuckitCareModel.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace glimmets {

namespace {

using json = nlohmann::json;

// Encoding writes both keys with the same value; decoding reads the older one first, so the
// current one overrides it.
constexpr const char* visibleKey = "isGlimmetVisible";
constexpr const char* legacyVisibleKey = "isGrommleVisible";

// Pairs a JSON key with a pointer to a double member, so one loop can read and write every numeric
// field through `->*` or `.*`.
struct NumberField {
    const char* key;
    double TuckitSystemSnapshot::*field;
};
// Walked in this order on both sides; the first failing entry ends encoding or decoding with none.
constexpr NumberField numberFields[] = {
    {"hunger", &TuckitSystemSnapshot::hunger},
    {"energy", &TuckitSystemSnapshot::energy},
    {"happiness", &TuckitSystemSnapshot::happiness},
    {"capturedAt", &TuckitSystemSnapshot::capturedAt},
};

struct FlagField {
    const char* key;
    bool TuckitSystemSnapshot::*field;
};
// `isGlimmetVisible` is absent here because it is read and written through the two visibility keys
// instead.
constexpr FlagField flagFields[] = {
    {"isHungry", &TuckitSystemSnapshot::isHungry},
    {"isTired", &TuckitSystemSnapshot::isTired},
    {"isSad", &TuckitSystemSnapshot::isSad},
    {"unlockedStickerDazovov", &TuckitSystemSnapshot::unlockedStickerDazovov},
    {"isSessionActive", &TuckitSystemSnapshot::isSessionActive},
};

}  // namespace

TuckitSystemSnapshot TuckitSystemSnapshot::fromCare(const TuckitCareState& state, const TuckitCareTuning& tuning,
                                                    std::shared_ptr<TuckitClock> clock, bool isGlimmetVisible,
                                                    bool isSessionActive, std::string speciesId) {
    // Replaced up front so that the elapsed-time update and `capturedAt` read the same clock.
    if (!clock) clock = std::make_shared<SystemTuckitClock>();
    TuckitCareModel model(state, tuning, clock);  // sanitized against the clock on the way in
    // Run before any meter or mood is read, so they reflect the clock's present time and not the
    // stored state's time.
    model.applyElapsedTime();
    TuckitSystemSnapshot snapshot;
    snapshot.speciesId = std::move(speciesId);
    snapshot.hunger = model.hunger();
    snapshot.energy = model.energy();
    snapshot.happiness = model.happiness();
    snapshot.isHungry = model.isHungry();
    snapshot.isTired = model.isTired();
    snapshot.isSad = model.isSad();
    snapshot.unlockedStickerDazovov = model.unlockedStickerDazovov();
    snapshot.isGlimmetVisible = isGlimmetVisible;
    snapshot.isSessionActive = isSessionActive;
    snapshot.capturedAt = clock->now();
    return snapshot;
}

std::optional<std::string> TuckitSystemSnapshot::encodedJson() const {
    // Together with 4 numbers and 5 flags this makes the twelve keys.
    json object = {{"speciesId", speciesId}, {visibleKey, isGlimmetVisible}, {legacyVisibleKey, isGlimmetVisible}};
    for (const auto& [key, field] : numberFields) {
        // For example, a NaN hunger returns none before anything is dumped, so no partial document
        // is produced.
        if (!std::isfinite(this->*field)) return std::nullopt;
        object[key] = this->*field;
    }
    for (const auto& [key, field] : flagFields) object[key] = this->*field;
    return object.dump();
}

std::optional<TuckitSystemSnapshot> TuckitSystemSnapshot::decodeJson(std::string_view text) {
    const json object = parseJsonDocument<json>(text);
    // Arrays, numbers and other non-object documents are refused here.
    if (!object.is_object()) return std::nullopt;
    TuckitSystemSnapshot snapshot;
    const auto species = object.find("speciesId");
    if (species == object.end() || !species->is_string()) return std::nullopt;
    snapshot.speciesId = species->get<std::string>();
    for (const auto& [key, field] : numberFields) {
        const auto it = object.find(key);
        // `is_number` also accepts integers, so "hunger": 1 reads as 1.0.
        if (it == object.end() || !it->is_number()) return std::nullopt;
        snapshot.*field = it->get<double>();
    }
    for (const auto& [key, field] : flagFields) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_boolean()) return std::nullopt;
        snapshot.*field = it->get<bool>();
    }
    // A visibility key that is present and not null must hold a Boolean; the current name wins.
    std::optional<bool> visible;
    // Older key first. If both are present the current key's value is assigned last and wins:
    // legacy false with current true gives true. A null current key leaves the legacy value in
    // place.
    for (const char* key : {legacyVisibleKey, visibleKey}) {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) continue;
        if (!it->is_boolean()) return std::nullopt;
        visible = it->get<bool>();
    }
    // Neither key usable, so the snapshot is shown.
    snapshot.isGlimmetVisible = visible.value_or(true);
    return snapshot;
}

}  // namespace glimmets
