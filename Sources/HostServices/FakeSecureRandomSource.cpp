/*
 * Test bytes that count up by one per byte and carry on across calls, or no value while failing is
 * set.
 */
#include "FakeSecureRandomSource.h"

namespace glimmets {

std::optional<std::string> FakeSecureRandomSource::randomBytes(std::size_t count) {
    if (failing) return std::nullopt;
    std::string bytes;
    bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(next_++));
    return bytes;
}

}  // namespace glimmets
