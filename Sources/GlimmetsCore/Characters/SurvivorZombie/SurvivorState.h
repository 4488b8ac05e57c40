#pragma once

#include <cstdint>
#include <string_view>

namespace glimmets {

// The two survivor kinds.
enum class SurvivorProfile : std::uint8_t { scout, scrapper };

constexpr std::string_view rawValue(SurvivorProfile profile) {
    return profile == SurvivorProfile::scout ? "scout" : "scrapper";
}

// A survivor's behaviour states, in declaration order.
enum class SurvivorState : std::uint8_t {
    idle, patrol, alert, strike, recover, landing, grabbed, flying, lookout, crouchScan, batCheck, batTap,
    practiceSwing, batShoulder, point, ready, relax, wave, nod, backWatch, combatReady, windup, swing, hit, downed,
    turning, victory,
};

// The state groups; victory is in none of them.
constexpr bool isSoloAmbient(SurvivorState s) { return s >= SurvivorState::lookout && s <= SurvivorState::batShoulder; }
constexpr bool isPairAmbient(SurvivorState s) { return s >= SurvivorState::point && s <= SurvivorState::backWatch; }
constexpr bool isCombatAmbient(SurvivorState s) { return s >= SurvivorState::combatReady && s <= SurvivorState::hit; }
constexpr bool isOutcomeAmbient(SurvivorState s) { return s == SurvivorState::downed || s == SurvivorState::turning; }

}  // namespace glimmets
