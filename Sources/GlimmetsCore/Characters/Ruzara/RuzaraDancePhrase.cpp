/*
 * Holds the beat table of Ruzara's four dance phrases and picks the next phrase. select keeps each
 * phrase other than the excluded one whose first normal beat differs from the last beat played,
 * then picks uniformly among those.
 */
#include "RuzaraDancePhrase.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cstddef>

namespace glimmets::RuzaraDancePhrases {

namespace {

using A = RuzaraAction;

// Each phrase's full four-beat variant, plus the three-beat one used under reduced motion.
struct PhraseBeats {
    std::array<A, 4> normal;
    std::array<A, 3> reduced;
};

// In raw-value order.
constexpr std::array<PhraseBeats, 4> phraseBeats = {{
    {{A::crossBodyGroove, A::clap, A::squatBounce, A::fistsUp}, {A::crossBodyGroove, A::clap, A::fistsUp}},
    {{A::highKneeKick, A::point, A::crossBodyGroove, A::clap}, {A::point, A::crossBodyGroove, A::clap}},
    {{A::squatBounce, A::fistsUp, A::highKneeKick, A::point}, {A::fistsUp, A::point, A::clap}},
    {{A::powerCharge, A::crossBodyGroove, A::clap, A::fistsUp}, {A::powerCharge, A::crossBodyGroove, A::fistsUp}},
}};

// The modulo keeps any stored value inside the four-entry table.
const PhraseBeats& beatsOf(RuzaraDancePhrase phrase) { return phraseBeats[static_cast<std::size_t>(phrase) % 4]; }

}  // namespace

std::optional<RuzaraDancePhrase> fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= static_cast<int>(allRuzaraDancePhrases.size())) return std::nullopt;
    return allRuzaraDancePhrases[static_cast<std::size_t>(rawValue)];
}

std::span<const RuzaraAction> beats(RuzaraDancePhrase phrase, bool reducedMotion) {
    const PhraseBeats& entry = beatsOf(phrase);
    return reducedMotion ? std::span<const A>(entry.reduced) : std::span<const A>(entry.normal);
}

RuzaraDancePhrase select(std::optional<RuzaraDancePhrase> excluding, std::optional<RuzaraAction> lastBeat,
                         double randomUnit) {
    // Without a lastBeat the seam rule is void; the rest is the uniform pick among the others.
    std::array<RuzaraDancePhrase, 4> candidates{};
    std::size_t count = 0;
    for (RuzaraDancePhrase phrase : allRuzaraDancePhrases) {
        if (phrase == excluding) continue;
        // Only the normal variant's first beat is compared, even when the reduced variant will
        // play.
        if (lastBeat && beatsOf(phrase).normal.front() == *lastBeat) continue;
        candidates[count++] = phrase;
    }
    // With no candidate left, it falls back to GlimmetLocalLife::selectUniform over all four
    // phrases, passing the excluded one. It uses crossClapBounceFists if that yields none.
    if (count == 0) {
        return GlimmetLocalLife::selectUniform(allRuzaraDancePhrases, excluding, randomUnit)
            .value_or(RuzaraDancePhrase::crossClapBounceFists);
    }
    const auto index = static_cast<std::size_t>(GlimmetLocalLife::choiceUnit(randomUnit) * static_cast<double>(count));
    // With three candidates, a unit of 0.5 gives index 1. The min keeps a scaled unit that reaches
    // 1, which would give index 3, on the last candidate.
    return candidates[std::min(index, count - 1)];
}

}  // namespace glimmets::RuzaraDancePhrases
