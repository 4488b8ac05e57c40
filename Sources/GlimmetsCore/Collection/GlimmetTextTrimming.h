#pragma once

#include <string_view>

namespace glimmets {

// Drops leading and trailing Unicode whitespace and newlines (spaces, tabs, CR/LF, no-break
// spaces, line and paragraph separators, …) from UTF-8 text; inner characters are untouched.
// Bytes that are not valid UTF-8 count as text and stop the trimming.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

}  // namespace glimmets
