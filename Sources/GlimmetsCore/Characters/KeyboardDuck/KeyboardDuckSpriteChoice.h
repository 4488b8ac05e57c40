#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

// What a duck view draws of its model: the seven values it copies.
struct KeyboardDuckGlimmetPresentation {
    KeyboardDuckGlimmetState state = KeyboardDuckGlimmetState::idle;
    double facing = 1;  // negative draws mirrored
    KeyboardDuckReactionPose reaction = KeyboardDuckReactionPose::idle;
    bool wantsGroundMotion = false;
    bool eyesClosed = false;
    bool standStill = false;
    KeyboardDuckStandStillMood mood = KeyboardDuckStandStillMood::happy;

    static KeyboardDuckGlimmetPresentation of(const KeyboardDuckGlimmetModel& model);

    bool operator==(const KeyboardDuckGlimmetPresentation&) const = default;
};

// The figure a duck is drawn as: one per sheet family, so that art and stand-in agree.
enum class KeyboardDuckPoseFigure : std::uint8_t {
    idle,
    wander,
    grabbed,
    flying,
    landing,
    sad,
    happy,
    upset,
    plantedSquashBob,
    deleteAnnoyPeck,
    returnWhap,
    spaceBothWingSlam,
    wingTapLeft,
};

inline constexpr std::size_t keyboardDuckPoseFigureCount = 13;

// Which sheet a desktop duck shows. Reaction poses show only while walking; a standing-still duck with
// no reaction shows its mood; closed eyes show the blink sheet where there is one.
namespace KeyboardDuckSpriteChoice {

using ResourceExists = std::function<bool(std::string_view stem)>;

inline constexpr std::string_view idleStem = "keyboard-duck-idle";
inline constexpr std::string_view idleBlinkStem = "keyboard-duck-idle-blink";
inline constexpr std::string_view grabbedStem = "keyboard-duck-grabbed";
inline constexpr std::string_view flyingStem = "keyboard-duck-flying";
inline constexpr std::string_view landingStem = "keyboard-duck-landing";

// Walking with no reaction while the model still wants to move along the floor.
bool isWanderAnimating(const KeyboardDuckGlimmetPresentation& presentation, bool hasModel);
KeyboardDuckPoseFigure figure(const KeyboardDuckGlimmetPresentation& presentation, bool wanderAnimating);
// The figure's sheet: the blink sheet for closed eyes of the idle and walking figures when it exists,
// the walking frame at `wanderFrameIndex` (or the single walking sheet when that frame is missing).
std::string_view sheetName(KeyboardDuckPoseFigure figure, bool eyesClosed, std::size_t wanderFrameIndex,
                           const ResourceExists& exists);
std::string_view wanderSheetName(std::size_t wanderFrameIndex, const ResourceExists& exists);

// Every sheet a desktop duck may ask for.
const std::array<std::string_view, 17>& desktopStems();

}  // namespace KeyboardDuckSpriteChoice

}  // namespace glimmets
