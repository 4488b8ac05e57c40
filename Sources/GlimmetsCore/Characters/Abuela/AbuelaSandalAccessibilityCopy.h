#pragma once

#include <string_view>

namespace glimmets {

// What assistive technology hears about Abuela's sandal. Plain text, not localised; the apostrophe is
// the typographic one.
namespace AbuelaSandalAccessibilityCopy {

inline constexpr std::string_view sandalLabel = "Sandal";
inline constexpr std::string_view sandalHelp = "Playful flying sandal prop during Abuela’s throw gag.";

}  // namespace AbuelaSandalAccessibilityCopy

}  // namespace glimmets
