/*
 * Adapts the account coordinator to the shell's account hooks. The constructor hands the
 * coordinator to the shared work-device menu router and folds every presentation event from the
 * coordinator into a shared presentation state, which `signInProblem` reads. The settings card's
 * callbacks and the restore callbacks hold the coordinator weakly and do nothing once it is gone.
 * After the launch restore, a work-device session is checked once with the service, and a
 * rejection discards the credential or restores again.
 */
#include "DesktopAccountShellHooks.h"

#include "Features/Account/DesktopWorkDeviceAuthorizationMenuRouter.h"
#include "Foundation/Log.h"

namespace glimmets {

namespace {

constexpr std::string_view logComponent = "DesktopAccount";

// The status texts name no credential and at most a short fragment of the account.
void logOutcome(std::string_view action, const std::string& text) {
    logLine(logComponent, std::string(action) + " outcome: " + text);
}

}  // namespace

DesktopAccountShellHooks::DesktopAccountShellHooks(std::shared_ptr<DesktopAccountCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {
    DesktopWorkDeviceAuthorizationMenuRouter::shared().setAccountCoordinator(coordinator_);
    const std::weak_ptr<DesktopAccountCoordinator> weak = coordinator_;
    // The handler captures the state's shared pointer and only a weak coordinator, because the
    // coordinator owns this handler and a strong capture would make it own itself.
    coordinator_->onPresentationEvent = [state = presentationState_, weak](const AccountPresentationEvent& event) {
        *state = AccountPresentationReducer::reduce(*state, event);
        if (const auto coordinator = weak.lock()) logLine(logComponent, "status: " + coordinator->accountStatusLabel());
    };
}

// Clears the handler so no later event writes through hooks that no longer exist.
DesktopAccountShellHooks::~DesktopAccountShellHooks() { coordinator_->onPresentationEvent = nullptr; }

GlimmetSettingsWindowController::Account DesktopAccountShellHooks::settingsAccount() const {
    GlimmetSettingsWindowController::Account account;
    // Held weakly so a card that outlives these hooks keeps no coordinator alive; it then shows an
    // empty label and not signed in.
    const std::weak_ptr<DesktopAccountCoordinator> weak = coordinator_;
    account.statusLabel = [weak] {
        const auto coordinator = weak.lock();
        return coordinator ? coordinator->accountStatusLabel() : std::string();
    };
    account.isSignedIn = [weak] {
        const auto coordinator = weak.lock();
        // Every state kind except guest counts as signed in.
        return coordinator && coordinator->state().kind != ClientAuthenticationState::Kind::guest;
    };
    account.signIn = [weak](std::function<void(std::string)> done) {
        // When the coordinator is gone, `done` is never called.
        if (const auto coordinator = weak.lock()) coordinator->signIn([done = std::move(done)](std::string text) {
            logOutcome("sign-in", text);
            if (done) done(std::move(text));
        });
    };
    account.signOut = [weak](std::function<void(std::string)> done) {
        if (const auto coordinator = weak.lock()) coordinator->signOut([done = std::move(done)](std::string text) {
            logOutcome("sign-out", text);
            if (done) done(std::move(text));
        });
    };
    account.didChangeNotification = std::string(DesktopAccountBootstrap::desktopAccountDidChange);
    return account;
}

void DesktopAccountShellHooks::restoreInBackground() {
    const std::weak_ptr<DesktopAccountCoordinator> weak = coordinator_;
    coordinator_->restore([weak] {
        const auto coordinator = weak.lock();
        if (!coordinator || !coordinator->isWorkDeviceSession()) return;
        // A work-device session may have been ended at the service while the application was away.
        coordinator->validateWorkDeviceSession(Timestamp::now(), [weak](DesktopAccountCoordinator::WorkDeviceSessionValidation answer) {
            const auto coordinator = weak.lock();
            // Only a rejected answer acts; any other answer leaves the session as restored.
            if (!coordinator || answer.kind != DesktopAccountCoordinator::WorkDeviceSessionValidation::Kind::rejected) return;
            // A rejection that carries its credential discards that credential; without one, the
            // restore runs again.
            if (answer.credential) coordinator->discardRejectedCredential(std::move(*answer.credential));
            else coordinator->restore();
        });
    });
}

void DesktopAccountShellHooks::consumeSignInCallback(const std::string& code, const std::string& state) {
    // An outcome is logged only when the coordinator gives a text.
    coordinator_->consumeAppleSignInCallback(code, state, [](std::optional<std::string> text) {
        if (text) logOutcome("sign-in link", *text);
    });
}

bool DesktopAccountShellHooks::isSignedIn() const {
    return coordinator_->state().kind != ClientAuthenticationState::Kind::guest;
}

void DesktopAccountShellHooks::signIn(std::function<void()> finished) {
    coordinator_->signIn([finished = std::move(finished)](std::string text) {
        logOutcome("sign-in", text);
        if (finished) finished();
    });
}

std::string DesktopAccountShellHooks::signInProblem() const {
    // The state's message is a category word; the coordinator keeps the sentence that goes with it.
    if (presentationState_->kind != AccountPresentationState::Kind::unavailable) return {};
    return coordinator_->lastStatusMessage();
}

void DesktopAccountShellHooks::signOut() {
    coordinator_->signOut([](std::string text) { logOutcome("sign-out", text); });
}

void DesktopAccountShellHooks::authorizeThisComputer() { DesktopWorkDeviceAuthorizationMenuRouter::shared().authorizeThisMac(); }

}  // namespace glimmets
