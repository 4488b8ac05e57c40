// The roster's side of the world objects: the coordinator in its worldObject slot runs in the world
// pass, the placement overlay opens only for a prop the coordinator could place at a chosen spot and
// its commit places it for the user, the bale ensemble hears the live hay bales, and a creature host
// asks for the reserved approach before its model's step.

#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementOverlay.h"

#include "../Windowing/WindowingTestSupport.h"
#include "WorldObjectTestKeys.h"
#include "WorldObjectCoordinatorTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using K = GlimmetWorldObjectKind;

// Records what the roster asks; opens unless told not to.
class FakeOverlay final : public GlimmetWorldObjectPlacementOverlay {
public:
    bool opens = true;
    std::optional<K> kind;
    const GlimmetInteractionParticipant* owner = nullptr;
    std::function<bool(DesktopPoint)> commit;
    int dismissals = 0;

    bool begin(K k, GlimmetInteractionParticipant& o, std::function<bool(DesktopPoint)> c) override {
        if (!opens) return false;
        kind = k;
        owner = &o;
        commit = std::move(c);
        return true;
    }
    void dismiss() override {
        ++dismissals;
        owner = nullptr;
    }
    bool isOwnedBy(const GlimmetInteractionParticipant& creature) const override { return owner == &creature; }
};

struct RosterWorld : WorldObjectWorld {
    double now = 10;
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{{{[] { return DesktopPoint{}; }, [this] { return now; }, [] { return std::uint64_t{1}; }},
                          [this] { return now; }},
                         hub};
    std::shared_ptr<FakeOverlay> overlay = std::make_shared<FakeOverlay>();

    RosterWorld() {
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
        roster.setWorldObjectPlacementController(overlay);
    }
    FakeParticipant& join(const std::string& id, DesktopRect frame) {
        FakeParticipant& c = creature(id, frame);
        roster.registerParticipant(creatures.back());
        return c;
    }
    void runPass() { roster.runWorldInteractionPass(roster.worldFrameContext(1.0 / 60)); }
};

}  // namespace

TEST(GlimmetRosterWorldObjects,
     ThePlacementOverlayOpensOnlyForWhatTheCoordinatorCouldPlaceAndItsCommitPlacesForTheUser) {
    RosterWorld world;
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    FakeParticipant& viraze = world.join("viraze", {100, 40, 100, 80});
    EXPECT_EQ(world.roster.worldObjectCoordinator(), world.coordinator.get());

    // Refused: not the creature's kind, a snowball needs no spot, the creature is dragged.
    EXPECT_FALSE(world.roster.beginWorldObjectPlacement(K::snowbank, ruriro));
    EXPECT_FALSE(world.roster.beginWorldObjectPlacement(K::snowball, viraze));
    ruriro.dragging = true;
    EXPECT_FALSE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    ruriro.dragging = false;
    EXPECT_FALSE(world.overlay->kind);

    // It ends the removal mode of the props, and so does the commit.
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(viraze));
    ASSERT_TRUE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    EXPECT_FALSE(world.host->removalOwner);
    EXPECT_EQ(world.overlay->kind, K::icePatch);
    EXPECT_EQ(world.overlay->owner, &ruriro);
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(viraze));
    const int ends = world.host->removalModeEnds;
    ASSERT_TRUE(world.overlay->commit({300, 500}));
    EXPECT_GT(world.host->removalModeEnds, ends);
    const GlimmetWorldObject* patch = world.coordinator->object(2);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->origin(), GlimmetWorldObjectOrigin::user);
    EXPECT_EQ(patch->frame, (DesktopRect{264, 40, 72, 40}));
    // A second commit is refused by the coordinator (one patch at a time).
    EXPECT_FALSE(world.overlay->commit({300, 500}));
    // Without the overlay, or once the creature is gone, nothing opens or places.
    world.coordinator->removeAllObjects(ruriro);
    auto commit = world.overlay->commit;
    world.overlay->opens = false;
    EXPECT_FALSE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    world.roster.unregisterParticipant(ruriro);
    world.creatures.erase(std::find_if(world.creatures.begin(), world.creatures.end(),
                                       [&](const auto& c) { return c.get() == &ruriro; }));
    EXPECT_FALSE(commit({300, 500}));
}

TEST(GlimmetRosterWorldObjects, TheOverlayClosesWithItsOwnerAndWithEveryAct) {
    RosterWorld world;
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    FakeParticipant& other = world.join("zeviriz", {100, 40, 100, 80});
    ASSERT_TRUE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    world.roster.notifyParticipantBeganDirectManipulation(other);
    world.roster.notifyParticipantUnavailable(other);
    EXPECT_EQ(world.overlay->dismissals, 0);
    world.roster.notifyParticipantBeganDirectManipulation(ruriro);
    EXPECT_EQ(world.overlay->dismissals, 1);
    ASSERT_TRUE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    world.roster.notifyParticipantUnavailable(ruriro);
    EXPECT_EQ(world.overlay->dismissals, 2);
    world.roster.dismissAllInteractions();
    EXPECT_EQ(world.overlay->dismissals, 3);
    EXPECT_EQ(world.host->dismissals, 1);
}

TEST(GlimmetRosterWorldObjects, EveryPassTicksThePropsAndHandsTheBaleEnsembleNoBales) {
    RosterWorld world;
    FakeParticipant& viraze = world.join("viraze", {100, 40, 100, 80});
    viraze.stepDelta = 0.5;
    int ensembleCalls = 0;
    std::size_t participantsSeen = 0;
    world.roster.setBaleEnsemble([&](std::span<GlimmetInteractionParticipant* const> participants,
                                     const std::vector<GlimmetHayBale>& bales, double now) {
        ++ensembleCalls;
        participantsSeen = participants.size();
        EXPECT_TRUE(bales.empty());
        EXPECT_EQ(now, world.now);
    });
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));
    const double x = world.coordinator->object(1)->frame.x;
    world.runPass();
    EXPECT_EQ(ensembleCalls, 1);
    EXPECT_EQ(participantsSeen, 1u);
    EXPECT_EQ(world.coordinator->object(1)->frame.x, x + 120);  // the creature's own step
    // Dragging the creature takes its props at once.
    world.roster.notifyParticipantBeganDirectManipulation(viraze);
    EXPECT_TRUE(world.coordinator->objects().empty());
}

namespace {

// A creature host's model that walks up to props and notes when it is asked and when it steps.
class ApproachingFaller final : public FallingModel, public GlimmetWorldObjectApproaching {
public:
    std::vector<std::string>* journal = nullptr;
    bool canBeginWorldObjectApproach() const override { return true; }
    double worldObjectApproachSpeed() const override { return 40; }
    bool beginOrContinueWorldObjectApproach(double) override { return true; }
    DesktopPoint step(double deltaTime) override {
        journal->push_back("step");
        return FallingModel::step(deltaTime);
    }
};

}  // namespace

TEST(GlimmetRosterWorldObjects, ACreatureHostAsksForTheReservedApproachBeforeItsModelSteps) {
    HostFixture fixture;
    std::vector<std::string> journal;
    fixture.environment.roster.prepareReservedApproach = [&](GlimmetWindowController& c) {
        journal.push_back("approach " + c.positionStoreId());
    };
    auto model = std::make_unique<ApproachingFaller>();
    model->journal = &journal;
    model->useDefaultActivity = false;  // realtime: a step every frame
    auto walker = GlimmetWindowController::make(std::move(model), std::make_unique<BlockView>(), std::string("walker"),
                                                0, fixture.environment);
    auto plain = fixture.make("plain");
    plain.model->useDefaultActivity = false;
    walker->show();
    plain.controller->show();
    walker->displayClockTick(1.0 / 60);
    plain.controller->displayClockTick(1.0 / 60);
    EXPECT_EQ(plain.model->steps, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"approach walker", "step"}));
    EXPECT_FALSE(walker->isPreviewSession());
    walker->putAway();
    plain.controller->putAway();

    // The roster walks a creature on toward the prop it reserved in the pass.
    RosterWorld world;
    world.coordinator->setFamily(WorldObjectTestKeys::foodTeaGyozaAndPaperSlip,
                                 std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::food}}));
    ZiraStandIn* zira = nullptr;
    FakeParticipant& eater = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &zira);
    world.roster.registerParticipant(world.creatures.back());
    ASSERT_TRUE(world.coordinator->place(K::food, eater, GlimmetWorldObjectOrigin::user, DesktopPoint{400, 0}));
    world.runPass();
    world.roster.prepareReservedApproach(eater);
    EXPECT_EQ(zira->approaches, std::vector<double>{250});
}

TEST(GlimmetRosterWorldObjects, TheApplicationsCoordinatorTakesTheRegisteredFamiliesAndShowsPropsAtTheUsersScale) {
    namespace S = WorldObjectTestKeys;
    HostFixture fixture;
    GlimmetWorldObjectFamilies families;
    int made = 0;
    const auto street = [&made] {
        ++made;
        return std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::beerBottle}});
    };
    EXPECT_TRUE(families.add(S::neonGauntletProps, street));
    EXPECT_FALSE(families.add(S::neonGauntletProps, street));  // the first stays
    EXPECT_FALSE(families.add(S::puddleAndLeaf, nullptr));
    auto coordinator = GlimmetWorldObjectCoordinator::make(fixture.environment, families);
    EXPECT_EQ(made, 1);
    EXPECT_NE(coordinator->family(S::neonGauntletProps), nullptr);
    EXPECT_EQ(coordinator->family(S::puddleAndLeaf), nullptr);
    EXPECT_EQ(coordinator->family(S::tinyKaijuDeskProps), nullptr);

    // The prop panels of the application, at the user's pixel scale read from the settings.
    fixture.defaults.set("desktopglimmets.settings.pixelScale", 2.0);
    auto ruriro = fixture.make("ruriro");
    ruriro.controller->applyFrame({600, 40}, ruriro.controller->preferredSize());
    ruriro.controller->show();
    ASSERT_TRUE(coordinator->place(K::icePatch, *ruriro.controller, GlimmetWorldObjectOrigin::user, std::nullopt));
    auto& panels = dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host());
    GlimmetPanel* patch = panels.panel(1);
    ASSERT_NE(patch, nullptr);
    // Twice its 72 × 40 about its middle, under the creature's middle on its floor line.
    const DesktopRect owner = ruriro.controller->panel().frame();
    EXPECT_EQ(patch->frame(), (DesktopRect{owner.midX() - 72, owner.minY(), 144, 80}));
    coordinator->dismiss();
    EXPECT_EQ(panels.panel(1), nullptr);
    ruriro.controller->putAway();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
