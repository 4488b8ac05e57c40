#pragma once

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

namespace glimmets {

// The case of `cases` whose raw value (its toString) equals `raw` exactly; none otherwise.
template <class Cases>
auto enumFromRawValue(const Cases& cases, std::string_view raw)
    -> std::optional<std::decay_t<decltype(*std::begin(cases))>> {
    for (auto candidate : cases) {
        if (toString(candidate) == raw) return candidate;
    }
    return std::nullopt;
}

}  // namespace glimmets
