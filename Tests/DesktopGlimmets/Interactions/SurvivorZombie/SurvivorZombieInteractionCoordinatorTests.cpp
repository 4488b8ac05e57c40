// Survivors against zombies: the pairing, the distances each side keeps, the scripted fight and its
// random winner, the aftermath on the loser with its markers, and the user's ways into it.

#include "Interactions/SurvivorZombie/SurvivorZombieInteractionCoordinator.h"

#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"

#include "SurvivorZombieTestCreatures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using namespace survivorzombietest;
using Coordinator = SurvivorZombieInteractionCoordinator;
using Phase = Coordinator::EncounterPhase;
using OutcomePhase = SurvivorZombieOutcomeSession::Phase;
using Event = SurvivorZombieActivityEvent;

// The markers and conversions as a host would show them, by participant.
struct Marks {
    // Each map keeps the last value the host was given for a participant; reading one that was
    // never set through operator[] inserts and answers false, so the tests can check a hidden
    // marker without a prior call.
    std::map<const GlimmetInteractionParticipant*, bool> mound, save, restore;
    // Only participants entered here answer with a species id; every other one gets std::nullopt,
    // which the coordinator sees as a zombie not made from a survivor.
    std::map<const GlimmetInteractionParticipant*, std::string> convertedFrom;
    // Kept as a list, not a set, so that a second request for the same participant shows up as a
    // second entry and the once-only checks can count it.
    std::vector<const GlimmetInteractionParticipant*> conversions;

    // The callbacks capture this, so the Marks object must stay where it is for as long as the
    // coordinator built from it is alive.
    Coordinator::Host host() {
        return {
            .setBurialMoundVisible = [this](GlimmetInteractionParticipant& p, bool v) { mound[&p] = v; },
            .setSurvivorSaveVisible = [this](GlimmetInteractionParticipant& p, bool v) { save[&p] = v; },
            .setSurvivorRestoreVisible = [this](GlimmetInteractionParticipant& p, bool v) { restore[&p] = v; },
            .convertedFromSurvivorSpeciesId = [this](const GlimmetInteractionParticipant& p) -> std::optional<std::string> {
                const auto found = convertedFrom.find(&p);
                if (found == convertedFrom.end()) return std::nullopt;
                return found->second;
            },
            .requestSurvivorConversion = [this](GlimmetInteractionParticipant& p) { conversions.push_back(&p); },
        };
    }
};

// Quick aftermaths, so that a test sees them through.
SurvivorTuning quickSurvivor(SurvivorProfile profile) {
    // The preset is kept and only the turning time is cut to 3, so a downed survivor finishes
    // turning inside the few seconds the tests wait for it.
    SurvivorTuning tuning = SurvivorTuning::preset(profile);
    tuning.turningDuration = 3;
    return tuning;
}
// Same for the zombie: a burial of 3 ends within the 4 seconds the fight test allows for rising,
// where the preset burial outlasts a test.
ZombieTuning quickZombie(ZombieProfile profile) {
    ZombieTuning tuning = ZombieTuning::preset(profile);
    tuning.buriedDuration = 3;
    return tuning;
}

// The activity log is reached through static calls, so each test clears it first; otherwise events
// from an earlier test would be counted.
struct EncounterFixture : testing::Test {
    void SetUp() override { SurvivorZombieActivityLog::reset(); }

    // The coordinator's random draw reads this field each time, so a test can set the fight's
    // outcome at any point before it resolves.
    double draw = 0.0;
    Marks marks;
    // Declared after draw and marks, so both exist before the lambda and the host callbacks are
    // built from them.
    Coordinator coordinator{[this] { return draw; }, marks.host()};

    // Any phase but idle counts as a fight in progress.
    bool fighting() const { return coordinator.encounterPhase() != Phase::idle; }
    // Rounds to whole passes of 0.05 s: 1.4 s gives 28 passes, 7.8 s gives 156.
    void run(const std::vector<Creature*>& creatures, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) runPass(coordinator, creatures, 0.05);
    }
    // One tick of the creature alone, after the pass begins with all of them.
    bool tickAlone(Creature& creature, const std::vector<Creature*>& creatures, double deltaTime = 0.05) {
        // Creature pointers convert to participant pointers, giving the coordinator the whole
        // roster even though only one creature is ticked.
        std::vector<GlimmetInteractionParticipant*> participants(creatures.begin(), creatures.end());
        coordinator.beginWorldInteractionPass(participants);
        // Answers whether the coordinator drove this creature on this tick.
        return coordinator.tick({creature, participants}, deltaTime);
    }
};

// Near is 150 from the zombie and far is 350, both inside 520; with one zombie only one pair
// forms, and it must be the closer one.
TEST_F(EncounterFixture, PairsAreTheOptimalAssignmentWithin520KeptTo600) {
    auto near = survivorAt(SurvivorProfile::scout, 600);
    auto far = survivorAt(SurvivorProfile::scrapper, 100);
    auto zombie = zombieAt(ZombieProfile::shambler, 450);
    // Far is listed first, so the pairing cannot simply take the first survivor it meets.
    std::vector<GlimmetInteractionParticipant*> all{far.get(), near.get(), zombie.get()};
    coordinator.beginWorldInteractionPass(all);
    EXPECT_EQ(coordinator.pairCount(), 1u);
    EXPECT_EQ(coordinator.assignedZombie(*near), zombie->participantId()) << "150 beats 350";
    EXPECT_FALSE(coordinator.assignedZombie(*far).has_value());

    // Now 600 from near and 1100 from far: the existing pair is kept at the limit, and at 1201 it
    // is dropped and cannot reform, since 601 exceeds 520.
    centreAt(*zombie, 1200);
    coordinator.beginWorldInteractionPass(all);
    EXPECT_EQ(coordinator.assignedSurvivor(*zombie), near->participantId()) << "exactly 600 apart is kept";
    centreAt(*zombie, 1201);
    coordinator.beginWorldInteractionPass(all);
    EXPECT_EQ(coordinator.pairCount(), 0u) << "601 apart is dropped and too far to pair anew";

    // Locked for a pair beat, or beaten, a creature takes no part.
    centreAt(*zombie, 450);
    // Locking near in a pair beat leaves far, 350 away, as the only survivor that can be paired.
    survivorModel(*near).beginWave(1);
    coordinator.beginWorldInteractionPass(all);
    EXPECT_EQ(coordinator.assignedZombie(*far), zombie->participantId());
    // With the only zombie beaten there is no one left to pair.
    zombieModel(*zombie).beginOutcomeDefeat();
    coordinator.beginWorldInteractionPass(all);
    EXPECT_EQ(coordinator.pairCount(), 0u);
}

// The zombie stands to the right, so a negative move is the survivor backing away and a positive
// one is it closing in; each case is a single 0.05 s tick.
TEST_F(EncounterFixture, SurvivorsKeepTheirDistanceAndZombiesCloseInWhileAlert) {
    struct SurvivorCase {
        SurvivorProfile profile;
        double distance;
        double move;
    };
    const SurvivorCase survivorCases[] = {
        {SurvivorProfile::scout, 200, -2.6},     {SurvivorProfile::scout, 211.5, -0.5},
        {SurvivorProfile::scout, 400, 0},        {SurvivorProfile::scrapper, 100, -1.4},
        {SurvivorProfile::scrapper, 150, 0},     {SurvivorProfile::scrapper, 300, 2.9},
        {SurvivorProfile::scrapper, 169, 1},
    };
    for (const SurvivorCase& c : survivorCases) {
        // A new coordinator for each case, so no pairing or paired time carries over between
        // cases.
        Coordinator fresh{[] { return 0.0; }, marks.host()};
        auto survivor = survivorAt(c.profile, 1000);
        auto zombie = zombieAt(ZombieProfile::shambler, 1000 + c.distance);
        std::vector<GlimmetInteractionParticipant*> all{survivor.get(), zombie.get()};
        fresh.beginWorldInteractionPass(all);
        fresh.tick({*survivor, all}, 0.05);
        EXPECT_NEAR(centreX(*survivor) - 1000, c.move, 1e-9) << "distance " << c.distance;
        // One tick of paired time is far short of the 1.5 s wait, so only movement is tested here.
        EXPECT_EQ(fresh.encounterPhase(), Phase::idle) << "the first encounter waits 1.5 s";
    }

    struct ZombieCase {
        ZombieProfile profile;
        double distance;
        double move;
    };
    // The zombie starts to the right of the survivor, so a negative move is toward it; a shambler
    // at 150 holds its place while a rusher at 148 still moves.
    const ZombieCase zombieCases[] = {
        {ZombieProfile::rusher, 300, -2.7},   {ZombieProfile::rusher, 240, -6.3},
        {ZombieProfile::rusher, 148, -2},     {ZombieProfile::shambler, 300, -2.2},
        {ZombieProfile::shambler, 200, -2.2}, {ZombieProfile::shambler, 150, 0},
    };
    for (const ZombieCase& c : zombieCases) {
        Coordinator fresh{[] { return 0.0; }, marks.host()};
        auto survivor = survivorAt(SurvivorProfile::scout, 1000);
        auto zombie = zombieAt(c.profile, 1000 + c.distance);
        std::vector<GlimmetInteractionParticipant*> all{survivor.get(), zombie.get()};
        fresh.beginWorldInteractionPass(all);
        fresh.tick({*zombie, all}, 0.05);
        // Measured from the zombie's own start at 1000 plus the distance.
        EXPECT_NEAR(centreX(*zombie) - 1000 - c.distance, c.move, 1e-9) << "distance " << c.distance;
        EXPECT_EQ(zombieModel(*zombie).state(), ZombieState::alert);
    }

    // A zombie that is reaching is not alert and stays where it is.
    auto survivor = survivorAt(SurvivorProfile::scout, 1000);
    auto zombie = zombieAt(ZombieProfile::rusher, 1300);
    // Reaching takes the zombie out of the alert state, so the exact comparison checks it did not
    // move at all.
    zombieModel(*zombie).beginReach(-1);
    std::vector<Creature*> both{survivor.get(), zombie.get()};
    tickAlone(*zombie, both);
    EXPECT_EQ(centreX(*zombie), 1300);
}

// Without ground gravity a survivor roams the whole screen. Paired with a zombie on another height, the
// pair meets and fights all the same; with the floor locked the zombie keeps to its own height.
TEST_F(EncounterFixture, APairOnDifferentHeightsMeetsUnlessTheFloorIsLocked) {
    // The heights are frame y values; the cases swap which of the pair is raised and whether the
    // zombie is held to the floor.
    struct Case {
        const char* name;
        double survivorY;
        double zombieY;
        bool floorLocked;
    };
    const Case cases[] = {
        {"the scout high above a rusher on the floor", 420, 0, false},
        {"the rusher high above the scout", 0, 420, false},
        {"the scout above, the floor locked", 420, 0, true},
    };
    for (const Case& c : cases) {
        SurvivorZombieActivityLog::reset();
        Coordinator fresh{[] { return 0.0; }, marks.host()};
        auto scout = survivorAt(SurvivorProfile::scout, 1000);
        auto rusher = zombieAt(ZombieProfile::rusher, 1300);
        scout->frame.y = c.survivorY;
        rusher->frame.y = c.zombieY;
        // The roaming context gives the zombie a 1920 by 1080 screen, its current position, its
        // 104 by 80 size and the floor-lock flag.
        zombieModel(*rusher).updateRoamingContext(
            {DesktopRect{0, 0, 1920, 1080}, {rusher->frame.x, rusher->frame.y}, {104, 80}, c.floorLocked});
        std::vector<Creature*> both{scout.get(), rusher.get()};
        runPass(fresh, both);
        ASSERT_EQ(fresh.pairCount(), 1u) << c.name;

        // The rusher covers the height at its approach speed; the fight then takes about 5 s.
        const bool met = runUntil(fresh, both, 12, [&] { return fresh.encounterPhase() != Phase::idle; });
        const bool resolved = runUntil(fresh, both, 8, [&] { return !SurvivorZombieActivityLog::recordedEvents().empty(); });
        // With the floor locked only the zombie's height is checked; whether the pair met is not
        // asserted.
        if (c.floorLocked) {
            EXPECT_EQ(rusher->frame.y, c.zombieY) << c.name << ": ground gravity keeps it on the floor";
        } else {
            EXPECT_TRUE(met) << c.name;
            EXPECT_TRUE(resolved) << c.name;
            EXPECT_NEAR(rusher->frame.midY(), scout->frame.midY(), 1e-9) << c.name << ": on the scout's height";
        }
    }
}

// Runs passes until the fight resolves, noting each phase's entry and the nudges at each change.
struct FightLog {
    // Each phase is appended as it is entered, so the list is the order of the fight.
    std::vector<Phase> phases;
    // Centre x change over the pass that entered each phase; a phase entered twice keeps only its
    // last change.
    std::map<Phase, double> zombieMoveOnEntry;
    std::map<Phase, double> survivorMoveOnEntry;
};

// At most 400 passes of 0.05 s, that is 20 s; the loop ends on the first change back to idle, so
// calling it while idle runs the whole next fight.
FightLog fightThrough(EncounterFixture& f, Creature& survivor, Creature& zombie, const std::vector<Creature*>& all) {
    FightLog log;
    for (int i = 0; i < 400; ++i) {
        const Phase before = f.coordinator.encounterPhase();
        const double zx = centreX(zombie);
        const double sx = centreX(survivor);
        runPass(f.coordinator, all, 0.05);
        const Phase after = f.coordinator.encounterPhase();
        if (after != before) {
            log.phases.push_back(after);
            log.zombieMoveOnEntry[after] = centreX(zombie) - zx;
            log.survivorMoveOnEntry[after] = centreX(survivor) - sx;
            if (after == Phase::idle) break;
        }
    }
    return log;
}

// The scout at 500 faces the rusher at 700, so the rusher's knockback is positive and the scout's
// is negative.
TEST_F(EncounterFixture, TheFightRunsItsPhasesAndABeatenZombieFallsLiesBuriedAndRises) {
    auto scout = survivorAt(SurvivorProfile::scout, 500, quickSurvivor(SurvivorProfile::scout));
    auto rusher = zombieAt(ZombieProfile::rusher, 700, quickZombie(ZombieProfile::rusher));
    std::vector<Creature*> both{scout.get(), rusher.get()};
    draw = 0.4199;  // below the scout's 0.42 against a rusher

    // 28 passes give 1.4 s of paired time, just short of the 1.5 s needed before the notice phase.
    run(both, 1.4);
    EXPECT_FALSE(fighting()) << "1.5 s of paired time first";
    const FightLog log = fightThrough(*this, *scout, *rusher, both);
    const std::vector<Phase> expected{Phase::notice,    Phase::squareOff,     Phase::survivorWindup,
                                      Phase::survivorSwing, Phase::zombieHit, Phase::zombieCounter,
                                      Phase::survivorHit, Phase::resolve,       Phase::idle};
    ASSERT_EQ(log.phases, expected);
    EXPECT_NEAR(log.zombieMoveOnEntry.at(Phase::zombieHit), 32.4, 1e-9) << "the scout's swing knocks it away";
    EXPECT_NEAR(log.survivorMoveOnEntry.at(Phase::survivorHit), -20, 1e-9) << "the rusher's counter knocks it back";
    // The cooldown of 8 begins when the fight resolves.
    EXPECT_EQ(coordinator.encounterCooldownRemaining(), 8);
    EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::victory);
    ASSERT_NE(coordinator.liveOutcome(*rusher), nullptr);
    EXPECT_EQ(coordinator.liveOutcome(*rusher)->session.phase, OutcomePhase::zombieFall);
    EXPECT_EQ(zombieModel(*rusher).state(), ZombieState::falling);
    EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents(),
              std::vector<Event>{Event::encounterResolved(SurvivorZombieEncounterWinner::survivor)});

    // Clicking the mound before the zombie lies buried does nothing.
    coordinator.wakeBuriedZombieEarly(*rusher);
    EXPECT_EQ(coordinator.liveOutcome(*rusher)->session.phase, OutcomePhase::zombieFall);

    ASSERT_TRUE(runUntil(coordinator, both, 2, [&] { return zombieModel(*rusher).state() == ZombieState::buried; }));
    EXPECT_TRUE(marks.mound[rusher.get()]);
    ASSERT_TRUE(runUntil(coordinator, both, 4, [&] { return zombieModel(*rusher).state() == ZombieState::rising; }));
    EXPECT_FALSE(marks.mound[rusher.get()]);
    ASSERT_TRUE(runUntil(coordinator, both, 2, [&] { return coordinator.liveOutcome(*rusher) == nullptr; }));
    EXPECT_FALSE(zombieModel(*rusher).isOutcomeInteractionLocked());
    // marks.convertedFrom has no entry for this rusher, so the host answers nullopt.
    EXPECT_FALSE(marks.restore[rusher.get()]) << "a zombie not made from a survivor shows no restore marker";
}

TEST_F(EncounterFixture, TheMoundWakesTheZombieOnlyWhileItLiesBuried) {
    auto scrapper = survivorAt(SurvivorProfile::scrapper, 500);
    auto shambler = zombieAt(ZombieProfile::shambler, 660);
    std::vector<Creature*> both{scrapper.get(), shambler.get()};
    // A draw of 0 is below every chance in the table, so the survivor wins.
    draw = 0;
    ASSERT_TRUE(runUntil(coordinator, both, 20, [&] { return zombieModel(*shambler).state() == ZombieState::buried; }));
    run(both, 1);
    // Without quickZombie the preset burial lasts far longer than the one second run here.
    EXPECT_EQ(zombieModel(*shambler).state(), ZombieState::buried) << "it lies there for two minutes";
    coordinator.wakeBuriedZombieEarly(*shambler);
    EXPECT_EQ(zombieModel(*shambler).state(), ZombieState::rising);
    EXPECT_FALSE(marks.mound[shambler.get()]);
    EXPECT_EQ(coordinator.liveOutcome(*shambler)->session.phase, OutcomePhase::zombieRising);
    // The log now holds the resolved fight and the early waking, hence the count of 2 after a
    // second click.
    EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents().back(), Event::burialWokenEarly());
    coordinator.wakeBuriedZombieEarly(*shambler);
    EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents().size(), 2u) << "a second click does nothing";
}

TEST_F(EncounterFixture, ABeatenSurvivorIsDownedTurnsAndIsConvertedOnce) {
    auto scrapper = survivorAt(SurvivorProfile::scrapper, 500, quickSurvivor(SurvivorProfile::scrapper));
    auto shambler = zombieAt(ZombieProfile::shambler, 660);
    std::vector<Creature*> both{scrapper.get(), shambler.get()};
    // 0.58 is exactly the scrapper's chance against a shambler, and a draw equal to the chance
    // goes to the zombie.
    draw = 0.58;  // a draw equal to the chance is the zombie's
    fightThrough(*this, *scrapper, *shambler, both);
    ASSERT_NE(coordinator.liveOutcome(*scrapper), nullptr);
    EXPECT_EQ(survivorModel(*scrapper).state(), SurvivorState::downed);
    // The save marker shows while the survivor is downed and stays on while it turns.
    EXPECT_TRUE(marks.save[scrapper.get()]);
    ASSERT_TRUE(runUntil(coordinator, both, 2, [&] { return survivorModel(*scrapper).state() == SurvivorState::turning; }));
    EXPECT_TRUE(marks.save[scrapper.get()]);
    ASSERT_TRUE(runUntil(coordinator, both, 4, [&] { return !marks.conversions.empty(); }));
    EXPECT_EQ(marks.conversions, std::vector<const GlimmetInteractionParticipant*>{scrapper.get()});
    EXPECT_FALSE(marks.save[scrapper.get()]);
    EXPECT_EQ(coordinator.liveOutcome(*scrapper), nullptr) << "nothing left to save";
    // A further second of passes must not request a second conversion.
    run(both, 1);
    EXPECT_EQ(marks.conversions.size(), 1u);
}

TEST_F(EncounterFixture, ASavedOrGrabbedSurvivorIsNeverConverted) {
    for (const bool grab : {false, true}) {
        // A draw of 0.99 is above every chance in the table, so the zombie wins. marks is shared
        // by both iterations, so the final check also covers the first.
        Coordinator fresh{[] { return 0.99; }, marks.host()};
        auto scout = survivorAt(SurvivorProfile::scout, 500, quickSurvivor(SurvivorProfile::scout));
        auto shambler = zombieAt(ZombieProfile::shambler, 680);
        std::vector<Creature*> both{scout.get(), shambler.get()};
        for (int i = 0; i < 400 && !fresh.liveOutcome(*scout); ++i) runPass(fresh, both, 0.05);
        ASSERT_NE(fresh.liveOutcome(*scout), nullptr);
        for (int i = 0; i < 20 && survivorModel(*scout).state() != SurvivorState::turning; ++i) runPass(fresh, both, 0.05);
        ASSERT_EQ(survivorModel(*scout).state(), SurvivorState::turning) << "saving works while it turns too";
        if (grab) {
            // The dragging flag is set before the coordinator is told, as a host would have it
            // during a grab.
            scout->dragging = true;
            fresh.participantBeganDirectManipulation(*scout);
        } else {
            fresh.rescueInfectedSurvivor(*scout);
            EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::idle);
            EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents().back(), Event::survivorRescuedFromInfection());
        }
        EXPECT_EQ(fresh.liveOutcome(*scout), nullptr);
        EXPECT_FALSE(marks.save[scout.get()]);
        // 100 passes, 5 s, is longer than the shortened turning, so any conversion still pending
        // would have been requested by now.
        for (int i = 0; i < 100; ++i) runPass(fresh, both, 0.05);
        EXPECT_TRUE(marks.conversions.empty()) << (grab ? "grabbed" : "saved");
    }
}

TEST_F(EncounterFixture, TheWinChanceDependsOnBothProfiles) {
    struct Case {
        SurvivorProfile survivor;
        ZombieProfile zombie;
        double chance;
    };
    const Case cases[] = {{SurvivorProfile::scout, ZombieProfile::shambler, 0.52},
                          {SurvivorProfile::scout, ZombieProfile::rusher, 0.42},
                          {SurvivorProfile::scrapper, ZombieProfile::shambler, 0.58},
                          {SurvivorProfile::scrapper, ZombieProfile::rusher, 0.48}};
    for (const Case& c : cases) {
        // Just below the chance the survivor wins; exactly at it the zombie wins, as traced in the
        // scrapper test.
        for (const double offset : {-1e-9, 0.0}) {
            // The lambda captures c and offset by reference; both stay alive for as long as this
            // coordinator exists.
            Coordinator fresh{[&] { return c.chance + offset; }, marks.host()};
            auto survivor = survivorAt(c.survivor, 500);
            auto zombie = zombieAt(c.zombie, 660);
            std::vector<Creature*> both{survivor.get(), zombie.get()};
            // Stops at the first outcome, so only the winner of the first fight is read.
            for (int i = 0; i < 400 && fresh.liveOutcomes().empty(); ++i) runPass(fresh, both, 0.05);
            // Only a beaten zombie gets an outcome, so its presence means the survivor won.
            const bool survivorWon = fresh.liveOutcome(*zombie) != nullptr;
            EXPECT_EQ(survivorWon, offset < 0) << c.chance << (offset < 0 ? " just below" : " exactly");
        }
    }
}

TEST_F(EncounterFixture, DraggingAFighterEndsTheEncounterAndStartsTheCooldown) {
    auto scout = survivorAt(SurvivorProfile::scout, 500);
    auto rusher = zombieAt(ZombieProfile::rusher, 700);
    std::vector<Creature*> both{scout.get(), rusher.get()};
    // The drag is started in the middle of the fight, at the square-off.
    ASSERT_TRUE(runUntil(coordinator, both, 3, [&] { return coordinator.encounterPhase() == Phase::squareOff; }));
    rusher->dragging = true;
    coordinator.participantBeganDirectManipulation(*rusher);
    EXPECT_FALSE(fighting());
    EXPECT_EQ(coordinator.encounterCooldownRemaining(), 8);
    EXPECT_FALSE(survivorModel(*scout).isCombatInteractionLocked());
    EXPECT_FALSE(zombieModel(*rusher).isCombatInteractionLocked());
    rusher->dragging = false;
    // 156 passes, 7.8 s, stay inside the 8 s cooldown; the next 8 passes carry it past 8 s, and a
    // new fight starts.
    run(both, 7.8);
    EXPECT_FALSE(fighting());
    run(both, 0.4);
    EXPECT_TRUE(fighting());
}

TEST_F(EncounterFixture, AZombieMadeFromASurvivorShowsItsRestoreMarkerUnlessBeaten) {
    // 1400 apart, beyond pairing range, so the restore marker is tested without a fight.
    auto scout = survivorAt(SurvivorProfile::scout, 100);
    auto rusher = zombieAt(ZombieProfile::rusher, 1500);
    std::vector<Creature*> both{scout.get(), rusher.get()};
    marks.convertedFrom[rusher.get()] = "survivor-scout";
    runPass(coordinator, both);
    EXPECT_TRUE(marks.restore[rusher.get()]);
    // A hidden zombie shows no marker; once it is visible again, being beaten still keeps the
    // marker off.
    rusher->visible = false;
    runPass(coordinator, both);
    EXPECT_FALSE(marks.restore[rusher.get()]);
    rusher->visible = true;
    zombieModel(*rusher).beginOutcomeDefeat();
    runPass(coordinator, both);
    EXPECT_FALSE(marks.restore[rusher.get()]);
}

}  // namespace
}  // namespace glimmets
