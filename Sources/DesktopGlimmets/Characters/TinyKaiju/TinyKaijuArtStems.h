#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Every frame a tiny kaiju's pixel-art renderer can ask for: its view's state frames, the walk and every
// action's frames; none for an id that is no member.
std::vector<std::string> tinyKaijuArtStems(std::string_view speciesID);

}  // namespace glimmets
