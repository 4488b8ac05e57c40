// The monkey's banana hunt over windowless monkeys and trees with their real models: which monkey gets
// which tree, the walk and the pick, the tree's rest, the corner, the climb to the perch and back down, and
// the hunts a moved tree cancels.

#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"

#include "Characters/BananaTree/BananaTreeModel.h"
#include "Characters/Monkey/MonkeyModel.h"

#include "../Shared/InteractionTestHosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace glimmets {
namespace {

using namespace interactiontest;
using Kind = MonkeyHuntPhase::Kind;
using PickupKind = BananaTreePickupPhase::Kind;

// One 60 Hz step: the walk at 48 points a second moves 0.8 points in it, and the climb at 52
// points a second about 0.87.
constexpr double frame = 1.0 / 60;
// The monkey's size, used below for the reach from the tree and for the perch clamp.
constexpr DesktopSize monkeySize{60, 72};

// Owns the creatures and a coordinator over shared hosts; all() lists the creatures in insertion
// order, so pass()[i] is the report for the i-th creature added.
struct Hunt {
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    MonkeyBananaTreeInteractionCoordinator coordinator{hosts};
    std::vector<std::unique_ptr<Creature>> creatures;

    Creature& addMonkey(double x) {
        creatures.push_back(creature("monkey", std::make_unique<MonkeyModel>(MonkeyTuning{}, [] { return 1.0; },
                                                                              [] { return 5.0; }),
                                     monkeySize, x));
        return *creatures.back();
    }
    Creature& addTree(double x) {
        // Trees are 96 by 128 points.
        creatures.push_back(creature("banana-tree", std::make_unique<BananaTreeModel>(), {96, 128}, x));
        return *creatures.back();
    }
    std::vector<Creature*> all() const {
        std::vector<Creature*> list;
        for (const auto& c : creatures) list.push_back(c.get());
        return list;
    }
    // Each pass steps every creature once by dt; the returned flags are read per creature below,
    // for example the tree's report that its rest has ended.
    std::vector<bool> pass(double dt = frame) { return runPass(coordinator, all(), dt); }
    bool until(double seconds, const std::function<bool()>& done) { return runUntil(coordinator, all(), seconds, done); }
};

MonkeyModel& monkeyOf(const Creature& c) { return modelOf<MonkeyModel>(c); }
BananaTreeModel& treeOf(const Creature& c) { return modelOf<BananaTreeModel>(c); }
Kind phaseOf(const Creature& c) { return monkeyOf(c).huntPhase().kind; }

TEST(MonkeyBananaTreeInteractionCoordinator, AnIdleFreeMonkeyGetsTheNearestTreeOfItsOwnDisplay) {
    Hunt hunt;
    Creature& monkey = hunt.addMonkey(300);
    Creature& otherScreenTree = hunt.addTree(320);
    Creature& tree = hunt.addTree(700);
    // The nearer tree at 320 is moved onto another screen, so the monkey at 300 must take the tree
    // at 700 on its own display.
    hunt.hosts->screens[&otherScreenTree] = {1440, 0, 1280, 800};
    hunt.pass();
    EXPECT_EQ(hunt.coordinator.interaction().reservation(monkey.participantId()), tree.participantId());
    EXPECT_EQ(treeOf(tree).pickupPhase(), BananaTreePickupPhase::reserved(monkey.participantId()));
    EXPECT_EQ(treeOf(otherScreenTree).pickupPhase().kind, PickupKind::available);
    EXPECT_EQ(monkeyOf(monkey).huntPhase().treeId, InteractionHosts::interactionId(tree));

    // A monkey that is not free or not idle is never given one.
    struct Row {
        const char* name;
        std::function<void(Creature&)> make;
    };
    // Each row breaks one condition in a fresh hunt, and any of them leaves the monkey unreserved
    // and not hunting and the tree available.
    for (const Row& row : {Row{"dragged", [](Creature& m) { m.dragging = true; }},
                           Row{"hidden", [](Creature& m) { m.visible = false; }},
                           Row{"held by the magnet", [](Creature& m) { m.magnet = true; }},
                           Row{"thrown", [](Creature& m) { monkeyOf(m).release({0, 0}); }}}) {
        Hunt other;
        Creature& m = other.addMonkey(300);
        Creature& t = other.addTree(500);
        row.make(m);
        other.pass();
        EXPECT_FALSE(other.coordinator.interaction().reservation(m.participantId())) << row.name;
        EXPECT_EQ(phaseOf(m), Kind::none) << row.name;
        EXPECT_EQ(treeOf(t).pickupPhase().kind, PickupKind::available) << row.name;
    }
}

TEST(MonkeyBananaTreeInteractionCoordinator, TheMonkeyWalksAtItsSpeedPicksWithinReachAndTheTreeRests) {
    Hunt hunt;
    Creature& monkey = hunt.addMonkey(300);
    Creature& tree = hunt.addTree(500);
    hunt.pass();
    hunt.pass();
    ASSERT_EQ(phaseOf(monkey), Kind::walkingToTree);
    double x = monkey.frame.midX();
    hunt.pass();
    // One frame at 48 points a second: 1/60 × 48 = 0.8 points.
    EXPECT_NEAR(monkey.frame.midX() - x, frame * 48, 1e-9);
    x = monkey.frame.midX();
    hunt.pass(0.5);  // a long frame moves no more than its clamped 0.05 s
    // 0.05 × 48 = 2.4 points, not the 24 points that a full 0.5 s would give.
    EXPECT_NEAR(monkey.frame.midX() - x, 0.05 * 48, 1e-9);
    EXPECT_EQ(monkeyOf(monkey).facing(), 1);

    ASSERT_TRUE(hunt.until(10, [&] { return phaseOf(monkey) == Kind::pickingBanana; }));
    const double dx = tree.frame.midX() - monkey.frame.midX();
    // The pick starts on the first step within 38 points of the tree's centre: dx is at most 38
    // and more than 38 − 0.8.
    EXPECT_LE(dx, 38);
    EXPECT_GT(dx, 38 - frame * 48);
    EXPECT_EQ(treeOf(tree).pickupPhase(), BananaTreePickupPhase::pickBeat(monkey.participantId()));

    // A second monkey waits while the tree rests after the pick.
    Creature& second = hunt.addMonkey(700);
    // The second monkey at 700 is added only after the pick has begun.
    ASSERT_TRUE(hunt.until(3, [&] { return phaseOf(monkey) == Kind::walkingToEdge; }));
    EXPECT_TRUE(monkeyOf(monkey).hasBanana());
    EXPECT_EQ(treeOf(tree).pickupPhase().kind, PickupKind::cooldown);
    EXPECT_FALSE(hunt.coordinator.interaction().reservation(monkey.participantId()));
    bool cooldownEnded = false;
    // Allows up to 600 frames, ten seconds, for the rest to end, and each of those frames must
    // leave the second monkey without a hunt.
    for (int i = 0; i < 600 && !cooldownEnded; ++i) {
        EXPECT_EQ(phaseOf(second), Kind::none) << "no reservation while the tree rests";
        cooldownEnded = hunt.pass()[1];
    }
    ASSERT_TRUE(cooldownEnded) << "the tree's tick reports the end of its rest";
    // The reservation is made on the pass after the rest ends.
    hunt.pass();
    EXPECT_EQ(hunt.coordinator.interaction().reservation(second.participantId()), tree.participantId());
}

TEST(MonkeyBananaTreeInteractionCoordinator, TheMonkeyHeadsForTheTopCornerOnItsSideOfTheScreensCentre) {
    struct Row {
        double feetX;
        MonkeyPerchCorner corner;
    };
    // The screen's centre is at 720.
    for (const Row& row : {Row{720, MonkeyPerchCorner::topLeft}, Row{720.9, MonkeyPerchCorner::topLeft},
                           Row{719.1, MonkeyPerchCorner::topLeft}, Row{722, MonkeyPerchCorner::topRight},
                           Row{600, MonkeyPerchCorner::topLeft}}) {
        // The tree stands at the monkey's own x, so the pick comes at once: 720, 720.9 and 719.1
        // give the top-left corner and 722 the top-right.
        Hunt hunt;
        Creature& monkey = hunt.addMonkey(row.feetX);
        hunt.addTree(row.feetX);
        ASSERT_TRUE(hunt.until(3, [&] { return phaseOf(monkey) == Kind::walkingToEdge; })) << row.feetX;
        EXPECT_EQ(monkeyOf(monkey).huntPhase().corner, row.corner) << row.feetX;
    }
}

TEST(MonkeyBananaTreeInteractionCoordinator, TheMonkeyClimbsToItsPerchAndComesBackDownToTheFloor) {
    Hunt hunt;
    Creature& monkey = hunt.addMonkey(200);
    hunt.addTree(200);
    ASSERT_TRUE(hunt.until(30, [&] { return phaseOf(monkey) == Kind::climbing; }));
    // The climb starts near the left edge at 8 + 60 / 2 = 38, within 14 points, with the monkey
    // facing left.
    EXPECT_LE(std::abs(monkey.frame.midX() - (8 + monkeySize.width / 2)), 14);
    EXPECT_EQ(monkeyOf(monkey).facing(), -1);
    const double y = monkey.frame.y;
    hunt.pass();
    // One frame of climbing rises 52 / 60 ≈ 0.87 points.
    EXPECT_NEAR(monkey.frame.y - y, frame * 52, 1e-9);

    ASSERT_TRUE(hunt.until(30, [&] { return phaseOf(monkey) == Kind::eating; }));
    // Snapped to the perch: 8 in from the side, 16 below the top, held inside the visible frame.
    const MonkeyPerchLayout layout = hunt.coordinator.perchLayout(monkey);
    // Worked numbers: the target origin is {8, 900 − 16 = 884}, and 884 + 72 would pass the top at
    // 900, so the clamp lowers y to 828.
    const DesktopPoint perch = MonkeyPerchGeometry::clampedPanelOrigin(
        {layout.playfield.minX() + 8, layout.playfield.maxY() - 16}, monkeySize, layout.playfield);
    EXPECT_EQ(monkey.frame.origin(), perch);
    EXPECT_EQ(perch, (DesktopPoint{8, 900 - monkeySize.height}));
    EXPECT_FALSE(hunt.pass()[0]) << "eating without a click leaves the monkey alone";

    // A banana interrupt makes the next pass report for the monkey, which then climbs back down to
    // the floor at y 0 without its banana.
    monkeyOf(monkey).requestBananaInterrupt();
    EXPECT_TRUE(hunt.pass()[0]);
    ASSERT_TRUE(hunt.until(30, [&] { return phaseOf(monkey) == Kind::none; }));
    EXPECT_EQ(monkey.frame.origin(), (DesktopPoint{8, 0}));
    EXPECT_FALSE(monkeyOf(monkey).hasBanana());
}

TEST(MonkeyBananaTreeInteractionCoordinator, ATreeThatCannotServeCancelsTheHuntAndAnOwnerlessReservationIsFreed) {
    struct Row {
        const char* name;
        std::function<void(Creature&)> spoil;
    };
    // Each row spoils the tree in a different way after the monkey has started walking; the hunt
    // is cancelled and the monkey stops where it is.
    for (const Row& row : {Row{"dragged", [](Creature& t) { t.dragging = true; }},
                           Row{"hidden", [](Creature& t) { t.visible = false; }},
                           Row{"thrown", [](Creature& t) { treeOf(t).release({0, 300}); }}}) {
        Hunt hunt;
        Creature& monkey = hunt.addMonkey(300);
        Creature& tree = hunt.addTree(600);
        ASSERT_TRUE(hunt.until(1, [&] { return phaseOf(monkey) == Kind::walkingToTree; }));
        hunt.pass();
        row.spoil(tree);
        hunt.pass();
        // x is read after the cancel so that the next pass can show the monkey no longer moves.
        const double x = monkey.frame.midX();
        EXPECT_EQ(phaseOf(monkey), Kind::none) << row.name;
        EXPECT_FALSE(hunt.coordinator.interaction().reservation(monkey.participantId())) << row.name;
        hunt.pass();
        EXPECT_EQ(monkey.frame.midX(), x) << row.name << ": the monkey stays where it is";
    }

    // A tree left reserved by a monkey that is gone returns to available on the next pass.
    Hunt hunt;
    Creature& monkey = hunt.addMonkey(300);
    Creature& tree = hunt.addTree(600);
    hunt.pass();
    ASSERT_EQ(treeOf(tree).pickupPhase().kind, PickupKind::reserved);
    // The coordinator is told of the removal before the monkey, the first creature added, is
    // erased from the list.
    hunt.coordinator.participantRemoved(monkey);
    hunt.creatures.erase(hunt.creatures.begin());
    // The tree is still reserved for the removed monkey, and this pass returns it to available.
    hunt.pass();
    EXPECT_EQ(treeOf(tree).pickupPhase().kind, PickupKind::available);
}

}  // namespace
}  // namespace glimmets
