#pragma once

#include <string>
#include <string_view>

namespace glimmets {

// UTF-8 text without leading and trailing Unicode whitespace and newlines; inner characters are
// untouched. Text that is not well-formed UTF-8 is returned as it is.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

}  // namespace glimmets
