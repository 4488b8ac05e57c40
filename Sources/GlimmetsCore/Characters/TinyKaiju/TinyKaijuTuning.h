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

// The tuning of the members that follow the walker template exactly (Zidavivude, Zozizaviro): a walk
// duration is stored, cleaned, and read by nothing of theirs, since their walk only ends when something
// stops it.
struct TinyKaijuPlainTuning {
    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double walkDuration = 0;
    double walkFrameDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;

    // Idle and walk durations: finite values raised to at least 0.05 s, others the fallback's; the
    // frame duration: finite values raised to at least 0.01 s, others the fallback's. Gravity, speed,
    // landing and drag are kept as given.
    static TinyKaijuPlainTuning cleaned(const TinyKaijuPlainTuning& raw, const TinyKaijuPlainTuning& fallback);
    TinyKaijuWalkerTuning walkerTuning() const;

    bool operator==(const TinyKaijuPlainTuning&) const = default;
};

// A member's plain tuning: the arguments in field order, cleaned with the member's catalogue values as
// fallbacks; `WalkFrameCount` frames in its walk cycle.
template <TinyKaijuPlainTuning Catalogue, int WalkFrameCount>
struct TinyKaijuPlainTuningOf : TinyKaijuPlainTuning {
    static constexpr int walkFrameCount = WalkFrameCount;
    static constexpr TinyKaijuPlainTuning catalogueValues = Catalogue;

    explicit TinyKaijuPlainTuningOf(double gravity = Catalogue.gravity, double walkSpeed = Catalogue.walkSpeed,
                                    double idleDuration = Catalogue.idleDuration,
                                    double walkDuration = Catalogue.walkDuration,
                                    double walkFrameDuration = Catalogue.walkFrameDuration,
                                    double landingDuration = Catalogue.landingDuration,
                                    double airDragPerSecond = Catalogue.airDragPerSecond)
        : TinyKaijuPlainTuning(cleaned({gravity, walkSpeed, idleDuration, walkDuration, walkFrameDuration,
                                        landingDuration, airDragPerSecond},
                                       Catalogue)) {}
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
    static TinyKaijuPersonalityTuning cleaned(double ambientPersonalityChance, double personalityCooldown,
                                              double standStillPersonalityMinDelay,
                                              double standStillPersonalityMaxDelay);

    bool operator==(const TinyKaijuPersonalityTuning&) const = default;
};

// The sanitising rules the members' tunings share.
namespace TinyKaijuTuningRules {

inline constexpr double minimumFrameDuration = 0.01;
inline constexpr double minimumSpellDuration = 0.05;

// At least `minimum` (a NaN gives the minimum); infinities are kept.
double atLeast(double value, double minimum);
// A finite value raised to at least `minimum`; a non-finite one becomes `fallback`.
double finiteAtLeastOr(double value, double minimum, double fallback);

}  // namespace TinyKaijuTuningRules

}  // namespace glimmets
