/*
 * Checks how the acrobatics graph turns a motion family, travel direction, seed and memory of the
 * last acrobatic into travel and landing actions. A movement's endpoints give its direction;
 * family and direction pick a weighted candidate table. A seeded draw from the action library
 * walks that table, skipping the last acrobatic, while a cooldown on the remembered time falls
 * back to a long hop. Landings and the full transition matrix constrain what may follow each
 * action. The tests recompute the same salted draws so every expected choice can be derived by
 * hand.
 */
#include "Keyboard/Stage/KeyboardDuckAcrobaticsGraph.h"
#include "Keyboard/Stage/KeyboardDuckActionSequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Direction = KeyboardDuckTravelDirection;
using Family = KeyboardDuckMotionFamily;
using Memory = KeyboardDuckAcrobaticsMemory;
using Selection = KeyboardDuckAcrobaticsSelection;
namespace Graph = KeyboardDuckAcrobaticsGraph;
namespace Library = KeyboardDuckActionLibrary;

namespace {

// These helpers reproduce the graph's own draws. Separate salts give acrobatic choice and landing
// choice different draws from the same seed.
double acrobaticsDraw(std::uint64_t seed) { return Library::seededUnit(seed, Library::acrobaticsSalt); }
double landingDraw(std::uint64_t seed) { return Library::seededUnit(seed, Library::landingSalt); }

// The first seed at or after `from` whose draw satisfies `wanted`.
template <typename Predicate>
std::uint64_t seedWhere(double (*draw)(std::uint64_t), Predicate wanted, std::uint64_t from = 0) {
    // The search is bounded to 100000 seeds. On failure it records a non-fatal failure and returns
    // `from`, so the calling test continues and will usually fail its own check too.
    for (std::uint64_t seed = from; seed < from + 100000; ++seed) {
        if (wanted(draw(seed))) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return from;
}

}  // namespace

// The rows pin the direction rules. A leftward step of 0.3 is still forward, while 0.4 is reverse.
// Movement counts as lateral only when the row change exceeds 1.25 times the column change in
// size, and lateral beats reverse, as in (-4, 5.01). Either endpoint missing gives forward.
TEST(KeyboardDuckAcrobaticsGraph, TravelDirection) {
    struct Row {
        std::optional<KeyboardPoint> from, to;
        Direction expected;
    };
    const KeyboardPoint origin{0, 0};
    const std::vector<Row> rows{
        {origin, KeyboardPoint{-0.4, 0}, Direction::reverse},
        {origin, KeyboardPoint{-0.3, 0}, Direction::forward},
        {origin, KeyboardPoint{0.2, 1}, Direction::lateral},
        {origin, KeyboardPoint{0.1, 0.1}, Direction::forward},
        {origin, KeyboardPoint{0, -0.2}, Direction::lateral},  // rows up count as lateral too
        {origin, KeyboardPoint{4, 5}, Direction::forward},     // 5 is exactly 1.25 × 4: not mostly rows
        {origin, KeyboardPoint{-4, 5.01}, Direction::lateral},
        {origin, KeyboardPoint{3, 0}, Direction::forward},
        {std::nullopt, KeyboardPoint{-5, 0}, Direction::forward},
        {origin, std::nullopt, Direction::forward},
    };
    for (const auto& row : rows) {
        // The value 99 only labels the failure message when there is no destination.
        EXPECT_EQ(Graph::travelDirection(row.from, row.to), row.expected)
            << (row.to ? row.to->x : 99) << "," << (row.to ? row.to->y : 99);
        // The plan overload must agree with the two-point overload, reading the origin and the
        // destination anchor from the plan.
        KeyboardDuckMovementPlan plan;
        plan.originInKeyUnits = row.from;
        plan.destinationAnchorInKeyUnits = row.to;
        EXPECT_EQ(Graph::travelDirection(plan), row.expected);
    }

    // Names round-trip through toString; parsing is case-sensitive and rejects unknown words.
    for (const Direction direction : allKeyboardDuckTravelDirections) {
        EXPECT_EQ(keyboardDuckTravelDirectionFromString(toString(direction)), direction);
    }
    EXPECT_EQ(toString(Direction::lateral), "lateral");
    EXPECT_EQ(keyboardDuckTravelDirectionFromString("Forward"), std::nullopt);
    EXPECT_EQ(keyboardDuckTravelDirectionFromString("sideways"), std::nullopt);
}

// The cooldown holds strictly below 0.85 seconds since the last acrobatic: 0.84 seconds after is
// blocked, exactly 0.85 is not.
TEST(KeyboardDuckAcrobaticsGraph, CooldownAndMemory) {
    EXPECT_EQ(Graph::cooldownSeconds, 0.85);
    const Memory recent{Action::backflip, 0.0};
    EXPECT_TRUE(Graph::isCooldownActive(recent, 0.84));
    EXPECT_FALSE(Graph::isCooldownActive(recent, 0.85));
    EXPECT_FALSE(Graph::isCooldownActive(recent, 3.0));
    // Empty memory stores minus infinity as its time, so the elapsed time is infinite and no
    // `now`, even -1e9, falls inside the cooldown.
    for (const double now : {-1e9, 0.0, 0.5, 1e9}) EXPECT_FALSE(Graph::isCooldownActive(Memory::empty, now)) << now;

    EXPECT_EQ(Memory::empty.lastAcrobaticID, std::nullopt);
    EXPECT_EQ(Memory::empty.lastAcrobaticTime, -std::numeric_limits<double>::infinity());
    // clear and reset both return memory to the empty value; equality compares the time as well as
    // the ID, as the 0.1 case shows.
    Memory memory = recent;
    memory.clear();
    EXPECT_EQ(memory, Memory::empty);
    memory = recent;
    memory.reset();
    EXPECT_EQ(memory, Memory::empty);
    EXPECT_NE(recent, (Memory{Action::backflip, 0.1}));
}

// Every table's weights sum to 1 within 1e-12. Roll and flip tables hold four acrobatic candidates
// each; every other family holds a single non-acrobatic candidate.
TEST(KeyboardDuckAcrobaticsGraph, CandidateTablesSumToOne) {
    for (const Family family : allKeyboardDuckMotionFamilies) {
        for (const Direction direction : allKeyboardDuckTravelDirections) {
            const auto list = Graph::candidates(family, direction);
            double sum = 0;
            for (const auto& candidate : list) sum += candidate.weight;
            EXPECT_NEAR(sum, 1.0, 1e-12) << toString(family) << " " << toString(direction);
            const bool acrobatic = family == Family::roll || family == Family::flip;
            EXPECT_EQ(list.size(), acrobatic ? 4u : 1u);
            for (const auto& candidate : list) EXPECT_EQ(Graph::isAcrobaticTravel(candidate.actionID), acrobatic);
        }
    }
    EXPECT_EQ(Graph::candidates(Family::flip, Direction::reverse)[0],
              (KeyboardDuckAcrobaticCandidate{Action::backflip, 0.55}));
    EXPECT_EQ(Graph::candidates(Family::roll, Direction::lateral)[0],
              (KeyboardDuckAcrobaticCandidate{Action::sideSpin, 0.5}));
}

// The seed-0 draw of 0.9876 lies past every cumulative weight but the last, so each roll and flip
// table yields its final entry. That is failedFlipRecovery everywhere except flip reverse, whose
// last entry is compactRoll.
TEST(KeyboardDuckAcrobaticsGraph, SeedZeroTakesTheLastCandidate) {
    ASSERT_DOUBLE_EQ(acrobaticsDraw(0), 0.9876);
    const std::vector<std::tuple<Family, Direction, Action>> rows{
        {Family::roll, Direction::forward, Action::failedFlipRecovery},
        {Family::roll, Direction::reverse, Action::failedFlipRecovery},
        {Family::roll, Direction::lateral, Action::failedFlipRecovery},
        {Family::flip, Direction::forward, Action::failedFlipRecovery},
        {Family::flip, Direction::reverse, Action::compactRoll},
        {Family::flip, Direction::lateral, Action::failedFlipRecovery},
    };
    for (const auto& [family, direction, expected] : rows) {
        EXPECT_EQ(Graph::chooseAcrobatic(family, direction, 0, std::nullopt), expected)
            << toString(family) << " " << toString(direction);
    }
    EXPECT_EQ(Library::primaryAction(Family::roll), Action::failedFlipRecovery);
    EXPECT_EQ(Library::primaryAction(Family::flip), Action::failedFlipRecovery);
}

TEST(KeyboardDuckAcrobaticsGraph, WeightedChoiceWalksTheTable) {
    // Roll forward: compactRoll below 0.55, forwardSomersault below 0.8, sideSpin below 0.95.
    const struct {
        double low, high;
        Action expected;
    } bands[] = {{0.0, 0.55, Action::compactRoll},
                 {0.55, 0.8, Action::forwardSomersault},
                 {0.8, 0.95, Action::sideSpin},
                 {0.95, 1.0, Action::failedFlipRecovery}};
    for (const auto& band : bands) {
        // The 1e-9 margin keeps the chosen draw off the band edges, so rounding in the cumulative
        // sums cannot flip the expected action.
        const auto seed = seedWhere(acrobaticsDraw, [&](double u) { return u >= band.low + 1e-9 && u < band.high - 1e-9; });
        EXPECT_EQ(Graph::chooseAcrobatic(Family::roll, Direction::forward, seed, std::nullopt), band.expected)
            << acrobaticsDraw(seed);
    }
    // Other families never draw an acrobatic.
    EXPECT_EQ(Graph::chooseAcrobatic(Family::hop, Direction::forward, 3, std::nullopt), Action::longHop);
    // Even when the only candidate is the action to avoid, a single-entry family still returns it;
    // avoidance only reshapes acrobatic tables.
    EXPECT_EQ(Graph::chooseAcrobatic(Family::none, Direction::reverse, 3, Action::longHop), Action::longHop);
}

TEST(KeyboardDuckAcrobaticsGraph, AvoidingTheLastAcrobaticRescalesTheRest) {
    // Flip forward without forwardSomersault: compactRoll 0.2, backflip 0.1, failedFlipRecovery 0.15 over
    // their sum 0.45, so compactRoll takes draws below 4/9 and backflip those below 6/9.
    std::set<Action> seen;
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        const double u = acrobaticsDraw(seed);
        const Action chosen = Graph::chooseAcrobatic(Family::flip, Direction::forward, seed, Action::forwardSomersault);
        ASSERT_NE(chosen, Action::forwardSomersault) << seed;
        // This rebuilds the rescaled walk. A draw of 0.5 scales to 0.225, which is at least 0.2
        // but below 0.3, so it gives backflip.
        const Action expected = u * 0.45 < 0.2   ? Action::compactRoll
                                : u * 0.45 < 0.3 ? Action::backflip
                                                 : Action::failedFlipRecovery;
        ASSERT_EQ(chosen, expected) << "seed " << seed << " draw " << u;
        seen.insert(chosen);
    }
    // Across 3000 seeds all three remaining candidates must appear, so no rescaled band is empty.
    EXPECT_EQ(seen.size(), 3u);

    // Avoiding an action the table does not hold changes nothing.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        EXPECT_EQ(Graph::chooseAcrobatic(Family::roll, Direction::reverse, seed, Action::forwardSomersault),
                  Graph::chooseAcrobatic(Family::roll, Direction::reverse, seed, std::nullopt));
    }
}

// Actions missing from this table allow only a feet-first landing. The lists are compared as
// vectors, so their order is part of the contract.
TEST(KeyboardDuckAcrobaticsGraph, AllowedLandings) {
    using List = std::vector<Action>;
    const std::map<Action, List> table{
        {Action::longHop, {Action::awkwardSideLanding, Action::bellyFlopLanding, Action::feetFirstLanding}},
        {Action::forwardSomersault, {Action::feetFirstLanding, Action::awkwardSideLanding, Action::rebound}},
        {Action::backflip, {Action::feetFirstLanding, Action::bellyFlopLanding, Action::virazeRecovery}},
        {Action::compactRoll, {Action::awkwardSideLanding, Action::feetFirstLanding, Action::virazeRecovery}},
        {Action::sideSpin, {Action::awkwardSideLanding, Action::feetFirstLanding}},
        {Action::failedFlipRecovery, {Action::virazeRecovery, Action::feetFirstLanding}},
    };
    for (const Action action : allKeyboardDuckActionIDs) {
        const auto landings = Graph::allowedLandings(action);
        const auto found = table.find(action);
        // The default entry covers every action outside the six travel actions, including the
        // landings themselves.
        const List expected = found == table.end() ? List{Action::feetFirstLanding} : found->second;
        EXPECT_EQ(List(landings.begin(), landings.end()), expected) << toString(action);
    }
}

TEST(KeyboardDuckAcrobaticsGraph, LandingPicks) {
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        const double u = landingDraw(seed);
        SCOPED_TRACE(u);
        // After a backflip a roll lands on its feet; a flip belly-flops below 0.35.
        EXPECT_EQ(Graph::pickLanding(Action::backflip, Family::roll, seed), Action::feetFirstLanding);
        EXPECT_EQ(Graph::pickLanding(Action::backflip, Family::flip, seed),
                  u < 0.35 ? Action::bellyFlopLanding : Action::feetFirstLanding);
        // After a roll or a spin every family lands awkwardly.
        for (const Family family : allKeyboardDuckMotionFamilies) {
            EXPECT_EQ(Graph::pickLanding(Action::compactRoll, family, seed), Action::awkwardSideLanding);
            EXPECT_EQ(Graph::pickLanding(Action::sideSpin, family, seed), Action::awkwardSideLanding);
        }
        // A long hop: flips belly-flop below 0.35, otherwise land awkwardly; rolls land awkwardly.
        EXPECT_EQ(Graph::pickLanding(Action::longHop, Family::flip, seed),
                  u < 0.35 ? Action::bellyFlopLanding : Action::awkwardSideLanding);
        EXPECT_EQ(Graph::pickLanding(Action::longHop, Family::roll, seed), Action::awkwardSideLanding);
        // A somersault: awkward below 0.55 (roll) or 0.65 (flip), else feet first; never the rebound.
        EXPECT_EQ(Graph::pickLanding(Action::forwardSomersault, Family::roll, seed),
                  u < 0.55 ? Action::awkwardSideLanding : Action::feetFirstLanding);
        EXPECT_EQ(Graph::pickLanding(Action::forwardSomersault, Family::flip, seed),
                  u < 0.65 ? Action::awkwardSideLanding : Action::feetFirstLanding);
        // An action with no travel landings falls back to feet first whatever the family and draw.
        EXPECT_EQ(Graph::pickLanding(Action::idleReady, Family::flip, seed), Action::feetFirstLanding);
    }
}

TEST(KeyboardDuckAcrobaticsGraph, TransitionTable) {
    const std::set<Action> travel{Action::longHop,  Action::forwardSomersault, Action::backflip,
                                  Action::compactRoll, Action::sideSpin,   Action::failedFlipRecovery};
    const std::set<Action> landings{Action::feetFirstLanding, Action::awkwardSideLanding, Action::bellyFlopLanding};
    // The lambda restates the whole transition rule set independently so that every one of the 37
    // × 37 pairs can be checked against canTransition.
    const auto expected = [&](Action from, Action to) {
        // Every action may continue into itself, which accounts for the 37 self-transitions in the
        // total below.
        if (from == to) return true;
        if (from == Action::crouchAnticipation) return travel.count(to) == 1;
        if (travel.count(from)) {
            const auto allowed = Graph::allowedLandings(from);
            return std::find(allowed.begin(), allowed.end(), to) != allowed.end() || to == Action::rebound ||
                   to == Action::virazeRecovery || to == Action::recoverToReady;
        }
        if (landings.count(from)) {
            return to == Action::failedFlipRecovery || to == Action::rebound || to == Action::virazeRecovery ||
                   to == Action::recoverToReady;
        }
        if (from == Action::rebound || from == Action::virazeRecovery) {
            return to == Action::idleReady || to == Action::recoverToReady;
        }
        if (from == Action::recoverToReady) return to == Action::idleReady;
        return false;
    };
    // Counting the allowed pairs gives a second check: an error that the lambda and canTransition
    // share would still show up in the total of 90.
    int allowed = 0;
    for (const Action from : allKeyboardDuckActionIDs) {
        for (const Action to : allKeyboardDuckActionIDs) {
            const bool can = Graph::canTransition(from, to);
            EXPECT_EQ(can, expected(from, to)) << toString(from) << " -> " << toString(to);
            allowed += can ? 1 : 0;
        }
    }
    // 37 to themselves, 6 from the crouch, 6 + 5 + 5 + 5 + 5 + 4 after travel, 3 × 4 after landings,
    // 2 × 2 after rebound and recovery, 1 after the return to ready.
    EXPECT_EQ(allowed, 90);

    EXPECT_FALSE(Graph::canTransition(Action::idleReady, Action::crouchAnticipation));
    EXPECT_TRUE(Graph::canTransition(Action::bellyFlopLanding, Action::failedFlipRecovery));
    EXPECT_TRUE(Graph::canTransition(Action::crouchAnticipation, Action::longHop));
    EXPECT_FALSE(Graph::canTransition(Action::crouchAnticipation, Action::shortHop));
    EXPECT_TRUE(Graph::canTransition(Action::backflip, Action::bellyFlopLanding));
    EXPECT_FALSE(Graph::canTransition(Action::sideSpin, Action::bellyFlopLanding));
    // Actions outside the travel, landing and recovery chain may only repeat themselves.
    EXPECT_TRUE(Graph::canTransition(Action::spaceSideLeap, Action::spaceSideLeap));
    EXPECT_FALSE(Graph::canTransition(Action::spaceSideLeap, Action::recoverToReady));
}

// A Selection holds the travel action, whether acrobatics were used, whether the cooldown blocked
// them, and the memory to keep.
TEST(KeyboardDuckAcrobaticsGraph, SelectTravel) {
    const Memory recent{Action::backflip, 10.0};
    // Families without acrobatics hop long and keep the memory, cooldown or not.
    for (const Family family : {Family::hop, Family::compactHop, Family::intensityOnly, Family::plantedFrenzy,
                                Family::none}) {
        // At 10.1 seconds the cooldown is running, yet non-acrobatic families report no block,
        // because they never ask for an acrobatic.
        EXPECT_EQ(Graph::selectTravel(family, Direction::forward, 5, recent, 10.1),
                  (Selection{Action::longHop, false, false, recent}))
            << toString(family);
    }
    // During the cooldown: a long hop, reported as blocked.
    EXPECT_EQ(Graph::selectTravel(Family::roll, Direction::reverse, 5, recent, 10.5),
              (Selection{Action::longHop, false, true, recent}));
    // Past it: an acrobatic, never the last one, remembered with the time.
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        // 10.875 is 0.875 seconds after the remembered backflip, just past the cooldown, so an
        // acrobatic is drawn while avoiding backflip.
        const auto selection = Graph::selectTravel(Family::flip, Direction::reverse, seed, recent, 10.875);
        ASSERT_TRUE(selection.usedAcrobatics);
        EXPECT_FALSE(selection.cooldownBlocked);
        EXPECT_NE(selection.travelAction, Action::backflip);
        EXPECT_EQ(selection.travelAction,
                  Graph::chooseAcrobatic(Family::flip, Direction::reverse, seed, Action::backflip));
        EXPECT_EQ(selection.memory, (Memory{selection.travelAction, 10.875}));
    }
    // With empty memory and seed 0, the 0.9876 draw takes the last flip-reverse candidate,
    // compactRoll, and the new memory records it at time 2.0.
    EXPECT_EQ(Graph::selectTravel(Family::flip, Direction::reverse, 0, Memory::empty, 2.0),
              (Selection{Action::compactRoll, true, false, {Action::compactRoll, 2.0}}));
}

TEST(KeyboardDuckAcrobaticsGraph, PreferredActionsTakeTheLibrarysFixedSequences) {
    const Memory recent{Action::sideSpin, 1.0};
    // Planted frenzy as drawn from seed 0, whatever seed is given; the library uses the given seed.
    const auto graph = Graph::preferredActions(Family::plantedFrenzy, Direction::forward, 1, recent, 1.2);
    // The graph returns the library's fixed planted-frenzy sequence, which ignores the given seed,
    // and passes the memory through unchanged.
    EXPECT_EQ(graph.actions, Library::preferredActions(Family::plantedFrenzy));
    EXPECT_EQ(graph.memory, recent);
    const auto library = Library::preferredActions(Family::plantedFrenzy, Direction::forward, 1, recent, 1.2);
    EXPECT_NE(library.actions, graph.actions);
    EXPECT_EQ(library.actions[1], Action::wingSlapRight);
    EXPECT_EQ(graph.actions[1], Action::wingSlapLeft);

    for (const std::uint64_t seed : {0ull, 7ull, 12345ull}) {
        // For roll the graph defers entirely to the library's seeded overload. For hop it returns
        // the fixed sequence with the memory untouched.
        EXPECT_EQ(Graph::preferredActions(Family::roll, Direction::lateral, seed, recent, 5.0),
                  Library::preferredActions(Family::roll, Direction::lateral, seed, recent, 5.0));
        EXPECT_EQ(Graph::preferredActions(Family::hop, Direction::lateral, seed, recent, 5.0),
                  (KeyboardDuckActionSequence{Library::preferredActions(Family::hop), recent}));
    }
}
