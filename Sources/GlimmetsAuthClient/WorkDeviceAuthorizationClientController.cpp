/*
 * Drives the work-device sign-in through the remote. begin forwards creation. poll checks local
 * expiry first, then asks for the status and maps each status to a poll result. An approved status
 * chains the exchange and then the installation on the sign-in adapter before completing. Any
 * step's failure ends the chain by passing its AuthClientFailure straight to the completion.
 * cancel ignores the remote's outcome.
 */
#include "WorkDeviceAuthorizationClientController.h"

#include "MainThread.h"

#include <algorithm>

namespace glimmets {

namespace {

using PollResult = WorkDeviceAuthorizationPollResult;
using PollCompletion = std::function<void(AuthClientResult<PollResult>)>;
using DeviceError = WorkDeviceAuthorizationClientError;

// Exchanges the approved request and installs its session; the adapter revokes the new credential itself
// when it cannot be stored.
void exchangeAndInstall(const std::shared_ptr<WorkDeviceAuthorizationRemote>& remote,
                        std::shared_ptr<AppleClientAuthenticationAdapter> authentication,
                        const ClientWorkDeviceAuthorization& authorization, PollCompletion completion) {
    // The adapter and completion are moved into the callback, and the shared_ptr keeps the adapter
    // alive until the exchange answers, even if the controller is gone by then.
    remote->exchange(authorization, [authentication = std::move(authentication), completion = std::move(completion)](
                                        AuthClientResult<ClientWorkDeviceSession> exchanged) mutable {
        if (auto* failure = std::get_if<AuthClientFailure>(&exchanged)) return completion(std::move(*failure));
        auto session = std::get<ClientWorkDeviceSession>(std::move(exchanged));
        // expiresAt is copied before the credential is moved out, so the inner callback can still
        // report it once installation succeeds.
        const Timestamp expiresAt = session.expiresAt;
        authentication->installWorkDeviceSession(
            session.sessionID, std::move(session.credential), expiresAt,
            [expiresAt, completion = std::move(completion)](AuthClientResult<ClientAuthenticationState> installed) {
                // An install failure, such as the session store's, wins over the approval: the
                // caller sees that failure, not authorized.
                if (auto* failure = std::get_if<AuthClientFailure>(&installed)) return completion(std::move(*failure));
                completion(PollResult::authorized(expiresAt));
            });
    });
}

}  // namespace

WorkDeviceAuthorizationClientController::WorkDeviceAuthorizationClientController(
    std::shared_ptr<WorkDeviceAuthorizationRemote> remote, std::shared_ptr<AppleClientAuthenticationAdapter> authentication)
    : remote_(std::move(remote)), authentication_(std::move(authentication)) {}

void WorkDeviceAuthorizationClientController::begin(
    std::optional<std::string> label, std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion) {
    remote_->create(std::move(label), std::move(completion));
}

void WorkDeviceAuthorizationClientController::poll(const ClientWorkDeviceAuthorization& authorization, Timestamp now,
                                                   PollCompletion completion) {
    // Equality counts as expired: a request whose expiresAt equals now is never sent a status
    // call.
    if (now >= authorization.expiresAt) {
        MainThread::post([completion = std::move(completion)] { completion(PollResult::of(PollResult::Kind::expired)); });
        return;
    }
    // remote_ and authentication_ are captured as shared_ptr copies, so an approved answer can
    // still exchange and install after the controller is destroyed. The authorization is copied
    // because the caller's reference need not outlive this call.
    remote_->status(authorization, [remote = remote_, authentication = authentication_, authorization, completion = std::move(completion)](
                                       AuthClientResult<WorkDeviceAuthorizationStatus> answer) mutable {
        if (auto* failure = std::get_if<AuthClientFailure>(&answer)) {
            const auto error = failure->as<DeviceError>();
            // Only a rateLimited error becomes a wait, raised to the 5 s floor: a
            // retryAfterSeconds of 2 waits 5, and 30 waits 30. Any other error, including a
            // failure not of this type, passes through unchanged.
            if (error && error->kind == DeviceError::Kind::rateLimited) {
                return completion(PollResult::waiting(
                    std::max(error->retryAfterSeconds, ClientWorkDeviceAuthorization::minimumPollSeconds)));
            }
            return completion(std::move(*failure));
        }
        switch (std::get<WorkDeviceAuthorizationStatus>(answer)) {
        // Pending waits the request's own interval, which its constructor has already raised to at
        // least 5.
        case WorkDeviceAuthorizationStatus::pending: return completion(PollResult::waiting(authorization.pollAfterSeconds));
        case WorkDeviceAuthorizationStatus::approved: return exchangeAndInstall(remote, authentication, authorization, std::move(completion));
        case WorkDeviceAuthorizationStatus::denied: return completion(PollResult::of(PollResult::Kind::denied));
        case WorkDeviceAuthorizationStatus::cancelled: return completion(PollResult::of(PollResult::Kind::cancelled));
        case WorkDeviceAuthorizationStatus::expired: return completion(PollResult::of(PollResult::Kind::expired));
        // A request already exchanged yields no session to install here, so it is reported as a
        // failure rather than as a poll result.
        case WorkDeviceAuthorizationStatus::exchanged:
            return completion(AuthClientFailure::of(DeviceError::of(DeviceError::Kind::alreadyExchanged)));
        }
    });
}

void WorkDeviceAuthorizationClientController::cancel(const ClientWorkDeviceAuthorization& authorization,
                                                     std::function<void()> completion) {
    // The remote's outcome is dropped, and the completion is optional: an empty function is
    // skipped.
    remote_->cancel(authorization, [completion = std::move(completion)](AuthClientOutcome) {
        if (completion) completion();
    });
}

}  // namespace glimmets
