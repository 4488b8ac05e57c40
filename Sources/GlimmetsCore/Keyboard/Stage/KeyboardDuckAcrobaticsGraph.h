#pragma once

#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckMovementPlanner.h"

#include "Keyboard/KeyboardLayout.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace glimmets {

// Which way a move goes across the board. Stored by a raw text equal to the case name.
enum class KeyboardDuckTravelDirection : std::uint8_t { forward, reverse, lateral };

inline constexpr std::array<KeyboardDuckTravelDirection, 3> allKeyboardDuckTravelDirections{
    KeyboardDuckTravelDirection::forward, KeyboardDuckTravelDirection::reverse, KeyboardDuckTravelDirection::lateral};

std::string_view toString(KeyboardDuckTravelDirection direction);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckTravelDirection> keyboardDuckTravelDirectionFromString(std::string_view raw);

// The last acrobatic move and when it started, for the cooldown and for not repeating it.
struct KeyboardDuckAcrobaticsMemory {
    std::optional<KeyboardDuckActionID> lastAcrobaticID;
    double lastAcrobaticTime = -std::numeric_limits<double>::infinity();

    static const KeyboardDuckAcrobaticsMemory empty;

    void clear() { *this = KeyboardDuckAcrobaticsMemory{}; }
    void reset() { clear(); }

    bool operator==(const KeyboardDuckAcrobaticsMemory&) const = default;
};
inline const KeyboardDuckAcrobaticsMemory KeyboardDuckAcrobaticsMemory::empty{};

struct KeyboardDuckAcrobaticsSelection {
    KeyboardDuckActionID travelAction = KeyboardDuckActionID::longHop;
    bool usedAcrobatics = false;
    bool cooldownBlocked = false;
    KeyboardDuckAcrobaticsMemory memory;

    bool operator==(const KeyboardDuckAcrobaticsSelection&) const = default;
};

// One travel move with its chance among the acrobatics of a family and direction.
struct KeyboardDuckAcrobaticCandidate {
    KeyboardDuckActionID actionID;
    double weight;

    bool operator==(const KeyboardDuckAcrobaticCandidate&) const = default;
};

// An action list together with the acrobatics memory for the next movement.
struct KeyboardDuckActionSequence {
    std::vector<KeyboardDuckActionID> actions;
    KeyboardDuckAcrobaticsMemory memory;

    bool operator==(const KeyboardDuckActionSequence&) const = default;
};

// Rolls and flips between keys: which acrobatic move a long travel becomes (by direction and weighted
// chance, never the same one twice in a row where another is possible), the cooldown between acrobatics,
// and which landings may follow which move. Pure: the memory comes in and the next one goes out.
namespace KeyboardDuckAcrobaticsGraph {

inline constexpr double cooldownSeconds = 0.85;
inline constexpr std::array<KeyboardDuckActionID, 5> acrobaticTravelIDs{
    KeyboardDuckActionID::forwardSomersault, KeyboardDuckActionID::backflip, KeyboardDuckActionID::compactRoll,
    KeyboardDuckActionID::sideSpin, KeyboardDuckActionID::failedFlipRecovery};

// Forward when either point is missing or the points nearly coincide; lateral for mostly a change of
// rows; reverse when going left by more than 0.35 key units. Key units, y downward.
KeyboardDuckTravelDirection travelDirection(const std::optional<KeyboardPoint>& from,
                                            const std::optional<KeyboardPoint>& to);
// From the plan's origin to its destination anchor.
KeyboardDuckTravelDirection travelDirection(const KeyboardDuckMovementPlan& plan);

bool isAcrobaticTravel(KeyboardDuckActionID actionID);
bool isCooldownActive(const KeyboardDuckAcrobaticsMemory& memory, double now);
// The landings that may follow a travel move, the default first.
std::span<const KeyboardDuckActionID> allowedLandings(KeyboardDuckActionID after);
bool canTransition(KeyboardDuckActionID from, KeyboardDuckActionID to);
// The weighted candidates of a family and direction, in order; families other than roll and flip have
// longHop alone.
std::span<const KeyboardDuckAcrobaticCandidate> candidates(KeyboardDuckMotionFamily family,
                                                           KeyboardDuckTravelDirection direction);

KeyboardDuckAcrobaticsSelection selectTravel(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                             std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                             double now);
// Roll and flip give their travel sequence; every other family the library's fixed sequence.
KeyboardDuckActionSequence preferredActions(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                            std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                            double now);

// A weighted draw from the seed among the candidates, leaving out `avoidRepeating` where another remains.
KeyboardDuckActionID chooseAcrobatic(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                     std::uint64_t seed, std::optional<KeyboardDuckActionID> avoidRepeating);
// The landing after a travel move: flips belly-flop or land awkwardly more often than rolls do.
KeyboardDuckActionID pickLanding(KeyboardDuckActionID after, KeyboardDuckMotionFamily family, std::uint64_t seed);

}  // namespace KeyboardDuckAcrobaticsGraph

}  // namespace glimmets
