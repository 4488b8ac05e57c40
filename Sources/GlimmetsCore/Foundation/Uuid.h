#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// 128-bit identifier; formatted upper-case with hyphens (8-4-4-4-12).
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    Uuid() = default;  // the nil UUID
    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // Random version-4 UUID from the system's random device.
    static Uuid random();
    // Version-4 UUID from a caller's byte source (tests replay it).
    static Uuid random(const std::function<std::uint8_t()>& nextByte);
    // Accepts the 36-character hyphenated form in either case; anything else gives no value.
    static std::optional<Uuid> parse(std::string_view text);

    std::string uuidString() const;  // upper case
    std::string lowercaseString() const;
    const Bytes& bytes() const { return bytes_; }
    bool isNil() const;

    auto operator<=>(const Uuid&) const = default;

private:
    Bytes bytes_{};
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::Uuid> {
    std::size_t operator()(const glimmets::Uuid& u) const noexcept;
};
