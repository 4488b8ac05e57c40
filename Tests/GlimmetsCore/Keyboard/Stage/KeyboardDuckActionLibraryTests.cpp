/*
 * Checks the duck action library: the 37 action IDs and their case-sensitive names, and the
 * catalogue of playback and art bindings built once in ID order. It also checks the salted seeded
 * draw behind landing choice and the choice of a funny stop from the seed. Stem resolution prefers
 * production art, then candidate art, then the idle fallback, depending on which sheets are
 * reported present. The shipping art policy probes stems through a caller-supplied existence check
 * and only ever asks about production and fallback stems.
 */
#include "Keyboard/Stage/KeyboardDuckActionLibrary.h"
#include "Keyboard/Stage/KeyboardDuckShippingArtPolicy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;
namespace Library = KeyboardDuckActionLibrary;

TEST(KeyboardDuckActionLibrary, ThirtySevenIdsWithCaseSensitiveRawValuesInDeclarationOrder) {
    // The index checks pin positions in declaration order, so reordering the enum shifts these
    // indices and breaks them.
    ASSERT_EQ(allKeyboardDuckActionIDs.size(), 37u);
    EXPECT_EQ(allKeyboardDuckActionIDs.front(), Action::idleReady);
    EXPECT_EQ(allKeyboardDuckActionIDs[10], Action::feetFirstLanding);
    EXPECT_EQ(allKeyboardDuckActionIDs[26], Action::spaceSideLeap);
    EXPECT_EQ(allKeyboardDuckActionIDs.back(), Action::tailWiggleRight);

    std::set<std::string> names;
    for (const Action action : allKeyboardDuckActionIDs) {
        const auto name = toString(action);
        ASSERT_FALSE(name.empty());
        names.insert(std::string(name));
        EXPECT_EQ(keyboardDuckActionIDFromString(name), action) << name;
    }
    // Thirty-seven distinct names show that no two IDs share a raw value.
    EXPECT_EQ(names.size(), 37u);

    EXPECT_EQ(keyboardDuckActionIDFromString("returnHeroLanding"), Action::returnHeroLanding);
    EXPECT_EQ(toString(Action::capsProudFlourish), "capsProudFlourish");
    // Only an exact match parses: no case folding, no trimming, no empty name and no partial name.
    for (const char* text : {"ReturnHeroLanding", "returnherolanding", "returnHeroLanding ", "", "hop"}) {
        EXPECT_EQ(keyboardDuckActionIDFromString(text), std::nullopt) << text;
    }
}

TEST(KeyboardDuckActionLibrary, AllHoldsEveryDefinitionInDeclarationOrder) {
    const auto& all = Library::all();
    ASSERT_EQ(all.size(), 37u);
    // The same address on every call shows that all() returns one shared catalogue rather than
    // building a new one.
    EXPECT_EQ(&all, &Library::all());  // built once
    for (std::size_t index = 0; index < all.size(); ++index) {
        const Action id = allKeyboardDuckActionIDs[index];
        EXPECT_EQ(all[index].id, id) << index;
        EXPECT_EQ(all[index], Library::definition(id));
        EXPECT_EQ(all[index].playback, Library::playback(id));
        EXPECT_EQ(all[index].binding, Library::binding(id));

        // Every action declares exactly one of production or candidate art, over the idle fallback.
        const auto& binding = all[index].binding;
        EXPECT_EQ(binding.fallbackStem, "keyboard-duck-idle") << toString(id);
        // Unequal has_value flags mean exactly one of production or candidate art is declared,
        // never both and never neither.
        EXPECT_NE(binding.productionStem.has_value(), binding.candidateStem.has_value()) << toString(id);
        EXPECT_FALSE(binding.usesDeclaredFallbackOnly());
        EXPECT_GT(all[index].playback.durationSeconds, 0.0);
    }
}

TEST(KeyboardDuckActionLibrary, CatalogueRows) {
    struct Row {
        Action id;
        KeyboardDuckPlaybackDescriptor playback;
        std::optional<std::string> production;
        std::optional<std::string> candidate;
    };
    // Playback descriptors read as duration in seconds, loops, then hold at end; each row pins one
    // action's values and its declared stem.
    const std::vector<Row> rows{
        {Action::idleReady, {0.4, true, false}, "keyboard-duck-idle", std::nullopt},
        {Action::crouchAnticipation, {0.12, false, false}, "keyboard-duck-planted-squash-bob", std::nullopt},
        {Action::longHop, {0.42, false, false}, "keyboard-duck-flying", std::nullopt},
        {Action::backflip, {0.5, false, false}, std::nullopt, "keyboard-duck-somersault"},
        {Action::compactRoll, {0.36, false, false}, std::nullopt, "keyboard-duck-somersault"},
        {Action::bellyFlopLanding, {0.24, false, false}, "keyboard-duck-landing", std::nullopt},
        {Action::funnyStopC, {0.28, false, true}, "keyboard-duck-grabbed", std::nullopt},
        {Action::wingSlapRight, {0.1, false, false}, "keyboard-duck-wing-tap-right", std::nullopt},
        {Action::squashBob, {0.14, true, false}, "keyboard-duck-planted-squash-bob", std::nullopt},
        {Action::sideShuffle, {0.16, false, false}, "keyboard-duck-wander", std::nullopt},
        {Action::exhaustedFreeze, {0.35, false, true}, "keyboard-duck-idle", std::nullopt},
        {Action::spaceSideLeap, {0.48, false, false}, "keyboard-duck-space-both-wing-slam", std::nullopt},
        {Action::deleteBackwardRetreat, {0.36, false, false}, "keyboard-duck-delete-annoy-peck", std::nullopt},
        {Action::escapeStartledRecoil, {0.4, false, true}, "keyboard-duck-escape-recoil-hide", std::nullopt},
        {Action::shiftReachStretch, {0.38, false, true}, "keyboard-duck-modifier-serious", std::nullopt},
        {Action::capsProudFlourish, {0.45, false, true}, "keyboard-duck-return-smug-recover", std::nullopt},
        {Action::rearIdle, {0.4, true, false}, std::nullopt, "keyboard-duck-rear-idle"},
        {Action::wingPress, {0.12, false, false}, std::nullopt, "keyboard-duck-rear-wing-press"},
        {Action::tailWiggleLeft, {0.14, false, false}, std::nullopt, "keyboard-duck-rear-tail-left"},
        {Action::tailWiggleRight, {0.14, false, false}, std::nullopt, "keyboard-duck-rear-tail-right"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(toString(row.id));
        EXPECT_EQ(Library::playback(row.id), row.playback);
        EXPECT_EQ(Library::binding(row.id),
                  (KeyboardDuckAssetBinding{row.production, row.candidate, "keyboard-duck-idle"}));
    }

    // Only the idle, squash-bob and rear-idle clips loop; holds are the funny stops and the proud poses.
    std::vector<Action> looping;
    std::vector<Action> holding;
    for (const auto& definition : Library::all()) {
        if (definition.playback.loops) looping.push_back(definition.id);
        if (definition.playback.holdAtEnd) holding.push_back(definition.id);
    }
    EXPECT_EQ(looping, (std::vector<Action>{Action::idleReady, Action::squashBob, Action::rearIdle}));
    EXPECT_EQ(holding, (std::vector<Action>{Action::funnyStopA, Action::funnyStopB, Action::funnyStopC,
                                            Action::exhaustedFreeze, Action::escapeStartledRecoil,
                                            Action::shiftReachStretch, Action::capsProudFlourish}));

    EXPECT_EQ(Library::idleStem, "keyboard-duck-idle");
    EXPECT_EQ(Library::somersaultCandidateStem, "keyboard-duck-somersault");
    EXPECT_EQ(Library::rearWingPressCandidateStem, "keyboard-duck-rear-wing-press");
}

TEST(KeyboardDuckActionLibrary, SeededUnitDrawReplaysFromSeedAndSalt) {
    // Changing either salt changes every seeded draw, including the pinned values below and the
    // expected choices in the acrobatics graph tests.
    EXPECT_EQ(Library::acrobaticsSalt, 0x4143524Fu);
    EXPECT_EQ(Library::landingSalt, 0x4C414E44u);
    // The seed-0 acrobatics draw of 0.9876 is the one the graph tests rely on for taking the last
    // candidate.
    EXPECT_DOUBLE_EQ(Library::seededUnit(0, Library::acrobaticsSalt), 0.9876);
    EXPECT_DOUBLE_EQ(Library::seededUnit(1, Library::landingSalt), 0.197);
    EXPECT_DOUBLE_EQ(Library::seededUnit(0, Library::landingSalt), 0.5101);
    // The arithmetic wraps at 64 bits rather than overflowing into anything else.
    const double top = Library::seededUnit(~std::uint64_t{0}, Library::landingSalt);
    EXPECT_GE(top, 0.0);
    EXPECT_LE(top, 0.9999);
    EXPECT_EQ(top, Library::seededUnit(~std::uint64_t{0}, Library::landingSalt));
}

// The cases straddle the distance boundaries: 1.25 against 1.26 at the slow tier and 3.0 against
// 3.01 at the medium tier. On the far side of each boundary the draw decides; for example, seed 1
// (0.197) lands awkwardly at 1.26, while seed 0 (0.5101) still lands feet first.
TEST(KeyboardDuckActionLibrary, LandingActionByDistanceIntensityAndDraw) {
    // Landing draws of the seeds used: 0 → 0.5101, 1 → 0.197, 2 → 0.0455, 3 → 0.7324, 5 → 0.2878,
    // 19 → 0.6924, 20 → 0.3993, 28 → 0.3793, 73 → 0.337.
    struct Case {
        double distance;
        Tier tier;
        std::uint64_t seed;
        Action expected;
    };
    const std::vector<Case> cases{
        {1.25, Tier::slow, 1, Action::feetFirstLanding},
        {1.26, Tier::slow, 1, Action::awkwardSideLanding},
        {1.26, Tier::slow, 0, Action::feetFirstLanding},
        {5.0, Tier::idle, 2, Action::awkwardSideLanding},
        {0.5, Tier::singleTap, 2, Action::feetFirstLanding},
        {3.0, Tier::medium, 73, Action::feetFirstLanding},
        {3.01, Tier::medium, 73, Action::bellyFlopLanding},
        {3.01, Tier::medium, 20, Action::feetFirstLanding},
        {3.0, Tier::medium, 5, Action::awkwardSideLanding},
        {0.0, Tier::fast, 28, Action::bellyFlopLanding},
        {0.0, Tier::frenzy, 20, Action::bellyFlopLanding},
        {0.0, Tier::fast, 0, Action::awkwardSideLanding},
        {9.0, Tier::fast, 19, Action::awkwardSideLanding},
        {0.0, Tier::frenzy, 3, Action::feetFirstLanding},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Library::landingAction(c.distance, c.tier, c.seed), c.expected)
            << c.distance << " tier " << rawValue(c.tier) << " seed " << c.seed;
    }
    // Over 20000 seeds, distance 1.25 at the slow tier always lands feet first, and distance 3.0
    // at the medium tier never belly-flops; the draw cannot override these.
    for (std::uint64_t seed = 0; seed < 20000; ++seed) {
        ASSERT_EQ(Library::landingAction(1.25, Tier::slow, seed), Action::feetFirstLanding) << seed;
        ASSERT_NE(Library::landingAction(3.0, Tier::medium, seed), Action::bellyFlopLanding) << seed;
    }
}

TEST(KeyboardDuckActionLibrary, FunnyStopBySeedModThree) {
    // The choice follows seed mod 3: 0 gives A, 4 (remainder 1) gives B, 5 (remainder 2) gives C.
    EXPECT_EQ(Library::funnyStopAction(0), Action::funnyStopA);
    EXPECT_EQ(Library::funnyStopAction(4), Action::funnyStopB);
    EXPECT_EQ(Library::funnyStopAction(5), Action::funnyStopC);
    EXPECT_EQ(Library::funnyStopAction(~std::uint64_t{0}), Action::funnyStopA);  // 2^64 − 1 is a multiple of 3
}

TEST(KeyboardDuckActionLibrary, StemResolution) {
    // resolvedStem ignores availability and returns the declared art: candidate art for the
    // somersault, production art for the long hop.
    EXPECT_EQ(Library::resolvedStem(Action::forwardSomersault), "keyboard-duck-somersault");
    EXPECT_EQ(Library::resolvedStem(Action::longHop), "keyboard-duck-flying");

    using Resolution = KeyboardDuckAssetBinding::Resolution;
    // The first flag reports production art present and the second candidate art present. A sheet
    // that is present but not declared is ignored, so a long hop with only candidate art falls
    // back to idle.
    EXPECT_EQ(Library::resolveStem(Action::forwardSomersault, true, false), (Resolution{"keyboard-duck-idle", true}));
    EXPECT_EQ(Library::resolveStem(Action::forwardSomersault, false, true),
              (Resolution{"keyboard-duck-somersault", false}));
    EXPECT_EQ(Library::resolveStem(Action::longHop, false, true), (Resolution{"keyboard-duck-idle", true}));
    EXPECT_EQ(Library::resolveStem(Action::longHop, true, true), (Resolution{"keyboard-duck-flying", false}));

    // A binding that declares both prefers production art, then candidate art.
    const KeyboardDuckAssetBinding both{"prod", "cand", "fall"};
    EXPECT_EQ(both.resolvedStem(), "prod");
    EXPECT_EQ(both.resolve(false, true), (Resolution{"cand", false}));
    EXPECT_EQ(both.resolve(false, false), (Resolution{"fall", true}));
    // A binding that declares neither stem always resolves to its fallback, marked as such,
    // whatever the flags say.
    const KeyboardDuckAssetBinding bare{std::nullopt, std::nullopt, "fall"};
    EXPECT_TRUE(bare.usesDeclaredFallbackOnly());
    EXPECT_EQ(bare.resolvedStem(), "fall");
    EXPECT_EQ(bare.resolve(true, true), (Resolution{"fall", true}));
}

TEST(KeyboardDuckShippingArtPolicy, ProductionArtThenFallbackThenIdle) {
    struct Case {
        Action action;
        std::set<std::string> present;
        KeyboardDuckShippingArtResolution expected;
        // `asked` records the stems probed, in order, so each case checks both the result and the
        // exact order of probes.
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases{
        {Action::spaceSideLeap,
         {"keyboard-duck-space-both-wing-slam"},
         {Action::spaceSideLeap, "keyboard-duck-space-both-wing-slam", false},
         {"keyboard-duck-space-both-wing-slam"}},
        {Action::spaceSideLeap,
         {"keyboard-duck-idle"},
         {Action::spaceSideLeap, "keyboard-duck-idle", true},
         {"keyboard-duck-space-both-wing-slam", "keyboard-duck-idle"}},
        {Action::spaceSideLeap,
         {},
         {Action::spaceSideLeap, "keyboard-duck-idle", true},
         {"keyboard-duck-space-both-wing-slam", "keyboard-duck-idle"}},
        // No production stem, and no fallback sheet either: candidate art is never asked about.
        {Action::backflip,
         {"keyboard-duck-somersault"},
         {Action::backflip, "keyboard-duck-idle", true},
         {"keyboard-duck-idle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.action));
        std::vector<std::string> asked;
        // The probe records each stem it is asked about and reports it present only if it is in
        // the case's set.
        const auto result = KeyboardDuckShippingArtPolicy::resolve(c.action, [&](std::string_view stem) {
            asked.emplace_back(stem);
            return c.present.count(std::string(stem)) == 1;
        });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(asked, c.asked);
        // The policy never needs more than two probes: the production stem, then the fallback.
        EXPECT_LE(asked.size(), 2u);
    }
    // With no existence check supplied, the result is the idle stem, flagged as a fallback.
    EXPECT_EQ(KeyboardDuckShippingArtPolicy::resolve(Action::shortHop, nullptr),
              (KeyboardDuckShippingArtResolution{Action::shortHop, "keyboard-duck-idle", true}));
}
