#pragma once

#include "Companion/TuckitCareState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The companion's shared record: where the paratrooper's panel stands on this desktop (the origin group)
// and its care meters (the care group), each group with the time it last changed. A record with
// `deletedAt` is a tombstone left by a reset. Times are seconds since 1970.
struct TuckitSyncRecord {
    static constexpr std::string_view paratrooperSpeciesId = "paratrooper";

    std::string speciesId;
    double originX = 0;
    double originY = 0;
    double originUpdatedAt = 0;
    double hunger = 0;
    double energy = 0;
    double happiness = 0;
    double careLastTick = 0;
    std::int64_t playCount = 0;
    bool unlockedStickerDazovov = false;
    bool isGlimmetVisible = true;
    double careUpdatedAt = 0;
    std::optional<double> deletedAt;

    // The record a reset leaves: zero meters and origin, no flags, every time the reset time.
    static TuckitSyncRecord tombstone(double deletedAt, std::string speciesId);

    bool isTombstone() const { return deletedAt.has_value(); }
    // The later of the two group times.
    double contentUpdatedAt() const { return originUpdatedAt <= careUpdatedAt ? careUpdatedAt : originUpdatedAt; }
    TuckitCareState careState() const;

    // JSON text with every key, the visibility also under its older name "isGrommleVisible", and
    // "deletedAt" only on a tombstone. None when a number cannot be written (not finite).
    std::optional<std::string> encodedJson() const;
    // All or nothing: a missing required key or a value of the wrong type fails. The visibility reads
    // "isGlimmetVisible", else "isGrommleVisible", else true; a null "deletedAt" is a live record.
    static std::optional<TuckitSyncRecord> decodeJson(std::string_view text);

    bool operator==(const TuckitSyncRecord&) const = default;
};

}  // namespace glimmets
