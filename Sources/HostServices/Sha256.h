#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

namespace Sha256 {
using Digest = std::array<std::uint8_t, 32>;
Digest digest(std::string_view bytes);
// Lower-case hexadecimal, 64 characters.
std::string hexDigest(std::string_view bytes);
std::string toHex(const Digest& digest);
}  // namespace Sha256

}  // namespace glimmets
