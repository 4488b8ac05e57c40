/*
 * Drives the account settings flow over the sign-in adapter: restoring a stored session, signing
 * in through the provider's web flow or the development shortcut, completing a sign-in from a
 * callback link, signing out, and checking a work-device session with the identity service. It
 * keeps the current authentication state, the challenge still waiting for a provider code, and the
 * last status message. Every asynchronous callback captures a shared pointer to the coordinator,
 * so it must be owned by a shared_ptr, which make provides. Outcomes are reported as a
 * presentation event to onPresentationEvent, an account-change notification, and a localized
 * status string handed to the completion.
 */
#include "DesktopAccountCoordinator.h"

#include "DesktopWebAppleSignInPresenter.h"
#include "Foundation/Log.h"
#include "IdentitySessionHTTPRemote.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <algorithm>
#include <cctype>

namespace glimmets {

namespace {

using StateKind = ClientAuthenticationState::Kind;

// One status message: its localization key, the English text used when no translation exists, and
// a note for translators.
struct StatusText {
    std::string_view key;
    const char* english;
    // For translators.
    const char* comment;
};

// Searched linearly by text(); a key missing from this table is returned verbatim instead of
// localized.
constexpr StatusText statusTexts[] = {
    {"settings.account.signIn.success", "Signed in.", "Settings status after a successful Account sign-in."},
    {"settings.account.signIn.appleFailed", "Sign in with Apple failed.",
     "Settings status when the provider's sign-in fails."},
    {"settings.account.signIn.cancelled", "Sign in cancelled.", "Settings status when the user cancels the sign-in."},
    {"settings.account.signIn.exchangeFailed", "Could not verify Sign in with the account service.",
     "Settings status when identity HTTP begin/complete fails after the provider's authorization."},
    {"settings.account.signIn.unavailable", "Sign in is unavailable.",
     "Settings status when Account sign-in services are unavailable."},
    {"settings.account.signOut.success", "Signed out.",
     "Settings status after Sign out clears the local Account session."},
    {"settings.account.signOut.alreadyGuest", "Already signed out.",
     "Settings status when Sign out is pressed while already a guest."},
    {"settings.account.signOut.failed", "Could not sign out. Try again.",
     "Settings status when the stored session could not be read, so nothing was signed out."},
    {"settings.account.status.signedIn", "Signed in (%@)",
     "Settings Account status when signed in. Argument is a short account id fragment."},
    {"settings.account.status.workDevice", "Authorized work computer",
     "Settings Account status after work-device authorization without a personal account on this computer."},
    {"settings.account.status.guest", "Not signed in", "Settings Account status when the user is a guest."},
};

// Lowercases each byte before comparing; strings of different length never match. Lets a
// callback's state match the challenge UUID whatever the case of its hex letters.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The success value inside an adapter result, or null when the result holds a failure.
template <class Value>
const Value* valueOf(const AuthClientResult<Value>& result) {
    return std::get_if<Value>(&result);
}

}  // namespace

// Creates the coordinator under a shared_ptr, which the callbacks' shared_from_this calls depend
// on; constructed any other way those calls would throw.
std::shared_ptr<DesktopAccountCoordinator> DesktopAccountCoordinator::make(
    std::shared_ptr<AppleClientAuthenticationAdapter> adapter,
    std::shared_ptr<DesktopWebAppleSignInPresenter> webAppleSignIn, Environment environment) {
    return std::shared_ptr<DesktopAccountCoordinator>(
        new DesktopAccountCoordinator(std::move(adapter), std::move(webAppleSignIn), std::move(environment)));
}

DesktopAccountCoordinator::DesktopAccountCoordinator(std::shared_ptr<AppleClientAuthenticationAdapter> adapter,
                                                     std::shared_ptr<DesktopWebAppleSignInPresenter> webAppleSignIn,
                                                     Environment environment)
    : adapter_(std::move(adapter)), webAppleSignIn_(std::move(webAppleSignIn)), environment_(std::move(environment)) {
    // Missing services are filled with process defaults here, so the rest of the class uses them
    // without null checks.
    if (!environment_.http) environment_.http = HttpClient::processDefault();
    if (!environment_.notifications) environment_.notifications = &GlimmetNotificationCenter::defaultCenter();
    if (!environment_.now) environment_.now = &Timestamp::now;
}

// Looks the key up in statusTexts and localizes it with the English text as fallback; for example
// "settings.account.signIn.cancelled" yields "Sign in cancelled." without a translation.
std::string DesktopAccountCoordinator::text(std::string_view key) {
    for (const StatusText& entry : statusTexts) {
        if (entry.key == key) return glimmetLocalized(std::string(key).c_str(), entry.english).toStdString();
    }
    return std::string(key);
}

DesktopAccountBootstrap::Sources DesktopAccountCoordinator::sources() const {
    // Injected sources win; otherwise the process sources are read afresh on every call, so later
    // environment changes are seen.
    return environment_.sources ? *environment_.sources : DesktopAccountBootstrap::Sources::current();
}

std::string DesktopAccountCoordinator::accountStatusLabel() const {
    switch (state_.kind) {
    case StateKind::authenticated: {
        // Only a short fragment of the identifier is ever shown.
        const std::string fragment = state_.accountID ? state_.accountID->rawValue().uuidString().substr(0, 8) : "";
        std::string format = text("settings.account.status.signedIn");
        // Only the first "%@" is replaced; a translation without one is shown without the
        // fragment.
        if (const auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, fragment);
        return format;
    }
    case StateKind::workDevice:
        return text("settings.account.status.workDevice");
    case StateKind::guest:
        // Guest breaks out to the guest label below, which also serves any kind the switch does
        // not name.
        break;
    }
    return text("settings.account.status.guest");
}

void DesktopAccountCoordinator::emitEvent(const AccountPresentationEvent& event) {
    // With no listener set, the event is simply dropped.
    if (onPresentationEvent) onPresentationEvent(event);
}

void DesktopAccountCoordinator::publishChange(std::optional<AccountID> priorAccountID,
                                              std::optional<SessionID> priorWorkDeviceSessionID) {
    GlimmetNotificationCenter::UserInfo userInfo;
    // A sign-in or restore passes neither prior ID, so its notification carries no user info at
    // all.
    if (priorAccountID) userInfo[priorAccountIDKey] = priorAccountID->rawValue().uuidString();
    if (priorWorkDeviceSessionID) userInfo[priorWorkDeviceSessionIDKey] = priorWorkDeviceSessionID->rawValue().uuidString();
    environment_.notifications->post(DesktopAccountBootstrap::desktopAccountDidChange, this,
                                     userInfo.empty() ? std::nullopt : std::optional(std::move(userInfo)));
}

std::string DesktopAccountCoordinator::storeStatus(std::string_view key) {
    // Kept so later calls that find the work already done can answer with the same message.
    lastStatusMessage_ = text(key);
    return lastStatusMessage_;
}

std::string DesktopAccountCoordinator::finishSuccess() {
    // Only an authenticated state with an account ID emits the success event; a work-device state
    // still publishes and reports success.
    if (state_.kind == StateKind::authenticated && state_.accountID) {
        emitEvent(AccountPresentationEvent::signInSucceeded(*state_.accountID));
    }
    publishChange(std::nullopt, std::nullopt);
    return storeStatus("settings.account.signIn.success");
}

std::string DesktopAccountCoordinator::failIdentityStep() {
    // A live service that is configured means the exchange itself failed; otherwise sign-in is
    // reported as unavailable.
    if (DesktopAccountBootstrap::isLiveIdentityConfigured(sources())) {
        emitEvent(AccountPresentationEvent::signInFailed("exchangeFailed"));
        return storeStatus("settings.account.signIn.exchangeFailed");
    }
    emitEvent(AccountPresentationEvent::signInFailed("unavailable"));
    return storeStatus("settings.account.signIn.unavailable");
}

void DesktopAccountCoordinator::restore(std::function<void()> completion) {
    adapter_->restore(environment_.now(), [self = shared_from_this(), completion = std::move(completion)](
                                              AuthClientResult<ClientAuthenticationState> result) {
        const auto* restored = valueOf(result);
        // Any restore failure is treated as guest. A work-device state emits no event but still
        // publishes the change.
        self->state_ = restored ? *restored : ClientAuthenticationState::guest();
        if (self->state_.kind == StateKind::authenticated && self->state_.accountID) {
            self->emitEvent(AccountPresentationEvent::signInSucceeded(*self->state_.accountID));
        } else if (self->state_.kind == StateKind::guest) {
            self->emitEvent(AccountPresentationEvent::signOut());
        }
        self->publishChange(std::nullopt, std::nullopt);
        if (completion) completion();
    });
}

void DesktopAccountCoordinator::signIn(std::function<void(std::string)> completion) {
    // A no-op default lets every path below call the completion unconditionally.
    if (!completion) completion = [](std::string) {};
    emitEvent(AccountPresentationEvent::signInStarted());
    adapter_->beginSignIn([self = shared_from_this(), completion = std::move(completion)](
                              AuthClientResult<IssuedIdentityVerificationChallenge> begun) mutable {
        const auto* challenge = valueOf(begun);
        // Failing to begin skips the provider entirely and reports through failIdentityStep.
        if (!challenge) return completion(self->failIdentityStep());
        // Development mode is read when the challenge arrives, not when signIn was called.
        if (!DesktopAccountBootstrap::isDevelopmentAccountEnabled(self->sources())) {
            return self->runWebFlow(*challenge, std::move(completion));
        }
        // The development account signs in with its fixed code and no web flow; the pending challenge
        // stays as it was.
        auto code = ProviderAuthorizationCode::make(developmentAuthorizationCode);
        // A failed completion here reports through failIdentityStep and leaves pendingChallenge_
        // untouched.
        self->adapter_->completeSignIn(*challenge, std::move(*code),
                                       [self, completion = std::move(completion)](
                                           AuthClientResult<ClientAuthenticationState> completed) {
                                           const auto* state = valueOf(completed);
                                           if (!state) return completion(self->failIdentityStep());
                                           self->state_ = *state;
                                           completion(self->finishSuccess());
                                       });
    });
}

void DesktopAccountCoordinator::runWebFlow(IssuedIdentityVerificationChallenge challenge,
                                           std::function<void(std::string)> completion) {
    // Stored before the provider is shown, so a callback link arriving during the web flow can
    // complete this challenge.
    pendingChallenge_ = challenge;
    // The challenge ID doubles as the web flow's state, which consumeAppleSignInCallback later
    // compares case-insensitively.
    const std::string state = challenge.challengeID.rawValue().uuidString();
    const auto sources = this->sources();
    webAppleSignIn_->requestAuthorizationCode(
        DesktopAccountBootstrap::servicesClientID(sources), DesktopAccountBootstrap::servicesRedirectURI(sources), state,
        challenge.nonce.rawValue(),
        [self = shared_from_this(), challenge, completion = std::move(completion)](
            DesktopWebAppleSignInPresenter::Result result) {
            using Failure = DesktopWebAppleSignInPresenter::Failure;
            // The presenter's result holds either a Failure or the authorization code text.
            if (const auto* failure = std::get_if<Failure>(&result)) {
                if (failure->kind == Failure::Kind::cancelled) {
                    // The challenge stays pending: a callback link may still complete it.
                    self->emitEvent(AccountPresentationEvent::signInFailed("cancelled"));
                    return completion(self->storeStatus("settings.account.signIn.cancelled"));
                }
                // Every failure other than cancellation drops the challenge, so a later callback
                // link is answered with nothing.
                self->pendingChallenge_.reset();
                self->emitEvent(AccountPresentationEvent::signInFailed("appleFailed"));
                logLine("DesktopGlimmets", "web SIWA failed category=" + std::string(toString(failure->kind)));
                return completion(self->storeStatus("settings.account.signIn.appleFailed"));
            }
            // A callback link completed this sign-in meanwhile: the code is not used twice.
            if (self->state_.kind != StateKind::guest) return completion(self->lastStatusMessage_);
            auto code = ProviderAuthorizationCode::make(std::get<std::string>(std::move(result)));
            // A code that ProviderAuthorizationCode::make refuses counts as a provider failure and
            // drops the challenge.
            if (!code) {
                self->pendingChallenge_.reset();
                self->emitEvent(AccountPresentationEvent::signInFailed("appleFailed"));
                return completion(self->storeStatus("settings.account.signIn.appleFailed"));
            }
            // A failed completion keeps the challenge pending for a later callback link.
            self->adapter_->completeSignIn(challenge, std::move(*code),
                                           [self, completion](AuthClientResult<ClientAuthenticationState> completed) {
                                               const auto* state = valueOf(completed);
                                               // The challenge stays pending on failure;
                                               // failIdentityStep chooses between exchangeFailed
                                               // and unavailable.
                                               if (!state) return completion(self->failIdentityStep());
                                               self->state_ = *state;
                                               // Cleared only after the new state is stored, so a
                                               // callback link seen in between still finds the user
                                               // signed in.
                                               self->pendingChallenge_.reset();
                                               completion(self->finishSuccess());
                                           });
        });
}

void DesktopAccountCoordinator::consumeAppleSignInCallback(const std::string& code, const std::string& challengeState,
                                                           std::function<void(std::optional<std::string>)> completion) {
    if (!completion) completion = [](std::optional<std::string>) {};
    // Any signed-in state answers with the last message and starts no exchange, so a code already
    // used by the web flow is not sent again.
    if (state_.kind != StateKind::guest) return completion(lastStatusMessage_);
    // No answer means the link was not handled: no challenge pending, a state that does not match
    // it, or a code that is refused.
    if (!pendingChallenge_) return completion(std::nullopt);
    if (!equalIgnoringCase(challengeState, pendingChallenge_->challengeID.rawValue().uuidString())) {
        return completion(std::nullopt);
    }
    auto authorizationCode = ProviderAuthorizationCode::make(code);
    if (!authorizationCode) return completion(std::nullopt);
    adapter_->completeSignIn(*pendingChallenge_, std::move(*authorizationCode),
                             [self = shared_from_this(), completion = std::move(completion)](
                                 AuthClientResult<ClientAuthenticationState> completed) {
                                 // Cleared before the result is inspected, so unlike the web flow
                                 // a failed exchange here cannot be retried with this challenge.
                                 self->pendingChallenge_.reset();
                                 const auto* state = valueOf(completed);
                                 if (!state) {
                                     self->emitEvent(AccountPresentationEvent::signInFailed("exchangeFailed"));
                                     return completion(self->storeStatus("settings.account.signIn.exchangeFailed"));
                                 }
                                 self->state_ = *state;
                                 completion(self->finishSuccess());
                             });
}

void DesktopAccountCoordinator::signOut(std::function<void(std::string)> completion) {
    if (!completion) completion = [](std::string) {};
    // The prior identifiers are captured now because the state may have changed by the time the
    // adapter answers.
    const auto priorAccountID = state_.kind == StateKind::authenticated ? state_.accountID : std::nullopt;
    const auto priorSessionID = state_.kind == StateKind::workDevice ? state_.sessionID : std::nullopt;
    adapter_->signOut([self = shared_from_this(), priorAccountID, priorSessionID,
                       completion = std::move(completion)](ClientSignOutResult result) mutable {
        switch (result) {
        case ClientSignOutResult::localSessionUnreadable:
            // Nothing was revoked or removed: the session may still be stored and live, so the state stays.
            return completion(self->storeStatus("settings.account.signOut.failed"));
        case ClientSignOutResult::replacedByNewerSession:
            // restore first emits its own event and notification; only if it lands on guest does
            // finishSignOut follow with a second sign-out event and notification.
            return self->restore([self, result, priorAccountID, priorSessionID, completion = std::move(completion)] {
                // Another sign-in stored a newer session meanwhile: that one stays.
                if (self->state_.kind != StateKind::guest) return completion(self->lastStatusMessage_);
                self->finishSignOut(result, priorAccountID, priorSessionID, completion);
            });
        // Covers success, alreadyGuest and any other result: the state becomes guest in each.
        default:
            return self->finishSignOut(result, priorAccountID, priorSessionID, std::move(completion));
        }
    });
}

void DesktopAccountCoordinator::finishSignOut(ClientSignOutResult result, std::optional<AccountID> priorAccountID,
                                              std::optional<SessionID> priorWorkDeviceSessionID,
                                              std::function<void(std::string)> completion) {
    // Set unconditionally, whatever the result was.
    state_ = ClientAuthenticationState::guest();
    emitEvent(AccountPresentationEvent::signOut());
    publishChange(priorAccountID, priorWorkDeviceSessionID);
    // Only alreadyGuest has its own message; every other result reads as a successful sign-out.
    completion(storeStatus(result == ClientSignOutResult::alreadyGuest ? "settings.account.signOut.alreadyGuest"
                                                                       : "settings.account.signOut.success"));
}

void DesktopAccountCoordinator::validateWorkDeviceSession(Timestamp now,
                                                          std::function<void(WorkDeviceSessionValidation)> completion) {
    // Without a work-device session ID or a parsable base URL the answer is unavailable and no
    // request is made.
    if (state_.kind != StateKind::workDevice || !state_.sessionID) return completion(WorkDeviceSessionValidation::unavailable());
    const auto baseURL = DesktopAccountBootstrap::identityBaseURL(sources());
    if (!baseURL) return completion(WorkDeviceSessionValidation::unavailable());
    const SessionID sessionID = *state_.sessionID;
    adapter_->sessionCredential(now, [self = shared_from_this(), baseURL = *baseURL, sessionID, now,
                                      completion = std::move(completion)](
                                         AuthClientResult<std::optional<SessionCredential>> read) {
        const auto* stored = valueOf(read);
        // A failed read is unavailable; no stored credential is a rejection with nothing to
        // discard.
        if (!stored) return completion(WorkDeviceSessionValidation::unavailable());
        if (!*stored) return completion(WorkDeviceSessionValidation::rejected(std::nullopt));
        std::shared_ptr<IdentitySessionHTTPRemote> remote;
        try {
            // A new remote is built for each validation; a constructor throw, meaning the URL was
            // refused, reads as unavailable.
            remote = std::make_shared<IdentitySessionHTTPRemote>(baseURL, self->environment_.http);
        } catch (const IdentityFailure<IdentitySessionHTTPRemoteError>&) {
            return completion(WorkDeviceSessionValidation::unavailable());
        }
        const SessionCredential credential = **stored;
        // The remote is captured in its own callback so it stays alive until the answer arrives.
        remote->me(credential, [remote, credential, sessionID, now,
                                completion](AuthClientResult<ClientSessionIdentity> answered) {
            if (const auto* failure = std::get_if<AuthClientFailure>(&answered)) {
                const auto error = failure->as<IdentitySessionHTTPRemoteError>();
                // Only an unauthorized answer rejects the stored credential; every other failure
                // reads as unavailable.
                if (error && error->kind == IdentitySessionHTTPRemoteError::Kind::unauthorized) {
                    return completion(WorkDeviceSessionValidation::rejected(credential));
                }
                return completion(WorkDeviceSessionValidation::unavailable());
            }
            const auto& identity = std::get<ClientSessionIdentity>(answered);
            // All three must hold: a work-device client class, the same session ID, and an expiry
            // later than now; an expiry equal to now is rejected.
            const bool confirmed = identity.clientClass == SessionClientClass::workDevice &&
                                   identity.sessionID == sessionID && now < identity.expiresAt;
            completion(confirmed ? WorkDeviceSessionValidation::valid() : WorkDeviceSessionValidation::rejected(credential));
        });
    });
}

void DesktopAccountCoordinator::discardRejectedCredential(SessionCredential credential,
                                                          std::function<void(bool)> completion) {
    adapter_->discardRejectedCredential(std::move(credential), [self = shared_from_this(),
                                                                completion = std::move(completion)](bool dropped) {
        // Only a credential the adapter actually dropped turns the state into guest with its prior
        // identifiers; otherwise the state stays and nothing is published.
        if (dropped) {
            const auto priorAccountID =
                self->state_.kind == StateKind::authenticated ? self->state_.accountID : std::nullopt;
            const auto priorSessionID = self->state_.kind == StateKind::workDevice ? self->state_.sessionID : std::nullopt;
            self->state_ = ClientAuthenticationState::guest();
            self->emitEvent(AccountPresentationEvent::signOut());
            self->publishChange(priorAccountID, priorSessionID);
        }
        if (completion) completion(dropped);
    });
}

}  // namespace glimmets
