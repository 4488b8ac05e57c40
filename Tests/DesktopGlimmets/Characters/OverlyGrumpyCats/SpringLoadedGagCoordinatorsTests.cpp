// The four multi-cat gag coordinators over windowless cats with real models and the real engines.

#include "Characters/OverlyGrumpyCats/SpringLoadedGagCoordinators.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPreferenceStores.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../GroupGagTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::GagCreature;
using testsupport::GagDesk;
using Identity = SpringLoadedGrumpIdentity;

std::unique_ptr<SpringLoadedGrumpModel> cat(Identity identity) {
    return std::make_unique<SpringLoadedGrumpModel>(identity, [] { return 0.0; });
}

// Adds a reduce-motion switch and a count of its reads to the desk. The closure from reader()
// captures this desk, so the desk must outlive any coordinator built with it. The read count lets
// tests check when a coordinator reads the setting: once per pass that runs, and never in a pass
// that does not run.
struct CatDesk : GagDesk {
    bool reducedMotion = false;
    int reducedMotionReads = 0;
    // Every cat gets a 216 × 276 frame at the given x and y 0, so the x values set how far apart
    // cats stand; the cat at 5000 in the yawn test is the far one.
    GagCreature& add(Identity identity, double x) { return GagDesk::add(cat(identity), {x, 0, 216, 276}); }
    std::function<bool()> reader() {
        return [this] {
            ++reducedMotionReads;
            return reducedMotion;
        };
    }
};

SpringLoadedGrumpModel& model(GagCreature& creature) { return creature.model<SpringLoadedGrumpModel>(); }

// The cats are offered in the order Lord Void, Crankles, Tiny Fury with steps 0.5, 0.25 and 0.25;
// only the first step reaches the engine.
TEST(HissBattleCoordinator, RunsTheEngineOncePerPassOnTheFirstCatOfferedWithItsStepAndDrivesOnlyTheNamedCat) {
    CatDesk desk;
    GagCreature& lord = desk.add(Identity::lordVoid, 900);
    GagCreature& crankles = desk.add(Identity::crankles, 0);
    GagCreature& tiny = desk.add(Identity::tinyFury, 300);
    HissBattleCoordinator coordinator(desk.reader());

    // The pass that starts the battle: Crankles hisses first, Tiny Fury waits its turn.
    const auto first = desk.pass(coordinator, {&lord, &crankles, &tiny}, {0.5, 0.25, 0.25});
    // Answers come back in offering order: only Crankles is driven in this pass.
    EXPECT_EQ(first, (std::vector<bool>{false, true, false}));
    EXPECT_DOUBLE_EQ(coordinator.engine().clock(), 0.5) << "only the first cat's step";
    EXPECT_EQ(desk.reducedMotionReads, 1);
    EXPECT_TRUE(model(crankles).hissPose().has_value());
    EXPECT_FALSE(model(tiny).hissPose().has_value());
    EXPECT_FALSE(model(lord).hissPose().has_value());
    // The engine records both participants' ids, although only Crankles holds a pose so far.
    EXPECT_EQ(*coordinator.engine().cranklesID(), crankles.id());
    EXPECT_EQ(*coordinator.engine().tinyID(), tiny.id());

    // Into Tiny Fury's turn: the pose moves over and Crankles is given back.
    desk.pass(coordinator, {&crankles, &tiny}, {HissBattle::cranklesDuration, 0});
    // A step of exactly HissBattle::cranklesDuration ends Crankles' turn: his pose is cleared and
    // Tiny Fury takes it.
    EXPECT_FALSE(model(crankles).hissPose().has_value());
    EXPECT_TRUE(model(tiny).hissPose().has_value());
    EXPECT_EQ(desk.reducedMotionReads, 2);

    // Reduce motion, read at the run, ends the battle: no cat keeps a pose.
    desk.reducedMotion = true;
    // With no steps given, the pass uses the desk's default step. Reduce motion is read when the
    // run starts, so this pass stops the engine and both answers are false.
    EXPECT_EQ(desk.pass(coordinator, {&crankles, &tiny}), (std::vector<bool>{false, false}));
    EXPECT_FALSE(model(tiny).hissPose().has_value());
    EXPECT_FALSE(coordinator.engine().isPlaying());
}

// Crankles alone still lets the engine run and its clock advance by 0.2, but the battle never
// starts playing.
TEST(HissBattleCoordinator, RunsWithCranklesAloneAndNotInAPassWithoutACat) {
    CatDesk desk;
    GagCreature& crankles = desk.add(Identity::crankles, 0);
    HissBattleCoordinator coordinator(desk.reader());
    EXPECT_EQ(desk.pass(coordinator, {&crankles}, {0.2}), std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(coordinator.engine().clock(), 0.2);
    EXPECT_FALSE(coordinator.engine().isPlaying());
    // An empty pass does not run the engine, so neither the clock nor the read count moves.
    desk.pass(coordinator, {});
    EXPECT_DOUBLE_EQ(coordinator.engine().clock(), 0.2) << "no cat offered, no run";
    EXPECT_EQ(desk.reducedMotionReads, 1);
}

TEST(HissBattleCoordinator, AGrabClearsThePoseAtOnceAndTheDraggedCatIsSampledUnavailable) {
    CatDesk desk;
    GagCreature& crankles = desk.add(Identity::crankles, 0);
    GagCreature& tiny = desk.add(Identity::tinyFury, 300);
    HissBattleCoordinator coordinator(desk.reader());
    desk.pass(coordinator, {&crankles, &tiny});
    ASSERT_TRUE(model(crankles).hissPose().has_value());

    // Dragging is set before the notice, so the next pass samples Crankles as unavailable.
    crankles.dragging = true;
    coordinator.participantBeganDirectManipulation(crankles);
    EXPECT_FALSE(model(crankles).hissPose().has_value());
    // The grab clears the model's pose at once. The engine only stops on the following pass, once
    // the dragged cat is sampled.
    EXPECT_TRUE(coordinator.engine().isPlaying()) << "the engine is not told";
    EXPECT_EQ(desk.pass(coordinator, {&crankles, &tiny}), (std::vector<bool>{false, false}));
    EXPECT_FALSE(coordinator.engine().isPlaying());

    // Removal clears the same way, for any spring-mounted cat.
    GagCreature& lord = desk.add(Identity::lordVoid, 600);
    model(lord).setHissPose(SilentAgreementPose{});
    coordinator.participantRemoved(lord);
    EXPECT_FALSE(model(lord).hissPose().has_value());
}

TEST(HissBattleCoordinator, TheSpeciesSwitchKeepsCranklesOutAndRemovingItLetsHimIn) {
    CatDesk desk;
    GagCreature& crankles = desk.add(Identity::crankles, 0);
    GagCreature& tiny = desk.add(Identity::tinyFury, 300);
    HissBattleCoordinator coordinator(desk.reader());
    InMemoryPreferencesSuite defaults;
    // What the cat's host does on every frame.
    const auto pushSwitch = [&] {
        // This mirrors the host's per-frame push: it reads the stored key through the store and
        // hands the result to the model.
        model(crankles).setHissBattleEnabled(SpringLoadedHissBattleStore::isEnabled("crankles", defaults));
    };

    ASSERT_TRUE(defaults.set("glimmet.crankles.hiss-battle", false));
    pushSwitch();
    // Three passes with the switch off never start the engine, so Crankles never gets a pose.
    for (int i = 0; i < 3; ++i) desk.pass(coordinator, {&crankles, &tiny});
    EXPECT_FALSE(coordinator.engine().isPlaying());
    EXPECT_FALSE(model(crankles).hissPose().has_value());

    ASSERT_TRUE(defaults.remove("glimmet.crankles.hiss-battle"));
    pushSwitch();
    // Once the key is removed, the store reads the switch as enabled. The very next pass then
    // starts the battle with Crankles hissing.
    EXPECT_EQ(desk.pass(coordinator, {&crankles, &tiny}), (std::vector<bool>{true, false}));
    EXPECT_TRUE(model(crankles).hissPose().has_value());
}

TEST(HissBattleCoordinator, DismissStartsTheEngineOverAndFillsTheRostersSlotOnce) {
    CatDesk desk;
    GagCreature& crankles = desk.add(Identity::crankles, 0);
    GagCreature& tiny = desk.add(Identity::tinyFury, 300);
    HissBattleCoordinator coordinator(desk.reader());
    desk.pass(coordinator, {&crankles, &tiny}, {0.3});
    ASSERT_TRUE(coordinator.engine().isPlaying());
    coordinator.dismiss();
    // After dismiss, the engine equals a freshly built one.
    EXPECT_EQ(coordinator.engine(), HissBattleEngine());
    EXPECT_FALSE(coordinator.advancedThisPass());

    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{}, hub};
    // Installation puts all four coordinators on a real roster that uses a world observation hub.
    installSpringLoadedGagCoordinators(roster);
    auto* yawn = GreatYawnCoordinator::installed(roster);
    ASSERT_NE(yawn, nullptr);
    ASSERT_NE(HissBattleCoordinator::installed(roster), nullptr);
    ASSERT_NE(RoyalRivalryCoordinator::installed(roster), nullptr);
    ASSERT_NE(SilentAgreementCoordinator::installed(roster), nullptr);
    // A second install keeps the coordinators already there: the same yawn coordinator pointer
    // comes back.
    installSpringLoadedGagCoordinators(roster);
    EXPECT_EQ(GreatYawnCoordinator::installed(roster), yawn);
}

TEST(GreatYawnCoordinator, ACatThatSpringsIsDrivenWithoutAPoseAndAFarCatIsGivenBack) {
    CatDesk desk;
    GagCreature& grumbleton = desk.add(Identity::grumbleton, 0);
    GagCreature& tiny = desk.add(Identity::tinyFury, 300);
    // At x 5000 this Lord Void is far from the other two cats, and the first pass gives it back.
    GagCreature& far = desk.add(Identity::lordVoid, 5000);
    GreatYawnCoordinator coordinator(desk.reader());
    // A pose left over from before: the pass gives the far cat back.
    model(far).setYawnPose(GreatYawn::lordVoidPose);

    const auto first = desk.pass(coordinator, {&grumbleton, &tiny, &far});
    EXPECT_EQ(first, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(model(grumbleton).yawnPose(), GreatYawn::grumbletonPose);
    EXPECT_FALSE(model(far).yawnPose().has_value());

    // Tiny Fury resists, yawns, then springs up: driven in that pass, with no pose.
    bool sprang = false;
    // The loop runs up to 400 passes of 0.05 s, about 20 seconds of gag time.
    for (int i = 0; i < 400 && !sprang; ++i) {
        const bool hadPose = model(tiny).yawnPose().has_value();
        const auto answers = desk.pass(coordinator, {&grumbleton, &tiny, &far}, {0.05});
        // The cat counts as having sprung when it held a pose before the pass, was driven in that
        // pass, and has no pose after it.
        sprang = hadPose && answers[1] && !model(tiny).yawnPose().has_value();
    }
    EXPECT_TRUE(sprang);
}

TEST(RoyalRivalryCoordinator, HandlesOnlyItsTwoCatsAndDoesNotAdvanceWithoutThem) {
    CatDesk desk;
    GagCreature& grumbleton = desk.add(Identity::grumbleton, 0);
    RoyalRivalryCoordinator coordinator(desk.reader());
    // Grumbleton is not one of the rivalry's two cats. A pass with only him neither reads reduce
    // motion nor changes the engine.
    EXPECT_FALSE(coordinator.handles(grumbleton));
    desk.pass(coordinator, {&grumbleton});
    EXPECT_EQ(coordinator.engine(), RoyalRivalryEngine());
    EXPECT_EQ(desk.reducedMotionReads, 0);

    GagCreature& sir = desk.add(Identity::sirHissington, 300);
    GagCreature& princess = desk.add(Identity::princessDispleasure, 600);
    bool posed = false;
    // The rivalry may take a few passes to pose Sir Hissington or Princess Displeasure, so the
    // loop allows up to 10.
    for (int i = 0; i < 10 && !posed; ++i) {
        const auto answers = desk.pass(coordinator, {&grumbleton, &sir, &princess});
        posed = answers[1] || answers[2];
    }
    EXPECT_TRUE(posed);
    EXPECT_TRUE(coordinator.engine().isActive());
    EXPECT_TRUE(model(sir).rivalryPose() || model(princess).rivalryPose());

    // A grab clears the pose of one of the two, never of another cat.
    model(grumbleton).setRivalryPose(RoyalRivalryPose{});
    // Grumbleton's pose, set by hand, survives a grab because the rivalry coordinator does not
    // handle him.
    coordinator.participantBeganDirectManipulation(grumbleton);
    EXPECT_TRUE(model(grumbleton).rivalryPose().has_value());
    model(sir).setRivalryPose(RoyalRivalryPose{});
    coordinator.participantBeganDirectManipulation(sir);
    EXPECT_FALSE(model(sir).rivalryPose().has_value());
}

TEST(SilentAgreementCoordinator, PosesLordVoidAndGrumbletonAndLeavesOtherCatsFree) {
    CatDesk desk;
    GagCreature& crankles = desk.add(Identity::crankles, 900);
    GagCreature& lord = desk.add(Identity::lordVoid, 0);
    GagCreature& grumbleton = desk.add(Identity::grumbleton, 300);
    SilentAgreementCoordinator coordinator(desk.reader());
    // This coordinator handles Crankles, yet it never gives him an agreement pose.
    EXPECT_TRUE(coordinator.handles(crankles));
    std::vector<bool> answers;
    // Passes repeat, up to 10, until Lord Void's answer is true.
    for (int i = 0; i < 10 && !(answers.size() == 3 && answers[1]); ++i) {
        answers = desk.pass(coordinator, {&crankles, &lord, &grumbleton});
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(model(lord).agreementPose().has_value());
    EXPECT_TRUE(model(grumbleton).agreementPose().has_value());
    EXPECT_FALSE(model(crankles).agreementPose().has_value());
}

}  // namespace
}  // namespace glimmets
