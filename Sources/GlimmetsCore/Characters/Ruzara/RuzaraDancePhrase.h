#pragma once

#include "Characters/Ruzara/RuzaraAction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace glimmets {

// Ruzara's four dance phrases, in raw-value order (0...3).
enum class RuzaraDancePhrase : std::uint8_t {
    crossClapBounceFists,
    kneePointCrossClap,
    bounceFistsKneePoint,
    chargeCrossClapFists,
};

inline constexpr std::array<RuzaraDancePhrase, 4> allRuzaraDancePhrases = {
    RuzaraDancePhrase::crossClapBounceFists, RuzaraDancePhrase::kneePointCrossClap,
    RuzaraDancePhrase::bounceFistsKneePoint, RuzaraDancePhrase::chargeCrossClapFists};

namespace RuzaraDancePhrases {

// The phrase for a raw value 0...3; none for any other.
std::optional<RuzaraDancePhrase> fromRawValue(int rawValue);

// The phrase's beats; under reduced motion its shorter variant.
std::span<const RuzaraAction> beats(RuzaraDancePhrase phrase, bool reducedMotion);

// A phrase other than `excluding` whose first (normal) beat differs from `lastBeat`, so that no beat
// repeats across the seam; when none qualifies, any phrase but the excluded one.
RuzaraDancePhrase select(std::optional<RuzaraDancePhrase> excluding, std::optional<RuzaraAction> lastBeat,
                         double randomUnit);

}  // namespace RuzaraDancePhrases

}  // namespace glimmets
