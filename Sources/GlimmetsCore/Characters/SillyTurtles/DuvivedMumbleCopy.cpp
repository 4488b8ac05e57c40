/*
 * Maps any walk index, negative ones too, onto the fixed mumble lines, wrapping in both
 * directions.
 */
#include "Characters/SillyTurtles/DuvivedMumbleCopy.h"

namespace glimmets::DuvivedMumbleCopy {

std::string_view line(std::int64_t index) {
    const auto count = static_cast<std::int64_t>(lines.size());
    // C++ % keeps the dividend's sign, so -1 gives ((-1 % 15) + 15) % 15 = 14, the last line.
    const std::int64_t remainder = ((index % count) + count) % count;
    return lines[static_cast<std::size_t>(remainder)];
}

}  // namespace glimmets::DuvivedMumbleCopy
