// The roster's placement at a chosen point: it asks the world-object coordinator first, ends the
// removal mode, opens the placement overlay and places the prop only when the user commits.

#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../../Characters/ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "../Windowing/WindowingTestSupport.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::FakePlacementOverlay;
using testsupport::FakeWorldObjectCoordinator;

// The fakes are shared so the test can inspect them after the roster takes them. The roster's
// environment is empty because placement needs no pointer or clock.
struct PlacementFixture : testsupport::HostFixture {
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{}, hub};
    std::shared_ptr<FakeWorldObjectCoordinator> coordinator = std::make_shared<FakeWorldObjectCoordinator>();
    std::shared_ptr<FakePlacementOverlay> overlay = std::make_shared<FakePlacementOverlay>();
    Made creature = make("dizu");
};

// Each missing piece refuses in turn: the coordinator, then the overlay, then the coordinator's
// answer. A failed coordinator query changes no state, and an overlay that will not open also
// leaves nothing placed.
TEST(RosterWorldObjectPlacement, RefusesWithoutACoordinatorAnOverlayOrTheCoordinatorsYes) {
    PlacementFixture f;
    EXPECT_FALSE(f.roster.beginWorldObjectPlacement(GlimmetWorldObjectKind::tea, *f.creature.controller));

    f.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, f.coordinator);
    EXPECT_FALSE(f.roster.beginWorldObjectPlacement(GlimmetWorldObjectKind::tea, *f.creature.controller))
        << "no overlay";
    f.roster.setWorldObjectPlacementController(f.overlay);
    f.coordinator->placeable = false;
    EXPECT_FALSE(f.roster.beginWorldObjectPlacement(GlimmetWorldObjectKind::tea, *f.creature.controller));
    ASSERT_FALSE(f.coordinator->canPlaceQueries.empty());
    EXPECT_EQ(f.coordinator->canPlaceQueries.back().kind, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(f.coordinator->canPlaceQueries.back().near, f.creature.controller.get());
    // The query asks whether tea can go near this creature at a point the user picks.
    EXPECT_TRUE(f.coordinator->canPlaceQueries.back().requiresExplicitScreenPoint);
    EXPECT_TRUE(f.coordinator->calls.empty()) << "a refusal changes nothing, the removal mode included";
    EXPECT_TRUE(f.overlay->opened.empty());

    f.coordinator->placeable = true;
    f.overlay->opens = false;
    EXPECT_FALSE(f.roster.beginWorldObjectPlacement(GlimmetWorldObjectKind::tea, *f.creature.controller));
    EXPECT_TRUE(f.coordinator->placements.empty());
}

// Beginning ends the removal mode, then opens the overlay for the kind and creature. The overlay
// keeps a commit callback, and only calling it places the prop, ending the removal mode once more
// first.
TEST(RosterWorldObjectPlacement, TheCommitPlacesAtThePickedPointWhileCreatureAndCoordinatorLive) {
    PlacementFixture f;
    f.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, f.coordinator);
    f.roster.setWorldObjectPlacementController(f.overlay);
    ASSERT_TRUE(f.roster.beginWorldObjectPlacement(GlimmetWorldObjectKind::tea, *f.creature.controller));
    EXPECT_EQ(f.coordinator->calls, std::vector<std::string>{"endRemovalMode"});
    ASSERT_EQ(f.overlay->opened.size(), 1u);
    EXPECT_EQ(f.overlay->opened[0].first, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(f.overlay->opened[0].second, f.creature.controller.get());
    EXPECT_TRUE(f.coordinator->placements.empty()) << "nothing until the user picks the spot";

    // A copy of the callback, so it can be called after the roster's state changes.
    const auto commit = f.overlay->commit;
    ASSERT_TRUE(commit);
    EXPECT_TRUE(commit({420, 64}));
    EXPECT_EQ(f.coordinator->calls, (std::vector<std::string>{"endRemovalMode", "endRemovalMode", "place"}));
    ASSERT_EQ(f.coordinator->placements.size(), 1u);
    EXPECT_EQ(f.coordinator->placements[0].kind, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(f.coordinator->placements[0].near, f.creature.controller.get());
    EXPECT_EQ(f.coordinator->placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_EQ(f.coordinator->placements[0].screenPoint, (DesktopPoint{420, 64}));

    // Once the coordinator or the creature is gone, a late commit places nothing.
    f.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
    // With the slot empty the commit returns false. After the coordinator is restored, releasing
    // the creature's controller also makes it return false, so exactly one placement remains.
    EXPECT_FALSE(commit({10, 10}));
    f.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, f.coordinator);
    f.creature.controller.reset();
    EXPECT_FALSE(commit({10, 10}));
    EXPECT_EQ(f.coordinator->placements.size(), 1u);
}

}  // namespace
}  // namespace glimmets
