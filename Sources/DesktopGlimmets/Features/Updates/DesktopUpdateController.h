#pragma once

#include "UpdaterService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class ResourceBundle;

// The application's only contact with the software updater: decides at launch whether updates may
// run, keeps the updater's automatic checks in step with the user's setting, runs one background check
// about 90 s after launch, and answers the Check for Updates command.
class DesktopUpdateController final : public UpdaterDelegate {
public:
    struct Alert {
        std::string message;
        std::string informativeText;
        std::string button;
        bool operator==(const Alert&) const = default;
    };
    // Runs `work` after `delaySeconds` on the main thread; the returned closure cancels it.
    using Scheduler = std::function<std::function<void()>(double delaySeconds, std::function<void()> work)>;

    struct Environment {
        std::function<double()> now;                        // seconds, monotonic
        std::function<bool()> allowsInAppUpdates;           // the managed deployment's decision
        std::function<bool()> userAllowsAutomaticChecks;    // the user's setting
        std::function<bool()> isPackaged;                   // running from an installed package
        std::function<UpdaterConfiguration()> configuration;
        std::function<std::unique_ptr<UpdaterService>(const UpdaterConfiguration&, UpdaterDelegate&)> makeUpdater;
        std::function<void(const Alert&)> showAlert;        // activates the app and runs the alert modally
        Scheduler schedule;                                 // default: a single-shot Qt timer
        const ResourceBundle* bundle = nullptr;             // localized texts; English defaults without one
        // Subscribes to settings changes; returns the unsubscriber. Default: the settings notification.
        std::function<std::function<void()>(std::function<void()>)> observeSettings;
    };

    static DesktopUpdateController& shared();
    // Replaces what the controller talks to; call before `prepareAtLaunch()`.
    void configure(Environment environment);

    DesktopUpdateController();
    ~DesktopUpdateController() override;
    DesktopUpdateController(const DesktopUpdateController&) = delete;
    DesktopUpdateController& operator=(const DesktopUpdateController&) = delete;

    void prepareAtLaunch();
    void checkForUpdates();
    bool validateCheckForUpdatesMenuItem() const;
    // The menu title; says so when this build has no feed configured.
    std::string checkForUpdatesMenuTitle() const;

    bool isActive() const { return updaterController_ != nullptr; }
    UpdaterService* updater() const { return updaterController_.get(); }
    bool hasPendingLaunchCheck() const { return static_cast<bool>(launchCheckWorkItem_); }

    void didFindValidUpdate(const UpdateItem& item) override;
    void didNotFindUpdate(const UpdaterError& error) override;
    void didAbortWithError(const UpdaterError& error) override;

    static Alert managedUpdateAlert();
    Alert unavailableAlert() const;

private:
    void applyAutomaticCheckPolicy();
    void observeSettingsChanges();
    void scheduleDeferredLaunchCheck();
    void runDeferredLaunchCheck();
    void cancelLaunchCheck();
    double elapsed() const;
    bool configured() const;
    std::string localized(const std::string& key, const std::string& english) const;

    Environment environment_;
    std::unique_ptr<UpdaterService> updaterController_;
    std::function<void()> settingsObserver_;   // unsubscriber
    std::function<void()> launchCheckWorkItem_;  // canceller of the pending deferred check
    std::optional<double> launchedAt_;
    // The deferred launch check runs once per launch; later setting changes leave the cadence to the
    // updater's own daily interval.
    bool launchCheckRan_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glimmets
