#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace glimmets {

// Every frame a Zuzoro Rozav member's pixel-art renderer can ask for: the family's core frames for the
// species, then the lists of its own art in turn.
std::vector<std::string> zuzoroRozavArtStems(const std::string& speciesID,
                                             std::initializer_list<std::vector<std::string>> own);

}  // namespace glimmets
