#pragma once

namespace glimmets {

// What the shared walker step reads of a member's tuning. Durations are seconds, walkSpeed points per
// second, gravity points per second squared (negative: y grows upwards), airDragPerSecond the share of
// horizontal speed lost per second of flight.
struct TinyKaijuWalkerTuning {
    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double walkFrameDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;

    bool operator==(const TinyKaijuWalkerTuning&) const = default;
};

// A plain tuning's values as a member's catalogue gives them.
struct TinyKaijuPlainTuning {
    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double walkDuration = 0;
    double walkFrameDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;

    bool operator==(const TinyKaijuPlainTuning&) const = default;
};

// The sanitising rules the members' tunings share.
namespace TinyKaijuTuningRules {

inline constexpr double minimumFrameDuration = 0.01;
inline constexpr double minimumSpellDuration = 0.05;

// At least `minimum` (a NaN gives the minimum); infinities are kept.
double atLeast(double value, double minimum);
// A finite value raised to at least `minimum`; a non-finite one becomes `fallback`.
double finiteAtLeastOr(double value, double minimum, double fallback);

// The walker's fields of a tuning that names them as the walker does.
template <class Tuning>
TinyKaijuWalkerTuning walkerFields(const Tuning& tuning) {
    return {.gravity = tuning.gravity, .walkSpeed = tuning.walkSpeed, .idleDuration = tuning.idleDuration,
            .walkFrameDuration = tuning.walkFrameDuration, .landingDuration = tuning.landingDuration,
            .airDragPerSecond = tuning.airDragPerSecond};
}

}  // namespace TinyKaijuTuningRules

// The tuning of a member that follows the walker template exactly (Bytewing, Zidavivude, Zozizaviro),
// also Vaziver's walk: set by name, a field left out keeps the catalogue value. `WalkFrameCount` frames
// in its walk cycle. The plain members store and clean a walk duration that nothing of theirs reads,
// since their walk only ends when something stops it.
template <TinyKaijuPlainTuning Catalogue, int WalkFrameCount>
struct TinyKaijuPlainTuningOf {
    static constexpr int walkFrameCount = WalkFrameCount;

    double gravity = Catalogue.gravity;
    double walkSpeed = Catalogue.walkSpeed;
    double idleDuration = Catalogue.idleDuration;
    double walkDuration = Catalogue.walkDuration;
    double walkFrameDuration = Catalogue.walkFrameDuration;
    double landingDuration = Catalogue.landingDuration;
    double airDragPerSecond = Catalogue.airDragPerSecond;

    // What the model runs on: idle and walk durations, finite values raised to at least 0.05 s, others
    // the catalogue's; the frame duration, finite values raised to at least 0.01 s, others the
    // catalogue's. Gravity, speed, landing and drag are kept as given.
    TinyKaijuPlainTuningOf cleaned() const {
        using namespace TinyKaijuTuningRules;
        TinyKaijuPlainTuningOf clean = *this;
        clean.idleDuration = finiteAtLeastOr(idleDuration, minimumSpellDuration, Catalogue.idleDuration);
        clean.walkDuration = finiteAtLeastOr(walkDuration, minimumSpellDuration, Catalogue.walkDuration);
        clean.walkFrameDuration = finiteAtLeastOr(walkFrameDuration, minimumFrameDuration, Catalogue.walkFrameDuration);
        return clean;
    }
    TinyKaijuWalkerTuning walkerTuning() const { return TinyKaijuTuningRules::walkerFields(*this); }

    bool operator==(const TinyKaijuPlainTuningOf&) const = default;
};

// The personality fields of the members with a personality (Vaziver, Rareduzude): the chance that an
// idle spell ends in a pose, the idle time a pose keeps the next roll off, and the range of the wait
// between poses with Stand Still on. Durations are seconds.
struct TinyKaijuPersonalityTuning {
    double ambientPersonalityChance = 0.35;
    double personalityCooldown = 8;
    double standStillPersonalityMinDelay = 6;
    double standStillPersonalityMaxDelay = 14;

    // The chance: not finite gives 0.35, else clamped to [0, 1]. The cooldown: not finite gives 8,
    // negative 0. The minimum delay: not finite gives 6, else at least 0.01 s; the maximum: not finite
    // gives 14, else at least the cleaned minimum.
    TinyKaijuPersonalityTuning cleaned() const;

    bool operator==(const TinyKaijuPersonalityTuning&) const = default;
};

}  // namespace glimmets
