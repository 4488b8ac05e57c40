/*
 * Gives the keyboard stage and its preview the application's frames by forwarding to `PixelArt`'s
 * global image store.
 */
#include "KeyboardDuckStageArt.h"

#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

KeyboardDuckStageArt KeyboardDuckStageArt::shipped() {
    return {[](const std::string& stem) { return PixelArt::readyImage(stem); },
            [](const std::vector<std::string>& stems) { PixelArt::preload(stems); }};
}

}  // namespace glimmets
