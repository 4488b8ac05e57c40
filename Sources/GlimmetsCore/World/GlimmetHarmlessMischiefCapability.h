#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// The species that may emit harmless-mischief world events.
namespace GlimmetHarmlessMischiefCapability {

const std::set<std::string, std::less<>>& emitterSpeciesIds();
bool canEmit(std::string_view speciesId);

}  // namespace GlimmetHarmlessMischiefCapability

}  // namespace glimmets
