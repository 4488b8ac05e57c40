// The world-object coordinator with stand-in creatures, fake screens, a recording host and a recording
// prop family: placement and its gate, removal, reservations, the world pass with its ambient clock,
// hay bales and the penguins' props.

#include "WorldObjectCoordinatorTestSupport.h"
#include "WorldObjectTestKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace S = WorldObjectTestKeys;

// Quiet NaN, used both as a step length and as a random draw, so non-finite input is checked
// alongside zero and negative values.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Everything a refusal must leave as it was.
struct Snapshot {
    // Id and frame of every live prop in the coordinator's own iteration order, so a prop that was
    // added, dropped or moved makes two snapshots differ.
    std::vector<std::pair<int, DesktopRect>> objects;
    // The id the next placement would take; a refused placement must leave it unchanged, so no id
    // is consumed by a refusal.
    int nextId;
    // Only the sizes of the host's records are kept: a refusal that synced panels, removed a panel
    // or drew a random number shows up as a grown count, whatever the records contain.
    std::size_t syncs;
    std::size_t removed;
    // The world's draw counter is converted to the same unsigned type as the other counts so the
    // defaulted comparison can treat all three alike.
    std::size_t draws;

    // Reads the store, the id counter, the recording host and the world's draw counter at one
    // moment; two snapshots taken around a call are equal only if that call changed none of them.
    static Snapshot of(const WorldObjectWorld& world) {
        Snapshot s{{},
                   world.coordinator->nextObjectId(),
                   world.host->syncs.size(),
                   world.host->removed.size(),
                   static_cast<std::size_t>(world.drawsTaken)};
        // Each pair copies the object's frame, so later moves of the live object do not alter a
        // snapshot already taken.
        for (const auto& [id, object] : world.coordinator->objects()) s.objects.emplace_back(id, object.frame);
        return s;
    }
    // Defaulted memberwise equality, which lets EXPECT_EQ compare whole snapshots; it relies on
    // DesktopRect having its own operator==.
    bool operator==(const Snapshot&) const = default;
};

// A food and gyoza family for the two eaters, a puddle family for Vav, a street family for the
// fighters and a desk family for the mug, installed as the tests need them.
std::shared_ptr<RecordingFamily> installMeals(WorldObjectWorld& world) {
    // The family makes food at 64 by 46 points and gyoza at 22 by 14; any kind not in this list,
    // such as tea, is refused by it.
    auto family = std::make_shared<RecordingFamily>(
        std::vector<RecordingFamily::Made>{{K::food, {64, 46}, 90}, {K::gyoza, {22, 14}, 90}});
    // Only this one family is registered here, under the key shared by food, tea, gyoza and the
    // paper slip; tests that need the street, puddle or desk family install those themselves.
    world.coordinator->setFamily(S::foodTeaGyozaAndPaperSlip, family);
    return family;
}

}  // namespace

// MARK: Placement

TEST(GlimmetWorldObjectCoordinator, TheGateOnePropPerKindAndRefusalsThatChangeNothing) {
    WorldObjectWorld world;
    // This creature keeps every gate open; the loop below closes gates on separate creatures with
    // the same species id, so ruriro stays placeable for the checks after it.
    FakeParticipant& ruriro = world.creature("ruriro", {600, 40, 100, 80});
    // A label for failure messages plus a plain function pointer that closes one gate; the
    // captureless lambdas below convert to it.
    struct Gate {
        const char* name;
        void (*close)(FakeParticipant&);
    };
    const std::vector<Gate> gates{
        {"hidden", [](FakeParticipant& c) { c.visible = false; }},
        {"a preview", [](FakeParticipant& c) { c.preview = true; }},
        {"dragged", [](FakeParticipant& c) { c.dragging = true; }},
        {"held by a magnet", [](FakeParticipant& c) { c.heldByAnotherCreature = true; }},
    };
    // For each closed gate, canPlace, place and beginRemoveOneObject must all refuse, and the
    // snapshot proves none of them consumed an id, synced or removed a panel, or drew a number.
    for (const Gate& gate : gates) {
        FakeParticipant& creature = world.creature("ruriro", {600, 40, 100, 80});
        gate.close(creature);
        const Snapshot before = Snapshot::of(world);
        EXPECT_FALSE(world.coordinator->canPlace(K::icePatch, creature, false)) << gate.name;
        EXPECT_FALSE(world.coordinator->place(K::icePatch, creature, O::user, std::nullopt)) << gate.name;
        EXPECT_FALSE(world.coordinator->beginRemoveOneObject(creature)) << gate.name;
        EXPECT_EQ(Snapshot::of(world), before) << gate.name;
    }

    // The third argument asks about placing at a chosen point; an ice patch accepts both ways,
    // unlike the leaf and the snowball in later tests.
    EXPECT_TRUE(world.coordinator->canPlace(K::icePatch, ruriro, false));
    EXPECT_TRUE(world.coordinator->canPlace(K::icePatch, ruriro, true));
    // The first placement in a fresh world takes id 1.
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    EXPECT_EQ(world.coordinator->objects().begin()->first, 1);
    // One live prop of each kind per creature.
    const Snapshot placed = Snapshot::of(world);
    // A second ice patch is refused with or without a point, and the unchanged snapshot shows id 2
    // was not used up.
    EXPECT_FALSE(world.coordinator->canPlace(K::icePatch, ruriro, false));
    EXPECT_FALSE(world.coordinator->place(K::icePatch, ruriro, O::user, DesktopPoint{100, 100}));
    EXPECT_EQ(Snapshot::of(world), placed);
    // Ids keep rising after a removal and after a dismissal.
    EXPECT_TRUE(world.coordinator->removeAllObjects(ruriro));
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // The freed id 1 is not reused; the counter moved on to 2.
    EXPECT_EQ(world.coordinator->objects().begin()->first, 2);
    // dismiss empties the store and notifies the host once, but the counter keeps counting, so the
    // next prop gets id 3.
    world.coordinator->dismiss();
    EXPECT_TRUE(world.coordinator->objects().empty());
    EXPECT_EQ(world.host->dismissals, 1);
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    EXPECT_EQ(world.coordinator->objects().begin()->first, 3);
}

TEST(GlimmetWorldObjectCoordinator, ARequestIsRoutedByTheModelsExactClassThenBySpecies) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    // The street family makes only beer bottles, at 36 by 18 points.
    auto street = std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::beerBottle, {36, 18}, 120}});
    world.coordinator->setFamily(S::neonGauntletProps, street);

    // A Vovad with a penguin's species id: bottles go to the street family, other kinds on to the
    // penguin's signature prop. A Zira with the same id never reaches it.
    FakeParticipant& vovad = world.creature<VovadStandIn>("ruriro", {100, 40, 100, 80});
    // The Vovad model's class routes a bottle to the street family, although its species id is a
    // penguin's.
    EXPECT_TRUE(world.coordinator->place(K::beerBottle, vovad, O::user, std::nullopt));
    // A kind the class route does not take falls through to the species, and "ruriro" signs the
    // ice patch.
    EXPECT_TRUE(world.coordinator->place(K::icePatch, vovad, O::user, std::nullopt));
    EXPECT_FALSE(world.coordinator->place(K::policeBaton, vovad, O::user, std::nullopt));  // only Razor's
    FakeParticipant& zira = world.creature<ZiraStandIn>("ruriro", {400, 40, 100, 80});
    // Clearing Vovad's props first means a leftover ice patch under the shared id "ruriro" cannot
    // be the reason for the refusal below.
    world.coordinator->removeAllObjects(vovad);
    EXPECT_FALSE(world.coordinator->place(K::icePatch, zira, O::user, std::nullopt));
    // Zira's class routes to the meals family, which makes food, so this succeeds where the
    // penguin's ice patch did not.
    EXPECT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    EXPECT_FALSE(world.coordinator->place(K::tea, zira, O::user, std::nullopt));  // the family does not make it

    // A model derived from a tagged class is none of the tagged classes.
    FakeParticipant& subclass = world.creature<AmeSubclassStandIn>("ame-like", {700, 40, 100, 80});
    // Matching is by exact class: a model class derived from Ame's is not handled, and its puddle
    // is refused.
    EXPECT_FALSE(world.coordinator->handles(subclass));
    EXPECT_FALSE(world.coordinator->place(K::puddle, subclass, O::user, std::nullopt));

    // An empty slot refuses and its creatures tick nothing.
    FakeParticipant& vav = world.creature<AmeStandIn>("ame", {900, 40, 100, 80});
    EXPECT_TRUE(world.coordinator->handles(vav));
    EXPECT_FALSE(world.coordinator->canPlace(K::puddle, vav, false));
    EXPECT_FALSE(world.coordinator->place(K::puddle, vav, O::user, std::nullopt));
    const std::size_t syncs = world.host->syncs.size();
    // tick returns false and no sync is recorded, so an empty slot also leaves the host untouched.
    EXPECT_FALSE(world.tick(vav, 0.1));
    EXPECT_EQ(world.host->syncs.size(), syncs);
    // Filled, Vav's puddle comes through, and a leaf only without a chosen spot.
    auto puddles = std::make_shared<RecordingFamily>(
        std::vector<RecordingFamily::Made>{{K::puddle, {34, 12}, 60}, {K::leaf, {16, 12}, 60}});
    // Installing the family on the live coordinator is enough; the same creature can place from
    // then on.
    world.coordinator->setFamily(S::puddleAndLeaf, puddles);
    EXPECT_TRUE(world.coordinator->canPlace(K::puddle, vav, true));
    // A leaf is refused at a chosen point and accepted without one, while a puddle accepts a
    // point.
    EXPECT_FALSE(world.coordinator->canPlace(K::leaf, vav, true));
    EXPECT_FALSE(world.coordinator->place(K::leaf, vav, O::user, DesktopPoint{300, 300}));
    EXPECT_TRUE(world.coordinator->place(K::leaf, vav, O::user, std::nullopt));
    EXPECT_TRUE(world.coordinator->place(K::puddle, vav, O::user, DesktopPoint{300, 300}));
    world.tick(vav, 0.1);
    // The family records each tick as species and step: Vav's 0.1 s tick arrives as ("ame", 0.1).
    EXPECT_EQ(puddles->ticks.back(), (std::pair<std::string, double>{"ame", 0.1}));
    // The meals family saw no tick at all: only the family routed to the ticking creature is
    // advanced.
    EXPECT_TRUE(meals->ticks.empty());
}

TEST(GlimmetWorldObjectCoordinator, AUserPlacedPropStandsOnTheOwnersFloorUnderThePointerInsideTheVisibleFrame) {
    WorldObjectWorld world;
    // Standing on a window 60 points above the screen's visible bottom.
    FakeParticipant& ruriro = world.creature("ruriro", {600, 100, 100, 80});
    // The pointer's x centres the 72-point patch, 300 − 36 = 264, while its y of 500 is ignored:
    // the patch's y of 100 is the owner's y, so it stands where the owner stands.
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, DesktopPoint{300, 500}));
    EXPECT_EQ(world.coordinator->objects().at(1).frame, (DesktopRect{264, 100, 72, 40}));
    world.coordinator->removeAllObjects(ruriro);
    // Centring at 1279 would give 1243 and overhang the visible frame, so the patch is pushed left
    // until its right edge is at 1280: 1280 − 72 = 1208.
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, DesktopPoint{1279, 9}));
    EXPECT_EQ(world.coordinator->objects().at(2).frame, (DesktopRect{1208, 100, 72, 40}));
    // Without a point, under the middle of the creature.
    world.coordinator->removeAllObjects(ruriro);
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // Without a point, x comes from the creature's middle: 600 + 50 − 36 = 614.
    EXPECT_EQ(world.coordinator->objects().at(3).frame, (DesktopRect{614, 100, 72, 40}));
    EXPECT_EQ(world.coordinator->objects().at(3).velocity, DesktopVector{});
    // A user-placed ice patch lives 300 seconds; the tick test shows this counting down one second
    // per clamped step.
    EXPECT_EQ(world.coordinator->objects().at(3).remainingLife, 300);
    EXPECT_EQ(world.coordinator->objects().at(3).origin(), O::user);
    // The host shows it below its owner at the user's scale.
    world.scale = 2;
    world.coordinator->removeAllObjects(ruriro);
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // Each sync names the owner by species id, lists that owner's live prop ids, here only id 4,
    // and parents the panels to the creature's participant id.
    EXPECT_EQ(world.host->syncs.back().owner, "ruriro");
    EXPECT_EQ(world.host->syncs.back().ids, std::vector<int>{4});
    EXPECT_EQ(world.host->syncs.back().scale, 2);
    EXPECT_EQ(world.host->syncs.back().parent, ruriro.participantId());
    // Without any screen, the panel widened by 200 points on both sides keeps it.
    world.screens.list.clear();
    world.coordinator->removeAllObjects(ruriro);
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, DesktopPoint{2000, 0}));
    EXPECT_EQ(world.coordinator->objects().at(5).frame, (DesktopRect{828, 100, 72, 40}));
}

TEST(GlimmetWorldObjectCoordinator, ADraggedRepositionablePropLandsAtTheBottomOfTheScreenUnderThePointer) {
    WorldObjectWorld world;
    // The laptop's visible frame has its bottom at 40 and its right edge at 1280; the second
    // screen starts at x 1280 with its bottom at 0, as the cases below show.
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    auto meals = installMeals(world);
    FakeParticipant& ruriro = world.creature("ruriro", {600, 100, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // Placing a prop hands the host a reposition gesture, which is then driven directly as a user
    // drag would be.
    ASSERT_TRUE(world.host->gestures.reposition);

    struct Case {
        DesktopPoint pointer;
        DesktopRect frame;
    };
    const std::vector<Case> cases{
        {{500, 300}, {464, 40, 72, 40}},   // the laptop's visible bottom
        {{2000, 500}, {1964, 0, 72, 40}},  // the second screen's
        {{1282, 700}, {1280, 0, 72, 40}},  // kept inside it
        {{-500, 300}, {0, 40, 72, 40}},    // on no screen: the main screen's
    };
    for (const Case& c : cases) {
        // Each drag centres the 72-point patch on the pointer's x and drops it to the bottom of
        // the screen under the pointer; the host is shown the new frame at once.
        world.host->gestures.reposition(1, c.pointer);
        EXPECT_EQ(world.coordinator->objects().at(1).frame, c.frame);
        EXPECT_EQ(world.host->presented.back(), (std::pair<int, DesktopRect>{1, c.frame}));
    }
    // With no screens at all, nothing is clamped: x is 5000 − 36, and the patch's top edge is at
    // the pointer, 5000 − 40 = 4960.
    world.screens.list.clear();
    EXPECT_TRUE(world.coordinator->repositionUserDraggedObject(1, {5000, 5000}));
    EXPECT_EQ(world.coordinator->objects().at(1).frame, (DesktopRect{4964, 4960, 72, 40}));
    world.screens.list = {WorldObjectWorld::laptop};

    // Refused in removal mode, for kinds the user cannot drag, and for a gone id.
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    // Food is user-placed but not a kind the user may drag, so the call refuses and its frame
    // stays put.
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    const DesktopRect food = world.coordinator->objects().at(2).frame;
    EXPECT_FALSE(world.coordinator->repositionUserDraggedObject(2, {500, 300}));
    EXPECT_EQ(world.coordinator->objects().at(2).frame, food);
    // An id that was never placed is refused as well.
    EXPECT_FALSE(world.coordinator->repositionUserDraggedObject(99, {500, 300}));
    // While removal mode is armed, even a draggable prop refuses, and nothing new is presented to
    // the host.
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(ruriro));
    const std::size_t presented = world.host->presented.size();
    EXPECT_FALSE(world.coordinator->repositionUserDraggedObject(1, {800, 300}));
    EXPECT_EQ(world.host->presented.size(), presented);
}

// MARK: Removal

TEST(GlimmetWorldObjectCoordinator, RemovingAPropTakesItsReservationHandledMarksAndFamilyStateWithIt) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    // The model pointer is filled in by creature() but not used here; it and zadi are voided at
    // the end only to silence unused warnings.
    ZiraStandIn* ziraModel = nullptr;
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &ziraModel);
    FakeParticipant& zadi = world.creature<ZadiStandIn>("zadi", {700, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    // The handled mark is keyed by object id and species id; marking Zadi leaves Zira as the
    // food's only claimant.
    world.coordinator->markHandled(1, "zadi");
    world.beginPass();
    ASSERT_EQ(world.coordinator->reservation(zira), 1);
    ASSERT_EQ(world.coordinator->claimant(1), zira.participantId());

    // The panel's remove gesture has to clear every trace at once: the store entry, both sides of
    // the claim, the handled mark, the family's state and the host's panel.
    world.host->gestures.remove(1);  // "Remove Object" on its panel
    EXPECT_TRUE(world.coordinator->objects().empty());
    EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);
    EXPECT_EQ(world.coordinator->claimant(1), std::nullopt);
    EXPECT_FALSE(world.coordinator->isHandled(1, "zadi"));
    EXPECT_EQ(meals->removed, std::vector<int>{1});
    EXPECT_EQ(world.host->removed, std::vector<int>{1});
    EXPECT_TRUE(world.host->panels.empty());
    (void)zadi;
    (void)ziraModel;
}

TEST(GlimmetWorldObjectCoordinator, RemoveAllObjectsWithoutPropsKeepsTheClocksAndWithPropsClearsTheOwner) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    // Equal bounds give a fixed 500-second interval, so this check needs no random draw.
    meals->ambient = GlimmetAmbientIntervalBounds{500, 500};
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    // Two one-second ticks bring Zira's food clock to 2 even though no prop exists yet.
    world.tick(zira, 1);
    world.tick(zira, 1);
    ASSERT_EQ(world.coordinator->ambientElapsed("zira", K::food), 2);
    // With no props, removeAllObjects returns false and leaves the clock, the interval and the
    // family untouched.
    EXPECT_FALSE(world.coordinator->removeAllObjects(zira));
    EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), 2);
    EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), 500);
    EXPECT_TRUE(meals->cleared.empty());

    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->place(K::gyoza, zira, O::user, std::nullopt));
    // A handled mark is kept even for an id with no live prop, and removing the owner's props
    // still clears it.
    world.coordinator->markHandled(7, "zira");
    // With props, the owner's clocks and intervals are forgotten, the family is told to clear
    // "zira", and the host dismisses the owner's panels.
    EXPECT_TRUE(world.coordinator->removeAllObjects(zira));
    EXPECT_TRUE(world.coordinator->objects().empty());
    EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), std::nullopt);
    EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), std::nullopt);
    EXPECT_FALSE(world.coordinator->isHandled(7, "zira"));
    EXPECT_EQ(meals->cleared, std::vector<std::string>{"zira"});
    EXPECT_EQ(world.host->ownersDismissed, std::vector<std::string>{"zira"});
}

TEST(GlimmetWorldObjectCoordinator, RemovalModeEmptiesEveryReservationAndAClickRemovesOneProp) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    FakeParticipant& zadi = world.creature<ZadiStandIn>("zadi", {700, 40, 100, 80});
    FakeParticipant& ruriro = world.creature("ruriro", {1000, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->place(K::gyoza, zadi, O::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // Before removal mode, the pass gives both eaters a claim.
    world.beginPass();
    ASSERT_TRUE(world.coordinator->reservation(zira) && world.coordinator->reservation(zadi));

    // Arming removal mode for ruriro drops every creature's reservation, not only ruriro's.
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(ruriro));
    EXPECT_EQ(world.host->removalOwner, "ruriro");
    EXPECT_FALSE(world.coordinator->reservation(zira));
    EXPECT_FALSE(world.coordinator->reservation(zadi));
    // No claims while the mode lasts, and the families' pass start is skipped.
    const int passes = meals->passes;
    world.beginPass();
    EXPECT_FALSE(world.coordinator->reservation(zira));
    EXPECT_EQ(meals->passes, passes);

    // A click on the armed patch ends the mode and removes it; the others stay.
    ASSERT_TRUE(world.host->onRemove);
    // Id 3 is ruriro's armed ice patch; the click removes only it and re-syncs ruriro's panels.
    world.host->onRemove(3);
    EXPECT_FALSE(world.host->removalOwner);
    EXPECT_EQ(world.coordinator->object(3), nullptr);
    EXPECT_EQ(world.coordinator->objects().size(), 2u);
    EXPECT_EQ(world.host->syncs.back().owner, "ruriro");

    // A cancel only ends the mode; a click for another owner's prop ends it and removes nothing.
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(zira));
    world.host->onCancel();
    EXPECT_FALSE(world.host->removalOwner);
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(zira));
    // Id 2 is Zadi's gyoza, not Zira's, so the click ends the mode and the gyoza survives.
    world.host->onRemove(2);
    EXPECT_NE(world.coordinator->object(2), nullptr);
    // Nothing to arm: refused.
    EXPECT_FALSE(world.coordinator->beginRemoveOneObject(ruriro));
}

// MARK: Reservations

TEST(GlimmetWorldObjectCoordinator, ClaimsGoByStoreIdThenLeftEdgeToTheNearestEligibleProp) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    FakeParticipant& zadi = world.creature<ZadiStandIn>("zadi", {700, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));   // id 1 at x 210
    ASSERT_TRUE(world.coordinator->place(K::gyoza, zadi, O::user, std::nullopt));  // id 2 at x 810
    world.beginPass();
    // One beginPass forwards exactly one pass start to the family.
    EXPECT_EQ(meals->passes, 1);
    // Here each eater stands nearest its own prop, so each reserves what it placed.
    EXPECT_EQ(world.coordinator->reservation(zadi), 2);
    EXPECT_EQ(world.coordinator->reservation(zira), 1);

    // "zadi" sorts first: standing nearer the food, it takes the food and leaves the gyoza to Zira.
    world.coordinator->dismiss();
    zadi.frame = {130, 40, 100, 80};
    zira.frame = {900, 40, 100, 80};
    ASSERT_TRUE(world.coordinator->place(K::food, zadi, O::user, DesktopPoint{260, 0}));
    ASSERT_TRUE(world.coordinator->place(K::gyoza, zira, O::user, DesktopPoint{700, 0}));
    meals->makes.push_back({K::food, {64, 46}, 90});
    world.beginPass();
    // Claims are checked by the kind of the reserved object, since the ids now depend on placement
    // order.
    EXPECT_EQ(world.coordinator->object(*world.coordinator->reservation(zadi))->kind(), K::food);
    EXPECT_EQ(world.coordinator->object(*world.coordinator->reservation(zira))->kind(), K::gyoza);

    // Two creatures of one store id: the smaller left edge chooses first.
    WorldObjectWorld twins;
    installMeals(twins);
    // The right-hand creature is created first, so the left-edge rule, not creation order, decides
    // who chooses.
    FakeParticipant& right = twins.creature<ZiraStandIn>("zira", {800, 40, 100, 80});
    FakeParticipant& left = twins.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    // Only one food exists; the left creature (x 100 < 800) takes it, although the right one
    // placed it, and the right one is left without a claim.
    ASSERT_TRUE(twins.coordinator->place(K::food, right, O::user, DesktopPoint{500, 0}));
    twins.beginPass();
    EXPECT_EQ(twins.coordinator->reservation(left), 1);
    EXPECT_EQ(twins.coordinator->reservation(right), std::nullopt);
}

TEST(GlimmetWorldObjectCoordinator, OnlyEligibleCreaturesReserveOnlyEligibleProps) {
    WorldObjectWorld world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    auto meals = installMeals(world);
    auto street =
        std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::policeBaton, {52, 16}, 120}});
    world.coordinator->setFamily(S::neonGauntletProps, street);
    auto puddles = std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::puddle, {34, 12}, 60}});
    world.coordinator->setFamily(S::puddleAndLeaf, puddles);

    VovadStandIn* vovadModel = nullptr;
    FakeParticipant& vovad = world.creature<VovadStandIn>("vovad", {100, 40, 100, 80}, &vovadModel);
    // responds is the set of capabilities each model reacts to.
    vovadModel->responds = {GlimmetWorldObjectCapability::improvisedBaton, GlimmetWorldObjectCapability::inspectable};
    RazorStandIn* razorModel = nullptr;
    FakeParticipant& razor = world.creature<RazorStandIn>("razor", {400, 40, 100, 80}, &razorModel);
    razorModel->responds = {GlimmetWorldObjectCapability::improvisedBaton};
    BiscuitStandIn* biscuitModel = nullptr;
    FakeParticipant& biscuit = world.creature<BiscuitStandIn>("sb-biscuit", {250, 40, 100, 80}, &biscuitModel);
    // Biscuit responds to wet surfaces, yet the puddle is not reserved by it either.
    biscuitModel->responds = {GlimmetWorldObjectCapability::inspectable, GlimmetWorldObjectCapability::wetSurface};
    FakeParticipant& zireduv = world.creature<ZireduvStandIn>("zireduv", {300, 40, 100, 80});
    FakeParticipant& vav = world.creature<AmeStandIn>("ame", {550, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::policeBaton, razor, O::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->place(K::puddle, vav, O::user, std::nullopt));
    world.beginPass();
    EXPECT_EQ(world.coordinator->reservation(vovad), std::nullopt);  // never a baton, nor another's puddle
    // Razor responds to improvised batons and takes the baton it placed, id 1.
    EXPECT_EQ(world.coordinator->reservation(razor), 1);
    EXPECT_EQ(world.coordinator->reservation(biscuit), std::nullopt);
    EXPECT_EQ(world.coordinator->reservation(zireduv), std::nullopt);

    // Vav responds to edible only: she does not take her own puddle; a creature that handled a prop
    // never reserves it again, another may.
    WorldObjectWorld handled;
    installMeals(handled);
    FakeParticipant& zira = handled.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    FakeParticipant& zadi = handled.creature<ZadiStandIn>("zadi", {700, 40, 100, 80});
    ASSERT_TRUE(handled.coordinator->place(K::food, zira, O::user, std::nullopt));
    // Zadi already handled the food, so only Zira can claim it.
    handled.coordinator->markHandled(1, "zadi");
    handled.beginPass();
    EXPECT_EQ(handled.coordinator->reservation(zadi), std::nullopt);
    EXPECT_EQ(handled.coordinator->reservation(zira), 1);

    // A prop on another screen is not reserved; nor one the family does not admit.
    WorldObjectWorld far;
    far.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    auto farMeals = installMeals(far);
    FakeParticipant& farZira = far.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    ASSERT_TRUE(far.coordinator->place(K::food, farZira, O::user, std::nullopt));
    // Moving the frame to x 2000 puts the food on the second screen while Zira stands on the
    // laptop.
    far.coordinator->object(1)->frame = {2000, 0, 64, 46};
    far.beginPass();
    EXPECT_EQ(far.coordinator->reservation(farZira), std::nullopt);
    far.coordinator->object(1)->frame = {300, 40, 64, 46};
    // With the food back on the laptop, the family's admits flag alone decides; restoring it
    // restores the claim, so a refusal leaves nothing behind.
    farMeals->admits = false;
    far.beginPass();
    EXPECT_EQ(far.coordinator->reservation(farZira), std::nullopt);
    farMeals->admits = true;
    far.beginPass();
    EXPECT_EQ(far.coordinator->reservation(farZira), 1);
}

TEST(GlimmetWorldObjectCoordinator, AFailingClaimIsReleasedAtReconcileOrAtTheCreaturesStep) {
    WorldObjectWorld world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    installMeals(world);
    ZiraStandIn* model = nullptr;
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &model);
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));  // midX 242
    world.beginPass();
    ASSERT_EQ(world.coordinator->reservation(zira), 1);

    // The step walks the creature on toward the prop.
    EXPECT_TRUE(world.coordinator->prepareReservedApproach(zira));
    // The model is asked to approach with 92, the gap from Zira's middle at 150 to the food's
    // middle at 242.
    EXPECT_EQ(model->approaches, std::vector<double>{92});
    // reservedObject gives the same live object the store holds, not a copy.
    EXPECT_EQ(world.coordinator->reservedObject(zira), world.coordinator->object(1));

    // A model that stops approaching loses it at its step.
    model->keepsApproaching = false;
    // When the model stops approaching, the step returns false and both the reservation and the
    // claimant are cleared.
    EXPECT_FALSE(world.coordinator->prepareReservedApproach(zira));
    EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);
    EXPECT_EQ(world.coordinator->claimant(1), std::nullopt);
    model->keepsApproaching = true;

    // Moved to another screen: released at the step, and not claimed again.
    world.beginPass();
    // The next pass claims the food again once the model approaches.
    ASSERT_EQ(world.coordinator->reservation(zira), 1);
    // The food is moved to the second screen between the pass and the step, so only the step can
    // notice it.
    world.coordinator->object(1)->frame = {2000, 0, 64, 46};
    EXPECT_FALSE(world.coordinator->prepareReservedApproach(zira));
    EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);

    // Cases the pass start catches.
    world.coordinator->object(1)->frame = {300, 40, 64, 46};
    // Each case carries a fail and a heal, so every case starts from a creature that can claim.
    struct Case {
        const char* name;
        void (*fail)(FakeParticipant&, ZiraStandIn&);
        void (*heal)(FakeParticipant&, ZiraStandIn&);
    };
    const std::vector<Case> cases{
        {"cannot approach", [](FakeParticipant&, ZiraStandIn& m) { m.canApproach = false; },
         [](FakeParticipant&, ZiraStandIn& m) { m.canApproach = true; }},
        {"hidden", [](FakeParticipant& c, ZiraStandIn&) { c.visible = false; },
         [](FakeParticipant& c, ZiraStandIn&) { c.visible = true; }},
        {"in a scene", [](FakeParticipant& c, ZiraStandIn&) { c.suppressed = true; },
         [](FakeParticipant& c, ZiraStandIn&) { c.suppressed = false; }},
        {"photo mode", [](FakeParticipant& c, ZiraStandIn&) { c.photoPaused = true; },
         [](FakeParticipant& c, ZiraStandIn&) { c.photoPaused = false; }},
        {"responds to nothing", [](FakeParticipant&, ZiraStandIn& m) { m.responds = {}; },
         [](FakeParticipant&, ZiraStandIn& m) { m.responds = {GlimmetWorldObjectCapability::edible}; }},
    };
    // Each case claims at one pass start, breaks the creature, checks that the next pass start
    // releases both sides, then heals it.
    for (const Case& c : cases) {
        world.beginPass();
        ASSERT_EQ(world.coordinator->reservation(zira), 1) << c.name;
        c.fail(zira, *model);
        world.beginPass();
        EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt) << c.name;
        EXPECT_EQ(world.coordinator->claimant(1), std::nullopt) << c.name;
        c.heal(zira, *model);
    }
    // A creature that left the pass loses its claim at the next pass start.
    world.beginPass();
    ASSERT_EQ(world.coordinator->reservation(zira), 1);
    // The creature list is copied, emptied for one pass and then restored, so the creature is
    // simply absent from that pass.
    const auto kept = world.creatures;
    world.creatures.clear();
    world.beginPass();
    EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);
    world.creatures = kept;
}

// MARK: World pass

TEST(GlimmetWorldObjectCoordinator, ATickClampsItsStepAndAgesOnlyTheSourcesProps) {
    WorldObjectWorld world;
    FakeParticipant& viraze = world.creature("viraze", {300, 40, 100, 80});
    FakeParticipant& ruriro = world.creature("ruriro", {600, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, O::user, std::nullopt));
    // The ball's frame is kept to show that refused steps do not move it.
    const DesktopRect ball = world.coordinator->object(1)->frame;

    // A zero, negative or NaN step is refused outright: no move, no ageing, and tick returns
    // false.
    for (double dt : {0.0, -1.0, notANumber}) {
        EXPECT_FALSE(world.tick(viraze, dt));
        EXPECT_EQ(world.coordinator->object(1)->frame, ball);
        EXPECT_EQ(world.coordinator->object(1)->remainingLife, 2.6);
    }
    // A long step counts for one second at most.
    world.tick(ruriro, 5);
    EXPECT_EQ(world.coordinator->object(2)->remainingLife, 299);
    EXPECT_EQ(world.coordinator->object(1)->remainingLife, 2.6);  // not its owner's tick
    world.tick(viraze, 0.5);
    // Half a second at 240 points per second moves the ball 120 points, and its life falls from
    // 2.6 to 2.1.
    EXPECT_EQ(world.coordinator->object(1)->frame.x, ball.x + 120);
    EXPECT_NEAR(world.coordinator->object(1)->remainingLife, 2.1, 1e-12);
    EXPECT_EQ(world.coordinator->object(2)->remainingLife, 299);
    // Every tick syncs the source's panels.
    EXPECT_EQ(world.host->syncs.back().owner, "viraze");
    EXPECT_EQ(world.host->panels.at(1).frame, world.coordinator->object(1)->frame);
}

TEST(GlimmetWorldObjectCoordinator, TheAmbientClockScalesWithTheActivityModeAndStandsStillWhileThePropLives) {
    struct Case {
        GlimmetActivityMode mode;
        int firesAfter;
    };
    // The fixed 500-second interval is doubled when quiet (1000) and halved when playful (250).
    for (const Case& c : std::vector<Case>{{GlimmetActivityMode::normal, 500},
                                           {GlimmetActivityMode::quiet, 1000},
                                           {GlimmetActivityMode::playful, 250}}) {
        WorldObjectWorld world;
        world.mode = c.mode;
        auto meals = installMeals(world);
        meals->ambient = GlimmetAmbientIntervalBounds{500, 500};
        ZiraStandIn* model = nullptr;
        FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &model);
        // The model must be walking; a due clock waits while the creature stands.
        model->walking = true;
        int ticks = 0;
        // Ticks one second at a time until the ambient food appears, with 5000 ticks as a stop if
        // it never does.
        while (world.coordinator->objects().empty() && ticks < 5000) {
            world.tick(zira, 1);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.firesAfter) << toString(c.mode);
        ASSERT_EQ(world.coordinator->objects().size(), 1u);
        // A prop the clock places is marked ambient, not user.
        EXPECT_EQ(world.coordinator->objects().begin()->second.origin(), O::ambient);
        // The placement started the clock over, and it stands still while the food lives.
        EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), 0);
        world.tick(zira, 1);
        EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), 0);
    }

    // Read at every step: a quiet clock that is 300 seconds in fires at once when the mode turns playful.
    WorldObjectWorld world;
    world.mode = GlimmetActivityMode::quiet;
    auto meals = installMeals(world);
    meals->ambient = GlimmetAmbientIntervalBounds{500, 500};
    ZiraStandIn* model = nullptr;
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &model);
    model->walking = true;
    for (int i = 0; i < 300; ++i) world.tick(zira, 1);
    EXPECT_TRUE(world.coordinator->objects().empty());
    world.mode = GlimmetActivityMode::playful;
    world.tick(zira, 1);
    EXPECT_EQ(world.coordinator->objects().size(), 1u);
    // A clock that is due while the creature stands waits for its next walking tick.
    WorldObjectWorld idle;
    auto idleMeals = installMeals(idle);
    // An interval of 10 seconds is due after 10 ticks, but a standing creature keeps counting to
    // 30 without placing.
    idleMeals->ambient = GlimmetAmbientIntervalBounds{10, 10};
    ZiraStandIn* idleModel = nullptr;
    FakeParticipant& idleZira = idle.creature<ZiraStandIn>("zira", {100, 40, 100, 80}, &idleModel);
    for (int i = 0; i < 30; ++i) idle.tick(idleZira, 1);
    EXPECT_TRUE(idle.coordinator->objects().empty());
    EXPECT_EQ(idle.coordinator->ambientElapsed("zira", K::food), 30);
    idleModel->walking = true;
    // A zero-length tick is enough to place once the creature walks, although zero steps are
    // refused for moving props.
    idle.tick(idleZira, 0);
    EXPECT_EQ(idle.coordinator->objects().size(), 1u);
}

TEST(GlimmetWorldObjectCoordinator, AmbientIntervalsComeFromClampedDrawsAndAPlacementDrawsAFreshOne) {
    struct Case {
        double draw;
        double interval;
    };
    // The interval is 100 + 200 × draw with the draw clamped below 1: 0.25 gives 150, 1.5 becomes
    // the largest double under 1, and NaN, −3 and infinity all count as 0, giving 100.
    for (const Case& c : std::vector<Case>{{0.25, 150},
                                           {1.5, 100 + 200 * 0.9999999999999999},
                                           {notANumber, 100},
                                           {-3, 100},
                                           {std::numeric_limits<double>::infinity(), 100}}) {
        WorldObjectWorld world;
        auto meals = installMeals(world);
        meals->ambient = GlimmetAmbientIntervalBounds{100, 300};
        FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
        // draws queues the values the world's random source returns, one per draw.
        world.draws = {c.draw};
        // The first tick draws the interval and counts one second.
        world.tick(zira, 1);
        EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), c.interval) << c.draw;
        EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), 1);
        // The drawn interval stays until a placement.
        world.tick(zira, 1);
        EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), c.interval);
        // A placement draws a fresh interval, 0.5 giving 200, and resets the clock to 0.
        world.draws = {0.5};
        ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
        EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), 200);
        EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), 0);
    }
    // Equal bounds draw nothing.
    WorldObjectWorld world;
    auto meals = installMeals(world);
    meals->ambient = GlimmetAmbientIntervalBounds{80, 80};
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    world.tick(zira, 1);
    // With equal bounds no number is drawn and the interval is the bound, 80.
    EXPECT_EQ(world.drawsTaken, 0);
    EXPECT_EQ(world.coordinator->ambientInterval("zira", K::food), 80);
}

TEST(GlimmetWorldObjectCoordinator, DraggingOrRemovingACreatureClearsItsPropsClocksHandledIdsAndClaimAtOnce) {
    // Dragging and removing a creature must clear the same things; the loop runs both.
    for (const bool drag : {true, false}) {
        WorldObjectWorld world;
        auto meals = installMeals(world);
        meals->ambient = GlimmetAmbientIntervalBounds{500, 500};
        FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
        FakeParticipant& zadi = world.creature<ZadiStandIn>("zadi", {700, 40, 100, 80});
        // Zadi's gyoza is id 1 and Zira's food id 2.
        ASSERT_TRUE(world.coordinator->place(K::gyoza, zadi, O::user, std::nullopt));
        ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
        // Each goes for the other's prop.
        world.coordinator->markHandled(1, "zadi");
        world.coordinator->markHandled(2, "zira");
        // This tick starts Zira's food clock, so its loss can be checked below.
        world.tick(zira, 1);
        world.beginPass();
        ASSERT_EQ(world.coordinator->reservation(zira), 1);
        ASSERT_EQ(world.coordinator->reservation(zadi), 2);

        if (drag) {
            world.coordinator->participantBeganDirectManipulation(zira);
        } else {
            world.coordinator->participantRemoved(zira);
        }
        // Zira's food is removed at once, with no pass needed: Zadi's claim on it, Zira's mark on
        // it and Zira's clock go too, while Zadi's mark on the gyoza remains.
        EXPECT_EQ(world.coordinator->object(2), nullptr);
        EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);
        EXPECT_EQ(world.coordinator->claimant(1), std::nullopt);
        EXPECT_EQ(world.coordinator->reservation(zadi), std::nullopt);  // its claim was on Zira's food
        EXPECT_FALSE(world.coordinator->isHandled(2, "zira"));
        EXPECT_TRUE(world.coordinator->isHandled(1, "zadi"));
        EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), std::nullopt);
        EXPECT_EQ(world.host->ownersDismissed, std::vector<std::string>{"zira"});
        EXPECT_NE(world.coordinator->object(1), nullptr);  // Zadi's gyoza stays
    }
    // A creature the coordinator does not handle is left alone.
    WorldObjectWorld world;
    // The species id is not a tagged one, so the coordinator does not handle this creature and
    // nothing is dismissed.
    FakeParticipant& stranger = world.creature("stranger", {100, 40, 100, 80});
    world.coordinator->participantRemoved(stranger);
    EXPECT_TRUE(world.host->ownersDismissed.empty());
}

TEST(GlimmetWorldObjectCoordinator, DismissEmptiesEverythingButTheIdCounter) {
    WorldObjectWorld world;
    auto meals = installMeals(world);
    FakeParticipant& zira = world.creature<ZiraStandIn>("zira", {100, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::food, zira, O::user, std::nullopt));
    // The creature's own mark, a claim and a clock from the pass are all set before dismiss, so
    // each can be checked as cleared.
    world.coordinator->markHandled(1, "zira");
    world.beginPass();
    world.coordinator->dismiss();
    EXPECT_TRUE(world.coordinator->objects().empty());
    EXPECT_EQ(world.coordinator->reservation(zira), std::nullopt);
    EXPECT_FALSE(world.coordinator->isHandled(1, "zira"));
    EXPECT_EQ(world.coordinator->ambientElapsed("zira", K::food), std::nullopt);
    // Both the family and the host are told of the dismissal once, and the counter still points
    // past id 1.
    EXPECT_EQ(meals->dismissals, 1);
    EXPECT_EQ(world.host->dismissals, 1);
    EXPECT_EQ(world.coordinator->nextObjectId(), 2);
}

TEST(GlimmetWorldObjectCoordinator, UserGesturesReachTheFamilyAndRemoval) {
    WorldObjectWorld world;
    // The desk family makes coffee mugs at 56 by 64 points.
    auto desk = std::make_shared<RecordingFamily>(std::vector<RecordingFamily::Made>{{K::coffeeMug, {56, 64}, 90}});
    world.coordinator->setFamily(S::tinyKaijuDeskProps, desk);
    FakeParticipant& vodizada = world.creature<VodizadaStandIn>("vodizada", {100, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::coffeeMug, vodizada, O::user, std::nullopt));
    // Activating the live mug reaches the family; activating an unknown id reaches nothing.
    world.host->gestures.activate(1);
    world.host->gestures.activate(42);
    EXPECT_EQ(desk->activated, std::vector<int>{1});
    // A mug can be dragged like the penguins' props.
    EXPECT_TRUE(world.coordinator->repositionUserDraggedObject(1, {600, 300}));
    world.host->gestures.remove(1);
    EXPECT_TRUE(world.coordinator->objects().empty());
    // The gestures do nothing once the coordinator is gone.
    auto gestures = world.host->gestures;
    world.coordinator.reset();
    gestures.activate(1);
    gestures.reposition(1, {0, 0});
    gestures.remove(1);
}

// MARK: Hay bales

TEST(GlimmetWorldObjectCoordinator, HayBalesAreSwitchedOff) {
    WorldObjectWorld world;
    FakeParticipant& biscuit = world.creature<BiscuitStandIn>("sb-biscuit", {100, 40, 100, 80});
    // The kinds flag is off, so no bale can be placed and the counter stays at 1.
    EXPECT_FALSE(GlimmetWorldObjectKinds::hayBaleEnabled);
    EXPECT_TRUE(world.coordinator->liveHayBales().empty());
    EXPECT_FALSE(world.coordinator->canPlace(K::hayBale, biscuit, false));
    EXPECT_FALSE(world.coordinator->place(K::hayBale, biscuit, O::user, std::nullopt));
    EXPECT_TRUE(world.coordinator->liveHayBales().empty());
    EXPECT_EQ(world.coordinator->nextObjectId(), 1);
}

// MARK: Penguins

TEST(GlimmetWorldObjectCoordinator, EachPenguinPlacesOnlyItsSignatureKind) {
    // Each of the six penguin species id with its signature kind.
    const std::vector<std::pair<std::string, K>> signatures{{"ruriro", K::icePatch},   {"veveru", K::littleFish},
                                                            {"viraze", K::snowball},   {"zororuzez", K::snowbank},
                                                            {"zeviriz", K::iglooArch}, {"vuzi", K::fishBucket}};
    // Eight penguin kinds; pebble and ice block are no listed penguin's signature, so no penguin
    // here places them.
    const std::vector<K> penguinKinds{K::icePatch, K::littleFish, K::pebble,     K::snowball,
                                      K::snowbank, K::iglooArch,  K::fishBucket, K::iceBlock};
    for (const auto& [species, signature] : signatures) {
        WorldObjectWorld world;
        FakeParticipant& penguin = world.creature(species, {600, 40, 100, 80});
        EXPECT_TRUE(world.coordinator->handles(penguin)) << species;
        for (K kind : penguinKinds) {
            // canPlace and place agree kind by kind: true only for the penguin's own signature.
            EXPECT_EQ(world.coordinator->canPlace(kind, penguin, false), kind == signature) << species;
            EXPECT_EQ(world.coordinator->place(kind, penguin, O::user, std::nullopt), kind == signature) << species;
        }
        ASSERT_EQ(world.coordinator->objects().size(), 1u);
        const GlimmetWorldObject& prop = world.coordinator->objects().begin()->second;
        // designSize gives an optional; a placed signature prop takes that size exactly.
        EXPECT_EQ(prop.frame.size(), *designSize(signature));
        // The snowball lives 2.6 seconds; every other signature prop lives 300.
        EXPECT_EQ(prop.remainingLife, signature == K::snowball ? 2.6 : 300);
        EXPECT_EQ(prop.presentationVariant, 0);
    }
    // Nobody else, and never a prop of another family.
    WorldObjectWorld world;
    FakeParticipant& stranger = world.creature("paratrooper", {600, 40, 100, 80});
    EXPECT_FALSE(world.coordinator->handles(stranger));
    for (K kind : penguinKinds) EXPECT_FALSE(world.coordinator->place(kind, stranger, O::user, std::nullopt));
    // Ruriro is handled, but food belongs to a family not installed in this world, so it is
    // refused.
    FakeParticipant& ruriro = world.creature("ruriro", {600, 40, 100, 80});
    EXPECT_FALSE(world.coordinator->place(K::food, ruriro, O::user, std::nullopt));
    // Ticking an unhandled creature returns false.
    EXPECT_FALSE(world.tick(stranger, 0.1));
}

TEST(GlimmetWorldObjectCoordinator, ASnowballIsTossedWithoutAPointFromTheClampedSpotAndIsGoneWithinItsLife) {
    WorldObjectWorld world;
    VirazeStandIn* model = nullptr;
    FakeParticipant& viraze = world.creature<VirazeStandIn>("viraze", {550, 40, 100, 80}, &model);
    // A snowball is tossed, never placed at a point.
    EXPECT_FALSE(world.coordinator->canPlace(K::snowball, viraze, true));
    EXPECT_FALSE(world.coordinator->place(K::snowball, viraze, O::user, DesktopPoint{300, 300}));
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt));
    const GlimmetWorldObject& ball = world.coordinator->objects().at(1);
    EXPECT_EQ(ball.frame, (DesktopRect{612, 70.4, 32, 32}));
    // With the default facing, the ball flies right at 240 points per second.
    EXPECT_EQ(ball.velocity, (DesktopVector{240, 0}));
    EXPECT_EQ(ball.remainingLife, 2.6);
    // One ball at a time.
    EXPECT_FALSE(world.coordinator->canPlace(K::snowball, viraze, false));
    EXPECT_FALSE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt));

    double flown = 0;
    // Ticks at 0.05 s until the ball is gone, with 10 seconds as a stop.
    while (world.coordinator->object(1) && flown < 10) {
        world.tick(viraze, 0.05);
        flown += 0.05;
    }
    // The ball is removed within one step of its 2.6-second life, and the host is told.
    EXPECT_NEAR(flown, 2.6, 0.051);
    EXPECT_EQ(world.host->removed, std::vector<int>{1});
    EXPECT_TRUE(world.host->panels.empty());

    // Facing left at the right edge... and facing right at it: the ball starts with its right edge on
    // the visible frame's and leaves the screen long before its life ends.
    model->facingValue = -1;
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt));
    EXPECT_EQ(world.coordinator->objects().at(2).velocity, (DesktopVector{-240, 0}));
    world.coordinator->removeAllObjects(viraze);
    model->facingValue = 0;
    // Near the right edge, the starting spot is clamped so the ball's right edge sits on the
    // visible frame's, at 1280.
    viraze.frame = {1200, 40, 100, 80};
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt));
    EXPECT_EQ(world.coordinator->objects().at(3).frame.maxX(), 1280);
    flown = 0;
    while (world.coordinator->object(3) && flown < 10) {
        world.tick(viraze, 0.05);
        flown += 0.05;
    }
    EXPECT_NEAR(flown, 0.45, 0.051);  // 96 points past the edge at 240 pt/s
}

TEST(GlimmetWorldObjectCoordinator, ATossFollowsThePenguinAndVevEruModelsFacingAndOtherwiseFacesRight) {
    struct Case {
        const char* name;
        // Each factory creates the creature in the given world, setting the model's facing where
        // the model has one.
        std::function<FakeParticipant&(WorldObjectWorld&)> make;
        double velocity;
    };
    const std::vector<Case> cases{
        {"Viraze's model",
         [](WorldObjectWorld& w) -> FakeParticipant& {
             VirazeStandIn* m = nullptr;
             FakeParticipant& c = w.creature<VirazeStandIn>("viraze", {550, 40, 100, 80}, &m);
             // Only the sign of the facing counts: −0.5 and −2 both give −240.
             m->facingValue = -0.5;
             return c;
         },
         -240},
        {"VevEru's model",
         [](WorldObjectWorld& w) -> FakeParticipant& {
             VevEruStandIn* m = nullptr;
             FakeParticipant& c = w.creature<VevEruStandIn>("viraze", {550, 40, 100, 80}, &m);
             m->facingValue = -2;
             return c;
         },
         -240},
        {"Vav's model, though it faces left",
         [](WorldObjectWorld& w) -> FakeParticipant& {
             // A leftward facing on Vav's model is not read, so the ball flies right.
             return w.creature<AmeStandIn>("viraze", {550, 40, 100, 80});
         },
         240},
        {"an untagged model",
         [](WorldObjectWorld& w) -> FakeParticipant& {
             // With no tagged model the ball also flies right; every case uses "viraze" so the
             // snowball is the signature.
             return w.creature("viraze", {550, 40, 100, 80});
         },
         240},
    };
    for (const Case& c : cases) {
        WorldObjectWorld world;
        FakeParticipant& viraze = c.make(world);
        ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, O::user, std::nullopt)) << c.name;
        EXPECT_EQ(world.coordinator->objects().at(1).velocity.dx, c.velocity) << c.name;
    }
}

TEST(GlimmetWorldObjectCoordinator, TheLittleFishTwitchesFrom382To4SecondsOfEveryFourAndRestsWithoutTicks) {
    WorldObjectWorld world;
    FakeParticipant& veveru = world.creature("veveru", {600, 40, 100, 80});
    ASSERT_TRUE(world.coordinator->place(K::littleFish, veveru, O::user, std::nullopt));
    // The fish's twitch clock starts at 0 when it is placed.
    EXPECT_EQ(world.coordinator->ambientElapsed("veveru", K::littleFish), 0);
    // Records each step at which the variant shown on the host's panel changes, with its time.
    std::vector<std::pair<double, int>> changes;  // time, variant the host was shown
    int shown = 0;
    // 900 steps of 0.01 s cover 9 seconds, enough for two full cycles.
    for (int step = 1; step <= 900; ++step) {
        world.tick(veveru, 0.01);
        const int variant = world.host->panels.at(1).variant;
        if (variant != shown) changes.emplace_back(step * 0.01, variant);
        shown = variant;
    }
    // Exactly four changes: to variant 1 near 3.82 s, back to 0 at 4 s, and the same again four
    // seconds later.
    ASSERT_EQ(changes.size(), 4u);
    // Within the step in which the clock crosses each mark.
    EXPECT_NEAR(changes[0].first, 3.825, 0.0051);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_NEAR(changes[1].first, 4.005, 0.0051);
    EXPECT_EQ(changes[1].second, 0);
    // The second cycle repeats the first four seconds on, so the clock wraps every four seconds.
    EXPECT_NEAR(changes[2].first, 7.825, 0.0051);
    EXPECT_NEAR(changes[3].first, 8.005, 0.0051);
    // A new fish starts its clock over.
    world.coordinator->removeAllObjects(veveru);
    ASSERT_TRUE(world.coordinator->place(K::littleFish, veveru, O::user, std::nullopt));
    EXPECT_EQ(world.coordinator->ambientElapsed("veveru", K::littleFish), 0);
    world.tick(veveru, 3.9);  // a step of more than a second counts as one
    // After the capped 3.9-second step the new fish's clock reads 1.
    EXPECT_EQ(world.coordinator->ambientElapsed("veveru", K::littleFish), 1);
}
