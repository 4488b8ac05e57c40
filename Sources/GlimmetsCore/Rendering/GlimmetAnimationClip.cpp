/*
 * A clip is valid only with at least one frame and a positive finite rate. The queries below
 * answer nothing, rather than a bad value, for an invalid clip or an index out of range.
 */
#include "GlimmetAnimationClip.h"

#include <cmath>

namespace glimmets {

bool GlimmetAnimationClip::isValid() const {
    return !frames.empty() && std::isfinite(framesPerSecond) && framesPerSecond > 0;
}

std::optional<double> GlimmetAnimationClip::frameDuration() const {
    if (!isValid()) return std::nullopt;
    return 1.0 / framesPerSecond;
}

std::optional<std::string> GlimmetAnimationClip::frameID(std::ptrdiff_t index) const {
    // The negative test comes first, because casting a negative index to size_t would wrap it to a
    // huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) return std::nullopt;
    return frames[static_cast<std::size_t>(index)];
}

}  // namespace glimmets
