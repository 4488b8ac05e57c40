#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Vaziver's actions, in declaration order.
enum class VaziverAction : std::uint8_t {
    suspiciousStare, hungry, sniffing, settled, sleepy, pencilBite,
};

inline constexpr std::array<VaziverAction, 6> allVaziverActions = {
    VaziverAction::suspiciousStare, VaziverAction::hungry, VaziverAction::sniffing,
    VaziverAction::settled,         VaziverAction::sleepy, VaziverAction::pencilBite,
};

// The frame stems of one action, in play order.
std::vector<std::string> frameStems(VaziverAction action);

}  // namespace glimmets
