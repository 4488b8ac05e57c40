#pragma once

#include <string>
#include <string_view>

namespace glimmets {

// Text steps for matching loosely typed species names ("Window Washer", " sea_lion\n").

// Without leading and trailing whitespace and newlines.
std::string_view trimmedWhitespace(std::string_view text);

// ASCII letters lower-cased; every other byte kept.
std::string asciiLowercased(std::string_view text);

// Every blank, then every underscore, replaced by a hyphen.
std::string hyphenatedSeparators(std::string_view text);

}  // namespace glimmets
