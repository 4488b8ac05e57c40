#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetPropCatalogs.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

namespace glimmets {

// The tuning and encounter records of the Silly Turtles' props: Duvived's clue note, Didida's dig site
// and the catalogue props of Doveva, Doredu and Vidaz. Their initialisers clamp instead of failing.

// Duvived's clue note: seconds of life, size in points, and the distance from his centre to the
// note's when it is put ahead of him. The life is at least 1 (90 when not finite); each side of the
// size and the distance are at least 8 (a NaN gives 8).
struct DuvivedClueNoteWorldTuning {
    double clueLifetime;
    DesktopSize clueSize;
    double spawnAheadDistance;

    DuvivedClueNoteWorldTuning(double clueLifetime, DesktopSize clueSize, double spawnAheadDistance);
    bool operator==(const DuvivedClueNoteWorldTuning&) const = default;
};

// How near Duvived must be to meet his note; each value at least 0 (a NaN gives 0).
// The centre-distance test.
using DuvivedClueNoteInteractionPolicy =
    GlimmetOwnPropReachPolicy<struct DuvivedClueNoteProp, GlimmetWorldObjectEncounter::Test::centreDistance>;

// Didida's dig site, clamped as the clue note's tuning.
struct DididaDigSiteWorldTuning {
    double digSiteLifetime;
    DesktopSize digSiteSize;
    double spawnAheadDistance;

    DididaDigSiteWorldTuning(double digSiteLifetime, DesktopSize digSiteSize, double spawnAheadDistance);
    bool operator==(const DididaDigSiteWorldTuning&) const = default;
};

// How near Didida must be to his dig site, and where he stands to dig it; each value at least 0.
// The facing-side gap test: a site behind him is never met, however close.
struct DididaDigSiteInteractionPolicy : GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::facingSideGap> {
    // Points between Didida and the site, so that the emerging T-rex is seen.
    static constexpr double emergeVisibilityStandOff = 96;

    using GlimmetPropReachPolicy::GlimmetPropReachPolicy;
    // Where Didida stands to dig: the reach short of the site's near edge on the side he comes from,
    // facing it, on the floor line (his size, each side at least 1).
    DesktopRect dididaStandOffFrame(DesktopSize dididaSize, const DesktopRect& digSiteFrame, double facing,
                                    double floorY) const;
    // A site the reach ahead of him at his own bottom (each side at least 8), for a dig without a prop.
    DesktopRect virtualDigSiteFrame(const DesktopRect& dididaFrame, double facing, DesktopSize digSiteSize) const;
    bool operator==(const DididaDigSiteInteractionPolicy&) const = default;
};

// The tuning of a catalogue family (Doveva's library, Doredu's mail, Vidaz's workshop): seconds of a
// prop's life, the distance ahead it is put, and the bounds of the creature's own drops. The life and
// the minimum are at least 1 (120 and 240 when not finite), the distance at least 8 (NaN: 8), the
// maximum at least the minimum (max(minimum, 480) when not finite).
template <class Prop>
struct GlimmetPropCatalogWorldTuning {
    // The prop the creature drops by itself: the catalogue's first.
    static constexpr Prop autonomousOpportunity = Prop{};

    double propLifetime;
    double spawnAheadDistance;
    double minimumAmbientSpawnInterval;
    double maximumAmbientSpawnInterval;

    GlimmetPropCatalogWorldTuning(double propLifetime, double spawnAheadDistance, double minimumAmbientSpawnInterval,
                                  double maximumAmbientSpawnInterval);
    // True exactly when no prop of the family is out, the creature may act and walks, and a finite
    // elapsed time has reached a finite interval.
    static bool admitsAutonomousOpportunity(bool hasLiveProp, bool canInteract, bool isWalking, double elapsed,
                                            double interval);
    bool operator==(const GlimmetPropCatalogWorldTuning&) const = default;
};

// How near a catalogue creature must be to meet one of its props: the centre-distance test.
template <class Prop>
using GlimmetPropCatalogInteractionPolicy =
    GlimmetOwnPropReachPolicy<Prop, GlimmetWorldObjectEncounter::Test::centreDistance>;

using DovevaLibraryWorldTuning = GlimmetPropCatalogWorldTuning<DovevaLibraryProp>;
using DoreduMailWorldTuning = GlimmetPropCatalogWorldTuning<DoreduMailProp>;
using VidazMechanicWorldTuning = GlimmetPropCatalogWorldTuning<VidazMechanicProp>;
using DovevaLibraryInteractionPolicy = GlimmetPropCatalogInteractionPolicy<DovevaLibraryProp>;
using DoreduMailInteractionPolicy = GlimmetPropCatalogInteractionPolicy<DoreduMailProp>;
using VidazMechanicInteractionPolicy = GlimmetPropCatalogInteractionPolicy<VidazMechanicProp>;

extern template struct GlimmetPropCatalogWorldTuning<DovevaLibraryProp>;
extern template struct GlimmetPropCatalogWorldTuning<DoreduMailProp>;
extern template struct GlimmetPropCatalogWorldTuning<VidazMechanicProp>;

// The records the application installs for the clue note and the dig site.
struct GlimmetClueNoteAndDigSiteRecords {
    DuvivedClueNoteInteractionPolicy clueNotePolicy{36, 18};
    DuvivedClueNoteWorldTuning clueNoteTuning{90, {24, 18}, 92};
    DididaDigSiteInteractionPolicy digSitePolicy{96, 20};
    DididaDigSiteWorldTuning digSiteTuning{90, {56, 40}, 176};

    bool operator==(const GlimmetClueNoteAndDigSiteRecords&) const = default;
};

// The records the application installs for the three catalogue families (the same values for all).
struct GlimmetPropCatalogRecords {
    DovevaLibraryInteractionPolicy dovevaLibraryPolicy{44, 22};
    DovevaLibraryWorldTuning dovevaLibraryTuning{120, 96, 240, 480};
    DoreduMailInteractionPolicy doreduMailPolicy{44, 22};
    DoreduMailWorldTuning doreduMailTuning{120, 96, 240, 480};
    VidazMechanicInteractionPolicy vidazMechanicPolicy{44, 22};
    VidazMechanicWorldTuning vidazMechanicTuning{120, 96, 240, 480};

    bool operator==(const GlimmetPropCatalogRecords&) const = default;
};

}  // namespace glimmets
