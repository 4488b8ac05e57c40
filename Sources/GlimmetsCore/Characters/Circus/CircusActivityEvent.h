#pragma once

#include <optional>

namespace glimmets {

// Why a clown prank was torn down before it finished.
enum class ClownPrankTeardownReason {
    userInterruptedClown,
    userInterruptedTarget,
    magnetPreempt,
    targetPutAway,
    clownPutAway,
    completedHide,
    putAwayOrGone,
    yieldedToCannonCarry,
};

// What happened in the circus: the clown's pranks and balloons, and the cannon.
struct CircusActivityEvent {
    enum class Kind {
        prankInterrupted,
        balloonReleased,
        balloonReturned,
        prankStarted,
        prankTargetLoaded,
        cannonFired
    };

    Kind kind = Kind::cannonFired;
    std::optional<ClownPrankTeardownReason> teardownReason;  // prankInterrupted only

    static CircusActivityEvent prankInterrupted(ClownPrankTeardownReason reason) {
        return {Kind::prankInterrupted, reason};
    }
    static CircusActivityEvent balloonReleased() { return {Kind::balloonReleased, std::nullopt}; }
    static CircusActivityEvent balloonReturned() { return {Kind::balloonReturned, std::nullopt}; }
    static CircusActivityEvent prankStarted() { return {Kind::prankStarted, std::nullopt}; }
    static CircusActivityEvent prankTargetLoaded() { return {Kind::prankTargetLoaded, std::nullopt}; }
    static CircusActivityEvent cannonFired() { return {Kind::cannonFired, std::nullopt}; }

    bool operator==(const CircusActivityEvent&) const = default;
};

}  // namespace glimmets
