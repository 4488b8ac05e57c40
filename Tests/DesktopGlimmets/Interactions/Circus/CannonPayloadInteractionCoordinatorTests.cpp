/*
 * Tests CannonPayloadInteractionCoordinator, which loads a creature dropped near a cannon, fires
 * it on a click, and unloads it whenever something interrupts the load. The fixture puts the
 * cannon at (100, 0, 120, 80) with a sea lion and a clown far off, records firings through the
 * coordinator's callback, and records panel placements through RecordingPanels. drop offers a
 * payload to tryLoadOnUserRelease alongside the fixture's creatures; a successful load hides the
 * payload and puts it under interaction control. The tests then fire it, interrupt it, tick it, or
 * adopt a payload from a carry, and SetUp clears CircusActivityLog so event counts start from
 * zero.
 */
#include "CircusTestSupport.h"

#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>

namespace glimmets {
namespace {

using namespace circustest;

// The arguments of one firing callback; the date argument is dropped.
struct Firing {
    std::string species;
    std::optional<std::string> instance;
    std::string occurrence;
};

class CannonPayloadInteractionCoordinatorTest : public ::testing::Test {
public:  // the case tables reach in
    void SetUp() override { CircusActivityLog::reset(); }

    // Builds a 104×80 frame centred on the point, so centre (160, 40) gives origin (108, 0); a sea
    // lion's preferred 104×144 is the design size later expected in the placements.
    std::shared_ptr<Creature> payloadCentredAt(DesktopPoint centre, std::string species = "sea-lion") {
        const DesktopRect frame{centre.x - 52, centre.y - 40, 104, 80};
        if (species == "clown") return clownAt(frame);
        auto creature = seaLionAt(frame);
        creature->preferred = DesktopSize{104, 144};
        return creature;
    }
    // Adds the payload to the participants only if it is not one of the fixture's creatures, so it
    // is never listed twice and the cannon always appears beside it.
    bool drop(Creature& payload) {
        const auto list = participantsOf({cannon, seaLion, clown});
        std::vector<GlimmetInteractionParticipant*> all = list;
        if (std::find(all.begin(), all.end(), &payload) == all.end()) all.push_back(&payload);
        return coordinator.tryLoadOnUserRelease(payload, all);
    }
    CannonModel& cannonModel() { return cannon->model<CannonModel>(); }

    std::shared_ptr<RecordingPanels> panels = std::make_shared<RecordingPanels>();
    std::vector<Firing> firings;
    // The callback keeps species, instance and occurrence for the firing tests.
    CannonPayloadInteractionCoordinator coordinator{panels, [this](const std::string& species,
                                                                   const std::optional<std::string>& instance,
                                                                   const std::string& occurrence, AchievementDate) {
                                                        firings.push_back({species, instance, occurrence});
                                                    }};
    // Mouth at (193.6, 44) facing right, (126.4, 44) facing left; the frame inset by 2 spans x 102…218.
    std::shared_ptr<Creature> cannon = cannonAt({100, 0, 120, 80});
    std::shared_ptr<Creature> seaLion = seaLionAt({600, 0, 104, 80});
    std::shared_ptr<Creature> clown = clownAt({900, 0, 104, 80});
};

TEST_F(CannonPayloadInteractionCoordinatorTest, CapturesWithinTheMouthCircleOrTheInsetFrameMirroredWhenFacingLeft) {
    struct Case {
        DesktopPoint centre;
        bool facingLeft;
        bool loads;
    };
    // Facing left mirrors the mouth about the frame's centre x of 160, so 193.6 becomes 126.4. The
    // right-hand spot at 38.4 from the mouth still loads, and the inset frame decides the case
    // near x 102, where 101 misses and 103 hits.
    const Case cases[] = {
        {{193.6, 44}, false, true},   // on the mouth
        {{232, 44}, false, true},     // outside the panel, 38.4 from the mouth
        {{101, 40}, false, false},    // 1 point outside the inset frame, far from the mouth
        {{103, 40}, false, true},     // just inside the inset frame
        {{93, 44}, true, true},       // left of the panel, 33.4 from the mirrored mouth
        {{93, 44}, false, false},     // the same spot is out of reach facing right
        {{232, 44}, true, false},     // and the right-hand spot out of reach facing left
    };
    for (const Case& c : cases) {
        // A new coordinator and cannon for each case, so an earlier load cannot leave the cannon
        // busy.
        CannonPayloadInteractionCoordinator fresh{panels, [](auto&&...) {}};
        auto freshCannon = cannonAt({100, 0, 120, 80});
        if (c.facingLeft) freshCannon->model<CannonModel>().toggleFacing();
        auto payload = payloadCentredAt(c.centre);
        const auto list = participantsOf({freshCannon, payload});
        EXPECT_EQ(fresh.tryLoadOnUserRelease(*payload, list), c.loads)
            << c.centre.x << "," << c.centre.y << (c.facingLeft ? " facing left" : "");
        // A load shows up both on the cannon as payloadPresent and on the payload as hidden.
        EXPECT_EQ(freshCannon->model<CannonModel>().payloadPresent(), c.loads);
        EXPECT_EQ(payload->visible, !c.loads);
    }
}

TEST_F(CannonPayloadInteractionCoordinatorTest, RefusesABusyOrReservedCannon) {
    // Each setup leaves the cannon flying, landing, dragged, held by the magnet, already loaded
    // with a clown, or reserved through the prank predicate.
    const std::pair<const char*, std::function<void(CannonPayloadInteractionCoordinatorTest&)>> cases[] = {
        {"flying", [](auto& t) { t.cannonModel().release({0, 300}); }},
        {"landing", [](auto& t) { t.cannonModel().release({0, 300}), t.cannonModel().land(); }},
        {"dragged", [](auto& t) { t.cannon->dragging = true; }},
        {"held by the magnet", [](auto& t) { t.cannon->held = true; }},
        {"loaded", [](auto& t) { ASSERT_TRUE(t.drop(*t.payloadCentredAt({193.6, 44}, "clown"))); }},
        {"reserved by a carry", [](auto& t) { t.coordinator.isCannonReservedForPrank = [](const std::string&) { return true; }; }},
    };
    for (const auto& [name, setUp] : cases) {
        // Clears the log, replaces the cannon, drops any earlier load and clears the predicate, so
        // no case inherits another's state.
        CannonPayloadInteractionCoordinatorTest::SetUp();
        cannon = cannonAt({100, 0, 120, 80});
        coordinator.dismiss();
        coordinator.isCannonReservedForPrank = nullptr;
        setUp(*this);
        auto payload = payloadCentredAt({193.6, 44});
        EXPECT_FALSE(drop(*payload)) << name;
        EXPECT_TRUE(payload->visible) << name;
        // A refused drop leaves the payload visible and outside interaction control.
        EXPECT_FALSE(payload->model<SeaLionModel>().isInteractionControlled()) << name;
    }
}

TEST_F(CannonPayloadInteractionCoordinatorTest, AClickFiresOnceFromTheMuzzleAtTheDesignSize) {
    // Both facings are run; the coordinator stays the same while SetUp, the cleared lists and a
    // new cannon reset the rest.
    for (const bool facingLeft : {false, true}) {
        SetUp();
        firings.clear();
        panels->placements.clear();
        cannon = cannonAt({100, 0, 120, 80});
        if (facingLeft) cannonModel().toggleFacing();
        auto payload = payloadCentredAt({160, 40});
        ASSERT_TRUE(drop(*payload));
        ASSERT_TRUE(payload->model<SeaLionModel>().isInteractionControlled());

        EXPECT_TRUE(coordinator.tryFireLoadedCannon(*cannon));
        EXPECT_FALSE(coordinator.tryFireLoadedCannon(*cannon)) << "the second click finds the cannon aimed";

        // The muzzle sits 92% across when facing right (210.4) or 8% when facing left (109.6), and
        // 62% down (49.6). The payload is placed with its centre x and a point 15% down its
        // 144-tall design on the muzzle, e.g. origin (158.4, 28) when facing right.
        const double muzzleX = facingLeft ? 100 + 0.08 * 120 : 100 + 0.92 * 120;
        const double muzzleY = 0.62 * 80;
        ASSERT_EQ(panels->placements.size(), 1u);
        EXPECT_NEAR(panels->placements[0].origin.x, muzzleX - 52, 1e-9);
        EXPECT_NEAR(panels->placements[0].origin.y, muzzleY - 0.15 * 144, 1e-9);
        EXPECT_EQ(panels->placements[0].design, (DesktopSize{104, 144}));
        EXPECT_TRUE(payload->visible);
        const DesktopPoint v = payload->model<SeaLionModel>().velocity();
        // Launch speed is 820 with a vertical-to-horizontal ratio of 0.45, and the sign of x
        // follows the facing.
        EXPECT_NEAR(std::hypot(v.x, v.y), 820, 1e-6);
        EXPECT_NEAR(v.y / std::abs(v.x), 0.45, 1e-9);
        EXPECT_EQ(v.x < 0, facingLeft);

        EXPECT_EQ(countEvents(CircusActivityEvent::Kind::cannonFired), 1u);
        ASSERT_EQ(firings.size(), 1u);
        EXPECT_EQ(firings[0].species, "sea-lion");
        EXPECT_FALSE(firings[0].instance);
        // The occurrence id is 50 characters long, starts with "circus-cannon-" and has no
        // upper-case letters; this payload reports no instance.
        ASSERT_EQ(firings[0].occurrence.size(), 50u);
        EXPECT_EQ(firings[0].occurrence.rfind("circus-cannon-", 0), 0u);
        EXPECT_TRUE(std::none_of(firings[0].occurrence.begin(), firings[0].occurrence.end(),
                                 [](char ch) { return std::isupper(static_cast<unsigned char>(ch)); }));
        // Firing leaves the coordinator holding no cannon and no ownership.
        EXPECT_EQ(coordinator.activeCannon(), nullptr);
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
    }
}

TEST_F(CannonPayloadInteractionCoordinatorTest, OffersLaunchClownOnlyWhileTheClownIsLoaded) {
    // The offer appears only while a clown is loaded: an empty cannon or a loaded sea lion gives
    // none, and firing removes it again.
    EXPECT_FALSE(coordinator.canOfferLaunchClown(static_cast<const GlimmetInteractionParticipant&>(*cannon)));
    auto sea = payloadCentredAt({160, 40});
    ASSERT_TRUE(drop(*sea));
    EXPECT_FALSE(coordinator.canOfferLaunchClown(static_cast<const GlimmetInteractionParticipant&>(*cannon)));
    // Grabbing the sea lion unloads the cannon, so the clown can be loaded next.
    coordinator.participantBeganDirectManipulation(*sea);

    auto loadedClown = payloadCentredAt({160, 40}, "clown");
    ASSERT_TRUE(drop(*loadedClown));
    EXPECT_TRUE(coordinator.canOfferLaunchClown(static_cast<const GlimmetInteractionParticipant&>(*cannon)));
    ASSERT_TRUE(coordinator.tryFireLoadedCannon(*cannon));
    EXPECT_FALSE(coordinator.canOfferLaunchClown(static_cast<const GlimmetInteractionParticipant&>(*cannon)));
}

TEST_F(CannonPayloadInteractionCoordinatorTest, EveryTeardownShowsThePayloadAgainAndCalmsTheCannon) {
    struct Case {
        const char* name;
        std::function<void(CannonPayloadInteractionCoordinatorTest&, Creature&)> interrupt;
        bool payloadLeavesControl;
    };
    // Only the user grabbing the payload leaves it under interaction control; every other teardown
    // releases it.
    const Case cases[] = {
        {"user grabs the payload", [](auto& t, Creature& p) { t.coordinator.participantBeganDirectManipulation(p); }, false},
        {"user grabs the cannon", [](auto& t, Creature&) { t.coordinator.participantBeganDirectManipulation(*t.cannon); }, true},
        {"cannon put away", [](auto& t, Creature&) { t.coordinator.participantRemoved(*t.cannon); }, true},
        {"payload put away", [](auto& t, Creature& p) { t.coordinator.participantRemoved(p); }, true},
        {"dismissed", [](auto& t, Creature&) { t.coordinator.dismiss(); }, true},
        {"magnet takes the payload",
         [](auto& t, Creature& p) {
             // The magnet holding the payload is noticed at the next world pass, and that ends the
             // load.
             p.held = true;
             const auto list = participantsOf({t.cannon});
             std::vector<GlimmetInteractionParticipant*> all = list;
             all.push_back(&p);
             t.coordinator.beginWorldInteractionPass(all);
         },
         true},
        {"cannon left the pass",
         [](auto& t, Creature& p) {
             // A pass whose participants lack the cannon also ends the load.
             std::vector<GlimmetInteractionParticipant*> onlyPayload{&p};
             t.coordinator.beginWorldInteractionPass(onlyPayload);
         },
         true},
    };
    for (const Case& c : cases) {
        // The coordinator is shared across cases, so each teardown must leave it free, and the
        // next drop's assertion checks exactly that.
        cannon = cannonAt({100, 0, 120, 80});
        panels->placements.clear();
        auto payload = payloadCentredAt({160, 40});
        ASSERT_TRUE(drop(*payload)) << c.name;
        const DesktopPoint droppedAt = payload->frame.origin();
        c.interrupt(*this, *payload);
        EXPECT_TRUE(payload->visible) << c.name;
        ASSERT_FALSE(panels->placements.empty()) << c.name;
        // The payload is put back at the origin it had when dropped and at its design size.
        EXPECT_EQ(panels->placements.back().origin, droppedAt) << c.name;
        EXPECT_EQ(panels->placements.back().design, (DesktopSize{104, 144})) << c.name;
        EXPECT_EQ(payload->model<SeaLionModel>().isInteractionControlled(), !c.payloadLeavesControl) << c.name;
        EXPECT_FALSE(cannonModel().payloadPresent()) << c.name;
        EXPECT_EQ(cannonModel().semanticState(), CannonSemanticState::idle) << c.name;
        EXPECT_EQ(coordinator.activeCannon(), nullptr) << c.name;
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership()) << c.name;
    }
}

TEST_F(CannonPayloadInteractionCoordinatorTest, APayloadThatLeftControlByItselfEndsTheLoadOnTheCannonsTick) {
    auto payload = payloadCentredAt({160, 40});
    ASSERT_TRUE(drop(*payload));
    const auto list = participantsOf({cannon, payload});
    // While the payload stays under control, the cannon's tick reports nothing to do, and a tick
    // for any creature other than the cannon is ignored.
    EXPECT_FALSE(coordinator.tick({*cannon, list}, 1.0 / 60)) << "the load holds";
    EXPECT_FALSE(coordinator.tick({*payload, list}, 1.0 / 60)) << "only the cannon is watched";

    // The payload leaves control by itself, and the cannon's next tick returns true and clears the
    // load.
    payload->model<SeaLionModel>().exitInteractionControlled(std::nullopt);
    payload->visible = true;
    EXPECT_TRUE(coordinator.tick({*cannon, list}, 1.0 / 60));
    EXPECT_FALSE(cannonModel().payloadPresent());
    EXPECT_EQ(coordinator.activePayload(), nullptr);
}

TEST_F(CannonPayloadInteractionCoordinatorTest, AdoptsACarriedCreatureWithoutTakingItOverAgain) {
    // The sea lion is already under control and hidden, as a carried creature is, so adoption
    // loads it without taking it over again.
    seaLion->model<SeaLionModel>().enterInteractionControlled();
    panels->suppressInteractionPresentation(*seaLion);
    ASSERT_TRUE(coordinator.adoptLoadedFromPrank(*cannon, *seaLion, {104, 144}));
    EXPECT_FALSE(coordinator.adoptLoadedFromPrank(*cannon, *clown, {104, 80})) << "one payload per cannon";
    EXPECT_TRUE(cannonModel().payloadPresent());
    EXPECT_FALSE(seaLion->visible);
    // Firing uses the design size passed at adoption and releases the sea lion from control.
    ASSERT_TRUE(coordinator.tryFireLoadedCannon(*cannon));
    EXPECT_EQ(panels->placements.back().design, (DesktopSize{104, 144}));
    EXPECT_FALSE(seaLion->model<SeaLionModel>().isInteractionControlled());
}

}  // namespace
}  // namespace glimmets
