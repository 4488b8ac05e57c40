#pragma once

#include <compare>
#include <string>

namespace glimmets {

// Key of localised content (titles, hints, encyclopedia texts). Compared by its raw string.
struct LocalizedContentID {
    std::string rawValue;

    auto operator<=>(const LocalizedContentID&) const = default;
};

}  // namespace glimmets
