#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Zidavivude's actions, in declaration order.
enum class ZidavivudeAction : std::uint8_t {
    excitedFlutter, monitorBonk, glowChase,
};

inline constexpr std::array<ZidavivudeAction, 3> allZidavivudeActions = {
    ZidavivudeAction::excitedFlutter, ZidavivudeAction::monitorBonk, ZidavivudeAction::glowChase,
};

namespace ZidavivudeActions {
// The "Actions" submenu, in menu order: every action.
inline constexpr std::array<ZidavivudeAction, 3> manualRoster = allZidavivudeActions;
inline constexpr ZidavivudeAction clickAction = ZidavivudeAction::excitedFlutter;
// The excited flutter's frames, for the view.
inline constexpr int flutterFrameCount = 6;
const TinyKaijuActionTable& table();
}  // namespace ZidavivudeActions

template <>
struct TinyKaijuActionTraits<ZidavivudeAction> {
    static const TinyKaijuActionTable& table() { return ZidavivudeActions::table(); }
};

}  // namespace glimmets
