#pragma once

#include "TuckitSyncRecord.h"

#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace glimmets {

// The checks every companion record written by another device passes before it is used. Never repairs:
// a record is accepted unchanged or refused with the first fault found.
namespace TuckitSyncRecordValidator {

inline constexpr double maxFutureSkewSeconds = 86400;
inline constexpr double maxCoordinateMagnitude = 100000;

enum class Rejection {
    nonFiniteNumeric,
    meterOutOfRange,
    counterOutOfRange,
    timestampImplausible,
    coordinateOutOfBounds,
    unsafeSpeciesId,
    unknownSpeciesId,
};

using SpeciesTest = std::function<bool(std::string_view speciesId)>;

// True when the species catalogue lists the id.
bool isCatalogSpecies(std::string_view speciesId);

// Checks in this order: species id shape (the species test is not called for a bad one), known species,
// finite origin, origin within ±maxCoordinateMagnitude, meters (not finite before out of 0…1),
// 0 ≤ playCount ≤ 1,000,000, then the origin, care, last-tick and reset times, each finite and within
// 0…now + maxFutureSkewSeconds.
std::variant<TuckitSyncRecord, Rejection> validate(const TuckitSyncRecord& record, double now,
                                                   const SpeciesTest& isKnownSpecies = isCatalogSpecies);
// The record when `validate` accepts it.
std::optional<TuckitSyncRecord> accepted(const TuckitSyncRecord& record, double now,
                                         const SpeciesTest& isKnownSpecies = isCatalogSpecies);

}  // namespace TuckitSyncRecordValidator

}  // namespace glimmets
