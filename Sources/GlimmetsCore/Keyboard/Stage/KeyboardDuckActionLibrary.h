#pragma once

#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Everything the stage duck can perform. Stored by a raw text equal to the case name.
enum class KeyboardDuckActionID : std::uint8_t {
    idleReady,
    crouchAnticipation,
    shortHop,
    mediumHop,
    longHop,
    forwardSomersault,
    backflip,
    compactRoll,
    sideSpin,
    failedFlipRecovery,
    feetFirstLanding,
    awkwardSideLanding,
    bellyFlopLanding,
    rebound,
    virazeRecovery,
    funnyStopA,
    funnyStopB,
    funnyStopC,
    recoverToReady,
    wingSlapLeft,
    wingSlapRight,
    alternatingStomp,
    squashBob,
    sideShuffle,
    multiKeySprawl,
    exhaustedFreeze,
    spaceSideLeap,
    returnHeroLanding,
    deleteBackwardRetreat,
    escapeStartledRecoil,
    tabHorizontalSkip,
    shiftReachStretch,
    capsProudFlourish,
    rearIdle,
    wingPress,
    tailWiggleLeft,
    tailWiggleRight,
};

inline constexpr std::size_t keyboardDuckActionCount = 37;

// Every action in declaration order.
inline constexpr std::array<KeyboardDuckActionID, keyboardDuckActionCount> allKeyboardDuckActionIDs = [] {
    std::array<KeyboardDuckActionID, keyboardDuckActionCount> ids{};
    for (std::size_t index = 0; index < ids.size(); ++index) ids[index] = static_cast<KeyboardDuckActionID>(index);
    return ids;
}();

std::string_view toString(KeyboardDuckActionID action);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckActionID> keyboardDuckActionIDFromString(std::string_view raw);

// How one play of an action runs.
struct KeyboardDuckPlaybackDescriptor {
    double durationSeconds = 0;
    bool loops = false;
    bool holdAtEnd = false;  // the clip keeps its last frame when it ends

    bool operator==(const KeyboardDuckPlaybackDescriptor&) const = default;
};

// Which sprite stem draws an action: shipped art, art that may be missing, and art that is always there.
struct KeyboardDuckAssetBinding {
    std::optional<std::string> productionStem;
    std::optional<std::string> candidateStem;
    std::string fallbackStem;

    struct Resolution {
        std::string stem;
        bool usedFallback = false;

        bool operator==(const Resolution&) const = default;
    };

    // The production stem, else the candidate, else the fallback; it does not ask whether art exists.
    const std::string& resolvedStem() const;
    bool usesDeclaredFallbackOnly() const { return !productionStem && !candidateStem; }
    // The first declared stem whose art the caller says is there, else the fallback.
    Resolution resolve(bool productionAvailable, bool candidateAvailable) const;

    bool operator==(const KeyboardDuckAssetBinding&) const = default;
};

struct KeyboardDuckActionDefinition {
    KeyboardDuckActionID id = KeyboardDuckActionID::idleReady;
    KeyboardDuckPlaybackDescriptor playback;
    KeyboardDuckAssetBinding binding;

    bool operator==(const KeyboardDuckActionDefinition&) const = default;
};

// The catalogue of the duck's actions and the small choices made over it. Stateless and pure; the tables
// are built once, on first use, from any thread.
namespace KeyboardDuckActionLibrary {

inline constexpr std::string_view idleStem = "keyboard-duck-idle";
inline constexpr std::string_view somersaultCandidateStem = "keyboard-duck-somersault";
inline constexpr std::string_view rearIdleCandidateStem = "keyboard-duck-rear-idle";
inline constexpr std::string_view rearWingPressCandidateStem = "keyboard-duck-rear-wing-press";
inline constexpr std::string_view rearTailLeftCandidateStem = "keyboard-duck-rear-tail-left";
inline constexpr std::string_view rearTailRightCandidateStem = "keyboard-duck-rear-tail-right";

// Salts of the seeded unit draw, one per kind of decision ("LAND" and "ACRO" in ASCII).
inline constexpr std::uint32_t landingSalt = 0x4C414E44;
inline constexpr std::uint32_t acrobaticsSalt = 0x4143524F;

// A value in [0, 0.9999] in steps of 1/10000 that depends only on the seed and the salt, so that a
// performance replays exactly from the same seeds.
double seededUnit(std::uint64_t seed, std::uint32_t salt);

const KeyboardDuckPlaybackDescriptor& playback(KeyboardDuckActionID action);
const KeyboardDuckAssetBinding& binding(KeyboardDuckActionID action);
const KeyboardDuckActionDefinition& definition(KeyboardDuckActionID action);
// The 37 definitions in declaration order.
const std::vector<KeyboardDuckActionDefinition>& all();

const std::string& resolvedStem(KeyboardDuckActionID action);
KeyboardDuckAssetBinding::Resolution resolveStem(KeyboardDuckActionID action, bool productionAvailable,
                                                 bool candidateAvailable);

// The landing that ends a hop: gentle hops land on their feet, harder typing lands more clumsily.
KeyboardDuckActionID landingAction(double distanceInKeyUnits, KeyboardSemanticActivityIntensityTier intensity,
                                   std::uint64_t seed);
// The stop that ends a beat performed in place.
KeyboardDuckActionID funnyStopAction(std::uint64_t seed);

}  // namespace KeyboardDuckActionLibrary

}  // namespace glimmets
