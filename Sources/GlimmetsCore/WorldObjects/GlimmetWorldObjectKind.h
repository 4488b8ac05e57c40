#pragma once

#include <cstdint>

namespace glimmets {

// The kinds of prop that creatures place, own and meet on the desktop, in declaration order.
enum class GlimmetWorldObjectKind : std::uint8_t {
    puddle, icePatch, littleFish, pebble, snowball, snowbank, iglooArch, fishBucket, iceBlock, leaf, food, tea,
    gyoza, paperSlip, clueNote, digSite, coffeeMug, computerMouse, pencil, escKey, stapler, dovevaProp, doreduProp,
    vidazProp, beerBottle, policeBaton, trashBin, hayBale,
};

}  // namespace glimmets
