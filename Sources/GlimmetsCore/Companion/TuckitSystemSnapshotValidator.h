#pragma once

#include "Companion/TuckitSystemSnapshot.h"
#include "Sync/TuckitSyncRecordValidator.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace glimmets {

// The guarded read and the clean-up of stored system snapshots. Values inside a well-formed document are
// repaired, never refused: meters clamped, an unusable species replaced, times bounded.
namespace TuckitSystemSnapshotValidator {

inline constexpr std::string_view defaultSpeciesId = "paratrooper";
inline constexpr std::size_t maxSnapshotJSONBytes = 32768;
inline constexpr double maxFutureSkewSeconds = 86400;

enum class Rejection { emptyPayload, payloadTooLarge, decodeFailed };

using SpeciesTest = TuckitSyncRecordValidator::SpeciesTest;

// Empty, then too large (checked on the byte count, before any parsing), then not decodable; an
// accepted document comes back normalised.
std::variant<TuckitSystemSnapshot, Rejection> validateAndNormalize(
    std::string_view bytes, double now,
    const SpeciesTest& isKnownSpecies = TuckitSyncRecordValidator::isCatalogSpecies);
// The snapshot of `validateAndNormalize`, none for any rejection.
std::optional<TuckitSystemSnapshot> load(std::string_view bytes, double now,
                                         const SpeciesTest& isKnownSpecies = TuckitSyncRecordValidator::isCatalogSpecies);

// The species kept only when it is a safe id the test knows (the test is asked only for a safe id),
// else "paratrooper"; meters into 0…1 with a non-finite one full; flags as they are; the capture time
// by `sanitizeTimestamp`.
TuckitSystemSnapshot normalize(TuckitSystemSnapshot snapshot, double now,
                               const SpeciesTest& isKnownSpecies = TuckitSyncRecordValidator::isCatalogSpecies);

// What to show when nothing usable is stored: "paratrooper", full meters, no moods, shown, not active.
TuckitSystemSnapshot fallbackSnapshot(double now);

// A time within 0…now + 86400 (0…86400 for a now that is not finite); a non-finite time becomes a
// usable now, else 0. Shared with the companion's app actions.
double sanitizeTimestamp(double t, double now);

}  // namespace TuckitSystemSnapshotValidator

}  // namespace glimmets
