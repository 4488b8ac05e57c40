#pragma once

#include "Motion/GlimmetAmbientBlink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

enum class MonkeyState : std::uint8_t { idle, grabbed, flying, landing };

enum class MonkeyPerchCorner : std::uint8_t { topLeft, topRight };

enum class MonkeyPickBeat : std::uint8_t { reach, take };

enum class MonkeyReactionStage : std::uint8_t { fallingBanana, offended };

// Where the Monkey is in its banana hunt. The first three kinds are the hunt at the tree (they carry the
// tree's id), the next seven the journey with the banana to a top corner and back (they carry the corner).
// Fields a kind does not use keep their defaults, so equal phases compare equal.
struct MonkeyHuntPhase {
    enum class Kind : std::uint8_t {
        seekingTree,
        walkingToTree,
        pickingBanana,
        walkingToEdge,
        climbing,
        perching,
        eating,
        reacting,
        awaitingDescent,
        descending,
        none,
    };

    Kind kind = Kind::none;
    std::string treeId;
    MonkeyPickBeat beat = MonkeyPickBeat::reach;
    MonkeyPerchCorner corner = MonkeyPerchCorner::topLeft;
    MonkeyReactionStage stage = MonkeyReactionStage::fallingBanana;

    static MonkeyHuntPhase none() { return {}; }
    static MonkeyHuntPhase atTree(Kind kind, std::string treeId, MonkeyPickBeat beat = MonkeyPickBeat::reach) {
        return {kind, std::move(treeId), beat};
    }
    static MonkeyHuntPhase onJourney(Kind kind, MonkeyPerchCorner corner,
                                     MonkeyReactionStage stage = MonkeyReactionStage::fallingBanana) {
        return {kind, {}, MonkeyPickBeat::reach, corner, stage};
    }

    bool isTreeHunt() const { return kind <= Kind::pickingBanana; }
    bool isSnackJourney() const { return kind >= Kind::walkingToEdge && kind <= Kind::descending; }

    bool operator==(const MonkeyHuntPhase&) const = default;
};

// The banana the view draws apart from the Monkey's frames: only while it falls after the knock.
struct MonkeyBananaPresentation {
    enum class Kind : std::uint8_t { falling, attached, none };
    Kind kind = Kind::none;
    double progress = 0;  // falling only: 0 to 1

    static constexpr MonkeyBananaPresentation falling(double progress) { return {Kind::falling, progress}; }
    static constexpr MonkeyBananaPresentation attached() { return {Kind::attached, 0}; }
    static constexpr MonkeyBananaPresentation none() { return {}; }

    bool operator==(const MonkeyBananaPresentation&) const = default;
};

enum class MonkeySpeechBubbleState : std::uint8_t { none, myBuhnana };

namespace MonkeyReactionCopy {
inline constexpr std::string_view myBuhnana = "My Buhnana!";
}

// The Monkey's constants; the defaults are what the catalogue passes. Times in seconds, speeds in points
// per second, distances in points, y up. The walk and climb speeds and the radii are applied by whoever
// drives the hunt.
struct MonkeyTuning {
    double gravity = -1700;
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};
    double walkSpeed = 48;
    double pickupRadius = 38;
    double pickReachDuration = 0.35;
    double pickTakeDuration = 0.4;
    double edgeArrivalRadius = 14;
    double climbSpeed = 52;
    double perchArrivalSlop = 6;
    double bananaFallDuration = 0.95;
    double offendedReactionDuration = 2;

    bool operator==(const MonkeyTuning&) const = default;
};

}  // namespace glimmets
