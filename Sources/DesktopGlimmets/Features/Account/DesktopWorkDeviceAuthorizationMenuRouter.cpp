/*
 * Routes the "Authorize this computer" menu action. authorizeThisMac defers to present until the
 * next turn of the event loop. present runs three checks in order, stopping at the first that
 * fails with an alert: no non-guest session on the coordinator, a configured identity base URL,
 * and a URL the HTTP remote accepts. When all pass, it builds a remote and a session adapter over
 * one HTTP client, wraps them in a client controller and opens a window controller, kept in
 * windowController_. On authorization the window asks the weakly held coordinator to restore the
 * new session.
 */
#include "DesktopWorkDeviceAuthorizationMenuRouter.h"

#include "DesktopAccountCoordinator.h"
#include "Foundation/Log.h"
#include "IdentityFailure.h"
#include "WorkDeviceAuthorizationHTTPRemote.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace glimmets {

// Function-local static, built on first call with a default Environment; callers that need other
// sources or alerts go through setEnvironment.
DesktopWorkDeviceAuthorizationMenuRouter& DesktopWorkDeviceAuthorizationMenuRouter::shared() {
    static DesktopWorkDeviceAuthorizationMenuRouter router;
    return router;
}

DesktopWorkDeviceAuthorizationMenuRouter::DesktopWorkDeviceAuthorizationMenuRouter(Environment environment)
    : environment_(std::move(environment)) {}

void DesktopWorkDeviceAuthorizationMenuRouter::authorizeThisMac() {
    // After the menu's own event, so that the alert or window does not run inside the menu's tracking.
    QTimer::singleShot(0, qApp, [this] { present(); });
}

void DesktopWorkDeviceAuthorizationMenuRouter::showAlert(AlertStyle style, const char* message,
                                                         const char* informativeText) const {
    const Alert alert{style, message, informativeText};
    // An injected alert function replaces the message box entirely, so no modal loop runs.
    if (environment_.showAlert) return environment_.showAlert(alert);
    QMessageBox box(style == AlertStyle::informational ? QMessageBox::Information : QMessageBox::Warning,
                    QString::fromUtf8(message), QString::fromUtf8(message), QMessageBox::Ok);
    box.setInformativeText(QString::fromUtf8(informativeText));
    box.exec();
}

void DesktopWorkDeviceAuthorizationMenuRouter::present() {
    // A coordinator that is already gone skips this check rather than refusing, and the window can
    // still open.
    if (const auto coordinator = accountCoordinator_.lock()) {
        if (coordinator->state().kind != ClientAuthenticationState::Kind::guest) {
            return showAlert(AlertStyle::informational, existingSessionMessage, existingSessionText);
        }
    }
    // Injected sources win; otherwise the process's current settings are read.
    const auto sources = environment_.sources.value_or(DesktopAccountBootstrap::Sources::current());
    if (!DesktopAccountBootstrap::isIdentityBaseURLConfigured(sources)) {
        return showAlert(AlertStyle::warning, unavailableMessage, notConfiguredText);
    }
    const auto baseURL = DesktopAccountBootstrap::identityBaseURL(sources);
    // A configured value that yields no URL gets the same alert as a URL that the remote
    // constructor rejects below.
    if (!baseURL) return showAlert(AlertStyle::warning, unavailableMessage, unusableURLText);

    // One client is chosen here and passed to both the remote and the adapter, so an injected
    // client carries all of this attempt's traffic.
    const auto http = environment_.services.http ? environment_.services.http : HttpClient::processDefault();
    std::shared_ptr<WorkDeviceAuthorizationHTTPRemote> remote;
    try {
        remote = std::make_shared<WorkDeviceAuthorizationHTTPRemote>(*baseURL, http);
    } catch (const IdentityFailure<WorkDeviceAuthorizationClientError>&) {
        return showAlert(AlertStyle::warning, unavailableMessage, unusableURLText);
    }
    // The adapter over the identity service and the application's one stored session, as the account
    // coordinator's own: what it installs is what the coordinator restores.
    DesktopAccountBootstrap::Services services = environment_.services;
    services.http = http;
    auto adapter = DesktopAccountBootstrap::makeAdapter(sources, services);

    auto controller = std::make_shared<WorkDeviceAuthorizationClientController>(std::move(remote), std::move(adapter));
    auto window = DesktopWorkDeviceAuthorizationWindowController::make(
        std::move(controller), environment_.clock.value_or(DesktopWorkDeviceAuthorizationWindowController::Clock::system()));
    // The lambda copies the weak coordinator, not the router; when the coordinator is gone, done
    // runs at once and nothing is restored.
    window->onAuthorized = [coordinator = accountCoordinator_](std::function<void()> done) {
        const auto owner = coordinator.lock();
        if (!owner) return done();
        owner->restore([owner, done = std::move(done)] {
            // What Settings shows now.
            logLine("WorkDeviceAuthorization", "account: " + owner->accountStatusLabel());
            done();
        });
    };
    // Storing the controller keeps it and its window alive after present returns; between poll
    // waits its own callbacks hold it only weakly.
    windowController_ = window;
    window->showWindow();
    QWidget* shown = window->window();
    // Raised and activated after showing, so the window comes forward even when the application
    // was not the active one.
    shown->raise();
    shown->activateWindow();
}

}  // namespace glimmets
