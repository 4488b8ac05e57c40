#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace glimmets {

// Why a stored micro-scene value could not be read back.
struct MicroSceneDecodeError {
    enum class Kind : std::uint8_t {
        dataCorrupted,  // not JSON, or a value outside its vocabulary
        typeMismatch,   // a value of the wrong shape
        keyNotFound,    // a required key is missing
    };
    Kind kind = Kind::dataCorrupted;
    std::string message;

    bool operator==(const MicroSceneDecodeError&) const = default;
};

template <class Value>
using MicroSceneDecodeResult = std::variant<Value, MicroSceneDecodeError>;

}  // namespace glimmets
