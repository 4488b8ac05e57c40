/*
 * Tests the one-entry pending destination slot and the frenzy burst policy. An empty slot takes
 * any key. An occupied slot gives way to a different key, or to nothing, only when skipping stale
 * targets is allowed, and it counts each such replacement. The policy uses the intensity tier and
 * the cadence adaptation to decide whether motion is a burst, when travel should be demoted to a
 * planted action, and which planted actions a seed picks.
 */
#include "Keyboard/Stage/KeyboardDuckFrenzyBurstPolicy.h"
#include "Keyboard/Stage/KeyboardDuckPendingDestinationSlot.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Adaptation = KeyboardDuckCadenceAdaptationPolicy;
using Slot = KeyboardDuckPendingDestinationSlot;
namespace Policy = KeyboardDuckFrenzyBurstPolicy;

namespace {

// Wraps a key ID in an optional, to match the slot's field type and the results of offer and take.
std::optional<KeyboardKeyID> key(const char* id) { return KeyboardKeyID(id); }

}  // namespace

TEST(KeyboardDuckPendingDestinationSlot, OfferTable) {
    struct Case {
        const char* name;
        std::optional<KeyboardKeyID> waiting;
        std::optional<KeyboardKeyID> offered;
        bool allowSkipStale;
        // The expected pair, as the table shows: whether the slot changed, and whether a waiting
        // key was displaced.
        Slot::OfferResult result;
        std::optional<KeyboardKeyID> after;
        std::uint64_t replaced;
    };
    // Without skipping, a waiting key is never disturbed. With skipping, a different key or
    // nothing replaces it. Offering the waiting key again changes nothing in either mode.
    const std::vector<Case> cases{
        {"empty, nothing offered", std::nullopt, std::nullopt, true, {false, false}, std::nullopt, 0},
        {"empty, a key", std::nullopt, key("a"), false, {true, false}, key("a"), 0},
        {"empty, a key, skipping", std::nullopt, key("a"), true, {true, false}, key("a"), 0},
        {"same key", key("a"), key("a"), false, {false, false}, key("a"), 0},
        {"same key, skipping", key("a"), key("a"), true, {false, false}, key("a"), 0},
        {"another key", key("a"), key("b"), false, {false, false}, key("a"), 0},
        {"nothing offered", key("a"), std::nullopt, false, {false, false}, key("a"), 0},
        {"another key, skipping", key("a"), key("b"), true, {true, true}, key("b"), 1},
        {"nothing offered, skipping", key("a"), std::nullopt, true, {true, true}, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Slot slot{c.waiting, 0};
        EXPECT_EQ(slot.offer(c.offered, c.allowSkipStale), c.result);
        EXPECT_EQ(slot.pendingKeyID, c.after);
        EXPECT_EQ(slot.replacedCount, c.replaced);
        EXPECT_EQ(slot.occupancy(), c.after ? 1 : 0);
        EXPECT_EQ(slot.isEmpty(), !c.after);
        EXPECT_LE(slot.occupancy(), Slot::capacity);
    }
}

TEST(KeyboardDuckPendingDestinationSlot, TakeAndClearKeepTheCount) {
    EXPECT_EQ(Slot::capacity, 1);
    EXPECT_EQ(Slot::empty, (Slot{std::nullopt, 0}));

    Slot slot;
    EXPECT_EQ(slot.take(), std::nullopt);
    slot.offer(key("a"), true);
    // a fills the empty slot, then b and c each displace the waiting key, so the count is 2.
    slot.offer(key("b"), true);
    slot.offer(key("c"), true);
    EXPECT_EQ(slot.replacedCount, 2u);
    EXPECT_EQ(slot.take(), key("c"));
    EXPECT_TRUE(slot.isEmpty());
    // take empties the slot but leaves the replacement count as it was.
    EXPECT_EQ(slot.replacedCount, 2u);

    // Even without skipping, d is accepted because the slot is empty.
    slot.offer(key("d"), false);
    slot.clear();
    EXPECT_TRUE(slot.isEmpty());
    EXPECT_EQ(slot.replacedCount, 2u);
    EXPECT_EQ(slot.take(), std::nullopt);
}

TEST(KeyboardDuckFrenzyBurstPolicy, BurstEvaluation) {
    EXPECT_EQ(Policy::maxPendingDestinations, 1);
    // Only fast and frenzy count as burst tiers on their own.
    for (const Tier tier : {Tier::idle, Tier::singleTap, Tier::slow, Tier::medium}) {
        EXPECT_FALSE(Policy::isBurstIntensity(tier)) << rawValue(tier);
    }
    EXPECT_TRUE(Policy::isBurstIntensity(Tier::fast));
    EXPECT_TRUE(Policy::isBurstIntensity(Tier::frenzy));
    // prefersPlantedComedy is false in both cases here where the first flag is set.
    EXPECT_TRUE(Policy::prefersPlantedComedy({false, true, true}));
    EXPECT_FALSE(Policy::prefersPlantedComedy({true, true, false}));
    EXPECT_FALSE(Policy::prefersPlantedComedy({true, false, true}));

    using Decision = KeyboardDuckFrenzyBurstDecision;
    // On medium, adaptation {false, true, true} makes a full burst, while dropping either of its
    // last two flags gives less. The final field is always 1, matching maxPendingDestinations.
    EXPECT_EQ(Policy::evaluate(Tier::medium, {false, true, true}), (Decision{true, true, true, 1}));
    EXPECT_EQ(Policy::evaluate(Tier::medium, {false, true, false}), (Decision{false, false, true, 1}));
    EXPECT_EQ(Policy::evaluate(Tier::medium, {false, false, true}), (Decision{false, false, false, 1}));
    // A burst tier is a burst even under the idle adaptation.
    EXPECT_EQ(Policy::evaluate(Tier::fast, Adaptation::idle), (Decision{true, true, true, 1}));
    EXPECT_EQ(Policy::evaluate(Tier::slow, Adaptation::idle), (Decision{false, false, false, 1}));
}

TEST(KeyboardDuckFrenzyBurstPolicy, DemotionOfTravelToPlanted) {
    const Adaptation fast = Adaptation::forIntensity(Tier::fast);
    // Under fast with exact input, a travel distance of 2.5 is kept and 2.6 is demoted, so the
    // cutoff lies between them. Synthetic input demotes at 2.6 as well.
    EXPECT_FALSE(Policy::shouldDemoteTravelToPlanted(Tier::fast, fast, 2.5, Mode::exact));
    EXPECT_TRUE(Policy::shouldDemoteTravelToPlanted(Tier::fast, fast, 2.6, Mode::exact));
    EXPECT_TRUE(Policy::shouldDemoteTravelToPlanted(Tier::fast, fast, 2.6, Mode::synthetic));
    for (const double distance : {0.0, 1.0, 2.5, 9.0}) {
        // Frenzy demotes at any distance, zero included.
        EXPECT_TRUE(Policy::shouldDemoteTravelToPlanted(Tier::frenzy, fast, distance, Mode::exact)) << distance;
        // Cadence without keys always plants under a burst.
        EXPECT_TRUE(Policy::shouldDemoteTravelToPlanted(Tier::fast, fast, distance, Mode::activity)) << distance;
        // Without a burst nothing is demoted, however far and however typed.
        EXPECT_FALSE(Policy::shouldDemoteTravelToPlanted(Tier::slow, Adaptation::idle, distance, Mode::activity));
    }
    // The adaptation alone is enough to count as a burst.
    EXPECT_TRUE(Policy::shouldDemoteTravelToPlanted(Tier::medium, {false, true, true}, 3.0, Mode::exact));
    // {false, false, true} is medium's own adaptation and is not a burst, so even a distance of
    // 3.0 stays travel.
    EXPECT_FALSE(Policy::shouldDemoteTravelToPlanted(Tier::medium, {false, false, true}, 3.0, Mode::exact));
}

TEST(KeyboardDuckFrenzyBurstPolicy, PlantedActionsBySeed) {
    // The seven planted actions are exactly the IDs among all actions that isPlantedAction
    // accepts.
    EXPECT_EQ(Policy::plantedActionIDs.size(), 7u);
    int planted = 0;
    for (const Action action : allKeyboardDuckActionIDs) planted += Policy::isPlantedAction(action) ? 1 : 0;
    EXPECT_EQ(planted, 7);
    EXPECT_TRUE(Policy::isPlantedAction(Action::exhaustedFreeze));
    EXPECT_FALSE(Policy::isPlantedAction(Action::rebound));

    const std::vector<Action> frenzyPrimaries{Action::multiKeySprawl, Action::alternatingStomp, Action::squashBob,
                                              Action::sideShuffle, Action::multiKeySprawl};
    for (std::uint64_t seed = 0; seed < frenzyPrimaries.size(); ++seed) {
        // For frenzy, seed 4 gives the same action as seed 0.
        EXPECT_EQ(Policy::primaryPlantedAction(Tier::frenzy, seed), frenzyPrimaries[seed]) << seed;
    }
    const std::vector<Action> otherPrimaries{Action::squashBob, Action::alternatingStomp, Action::wingSlapLeft,
                                             Action::squashBob};
    for (std::uint64_t seed = 0; seed < otherPrimaries.size(); ++seed) {
        // Every tier other than frenzy, idle included, shares this sequence, and seed 3 gives the
        // same action as seed 0.
        EXPECT_EQ(Policy::primaryPlantedAction(Tier::fast, seed), otherPrimaries[seed]) << seed;
        EXPECT_EQ(Policy::primaryPlantedAction(Tier::idle, seed), otherPrimaries[seed]) << seed;
    }

    using List = std::vector<Action>;
    // The preferred list for a burst tier depends on the seed. Fast gives four entries, frenzy
    // gives six, and frenzy's last is exhaustedFreeze for both seeds shown.
    EXPECT_EQ(Policy::preferredPlantedActions(Tier::fast, 2),
              (List{Action::wingSlapLeft, Action::wingSlapLeft, Action::sideShuffle, Action::alternatingStomp}));
    EXPECT_EQ(Policy::preferredPlantedActions(Tier::fast, 1),
              (List{Action::alternatingStomp, Action::wingSlapRight, Action::sideShuffle, Action::alternatingStomp}));
    EXPECT_EQ(Policy::preferredPlantedActions(Tier::frenzy, 1),
              (List{Action::squashBob, Action::wingSlapRight, Action::alternatingStomp, Action::multiKeySprawl,
                    Action::wingSlapLeft, Action::exhaustedFreeze}));
    EXPECT_EQ(Policy::preferredPlantedActions(Tier::frenzy, 0),
              (List{Action::squashBob, Action::wingSlapLeft, Action::alternatingStomp, Action::multiKeySprawl,
                    Action::wingSlapRight, Action::exhaustedFreeze}));
    for (const Tier tier : {Tier::idle, Tier::singleTap, Tier::slow, Tier::medium}) {
        // Non-burst tiers get just squashBob and exhaustedFreeze, whatever the seed.
        EXPECT_EQ(Policy::preferredPlantedActions(tier, 7), (List{Action::squashBob, Action::exhaustedFreeze}));
    }
    // Every action that frenzy prefers for seeds 0 to 5 must be a planted action.
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        for (const Action action : Policy::preferredPlantedActions(Tier::frenzy, seed)) {
            EXPECT_TRUE(Policy::isPlantedAction(action));
        }
    }
}
