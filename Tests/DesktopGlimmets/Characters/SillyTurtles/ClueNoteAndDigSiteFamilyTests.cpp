// Duvived's clue note and Didida's dig site in the world-object coordinator, around doubles of the
// two turtles' models on fake hosts, fake screens and scripted draws.

#include "Characters/SillyTurtles/ClueNoteAndDigSiteFamily.h"

#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"
#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "SillyTurtlePropDoubles.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace C = SillyTurtlesWorldObjectKeys;
namespace S = SillyTurtlesWorldObjectKeys;
using Duvived = DuvivedDouble<ApproachingModel>;
using Didida = DididaDouble<ApproachingModel>;

// A function-local static, so the two double classes are registered once per process and later
// calls return the stored result.
bool registerDoubles() {
    static const bool registered = GlimmetWorldObjectModelClasses::registerClass<Duvived>(C::duvived) &&
                                   GlimmetWorldObjectModelClasses::registerClass<Didida>(C::didida);
    return registered;
}

// A world with a fresh coordinator, with this family installed under the clue-note-and-dig-site
// key.
struct TurtleDesk {
    WorldObjectWorld world;
    std::shared_ptr<ClueNoteAndDigSiteFamily> family = std::make_shared<ClueNoteAndDigSiteFamily>();

    TurtleDesk() {
        registerDoubles();
        world.coordinator->setFamily(S::clueNoteAndDigSite, family);
    }
    GlimmetWorldObjectCoordinator& coordinator() { return *world.coordinator; }
    template <class Model>
    FakeParticipant& turtle(const std::string& id, DesktopRect frame, Model*& model, double facing = 1) {
        // Creates a fake participant with its model double and sets the facing the family reads.
        FakeParticipant& made = world.creature<Model>(id, frame, &model);
        model->facingValue = facing;
        return made;
    }
    // The one prop of the creature; null when it has none.
    const GlimmetWorldObject* propOf(const FakeParticipant& creature) {
        // Props are looked up by the creature's position store id, and the first one is taken.
        const auto owned = coordinator().objectsOwnedBy(creature.positionStoreId());
        return owned.empty() ? nullptr : owned.front();
    }
    // Every placement from a desk has user origin.
    bool place(K kind, FakeParticipant& creature, std::optional<DesktopPoint> at = std::nullopt) {
        return coordinator().place(kind, creature, O::user, at);
    }
};

TEST(ClueNoteAndDigSiteFamily, TheApplicationInstallsBothFamiliesWithTheirRecords) {
    // The shared family registry builds this family with default records, and it also knows the
    // library-mail family.
    const auto clue = GlimmetWorldObjectFamilies::shared().make(S::clueNoteAndDigSite);
    const auto* installed = dynamic_cast<ClueNoteAndDigSiteFamily*>(clue.get());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->records(), GlimmetClueNoteAndDigSiteRecords{});
    EXPECT_NE(GlimmetWorldObjectFamilies::shared().make(S::libraryMailAndMechanic), nullptr);
}

TEST(ClueNoteAndDigSiteFamily, AClueNoteLiesAheadOnTheFloorOneAtATimeAndIsPutBehindNearTheEdge) {
    TurtleDesk desk;
    Duvived* model = nullptr;
    // Standing above the floor: the note still lies on the bottom of the visible frame.
    FakeParticipant& duvived = desk.turtle("duvived", {500, 200, 100, 80}, model);
    ASSERT_TRUE(desk.place(K::clueNote, duvived));
    const GlimmetWorldObject* note = desk.propOf(duvived);
    ASSERT_NE(note, nullptr);
    // His centre is x 550, so the 24 × 18 note is centred 92 ahead: 550 + 92 - 12 = 630. It lies
    // at y 40 rather than his 200.
    EXPECT_EQ(note->frame, (DesktopRect{550 + 92 - 12, 40, 24, 18}));
    EXPECT_EQ(note->kind(), K::clueNote);
    EXPECT_EQ(note->origin(), O::user);
    EXPECT_EQ(note->remainingLife, 90);
    EXPECT_EQ(note->presentationVariant, 0);
    EXPECT_EQ(note->velocity, DesktopVector{});
    EXPECT_EQ(desk.world.host->panels.size(), 1u);

    // One at a time, handled or not; other kinds are not his; nothing changes on a refusal.
    const int next = desk.coordinator().nextObjectId();
    EXPECT_FALSE(desk.place(K::clueNote, duvived));
    desk.coordinator().markHandled(note->id(), "duvived");
    EXPECT_FALSE(desk.place(K::clueNote, duvived, DesktopPoint{300, 500}));
    EXPECT_FALSE(desk.place(K::digSite, duvived));
    EXPECT_EQ(desk.coordinator().nextObjectId(), next);
    EXPECT_EQ(desk.coordinator().objects().size(), 1u);

    // Facing right 10 points from the right edge: the spot ahead clamps to the edge, 48 points from his
    // centre, closer than 54, so the note goes 92 points to his left.
    TurtleDesk edge;
    Duvived* edgeModel = nullptr;
    FakeParticipant& cornered = edge.turtle("duvived", {1170, 40, 100, 80}, edgeModel);
    ASSERT_TRUE(edge.place(K::clueNote, cornered));
    // Clamped back the other way, the note's centre is 1220 - 92 = 1128.
    EXPECT_EQ(edge.propOf(cornered)->frame.midX(), 1220 - 92);

    // At a chosen point: on his floor line under it.
    TurtleDesk chosen;
    Duvived* chosenModel = nullptr;
    FakeParticipant& placed = chosen.turtle("duvived", {500, 200, 100, 80}, chosenModel, -1);
    ASSERT_TRUE(chosen.place(K::clueNote, placed, DesktopPoint{300, 600}));
    // Under x 300 at x 300 - 12 = 288, on his floor line at y 200. The point's y of 600 is
    // ignored.
    EXPECT_EQ(chosen.propOf(placed)->frame, (DesktopRect{288, 200, 24, 18}));
}

// A note is met when it lies within reach ahead or just behind his centre, whichever way he faces.
// The cases cover -12 met and -30 missed when facing right, while -30 is met when facing left.
// Stand Still, flying or the remove-one mode each rule out a meeting.
TEST(ClueNoteAndDigSiteFamily, DuvivedMeetsANoteUnderHimEitherWayOneFurtherBehindNever) {
    struct Case {
        std::string name;
        double dx;  // the note's centre from his
        double facing;
        bool standStill = false;
        SillyTurtleState state = SillyTurtleState::walking;
        bool removalMode = false;
        bool met = true;
    };
    const std::vector<Case> cases{
        {"10 ahead", 10, 1},
        {"10 ahead, facing away", 10, -1},
        {"12 behind", -12, 1},
        {"30 behind", -30, 1, false, SillyTurtleState::walking, false, false},
        {"30 ahead", -30, -1},
        {"Stand Still on", 5, 1, true, SillyTurtleState::idle, false, false},
        {"in the air", 5, 1, false, SillyTurtleState::flying, false, false},
        {"removal mode", 5, 1, false, SillyTurtleState::idle, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurtleDesk desk;
        Duvived* model = nullptr;
        FakeParticipant& duvived = desk.turtle("duvived", {500, 40, 100, 80}, model, c.facing);
        // The note is placed with its centre dx from his centre x 550.
        ASSERT_TRUE(desk.place(K::clueNote, duvived, DesktopPoint{550 + c.dx, 60}));
        const int id = desk.propOf(duvived)->id();
        model->standStill = c.standStill;
        model->stateValue = c.state;
        if (c.removalMode) {
            ASSERT_TRUE(desk.coordinator().beginRemoveOneObject(duvived));
        }
        // The tick reports whether he met the note. A meeting counts one investigation and marks
        // the note handled by him.
        EXPECT_EQ(desk.world.tick(duvived, 1.0 / 60), c.met);
        EXPECT_EQ(model->investigations, c.met ? 1 : 0);
        EXPECT_EQ(desk.coordinator().isHandled(id, "duvived"), c.met);
        ASSERT_NE(desk.coordinator().object(id), nullptr) << "the note stays while he investigates";
        // Met once: a handled note is no longer a candidate.
        model->stateValue = SillyTurtleState::walking;
        model->standStill = false;
        if (c.met) {
            EXPECT_FALSE(desk.world.tick(duvived, 1.0 / 60));
        }
    }
}

TEST(ClueNoteAndDigSiteFamily, AHandledNoteGoesInTheFirstPassOfAnActionPastTheDiscovery) {
    TurtleDesk desk;
    Duvived* model = nullptr;
    FakeParticipant& duvived = desk.turtle("duvived", {500, 40, 100, 80}, model);
    ASSERT_TRUE(desk.place(K::clueNote, duvived, DesktopPoint{555, 60}));
    const int id = desk.propOf(duvived)->id();
    ASSERT_TRUE(desk.world.tick(duvived, 0.1));
    // Meeting the note starts his clue-discovery action, and the note stays through it.
    ASSERT_EQ(model->actionValue, DuvivedAction::clueDiscovery);
    for (int i = 0; i < 5; ++i) desk.world.tick(duvived, 0.1);
    EXPECT_NE(desk.coordinator().object(id), nullptr) << "kept through the discovery";

    model->actionValue = DuvivedAction::attachClue;
    desk.world.tick(duvived, 0.1);
    // Removed with its panel once the action has moved past discovery.
    EXPECT_EQ(desk.coordinator().object(id), nullptr);
    EXPECT_EQ(desk.world.host->panels.count(id), 0u);
    // His next note may come now.
    EXPECT_TRUE(desk.place(K::clueNote, duvived));

    // Idle again without such an action, a handled note stays until it expires.
    TurtleDesk idle;
    Duvived* idleModel = nullptr;
    FakeParticipant& resting = idle.turtle("duvived", {500, 40, 100, 80}, idleModel);
    ASSERT_TRUE(idle.place(K::clueNote, resting, DesktopPoint{555, 60}));
    const int kept = idle.propOf(resting)->id();
    ASSERT_TRUE(idle.world.tick(resting, 0.1));
    idleModel->stateValue = SillyTurtleState::idle;
    // After the 0.1 s tick and 89 one-second ticks, 89.1 s have passed and the note stays. One
    // more tick reaches 90.1 s, past its 90.
    for (int i = 0; i < 89; ++i) idle.world.tick(resting, 1.0);
    EXPECT_NE(idle.coordinator().object(kept), nullptr);
    idle.world.tick(resting, 1.0);
    EXPECT_EQ(idle.coordinator().object(kept), nullptr) << "its 90 seconds are over";
}

TEST(ClueNoteAndDigSiteFamily, AtPixelScaleTwoTheSiteIs352AheadTheReach192AndDididaStands192FromItsNearEdge) {
    TurtleDesk desk;
    desk.world.scale = 2;
    Didida* model = nullptr;
    FakeParticipant& didida = desk.turtle("didida", {400, 40, 100, 80}, model);
    ASSERT_TRUE(desk.place(K::digSite, didida));
    const GlimmetWorldObject* site = desk.propOf(didida);
    ASSERT_NE(site, nullptr);
    // His centre is 450, so the 56 × 40 site is centred 352 ahead: 450 + 352 - 28 = 774.
    const DesktopRect siteFrame{450 + 352 - 28, 40, 56, 40};
    EXPECT_EQ(site->frame, siteFrame);
    EXPECT_EQ(site->remainingLife, 90);
    const int id = site->id();

    // 274 points short of it he is out of reach; 174 short he is in it, and is moved to the stand-off.
    EXPECT_FALSE(desk.world.tick(didida, 1.0 / 60));
    EXPECT_TRUE(didida.placements.empty());
    // At x 400 his right edge is 500, 274 short of 774. At x 500 it is 600, 174 short and within
    // the 192 reach. He is then moved so his right edge is 774 - 192 = 582, i.e. x 482.
    didida.frame.x = 500;
    EXPECT_TRUE(desk.world.tick(didida, 1.0 / 60));
    ASSERT_EQ(didida.placements.size(), 1u);
    EXPECT_EQ(didida.placements.front(), (DesktopPoint{482, 40}));
    EXPECT_EQ(siteFrame.minX() - didida.frame.maxX(), 192);
    EXPECT_EQ(model->anchor, siteFrame);
    EXPECT_EQ(model->excavations, 1);
    EXPECT_TRUE(desk.coordinator().isHandled(id, "didida"));
    EXPECT_FALSE(desk.place(K::digSite, didida)) << "one at a time, handled or not";

    // A wider panel puts the site further out, so he can stand beside it without covering his spot.
    TurtleDesk wide;
    wide.world.scale = 2;
    Didida* wideModel = nullptr;
    FakeParticipant& broad = wide.turtle("didida", {300, 40, 300, 80}, wideModel, -1);
    ASSERT_TRUE(wide.place(K::digSite, broad));
    // Facing left from centre 450, the site's centre is 192 plus half his 300 width plus half its
    // 56 away: 450 - 370 = 80.
    EXPECT_EQ(wide.propOf(broad)->frame.midX(), 450 - (192 + 150 + 28));
}

TEST(ClueNoteAndDigSiteFamily, DididaIsMovedOnlyBeyondHalfAPointAndKeepsMoveAndAnchorWhenHeRefuses) {
    TurtleDesk desk;
    Didida* model = nullptr;
    FakeParticipant& didida = desk.turtle("didida", {300, 40, 100, 80}, model);
    // The site's near edge 95.7 points ahead, within his reach: the stand-off is 0.3 points behind him.
    ASSERT_TRUE(desk.place(K::digSite, didida, DesktopPoint{400 + 95.7 + 28, 60}));
    const DesktopRect site = desk.propOf(didida)->frame;
    EXPECT_TRUE(desk.world.tick(didida, 1.0 / 60));
    EXPECT_TRUE(didida.placements.empty());
    EXPECT_EQ(model->anchor, site);

    TurtleDesk refusing;
    Didida* refusingModel = nullptr;
    FakeParticipant& stubborn = refusing.turtle("didida", {300, 40, 100, 80}, refusingModel);
    // Near edge at 450: the stand-off right edge is 450 - 96 = 354, so x 254.
    ASSERT_TRUE(refusing.place(K::digSite, stubborn, DesktopPoint{400 + 50 + 28, 60}));
    const GlimmetWorldObject* dig = refusing.propOf(stubborn);
    const int id = dig->id();
    refusingModel->refuses = true;
    EXPECT_FALSE(refusing.world.tick(stubborn, 1.0 / 60));
    // As it stands: moved, and the anchor set, though he refused.
    EXPECT_EQ(stubborn.placements, (std::vector<DesktopPoint>{{254, 40}}));
    EXPECT_EQ(refusingModel->anchor, dig->frame);
    EXPECT_FALSE(refusing.coordinator().isHandled(id, "didida"));
    // Tried again in a later pass.
    refusingModel->refuses = false;
    // On the retry he is already at the stand-off, so no new placement is made and the site
    // becomes handled.
    EXPECT_TRUE(refusing.world.tick(stubborn, 1.0 / 60));
    EXPECT_EQ(stubborn.placements.size(), 1u) << "already at the stand-off";
    EXPECT_TRUE(refusing.coordinator().isHandled(id, "didida"));
}

TEST(ClueNoteAndDigSiteFamily, ASiteBehindDididaIsNeverMetAndABusyDididaMeetsNone) {
    struct Case {
        std::string name;
        double facing;
        DididaTrexPhase phase = DididaTrexPhase::inactive;
        bool standStill = false;
    };
    for (const Case& c : std::vector<Case>{{"overlapping behind him", -1},
                                           {"digging already", 1, DididaTrexPhase::dig},
                                           {"Stand Still on", 1, DididaTrexPhase::inactive, true}}) {
        SCOPED_TRACE(c.name);
        TurtleDesk desk;
        Didida* model = nullptr;
        FakeParticipant& didida = desk.turtle("didida", {300, 40, 100, 80}, model, c.facing);
        // The site centre at 380 overlaps his body (300–400), so facing left it is behind him.
        ASSERT_TRUE(desk.place(K::digSite, didida, DesktopPoint{380, 60}));
        model->phase = c.phase;
        model->standStill = c.standStill;
        EXPECT_FALSE(desk.world.tick(didida, 1.0 / 60));
        EXPECT_TRUE(didida.placements.empty());
        EXPECT_FALSE(model->anchor);
        EXPECT_EQ(model->excavations, 0);
    }
}

TEST(ClueNoteAndDigSiteFamily, AHandledSiteGoesOnceTheTrexBurstsOutOrChasesHim) {
    // In both phases a handled site stays while he digs and goes on the first pass in that phase.
    for (DididaTrexPhase phase : {DididaTrexPhase::surprise, DididaTrexPhase::flee}) {
        TurtleDesk desk;
        Didida* model = nullptr;
        FakeParticipant& didida = desk.turtle("didida", {300, 40, 100, 80}, model);
        ASSERT_TRUE(desk.place(K::digSite, didida, DesktopPoint{480, 60}));
        const int id = desk.propOf(didida)->id();
        ASSERT_TRUE(desk.world.tick(didida, 0.1));
        for (int i = 0; i < 5; ++i) desk.world.tick(didida, 0.1);
        EXPECT_NE(desk.coordinator().object(id), nullptr) << "kept while he digs";
        model->phase = phase;
        desk.world.tick(didida, 0.1);
        EXPECT_EQ(desk.coordinator().object(id), nullptr);
    }
    // An unhandled site is not retired by the phase.
    TurtleDesk desk;
    Didida* model = nullptr;
    // Facing left, he never meets the site ahead to his right, so it stays unhandled and the phase
    // does not retire it.
    FakeParticipant& didida = desk.turtle("didida", {300, 40, 100, 80}, model, -1);
    ASSERT_TRUE(desk.place(K::digSite, didida, DesktopPoint{480, 60}));
    model->phase = DididaTrexPhase::surprise;
    desk.world.tick(didida, 0.1);
    EXPECT_NE(desk.propOf(didida), nullptr);
}

TEST(ClueNoteAndDigSiteFamily, HandledPropsRetireOneAPassSmallestIdFirst) {
    TurtleDesk desk;
    Duvived* duvivedModel = nullptr;
    Didida* dididaModel = nullptr;
    FakeParticipant& duvived = desk.turtle("duvived", {100, 40, 100, 80}, duvivedModel);
    FakeParticipant& didida = desk.turtle("didida", {700, 40, 100, 80}, dididaModel);
    // Two of each, handled, as no placement would leave them.
    std::vector<int> notes, sites;
    for (int i = 0; i < 2; ++i) {
        // Stored directly with a life of 90 and then marked handled, so the family's one-at-a-time
        // rule does not stop a second.
        notes.push_back(desk.coordinator().storeObject(K::clueNote, "duvived", O::user, {400.0 + 40 * i, 40, 24, 18},
                                                       {}, 90, 0));
        sites.push_back(desk.coordinator().storeObject(K::digSite, "didida", O::user, {1000.0 + 60 * i, 40, 56, 40},
                                                       {}, 90, 0));
    }
    for (int id : notes) desk.coordinator().markHandled(id, "duvived");
    for (int id : sites) desk.coordinator().markHandled(id, "didida");
    // In the realization action, and with the trex fleeing, each pass retires one handled prop per
    // family, the smallest id first.
    duvivedModel->stateValue = SillyTurtleState::action;
    duvivedModel->actionValue = DuvivedAction::realization;
    dididaModel->phase = DididaTrexPhase::flee;
    desk.world.tick(duvived, 0.1);
    desk.world.tick(didida, 0.1);
    EXPECT_EQ(desk.coordinator().object(notes[0]), nullptr);
    EXPECT_NE(desk.coordinator().object(notes[1]), nullptr);
    EXPECT_EQ(desk.coordinator().object(sites[0]), nullptr);
    EXPECT_NE(desk.coordinator().object(sites[1]), nullptr);
    // A second pass for each retires the remaining note and site.
    desk.world.tick(duvived, 0.1);
    desk.world.tick(didida, 0.1);
    EXPECT_TRUE(desk.coordinator().objects().empty());
}

}  // namespace
}  // namespace glimmets
