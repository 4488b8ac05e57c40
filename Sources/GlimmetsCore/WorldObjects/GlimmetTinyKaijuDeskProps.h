#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <optional>

namespace glimmets {

// The tiny kaiju's desk props: Vodizada's coffee mug (set down by him now and then or by the user,
// shaken through his mug mayhem, then cleared away), and the plush mouse, pencil, Esc key and stapler
// the user gives Rareduzude, Vaziver and Zozizaviro, used up when met. Initialisers clamp.

// Vodizada's coffee mug: the bounds of his own drops in seconds (the minimum at least 1, 420 when not
// finite; the maximum at least the minimum, the minimum when not finite), a mug's life (at least 1,
// 90 when not finite), its size (each side at least 8) and the distance ahead it is put (at least 8).
struct VodizadaCoffeeMugWorldTuning {
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;
    double coffeeMugLifetime;
    DesktopSize coffeeMugSize;
    double spawnAheadDistance;

    VodizadaCoffeeMugWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                 double coffeeMugLifetime, DesktopSize coffeeMugSize, double spawnAheadDistance);
    bool operator==(const VodizadaCoffeeMugWorldTuning&) const = default;
};

// How near Vodizada must be to his mug (each value at least 0): the gap test, so a mug he overlaps is
// met whichever way he faces.
using VodizadaCoffeeMugInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct VodizadaCoffeeMugProp, GlimmetWorldObjectEncounter::Test::edgeGap>;

// Rareduzude's plush mouse: the facing-side gap test, so a mouse behind it is never met.
using RareduzudeComputerMouseInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct RareduzudeComputerMouseProp, GlimmetWorldObjectEncounter::Test::facingSideGap>;

// Vaziver's pencil: the facing-side gap test.
using VaziverPencilInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct VaziverPencilProp, GlimmetWorldObjectEncounter::Test::facingSideGap>;

// Zozizaviro's Esc key and stapler: the gap test, as the mug's.
using ZozizaviroPropInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct ZozizaviroDeskProp, GlimmetWorldObjectEncounter::Test::edgeGap>;

// The props the user gives Vaziver, Rareduzude and Zozizaviro: seconds of life (at least 1, 90 when
// not finite), sizes (each side at least 8) and the distance ahead they are put (at least 8).
struct VaziverPencilWorldTuning {
    double pencilLifetime;
    DesktopSize pencilSize;
    double spawnAheadDistance;

    VaziverPencilWorldTuning(double pencilLifetime, DesktopSize pencilSize, double spawnAheadDistance);
    bool operator==(const VaziverPencilWorldTuning&) const = default;
};

struct RareduzudeComputerMouseWorldTuning {
    double computerMouseLifetime;
    DesktopSize computerMouseSize;
    double spawnAheadDistance;

    RareduzudeComputerMouseWorldTuning(double computerMouseLifetime, DesktopSize computerMouseSize,
                                       double spawnAheadDistance);
    bool operator==(const RareduzudeComputerMouseWorldTuning&) const = default;
};

struct ZozizaviroPropWorldTuning {
    double propLifetime;
    DesktopSize escKeySize;
    DesktopSize staplerSize;
    double spawnAheadDistance;

    ZozizaviroPropWorldTuning(double propLifetime, DesktopSize escKeySize, DesktopSize staplerSize,
                              double spawnAheadDistance);
    // The stapler's size for a stapler, the Esc key's for any other kind.
    DesktopSize size(GlimmetWorldObjectKind kind) const;
    bool operator==(const ZozizaviroPropWorldTuning&) const = default;
};

// The records the application installs.
struct GlimmetTinyKaijuDeskPropRecords {
    VodizadaCoffeeMugInteractionPolicy coffeeMugPolicy{12, 22};
    VodizadaCoffeeMugWorldTuning coffeeMugTuning{420, 840, 90, {56, 64}, 150};
    RareduzudeComputerMouseInteractionPolicy computerMousePolicy{12, 22};
    VaziverPencilInteractionPolicy pencilPolicy{12, 22};
    ZozizaviroPropInteractionPolicy zozizaviroPropPolicy{16, 28};
    RareduzudeComputerMouseWorldTuning computerMouseTuning{90, {48, 36}, 160};
    VaziverPencilWorldTuning pencilTuning{90, {72, 24}, 160};
    ZozizaviroPropWorldTuning zozizaviroPropTuning{90, {78, 82}, {96, 52}, 160};

    bool operator==(const GlimmetTinyKaijuDeskPropRecords&) const = default;
};

namespace GlimmetTinyKaijuDeskProps {

// How the four props the user gives are put down, from their tunings: size in points, the distance
// ahead they are put, seconds of life, and whether they stand on their owner's floor line (the Esc key
// and the stapler) or on the bottom of the visible frame (the mouse and the pencil).
struct Placement {
    DesktopSize size;
    double spawnAheadDistance = 160;
    double lifetime = 90;
    bool standsOnOwnerFloor = false;

    bool operator==(const Placement&) const = default;
};
// None for the coffee mug and every kind that is not a desk prop.
std::optional<Placement> placement(GlimmetWorldObjectKind kind, const GlimmetTinyKaijuDeskPropRecords& records = {});

// Vodizada notices a mug in range with this chance, once per visit.
inline constexpr double noticeChance = 1.0 / 3;
// The range without a screen (or with one of a point or less across).
inline constexpr double fallbackNoticeRange = 640;

// Whether a mug is within Vodizada's notice: on his panel's screen (meeting its frame or with its
// centre inside) when he has one, and, by centres horizontally and by bottoms, within the screen's
// diagonal, or 640 points without a usable screen.
bool isInNoticeRange(const DesktopRect& mug, const DesktopRect& panel, const std::optional<DesktopRect>& screenFrame);

}  // namespace GlimmetTinyKaijuDeskProps

}  // namespace glimmets
