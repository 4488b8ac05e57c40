/*
 * Checks the per-species art-variant preference and the stem names drawn from the art sheets.
 * Reads and writes go through a preferences suite. Only a fixed set of species ids takes part. A
 * read that finds only the legacy key copies that value forward to the canonical key, and a write
 * sets both keys. The art-sheet tests build asset stems from profile, variant and state. A
 * pose-existence predicate decides whether a specific pose stem is shown or the name falls back to
 * a base stem. Each test builds its own in-memory suite, so it starts empty.
 */
#include "Catalog/GlimmetAppearancePreferences.h"
#include "Characters/SurvivorZombie/SurvivorZombieArtSheets.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;
namespace Appearance = GlimmetAppearancePreferences;

namespace {

// Canonical and legacy preference keys for the ghost; the tests check that values move between
// them in the expected direction.
constexpr const char* kGhostKey = "desktopglimmets.appearance.ghost";
constexpr const char* kGhostLegacyKey = "macgrommles.appearance.ghost";

// Builds a predicate that reports a stem as present only if it is in the given set. The set is
// moved into the lambda so the predicate owns it. The stem is converted to std::string because the
// default set comparator cannot look up a string_view directly.
GlimmetPoseExists existing(std::set<std::string> stems) {
    return [stems = std::move(stems)](std::string_view stem) { return stems.contains(std::string(stem)); };
}

// Predicates that report every pose, or no pose, as present; kNothing shows which stem is returned
// when every lookup fails.
const GlimmetPoseExists kEverything = [](std::string_view) { return true; };
const GlimmetPoseExists kNothing = [](std::string_view) { return false; };

}  // namespace

// Ids must match exactly: a capitalised id, an empty id and a suffixed id are all rejected.
TEST(GlimmetAppearancePreferences, SupportedSpecies) {
    for (std::string_view id : {"survivor-scout", "survivor-scrapper", "zombie-shambler", "zombie-rusher", "ghost"}) {
        EXPECT_TRUE(Appearance::supportsAlternateAppearance(id)) << id;
    }
    for (std::string_view id : {"duve", "Ghost", "", "ghost-bobblehead"}) {
        EXPECT_FALSE(Appearance::supportsAlternateAppearance(id)) << id;
    }
}

// An empty suite reads as original and gains no entries. With only the legacy key set, the read
// returns alternate and copies it to the canonical key, keeping the legacy key.
TEST(GlimmetAppearancePreferences, ReadsStoredChoiceWithLegacyCopyForward) {
    InMemoryPreferencesSuite suite;
    EXPECT_EQ(Appearance::variant("ghost", suite), GlimmetArtVariant::original);
    EXPECT_TRUE(suite.dictionaryRepresentation().empty());

    suite.set(kGhostLegacyKey, "alternate");
    EXPECT_EQ(Appearance::variant("ghost", suite), GlimmetArtVariant::alternate);
    EXPECT_EQ(suite.object(kGhostKey), PreferenceValue("alternate"));
    EXPECT_EQ(suite.object(kGhostLegacyKey), PreferenceValue("alternate"));

    // The canonical key wins over a different legacy value.
    suite.set(kGhostKey, "original");
    // Once the canonical key holds a value, it decides the result, and the read leaves the
    // differing legacy value untouched.
    EXPECT_EQ(Appearance::variant("ghost", suite), GlimmetArtVariant::original);
    EXPECT_EQ(suite.object(kGhostLegacyKey), PreferenceValue("alternate"));
}

// Only the exact lowercase string "alternate" selects the alternate art. Other words, a
// capitalised word, and integer or boolean values all fall back to original.
TEST(GlimmetAppearancePreferences, OnlyTheExactWordAlternateCounts) {
    struct Case {
        PreferenceValue stored;
        GlimmetArtVariant expected;
    };
    const std::vector<Case> cases = {
        {PreferenceValue("alternate"), GlimmetArtVariant::alternate},
        {PreferenceValue("Alternate"), GlimmetArtVariant::original},
        {PreferenceValue("original"), GlimmetArtVariant::original},
        {PreferenceValue(1), GlimmetArtVariant::original},
        {PreferenceValue(true), GlimmetArtVariant::original},
    };
    for (const auto& c : cases) {
        // A fresh suite for each case keeps one stored value from leaking into the next.
        InMemoryPreferencesSuite suite;
        suite.set("desktopglimmets.appearance.zombie-rusher", c.stored);
        EXPECT_EQ(Appearance::variant("zombie-rusher", suite), c.expected);
    }
}

// For an unsupported species a stored value is ignored on read. setVariant still returns true
// while writing nothing, so true means the write was not refused, not that a key was set.
TEST(GlimmetAppearancePreferences, UnsupportedSpeciesNeitherReadNorWrite) {
    InMemoryPreferencesSuite suite;
    suite.set("desktopglimmets.appearance.duve", "alternate");
    EXPECT_EQ(Appearance::variant("duve", suite), GlimmetArtVariant::original);
    suite.remove("desktopglimmets.appearance.duve");
    EXPECT_TRUE(Appearance::setVariant(GlimmetArtVariant::alternate, "duve", suite));
    EXPECT_TRUE(suite.dictionaryRepresentation().empty());
}

// A write stores the same string under both the canonical and the legacy key, and a read gets it
// back.
TEST(GlimmetAppearancePreferences, WritesBothKeysAndReportsRefusal) {
    InMemoryPreferencesSuite suite;
    EXPECT_TRUE(Appearance::setVariant(GlimmetArtVariant::alternate, "survivor-scout", suite));
    EXPECT_EQ(suite.object("desktopglimmets.appearance.survivor-scout"), PreferenceValue("alternate"));
    EXPECT_EQ(suite.object("macgrommles.appearance.survivor-scout"), PreferenceValue("alternate"));
    EXPECT_EQ(Appearance::variant("survivor-scout", suite), GlimmetArtVariant::alternate);

    // A suite built with a true second argument makes setVariant return false; the caller sees
    // that refusal as a boolean.
    InMemoryPreferencesSuite readOnly("managed", true);
    EXPECT_FALSE(Appearance::setVariant(GlimmetArtVariant::alternate, "ghost", readOnly));
}

// Parsing is case-sensitive, and an unknown word gives nullopt rather than a default variant.
TEST(GlimmetArtVariant, RawValues) {
    EXPECT_EQ(glimmetArtVariantFromString("alternate"), GlimmetArtVariant::alternate);
    EXPECT_EQ(glimmetArtVariantFromString("original"), GlimmetArtVariant::original);
    EXPECT_EQ(glimmetArtVariantFromString("Alternate"), std::nullopt);
}

// Stems are formed as profile name, then "-alt" for the alternate variant, then a pose suffix. The
// burial mound stem is a single fixed name.
TEST(SurvivorZombieArtSheets, NamedPoses) {
    EXPECT_EQ(SurvivorArtSheet::assetName(SurvivorProfile::scout, GlimmetArtVariant::alternate), "survivor-scout-alt");
    EXPECT_EQ(SurvivorArtSheet::startledAssetName(SurvivorProfile::scrapper, GlimmetArtVariant::original),
              "survivor-scrapper-startled");
    EXPECT_EQ(ZombieArtSheet::grabbedAssetName(ZombieProfile::rusher, GlimmetArtVariant::alternate),
              "zombie-rusher-alt-grabbed");
    EXPECT_EQ(ZombieArtSheet::burialMoundAssetName, "zombie-dirt-mound");

    // Some state and table pairs have no entry: the scout's wave exists only as a pair stem, and
    // the rusher's sway has no combat stem, so both give nullopt.
    EXPECT_EQ(SurvivorArtSheet::soloAssetName(SurvivorProfile::scout, GlimmetArtVariant::original, SurvivorState::wave),
              std::nullopt);
    EXPECT_EQ(SurvivorArtSheet::pairAssetName(SurvivorProfile::scout, GlimmetArtVariant::original, SurvivorState::wave),
              "survivor-scout-wave");
    // State names are not copied literally: backWatch becomes "backwatch", gettingUp becomes
    // "get-up", falling becomes "fall", and a windup in the combat table becomes "bat-windup".
    EXPECT_EQ(
        SurvivorArtSheet::pairAssetName(SurvivorProfile::scout, GlimmetArtVariant::original, SurvivorState::backWatch),
        "survivor-scout-backwatch");
    EXPECT_EQ(SurvivorArtSheet::combatAssetName(SurvivorProfile::scrapper, GlimmetArtVariant::alternate,
                                                SurvivorState::windup),
              "survivor-scrapper-alt-bat-windup");
    EXPECT_EQ(
        ZombieArtSheet::soloAssetName(ZombieProfile::shambler, GlimmetArtVariant::original, ZombieState::gettingUp),
        "zombie-shambler-get-up");
    EXPECT_EQ(
        ZombieArtSheet::outcomeAssetName(ZombieProfile::rusher, GlimmetArtVariant::original, ZombieState::falling),
        "zombie-rusher-fall");
    EXPECT_EQ(ZombieArtSheet::combatAssetName(ZombieProfile::rusher, GlimmetArtVariant::original, ZombieState::sway),
              std::nullopt);
}

// displayAssetName returns the pose stem when the predicate reports it as present, and otherwise
// falls back to a base stem.
TEST(SurvivorZombieArtSheets, DisplayStemFallbackChain) {
    EXPECT_EQ(SurvivorArtSheet::displayAssetName(SurvivorProfile::scrapper, GlimmetArtVariant::alternate,
                                                 SurvivorState::windup, kEverything),
              "survivor-scrapper-alt-bat-windup");
    EXPECT_EQ(SurvivorArtSheet::displayAssetName(SurvivorProfile::scout, GlimmetArtVariant::original,
                                                 SurvivorState::alert, kEverything),
              "survivor-scout-startled");
    // Alert maps to the startled pose. When only the base stem exists, the base stem is returned.
    EXPECT_EQ(SurvivorArtSheet::displayAssetName(SurvivorProfile::scout, GlimmetArtVariant::original,
                                                 SurvivorState::alert, existing({"survivor-scout"})),
              "survivor-scout");
    // Patrol has no pose stem of its own, so even kEverything gives the base stem.
    EXPECT_EQ(SurvivorArtSheet::displayAssetName(SurvivorProfile::scout, GlimmetArtVariant::original,
                                                 SurvivorState::patrol, kEverything),
              "survivor-scout");
    // Only the original base exists here, so the alternate getting-up pose falls back past the
    // alternate base to "zombie-rusher".
    EXPECT_EQ(ZombieArtSheet::displayAssetName(ZombieProfile::rusher, GlimmetArtVariant::alternate,
                                               ZombieState::gettingUp, existing({"zombie-rusher"})),
              "zombie-rusher");
    // When nothing exists, the result is still a name: the alternate base stem for the requested
    // variant.
    EXPECT_EQ(ZombieArtSheet::displayAssetName(ZombieProfile::shambler, GlimmetArtVariant::alternate, ZombieState::idle,
                                               kNothing),
              "zombie-shambler-alt");
    EXPECT_EQ(ZombieArtSheet::displayAssetName(ZombieProfile::shambler, GlimmetArtVariant::original,
                                               ZombieState::landing, existing({"zombie-shambler-landing"})),
              "zombie-shambler-landing");
    EXPECT_EQ(ZombieArtSheet::displayAssetName(ZombieProfile::shambler, GlimmetArtVariant::alternate,
                                               ZombieState::sniff, existing({"zombie-shambler-alt-sniff"})),
              "zombie-shambler-alt-sniff");
    // A null predicate still returns a stem; here it is the variant's base stem.
    EXPECT_EQ(SurvivorArtSheet::displayAssetName(SurvivorProfile::scout, GlimmetArtVariant::alternate,
                                                 SurvivorState::idle, nullptr),
              "survivor-scout-alt");
}
