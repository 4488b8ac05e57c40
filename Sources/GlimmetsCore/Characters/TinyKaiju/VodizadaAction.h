#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Vodizada's actions, in declaration order. Mug mayhem plays the roar-and-stomp frames with a
// shorter recovery; it is started by the coffee mug.
enum class VodizadaAction : std::uint8_t {
    coffeeChaos, mugMayhem, roarAndStomp, tantrum, poke,
};

inline constexpr std::array<VodizadaAction, 5> allVodizadaActions = {
    VodizadaAction::coffeeChaos, VodizadaAction::mugMayhem, VodizadaAction::roarAndStomp, VodizadaAction::tantrum,
    VodizadaAction::poke,
};

namespace VodizadaActions {
// The "Actions" submenu, in menu order.
inline constexpr std::array<VodizadaAction, 3> manualRoster = {
    VodizadaAction::coffeeChaos, VodizadaAction::roarAndStomp, VodizadaAction::tantrum,
};
inline constexpr VodizadaAction clickAction = VodizadaAction::poke;
const TinyKaijuActionTable& table();

// The frames of mug mayhem during which the mug shakes: the wind-up, the stomp and the look down.
constexpr bool mugMayhemVirazesMug(int frame) { return frame >= 1 && frame <= 3; }
// The mug's picture `elapsed` seconds into the mayhem on the given frame of the action: 1 and 2 in
// turn every tenth of a second on the frames that shake it, 0 on the others.
int mugMayhemVariant(double elapsed, int actionFrame);
}  // namespace VodizadaActions

template <>
struct TinyKaijuActionTraits<VodizadaAction> {
    static const TinyKaijuActionTable& table() { return VodizadaActions::table(); }
};

}  // namespace glimmets
