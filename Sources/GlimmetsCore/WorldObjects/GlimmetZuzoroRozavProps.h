#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <cstdint>

namespace glimmets {

// The tuning and encounter records of the Zuzoro Rozav creatures' props: Vav's puddle and leaf, Zira's
// food, Dizu's tea, Zadi's gyoza and Zireduv's paper slip. Their initialisers clamp instead of failing;
// intervals and lives are in seconds, sizes and distances in points, speeds in points per second.
// A bound of "at least" takes a NaN to the bound.

// Vav's puddle. The minimum interval and the life are at least 1 (150 and 75 when not finite), the
// maximum at least the minimum (the minimum when not finite); the size is at least 4 × 2 and the
// distance ahead at least 8.
struct AmePuddleWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double puddleLifetime;
    DesktopSize puddleSize;
    double spawnAheadDistance;

    AmePuddleWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                         double puddleLifetime, DesktopSize puddleSize, double spawnAheadDistance);
    bool operator==(const AmePuddleWorldTuning&) const = default;
};

enum class AmePuddleReaction : std::uint8_t { puddleStep, observe, ignore };

// How Vav meets her puddle and what she does there. The step chance is clamped to [0, 1] (0.6 when not
// finite), the observe chance to [0, 1 − step] (0.2, unclamped, when not finite); reach and slop are
// at least 0 (a NaN gives 0).
struct AmePuddleInteractionPolicy {
    double puddleStepChance;
    double observeChance;
    double horizontalReach;
    double verticalSlop;

    AmePuddleInteractionPolicy(double puddleStepChance, double observeChance, double horizontalReach,
                               double verticalSlop);
    // The centre-distance test, bottoms compared.
    bool shouldEncounter(const DesktopRect& ameFrame, const DesktopRect& puddleFrame, double facing) const;
    // Below the step chance a step, below both chances an observe, else ignore; a draw that is not
    // finite gives the first reaction that has a chance.
    AmePuddleReaction reaction(double randomUnit) const;
    bool operator==(const AmePuddleInteractionPolicy&) const = default;
};

// Vav's leaf, which appears above and ahead of her and drifts back toward her and down; cut, it flies
// off at the resolve speeds for at most the resolve duration. Minimum interval, life and resolve
// duration fall back to 360, 16 and 0.55 when not finite (at least 1, 1 and 0.05 otherwise); the size
// is at least 4 × 4, the spawn distance and height at least 16; the speeds are taken as absolute values
// (18, 22, 140 and 70 when not finite).
struct AmeLeafWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double leafLifetime;
    DesktopSize leafSize;
    double spawnHorizontalDistance;
    double spawnHeight;
    double driftHorizontalSpeed;
    double driftDownSpeed;
    double swordResolveDuration;
    double swordResolveHorizontalSpeed;
    double swordResolveUpSpeed;

    AmeLeafWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval, double leafLifetime,
                       DesktopSize leafSize, double spawnHorizontalDistance, double spawnHeight,
                       double driftHorizontalSpeed, double driftDownSpeed, double swordResolveDuration,
                       double swordResolveHorizontalSpeed, double swordResolveUpSpeed);
    bool operator==(const AmeLeafWorldTuning&) const = default;
};

enum class AmeLeafReaction : std::uint8_t { extendedSword, observe, ignore };

// How Vav meets a leaf and what she does: chances as the puddle's (defaults 0.65 and 0.25), reaches at
// least 0.
struct AmeLeafInteractionPolicy {
    double extendedSwordChance;
    double observeChance;
    double horizontalReach;
    double verticalReach;

    AmeLeafInteractionPolicy(double extendedSwordChance, double observeChance, double horizontalReach,
                             double verticalReach);
    // Vav's frame grown by the reaches holds the leaf's centre; her facing plays no part.
    bool shouldEncounter(const DesktopRect& ameFrame, const DesktopRect& leafFrame) const;
    AmeLeafReaction reaction(double randomUnit) const;
    bool operator==(const AmeLeafInteractionPolicy&) const = default;
};

// The tunings of the three floor props. The minimum interval is at least 1 (the kind's default when not
// finite: 420 food, 480 tea, 540 gyoza), the maximum at least the minimum (the minimum when not
// finite), the life at least 1 (90 when not finite), each side of the size and the distance ahead at
// least 8.
struct ZiraFoodWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double foodLifetime;
    DesktopSize foodSize;
    double spawnAheadDistance;

    ZiraFoodWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval, double foodLifetime,
                        DesktopSize foodSize, double spawnAheadDistance);
    bool operator==(const ZiraFoodWorldTuning&) const = default;
};

struct DizuTeaWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double teaLifetime;
    DesktopSize teaSize;
    double spawnAheadDistance;

    DizuTeaWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval, double teaLifetime,
                       DesktopSize teaSize, double spawnAheadDistance);
    bool operator==(const DizuTeaWorldTuning&) const = default;
};

struct ZadiGyozaWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double gyozaLifetime;
    DesktopSize gyozaSize;
    double spawnAheadDistance;

    ZadiGyozaWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval, double gyozaLifetime,
                         DesktopSize gyozaSize, double spawnAheadDistance);
    bool operator==(const ZadiGyozaWorldTuning&) const = default;
};

// How near the owner of a floor prop must be to meet it: the centre-distance test. One rule for the
// three kinds.
using ZuzoroRozavFloorPropInteractionPolicy = GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::centreDistance>;

using ZiraFoodInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct ZiraFoodProp, GlimmetWorldObjectEncounter::Test::centreDistance>;
using DizuTeaInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct DizuTeaProp, GlimmetWorldObjectEncounter::Test::centreDistance>;
using ZadiGyozaInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct ZadiGyozaProp, GlimmetWorldObjectEncounter::Test::centreDistance>;

// Zireduv's paper slip, a falling prop like Vav's leaf: minimum interval and life fall back to 240 and
// 14 when not finite, the size is at least 4 × 4, distance and height at least 16, the drift speeds
// absolute (16 and 20 when not finite).
struct ZireduvPaperSlipWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double paperSlipLifetime;
    DesktopSize paperSlipSize;
    double spawnHorizontalDistance;
    double spawnHeight;
    double driftHorizontalSpeed;
    double driftDownSpeed;

    ZireduvPaperSlipWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                double paperSlipLifetime, DesktopSize paperSlipSize, double spawnHorizontalDistance,
                                double spawnHeight, double driftHorizontalSpeed, double driftDownSpeed);
    bool operator==(const ZireduvPaperSlipWorldTuning&) const = default;
};

enum class ZireduvPaperSlipReaction : std::uint8_t { pounce, inspect, ignore };

// How Zireduv meets a slip and what she does: chances as the puddle's (defaults 0.45 and 0.35),
// reaches at least 0.
struct ZireduvPaperSlipInteractionPolicy {
    double pounceChance;
    double inspectChance;
    double horizontalReach;
    double verticalReach;

    ZireduvPaperSlipInteractionPolicy(double pounceChance, double inspectChance, double horizontalReach,
                                      double verticalReach);
    // Her frame grown by the reaches holds the slip's centre.
    bool shouldEncounter(const DesktopRect& zireduvFrame, const DesktopRect& slipFrame) const;
    ZireduvPaperSlipReaction reaction(double randomUnit) const;
    bool operator==(const ZireduvPaperSlipInteractionPolicy&) const = default;
};

// The records the application installs for Vav's props.
struct GlimmetPuddleAndLeafRecords {
    AmePuddleInteractionPolicy puddlePolicy{0.6, 0.2, 28, 14};
    AmePuddleWorldTuning puddleTuning{150, 300, 75, {34, 12}, 92};
    AmeLeafInteractionPolicy leafPolicy{0.65, 0.25, 36, 52};
    AmeLeafWorldTuning leafTuning{360, 720, 16, {16, 12}, 110, 110, 18, 22, 0.55, 140, 70};

    bool operator==(const GlimmetPuddleAndLeafRecords&) const = default;
};

// The records the application installs for the food, tea, gyoza and paper slip.
struct GlimmetFoodTeaGyozaAndPaperSlipRecords {
    // A kept floor prop closer to its owner's centre than this goes to the other side.
    static constexpr double floorPropMirrorDistance = 60;

    ZiraFoodInteractionPolicy foodPolicy{40, 18};
    ZiraFoodWorldTuning foodTuning{420, 840, 90, {64, 46}, 96};
    DizuTeaInteractionPolicy teaPolicy{40, 18};
    DizuTeaWorldTuning teaTuning{480, 960, 90, {22, 16}, 96};
    ZadiGyozaInteractionPolicy gyozaPolicy{40, 18};
    ZadiGyozaWorldTuning gyozaTuning{540, 900, 90, {22, 14}, 96};
    ZireduvPaperSlipInteractionPolicy paperSlipPolicy{0.45, 0.35, 36, 48};
    ZireduvPaperSlipWorldTuning paperSlipTuning{240, 480, 14, {12, 18}, 110, 100, 16, 20};

    bool operator==(const GlimmetFoodTeaGyozaAndPaperSlipRecords&) const = default;
};

}  // namespace glimmets
