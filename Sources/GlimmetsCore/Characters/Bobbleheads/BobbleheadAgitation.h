#pragma once

#include "BobbleheadReactiveInput.h"

#include <cstdint>
#include <string>

namespace glimmets {

// What charges a bobblehead's stress, and by how much.
struct BobbleheadAgitationSource {
    enum class Kind : std::uint8_t { typing, nearbyWindow, headTap, idleSurprise };

    static constexpr double typingRapidAmount = 0.125;
    static constexpr double typingFrenzyAmount = 0.375;
    static constexpr double nearbyWindowFullStrengthAmount = 0.375;
    static constexpr double headTapAmount = 0.25;

    Kind kind = Kind::headTap;
    BobbleheadActivityIntensity intensity = BobbleheadActivityIntensity::quiet;  // typing
    double strength = 0;                                                         // nearby window

    static BobbleheadAgitationSource typing(BobbleheadActivityIntensity intensity);
    static BobbleheadAgitationSource nearbyWindow(double strength);
    static BobbleheadAgitationSource headTap();
    static BobbleheadAgitationSource idleSurprise();

    // Quiet and active typing and the idle surprise add nothing; a window by its strength (capped at 1).
    double amount() const;

    bool operator==(const BobbleheadAgitationSource&) const = default;
};

// Stress that charges with taps, landings, typing and windows, halves every energyHalfLife seconds
// and asks for a failure once full, followed by a recovery cooldown. All inputs are sanitised.
struct BobbleheadAgitation {
    static constexpr double failureThreshold = 1;
    static constexpr double energyHalfLife = 3;
    static constexpr double maximumSingleContribution = 0.5;
    static constexpr double recoveryEnergy = 0.2;
    static constexpr double suggestedRecoveryCooldown = 8;

    double energy = 0;             // within [0, 1]
    double cooldownRemaining = 0;  // seconds before another failure may be requested
    bool failureArmed = false;     // a failure was requested and the stress has not fallen back yet

    // Non-finite and non-positive amounts add nothing; one call adds at most maximumSingleContribution.
    void contribute(double amount);
    void contribute(const BobbleheadAgitationSource& source);
    // Half-life decay; disarms once the energy is down to recoveryEnergy.
    void decay(double deltaTime);
    // Decay and cooldown; a negative or non-finite time counts as 0.
    void advance(double deltaTime);
    // True once when the energy is full, nothing blocks and no failure is armed or cooling down.
    bool requestFailureIfNeeded(bool canFail);
    // Back to recoveryEnergy with a cooldown (a negative or non-finite one counts as 0).
    void beginRecovery(double cooldown);

    // A failure may be asked for only when the toy is neither held, in the air, nor in reduced motion.
    static bool armingGate(bool grabbed, bool airborne, bool reducedMotion);

    bool operator==(const BobbleheadAgitation&) const = default;
};

// The diagnostic view of a toy's stress.
struct VodizadaStressReadout {
    double energy = 0;
    double threshold = 0;
    double cooldownRemaining = 0;  // seconds
    std::string blockedBecause;    // why no failure can be requested now; empty when one can
    bool headPopActive = false;

    // energy / threshold within [0, 1]; 0 when the threshold is not positive.
    double fraction() const;

    bool operator==(const VodizadaStressReadout&) const = default;
};

}  // namespace glimmets
