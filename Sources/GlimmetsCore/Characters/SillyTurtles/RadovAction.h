#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Radov's actions, in declaration order; the stage performer. Two of them belong to no roster.
enum class RadovAction : std::uint8_t {
    maskReveal, capeFlourish, dramaticPoint, bigTaDa, deepBow, curtainCall, standingOvation, quillmont,
    soloSpotlight, curtainClose, tripOnCape, tangledCape, maskSlips, maskMixUp, lostInScript,
};

template <>
struct SillyTurtleActionRows<RadovAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace RadovActions {

using A = RadovAction;
// Every case, in declaration order.
inline constexpr std::array<A, 15> allCases{
    A::maskReveal, A::capeFlourish, A::dramaticPoint, A::bigTaDa, A::deepBow, A::curtainCall, A::standingOvation,
    A::quillmont, A::soloSpotlight, A::curtainClose, A::tripOnCape, A::tangledCape, A::maskSlips, A::maskMixUp,
    A::lostInScript,
};
// The actions group of the context menu.
inline constexpr std::array<A, 8> manualRoster{
    A::maskReveal, A::capeFlourish, A::dramaticPoint, A::bigTaDa, A::deepBow, A::curtainCall, A::quillmont,
    A::soloSpotlight,
};
// The comedy group of the context menu.
inline constexpr std::array<A, 5> comedyRoster{
    A::tripOnCape, A::tangledCape, A::maskSlips, A::maskMixUp, A::lostInScript,
};
// The Stand Still beat.
inline constexpr std::array<A, 6> standStillAmbientRoster{
    A::maskReveal, A::capeFlourish, A::dramaticPoint, A::bigTaDa, A::deepBow, A::quillmont,
};

}  // namespace RadovActions

}  // namespace glimmets
