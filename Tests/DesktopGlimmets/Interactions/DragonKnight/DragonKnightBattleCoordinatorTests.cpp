// The dragon's battle with the knight over windowless creatures with their real models: when the dragon
// engages, where it hovers, when it breathes fire and when the fire shows, the knight's win and the dragon
// put away once, and the resets.

#include "Interactions/DragonKnight/DragonKnightBattleCoordinator.h"

#include "Characters/Dragon/DragonModel.h"
#include "Characters/Knight/KnightModel.h"

#include "../Shared/InteractionTestHosts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace interactiontest;
using Outcome = GlimmetRuntimeAdmissionOutcome;

// One 60 Hz step, used both for the dragon's growth steps and for each pass.
constexpr double frame = 1.0 / 60;

// Records what the coordinator asks of the fire: whether it is shown, how often it was shown, its
// two endpoints and the degraded flag. hide only clears shown, so start and end keep the last
// blast's points.
class RecordingFire final : public DragonKnightBattleCoordinator::Fire {
public:
    void show(DesktopPoint from, DesktopPoint to, GlimmetInteractionParticipant&, bool isDegraded) override {
        shown = true;
        ++shows;
        start = from;
        end = to;
        degraded = isDegraded;
    }
    void hide() override { shown = false; }

    bool shown = false;
    int shows = 0;
    DesktopPoint start;
    DesktopPoint end;
    bool degraded = false;
};

struct Battle {
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    std::shared_ptr<RecordingFire> fire = std::make_shared<RecordingFire>();
    // The admission lambda reads this member on each call, so a test can change the outcome after
    // construction. Because the lambda captures this, a Battle must not be copied or moved.
    Outcome admission = Outcome::admit;
    DragonKnightBattleCoordinator coordinator{fire, [this] { return admission; }, hosts};
    std::unique_ptr<Creature> dragon;
    std::unique_ptr<Creature> knight;

    // The dragon's centre at (x, y); the knight stands on the floor with its centre at knightX.
    Battle(double dragonX, double dragonY, double knightX, bool adult = true) {
        DragonTuning tuning;
        // A short growDuration, so growUp reaches adult within its 600-step cap.
        tuning.growDuration = 1;
        auto model = std::make_unique<DragonModel>(tuning, [] { return std::string("hatch"); },
                                                   [] { return std::string("adult"); }, nullptr, nullptr,
                                                   [] { return 0.5; });
        // Landing and three pokes leave a baby that growUp can step into adult; the end-to-end
        // desktop uses the same sequence.
        model->land();
        for (int i = 0; i < 3; ++i) model->poke();
        // The 104×96 dragon is given dragonY less half its height, so that dragonY is its centre.
        dragon = creature("dragon", std::move(model), {104, 96}, dragonX, dragonY - 48);
        knight = creature("knight", std::make_unique<KnightModel>(KnightTuning{}, [] { return 1.0; }), {64, 80}, knightX);
        if (adult) growUp();
    }
    void growUp() {
        // Steps the model at most 600 frames and stops as soon as it is adult; the test asserts
        // the state afterwards.
        for (int i = 0; i < 600 && dragonModel().state() != DragonState::adult; ++i) dragonModel().step(frame);
    }
    std::vector<Creature*> all() const { return {dragon.get(), knight.get()}; }
    DragonModel& dragonModel() const { return modelOf<DragonModel>(*dragon); }
    KnightModel& knightModel() const { return modelOf<KnightModel>(*knight); }
    // The results come in the order of all(): the dragon first, then the knight.
    std::vector<bool> pass(double dt = frame) { return runPass(coordinator, all(), dt); }
};

DesktopPoint centre(const Creature& c) { return {c.frame.midX(), c.frame.midY()}; }

TEST(DragonKnightBattleCoordinator, ABabyDoesNothingAndTheGrownDragonEngagesWithinReach) {
    Battle battle(400, 300, 600, false);
    ASSERT_EQ(battle.dragonModel().state(), DragonState::baby);
    // While the dragon is a baby, each pass reports the dragon as handled and the knight as not,
    // and nothing is placed or locked.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(battle.pass(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(battle.dragonModel().isHoldingStation());
    EXPECT_FALSE(battle.knightModel().isThreatLocked());
    EXPECT_EQ(battle.hosts->placements, 0);
    battle.growUp();
    ASSERT_EQ(battle.dragonModel().state(), DragonState::adult);
    battle.pass();
    EXPECT_TRUE(battle.dragonModel().isHoldingStation());
    EXPECT_TRUE(battle.knightModel().isThreatLocked());

    // Reach is measured between the panel centres.
    struct Row {
        double distance;
        bool engaged;
    };
    // 559 and 561 sit on either side of a 560-point reach, measured between the centres.
    for (const Row& row : {Row{559, true}, Row{561, false}}) {
        Battle far(400, 40, 400 + row.distance);
        far.pass();
        EXPECT_EQ(far.dragonModel().isHoldingStation(), row.engaged) << row.distance;
        EXPECT_EQ(far.knightModel().isThreatLocked(), row.engaged) << row.distance;
        EXPECT_EQ(far.hosts->placements, row.engaged ? 1 : 0) << row.distance;
    }
}

TEST(DragonKnightBattleCoordinator, TheDragonClosesAFixedShareOfTheWayToItsPostAndKeepsItsSideAboveTheKnight) {
    Battle battle(500, 300, 800);
    const DesktopPoint knight = centre(*battle.knight);
    const DesktopPoint before = centre(*battle.dragon);
    battle.pass();
    // With the knight at 800 to the right of the dragon at 500, the side is 1.
    EXPECT_EQ(battle.coordinator.side(), 1);
    // Goal: 210 to its own side of the knight and 86 above it; 0.22 of the difference per tick.
    const DesktopPoint after = centre(*battle.dragon);
    // Worked example: the goal x is 800 - 210 = 590, so the first tick moves the dragon 0.22 × 90
    // = 19.8 to the right.
    EXPECT_NEAR(after.x - before.x, 0.22 * (knight.x - 210 - before.x), 1e-9);
    EXPECT_NEAR(after.y - before.y, 0.22 * (knight.y + 86 - before.y), 1e-9);

    // Within 36 points across, the side stays; beyond it the side follows the knight.
    struct Row {
        double knightOffset;
        double side;
    };
    // The rows run one after another on the same battle: offsets of -36 and 36 keep side 1, and
    // only -37 moves the dragon to the other side.
    for (const Row& row : {Row{-36, 1}, Row{36, 1}, Row{-37, -1}}) {
        standAt(*battle.knight, centre(*battle.dragon).x + row.knightOffset);
        battle.pass();
        EXPECT_EQ(battle.coordinator.side(), row.side) << row.knightOffset;
    }
}

TEST(DragonKnightBattleCoordinator, NoBlastStartsCloserThanTheSafeDistance) {
    for (double distance : {150.0, 152.0}) {
        Battle battle(400, 40, 400 + distance);
        battle.pass();
        // 150 and 152 sit on either side of the 151.2 safe distance; below it there is no block,
        // no fire state, no trainBlock and no visible fire.
        const bool blasted = distance >= 151.2;
        EXPECT_EQ(battle.coordinator.blocksLanded(), blasted ? 1 : 0) << distance;
        EXPECT_EQ(battle.dragonModel().state(), blasted ? DragonState::adultFire : DragonState::adult) << distance;
        EXPECT_EQ(battle.knightModel().state(), blasted ? KnightState::trainBlock : KnightState::guarding) << distance;
        EXPECT_EQ(battle.fire->shown, blasted) << distance;
    }
}

TEST(DragonKnightBattleCoordinator, TheFireShowsOnlyWhenTheLedgerAdmitsItBetweenMouthAndKnight) {
    struct Row {
        Outcome outcome;
        bool shown;
        bool degraded;
    };
    // Every admission outcome still lands the block; only admit and admitDegraded show the fire,
    // and only admitDegraded marks it degraded.
    for (const Row& row : {Row{Outcome::admit, true, false}, Row{Outcome::admitDegraded, true, true},
                           Row{Outcome::deferUntilNextEligibleOpportunity, false, false},
                           Row{Outcome::denyForNow, false, false}}) {
        Battle battle(400, 300, 700);
        battle.admission = row.outcome;
        battle.pass();
        ASSERT_EQ(battle.dragonModel().state(), DragonState::adultFire);
        EXPECT_EQ(battle.coordinator.blocksLanded(), 1) << "the battle goes on without visible fire";
        EXPECT_EQ(battle.fire->shown, row.shown);
        if (!row.shown) continue;
        EXPECT_EQ(battle.fire->degraded, row.degraded);
        const DesktopRect d = battle.dragon->frame;
        const DesktopRect k = battle.knight->frame;
        const double dragonFacing = battle.dragonModel().facing();
        const double knightFacing = battle.knightModel().facing();
        EXPECT_EQ(dragonFacing, 1);
        EXPECT_EQ(knightFacing, -1);
        // The fire starts at the mouth, 0.34 of the dragon's width ahead of its centre in the
        // facing direction and 0.42 of its height above minY. It ends 0.22 of the knight's width
        // toward the knight's facing and 0.52 up its height.
        EXPECT_NEAR(battle.fire->start.x, d.midX() + dragonFacing * d.width * 0.34, 1e-9);
        EXPECT_NEAR(battle.fire->start.y, d.minY() + d.height * 0.42, 1e-9);
        EXPECT_NEAR(battle.fire->end.x, k.midX() + knightFacing * k.width * 0.22, 1e-9);
        EXPECT_NEAR(battle.fire->end.y, k.minY() + k.height * 0.52, 1e-9);
    }
}

TEST(DragonKnightBattleCoordinator, AfterThreeBlocksTheKnightSlashesAndWinsAndTheDragonIsPutAwayOnce) {
    Battle battle(400, 300, 700);
    // The knight wins once three blocks have landed; the put-away comes later, so it is waited for
    // separately.
    ASSERT_TRUE(runUntil(battle.coordinator, battle.all(), 30,
                         [&] { return battle.knightModel().state() == KnightState::victory; }));
    EXPECT_EQ(battle.coordinator.blocksLanded(), 3);
    ASSERT_TRUE(runUntil(battle.coordinator, battle.all(), 1, [&] { return battle.hosts->putAways > 0; }));
    EXPECT_TRUE(battle.coordinator.isResolved());
    EXPECT_FALSE(battle.fire->shown);
    // Shown again (as a put-away dragon never is here), it is not put away a second time.
    battle.dragon->visible = true;
    for (int i = 0; i < 60; ++i) battle.pass();
    EXPECT_EQ(battle.hosts->putAways, 1);
}

TEST(DragonKnightBattleCoordinator, ADragEndsTheHoldAndResetsTheCount) {
    Battle battle(400, 300, 700);
    battle.pass();
    ASSERT_EQ(battle.coordinator.blocksLanded(), 1);
    battle.dragon->dragging = true;
    // A drag on the dragon ends the battle at once: the block count goes back to zero and the fire
    // is hidden without waiting for a pass.
    battle.coordinator.participantBeganDirectManipulation(*battle.dragon);
    EXPECT_EQ(battle.coordinator.blocksLanded(), 0);
    EXPECT_FALSE(battle.fire->shown);
    battle.pass();
    EXPECT_FALSE(battle.dragonModel().isHoldingStation());
    EXPECT_FALSE(battle.knightModel().isThreatLocked());
    // The next pass leaves the hold, the threat lock and the side lock all cleared.
    EXPECT_FALSE(battle.coordinator.isSideLocked());
}

}  // namespace
}  // namespace glimmets
