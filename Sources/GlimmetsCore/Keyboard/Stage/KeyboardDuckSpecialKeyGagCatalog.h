#pragma once

#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace glimmets {

// The last gag the duck played, for the cooldown.
struct KeyboardDuckSpecialKeyGagMemory {
    std::optional<KeyboardKeyRole> lastGagRole;
    std::optional<KeyboardDuckActionID> lastGagActionID;
    double lastGagTime = -std::numeric_limits<double>::infinity();

    static const KeyboardDuckSpecialKeyGagMemory empty;

    void clear() { *this = KeyboardDuckSpecialKeyGagMemory{}; }
    void reset() { clear(); }

    bool operator==(const KeyboardDuckSpecialKeyGagMemory&) const = default;
};
inline const KeyboardDuckSpecialKeyGagMemory KeyboardDuckSpecialKeyGagMemory::empty{};

struct KeyboardDuckSpecialKeyGagDecision {
    std::optional<KeyboardKeyRole> role;
    std::optional<KeyboardDuckActionID> actionID;
    bool applied = false;
    bool cooldownBlocked = false;
    bool suppressedByCadence = false;
    bool shortened = false;  // the short accent in place of the full gag
    KeyboardDuckSpecialKeyGagMemory memory;

    static KeyboardDuckSpecialKeyGagDecision none(const KeyboardDuckSpecialKeyGagMemory& memory) {
        return {std::nullopt, std::nullopt, false, false, false, false, memory};
    }

    bool operator==(const KeyboardDuckSpecialKeyGagDecision&) const = default;
};

// Special keys earn gags of their own: a leap for Space, a hero landing for Return, a retreat for Delete.
// A cooldown spaces them out; fast typing shortens them to an accent, frenzied typing and typing without
// key identity suppress them. Pure: the memory comes in and the next one goes out with the decision.
namespace KeyboardDuckSpecialKeyGagCatalog {

inline constexpr double cooldownSeconds = 1.05;
inline constexpr std::array<KeyboardKeyRole, 7> gagRoles{
    KeyboardKeyRole::space, KeyboardKeyRole::return_, KeyboardKeyRole::delete_, KeyboardKeyRole::escape,
    KeyboardKeyRole::tab,   KeyboardKeyRole::shift,   KeyboardKeyRole::capsLock,
};
inline constexpr std::array<KeyboardDuckActionID, 7> fullGagActionIDs{
    KeyboardDuckActionID::spaceSideLeap,        KeyboardDuckActionID::returnHeroLanding,
    KeyboardDuckActionID::deleteBackwardRetreat, KeyboardDuckActionID::escapeStartledRecoil,
    KeyboardDuckActionID::tabHorizontalSkip,    KeyboardDuckActionID::shiftReachStretch,
    KeyboardDuckActionID::capsProudFlourish,
};

// The adaptation and the seed take no part in the decision.
KeyboardDuckSpecialKeyGagDecision select(const std::optional<KeyboardKeyID>& latestTargetKeyID,
                                         const KeyboardLayout& layout, KeyboardSemanticInputSourceMode sourceMode,
                                         KeyboardSemanticActivityIntensityTier intensity,
                                         const KeyboardDuckCadenceAdaptationPolicy& adaptation,
                                         const KeyboardDuckSpecialKeyGagMemory& memory, double now,
                                         std::uint64_t seed);
// The same decision for the snapshot's target, source mode, adopted intensity and adaptation.
KeyboardDuckSpecialKeyGagDecision select(const KeyboardDuckChoreographySnapshot& snapshot,
                                         const KeyboardLayout& layout, const KeyboardDuckSpecialKeyGagMemory& memory,
                                         double now, std::uint64_t seed);

std::optional<KeyboardKeyRole> role(const std::optional<KeyboardKeyID>& keyID, const KeyboardLayout& layout);
bool isSpecialGagRole(KeyboardKeyRole role);
bool isFullGagAction(KeyboardDuckActionID actionID);
std::optional<KeyboardDuckActionID> fullGagAction(KeyboardKeyRole role);
// None outside gagRoles.
std::optional<KeyboardDuckActionID> shortAccentAction(KeyboardKeyRole role);
// Counts from the last applied gag, full or shortened.
bool isCooldownActive(const KeyboardDuckSpecialKeyGagMemory& memory, double now);

// Splices an applied gag into a sequence: after the last landing, else before the last recoverToReady,
// else at the end. Any other decision leaves the sequence as it is.
std::vector<KeyboardDuckActionID> insertGag(std::vector<KeyboardDuckActionID> actions,
                                            const KeyboardDuckSpecialKeyGagDecision& decision);

}  // namespace KeyboardDuckSpecialKeyGagCatalog

}  // namespace glimmets
