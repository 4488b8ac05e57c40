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

    // `raw` with every bad value replaced: non-finite or out-of-range durations and chances fall back
    // to the creature's own (clean) values, maxima below their minimum become the minimum.
    static ZuzoroRozavTuning cleaned(const ZuzoroRozavTuning& raw, const ZuzoroRozavTuning& fallback);

    bool operator==(const ZuzoroRozavTuning&) const = default;
};

}  // namespace glimmets
