#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Where the keyboard stage and its preview duck get their frames: ready frames by stem, never blocking,
// and the synchronous decode an owner asks for before it shows them.
struct KeyboardDuckStageArt {
    static constexpr std::string_view keyboardBaseStem = "keyboard-duck-keyboard-base";
    static constexpr std::string_view duckIdleStem = "keyboard-duck-idle";

    std::function<PixelArtImageRef(const std::string& stem)> readyImage;
    std::function<void(const std::vector<std::string>& stems)> preload;

    // The application's frames.
    static KeyboardDuckStageArt shipped();
};

}  // namespace glimmets
