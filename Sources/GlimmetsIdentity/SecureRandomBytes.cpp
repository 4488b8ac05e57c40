/*
 * Adapts a fresh SystemSecureRandomSource on each call to SecureRandomBytes; a missing or short
 * result throws system_error with EIO before any byte is copied into the buffer.
 */
#include "SecureRandomBytes.h"

#include "SecureRandom.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace glimmets {

void SystemSecureRandomBytes::fill(std::span<std::uint8_t> bytes) {
    SystemSecureRandomSource source;
    const auto got = source.randomBytes(bytes.size());
    if (!got || got->size() != bytes.size()) throw std::system_error(EIO, std::generic_category(), "secure random source");
    std::memcpy(bytes.data(), got->data(), bytes.size());
}

}  // namespace glimmets
