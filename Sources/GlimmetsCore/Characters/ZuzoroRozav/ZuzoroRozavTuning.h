#pragma once

namespace glimmets {

// The tuning of a Zuzoro Rozav floor walker. Durations are seconds, walkSpeed points per second,
// gravity points per second squared (negative: y grows upwards), airDragPerSecond the fraction of
// horizontal speed lost per second.
struct ZuzoroRozavTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double maximumIdleDuration = 0;
    double wanderDuration = 0;
    double maximumWanderDuration = 0;
    double ambientActionCooldown = 0;
    double ambientActionChance = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;
    double walkFrameDuration = 0;
    // How long each dangling frame shows while the creature is held; 0: it holds one pose.
    double grabbedFrameDuration = 0;

    // `raw` with every bad value replaced: non-finite or out-of-range durations and chances fall back
    // to the creature's own (clean) values, maxima below their minimum become the minimum. The grabbed
    // frame duration is kept as given.
    static ZuzoroRozavTuning cleaned(const ZuzoroRozavTuning& raw, const ZuzoroRozavTuning& fallback);

    // The cleaning rules one by one, for species that clean fields of their own.
    // A finite duration of at least 0.01 s, else the fallback.
    static double cleanedDuration(double value, double fallback);
    // A finite value not below `minimum` (the cleaned minimum), else the minimum.
    static double cleanedMaximum(double value, double minimum);
    // A finite cooldown of at least 0, else the fallback.
    static double cleanedCooldown(double value, double fallback);
    // A finite chance clamped to [0, 1], else the fallback.
    static double cleanedChance(double value, double fallback);
    // A frame duration above 0.01 s, else 0.01 (NaN too: it would freeze the cycle).
    static double cleanedFrameDuration(double value);

    bool operator==(const ZuzoroRozavTuning&) const = default;
};

}  // namespace glimmets
