#pragma once

#include "Characters/Ruzara/RuzaraAction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace glimmets {

// The effect sprites of a conjuration, in raw-value order.
enum class RuzaraConjurationFX : std::uint8_t { chargeGlow, castingSparks, popFlash, smokePoof, groundPortal, disappearPoof };

// The twelve objects Ruzara can conjure; raw value, menu order and random-pick order are the same.
enum class RuzaraConjurationObject : std::uint8_t {
    rubberDuck, chicken, fish, sandwich, banana, cactus, trafficCone, stool, teacup, boot, balloon, gardenGnome,
};

// Ruzara's body pose while he reacts to what he conjured.
enum class RuzaraConjurationReaction : std::uint8_t {
    spellStrain, expectantWaiting, confusedAtResult, furiousAtResult, dismissShooAway,
};

enum class RuzaraConjurationPhase : std::uint8_t { inactive, gesture, strain, reveal, react, dismiss };

std::string_view assetStem(RuzaraConjurationFX effect);
std::string_view assetStem(RuzaraConjurationObject object);
std::string_view menuTitle(RuzaraConjurationObject object);
RuzaraConjurationFX arrivalFX(RuzaraConjurationObject object);
std::string_view assetStem(RuzaraConjurationReaction reaction);
// The action drawn while the reaction's own image is missing.
RuzaraAction fallbackAction(RuzaraConjurationReaction reaction);

namespace RuzaraConjurationObjects {

inline constexpr std::array<RuzaraConjurationObject, 12> allCases = {
    RuzaraConjurationObject::rubberDuck, RuzaraConjurationObject::chicken,     RuzaraConjurationObject::fish,
    RuzaraConjurationObject::sandwich,   RuzaraConjurationObject::banana,      RuzaraConjurationObject::cactus,
    RuzaraConjurationObject::trafficCone, RuzaraConjurationObject::stool,      RuzaraConjurationObject::teacup,
    RuzaraConjurationObject::boot,       RuzaraConjurationObject::balloon,     RuzaraConjurationObject::gardenGnome,
};

// The object for a raw value 0...11; none for any other.
std::optional<RuzaraConjurationObject> fromRawValue(int rawValue);

// A uniform pick, never the excluded object (so "Surprise Me" never repeats the previous one).
RuzaraConjurationObject select(std::optional<RuzaraConjurationObject> excluding, double randomUnit);

}  // namespace RuzaraConjurationObjects

// What the model publishes of a running conjuration for the view.
struct RuzaraConjurationPresentation {
    RuzaraConjurationPhase phase = RuzaraConjurationPhase::inactive;
    std::optional<RuzaraConjurationObject> object;
    std::optional<RuzaraConjurationReaction> reaction;  // none: draw the current action's pose
    std::optional<RuzaraConjurationFX> effect;
    bool objectVisible = false;
    std::optional<std::string_view> bodyAssetStem;  // the banana spawn's body image; static text

    static constexpr RuzaraConjurationPresentation inactive() { return {}; }
    bool isActive() const { return phase != RuzaraConjurationPhase::inactive; }

    bool operator==(const RuzaraConjurationPresentation&) const = default;
};

namespace RuzaraConjurationGestures {

std::span<const RuzaraAction> roster();
std::span<const RuzaraAction> reducedMotionRoster();

// The two casting gestures of a conjuration, avoiding `excluding` (the previous pair) while the roster
// allows, and never the same twice while the roster holds two different actions.
std::array<RuzaraAction, 2> selectPair(std::span<const RuzaraAction> excluding, double firstUnit, double secondUnit,
                                       bool reducedMotion);

}  // namespace RuzaraConjurationGestures

namespace RuzaraBananaSpawnSequence {

inline constexpr std::string_view dabAssetStem = "ruzara-spawn-banana-dab";
inline constexpr std::string_view orbAssetStem = "ruzara-spawn-banana-orb";
// The two body images no action uses.
inline constexpr std::array<std::string_view, 2> uniqueAssetStems = {dabAssetStem, orbAssetStem};

struct Frame {
    std::string_view assetStem;
    double duration = 0;  // seconds
    RuzaraConjurationPhase phase = RuzaraConjurationPhase::gesture;
    bool objectVisible = false;
    std::optional<RuzaraConjurationFX> effect;

    bool operator==(const Frame&) const = default;
};

// The twenty frames, in play order.
std::span<const Frame> frames();
// The frames played under reduced motion: orb, reveal and shrug.
inline constexpr std::array<int, 3> reducedMotionFrameIndices = {17, 18, 19};

}  // namespace RuzaraBananaSpawnSequence

}  // namespace glimmets
