/*
 * Tests the snapshot store over three in-memory preference suites: standard, the primary shared
 * group, and the older group. The store is built from `resolvedDefaults`, which picks the shared
 * group, with a clock fixed at `clockNow`. Loading reads the snapshot key suite by suite, skips
 * unusable data, normalises what it returns, and copies values under the older keys forward.
 * Saving and the visibility setter write every current and older key in all three suites, so
 * readers of either key set see the same state.
 */
#include "TuckitSystemSnapshotStore.h"

#include "Foundation/GlimmetsIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace glimmets;

namespace {

// A fixed clock, so the store's handling of `capturedAt` does not depend on real time.
constexpr double clockNow = 1'800'000'000;

// Builds a snapshot captured ten seconds before the store's clock, with all three meters at 0.5.
TuckitSystemSnapshot systemSnapshot(std::string species, bool visible) {
    return TuckitSystemSnapshot{.speciesId = std::move(species),
                                .hunger = 0.5,
                                .energy = 0.5,
                                .happiness = 0.5,
                                .isGlimmetVisible = visible,
                                .capturedAt = clockNow - 10};
}

// Stores the snapshot as the JSON bytes the store decodes, the same form it writes itself.
PreferenceValue bytes(const TuckitSystemSnapshot& value) {
    const std::string json = *value.encodedJson();
    return PreferenceValue(PreferenceValue::Data(json.begin(), json.end()));
}

struct Suites {
    InMemoryPreferencesSuiteProvider provider;
    std::shared_ptr<PreferencesSuite> standard = provider.standardSuite();
    std::shared_ptr<PreferencesSuite> group =
        provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::tuckitShared));
    std::shared_ptr<PreferencesSuite> olderGroup =
        provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::legacyTuckitShared));
    TuckitSystemSnapshotStore store{TuckitSystemSnapshotStore::resolvedDefaults(provider), provider,
                                    std::make_shared<ManualTuckitClock>(clockNow)};
};

TEST(TuckitSystemSnapshotStore, LoadTakesTheFirstValidSnapshotInSuiteOrder) {
    Suites suites;
    EXPECT_EQ(suites.store.defaults(), suites.group) << "the primary shared suite";
    EXPECT_EQ(suites.store.load(), std::nullopt);

    suites.group->set("tuckitglimmets.system.snapshot", bytes(systemSnapshot("zira", true)));
    suites.standard->set("tuckitglimmets.system.snapshot", bytes(systemSnapshot("paratrooper", true)));
    // Both suites hold a valid snapshot and the standard one is returned, so load order puts the
    // standard suite before the group.
    EXPECT_EQ(suites.store.load()->speciesId, "paratrooper") << "the standard suite comes first";

    suites.standard->set("tuckitglimmets.system.snapshot", PreferenceValue("not json"));
    EXPECT_EQ(suites.store.load()->speciesId, "zira") << "an unusable document is skipped";

    // An unknown species is replaced by "paratrooper" and a hunger of 3 is clamped to 1. Load
    // normalises the snapshot rather than skipping it.
    TuckitSystemSnapshot unlisted = systemSnapshot("not-in-the-catalogue", true);
    unlisted.hunger = 3;
    suites.group->set("tuckitglimmets.system.snapshot", bytes(unlisted));
    const auto normalized = suites.store.load();
    ASSERT_TRUE(normalized);
    EXPECT_EQ(normalized->speciesId, "paratrooper");
    EXPECT_EQ(normalized->hunger, 1);
}

// With only the older key set, load returns it and writes the same bytes under the current key in
// that suite.
TEST(TuckitSystemSnapshotStore, ASnapshotOnlyUnderTheOlderKeyIsLoadedAndCopiedForward) {
    Suites suites;
    suites.group->set("tuckitgrommles.system.snapshot", bytes(systemSnapshot("zira", false)));
    const auto loaded = suites.store.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->speciesId, "zira");
    EXPECT_FALSE(loaded->isGlimmetVisible);
    EXPECT_EQ(suites.group->object("tuckitglimmets.system.snapshot"), bytes(systemSnapshot("zira", false)));
}

TEST(TuckitSystemSnapshotStore, SaveWritesBothKeysAndEveryVisibilityKeyInEverySuite) {
    Suites suites;
    TuckitSystemSnapshot hidden = systemSnapshot("zira", false);
    // An energy of -1 is expected to be stored as 0, so save clamps before it writes.
    hidden.energy = -1;
    suites.store.save(hidden);
    TuckitSystemSnapshot expected = hidden;
    expected.energy = 0;
    // Each of the three suites gets both snapshot keys and all three visibility keys, set to the
    // snapshot's false visibility.
    for (const auto& suite : {suites.standard, suites.group, suites.olderGroup}) {
        for (const char* key : {"tuckitglimmets.system.snapshot", "tuckitgrommles.system.snapshot"}) {
            const auto stored = suite->object(key);
            ASSERT_TRUE(stored && stored->data()) << suite->suiteName() << " " << key;
            const std::string text(stored->data()->begin(), stored->data()->end());
            EXPECT_EQ(TuckitSystemSnapshot::decodeJson(text), expected) << "normalised before writing";
        }
        for (const char* key : {"tuckitglimmets.system.glimmetVisible", "tuckitglimmets.system.grommleVisible",
                                "tuckitgrommles.system.grommleVisible"}) {
            EXPECT_EQ(suite->object(key), PreferenceValue(false)) << suite->suiteName() << " " << key;
        }
    }
    EXPECT_FALSE(suites.store.isGlimmetVisible());
    EXPECT_EQ(suites.store.load(), expected);
}

// With no flag stored, visibility is true, and reading it writes nothing.
TEST(TuckitSystemSnapshotStore, VisibilityIsTrueUntilAFlagIsStoredAndOlderFlagsMoveForward) {
    Suites suites;
    EXPECT_TRUE(suites.store.isGlimmetVisible());
    EXPECT_TRUE(suites.standard->dictionaryRepresentation().empty()) << "reading wrote nothing";

    // An older flag in the older group decides visibility and is copied there under the current
    // `glimmetVisible` key.
    suites.olderGroup->set("tuckitgrommles.system.grommleVisible", PreferenceValue(false));
    EXPECT_FALSE(suites.store.isGlimmetVisible());
    EXPECT_EQ(suites.olderGroup->object("tuckitglimmets.system.glimmetVisible"), PreferenceValue(false));

    // An integer 1 reads as true. The group is read before the older group, so its flag wins and
    // is copied forward as a boolean.
    suites.group->set("tuckitglimmets.system.grommleVisible", PreferenceValue(std::int64_t{1}));
    EXPECT_TRUE(suites.store.isGlimmetVisible()) << "an earlier suite decides";
    EXPECT_EQ(suites.group->object("tuckitglimmets.system.glimmetVisible"), PreferenceValue(true));

    // The setter writes the older keys too, as the standard suite's `tuckitgrommles` flag shows.
    suites.store.setGlimmetVisible(false);
    EXPECT_FALSE(suites.store.isGlimmetVisible());
    EXPECT_EQ(suites.standard->object("tuckitgrommles.system.grommleVisible"), PreferenceValue(false));
}

}  // namespace
