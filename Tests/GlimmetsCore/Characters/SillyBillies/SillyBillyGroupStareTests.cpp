/*
 * Checks the group-stare engine through its tick, interrupt, active and previouslyFallen calls,
 * feeding it whole goat lists built by the small helpers below. Each tick returns the running
 * stare or nullptr. A stare starts when a goat of an accepted species is newly seen fainting and
 * unheld while at least one other goat stands idle. It holds the starers, the target's id and x, a
 * remaining time that ticks count down, and one offset per starer. The engine remembers each goat
 * it has seen fall, so a goat still lying down never starts a second stare for the same faint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Characters/SillyBillies/SillyBillyGroupStareEngine.h"

using namespace glimmets;

namespace {

using StareGoat = SillyBillyGroupStareGoat;
using StareGoats = std::vector<StareGoat>;
using Engine = SillyBillyGroupStareEngine;
using IDs = std::vector<SillyBillyGoatID>;

// Builds a standing idle goat: only the first of the three flags is set. The default species is
// one the engine accepts as a starer.
StareGoat idle(std::string id, double x, std::string species = "sb-earl") {
    return StareGoat{std::move(id), std::move(species), x, true, false, false};
}

// Builds a fainting goat: only the third flag is set. The default species is one the engine
// accepts as a target.
StareGoat fainting(std::string id, double x, std::string species = "sb-tippy") {
    return StareGoat{std::move(id), std::move(species), x, false, false, true};
}

// All three flags are clear, so the engine counts this goat neither as idle nor as fallen.
StareGoat walking(std::string id, double x) { return StareGoat{std::move(id), "sb-earl", x, false, false, false}; }

// Sets isGrabbed on a copy. In the tests below, a held goat never falls and never stares.
StareGoat grabbed(StareGoat goat) {
    goat.isGrabbed = true;
    return goat;
}

// One tick of 40 ms. The stare's 1.1 s counts down by it: 1.1 / 0.04 = 27.5, so 27 ticks return a
// stare and the 28th ends it.
constexpr double step = 0.04;

// The fallen goat t at 0 with two idle goats on either side, seen standing first.
const StareGoats standing = {idle("t", 0, "sb-tippy"), idle("a", -100), idle("b", 80)};
// The same places as standing, but t is now fainting. Each starer's face value is the target's x
// minus its own: a at -100 gives 100, and b at 80 gives -80.
const StareGoats fallen = {fainting("t", 0), idle("a", -100), idle("b", 80)};

// An engine with a stare at t that has just begun.
Engine staring() {
    // The first tick sees t standing and starts nothing. The second sees it fallen and starts the
    // stare, already taking one step off, so remaining is 1.06 on return.
    Engine engine;
    engine.tick(standing, step, false);
    EXPECT_NE(engine.tick(fallen, step, false), nullptr);
    return engine;
}

}  // namespace

TEST(SillyBillyGroupStare, AGoatThatFallsIsStaredAtByTheIdleGoats) {
    Engine engine;
    EXPECT_EQ(engine.tick(standing, step, false), nullptr);
    const SillyBillyGroupStare* stare = engine.tick(fallen, step, false);
    ASSERT_NE(stare, nullptr);
    // Starers are listed in id order. remaining is 1.1 - 0.04 = 1.06 because the tick that starts
    // the stare also counts its step.
    EXPECT_EQ(*stare, (SillyBillyGroupStare{{"a", "b"}, "t", 0, 1.1 - step, {{"a", 100}, {"b", -80}}}));
    // Pointer equality: active() hands back the same stare object that tick returned.
    EXPECT_EQ(engine.active(), stare);
    // t is recorded as fallen on the same tick its stare starts.
    EXPECT_EQ(engine.previouslyFallen(), IDs{"t"});
}

TEST(SillyBillyGroupStare, OfGoatsFallingInOneTickTheLeftmostThenTheSmallerIdIsStaredAt) {
    struct Case {
        const char* name;
        StareGoats goats;
        std::string target;
    };
    // Among goats fainting on one tick, the smallest x wins, and ties go to the smaller id. A goat
    // of species zira, or a held goat, is never a candidate even at the smallest x.
    const std::vector<Case> cases = {
        {"the leftmost", {fainting("p", 300), fainting("q", 100), idle("a", 0)}, "q"},
        {"equal x: the smaller id", {fainting("q", 100), fainting("p", 100), idle("a", 0)}, "p"},
        {"another species never falls", {fainting("z", 0, "zira"), fainting("q", 100), idle("a", 0)}, "q"},
        {"a held goat never falls", {grabbed(fainting("g", 0)), fainting("q", 100), idle("a", 0)}, "q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        const SillyBillyGroupStare* stare = engine.tick(c.goats, step, false);
        ASSERT_NE(stare, nullptr);
        EXPECT_EQ(stare->targetID, c.target);
        // The other goat that fell never gets a stare for that faint.
        while (engine.tick(c.goats, step, false) != nullptr) {
        }
        for (int i = 0; i < 10; ++i) EXPECT_EQ(engine.tick(c.goats, step, false), nullptr);
    }
}

TEST(SillyBillyGroupStare, NoStareWithoutANewlyFallenGoatOrAnIdleGoatToStare) {
    struct Case {
        const char* name;
        StareGoats goats;
    };
    // Each case lacks either a newly fallen goat or a starer. Walking goats, held idle goats,
    // other fainting goats and idle goats of species zira all fail to count as starers.
    const std::vector<Case> cases = {
        {"nobody fell", {idle("a", 0), walking("b", 10)}},
        {"only another species fell", {fainting("z", 0, "zira"), idle("a", 10)}},
        {"a held goat fainting", {grabbed(fainting("t", 0)), idle("a", 10)}},
        {"nobody idle",
         {fainting("t", 0), walking("a", 10), grabbed(idle("b", 20)), fainting("c", 30), idle("z", 40, "zira")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        EXPECT_EQ(engine.tick(c.goats, step, false), nullptr);
        EXPECT_EQ(engine.active(), nullptr);
    }
    // A faint that found nobody to stare never starts one later.
    Engine engine;
    // The faint is recorded even though nothing started. On the next tick t is therefore not newly
    // fallen, although an idle goat is now there to stare.
    engine.tick(cases.back().goats, step, false);
    EXPECT_EQ(engine.tick(StareGoats{fainting("t", 0), idle("a", 10)}, step, false), nullptr);
}

TEST(SillyBillyGroupStare, OfSevenIdleGoatsTheFiveFirstByIdStareWhereverTheyStand) {
    // Starers are capped at five and picked by id order, not by distance. So g5 at 3000 is kept
    // while g6 and g7 are left out.
    const StareGoats goats = {idle("g7", -900), idle("g3", 40),    idle("g5", 3000), fainting("t", 0),
                              idle("g1", 10),   idle("g6", -3000), idle("g2", -20),  idle("g4", 500)};
    Engine engine;
    const SillyBillyGroupStare* stare = engine.tick(goats, step, false);
    ASSERT_NE(stare, nullptr);
    EXPECT_EQ(stare->starerIDs, (IDs{"g1", "g2", "g3", "g4", "g5"}));
    // Each face is the target's x of 0 minus the starer's x: g1 at 10 gives -10, and g5 at 3000
    // gives -3000.
    EXPECT_EQ(stare->faces,
              (std::vector<SillyBillyGroupStareFace>{
                  {"g1", -10}, {"g2", 20}, {"g3", -40}, {"g4", -500}, {"g5", -3000}}));
}

TEST(SillyBillyGroupStare, AStarerAtTheTargetsXStaresWithoutAFace) {
    Engine engine;
    const SillyBillyGroupStare* stare =
        engine.tick(StareGoats{fainting("t", 50), idle("a", 50), idle("b", 0)}, step, false);
    ASSERT_NE(stare, nullptr);
    EXPECT_EQ(stare->starerIDs, (IDs{"a", "b"}));
    // b's face is 50 - 0 = 50. a stands at the target's x, so its offset is zero; it gets no face
    // entry but is still a starer.
    EXPECT_EQ(stare->faces, (std::vector<SillyBillyGroupStareFace>{{"b", 50}}));
}

TEST(SillyBillyGroupStare, AStareLasts27StepsOf40Milliseconds) {
    Engine engine = staring();
    // staring() already counted the first step. 26 more leave remaining at 1.1 - 27 × 0.04 = 0.02,
    // and the next tick passes zero and ends the stare.
    for (int i = 1; i <= 26; ++i) {
        const SillyBillyGroupStare* stare = engine.tick(fallen, step, false);
        ASSERT_NE(stare, nullptr) << i;
        EXPECT_EQ(stare->starerIDs, (IDs{"a", "b"}));
    }
    EXPECT_EQ(engine.tick(fallen, step, false), nullptr);
    EXPECT_EQ(engine.active(), nullptr);
    // The goat still lying there is not newly fallen.
    EXPECT_EQ(engine.tick(fallen, step, false), nullptr);
}

TEST(SillyBillyGroupStare, StepsThatAreNoStepsLeaveTheTimeAlone) {
    Engine engine = staring();
    // A zero or negative dt leaves remaining at 1.06, yet the stare is still returned as running.
    for (const double none : {0.0, -1.0}) {
        ASSERT_NE(engine.tick(fallen, none, false), nullptr);
        EXPECT_DOUBLE_EQ(engine.active()->remaining, 1.1 - step);
    }
}

TEST(SillyBillyGroupStare, TheTargetStaysTheTargetAndItsPlaceIsKeptWhenItGetsUp) {
    Engine engine = staring();
    // t stands again at x 30 but stays the target. targetX and faces keep the values from when the
    // stare began.
    const StareGoats up = {idle("t", 30, "sb-tippy"), idle("a", -100), idle("b", 80)};
    const SillyBillyGroupStare* stare = engine.tick(up, step, false);
    ASSERT_NE(stare, nullptr);
    EXPECT_EQ(stare->targetID, "t");
    EXPECT_EQ(stare->targetX, 0);
    EXPECT_EQ(stare->faces, (std::vector<SillyBillyGroupStareFace>{{"a", 100}, {"b", -80}}));
}

TEST(SillyBillyGroupStare, TheStareEndsWhenItsTargetIsHeldOrGone) {
    struct Case {
        const char* name;
        StareGoats goats;
    };
    // A held target, or one missing from the list, ends the stare on that very tick.
    const std::vector<Case> cases = {
        {"held", {grabbed(fainting("t", 0)), idle("a", -100), idle("b", 80)}},
        {"gone", {idle("a", -100), idle("b", 80)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine = staring();
        EXPECT_EQ(engine.tick(c.goats, step, false), nullptr);
        EXPECT_EQ(engine.active(), nullptr);
    }
}

TEST(SillyBillyGroupStare, StarersThatStopStandingIdleDropOutAndTheStareKeepsItsTime) {
    struct Case {
        const char* name;
        StareGoats goats;
    };
    // Any of these four changes removes a from both starerIDs and faces. remaining still drops by
    // the step, to 1.1 - 2 × 0.04 = 1.02.
    const std::vector<Case> cases = {
        {"walks", {fainting("t", 0), walking("a", -100), idle("b", 80)}},
        {"faints", {fainting("t", 0), fainting("a", -100, "sb-earl"), idle("b", 80)}},
        {"is held", {fainting("t", 0), grabbed(idle("a", -100)), idle("b", 80)}},
        {"is gone", {fainting("t", 0), idle("b", 80)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine = staring();
        const SillyBillyGroupStare* stare = engine.tick(c.goats, step, false);
        ASSERT_NE(stare, nullptr);
        EXPECT_EQ(stare->starerIDs, IDs{"b"});
        EXPECT_EQ(stare->faces, (std::vector<SillyBillyGroupStareFace>{{"b", -80}}));
        EXPECT_DOUBLE_EQ(stare->remaining, 1.1 - 2 * step);
        // Standing idle again does not bring it back into the stare.
        EXPECT_EQ(engine.tick(fallen, step, false)->starerIDs, IDs{"b"});
    }
}

TEST(SillyBillyGroupStare, AGoatThatFaintsDuringAStareNeverGetsOneForThatFaint) {
    Engine engine = staring();
    const StareGoats aFaints = {fainting("t", 0), fainting("a", -100, "sb-earl"), idle("b", 80)};
    // Runs t's stare out. a fainted while that stare ran and is marked fallen then, so the tick
    // after also returns nullptr.
    while (engine.tick(aFaints, step, false) != nullptr) {
    }
    EXPECT_EQ(engine.tick(aFaints, step, false), nullptr);
    // Once up again, a new faint is newly fallen.
    EXPECT_EQ(engine.tick(fallen, step, false), nullptr);
    // fallen had a standing idle, so this faint is new. a becomes the target with b as its only
    // starer, since t is still down.
    const SillyBillyGroupStare* stare = engine.tick(aFaints, step, false);
    ASSERT_NE(stare, nullptr);
    EXPECT_EQ(stare->targetID, "a");
    EXPECT_EQ(stare->starerIDs, IDs{"b"});
}

TEST(SillyBillyGroupStare, InterruptEndsAStareAtItsTargetAndDropsAStarer) {
    struct Case {
        const char* name;
        const char* goatID;
        bool goesOn;
        IDs starers;
        std::vector<SillyBillyGroupStareFace> faces;
    };
    // interrupt on the target ends the stare. On a starer it removes that goat from starerIDs and
    // faces. On an unknown id it changes nothing. In no case does it change previouslyFallen.
    const std::vector<Case> cases = {
        {"the target", "t", false, {}, {}},
        {"a starer", "a", true, {"b"}, {{"b", -80}}},
        {"neither", "x", true, {"a", "b"}, {{"a", 100}, {"b", -80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine = staring();
        const IDs before = engine.previouslyFallen();
        engine.interrupt(c.goatID);
        EXPECT_EQ(engine.previouslyFallen(), before);
        ASSERT_EQ(engine.active() != nullptr, c.goesOn);
        if (!c.goesOn) continue;
        EXPECT_EQ(engine.active()->starerIDs, c.starers);
        EXPECT_EQ(engine.active()->faces, c.faces);
    }

    // A stare left without starers goes on until its time is up.
    Engine engine = staring();
    engine.interrupt("a");
    engine.interrupt("b");
    // A stare with an empty starer list is still returned by tick while its time lasts.
    ASSERT_NE(engine.tick(fallen, step, false), nullptr);
    EXPECT_TRUE(engine.active()->starerIDs.empty());

    Engine idleEngine;
    // With no stare running, interrupt leaves the engine equal to a freshly made one.
    idleEngine.interrupt("t");
    EXPECT_EQ(idleEngine, Engine());
}

TEST(SillyBillyGroupStare, UnderReducedMotionNothingStartsNorDoFaintsFromThenLater) {
    Engine running = staring();
    // Turning reduced motion on drops a stare that is already running, on that tick.
    EXPECT_EQ(running.tick(fallen, step, true), nullptr);
    EXPECT_EQ(running.active(), nullptr);

    Engine engine;
    engine.tick(standing, step, false);
    // A fall first seen under reduced motion is still recorded. Once reduced motion is off, the
    // same lying goat does not start a stare.
    EXPECT_EQ(engine.tick(fallen, step, true), nullptr);
    EXPECT_EQ(engine.previouslyFallen(), IDs{"t"});
    EXPECT_EQ(engine.tick(fallen, step, false), nullptr);
}
