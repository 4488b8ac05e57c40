#pragma once

#include <cstdint>
#include <span>

namespace glimmets {

// A source of unpredictable bytes for secrets and codes that grant access. Fills the whole buffer or
// throws; never hands out partly filled or predictable bytes.
class SecureRandomBytes {
public:
    virtual ~SecureRandomBytes() = default;
    virtual void fill(std::span<std::uint8_t> bytes) = 0;
};

// The kernel's random source: getrandom(2), or /dev/urandom where that call does not exist. Throws
// std::system_error when neither delivers.
class SystemSecureRandomBytes : public SecureRandomBytes {
public:
    void fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace glimmets
