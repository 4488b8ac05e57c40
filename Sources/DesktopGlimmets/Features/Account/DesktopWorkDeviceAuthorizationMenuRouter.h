#pragma once

#include "DesktopAccountBootstrap.h"
#include "DesktopWorkDeviceAuthorizationWindowController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class DesktopAccountCoordinator;

// Where "Authorize this computer…" arrives: refuses while this computer has a session or when no usable
// identity service is configured (with an alert each), otherwise opens a window that signs this computer in
// with a work-device session, stored where the application keeps its one session, and then has the
// account coordinator restore it. Main thread only.
class DesktopWorkDeviceAuthorizationMenuRouter {
public:
    enum class AlertStyle { informational, warning };
    struct Alert {
        AlertStyle style = AlertStyle::warning;
        std::string message;
        std::string informativeText;

        bool operator==(const Alert&) const = default;
    };

    struct Environment {
        // Default: the process's settings.
        std::optional<DesktopAccountBootstrap::Sources> sources;
        // The URL loading and secure items the new adapter and remote work over; none: the process's.
        DesktopAccountBootstrap::Services services;
        // Default: a modal message box with its one default button.
        std::function<void(const Alert&)> showAlert;
        // Default: the wall clock and Qt's timers.
        std::optional<DesktopWorkDeviceAuthorizationWindowController::Clock> clock;
    };

    static constexpr const char* existingSessionMessage = "This computer already has an Account session";
    static constexpr const char* existingSessionText = "Sign out before starting a new work-device authorization.";
    static constexpr const char* unavailableMessage = "Work-device authorization is unavailable";
    static constexpr const char* notConfiguredText = "DesktopGlimmets is not configured with the Glimmets identity service.";
    static constexpr const char* unusableURLText = "The configured identity service URL could not be used.";

    // The application's router, made on first use.
    static DesktopWorkDeviceAuthorizationMenuRouter& shared();

    explicit DesktopWorkDeviceAuthorizationMenuRouter(Environment environment = {});

    // Held weakly; when it is gone the session check is skipped and nothing is restored.
    void setAccountCoordinator(std::weak_ptr<DesktopAccountCoordinator> coordinator) { accountCoordinator_ = std::move(coordinator); }
    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    // The menu action: presents after the current event.
    void authorizeThisMac();
    // The checks, then the window (which begins its request at once).
    void present();

    // The most recently opened window; an earlier one keeps running while it is open.
    const std::shared_ptr<DesktopWorkDeviceAuthorizationWindowController>& windowController() const { return windowController_; }

private:
    void showAlert(AlertStyle style, const char* message, const char* informativeText) const;

    Environment environment_;
    std::weak_ptr<DesktopAccountCoordinator> accountCoordinator_;
    std::shared_ptr<DesktopWorkDeviceAuthorizationWindowController> windowController_;
};

}  // namespace glimmets
