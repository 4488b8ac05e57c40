#pragma once

#include "SecureRandom.h"

#include <cstdint>

namespace glimmets {

// Predictable bytes for tests: 0, 1, 2, ... wrapping at 256 and running on across calls; or no bytes at all
// while `failing` is set.
class FakeSecureRandomSource final : public SecureRandomSource {
public:
    bool failing = false;

    std::optional<std::string> randomBytes(std::size_t count) override;

private:
    std::uint8_t next_ = 0;
};

}  // namespace glimmets
