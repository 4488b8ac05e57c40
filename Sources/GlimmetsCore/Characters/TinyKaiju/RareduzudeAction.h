#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Rareduzude's actions, in declaration order: the reach answers a click, the wrap comes from the menu,
// the capture from its plush mouse, six personality poses from its idle life, and the long sleep.
enum class RareduzudeAction : std::uint8_t {
    curiousReach, grabWrap, mouseCapture, angry, annoyed, crossedTentacles, earScratch, grooming, wiggle, sleep,
};

inline constexpr std::array<RareduzudeAction, 10> allRareduzudeActions = {
    RareduzudeAction::curiousReach, RareduzudeAction::grabWrap, RareduzudeAction::mouseCapture,
    RareduzudeAction::angry,        RareduzudeAction::annoyed,  RareduzudeAction::crossedTentacles,
    RareduzudeAction::earScratch,   RareduzudeAction::grooming, RareduzudeAction::wiggle,
    RareduzudeAction::sleep,
};

namespace RareduzudeActions {
// The "Actions" submenu, in menu order.
inline constexpr std::array<RareduzudeAction, 2> manualRoster = {RareduzudeAction::curiousReach,
                                                                 RareduzudeAction::grabWrap};
// The personality poses, in draw order.
inline constexpr std::array<RareduzudeAction, 6> ambientRoster = {
    RareduzudeAction::angry,      RareduzudeAction::annoyed,  RareduzudeAction::crossedTentacles,
    RareduzudeAction::earScratch, RareduzudeAction::grooming, RareduzudeAction::wiggle,
};
// The pose used when the draw gives none.
inline constexpr RareduzudeAction fallbackPose = RareduzudeAction::wiggle;
inline constexpr RareduzudeAction clickAction = RareduzudeAction::curiousReach;
const TinyKaijuActionTable& table();
}  // namespace RareduzudeActions

template <>
struct TinyKaijuActionTraits<RareduzudeAction> {
    static const TinyKaijuActionTable& table() { return RareduzudeActions::table(); }
};

}  // namespace glimmets
