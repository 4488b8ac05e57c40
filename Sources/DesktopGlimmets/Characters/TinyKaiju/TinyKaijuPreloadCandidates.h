#pragma once

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/TinyKaiju/TinyKaijuActionTable.h"
#include "Rendering/SpriteStemNaming.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A tiny kaiju's stems worth decoding before a first throw: the kit, blink and icon, its desk props, the
// walk frames 0...lastWalkFrame and its actions' frames.
inline std::vector<std::string> tinyKaijuPreloadCandidates(std::string_view key,
                                                           std::initializer_list<std::string_view> deskProps,
                                                           int lastWalkFrame,
                                                           const std::vector<std::string>& actionFrames) {
    return GlimmetInteractionSpritePreload::Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .stems(deskProps)
        .run("-walk", 0, lastWalkFrame)
        .stems(actionFrames)
        .withKit();
}

// Every frame of every action, in action order.
template <class Actions>
std::vector<std::string> allFrameStems(const Actions& actions) {
    return gatheredStems(actions, [](auto action) { return frameStems(action); });
}

}  // namespace glimmets
