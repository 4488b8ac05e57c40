#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GrumpyCatGagCat.h"
#include "GrumpyCatGagPoses.h"

namespace glimmets {

namespace GreatYawn {

inline constexpr double startDistance = 980;  // points, centre to centre, inclusive
inline constexpr double cooldown = 75;        // seconds from the end of a yawn
inline constexpr double grumbletonDuration = 3.2;
inline constexpr double catchDuration = 2.4;
inline constexpr double resistDuration = 1.8;
inline constexpr double tinyYawnDuration = 3.0;

inline constexpr GreatYawnPose grumbletonPose{{0, -16}, -0.05, SpringLoadedGrumpExpression::yawn};
inline constexpr GreatYawnPose sirPose{{0, 18}, -0.22, SpringLoadedGrumpExpression::yawn};
inline constexpr GreatYawnPose princessPose{{0, 10}, 0.18, SpringLoadedGrumpExpression::yawn};
inline constexpr GreatYawnPose cranklesPose{{6, -8}, 0.36, SpringLoadedGrumpExpression::yawn};
inline constexpr GreatYawnPose lordVoidPose{{0, 6}, -0.4, SpringLoadedGrumpExpression::yawn};
inline constexpr GreatYawnPose tinyResistPose{{0, 0}, 0.12, SpringLoadedGrumpExpression::angry};
inline constexpr GreatYawnPose tinyYawnPose{{0, -4}, 0.55, SpringLoadedGrumpExpression::yawn};

// The cats that catch Grumbleton's yawn before Tiny Fury, in order.
inline constexpr std::array<std::pair<std::string_view, GreatYawnPose>, 4> catchOrder{{
    {"sir-hissington", sirPose},
    {"princess-displeasure", princessPose},
    {"crankles", cranklesPose},
    {"lord-void", lordVoidPose},
}};

}  // namespace GreatYawn

struct GreatYawnDrive {
    std::string catID;
    GreatYawnPose pose;

    bool operator==(const GreatYawnDrive&) const = default;
};

struct GreatYawnTick {
    std::vector<GreatYawnDrive> drives;     // at most one
    std::vector<std::string> springCatIDs;  // cats that spring up now

    static const GreatYawnTick idle;

    bool operator==(const GreatYawnTick&) const = default;
};

// Grumbleton yawns, and the yawn is caught by the cats near it one after another, Tiny Fury last (it
// resists, then yawns and springs up). A pure step function: its own clock and script, no timers, no
// randomness; absent or busy cats are left out of the chain.
class GreatYawnEngine {
public:
    GreatYawnEngine() = default;

    // Once per world pass with every grumpy-cat creature, in roster order.
    GreatYawnTick tick(const std::vector<GreatYawnCat>& cats, double deltaTime, bool reducedMotion);

    bool isPlaying() const { return playing_; }
    double clock() const { return clock_; }
    double cooldownReadyAt() const { return cooldownReadyAt_; }
    int index() const { return index_; }
    double beatElapsed() const { return beatElapsed_; }

    bool operator==(const GreatYawnEngine&) const = default;

private:
    struct Beat {
        std::string catID;
        double duration = 0;
        GreatYawnPose pose;
        bool springAfter = false;  // the cat springs when this beat ends

        bool operator==(const Beat&) const = default;
    };

    static std::vector<Beat> script(const std::vector<GreatYawnCat>& cats);
    void stop();

    double clock_ = 0;
    double cooldownReadyAt_ = 0;
    std::vector<Beat> beats_;
    int index_ = 0;
    double beatElapsed_ = 0;
    bool playing_ = false;
};

}  // namespace glimmets
