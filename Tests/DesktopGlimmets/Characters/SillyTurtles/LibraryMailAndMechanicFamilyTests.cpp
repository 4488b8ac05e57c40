// The catalogue props of Doveva, Doredu and Vidaz in the world-object coordinator, around doubles of
// their models on fake hosts, fake screens and scripted draws.

#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"

#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"
#include "SillyTurtlePropDoubles.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace C = SillyTurtlesWorldObjectKeys;
namespace S = SillyTurtlesWorldObjectKeys;
using Doveva = DovevaDouble<ApproachingModel>;
using Doredu = DoreduDouble<ApproachingModel>;
using Vidaz = VidazDouble<ApproachingModel>;

// A function-local static makes the registration run once per process, so every CatalogueDesk
// after the first reuses the cached result; the && chain stops at the first class that fails to
// register and returns false.
bool registerMailAndMechanicDoubles() {
    namespace M = GlimmetWorldObjectModelClasses;
    // C and S are both aliases of SillyTurtlesWorldObjectKeys, so the class keys here and the
    // family key in the constructor come from the same key set.
    static const bool registered = M::registerClass<Doveva>(C::doveva) && M::registerClass<Doredu>(C::doredu) &&
                                   M::registerClass<Vidaz>(C::vidaz);
    return registered;
}

// A test fixture: one fake world whose coordinator has this family installed, plus helpers that
// make creatures, read their props and drop Doveva entries as the user.
struct CatalogueDesk {
    WorldObjectWorld world;
    // The desk and the coordinator share this family, so tests can call its placement and query
    // methods directly while the coordinator drives the same object on each tick.
    std::shared_ptr<LibraryMailAndMechanicFamily> family = std::make_shared<LibraryMailAndMechanicFamily>();

    CatalogueDesk() {
        // The doubles are registered before the family is installed, so creatures made later find
        // their model classes by key.
        registerMailAndMechanicDoubles();
        world.coordinator->setFamily(S::libraryMailAndMechanic, family);
    }
    GlimmetWorldObjectCoordinator& coordinator() { return *world.coordinator; }
    // Makes a creature of the given model class, returns its model through the pointer reference,
    // and sets its facing (1 by default, -1 in the Vidaz case below).
    template <class Model>
    FakeParticipant& turtle(const std::string& id, DesktopRect frame, Model*& model, double facing = 1) {
        FakeParticipant& made = world.creature<Model>(id, frame, &model);
        model->facingValue = facing;
        return made;
    }
    // Copies the objects the coordinator lists for this creature's position-store id. The tests
    // index [0], front() and back() as first and last dropped, so they rely on the coordinator
    // listing them in placement order.
    std::vector<const GlimmetWorldObject*> propsOf(const FakeParticipant& creature) {
        const auto owned = coordinator().objectsOwnedBy(creature.positionStoreId());
        return {owned.begin(), owned.end()};
    }
    // Each drop goes through the family with origin user; a null point asks the family for its
    // default spot.
    bool drop(DovevaLibraryProp prop, FakeParticipant& doveva, std::optional<DesktopPoint> at = std::nullopt) {
        return family->placeDovevaLibraryProp(coordinator(), prop, doveva, O::user, at);
    }
};

TEST(LibraryMailAndMechanicFamily, TheRedBookDropsOnceAndTheOpenBookBesideItToo) {
    CatalogueDesk desk;
    Doveva* model = nullptr;
    FakeParticipant& doveva = desk.turtle("doveva", {500, 200, 100, 80}, model);
    ASSERT_EQ(menuTitle(DovevaLibraryProp::closedBookRed), "Drop Red Book");
    EXPECT_TRUE(desk.family->canPlaceDovevaProp(desk.coordinator(), DovevaLibraryProp::closedBookRed, doveva));
    EXPECT_TRUE(desk.drop(DovevaLibraryProp::closedBookRed, doveva));
    EXPECT_FALSE(desk.family->canPlaceDovevaProp(desk.coordinator(), DovevaLibraryProp::closedBookRed, doveva));
    EXPECT_FALSE(desk.drop(DovevaLibraryProp::closedBookRed, doveva));
    EXPECT_TRUE(desk.drop(DovevaLibraryProp::openBook, doveva));
    const auto props = desk.propsOf(doveva);
    // Frame {500, 200, 100, 80} has midX 550, so 96 ahead is 646; the red book (36 wide) then
    // starts at 628 and the open book (52 wide) at 620. The y of 40 does not follow the creature's
    // y of 200.
    ASSERT_EQ(props.size(), 2u);
    // Both 96 points ahead on the bottom of the visible frame, each at its own size.
    EXPECT_EQ(props[0]->frame, (DesktopRect{646 - 18, 40, 36, 38}));
    EXPECT_EQ(props[0]->presentationVariant, rawValue(DovevaLibraryProp::closedBookRed));
    EXPECT_EQ(props[0]->remainingLife, 120);
    EXPECT_EQ(props[0]->kind(), K::dovevaProp);
    EXPECT_EQ(props[1]->frame, (DesktopRect{646 - 26, 40, 52, 34}));
    EXPECT_EQ(props[1]->presentationVariant, rawValue(DovevaLibraryProp::openBook));
    // One fake panel per placed prop.
    EXPECT_EQ(desk.world.host->panels.size(), 2u);

    // The generic placement has no entry to drop.
    EXPECT_FALSE(desk.coordinator().place(K::dovevaProp, doveva, O::user, std::nullopt));
    // Near the right edge the ahead spot is too close: 96 points on the other side.
    CatalogueDesk edge;
    Doveva* edgeModel = nullptr;
    FakeParticipant& cornered = edge.turtle("doveva", {1180, 40, 100, 80}, edgeModel);
    ASSERT_TRUE(edge.drop(DovevaLibraryProp::closedBookBlue, cornered));
    // midX is 1180 + 50 = 1230; ahead would be 1326, so the prop goes behind at 1230 - 96 = 1134.
    EXPECT_EQ(edge.propsOf(cornered).front()->frame.midX(), 1230 - 96);
    // At a chosen point: on his floor line under it.
    ASSERT_TRUE(edge.drop(DovevaLibraryProp::glasses, cornered, DesktopPoint{700, 500}));
    // The glasses, 48 wide, are centred on x 700 (starting at 676), but the point's y of 500 is
    // ignored and they sit at y 40.
    EXPECT_EQ(edge.propsOf(cornered).back()->frame, (DesktopRect{676, 40, 48, 28}));
}

TEST(LibraryMailAndMechanicFamily, NothingDropsForAHiddenDraggedOrOtherCreature) {
    CatalogueDesk desk;
    Doveva* doveva = nullptr;
    Doredu* doredu = nullptr;
    FakeParticipant& reader = desk.turtle("doveva", {500, 40, 100, 80}, doveva);
    FakeParticipant& carrier = desk.turtle("doredu", {100, 40, 100, 80}, doredu);
    // Each refusal is checked three ways: the predicate, the placement itself, and that no object
    // was left in the coordinator.
    const auto refuses = [&](const std::string& why) {
        SCOPED_TRACE(why);
        EXPECT_FALSE(desk.family->canPlaceDovevaProp(desk.coordinator(), DovevaLibraryProp::glasses, reader));
        EXPECT_FALSE(desk.drop(DovevaLibraryProp::glasses, reader));
        EXPECT_TRUE(desk.coordinator().objects().empty());
    };
    reader.visible = false;
    refuses("hidden");
    reader.visible = true;
    reader.dragging = true;
    refuses("dragged");
    reader.dragging = false;
    reader.heldByAnotherCreature = true;
    refuses("held");
    reader.heldByAnotherCreature = false;
    reader.preview = true;
    refuses("a preview");
    // The reader still has preview set here, but this drop refuses for another reason: Doredu is
    // passed to Doveva's catalogue.
    EXPECT_FALSE(desk.drop(DovevaLibraryProp::glasses, carrier)) << "not his catalogue";
    // The check also runs the other way: Doveva cannot get a Doredu entry, while Doredu's own
    // mailbox places.
    EXPECT_FALSE(desk.family->canPlaceDoreduProp(desk.coordinator(), DoreduMailProp::mailbox, reader));
    EXPECT_TRUE(desk.family->placeDoreduMailProp(desk.coordinator(), DoreduMailProp::mailbox, carrier, O::user,
                                                 std::nullopt));
}

TEST(LibraryMailAndMechanicFamily, TheCreatureDropsItsFirstEntryOnlyWalkingWithStandStillOffAndNoneOut) {
    struct Case {
        std::string name;
        SillyTurtleState state;
        bool standStill;
        bool drops;
    };
    for (const Case& c : std::vector<Case>{{"walking", SillyTurtleState::walking, false, true},
                                           {"standing still", SillyTurtleState::walking, true, false},
                                           {"idle", SillyTurtleState::idle, false, false}}) {
        SCOPED_TRACE(c.name);
        CatalogueDesk desk;
        desk.world.mode = GlimmetActivityMode::quiet;
        // Quiet mode doubles the 300-second interval to 600, so the loop below runs one tick short
        // of it.
        desk.world.draws = {0.25};  // an interval of 240 + 0.25 × 240 = 300, doubled when quiet
        Doveva* model = nullptr;
        FakeParticipant& doveva = desk.turtle("doveva", {500, 40, 100, 80}, model);
        model->stateValue = c.state;
        model->standStill = c.standStill;
        // After 599 one-second ticks the clock is at 599; the 600th tick reaches the interval, and
        // only the walking case with Stand Still off drops.
        for (int i = 0; i < 599; ++i) desk.world.tick(doveva, 1.0);
        EXPECT_TRUE(desk.coordinator().objects().empty());
        desk.world.tick(doveva, 1.0);
        ASSERT_EQ(desk.coordinator().objects().size(), c.drops ? 1u : 0u);
        if (c.drops) {
            const GlimmetWorldObject* book = desk.propsOf(doveva).front();
            EXPECT_EQ(book->presentationVariant, rawValue(DovevaLibraryProp::openBook));
            EXPECT_EQ(book->origin(), O::ambient);
            // While it is out the clock stands still, and the user may still drop other entries.
            for (int i = 0; i < 100; ++i) desk.world.tick(doveva, 1.0);
            // A hundred seconds with the open book out leave the ambient clock at 0.
            EXPECT_EQ(desk.coordinator().ambientElapsed("doveva", K::dovevaProp), 0);
            EXPECT_TRUE(desk.drop(DovevaLibraryProp::glasses, doveva));
            // The drop case ends here; the remaining steps only apply to creatures that held the
            // drop back.
            continue;
        }
        // Once he walks with Stand Still off, he drops it at the next tick.
        model->stateValue = SillyTurtleState::walking;
        model->standStill = false;
        // The clock already passed 600 while the drop was held back, so a single tick under the
        // new conditions is enough.
        desk.world.tick(doveva, 1.0);
        EXPECT_EQ(desk.coordinator().objects().size(), 1u);
    }
}

TEST(LibraryMailAndMechanicFamily, AMetPropIsHandledStaysAndKeepsTheClockStillUntilItExpires) {
    CatalogueDesk desk;
    Doveva* model = nullptr;
    FakeParticipant& doveva = desk.turtle("doveva", {500, 40, 100, 80}, model);
    model->stateValue = SillyTurtleState::walking;
    // 10 points behind him: under him whichever way he faces.
    ASSERT_TRUE(desk.drop(DovevaLibraryProp::bookStackSmall, doveva, DesktopPoint{540, 60}));
    const int id = desk.propsOf(doveva).front()->id();
    EXPECT_TRUE(desk.world.tick(doveva, 1.0));
    EXPECT_EQ(model->taken, (std::vector<DovevaLibraryProp>{DovevaLibraryProp::bookStackSmall}));
    EXPECT_EQ(model->performing, DovevaAction::carryingStack);
    EXPECT_TRUE(desk.coordinator().isHandled(id, "doveva"));
    // The state is set back to walking so the later ticks run with a walking creature.
    model->stateValue = SillyTurtleState::walking;
    // The meeting tick used one of the 120 seconds; these 118 leave one more, and no tick meets
    // the prop again once it is handled.
    for (int i = 0; i < 118; ++i) EXPECT_FALSE(desk.world.tick(doveva, 1.0));
    ASSERT_NE(desk.coordinator().object(id), nullptr);
    EXPECT_EQ(desk.coordinator().ambientElapsed("doveva", K::dovevaProp), 0) << "still while the stack is out";
    desk.world.tick(doveva, 1.0);
    EXPECT_EQ(desk.coordinator().object(id), nullptr) << "its 120 seconds are over";
    // The tick that removes the prop also counts toward the clock, so elapsed is 1 straight away.
    EXPECT_EQ(desk.coordinator().ambientElapsed("doveva", K::dovevaProp), 1) << "the clock runs again at once";
}

TEST(LibraryMailAndMechanicFamily, EachCreatureMeetsItsPropsByTheCentreDistanceAndPlaysTheirActions) {
    {
        SCOPED_TRACE("40 points behind Doveva");
        CatalogueDesk desk;
        Doveva* model = nullptr;
        FakeParticipant& doveva = desk.turtle("doveva", {500, 40, 100, 80}, model);
        // At x 510 the glasses are 40 points from midX 550, behind him while he faces +1.
        ASSERT_TRUE(desk.drop(DovevaLibraryProp::glasses, doveva, DesktopPoint{510, 60}));
        EXPECT_FALSE(desk.world.tick(doveva, 0.1));
        // Facing -1 puts the same spot 40 points ahead, and the next tick meets it.
        model->facingValue = -1;
        EXPECT_TRUE(desk.world.tick(doveva, 0.1));
        EXPECT_EQ(model->performing, DovevaAction::adjustingGlasses);
    }
    {
        SCOPED_TRACE("an entry that is no entry");
        CatalogueDesk desk;
        Doveva* model = nullptr;
        FakeParticipant& doveva = desk.turtle("doveva", {500, 40, 100, 80}, model);
        // Stored straight in the coordinator, not through the family's placement, near his centre;
        // the tick reports no meeting and the model takes nothing.
        desk.coordinator().storeObject(K::dovevaProp, "doveva", O::user, {530, 40, 36, 38}, {}, 120, 8);
        EXPECT_FALSE(desk.world.tick(doveva, 0.1));
        EXPECT_TRUE(model->taken.empty());
    }
    {
        SCOPED_TRACE("Doredu at the fire hydrant");
        CatalogueDesk desk;
        Doredu* model = nullptr;
        FakeParticipant& doredu = desk.turtle("doredu", {500, 40, 100, 80}, model);
        ASSERT_TRUE(desk.family->placeDoreduMailProp(desk.coordinator(), DoreduMailProp::fireHydrant, doredu, O::user,
                                                     DesktopPoint{560, 60}));
        EXPECT_TRUE(desk.world.tick(doredu, 0.1));
        EXPECT_EQ(model->performing, DoreduAction::confused);
    }
    {
        SCOPED_TRACE("Vidaz at the bolt");
        CatalogueDesk desk;
        Vidaz* model = nullptr;
        // Vidaz faces -1, so the bolt at x 520 lies 30 points ahead of midX 550.
        FakeParticipant& vidaz = desk.turtle("vidaz", {500, 40, 100, 80}, model, -1);
        ASSERT_TRUE(desk.family->placeVidazMechanicProp(desk.coordinator(), VidazMechanicProp::bolt, vidaz, O::user,
                                                        DesktopPoint{520, 60}));
        EXPECT_TRUE(desk.world.tick(vidaz, 0.1));
        EXPECT_EQ(model->performing, VidazAction::tightenBolt);
    }
}

TEST(LibraryMailAndMechanicFamily, ARefusingStandingStillOrBusyCreatureMeetsNothing) {
    struct Case {
        std::string name;
        std::function<void(Doveva&, GlimmetWorldObjectCoordinator&, FakeParticipant&)> set;
    };
    const std::vector<Case> cases{
        {"refusing", [](Doveva& m, auto&, auto&) { m.refuses = true; }},
        {"standing still", [](Doveva& m, auto&, auto&) { m.standStill = true; }},
        {"acting", [](Doveva& m, auto&, auto&) { m.stateValue = SillyTurtleState::action; }},
        {"removal mode", [](Doveva&, auto& c, auto& d) { ASSERT_TRUE(c.beginRemoveOneObject(d)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueDesk desk;
        Doveva* model = nullptr;
        FakeParticipant& doveva = desk.turtle("doveva", {500, 40, 100, 80}, model);
        // x 555 is 5 points ahead of midX 550, so the book would be met if nothing blocked it.
        ASSERT_TRUE(desk.drop(DovevaLibraryProp::openBook, doveva, DesktopPoint{555, 60}));
        const int id = desk.propsOf(doveva).front()->id();
        // Each case sets a single blocker after the drop; the checks then need no meeting, the
        // prop unhandled and still stored.
        c.set(*model, desk.coordinator(), doveva);
        EXPECT_FALSE(desk.world.tick(doveva, 0.1));
        EXPECT_FALSE(desk.coordinator().isHandled(id, "doveva"));
        EXPECT_NE(desk.coordinator().object(id), nullptr);
    }
}

}  // namespace
}  // namespace glimmets
