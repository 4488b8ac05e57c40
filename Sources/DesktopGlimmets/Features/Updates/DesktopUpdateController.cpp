/*
 * Drives the in-app updater: at launch it decides whether an updater runs, keeps its
 * automatic-check settings in step with the user's settings, and runs at most one background check
 * a fixed delay after launch. All outside effects (clock, configuration, updater creation, alerts,
 * timers, settings observation) come through an Environment, and configure() fills any empty field
 * from defaultEnvironment. prepareAtLaunch must run first, because it records the launch time that
 * elapsed() measures from and installs the settings observer and the deferred check. The manual
 * check, the menu item's state and its title read the same environment, and the updater's delegate
 * callbacks only log.
 */
#include "DesktopUpdateController.h"

#include "Foundation/GlimmetUpdateCheckPolicy.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "ResourceBundle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace glimmets {

namespace {

constexpr std::string_view logComponent = "DesktopGlimmets Updates";

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// Creates a one-shot timer that deletes itself after firing and returns a cancel function. A
// negative delay is clamped to zero, so a delay of 2.5 becomes 2500 ms.
std::function<void()> scheduleOnQtTimer(double delaySeconds, std::function<void()> work) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    // The timer is also the connection's context object, so the connection ends when the timer is
    // deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
        timer->deleteLater();
        work();
    });
    timer->start(static_cast<int>(std::max(0.0, delaySeconds) * 1000.0));
    QPointer<QTimer> guard(timer);
    // The QPointer guard makes cancelling after the timer has fired and been deleted do nothing.
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

void showAlertModally(const DesktopUpdateController::Alert& alert) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(alert.message),
                    QString::fromStdString(alert.message));
    box.setInformativeText(QString::fromStdString(alert.informativeText));
    box.addButton(QString::fromStdString(alert.button), QMessageBox::AcceptRole);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && app->activeWindow())
        app->activeWindow()->activateWindow();
    // Blocks in its own event loop until the button is pressed.
    box.exec();
}

DesktopUpdateController::Environment defaultEnvironment() {
    DesktopUpdateController::Environment environment;
    // The steady clock's epoch is unspecified, so only differences between readings mean anything,
    // and elapsed() uses only differences.
    environment.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    environment.allowsInAppUpdates = [] { return true; };
    environment.userAllowsAutomaticChecks = [] { return GlimmetUpdateCheckPolicy::defaultAutomaticallyCheckForUpdates; };
    environment.isPackaged = [] { return false; };
    environment.configuration = [] {
        // A bundle that can't be located gives a default-constructed configuration.
        const auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (const auto* bundle = std::get_if<ResourceBundle>(&located)) return UpdaterConfiguration::load(*bundle);
        return UpdaterConfiguration{};
    };
    environment.makeUpdater = [](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
        return std::make_unique<FeedUpdaterService>(configuration, delegate);
    };
    environment.showAlert = showAlertModally;
    environment.schedule = scheduleOnQtTimer;
    // Returns a function that removes the observer; the destructor calls it.
    environment.observeSettings = [](std::function<void()> onChange) {
        auto& center = GlimmetNotificationCenter::defaultCenter();
        const auto token = center.addObserver(std::string(GlimmetSettings::didChange),
                                              [onChange](std::string_view, const void*) { onChange(); });
        return std::function<void()>([token] { GlimmetNotificationCenter::defaultCenter().removeObserver(token); });
    };
    return environment;
}

}  // namespace

DesktopUpdateController& DesktopUpdateController::shared() {
    static DesktopUpdateController controller;
    return controller;
}

DesktopUpdateController::DesktopUpdateController() : environment_(defaultEnvironment()) {}

DesktopUpdateController::~DesktopUpdateController() {
    cancelLaunchCheck();
    if (settingsObserver_) settingsObserver_();
}

// Only the listed fields get defaults. A bundle left empty stays empty, so localized() then
// returns the English text.
void DesktopUpdateController::configure(Environment environment) {
    const auto defaults = defaultEnvironment();
    auto fill = [](auto& field, const auto& fallback) {
        if (!field) field = fallback;
    };
    fill(environment.now, defaults.now);
    fill(environment.allowsInAppUpdates, defaults.allowsInAppUpdates);
    fill(environment.userAllowsAutomaticChecks, defaults.userAllowsAutomaticChecks);
    fill(environment.isPackaged, defaults.isPackaged);
    fill(environment.configuration, defaults.configuration);
    fill(environment.makeUpdater, defaults.makeUpdater);
    fill(environment.showAlert, defaults.showAlert);
    fill(environment.schedule, defaults.schedule);
    fill(environment.observeSettings, defaults.observeSettings);
    environment_ = std::move(environment);
}

std::string DesktopUpdateController::localized(const std::string& key, const std::string& english) const {
    return environment_.bundle ? environment_.bundle->localizedString(key, english) : english;
}

// Reads 0 until prepareAtLaunch has recorded the launch time.
double DesktopUpdateController::elapsed() const {
    return launchedAt_ ? environment_.now() - *launchedAt_ : 0.0;
}

bool DesktopUpdateController::configured() const {
    const auto configuration = environment_.configuration();
    return GlimmetUpdateCheckPolicy::isUpdaterConfigured(configuration.feedURLString, configuration.publicEDKey);
}

void DesktopUpdateController::prepareAtLaunch() {
    // Recorded before anything else so that the launch-delay arithmetic in
    // scheduleDeferredLaunchCheck measures from here.
    launchedAt_ = environment_.now();
    const bool packaged = environment_.isPackaged();
    // When updates are managed elsewhere, any existing updater is dropped, and no observer or
    // check is installed.
    if (!environment_.allowsInAppUpdates()) {
        logLine(logComponent, "inactive (organization manages updates)");
        updaterController_.reset();
        return;
    }
    const auto configuration = environment_.configuration();
    if (GlimmetUpdateCheckPolicy::shouldActivateUpdater(packaged, configuration.feedURLString,
                                                        configuration.publicEDKey)) {
        // The updater must exist before the next three calls, since each of them returns early
        // without it.
        updaterController_ = environment_.makeUpdater(configuration, *this);
        applyAutomaticCheckPolicy();
        observeSettingsChanges();
        scheduleDeferredLaunchCheck();
        // snprintf truncates at 160 bytes, so a longer line is cut rather than overrunning the
        // buffer.
        char line[160];
        std::snprintf(line, sizeof line, "updater started (autoChecks=%s interval=%.0fs launchDelay=%.0fs)",
                      yesNo(environment_.userAllowsAutomaticChecks()), GlimmetUpdateCheckPolicy::updateCheckInterval,
                      GlimmetUpdateCheckPolicy::launchBackgroundCheckDelay);
        logLine(logComponent, line);
        return;
    }
    logLine(logComponent, std::string("inactive (packaged=") + yesNo(packaged) + " feedConfigured=" +
                              yesNo(GlimmetUpdateCheckPolicy::isUpdaterConfigured(configuration.feedURLString,
                                                                                   configuration.publicEDKey)) +
                              ")");
    // Clears an updater left over from an earlier call when the policy now says not to activate.
    updaterController_.reset();
}

// Reapplied on every settings change, so turning automatic checks off in the settings reaches the
// updater at once.
void DesktopUpdateController::applyAutomaticCheckPolicy() {
    if (!updaterController_) return;
    if (environment_.allowsInAppUpdates()) {
        updaterController_->setAutomaticallyChecksForUpdates(environment_.userAllowsAutomaticChecks());
        updaterController_->setUpdateCheckInterval(GlimmetUpdateCheckPolicy::updateCheckInterval);
    } else {
        updaterController_->setAutomaticallyChecksForUpdates(false);
    }
    updaterController_->setAutomaticallyDownloadsUpdates(GlimmetUpdateCheckPolicy::allowsSilentAutomaticInstall);
}

void DesktopUpdateController::observeSettingsChanges() {
    // Makes repeated calls harmless: there is never more than one observer.
    if (settingsObserver_) return;
    std::weak_ptr<bool> alive = alive_;
    // The weak_ptr expires when alive_ is destroyed with the controller, so a late notification
    // does nothing.
    settingsObserver_ = environment_.observeSettings([this, alive] {
        if (alive.expired()) return;
        applyAutomaticCheckPolicy();
        scheduleDeferredLaunchCheck();
    });
}

void DesktopUpdateController::cancelLaunchCheck() {
    if (!launchCheckWorkItem_) return;
    // The member is cleared before the cancel function runs, so a cancel that re-enters this
    // method finds nothing left to cancel.
    auto cancel = std::move(launchCheckWorkItem_);
    launchCheckWorkItem_ = nullptr;
    cancel();
}

void DesktopUpdateController::scheduleDeferredLaunchCheck() {
    cancelLaunchCheck();
    if (!environment_.allowsInAppUpdates() || !updaterController_ || !environment_.userAllowsAutomaticChecks()) return;
    // Once the launch check has run, a later change of any setting must not start another one.
    if (launchCheckRan_) return;
    // Counts the delay from launch rather than from now. With a launch delay of 30 s and 12 s
    // already elapsed, the check fires 18 s from now; a settings change after 40 s gives a delay
    // of 0.
    const double delay = std::max(0.0, GlimmetUpdateCheckPolicy::launchBackgroundCheckDelay - elapsed());
    std::weak_ptr<bool> alive = alive_;
    launchCheckWorkItem_ = environment_.schedule(delay, [this, alive] {
        if (alive.expired()) return;
        // Cleared before the check runs, because the timer deletes itself, so no later cancel can
        // reach a deleted timer.
        launchCheckWorkItem_ = nullptr;
        runDeferredLaunchCheck();
    });
}

// Rechecks every condition, since the settings may have changed while the timer waited.
void DesktopUpdateController::runDeferredLaunchCheck() {
    if (!environment_.allowsInAppUpdates()) return;
    if (!GlimmetUpdateCheckPolicy::shouldRunDeferredLaunchCheck(
            updaterController_ != nullptr, environment_.userAllowsAutomaticChecks(), elapsed()))
        return;
    // If the updater is busy, launchCheckRan_ stays false, so a later settings change can schedule
    // the check again.
    if (!updaterController_->canCheckForUpdates()) return;
    launchCheckRan_ = true;
    logLine(logComponent, "deferred launch background check");
    updaterController_->checkForUpdatesInBackground();
}

// The order of the checks decides which case wins: a managed build always shows the managed alert,
// even when an updater exists.
void DesktopUpdateController::checkForUpdates() {
    if (!environment_.allowsInAppUpdates()) {
        environment_.showAlert(managedUpdateAlert());
        return;
    }
    if (updaterController_) {
        updaterController_->checkForUpdates();
        return;
    }
    environment_.showAlert(unavailableAlert());
}

bool DesktopUpdateController::validateCheckForUpdatesMenuItem() const {
    // Enabled while unavailable so that choosing it explains why.
    if (!environment_.allowsInAppUpdates() || !updaterController_) return true;
    return updaterController_->canCheckForUpdates();
}

std::string DesktopUpdateController::checkForUpdatesMenuTitle() const {
    const std::string title = localized("menu.checkForUpdates", "Check for Updates…");
    // The "(not configured)" suffix appears only when in-app updates are allowed but the feed
    // address or key is missing; a managed build shows the plain title.
    if (!environment_.allowsInAppUpdates() || configured()) return title;
    return title + " " + localized("menu.checkForUpdates.notConfigured", "(not configured)");
}

DesktopUpdateController::Alert DesktopUpdateController::managedUpdateAlert() {
    return {"Updates managed by your organization",
            "Contact your IT administrator for approved DesktopGlimmets updates. The app will not bypass "
            "organization version policy.",
            "OK"};
}

// Packaged builds are told that the feed or key is missing; unpackaged runs are told that updates
// need the installed package.
DesktopUpdateController::Alert DesktopUpdateController::unavailableAlert() const {
    const std::string text =
        environment_.isPackaged()
            ? localized("updates.unavailable.notConfigured",
                        "This build of DesktopGlimmets is not configured for software updates yet: the update feed "
                        "address or its public signing key is missing. A release package with both set is needed. "
                        "Once configured, Check for Updates lets you install an update at once or choose Remind Me "
                        "Later.")
            : localized("updates.unavailable.unpackagedRun",
                        "Software updates work only in the installed DesktopGlimmets package (Check for Updates, "
                        "then Install Update or Remind Me Later), not when the program runs outside it.");
    return {localized("updates.unavailable.title", "Updates unavailable"), text,
            localized("updates.unavailable.ok", "OK")};
}

// The updater's delegate callbacks only log; they don't change the controller's state.
void DesktopUpdateController::didFindValidUpdate(const UpdateItem& item) {
    logLine(logComponent, "update available shortVersion=" + item.displayVersionString + " version=" + item.versionString);
}

void DesktopUpdateController::didNotFindUpdate(const UpdaterError& error) {
    // Logs the updater's error domain and numeric code.
    logLine(logComponent, std::string("no update domain=") + UpdaterError::domain + " code=" + std::to_string(error.code));
}

void DesktopUpdateController::didAbortWithError(const UpdaterError& error) {
    // Logs the abort with the same domain and code format as didNotFindUpdate.
    logLine(logComponent, std::string("aborted domain=") + UpdaterError::domain + " code=" + std::to_string(error.code));
}

}  // namespace glimmets
