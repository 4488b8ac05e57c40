#pragma once

#include "AppleClientAuthenticationAdapter.h"
#include "WorkDeviceAuthorizationRemote.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// What one poll of a work-device sign-in request decided.
struct WorkDeviceAuthorizationPollResult {
    enum class Kind {
        waiting,     // poll again after retryAfterSeconds (at least 5)
        authorized,  // approved, exchanged, and the session installed; expiresAt is the session's
        denied,
        cancelled,
        expired,
    };

    Kind kind = Kind::waiting;
    std::int64_t retryAfterSeconds = 0;
    std::optional<Timestamp> expiresAt;

    static WorkDeviceAuthorizationPollResult waiting(std::int64_t seconds) { return {Kind::waiting, seconds, std::nullopt}; }
    static WorkDeviceAuthorizationPollResult authorized(Timestamp expiresAt) { return {Kind::authorized, 0, expiresAt}; }
    static WorkDeviceAuthorizationPollResult of(Kind kind) { return {kind, 0, std::nullopt}; }

    bool operator==(const WorkDeviceAuthorizationPollResult&) const = default;
};

// The three steps of the work-device sign-in window: begin a request, poll it once, cancel it. The first
// poll that finds the request approved exchanges it and installs the session through the sign-in adapter,
// so that this computer is signed in when that poll completes. Keeps no state: the request travels in the
// value passed to each call. Main thread only; completions come on the main thread.
class WorkDeviceAuthorizationClientController {
public:
    WorkDeviceAuthorizationClientController(std::shared_ptr<WorkDeviceAuthorizationRemote> remote,
                                            std::shared_ptr<AppleClientAuthenticationAdapter> authentication);

    const std::shared_ptr<WorkDeviceAuthorizationRemote>& remote() const { return remote_; }

    // The request as the remote created it; its errors pass through.
    void begin(std::optional<std::string> label,
               std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion);
    // At or after the request's expiry: expired, with nothing sent. Fails with the status call's errors
    // (a rate limit is a wait instead), alreadyExchanged, the exchange's errors or the session store's.
    void poll(const ClientWorkDeviceAuthorization& authorization, Timestamp now,
              std::function<void(AuthClientResult<WorkDeviceAuthorizationPollResult>)> completion);
    // Never fails: whether the service heard it is not known.
    void cancel(const ClientWorkDeviceAuthorization& authorization, std::function<void()> completion = {});

private:
    std::shared_ptr<WorkDeviceAuthorizationRemote> remote_;
    std::shared_ptr<AppleClientAuthenticationAdapter> authentication_;
};

}  // namespace glimmets
