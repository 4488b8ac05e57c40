#pragma once

#include <string>
#include <vector>

namespace glimmets {

struct PersonalityPenguinArt;

// Every frame a personality penguin's pixel-art renderer can ask for: its state frames, the walk, every
// personality clip and every peek face.
std::vector<std::string> personalityPenguinArtStems(const PersonalityPenguinArt& art);

}  // namespace glimmets
