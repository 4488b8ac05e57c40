#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Vaziver's actions, in declaration order: the stare answers a click and the menu, four personality
// poses come from its idle life, the bite from its pencil.
enum class VaziverAction : std::uint8_t {
    suspiciousStare, hungry, sniffing, settled, sleepy, pencilBite,
};

inline constexpr std::array<VaziverAction, 6> allVaziverActions = {
    VaziverAction::suspiciousStare, VaziverAction::hungry, VaziverAction::sniffing,
    VaziverAction::settled,         VaziverAction::sleepy, VaziverAction::pencilBite,
};

namespace VaziverActions {
// The "Actions" submenu.
inline constexpr std::array<VaziverAction, 1> manualRoster = {VaziverAction::suspiciousStare};
// The personality poses, in draw order; the stare is not one of them.
inline constexpr std::array<VaziverAction, 4> ambientRoster = {VaziverAction::hungry, VaziverAction::sniffing,
                                                               VaziverAction::settled, VaziverAction::sleepy};
// The pose used when the draw gives none.
inline constexpr VaziverAction fallbackPose = VaziverAction::sleepy;
inline constexpr VaziverAction clickAction = VaziverAction::suspiciousStare;
const TinyKaijuActionTable& table();
}  // namespace VaziverActions

template <>
struct TinyKaijuActionTraits<VaziverAction> {
    static const TinyKaijuActionTable& table() { return VaziverActions::table(); }
};

}  // namespace glimmets
