#pragma once

#include "Runtime/Interaction/GlimmetReturningPropView.h"

#include <string_view>

namespace glimmets {

// Abuela's sandal as a returning prop.
namespace AbuelaSandalProp {

// The sandal in flight.
inline constexpr std::string_view flyingStem = "abuela-sandal-flying";

// Its sprite and what assistive technology hears about it.
GlimmetReturningPropArt art();

}  // namespace AbuelaSandalProp

}  // namespace glimmets
