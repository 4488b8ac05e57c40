#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

namespace glimmets {

// The std::hash of a type that wraps a single `rawValue` field: the hash of that field, so the wrapper
// hashes exactly as its raw value. Serves as the base of the type's std::hash specialisation.
struct RawValueHash {
    template <class T>
    std::size_t operator()(const T& value) const noexcept {
        return std::hash<std::remove_cvref_t<decltype(value.rawValue)>>{}(value.rawValue);
    }
};

}  // namespace glimmets
