#pragma once

#include "Foundation/DesktopGeometry.h"
#include "SpringLoadedGrumpExpression.h"
#include "SpringLoadedGrumpIdentity.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The phases and props of the timed solo gags, and the ambient and living-stone values of the stone
// gargoyles, as the grumpy-cat model keeps them and its view reads them. `waiting` means not playing.

enum class RoyalCatastrophePhase : std::uint8_t { waiting, poise, bow, slip, shake, recoil, recover };
enum class BeautyEmergencyPhase : std::uint8_t { waiting, admire, smooth, tuft, viraze, disgust };
enum class TailBetrayalPhase : std::uint8_t { waiting, notice, stalk, swipe, recoil, bonk };
enum class UnblinkingMenacePhase : std::uint8_t { waiting, notice, stare, sneeze, dip, settle };
enum class MightyRoarPhase : std::uint8_t { waiting, notice, puff, squeak, recoil, settle };
enum class GrumbletonFishTreatPhase : std::uint8_t { waiting, surprised, curious, reaching, plateFalling, springing };

// Props move with the bobbing head when `ridesWithSeat`, otherwise they stay on the seat.
struct RoyalCrown {
    DesktopPoint offset;
    bool ridesWithSeat = false;
    double tilt = 0;
    bool operator==(const RoyalCrown&) const = default;
};

struct BeautyEmergencyProps {
    DesktopPoint mirrorOffset;
    bool mirrorOpen = false;
    bool showsMirror = false;
    std::optional<DesktopPoint> tuftOffset;
    bool ridesWithSeat = false;
    bool operator==(const BeautyEmergencyProps&) const = default;
};

struct BetrayalTail {
    DesktopPoint offset;
    bool ridesWithSeat = false;
    double flick = 0;
    bool showsHiss = false;
    bool showsTail = false;
    bool operator==(const BetrayalTail&) const = default;
};

struct UnblinkingMoth {
    DesktopPoint offset;
    bool ridesWithSeat = false;
    double flutter = 0;
    bool operator==(const UnblinkingMoth&) const = default;
};

struct MightyRoarFeather {
    DesktopPoint offset;
    bool ridesWithSeat = false;
    bool showsSqueak = false;
    bool operator==(const MightyRoarFeather&) const = default;
};

enum class GrumbleAmbientAnimation : std::uint8_t { readerScene, caughtInTheActScene, sideEyeSulkScene };
enum class MunchAmbientAnimation : std::uint8_t { bugDevotion };
enum class ScratchAmbientAnimation : std::uint8_t { itchMagnet, scratchCascade, perfectScratch, unreachableItch };
enum class ShimmyAmbientAnimation : std::uint8_t { secretDance };

// The bug that buzzes over Munch: anchor and offset as fractions of the art rectangle.
struct MunchBugBuzz {
    DesktopPoint anchor;
    DesktopPoint offset;
    double wingBeat = 0;
    bool operator==(const MunchBugBuzz&) const = default;
};

// Stems point into the animation's constant frame table.
struct MunchBugDevotionPresentation {
    std::string_view stem;
    std::optional<std::string_view> previousStem;
    double transitionProgress = 1;
    DesktopPoint bodyOffset;
    double bodyAngle = 0;
    std::optional<MunchBugBuzz> bugBuzz;
    bool operator==(const MunchBugDevotionPresentation&) const = default;
};

struct BoredGargoyleMicroPose {
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;
    DesktopPoint offset;
    double angle = 0;
    bool operator==(const BoredGargoyleMicroPose&) const = default;
};

struct BoredGargoyleStoneDustMoment {
    double progress = 0;
    double strength = 0;
    bool operator==(const BoredGargoyleStoneDustMoment&) const = default;
};

// How a stone gargoyle answers a click: the face it holds, the kick to its spring and its dust puff.
struct BoredGargoyleClickResponse {
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;
    DesktopPoint impulse;
    double angularImpulse = 0;
    double faceDuration = 0;
    double dustStrength = 0;
    bool operator==(const BoredGargoyleClickResponse&) const = default;
};

// The stone gargoyles' living-stone moments: a short procedural motion that swells and fades, and the
// reaction to a click. Pure functions; nothing for the cats and Rirarez's spring.
namespace BoredGargoyleMicroAct {
// Seconds of the identity's micro act; 0 outside the six gargoyles.
double duration(SpringLoadedGrumpIdentity identity);
// The pose `elapsed` seconds into the act; none outside [0, duration). Odd variations lean the other way.
std::optional<BoredGargoyleMicroPose> pose(SpringLoadedGrumpIdentity identity, double elapsed, int variation);
// None outside the six gargoyles. A negative direction kicks the spring to the left.
std::optional<BoredGargoyleClickResponse> clickResponse(SpringLoadedGrumpIdentity identity, double direction);
}  // namespace BoredGargoyleMicroAct

}  // namespace glimmets
