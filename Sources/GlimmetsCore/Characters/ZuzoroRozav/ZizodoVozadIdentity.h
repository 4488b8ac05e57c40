#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Large (400-pixel) art stems of the Zuzoro Rozav creatures.
namespace ZizodoVozadIdentity {

// The five core stems of a species: idle, blink, grabbed, flying and landing at 400 pixels.
std::vector<std::string> largePixelCoreStems(std::string_view speciesID);

const std::vector<std::string>& duveLargeWayfarerStems();
const std::vector<std::string>& duveLargeWalkStems();
const std::vector<std::string>& ameLargeWalkStems();
// Zira's walk is numbered 01 to 06.
const std::vector<std::string>& ziraLargeWalkStems();
const std::vector<std::string>& zireduvLargeWalkStems();
const std::vector<std::string>& zadiLargeWalkStems();
const std::vector<std::string>& dizuLargeWalkStems();

}  // namespace ZizodoVozadIdentity

}  // namespace glimmets
