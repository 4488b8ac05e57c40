/*
 * Guards and repairs stored snapshot bytes. `validateAndNormalize` refuses empty or oversized
 * input before decoding, then `normalize` repairs the species, meters and capture time. `load`
 * drops the rejection reason. `fallbackSnapshot` and `sanitizeTimestamp` serve callers that have
 * no usable data.
 */
#include "TuckitSystemSnapshotValidator.h"

#include "Foundation/GlimmetsDeepLinkParser.h"

#include <algorithm>
#include <cmath>

namespace glimmets::TuckitSystemSnapshotValidator {

namespace {

double normalizedMeter(double value) {
    // A non-finite meter counts as full; finite ones are clamped, so 1.4 becomes 1 and -0.2
    // becomes 0.
    if (!std::isfinite(value)) return 1.0;
    return std::clamp(value, 0.0, 1.0);
}

// `now` itself when it can stand for a time, else the epoch.
double usableNow(double now) { return std::isfinite(now) && now >= 0 ? now : 0; }

}  // namespace

std::variant<TuckitSystemSnapshot, Rejection> validateAndNormalize(std::string_view bytes, double now,
                                                                   const SpeciesTest& isKnownSpecies) {
    if (bytes.empty()) return Rejection::emptyPayload;
    // The size is checked before decoding, so oversized text is never parsed.
    if (bytes.size() > maxSnapshotJSONBytes) return Rejection::payloadTooLarge;
    auto decoded = TuckitSystemSnapshot::decodeJson(bytes);
    if (!decoded) return Rejection::decodeFailed;
    return normalize(std::move(*decoded), now, isKnownSpecies);
}

std::optional<TuckitSystemSnapshot> load(std::string_view bytes, double now, const SpeciesTest& isKnownSpecies) {
    auto result = validateAndNormalize(bytes, now, isKnownSpecies);
    if (auto* snapshot = std::get_if<TuckitSystemSnapshot>(&result)) return std::move(*snapshot);
    return std::nullopt;
}

TuckitSystemSnapshot normalize(TuckitSystemSnapshot snapshot, double now, const SpeciesTest& isKnownSpecies) {
    // Short-circuiting means the test is called only for a safe id and only when it holds a
    // callable.
    const bool keepsSpecies = GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(snapshot.speciesId) && isKnownSpecies &&
                              isKnownSpecies(snapshot.speciesId);
    if (!keepsSpecies) snapshot.speciesId = std::string(defaultSpeciesId);
    snapshot.hunger = normalizedMeter(snapshot.hunger);
    snapshot.energy = normalizedMeter(snapshot.energy);
    snapshot.happiness = normalizedMeter(snapshot.happiness);
    snapshot.capturedAt = sanitizeTimestamp(snapshot.capturedAt, now);
    return snapshot;
}

TuckitSystemSnapshot fallbackSnapshot(double now) {
    TuckitSystemSnapshot snapshot;
    snapshot.speciesId = std::string(defaultSpeciesId);
    snapshot.capturedAt = usableNow(now);
    return snapshot;
}

// With now = 1000 the ceiling is 87400, so t = 90000 gives 87400 and t = -5 gives 0. A NaN t with
// a NaN now gives 0.
double sanitizeTimestamp(double t, double now) {
    const double ceiling = std::isfinite(now) ? now + maxFutureSkewSeconds : maxFutureSkewSeconds;
    if (!std::isfinite(t)) return usableNow(now);
    if (t < 0) return 0;
    return std::min(t, ceiling);
}

}  // namespace glimmets::TuckitSystemSnapshotValidator
