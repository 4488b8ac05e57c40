#pragma once

#include <cstdint>

namespace glimmets {

// The two zombie kinds.
enum class ZombieProfile : std::uint8_t { shambler, rusher };

// A zombie's behaviour states, in declaration order.
enum class ZombieState : std::uint8_t {
    idle, shamble, alert, reach, staggered, recover, landing, grabbed, flying, sway, sniff, stumble, gettingUp,
    twitch, crouch, burstRun, shove, bumped, annoyed, combatReady, attack, hit, falling, buried, rising,
};

}  // namespace glimmets
