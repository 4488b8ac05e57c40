#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Which sprite stems of a creature are worth decoding before the user handles it: as a rule its throw
// kit first (idle, grabbed, flying, landing, airborne), then its blink and icon, walk frames, gags and
// props. Every call builds a fresh list; no state is kept.
namespace GlimmetInteractionSpritePreload {

// The stems for a catalogue id (exact, case-sensitive); empty for an id without a row.
std::vector<std::string> candidateNames(std::string_view catalogId);

// The throw kit of `prefix` followed by `extras`, repeats removed.
std::vector<std::string> withThrowKit(std::string_view prefix, const std::vector<std::string>& extras);

// The stems in order, each kept the first time it appears.
std::vector<std::string> uniqued(const std::vector<std::string>& stems);

}  // namespace GlimmetInteractionSpritePreload

}  // namespace glimmets
