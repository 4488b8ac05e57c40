#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Bytewing's actions, in declaration order.
enum class BytewingAction : std::uint8_t { wingStretch, fireBreath };

inline constexpr std::array<BytewingAction, 2> allBytewingActions = {BytewingAction::wingStretch,
                                                                     BytewingAction::fireBreath};

namespace BytewingActions {
// The "Actions" submenu, in menu order: both actions.
inline constexpr std::array<BytewingAction, 2> manualRoster = allBytewingActions;
inline constexpr BytewingAction clickAction = BytewingAction::wingStretch;
// How long the last frame is held once the frames have run.
inline constexpr double recoveryDuration = 0.16;
const TinyKaijuActionTable& table();
}  // namespace BytewingActions

template <>
struct TinyKaijuActionTraits<BytewingAction> {
    static const TinyKaijuActionTable& table() { return BytewingActions::table(); }
};

}  // namespace glimmets
