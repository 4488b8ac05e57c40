#pragma once

#include "AuthClientResult.h"
#include "Foundation/Url.h"
#include "IdentityIdentifiers.h"
#include "IdentityTokens.h"
#include "Timestamp.h"
#include "WorkDeviceAuthorizationCodes.h"
#include "WorkDeviceAuthorizationRecord.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// A work-device sign-in request as this computer keeps it while it waits for approval.
struct ClientWorkDeviceAuthorization {
    // The service never gets polled more often than every 5 s: a smaller interval is raised to 5.
    static constexpr std::int64_t minimumPollSeconds = 5;

    ClientWorkDeviceAuthorization(WorkDeviceAuthorizationID requestID, WorkDeviceAuthorizationSecret secret,
                                  WorkDeviceAuthorizationUserCode userCode, Url approvalURL, Timestamp expiresAt,
                                  std::int64_t pollAfterSeconds)
        : requestID(requestID),
          secret(std::move(secret)),
          userCode(std::move(userCode)),
          approvalURL(std::move(approvalURL)),
          expiresAt(expiresAt),
          pollAfterSeconds(std::max(pollAfterSeconds, minimumPollSeconds)) {}

    WorkDeviceAuthorizationID requestID;
    WorkDeviceAuthorizationSecret secret;
    WorkDeviceAuthorizationUserCode userCode;
    Url approvalURL;
    Timestamp expiresAt;
    std::int64_t pollAfterSeconds;
};

// What an approved request is exchanged for.
struct ClientWorkDeviceSession {
    SessionID sessionID;
    SessionCredential credential;
    Timestamp expiresAt;
};

// Why a call of the work-device sign-in failed (besides the transport's own errors).
struct WorkDeviceAuthorizationClientError {
    enum class Kind {
        httpStatus,        // an answer outside 200-299 (a 429 on the status call excepted); statusCode
        rateLimited,       // a 429 on the status call; retryAfterSeconds is at least 5
        invalidBaseURL,    // refused at construction: not https, nor http to this computer
        invalidResponse,   // the answer was not an HTTP response
        decodingFailed,    // the body is not the expected record
        invalidPayload,    // the record decoded but a field is unacceptable
        alreadyExchanged,  // the service reports the request as exchanged
    };

    Kind kind = Kind::invalidResponse;
    int statusCode = 0;
    std::int64_t retryAfterSeconds = 0;

    static WorkDeviceAuthorizationClientError of(Kind kind) { return {kind, 0, 0}; }
    static WorkDeviceAuthorizationClientError httpStatus(int code) { return {Kind::httpStatus, code, 0}; }
    static WorkDeviceAuthorizationClientError rateLimited(std::int64_t seconds) { return {Kind::rateLimited, 0, seconds}; }

    bool operator==(const WorkDeviceAuthorizationClientError&) const = default;
};

// The identity service's four calls of the work-device sign-in. Every completion runs exactly once, on the
// main thread; failures are IdentityFailure<WorkDeviceAuthorizationClientError> or the transport's own.
class WorkDeviceAuthorizationRemote {
public:
    virtual ~WorkDeviceAuthorizationRemote() = default;

    virtual void create(std::optional<std::string> label,
                        std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion) = 0;
    virtual void status(const ClientWorkDeviceAuthorization& authorization,
                        std::function<void(AuthClientResult<WorkDeviceAuthorizationStatus>)> completion) = 0;
    virtual void exchange(const ClientWorkDeviceAuthorization& authorization,
                          std::function<void(AuthClientResult<ClientWorkDeviceSession>)> completion) = 0;
    virtual void cancel(const ClientWorkDeviceAuthorization& authorization,
                        std::function<void(AuthClientOutcome)> completion) = 0;
};

}  // namespace glimmets
