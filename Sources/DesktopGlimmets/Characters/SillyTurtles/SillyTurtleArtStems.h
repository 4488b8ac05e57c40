#pragma once

#include <string>
#include <vector>

namespace glimmets {

struct SillyTurtleLook;

// Every frame a silly turtle's pixel-art renderer can ask for: its shared frames, actions and extras (an
// action's fallback is asked for only when its own frame is missing).
std::vector<std::string> sillyTurtleArtStems(const SillyTurtleLook& look);

}  // namespace glimmets
