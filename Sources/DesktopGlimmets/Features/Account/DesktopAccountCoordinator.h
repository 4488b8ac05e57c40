#pragma once

#include "AccountPresentationReducer.h"
#include "AppleClientAuthenticationAdapter.h"
#include "DesktopAccountBootstrap.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class DesktopWebAppleSignInPresenter;

// What the account coordinator works with besides its adapter and presenter.
struct DesktopAccountCoordinatorEnvironment {
    // Where the settings are read from, afresh at each use. Default: the process's.
    std::optional<DesktopAccountBootstrap::Sources> sources;
    // The session check's URL loading. Default: the process's.
    std::shared_ptr<HttpClient> http;
    // Default: the default centre.
    GlimmetNotificationCenter* notifications = nullptr;
    // Default: the wall clock.
    std::function<Timestamp()> now;
};

// The application's one account controller. Keeps the authentication state of this computer, signs in
// through the provider's web flow (or with the fixed development code when the development account is
// on), completes a web sign-in from its callback link, signs out (the service revokes first), checks an
// installed work-device session with the service and drops a credential the service refused. Adds the
// user-facing texts, the presentation events and the account-change notification to the adapter below.
//
// Main thread only. Operations complete through their callbacks and may interleave while one waits for
// the adapter, the presenter or the service: a callback link can complete a sign-in whose web flow is
// still open. No operation fails: every lower failure becomes a text, an event or a validation answer.
class DesktopAccountCoordinator : public std::enable_shared_from_this<DesktopAccountCoordinator> {
public:
    struct WorkDeviceSessionValidation {
        enum class Kind {
            valid,
            // Not good: no credential stored (credential absent), or the service refused it or reported
            // another session, another client class or an expired one (credential is the stored one).
            rejected,
            // Cannot be checked now, or the installed session is not a work-device session.
            unavailable,
        };
        Kind kind = Kind::unavailable;
        std::optional<SessionCredential> credential;

        static WorkDeviceSessionValidation valid() { return {Kind::valid, std::nullopt}; }
        static WorkDeviceSessionValidation rejected(std::optional<SessionCredential> credential) {
            return {Kind::rejected, std::move(credential)};
        }
        static WorkDeviceSessionValidation unavailable() { return {Kind::unavailable, std::nullopt}; }
    };

    using Environment = DesktopAccountCoordinatorEnvironment;

    // The notification's user-info keys; each present only when known.
    static constexpr const char* priorAccountIDKey = "priorAccountID";
    static constexpr const char* priorWorkDeviceSessionIDKey = "priorWorkDeviceSessionID";
    // What the development account signs in with instead of a provider code.
    static constexpr const char* developmentAuthorizationCode = "sim-grantphrase-sample";

    static std::shared_ptr<DesktopAccountCoordinator> make(std::shared_ptr<AppleClientAuthenticationAdapter> adapter,
                                                           std::shared_ptr<DesktopWebAppleSignInPresenter> webAppleSignIn,
                                                           Environment environment = {});

    const ClientAuthenticationState& state() const { return state_; }
    bool isWorkDeviceSession() const { return state_.kind == ClientAuthenticationState::Kind::workDevice; }
    const std::optional<IssuedIdentityVerificationChallenge>& pendingChallenge() const { return pendingChallenge_; }
    const std::string& lastStatusMessage() const { return lastStatusMessage_; }
    const std::shared_ptr<AppleClientAuthenticationAdapter>& adapter() const { return adapter_; }
    // "Signed in (1A2B3C4D)", "Authorized work computer" or "Not signed in".
    std::string accountStatusLabel() const;

    // Called synchronously with every presentation event.
    std::function<void(const AccountPresentationEvent&)> onPresentationEvent;

    // Reloads the state from the stored session; a failure reads as signed out.
    void restore(std::function<void()> completion = {});
    // Calls back with the status text.
    void signIn(std::function<void(std::string)> completion = {});
    // Calls back with the status text, or none when the link is not used.
    void consumeAppleSignInCallback(const std::string& code, const std::string& challengeState,
                                    std::function<void(std::optional<std::string>)> completion = {});
    void signOut(std::function<void(std::string)> completion = {});
    // Changes nothing; what to do with `rejected` is the caller's decision.
    void validateWorkDeviceSession(Timestamp now, std::function<void(WorkDeviceSessionValidation)> completion);
    // Calls back true when the credential was the stored one and is gone.
    void discardRejectedCredential(SessionCredential credential, std::function<void(bool)> completion = {});

    // The localized status text of a key of the account feature.
    static std::string text(std::string_view key);

private:
    DesktopAccountCoordinator(std::shared_ptr<AppleClientAuthenticationAdapter> adapter,
                              std::shared_ptr<DesktopWebAppleSignInPresenter> webAppleSignIn, Environment environment);

    DesktopAccountBootstrap::Sources sources() const;
    void emitEvent(const AccountPresentationEvent& event);
    void publishChange(std::optional<AccountID> priorAccountID, std::optional<SessionID> priorWorkDeviceSessionID);
    std::string storeStatus(std::string_view key);
    std::string finishSuccess();
    // The identity service's step failed.
    std::string failIdentityStep();
    void runWebFlow(IssuedIdentityVerificationChallenge challenge, std::function<void(std::string)> completion);
    void finishSignOut(ClientSignOutResult result, std::optional<AccountID> priorAccountID,
                       std::optional<SessionID> priorWorkDeviceSessionID, std::function<void(std::string)> completion);

    std::shared_ptr<AppleClientAuthenticationAdapter> adapter_;
    std::shared_ptr<DesktopWebAppleSignInPresenter> webAppleSignIn_;
    Environment environment_;
    std::optional<IssuedIdentityVerificationChallenge> pendingChallenge_;
    ClientAuthenticationState state_ = ClientAuthenticationState::guest();
    std::string lastStatusMessage_;
};

}  // namespace glimmets
