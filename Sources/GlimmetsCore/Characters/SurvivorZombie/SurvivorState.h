#pragma once

#include <cstdint>

namespace glimmets {

// The two survivor kinds.
enum class SurvivorProfile : std::uint8_t { scout, scrapper };

// A survivor's behaviour states, in declaration order.
enum class SurvivorState : std::uint8_t {
    idle, patrol, alert, strike, recover, landing, grabbed, flying, lookout, crouchScan, batCheck, batTap,
    practiceSwing, batShoulder, point, ready, relax, wave, nod, backWatch, combatReady, windup, swing, hit, downed,
    turning, victory,
};

}  // namespace glimmets
