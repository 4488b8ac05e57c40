#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// The street fighters' beer bottle, police baton and trash bin: their tunings and pick-up reaches,
// where a new, thrown or dropped one is put, and the phases of a thrown bottle or bin. Default
// construction gives the configured values; the constructors with every field never fail: a value
// that is not finite becomes the configured one, then its bound applies.

struct NeonGauntletBeerBottleWorldTuning {
    double bottleLifetime = 120;                 // s, at least 1
    DesktopSize groundSize{36, 18};              // each dimension at least 8
    DesktopSize flyingSize{38, 14};
    DesktopSize impactSize{36, 34};
    DesktopSize debrisSize{40, 20};
    double spawnAheadDistance = 96;              // pt, at least 8
    double flyingSpeed = 320;                    // pt/s, its absolute value
    double flyingDuration = 0.55;                // s, each duration at least 0.05
    double impactDuration = 0.18;
    double debrisDuration = 0.9;
    double minimumAmbientSpawnInterval = 48;     // s, at least 1
    double maximumAmbientSpawnInterval = 110;    // at least the minimum
    double throwHitSlop = 10;                    // pt, at least 0
    double throwCatchChance = 0.45;              // 0 … 1

    NeonGauntletBeerBottleWorldTuning() = default;
    NeonGauntletBeerBottleWorldTuning(double bottleLifetime, DesktopSize groundSize, DesktopSize flyingSize,
                                      DesktopSize impactSize, DesktopSize debrisSize, double spawnAheadDistance,
                                      double flyingSpeed, double flyingDuration, double impactDuration,
                                      double debrisDuration, double minimumAmbientSpawnInterval,
                                      double maximumAmbientSpawnInterval, double throwHitSlop,
                                      double throwCatchChance);

    // From the throw to the end of the debris (1.63 s configured).
    double flightLifetime() const { return flyingDuration + impactDuration + debrisDuration; }

    bool operator==(const NeonGauntletBeerBottleWorldTuning&) const = default;
};

struct NeonGauntletPoliceBatonWorldTuning {
    double batonLifetime = 120;                  // s, at least 1
    DesktopSize groundSize{52, 16};              // each dimension at least 8
    DesktopSize droppedSize{54, 18};
    double spawnAheadDistance = 96;              // pt, at least 8
    double minimumAmbientSpawnInterval = 90;     // s, at least 1
    double maximumAmbientSpawnInterval = 180;    // at least the minimum
    double swingReach = 130;                     // pt, at least 8
    double swingVerticalSlop = 48;               // pt, at least 0
    double swingKnockdownChance = 0.45;          // 0 … 1

    NeonGauntletPoliceBatonWorldTuning() = default;
    NeonGauntletPoliceBatonWorldTuning(double batonLifetime, DesktopSize groundSize, DesktopSize droppedSize,
                                       double spawnAheadDistance, double minimumAmbientSpawnInterval,
                                       double maximumAmbientSpawnInterval, double swingReach,
                                       double swingVerticalSlop, double swingKnockdownChance);

    bool operator==(const NeonGauntletPoliceBatonWorldTuning&) const = default;
};

struct NeonGauntletTrashBinWorldTuning {
    double binLifetime = 120;                    // s, at least 1
    DesktopSize idleSize{48, 56};                // each dimension at least 8
    DesktopSize airborneSize{52, 48};
    DesktopSize impactSize{56, 44};
    DesktopSize bounceSize{50, 40};
    double spawnAheadDistance = 96;              // pt, at least 8
    double throwSpeed = 280;                     // pt/s, its absolute value
    double airborneDuration = 0.65;              // s, each duration at least 0.05
    double impactDuration = 0.2;
    double bounceDuration = 0.22;
    double throwHitSlop = 28;                    // pt, at least 0
    double throwKnockdownChance = 0.55;          // 0 … 1
    double minimumAmbientSpawnInterval = 180;    // s, at least 1
    double maximumAmbientSpawnInterval = 360;    // at least the minimum

    NeonGauntletTrashBinWorldTuning() = default;
    // The two ambient intervals come last.
    NeonGauntletTrashBinWorldTuning(double binLifetime, DesktopSize idleSize, DesktopSize airborneSize,
                                    DesktopSize impactSize, DesktopSize bounceSize, double spawnAheadDistance,
                                    double throwSpeed, double airborneDuration, double impactDuration,
                                    double bounceDuration, double throwHitSlop, double throwKnockdownChance,
                                    double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval);

    // From the throw to the end of the bounce (1.07 s configured).
    double flightDuration() const { return airborneDuration + impactDuration + bounceDuration; }
    // A thrown bin's record life: the flight and a whole bin life (121.07 s configured).
    double flightLifetime() const { return flightDuration() + binLifetime; }

    bool operator==(const NeonGauntletTrashBinWorldTuning&) const = default;
};

// How near a fighter must stand to pick a prop up: the largest horizontal gap between fighter and prop
// and the largest difference of their bottom edges, in points; a negative value is raised to 0.
struct NeonGauntletPickUpReach {
    double horizontalReach = 0;
    double verticalSlop = 0;

    NeonGauntletPickUpReach(double horizontalReach, double verticalSlop);

    // Bottoms within the slop, and either overlapping horizontally or within reach in front of the
    // fighter (a facing of 0 or more faces right).
    bool shouldEncounter(const DesktopRect& fighterFrame, const DesktopRect& propFrame, double facing) const;

    bool operator==(const NeonGauntletPickUpReach&) const = default;
};

struct NeonGauntletBeerBottleInteractionPolicy : NeonGauntletPickUpReach {
    NeonGauntletBeerBottleInteractionPolicy() : NeonGauntletPickUpReach(16, 24) {}
    NeonGauntletBeerBottleInteractionPolicy(double horizontalReach, double verticalSlop)
        : NeonGauntletPickUpReach(horizontalReach, verticalSlop) {}
    bool operator==(const NeonGauntletBeerBottleInteractionPolicy&) const = default;
};

struct NeonGauntletPoliceBatonInteractionPolicy : NeonGauntletPickUpReach {
    NeonGauntletPoliceBatonInteractionPolicy() : NeonGauntletPickUpReach(16, 24) {}
    NeonGauntletPoliceBatonInteractionPolicy(double horizontalReach, double verticalSlop)
        : NeonGauntletPickUpReach(horizontalReach, verticalSlop) {}
    bool operator==(const NeonGauntletPoliceBatonInteractionPolicy&) const = default;
};

struct NeonGauntletTrashBinInteractionPolicy : NeonGauntletPickUpReach {
    NeonGauntletTrashBinInteractionPolicy() : NeonGauntletPickUpReach(48, 28) {}
    NeonGauntletTrashBinInteractionPolicy(double horizontalReach, double verticalSlop)
        : NeonGauntletPickUpReach(horizontalReach, verticalSlop) {}
    bool operator==(const NeonGauntletTrashBinInteractionPolicy&) const = default;
};

namespace NeonGauntletPropPlacement {

// +1 for a facing of 0 or more, else -1.
double direction(double facing);

// A placed prop `distance` ahead of the fighter's middle, kept inside the area, on the fighter's
// bottom edge.
DesktopRect spawnAheadFrame(const DesktopRect& fighterFrame, const DesktopRect& area, DesktopSize size,
                            double distance, double facing);
// An ambient prop at a spot across the area chosen by the draw (clamped below 1, 0 when not finite),
// on the fighter's bottom edge when that lies within 8 points of the area's bottom, else on the
// area's bottom.
DesktopRect randomFloorFrame(const DesktopRect& fighterFrame, const DesktopRect& area, DesktopSize size,
                             double draw);
// Where a thrown bottle or bin starts, beside the thrower in the throw's direction (+1 or -1).
DesktopRect thrownBeerBottleFrame(const DesktopRect& throwerFrame, double direction, DesktopSize flyingSize);
DesktopRect thrownTrashBinFrame(const DesktopRect& throwerFrame, double direction, DesktopSize airborneSize);
// The baton Razor lets fall at the end of its baton beat: centred 36 points in front, at its feet.
DesktopRect droppedPoliceBatonFrame(const DesktopRect& razorFrame, double facing, DesktopSize droppedSize);
// A hit's picture, centred on the target and standing at its feet.
DesktopRect impactFrame(const DesktopRect& targetFrame, DesktopSize size);
// The same middle, another size, standing at the height given.
DesktopRect recentred(const DesktopRect& frame, DesktopSize size, double bottom);

}  // namespace NeonGauntletPropPlacement

namespace NeonGauntletPropFlights {

// 1 (flying or airborne) before the first duration, 2 (impact) before the first two, else 3.
int beerBottlePhase(double elapsed, const NeonGauntletBeerBottleWorldTuning& tuning);
int trashBinPhase(double elapsed, const NeonGauntletTrashBinWorldTuning& tuning);
// The picture size of a phase (1 to 3).
DesktopSize beerBottlePhaseSize(int phase, const NeonGauntletBeerBottleWorldTuning& tuning);
DesktopSize trashBinPhaseSize(int phase, const NeonGauntletTrashBinWorldTuning& tuning);
// Which way Razor turns when a bin hits it: toward the thrower, or against the bin's direction when
// the two stand at the same spot; none when that says nothing.
std::optional<double> trashBinHitFacing(double throwerMidX, double razorMidX, double binDirection);

}  // namespace NeonGauntletPropFlights

}  // namespace glimmets
