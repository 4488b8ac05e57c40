/*
 * Checks how settings are read from and written to a preferences store: defaults on a fresh store,
 * values carried forward from legacy and misspelled keys, range and enumeration fallbacks,
 * one-time migrations, and refusals under organisation management. Settings read the store on
 * every call, so values placed in the store after construction are seen at once. Each successful
 * setter posts one change notification, which ChangeCounter tallies; refused or failed writes post
 * none. A deployment-configuration provider and a login-item service are injected as a pair when
 * the settings are built.
 */
#include "Characters/Guitarist/GuitaristSettings.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Shell/LoginItemService.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Counts the change notifications posted while alive.
struct ChangeCounter {
    // Number of change notifications seen since this counter was built.
    int count = 0;
    // Handle the destructor uses to unregister the observer.
    GlimmetNotificationCenter::ObserverToken token;
    // The observer captures this, so a counter must stay at the address it was built at until it
    // is destroyed.
    ChangeCounter()
        : token(GlimmetNotificationCenter::defaultCenter().addObserver(
              std::string(GlimmetSettings::didChange), [this](std::string_view, const void*) { ++count; })) {}
    ~ChangeCounter() { GlimmetNotificationCenter::defaultCenter().removeObserver(token); }
};

// Builds a managed deployment record from key-value preferences; only the update authority and the
// login policy vary between tests.
ManagedDeploymentConfiguration managed(const char* updateAuthority, const char* launchAtLoginPolicy) {
    return ManagedDeploymentConfiguration::parse({{"deploymentMode", PreferenceValue("managedDeveloperID")},
                                                  {"updateAuthority", PreferenceValue(updateAuthority)},
                                                  {"launchAtLoginPolicy", PreferenceValue(launchAtLoginPolicy)}});
}

TEST(GlimmetSettingsRules, FreshStoreDefaults) {
    InMemoryPreferencesSuite defaults;
    // An empty pair means no deployment provider and no login-item service.
    GlimmetSettings settings(defaults, {});
    EXPECT_TRUE(settings.alwaysOnTop());
    EXPECT_FALSE(settings.soundEnabled());
    EXPECT_EQ(settings.pixelScale(), 1);
    EXPECT_FALSE(settings.launchAtLogin());
    EXPECT_FALSE(settings.groundGravityEnabled());
    EXPECT_FALSE(settings.freePlaceEnabled());
    EXPECT_FALSE(settings.photoModeEnabled());
    EXPECT_FALSE(settings.windowInteractionsEnabled());
    EXPECT_TRUE(settings.automaticallyCheckForUpdates());
    EXPECT_TRUE(settings.animatedPetPreview());
    EXPECT_FALSE(settings.poseInspectorEnabled());
    EXPECT_TRUE(settings.rezorErarovudAutomaticJoyridesEnabled());
    EXPECT_TRUE(settings.zuvudoLaunchOnStartEnabled());
    EXPECT_TRUE(settings.washerShowLadderEnabled());
    EXPECT_EQ(settings.activityMode(), GlimmetActivityMode::normal);
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::full);
    // Defaults come from code rather than from the store, so merely reading leaves the store
    // empty.
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << "reading writes nothing";
}

TEST(GlimmetSettingsRules, LegacyKeysAreReadCopiedForwardAndWrittenInStep) {
    InMemoryPreferencesSuite defaults;
    // Only the legacy key holds a value here.
    defaults.set("macgrommles.settings.soundEnabled", true);
    GlimmetSettings settings(defaults, {});
    EXPECT_TRUE(settings.soundEnabled());
    // Building the settings copies the legacy value to the current key.
    EXPECT_EQ(defaults.object("desktopglimmets.settings.soundEnabled"), PreferenceValue(true));

    ChangeCounter changes;
    settings.setAlwaysOnTop(false);
    // Counting starts here: three setters give three notifications.
    settings.setGroundGravityEnabled(true);
    settings.setFreePlaceEnabled(true);
    EXPECT_EQ(defaults.object("macgrommles.settings.alwaysOnTop"), PreferenceValue(false));
    EXPECT_EQ(defaults.object("macgrommles.settings.groundGravityEnabled"), PreferenceValue(true));
    // Free placement is written only under the current key, unlike the two settings above, which
    // are mirrored to the legacy key.
    EXPECT_FALSE(defaults.contains("macgrommles.settings.freePlaceEnabled"));
    EXPECT_EQ(changes.count, 3) << "one notification per write";
}

TEST(GlimmetSettingsRules, PixelScaleIsOneOrTwo) {
    struct Case {
        PreferenceValue stored;
        double expected;
    };
    // Stored numbers round to the nearer of 1 and 2, with 1.5 going up; the text "2" and a boolean
    // are not numbers and fall back to 1.
    for (const Case& c : {Case{1.4, 1}, Case{1.5, 2}, Case{PreferenceValue(2), 2}, Case{PreferenceValue("2"), 1},
                          Case{PreferenceValue(true), 1}}) {
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", c.stored);
        EXPECT_EQ(GlimmetSettings(defaults, {}).pixelScale(), c.expected);
    }
    InMemoryPreferencesSuite defaults;
    GlimmetSettings settings(defaults, {});
    // A request for 3 is clamped to 2 and written as a double under both the current and the
    // legacy key.
    settings.setPixelScale(3);
    EXPECT_EQ(defaults.object("desktopglimmets.settings.pixelScale"), PreferenceValue(2.0));
    EXPECT_EQ(defaults.object("macgrommles.settings.pixelScale"), PreferenceValue(2.0));
}

TEST(GlimmetSettingsRules, EnumeratedSettingsFallBackToTheirDefaults) {
    InMemoryPreferencesSuite defaults;
    GlimmetSettings settings(defaults, {});
    // Stored names are matched exactly, so the capitalised "Playful" is unknown and the default,
    // normal, applies.
    defaults.set("desktopglimmets.settings.activityMode", "Playful");
    EXPECT_EQ(settings.activityMode(), GlimmetActivityMode::normal);
    settings.setActivityMode(GlimmetActivityMode::playful);
    EXPECT_EQ(defaults.object("desktopglimmets.settings.activityMode"), PreferenceValue("playful"));
    EXPECT_EQ(settings.activityMode(), GlimmetActivityMode::playful);
    defaults.set("desktopglimmets.settings.guitarist.stringLightPreference", "subtle");
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::subtle);
    defaults.set("desktopglimmets.settings.guitarist.stringLightPreference", "dim");
    // An unrecognised light preference falls back to full rather than keeping the last valid
    // value.
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::full);
    GuitaristSettings::setChoreographyMode(settings, GuitaristChoreographyMode::high);
    EXPECT_EQ(defaults.object("desktopglimmets.settings.guitarist.choreographyMode"), PreferenceValue("high"));
}

TEST(GlimmetSettingsRules, MisspelledZuvudoKeyIsCopiedForwardOnce) {
    InMemoryPreferencesSuite defaults;
    // Only the misspelled older key holds a value.
    defaults.set("desktopglimmets.settings.pack.zuvudoe-glimmet-guide.launchOnStartEnabled", false);
    GlimmetSettings settings(defaults, {});
    EXPECT_FALSE(settings.zuvudoLaunchOnStartEnabled());
    EXPECT_EQ(defaults.object("desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled"),
              PreferenceValue(false));
    // Copying the value forward leaves the older key in place.
    EXPECT_TRUE(defaults.contains("desktopglimmets.settings.pack.zuvudoe-glimmet-guide.launchOnStartEnabled"));
    settings.setZuvudoLaunchOnStartEnabled(true);
    // Once the correct key holds a value, that value wins over the older key.
    EXPECT_TRUE(settings.zuvudoLaunchOnStartEnabled()) << "the older key no longer matters";
}

TEST(GlimmetSettingsRules, PoseInspectorIsTurnedOffOncePerStore) {
    InMemoryPreferencesSuite defaults;
    GlimmetSettings settings(defaults, {});
    settings.setPoseInspectorEnabled(true);
    // The first run turns the inspector off; a second run on the same store leaves the re-enabled
    // value alone.
    settings.runOneTimeMigrations();
    EXPECT_FALSE(settings.poseInspectorEnabled());
    settings.setPoseInspectorEnabled(true);
    settings.runOneTimeMigrations();
    EXPECT_TRUE(settings.poseInspectorEnabled());
}

TEST(GlimmetSettingsRules, OrganisationManagedUpdatesReadOffAndRefuseWrites) {
    InMemoryPreferencesSuite defaults;
    // An organisation update authority overrides the stored value: reads give false and writes are
    // dropped.
    GlimmetSettings settings(defaults, {[] { return managed("organization", "user"); }, nullptr});
    defaults.set("desktopglimmets.settings.automaticallyCheckForUpdates", true);
    EXPECT_FALSE(settings.automaticallyCheckForUpdates());
    ChangeCounter changes;
    settings.setAutomaticallyCheckForUpdates(false);
    // The refused write neither posts a notification nor changes the stored true.
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(defaults.object("desktopglimmets.settings.automaticallyCheckForUpdates"), PreferenceValue(true));
}

TEST(GlimmetSettingsRules, LaunchAtLoginGoesThroughTheLoginItemService) {
    InMemoryPreferencesSuite defaults;
    auto service = std::make_shared<InMemoryLoginItemService>();
    ManagedDeploymentConfiguration record = ManagedDeploymentConfiguration::consumer();
    // The provider captures record by reference, so reassigning record later changes what these
    // settings see on their next call.
    GlimmetSettings settings(defaults, {[&] { return record; }, service});
    ChangeCounter changes;

    settings.setLaunchAtLogin(true);
    // A successful change is stored under both the current key and the legacy key.
    EXPECT_TRUE(settings.launchAtLogin());
    EXPECT_EQ(defaults.object("macgrommles.settings.launchAtLogin"), PreferenceValue(true));
    EXPECT_EQ(changes.count, 1);

    // A failed change is logged; nothing is written or posted, and the service's state is reported.
    service->failNextChange({"XdgAutostart", 2, "disk full"});
    settings.setLaunchAtLogin(false);
    // Reading reports the service's state, which stayed on.
    EXPECT_TRUE(settings.launchAtLogin());
    EXPECT_EQ(defaults.object("desktopglimmets.settings.launchAtLogin"), PreferenceValue(true));
    EXPECT_EQ(changes.count, 1);

    // Forbidden by the organisation: refused without touching the service; reads false.
    record = managed("glimmets", "prohibited");
    const int calls = service->changeCount();
    // The prohibited policy is checked before the service is called, so the service's change count
    // does not move.
    settings.setLaunchAtLogin(false);
    EXPECT_EQ(service->changeCount(), calls);
    EXPECT_FALSE(settings.launchAtLogin());
    EXPECT_EQ(changes.count, 1);

    // A program that cannot be registered (no service, or an unusable one) refuses the same way.
    GlimmetSettings unavailable(defaults, {nullptr, std::make_shared<InMemoryLoginItemService>(false)});
    unavailable.setLaunchAtLogin(true);
    EXPECT_FALSE(unavailable.launchAtLogin());
    // The count is still one, since neither refusal posted a change.
    EXPECT_EQ(changes.count, 1);
}

}  // namespace
