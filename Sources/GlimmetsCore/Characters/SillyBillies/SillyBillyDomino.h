#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "Characters/SillyBillies/SillyBillyGroupGag.h"

namespace glimmets {

enum class SillyBillyDominoAvailability {
    idle,     // standing, or busy with one of its own beats: may join a chain
    walking,  // may join a chain
    blocked,  // held, in the air, landing or already fainting
};

struct SillyBillyDominoCandidate {
    SillyBillyGoatID id;
    std::string speciesID;
    double floorX = 0;  // centre of the panel
    double floorY = 0;  // bottom of the panel
    SillyBillyDominoAvailability availability = SillyBillyDominoAvailability::blocked;

    bool operator==(const SillyBillyDominoCandidate&) const = default;
};

// The domino faint: when Tippy faints on his own account, the nearest goat that can still faint follows
// a moment later, then the one nearest to that, each goat at most once. These are the decisions; the
// domino coordinator keeps the chain and makes the goats faint.
namespace SillyBillyDomino {

using IDSet = std::set<SillyBillyGoatID, std::less<>>;

inline constexpr auto& floorGoatSpeciesIDs = SillyBillyGroupGag::floorGoatSpeciesIDs;
inline constexpr double horizontalReach = 180;  // of nearestIdleNeighbor, inclusive
inline constexpr double floorYTolerance = 48;   // of nearestIdleNeighbor, inclusive
inline constexpr double minimumStagger = 0.35;
inline constexpr double maximumStagger = 0.6;
inline constexpr double stagger = 0.48;  // seconds between two links; every link is armed with it

constexpr bool isFloorGoat(std::string_view speciesID) { return SillyBillyGroupGag::isFloorGoat(speciesID); }

// Only Tippy starts chains, and never under reduced motion.
bool shouldStart(std::string_view sourceSpeciesID, bool reducedMotion);

// The next link after the goat that just fainted: the nearest floor goat (horizontal plus vertical
// distance, no reach limit) that is neither the source, in `excluding` nor blocked; the first listed on
// a tie. Points into `among`; null when there is none.
const SillyBillyDominoCandidate* nextInChain(std::string_view sourceID, double floorX, double floorY,
                                             std::span<const SillyBillyDominoCandidate> among,
                                             const IDSet& excluding, bool reducedMotion);

// The idle floor goat horizontally nearest to the source within reach; the first listed on a tie.
const SillyBillyDominoCandidate* nearestIdleNeighbor(std::string_view sourceID, double floorX, double floorY,
                                                     std::span<const SillyBillyDominoCandidate> among,
                                                     bool reducedMotion);

bool canDeliverFaint(const SillyBillyDominoCandidate& to, bool reducedMotion);

}  // namespace SillyBillyDomino

// Times the next link of a chain: idle, or counting down for one goat. One link is in flight at a time.
class SillyBillyDominoClock {
public:
    SillyBillyDominoClock() = default;

    // Refused while pending, for an empty id and for a stagger that is not a finite number above 0.
    bool arm(std::string_view neighborID, double stagger);
    // The goat whose turn has come, once; none while counting, when idle, and for a step that is not a
    // finite number above 0 (which changes nothing).
    std::optional<SillyBillyGoatID> tick(double deltaTime);
    void cancel();

    const std::optional<SillyBillyGoatID>& pendingNeighborID() const { return pendingNeighborID_; }
    double remaining() const { return remaining_; }
    bool isPending() const { return pendingNeighborID_.has_value(); }

    bool operator==(const SillyBillyDominoClock&) const = default;

private:
    std::optional<SillyBillyGoatID> pendingNeighborID_;
    double remaining_ = 0;
};

}  // namespace glimmets
