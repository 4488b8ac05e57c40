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

// The system's secure random source (SystemSecureRandomSource) in the shape the issuers take. Throws
// std::system_error when it cannot deliver.
class SystemSecureRandomBytes : public SecureRandomBytes {
public:
    void fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace glimmets
