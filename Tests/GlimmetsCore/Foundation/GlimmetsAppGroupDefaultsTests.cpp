/*
 * Tests how the app finds its preference suites and moves companion keys between them.
 * AppBundlePath decides from the path string alone whether the process runs from a packaged .app,
 * and that gates the default cloud container. The in-memory provider can refuse named group
 * suites. Shared suites come current first, then legacy, and the write suites put the standard
 * suite in front. Migration copies prefixed companion keys, filling absent keys and their
 * canonical twins without overwriting or removing anything.
 */
#include "Foundation/AppBundlePath.h"
#include "Foundation/GlimmetsAppGroupDefaults.h"
#include "Foundation/GlimmetsIdentifiers.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// The group names are copied into strings for the refusal lists and the suite-name comparisons.
const std::string current(GlimmetsAppGroupIdentifiers::tuckitShared);
const std::string legacy(GlimmetsAppGroupIdentifiers::legacyTuckitShared);

}  // namespace

TEST(AppBundlePath, RecognisesPackagedApplicationsByPathAlone) {
    struct Case {
        const char* path;
        bool isBundle;
    };
    // A path counts when it ends in ".app", with or without a trailing slash, or names a file
    // under ".app/Contents/MacOS/". The suffix and "Contents" are case-sensitive, and files under
    // Resources do not count.
    for (const auto& c : std::vector<Case>{
             {"/Applications/DesktopGlimmets.app", true},
             {"/Applications/DesktopGlimmets.app/", true},
             {"/Applications/DesktopGlimmets.app/Contents/MacOS/DesktopGlimmets", true},
             {"/Applications/DesktopGlimmets.app/Contents/Resources/DesktopGlimmets", false},
             {"/Applications/DesktopGlimmets.APP", false},
             {"/Applications/DesktopGlimmets.APP/Contents/MacOS/DesktopGlimmets", false},
             {"/Applications/X.app/contents/MacOS/DesktopGlimmets", false},
             {"/home/me/build/default/DesktopGlimmets", false},
             {"/Contents/MacOS/DesktopGlimmets", false},
             {"/", false},
             {"", false},
         }) {
        EXPECT_EQ(AppBundlePath::isAppBundle(c.path), c.isBundle) << c.path;
    }
}

TEST(AppBundlePath, DefaultCloudContainerNeedsPackagedAppAndIdentifier) {
    const char* bundle = "/Applications/DesktopGlimmets.app";
    EXPECT_TRUE(AppBundlePath::canUseDefaultCloudKitContainer(bundle, GlimmetsBundleIdentifiers::desktopGlimmets));
    // An empty or missing identifier fails even for a bundle path, and a path outside any .app
    // fails even with an identifier.
    EXPECT_FALSE(AppBundlePath::canUseDefaultCloudKitContainer(bundle, ""));
    EXPECT_FALSE(AppBundlePath::canUseDefaultCloudKitContainer(bundle, std::nullopt));
    EXPECT_FALSE(AppBundlePath::canUseDefaultCloudKitContainer("/tmp/DesktopGlimmets", "com.zentrova.DesktopGlimmets"));
}

TEST(GlimmetsAppGroupDefaults, RefusedGroupSuitesAreSkipped) {
    // The constructor lists the suite names the provider refuses. With both refused there are no
    // shared suites, the primary falls back to the standard suite, and writes go only there.
    InMemoryPreferencesSuiteProvider none({current, legacy});
    EXPECT_TRUE(GlimmetsAppGroupDefaults::sharedSuitesInPriorityOrder(none).empty());
    EXPECT_EQ(GlimmetsAppGroupDefaults::primarySharedSuite(none), none.standardSuite());
    EXPECT_EQ(GlimmetsAppGroupDefaults::allWriteSuites(none),
              GlimmetsAppGroupDefaults::SuiteList{none.standardSuite()});

    // Only the current suite is refused, so legacy is the one shared suite left and becomes
    // primary.
    InMemoryPreferencesSuiteProvider legacyOnly({current});
    const auto shared = GlimmetsAppGroupDefaults::sharedSuitesInPriorityOrder(legacyOnly);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]->suiteName(), legacy);
    EXPECT_EQ(GlimmetsAppGroupDefaults::primarySharedSuite(legacyOnly), shared[0]);
}

TEST(GlimmetsAppGroupDefaults, SuitesComeInPriorityOrderEachOnce) {
    InMemoryPreferencesSuiteProvider provider;
    const auto shared = GlimmetsAppGroupDefaults::sharedSuitesInPriorityOrder(provider);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]->suiteName(), current);
    EXPECT_EQ(shared[1]->suiteName(), legacy);
    // The standard suite comes first, then the shared suites in priority order.
    EXPECT_EQ(GlimmetsAppGroupDefaults::allWriteSuites(provider),
              (GlimmetsAppGroupDefaults::SuiteList{provider.standardSuite(), shared[0], shared[1]}));

    const auto a = std::make_shared<InMemoryPreferencesSuite>("a");
    const auto b = std::make_shared<InMemoryPreferencesSuite>("b");
    // Nulls and repeats are dropped, and the order of first occurrence is kept.
    EXPECT_EQ(GlimmetsAppGroupDefaults::distinctSuites({a, nullptr, b, a, b}),
              (GlimmetsAppGroupDefaults::SuiteList{a, b}));
}

TEST(GlimmetsAppGroupDefaults, MigratableKeysAreTheCompanionPrefixesOnly) {
    EXPECT_TRUE(GlimmetsAppGroupDefaults::isMigratableSharedKey("tuckitglimmets.system.snapshot"));
    EXPECT_TRUE(GlimmetsAppGroupDefaults::isMigratableSharedKey("tuckitgrommles.system.snapshot"));
    EXPECT_FALSE(GlimmetsAppGroupDefaults::isMigratableSharedKey("AppleLanguages"));
    EXPECT_FALSE(GlimmetsAppGroupDefaults::isMigratableSharedKey("desktopglimmets.settings.soundEnabled"));
    // The prefix includes its trailing dot, so the bare name is refused.
    EXPECT_FALSE(GlimmetsAppGroupDefaults::isMigratableSharedKey("tuckitglimmets"));
}

TEST(GlimmetsAppGroupDefaults, SuiteContentsCopyFillsAbsentKeysAndCanonicalTwins) {
    InMemoryPreferencesSuite source("legacy");
    InMemoryPreferencesSuite destination("current");
    // The legacy snapshot meets an existing canonical "new" value, grommleVisible has no twin in
    // the destination, paratrooper.x already holds 99, and AppleLocale and unrelated are not
    // migratable.
    source.seed("tuckitgrommles.system.snapshot", "old");
    source.seed("tuckitgrommles.system.grommleVisible", true);
    source.seed("tuckitglimmets.paratrooper.x", 12);
    source.seed("AppleLocale", "en");
    source.seed("unrelated", 1);
    destination.seed("tuckitglimmets.system.snapshot", "new");
    destination.seed("tuckitglimmets.paratrooper.x", 99);

    GlimmetsAppGroupDefaults::migrateSuiteContents(&source, &destination);

    const PreferenceValue::Dictionary expected = {
        {"tuckitgrommles.system.snapshot", "old"},         // the legacy key itself is copied
        {"tuckitglimmets.system.snapshot", "new"},         // its canonical twin keeps its value
        {"tuckitgrommles.system.grommleVisible", true},
        {"tuckitglimmets.system.grommleVisible", true},
        {"tuckitglimmets.paratrooper.x", 99},
    };
    EXPECT_EQ(destination.dictionaryRepresentation(), expected);
    EXPECT_EQ(source.dictionaryRepresentation().size(), 5u);  // nothing removed from the source

    // A null source or a null destination changes nothing.
    GlimmetsAppGroupDefaults::migrateSuiteContents(nullptr, &destination);
    GlimmetsAppGroupDefaults::migrateSuiteContents(&source, nullptr);
    EXPECT_EQ(destination.dictionaryRepresentation(), expected);
}

TEST(GlimmetsAppGroupDefaults, SharedStorageMigrationIsIdempotent) {
    InMemoryPreferencesSuiteProvider provider;
    // Each suite holds one legacy key. The standard suite gains its canonical twin. The legacy
    // suite's key is copied into current along with its twin, and the legacy suite gains the twin
    // too. Current's own legacy key gains its twin as well.
    provider.standardSuite()->set("tuckitgrommles.system.snapshot", "standard");
    provider.suiteNamed(legacy)->set("tuckitgrommles.system.grommleVisible", false);
    provider.suiteNamed(current)->set("tuckitgrommles.position.x", 4);

    GlimmetsAppGroupDefaults::migrateSharedStorage(provider);

    EXPECT_EQ(provider.standardSuite()->object("tuckitglimmets.system.snapshot"), PreferenceValue("standard"));
    const auto currentSuite = provider.suiteNamed(current);
    EXPECT_EQ(currentSuite->object("tuckitglimmets.position.x"), PreferenceValue(4));
    EXPECT_EQ(currentSuite->object("tuckitgrommles.system.grommleVisible"), PreferenceValue(false));
    EXPECT_EQ(currentSuite->object("tuckitglimmets.system.grommleVisible"), PreferenceValue(false));
    EXPECT_EQ(provider.suiteNamed(legacy)->object("tuckitglimmets.system.grommleVisible"), PreferenceValue(false));

    int changes = 0;
    // An observer on every write suite shows that the second migration finds everything present
    // and writes nothing.
    for (const auto& suite : GlimmetsAppGroupDefaults::allWriteSuites(provider)) {
        suite->addObserver([&](const std::string&) { ++changes; });
    }
    GlimmetsAppGroupDefaults::migrateSharedStorage(provider);
    EXPECT_EQ(changes, 0);
}

TEST(GlimmetsAppGroupDefaults, SharedStorageMigrationWithoutGroupSuitesTouchesOnlyTheStandardSuite) {
    // With both group suites refused, migration still fills the canonical twin in the standard
    // suite.
    InMemoryPreferencesSuiteProvider provider({current, legacy});
    provider.standardSuite()->set("tuckitgrommles.system.snapshot", "standard");
    GlimmetsAppGroupDefaults::migrateSharedStorage(provider);
    EXPECT_EQ(provider.standardSuite()->object("tuckitglimmets.system.snapshot"), PreferenceValue("standard"));
}
