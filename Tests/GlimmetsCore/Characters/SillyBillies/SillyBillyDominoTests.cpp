/*
 * Tests the free functions of SillyBillyDomino and the countdown in SillyBillyDominoClock.
 * shouldStart decides from the species and the reduced-motion flag. nextInChain picks the nearest
 * goat outside the chain by horizontal plus vertical distance, with no reach limit.
 * nearestIdleNeighbor looks only for idle goats within a horizontal and vertical reach, nearest by
 * horizontal distance. The clock is armed with a neighbour ID and a stagger and counts down on
 * tick. It returns that ID once, when its time is used up, and then returns to its default state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Characters/SillyBillies/SillyBillyDomino.h"

using namespace glimmets;

namespace {

using Availability = SillyBillyDominoAvailability;
using Candidate = SillyBillyDominoCandidate;
using Candidates = std::vector<Candidate>;

// A candidate is idle and of species sb-earl unless told otherwise.
Candidate candidate(std::string id, double x, double y = 0, Availability availability = Availability::idle,
               std::string species = "sb-earl") {
    return Candidate{std::move(id), std::move(species), x, y, availability};
}

// A null pointer maps to nullopt so a result can be compared with an expected optional ID.
std::optional<std::string> idOf(const Candidate* candidate) {
    return candidate ? std::optional<std::string>(candidate->id) : std::nullopt;
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double endless = std::numeric_limits<double>::infinity();

}  // namespace

TEST(SillyBillyDomino, OnlyTippyStartsAChainAndNeverUnderReducedMotion) {
    struct Case {
        const char* species;
        bool reducedMotion;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"sb-tippy", false, true},     {"sb-tippy", true, false},  {"sb-earl", false, false},
        {"sb-nibbles", false, false},  {"sb-plonk", false, false}, {"sb-stumps", false, false},
        {"sb-biscuit", false, false},  {"tippy-bobblehead", false, false},
    };
    for (const Case& c : cases) {
        // The trace label is the species, followed by " reduced" when reduced motion is set.
        SCOPED_TRACE(std::string(c.species) + (c.reducedMotion ? " reduced" : ""));
        EXPECT_EQ(SillyBillyDomino::shouldStart(c.species, c.reducedMotion), c.starts);
    }
}

TEST(SillyBillyDomino, TheNextLinkIsTheNearestGoatOutsideTheChainAtAnyDistance) {
    struct Case {
        const char* name;
        Candidates among;
        SillyBillyDomino::IDSet excluding;
        bool reducedMotion;
        std::optional<std::string> next;
    };
    // Distances add |dx| + |dy|. "High" is 30 + 40 = 70 against 60 for "level". The tie is 30 + 10
    // = 20 + 20 = 40. "Second" wins at 20 + 19.5 = 39.5. Walking goats are accepted, and the
    // listed source "tippy" is skipped by ID.
    const std::vector<Case> cases = {
        {"a walking goat far away", {candidate("far", 300, 0, Availability::walking)}, {}, false, "far"},
        {"the source, the chain, blocked and foreign goats are skipped",
         {candidate("tippy", 0), candidate("linked", 5), candidate("held", 10, 0, Availability::blocked),
          candidate("zira", 15, 0, Availability::idle, "zira"), candidate("far", -400, 30)},
         {"linked"},
         false,
         "far"},
        {"horizontal and vertical distance add up",
         {candidate("high", 30, 40), candidate("level", 60)},
         {},
         false,
         "level"},
        {"a tie goes to the first listed",
         {candidate("first", 30, 10), candidate("second", -20, 20)},
         {},
         false,
         "first"},
        {"a strictly nearer later goat wins",
         {candidate("first", 30, 10), candidate("second", -20, 19.5)},
         {},
         false,
         "second"},
        {"every other goat is in the chain", {candidate("tippy", 0), candidate("a", 50)}, {"a"}, false, std::nullopt},
        {"reduced motion", {candidate("a", 50)}, {}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is "tippy" at the origin.
        EXPECT_EQ(idOf(SillyBillyDomino::nextInChain("tippy", 0, 0, c.among, c.excluding, c.reducedMotion)), c.next);
    }
}

TEST(SillyBillyDomino, TheNearestIdleNeighbourIsWithinReachAndIdle) {
    struct Case {
        const char* name;
        Candidates among;
        bool reducedMotion;
        std::optional<std::string> neighbour;
    };
    // The horizontal reach of 180 and the vertical tolerance of 48 are both inclusive. Goat "a" at
    // (50, 40) beats "b" at (60, 0) because only |dx| is compared. Ties go to the goat listed
    // first.
    const std::vector<Case> cases = {
        {"exactly at the horizontal reach", {candidate("a", -180)}, false, "a"},
        {"beyond the horizontal reach", {candidate("a", 180.5)}, false, std::nullopt},
        {"exactly the tolerance below", {candidate("a", 20, -48)}, false, "a"},
        {"beyond the tolerance above", {candidate("a", 20, 48.5)}, false, std::nullopt},
        {"walking goats do not count", {candidate("a", 20, 0, Availability::walking), candidate("b", 100)}, false, "b"},
        {"nor blocked ones or other species",
         {candidate("a", 20, 0, Availability::blocked), candidate("z", 30, 0, Availability::idle, "zira")},
         false,
         std::nullopt},
        {"the source is skipped", {candidate("tippy", 0), candidate("b", 100)}, false, "b"},
        {"only the horizontal distance counts", {candidate("a", 50, 40), candidate("b", 60, 0)}, false, "a"},
        {"a tie goes to the first listed", {candidate("a", 50), candidate("b", -50)}, false, "a"},
        {"reduced motion", {candidate("a", 20)}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idOf(SillyBillyDomino::nearestIdleNeighbor("tippy", 0, 0, c.among, c.reducedMotion)), c.neighbour);
    }
}

TEST(SillyBillyDomino, AFaintIsDeliveredOnlyToAStandingOrWalkingFloorGoat) {
    struct Case {
        Candidate candidate;
        bool reducedMotion;
        bool delivers;
    };
    // A walking sb-biscuit can receive a faint. A blocked goat, another species or reduced motion
    // cannot.
    const std::vector<Case> cases = {
        {candidate("a", 0), false, true},
        {candidate("a", 0, 0, Availability::walking, "sb-biscuit"), false, true},
        {candidate("a", 0, 0, Availability::blocked), false, false},
        {candidate("a", 0, 0, Availability::idle, "zira"), false, false},
        {candidate("a", 0), true, false},
    };
    // The trace is the case index, because these cases have no names.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SillyBillyDomino::canDeliverFaint(cases[i].candidate, cases[i].reducedMotion), cases[i].delivers);
    }
}

TEST(SillyBillyDomino, TheClockRefusesToArmWhilePendingOrWithABadIdOrStagger) {
    struct Case {
        const char* name;
        bool pending;
        const char* id;
        double stagger;
    };
    // Arming is refused while a neighbour is pending, with an empty ID, or with a stagger that is
    // not a positive finite number.
    const std::vector<Case> cases = {
        {"while pending", true, "b", 0.48}, {"an empty id", false, "", 0.48}, {"a zero stagger", false, "b", 0},
        {"a negative stagger", false, "b", -0.48}, {"an infinite stagger", false, "b", endless},
        {"a stagger that is not a number", false, "b", notANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SillyBillyDominoClock clock;
        if (c.pending) {
            ASSERT_TRUE(clock.arm("a", 0.3));
        }
        // The clock is copied so the test can show that a refused arm leaves it unchanged.
        const SillyBillyDominoClock before = clock;
        EXPECT_FALSE(clock.arm(c.id, c.stagger));
        EXPECT_EQ(clock, before);
    }
}

TEST(SillyBillyDomino, ArmedWithTheStaggerTheClockFiresOnThe29thFrameAt60Hz) {
    SillyBillyDominoClock clock;
    // Ticking a clock that was never armed yields nothing.
    EXPECT_EQ(clock.tick(1.0 / 60), std::nullopt);
    ASSERT_TRUE(clock.arm("b", SillyBillyDomino::stagger));
    EXPECT_TRUE(clock.isPending());
    EXPECT_EQ(clock.pendingNeighborID(), "b");
    // The stagger is 0.48 s.
    EXPECT_EQ(clock.remaining(), 0.48);

    // After 28 frames, 28/60 ≈ 0.4667 s is still short of 0.48. The 29th frame reaches ≈ 0.4833
    // and fires. Zero, negative, NaN and infinite ticks in between change nothing.
    for (int frame = 1; frame <= 28; ++frame) {
        ASSERT_EQ(clock.tick(1.0 / 60), std::nullopt) << frame;
        // Steps that are no steps change nothing.
        for (const double bad : {0.0, -0.1, notANumber, endless}) {
            const SillyBillyDominoClock before = clock;
            EXPECT_EQ(clock.tick(bad), std::nullopt);
            EXPECT_EQ(clock, before);
        }
    }
    EXPECT_EQ(clock.tick(1.0 / 60), "b");
    // Firing returns the clock to its default state, so it stays silent afterwards and can be
    // armed again.
    EXPECT_EQ(clock, SillyBillyDominoClock());
    EXPECT_EQ(clock.tick(1.0 / 60), std::nullopt);
    EXPECT_TRUE(clock.arm("c", SillyBillyDomino::stagger));
}

TEST(SillyBillyDomino, TheClockFiresWhenItsTimeIsExactlyUsedUp) {
    SillyBillyDominoClock clock;
    ASSERT_TRUE(clock.arm("b", 0.5));
    EXPECT_EQ(clock.tick(0.25), std::nullopt);
    EXPECT_EQ(clock.remaining(), 0.25);
    // Two exact 0.25 ticks leave zero remaining, and zero is enough to fire.
    EXPECT_EQ(clock.tick(0.25), "b");
}

TEST(SillyBillyDomino, CancelMakesTheClockIdle) {
    SillyBillyDominoClock clock;
    ASSERT_TRUE(clock.arm("b", SillyBillyDomino::stagger));
    // Cancelling drops the pending neighbour, so a later tick yields nothing.
    clock.cancel();
    EXPECT_EQ(clock, SillyBillyDominoClock());
    EXPECT_EQ(clock.tick(1), std::nullopt);
}

// A chain as the domino coordinator walks it: each goat joins at most once, so it ends after n - 1 links.
TEST(SillyBillyDomino, AChainVisitsEveryOtherGoatOnceNearestFirst) {
    // From tippy at (0, 0), the distances are b 50, a 100, d 130 and c 260, so b comes first. From
    // b the next is a, at 150 against 180 for d. From a the next is d, at 20 + 10 = 30. From d the
    // last is c, at 140 + 10 = 150. A blocked source can still start the chain.
    const Candidates goats = {candidate("tippy", 0, 0, Availability::blocked), candidate("a", 100), candidate("b", -50),
                              candidate("c", 260, 0, Availability::walking), candidate("d", 120, 10)};
    SillyBillyDomino::IDSet chain = {"tippy"};
    std::vector<std::string> order;
    const Candidate* from = &goats[0];
    // The loop ends when nextInChain returns null, once every other goat has joined.
    while (const Candidate* next = SillyBillyDomino::nextInChain(from->id, from->floorX, from->floorY, goats, chain,
                                                                  false)) {
        // Adding each chosen goat to the chain set keeps it from being picked again.
        chain.insert(next->id);
        order.push_back(next->id);
        from = next;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d", "c"}));
}
