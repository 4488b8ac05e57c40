/*
 * Maps any line index onto the stored lines.
 */
#include "World/GlimmetWalkingSpeechCopy.h"

namespace glimmets {

std::string GlimmetWalkingSpeechCopy::line(std::int64_t index) const {
    if (lines.empty()) return "\u2026";
    const auto n = static_cast<std::int64_t>(lines.size());
    // Adding n before the second modulo wraps negatives; with 3 lines, index -1 gives lines[2].
    return lines[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace glimmets
