#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace glimmets {

// A pose's sprite stems, best first, each a stand-in for the one before; kept without allocating, so that
// renderers can ask for a state's chain on every paint.
template <std::size_t Capacity>
struct PixelArtStemChain {
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    std::array<const char*, Capacity> stems{};
    int count = 0;

    // The first stem's sprite that `readyImage` has ready; none while none is.
    PixelArtImageRef firstReady(const ReadyImage& readyImage) const {
        for (int i = 0; i < count; ++i) {
            if (auto sprite = readyImage(stems[static_cast<std::size_t>(i)])) return sprite;
        }
        return nullptr;
    }
};

}  // namespace glimmets
