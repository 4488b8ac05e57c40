#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace glimmets {

// What Duvived mumbles while he walks: fifteen lines, used in turn.
namespace DuvivedMumbleCopy {

inline constexpr std::array<std::string_view, 15> lines{
    "they know\u2026", "red string\u2026", "trust no one", "the map says\u2026", "mmph\u2014 UFO", "clue\u2026",
    "foil helps", "watching\u2026", "connect the dots", "not a coincidence", "shh\u2014", "the truth is\u2026",
    "pins and yarn", "cover-up\u2026", "I saw it",
};

// The line at the index modulo 15, negative indices included.
std::string_view line(std::int64_t index);

}  // namespace DuvivedMumbleCopy

}  // namespace glimmets
