#pragma once

// How every JSON reader of the core takes an integer field. Included by sources only, so that
// nlohmann stays out of the public headers.

#include <cstdint>
#include <limits>
#include <optional>

namespace glimmets {

// A JSON number that is a whole number within the range of Int: 3 and 3.0 count; 3.5, "3", a value
// out of range and anything else do not. Works for nlohmann::json and nlohmann::ordered_json alike.
template <class Int, class Json>
std::optional<Int> jsonWholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.template get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.template get<std::int64_t>();
        if (n < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))) {
            return std::nullopt;
        }
        return static_cast<Int>(n);
    }
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        // The bounds as doubles: the upper one is exclusive, as 2^63 itself does not fit an int64.
        // NaN fails the first comparison.
        if (!(d >= static_cast<double>(std::numeric_limits<Int>::min())) ||
            !(d < static_cast<double>(std::numeric_limits<Int>::max()) + 1.0) ||
            d != static_cast<double>(static_cast<Int>(d))) {
            return std::nullopt;
        }
        return static_cast<Int>(d);
    }
    return std::nullopt;
}

}  // namespace glimmets
