/*
 * Formats the counts for four resource kinds as key=current/peak, skipping any kind that has never
 * been used.
 */
#include "GlimmetRuntimeResourceSnapshot.h"

#include <string_view>
#include <utility>

namespace glimmets {

std::string GlimmetRuntimeResourceSnapshot::logLine() const {
    static constexpr std::pair<std::string_view, GlimmetRuntimeResourceKind> reported[] = {
        {"vfx", GlimmetRuntimeResourceKind::vfxOverlayPanel},
        {"animCache", GlimmetRuntimeResourceKind::animationCache},
        {"fx", GlimmetRuntimeResourceKind::contactFX},
        {"audio", GlimmetRuntimeResourceKind::oneShotAudio},
    };
    std::string line;
    for (const auto& [key, kind] : reported) {
        const auto& c = countsFor(kind);
        // A kind is skipped only when both values are zero. With vfx at 1/2, fx at 0/0 and audio
        // at 0/1, the line is "vfx=1/2 audio=0/1".
        if (c.current < 1 && c.peak < 1) continue;
        if (!line.empty()) line.push_back(' ');
        line.append(key).append("=").append(std::to_string(c.current)).append("/").append(std::to_string(c.peak));
    }
    return line;
}

}  // namespace glimmets
