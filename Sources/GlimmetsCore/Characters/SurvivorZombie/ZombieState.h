#pragma once

#include <cstdint>
#include <string_view>

namespace glimmets {

// The two zombie kinds.
enum class ZombieProfile : std::uint8_t { shambler, rusher };

constexpr std::string_view rawValue(ZombieProfile profile) {
    return profile == ZombieProfile::shambler ? "shambler" : "rusher";
}

// A zombie's behaviour states, in declaration order.
enum class ZombieState : std::uint8_t {
    idle, shamble, alert, reach, staggered, recover, landing, grabbed, flying, sway, sniff, stumble, gettingUp,
    twitch, crouch, burstRun, shove, bumped, annoyed, combatReady, attack, hit, falling, buried, rising,
};

// The state groups; the solo group takes the stumble in.
constexpr bool isSoloAmbient(ZombieState s) { return s >= ZombieState::sway && s <= ZombieState::burstRun; }
constexpr bool isPairAmbient(ZombieState s) { return s >= ZombieState::shove && s <= ZombieState::annoyed; }
constexpr bool isCombatAmbient(ZombieState s) { return s >= ZombieState::combatReady && s <= ZombieState::hit; }
constexpr bool isOutcomeAmbient(ZombieState s) { return s >= ZombieState::falling && s <= ZombieState::rising; }

}  // namespace glimmets
