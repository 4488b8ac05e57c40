#pragma once

#include "Foundation/RawValueHash.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

struct GlimmetAnimationClipID {
    std::string rawValue;

    bool operator==(const GlimmetAnimationClipID&) const = default;
};

enum class GlimmetAnimationPlaybackMode { loop, onceHoldLast, once };

// An ordered run of frame identifiers played at a fixed rate. Nothing is checked at creation:
// an invalid clip (no frames, or a rate that is not a positive finite number) never advances
// and shows its fallback frame.
struct GlimmetAnimationClip {
    GlimmetAnimationClipID id;
    std::vector<std::string> frames;  // an identifier may repeat (a held frame)
    double framesPerSecond = 0;
    GlimmetAnimationPlaybackMode playback = GlimmetAnimationPlaybackMode::loop;
    std::optional<std::string> fallbackFrameID;

    bool isValid() const;
    std::optional<double> frameDuration() const;
    std::optional<std::string> frameID(std::ptrdiff_t index) const;

    bool operator==(const GlimmetAnimationClip&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::GlimmetAnimationClipID> : glimmets::RawValueHash {};
