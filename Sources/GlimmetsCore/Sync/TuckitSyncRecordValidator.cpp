/*
 * Runs the fixed sequence of checks in `firstFault` and reports the first fault found. `validate`
 * returns the record or that reason, and `accepted` turns it into an optional. The default species
 * test asks the species catalogue.
 */
#include "TuckitSyncRecordValidator.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Companion/TuckitCareState.h"
#include "Foundation/GlimmetsDeepLinkParser.h"

#include <cmath>

namespace glimmets::TuckitSyncRecordValidator {

namespace {

std::optional<Rejection> firstFault(const TuckitSyncRecord& record, double now, const SpeciesTest& isKnownSpecies) {
    // Shape comes first, so the species test only ever sees ids of a safe shape.
    if (!GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(record.speciesId)) return Rejection::unsafeSpeciesId;
    if (!isKnownSpecies(record.speciesId)) return Rejection::unknownSpeciesId;

    // Finiteness is tested before magnitude, because a NaN would compare false against the bound
    // and slip past it.
    if (!std::isfinite(record.originX) || !std::isfinite(record.originY)) return Rejection::nonFiniteNumeric;
    if (std::abs(record.originX) > maxCoordinateMagnitude || std::abs(record.originY) > maxCoordinateMagnitude) {
        return Rejection::coordinateOutOfBounds;
    }

    const double meters[] = {record.hunger, record.energy, record.happiness};
    for (const double meter : meters) {
        if (!std::isfinite(meter)) return Rejection::nonFiniteNumeric;
    }
    // All three meters are tested for finiteness before any range check. Hunger 2 with energy NaN
    // therefore reports nonFiniteNumeric.
    for (const double meter : meters) {
        if (meter < 0 || meter > 1) return Rejection::meterOutOfRange;
    }

    if (record.playCount < 0 || record.playCount > TuckitCareState::maxPlayCount) return Rejection::counterOutOfRange;

    // With `now` at 1,000, the latest accepted time is 87,400.
    const double latest = now + maxFutureSkewSeconds;
    for (const std::optional<double> time : {std::optional<double>(record.originUpdatedAt),
                                             std::optional<double>(record.careUpdatedAt),
                                             std::optional<double>(record.careLastTick), record.deletedAt}) {
        // A live record has no reset time, so there is nothing to check.
        if (!time) continue;
        if (!std::isfinite(*time)) return Rejection::nonFiniteNumeric;
        // A now that is not a number accepts no time at all.
        if (!(*time >= 0 && *time <= latest)) return Rejection::timestampImplausible;
    }
    return std::nullopt;
}

}  // namespace

// A species is known when the catalogue returns a listing for it.
bool isCatalogSpecies(std::string_view speciesId) { return GlimmetSpeciesCatalog::listing(speciesId) != nullptr; }

std::variant<TuckitSyncRecord, Rejection> validate(const TuckitSyncRecord& record, double now,
                                                   const SpeciesTest& isKnownSpecies) {
    if (const auto fault = firstFault(record, now, isKnownSpecies)) return *fault;
    return record;
}

std::optional<TuckitSyncRecord> accepted(const TuckitSyncRecord& record, double now, const SpeciesTest& isKnownSpecies) {
    // The rejection reason is dropped; callers needing it use `validate`.
    if (firstFault(record, now, isKnownSpecies)) return std::nullopt;
    return record;
}

}  // namespace glimmets::TuckitSyncRecordValidator
