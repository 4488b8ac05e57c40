#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace glimmets {

// The internet date-time form of dates on the wire and in documents: "YYYY-MM-DDThh:mm:ss", an optional
// fraction of a second, then "Z" or a "+hh:mm"/"-hh:mm" offset. Strict: nothing before or after it, upper-case
// "T" and "Z", a real calendar day and time of day.
namespace InternetDateTime {

using Moment = std::chrono::sys_time<std::chrono::microseconds>;

enum class Fraction {
    absent,    // whole seconds only
    required,  // a "." and at least one digit after the seconds (digits beyond microseconds are dropped)
};

std::optional<Moment> parse(std::string_view text, Fraction fraction);

}  // namespace InternetDateTime

}  // namespace glimmets
