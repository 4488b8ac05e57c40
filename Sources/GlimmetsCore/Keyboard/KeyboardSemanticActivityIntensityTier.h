#pragma once

#include <cstdint>
#include <optional>

namespace glimmets {

// How hard the user is typing, ordered by raw value: idle < singleTap < slow < medium < fast < frenzy.
enum class KeyboardSemanticActivityIntensityTier : std::uint8_t {
    idle = 0,
    singleTap = 1,
    slow = 2,
    medium = 3,
    fast = 4,
    frenzy = 5,
};

constexpr int rawValue(KeyboardSemanticActivityIntensityTier tier) { return static_cast<int>(tier); }

// None outside 0...5.
constexpr std::optional<KeyboardSemanticActivityIntensityTier> keyboardSemanticActivityIntensityTierFromRawValue(
    int raw) {
    if (raw < 0 || raw > 5) return std::nullopt;
    return static_cast<KeyboardSemanticActivityIntensityTier>(raw);
}

}  // namespace glimmets
