/*
 * Tests the update-check policy helpers and DesktopUpdateController. The policy tests fix which
 * feed and key pairs count as configured, what counts as a packaged .app bundle, and where the
 * deferred launch-check threshold lies. The controller tests configure it with an Environment
 * whose lambdas read fixture fields when called, so a test changes what the controller sees just
 * by setting a field. Scheduled work is kept in a list that advanceTo runs as simulated time
 * passes, and makeUpdater hands back a RecordingUpdater whose raw pointer the fixture keeps for
 * inspecting settings and counted checks.
 */
#include "Features/Updates/DesktopUpdateController.h"
#include "Foundation/GlimmetUpdateCheckPolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// 32 characters is the accepted key length; the cases show 31 fails even when padded out with
// whitespace.
const std::string validKey(32, 'k');

TEST(GlimmetUpdateCheckPolicy, ConfiguredNeedsHttpsFeedWithoutTemplateMarkersAndA32CharacterKey) {
    struct Case {
        std::optional<std::string> feed;
        std::optional<std::string> key;
        bool configured;
    };
    // Surrounding whitespace on both feed and key is ignored, while plain http, an angle-bracket
    // marker, the "owner-host" placeholder, a blank feed and a missing value each fail.
    const std::vector<Case> cases = {
        {"https://updates.example.test/feed.xml", validKey, true},
        {"  https://updates.example.test/feed.xml\n", "\t" + validKey + " ", true},
        {"https://updates.example.test/feed.xml", std::string(31, 'k'), false},
        {"https://updates.example.test/feed.xml", "  " + std::string(31, 'k') + "  ", false},
        {"http://updates.example.test/feed.xml", validKey, false},
        {"https://<host>/feed.xml", validKey, false},
        {"https://owner-host/feed.xml", validKey, false},
        {"   ", validKey, false},
        {std::nullopt, validKey, false},
        {"https://updates.example.test/feed.xml", std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The views point into the case's strings, which outlive the call.
        const auto feed = c.feed ? std::optional<std::string_view>(*c.feed) : std::nullopt;
        const auto key = c.key ? std::optional<std::string_view>(*c.key) : std::nullopt;
        // On failure the message prints the feed but only the key's length.
        EXPECT_EQ(GlimmetUpdateCheckPolicy::isUpdaterConfigured(feed, key), c.configured)
            << c.feed.value_or("<none>") << " / " << c.key.value_or("<none>").size();
    }
}

TEST(GlimmetUpdateCheckPolicy, PackagedBundleAndDeferredCheckThreshold) {
    // The ".app" suffix matches in any case, and a trailing slash is accepted.
    EXPECT_TRUE(GlimmetUpdateCheckPolicy::isPackagedAppBundle("/Applications/DesktopGlimmets.APP"));
    EXPECT_TRUE(GlimmetUpdateCheckPolicy::isPackagedAppBundle("/Applications/DesktopGlimmets.app/"));
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::isPackagedAppBundle("/usr/bin/DesktopGlimmets"));
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::isPackagedAppBundle("/opt/app"));
    // With both flags true, 89.9995 counts as reaching the threshold and 89.99 does not; if either
    // flag is false, even 300 is refused.
    EXPECT_TRUE(GlimmetUpdateCheckPolicy::shouldRunDeferredLaunchCheck(true, true, 89.9995));
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::shouldRunDeferredLaunchCheck(true, true, 89.99));
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::shouldRunDeferredLaunchCheck(true, false, 300));
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::shouldRunDeferredLaunchCheck(false, true, 300));
    // The first argument being false blocks activation even with a valid https feed and a
    // 32-character key.
    EXPECT_FALSE(GlimmetUpdateCheckPolicy::shouldActivateUpdater(false, "https://updates.example.test/f", validKey));
}

// Stores every setting the controller writes and counts background and user-started checks instead
// of performing them; canCheck lets a test decide how the menu item validates.
struct RecordingUpdater final : UpdaterService {
    bool automaticChecks = true;
    double interval = 0;
    bool automaticDownloads = true;
    bool canCheck = true;
    int backgroundChecks = 0;
    int userChecks = 0;

    bool automaticallyChecksForUpdates() const override { return automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool on) override { automaticChecks = on; }
    double updateCheckInterval() const override { return interval; }
    void setUpdateCheckInterval(double seconds) override { interval = seconds; }
    bool automaticallyDownloadsUpdates() const override { return automaticDownloads; }
    void setAutomaticallyDownloadsUpdates(bool on) override { automaticDownloads = on; }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    void checkForUpdates() override { ++userChecks; }
};

// A controller over a fake clock, a fake scheduler and a recording updater.
class UpdateControllerFixture : public ::testing::Test {
protected:
    // One scheduled item. cancelled is shared with the cancel function that schedule returns, so
    // cancelling marks the item and advanceTo skips it rather than erasing it.
    struct Pending {
        double dueAt;
        std::function<void()> work;
        std::shared_ptr<bool> cancelled;
    };

    // The clock starts at 1000, so the 90-second launch check falls due at 1090.
    double now = 1000;
    bool allowsInAppUpdates = true;
    bool automaticChecks = true;
    bool packaged = true;
    UpdaterConfiguration configuration{"https://updates.example.test/feed.xml", validKey};
    // Non-owning; it stays null when the controller never calls makeUpdater, which the
    // inactive-build cases check.
    RecordingUpdater* updater = nullptr;
    std::vector<Pending> scheduled;
    std::vector<DesktopUpdateController::Alert> alerts;
    // Holds the controller's settings callback so a test can fire a change by hand; the stop
    // function the controller receives clears it.
    std::function<void()> settingsChanged;
    std::unique_ptr<DesktopUpdateController> controller = std::make_unique<DesktopUpdateController>();

    void SetUp() override {
        DesktopUpdateController::Environment environment;
        environment.now = [this] { return now; };
        environment.allowsInAppUpdates = [this] { return allowsInAppUpdates; };
        environment.userAllowsAutomaticChecks = [this] { return automaticChecks; };
        environment.isPackaged = [this] { return packaged; };
        // Read on every call, so changing the field after launch is seen straight away, as the
        // menu-title test relies on.
        environment.configuration = [this] { return configuration; };
        environment.makeUpdater = [this](const UpdaterConfiguration&, UpdaterDelegate&) {
            auto made = std::make_unique<RecordingUpdater>();
            updater = made.get();
            return std::unique_ptr<UpdaterService>(std::move(made));
        };
        environment.showAlert = [this](const DesktopUpdateController::Alert& alert) { alerts.push_back(alert); };
        environment.schedule = [this](double delay, std::function<void()> work) {
            auto cancelled = std::make_shared<bool>(false);
            // The due time is fixed when the work is scheduled: the current time plus the delay.
            scheduled.push_back({now + delay, std::move(work), cancelled});
            return std::function<void()>([cancelled] { *cancelled = true; });
        };
        environment.observeSettings = [this](std::function<void()> onChange) {
            settingsChanged = std::move(onChange);
            return std::function<void()>([this] { settingsChanged = nullptr; });
        };
        controller->configure(std::move(environment));
    }

    // Moves the clock forward, running due work in order.
    void advanceTo(double time) {
        // Each pass runs the first due, uncancelled item in list order and then starts over,
        // because running work may schedule or cancel items and erasing shifts the indexes; the
        // loop ends when a pass runs nothing.
        for (bool ran = true; ran;) {
            ran = false;
            for (std::size_t i = 0; i < scheduled.size(); ++i) {
                if (*scheduled[i].cancelled || scheduled[i].dueAt > time) continue;
                auto pending = scheduled[i];
                scheduled.erase(scheduled.begin() + static_cast<std::ptrdiff_t>(i));
                // Work runs at its own due time, never earlier than the current time, so a check
                // due at 1090 sees 1090 even when advancing to 2000.
                now = std::max(now, pending.dueAt);
                pending.work();
                ran = true;
                break;
            }
        }
        now = time;
    }
};

// With everything allowed, launch activates the updater with automatic checks on, a daily
// 86400-second interval and automatic downloads off, and schedules a single background check.
TEST_F(UpdateControllerFixture, LaunchCheckRunsOnceNinetySecondsAfterLaunchWhateverSettingsChangeLater) {
    controller->prepareAtLaunch();
    ASSERT_TRUE(controller->isActive());
    EXPECT_TRUE(updater->automaticChecks);
    EXPECT_EQ(updater->interval, 86400);
    EXPECT_FALSE(updater->automaticDownloads);

    advanceTo(1010);
    settingsChanged();  // a change ten seconds in moves nothing
    // Still no check at 1089, so the change at 1010 neither fired one early nor pushed it back.
    advanceTo(1089);
    EXPECT_EQ(updater->backgroundChecks, 0);
    advanceTo(1090);
    EXPECT_EQ(updater->backgroundChecks, 1);

    // Later changes do not start a check each.
    for (double t : {1300.0, 1400.0, 5000.0}) {
        advanceTo(t);
        settingsChanged();
        advanceTo(t + 1);
    }
    // Only the launch check ever ran, and once it has fired nothing is left pending.
    EXPECT_EQ(updater->backgroundChecks, 1);
    EXPECT_FALSE(controller->hasPendingLaunchCheck());
}

// Turning automatic checks off is copied to the updater and cancels the pending launch check, so
// advancing to 2000 runs nothing.
TEST_F(UpdateControllerFixture, SwitchingAutomaticChecksOffCancelsThePendingCheckAndTheUpdaterFollows) {
    controller->prepareAtLaunch();
    EXPECT_TRUE(controller->hasPendingLaunchCheck());
    advanceTo(1030);
    automaticChecks = false;
    settingsChanged();
    EXPECT_FALSE(updater->automaticChecks);
    EXPECT_FALSE(controller->hasPendingLaunchCheck());
    advanceTo(2000);
    EXPECT_EQ(updater->backgroundChecks, 0);
}

TEST_F(UpdateControllerFixture, InactiveBuildsExplainWhyAndManagedDeploymentsShowTheManagedAlert) {
    struct Case {
        bool allows;
        bool packaged;
        UpdaterConfiguration configuration;
        std::string expectedText;
    };
    // A build that disallows in-app updates gets the managed alert, a feed with a template marker
    // gets "not configured", and an unpackaged build gets an alert containing "outside".
    const std::vector<Case> cases = {
        {false, true, configuration, DesktopUpdateController::managedUpdateAlert().informativeText},
        {true, true, {"https://<owner-host>/feed.xml", validKey}, "not configured"},
        {true, false, configuration, "outside"},
    };
    for (const auto& c : cases) {
        // SetUp reconfigures the same controller with a fresh environment; its lambdas read the
        // fields only when called, so setting the fields afterwards still decides the outcome.
        SetUp();
        allowsInAppUpdates = c.allows;
        packaged = c.packaged;
        configuration = c.configuration;
        alerts.clear();
        updater = nullptr;
        controller->prepareAtLaunch();
        EXPECT_FALSE(controller->isActive());
        // An inactive controller makes no updater, yet keeps the menu item enabled, and the
        // command shows exactly one explanatory alert without scheduling anything.
        EXPECT_EQ(updater, nullptr);
        EXPECT_TRUE(controller->validateCheckForUpdatesMenuItem());
        controller->checkForUpdates();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].informativeText.find(c.expectedText), std::string::npos) << alerts[0].informativeText;
        EXPECT_TRUE(scheduled.empty());
    }
}

TEST_F(UpdateControllerFixture, MenuCommandAsksTheActiveUpdaterAndTheTitleSaysWhenNoFeedIsConfigured) {
    controller->prepareAtLaunch();
    // While active, the menu item's validity follows the updater's canCheckForUpdates, and the
    // command turns into one user check with no alert.
    updater->canCheck = false;
    EXPECT_FALSE(controller->validateCheckForUpdatesMenuItem());
    updater->canCheck = true;
    controller->checkForUpdates();
    EXPECT_EQ(updater->userChecks, 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(controller->checkForUpdatesMenuTitle(), "Check for Updates…");
    // Clearing the configuration after launch changes the title at once, because the title reads
    // the configuration each time it is asked.
    configuration = {};
    EXPECT_EQ(controller->checkForUpdatesMenuTitle(), "Check for Updates… (not configured)");
}

}  // namespace
}  // namespace glimmets
