#pragma once

#include "Motion/MotionMath.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glimmets {

// The two-survivor beats a scout and a scrapper play together.
enum class SurvivorPairBeat : std::uint8_t { scoutReport, greeting, backToBack };

namespace SurvivorPairBeats {
inline constexpr double greetingChance = 0.12;
// With the greeting ready, one draw below the chance greets; otherwise a fresh draw picks the scout
// report below 0.5 and the back-to-back watch above.
SurvivorPairBeat next(bool greetingReady, double greetingChance, const UnitRandom& randomUnit);
}  // namespace SurvivorPairBeats

struct SurvivorPairReservation {
    std::string scoutId;
    std::string scrapperId;

    bool operator==(const SurvivorPairReservation&) const = default;
};

// The reservation book that keeps each survivor in at most one pair. Main thread only.
class SurvivorPairInteraction {
public:
    std::size_t activeReservationCount() const { return reservations_.size(); }
    bool hasActiveOwnership() const { return !reservations_.empty(); }
    std::optional<SurvivorPairReservation> reservation(std::string_view scoutId) const;
    std::optional<std::string> owner(std::string_view scrapperId) const;

    // Refused when either survivor is already paired with another; re-claiming the same pair succeeds.
    bool tryClaim(const std::string& scoutId, const std::string& scrapperId);
    // Either id frees the whole pair it belongs to.
    void release(const std::optional<std::string>& scoutId, const std::optional<std::string>& scrapperId);
    void reset();

    const std::unordered_map<std::string, SurvivorPairReservation>& reservations() const { return reservations_; }
    const std::unordered_map<std::string, std::string>& scrapperToScout() const { return scrapperToScout_; }

private:
    std::unordered_map<std::string, SurvivorPairReservation> reservations_;
    std::unordered_map<std::string, std::string> scrapperToScout_;
};

// Distances and cooldowns of the pair beats (points, seconds).
namespace SurvivorPairPolicy {
inline constexpr double maximumStartDistance = 300;
inline constexpr double resetDistance = 420;
inline constexpr double loopCooldown = 10;
inline constexpr double greetingCooldown = 90;

bool canStart(double distance, double cooldownRemaining);
bool shouldDistanceReset(double distance);
bool shouldRetainAssignment(double distance);
bool canAcquireParticipant(bool present, bool dragging, bool heldByMagnet, bool airborne, bool threatLocked,
                           bool celebrating, bool outcomeLocked);
bool shouldCancelForManipulation(bool dragging, bool heldByMagnet);
}  // namespace SurvivorPairPolicy

namespace SurvivorPairEncounterProof {
inline constexpr std::string_view encounterFamilyID = "survivor.scoutScrapper";
// A reserved discovery id; nothing depends on its value.
inline constexpr std::string_view completionDiscoveryTODO = "DXP-7F";
}  // namespace SurvivorPairEncounterProof

}  // namespace glimmets
