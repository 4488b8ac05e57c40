#pragma once

#include "Characters/SurvivorZombie/SurvivorPairInteraction.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glimmets {

// Why a pair beat ended.
enum class SurvivorPairTeardownReason : std::uint8_t {
    completed,
    userInterrupted,
    participantRemoved,
    distanceReset,
    ineligible,
    dismissed,
};

// What ending a beat for a reason undoes.
struct SurvivorPairTeardownPlan {
    bool shouldEndPairPoses = false;
    bool shouldReleaseReservation = false;
    bool shouldClearPairAssignment = false;
    bool isSuccess = false;

    static SurvivorPairTeardownPlan plan(SurvivorPairTeardownReason reason);

    bool operator==(const SurvivorPairTeardownPlan&) const = default;
};

enum class SurvivorPairSessionPhase : std::uint8_t { idle, live, terminal };

// One beat from its start to its end: idle → live (begin) → terminal (complete or cancel) → idle
// (resetAfterTerminal). The generation counts accepted starts.
struct SurvivorPairSession {
    SurvivorPairSessionPhase phase = SurvivorPairSessionPhase::idle;
    std::optional<std::string> scoutId;
    std::optional<std::string> scrapperId;
    std::optional<SurvivorPairBeat> beat;
    std::optional<SurvivorPairTeardownReason> terminalReason;
    std::uint64_t generation = 0;
    bool successEmitted = false;

    bool isLive() const { return phase == SurvivorPairSessionPhase::live; }
    bool isTerminal() const { return phase == SurvivorPairSessionPhase::terminal; }

    // Idle only; the ids are trimmed and must not be empty then.
    bool begin(std::string_view scoutId, std::string_view scrapperId, SurvivorPairBeat beat);
    bool complete();
    // Live only, and never with `completed` (that is complete()).
    bool cancel(SurvivorPairTeardownReason reason);
    void resetAfterTerminal();

    bool operator==(const SurvivorPairSession&) const = default;
};

}  // namespace glimmets
