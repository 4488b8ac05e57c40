#pragma once

#include <chrono>
#include <compare>
#include <cstddef>
#include <functional>

namespace glimmets {

// A moment in time as seconds since 1970-01-01T00:00:00Z, fractions kept. The identity code reads no
// clock: callers pass the current moment in, and the few stand-ins for a service's own clock take an
// injected one that defaults to now().
struct Timestamp {
    // Seconds from 1970-01-01T00:00:00Z to 2001-01-01T00:00:00Z, the reference date of stored payloads.
    static constexpr double referenceDateOffset = 978307200.0;

    double secondsSince1970 = 0;

    // The wall clock.
    static Timestamp now() {
        return {std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()};
    }
    static Timestamp fromSecondsSinceReferenceDate(double seconds) { return {seconds + referenceDateOffset}; }
    double secondsSinceReferenceDate() const { return secondsSince1970 - referenceDateOffset; }
    Timestamp advanced(double seconds) const { return {secondsSince1970 + seconds}; }

    auto operator<=>(const Timestamp&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::Timestamp> {
    std::size_t operator()(const glimmets::Timestamp& instant) const noexcept {
        return std::hash<double>{}(instant.secondsSince1970);
    }
};
