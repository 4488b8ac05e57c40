#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Random bytes fit for secrets: tokens, nonces, PKCE verifiers. Never a seeded or predictable generator.
class SecureRandomSource {
public:
    virtual ~SecureRandomSource() = default;
    // `count` random bytes, or none when the source cannot deliver them (callers must then give up, never
    // fall back to a weaker source).
    virtual std::optional<std::string> randomBytes(std::size_t count) = 0;
};

// The operating system's generator (getrandom).
class SystemSecureRandomSource final : public SecureRandomSource {
public:
    std::optional<std::string> randomBytes(std::size_t count) override;
};

// Whether the texts are equal, in a time that depends on their lengths only, never on where they differ.
// For comparing secrets a caller received with ones it keeps.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace glimmets
