#pragma once

#include "SessionLifecycleService.h"
#include "WorkDeviceAuthorizationIssuing.h"
#include "WorkDeviceAuthorizationRepository.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// A new request as handed to the requesting device: the only time the plain secret and code leave the service.
struct CreatedWorkDeviceAuthorization {
    WorkDeviceAuthorizationRecord record;
    WorkDeviceAuthorizationSecret secret;
    WorkDeviceAuthorizationUserCode userCode;
};

struct WorkDeviceAuthorizationStatusSnapshot {
    WorkDeviceAuthorizationStatus status = WorkDeviceAuthorizationStatus::pending;
    Timestamp expiresAt;

    bool operator==(const WorkDeviceAuthorizationStatusSnapshot&) const = default;
};

// What the approving user is shown before consenting.
struct WorkDeviceAuthorizationConsentContext {
    WorkDeviceAuthorizationID requestID;
    std::optional<std::string> userLabel;
    Timestamp requestedAt;
    Timestamp expiresAt;

    bool operator==(const WorkDeviceAuthorizationConsentContext&) const = default;
};

// The service side of the device-code sign-in of a work device: the device creates a request and polls
// it with its secret; a signed-in account approves or denies it through the user code; the device then
// exchanges it once for a work-device session. Stores only digests; keeps no state and holds no lock, so
// a multi-step operation can interleave with others: the exchange consumes the request first and reads
// the approval fence again once the session exists. Fails by throwing IdentityFailure<WorkDeviceAuthorizationError>;
// the repository's and the session lifecycle's failures pass on unchanged, issuer and digester failures
// never do. Every operation takes the current instant.
class WorkDeviceAuthorizationService {
public:
    // Fails with invalidLifetime unless the request lifetime (seconds) is greater than 0.
    WorkDeviceAuthorizationService(std::shared_ptr<WorkDeviceAuthorizationRepository> authorizations,
                                   SessionLifecycleService sessions,
                                   std::shared_ptr<WorkDeviceAuthorizationSecretIssuing> secretIssuer,
                                   std::shared_ptr<WorkDeviceAuthorizationSecretDigesting> secretDigester,
                                   std::shared_ptr<WorkDeviceAuthorizationUserCodeIssuing> userCodeIssuer,
                                   std::shared_ptr<WorkDeviceAuthorizationUserCodeDigesting> userCodeDigester,
                                   double lifetime);

    // The label is trimmed and must keep 1 to 64 characters (invalidLabel). A code whose digest is indexed
    // already fails with invariantViolation; no other code is drawn.
    CreatedWorkDeviceAuthorization create(const std::optional<std::string>& label, Timestamp at) const;
    // Ended requests are reported as statuses; a wrong secret reads as authorizationNotFound.
    WorkDeviceAuthorizationStatusSnapshot status(const WorkDeviceAuthorizationID& requestID,
                                                 const WorkDeviceAuthorizationSecret& secret, Timestamp at) const;
    // Pending requests only: expired gives authorizationExpired, any other status invalidState.
    WorkDeviceAuthorizationConsentContext resolve(const WorkDeviceAuthorizationUserCode& userCode, Timestamp at) const;
    // The account is the one the caller has authenticated; its state is checked at the exchange.
    void approve(const WorkDeviceAuthorizationID& requestID, const AccountID& accountID, Timestamp at) const;
    void deny(const WorkDeviceAuthorizationID& requestID, Timestamp at) const;
    void cancel(const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecret& secret,
                Timestamp at) const;
    // Consumes the approved request, then issues a work-device session of the approving account. Once
    // consumed the request stays exchanged whatever fails after; a session issued before a later failure
    // (fence moved: revokedBeforeExchange; attach: sessionLinkFailed) is revoked again.
    IssuedSession exchange(const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecret& secret,
                           Timestamp at) const;
    // Cancels the account's approvals not yet exchanged and fences off exchanges under way.
    void invalidateUnexchangedApprovals(const AccountID& accountID, Timestamp at) const;

private:
    static std::optional<std::string> normalizeLabel(const std::optional<std::string>& label);
    WorkDeviceAuthorizationSecretDigest secretDigestOf(const WorkDeviceAuthorizationSecret& secret) const;
    WorkDeviceAuthorizationUserCodeDigest userCodeDigestOf(const WorkDeviceAuthorizationUserCode& code) const;
    void revokeQuietly(const IssuedSession& session, Timestamp at) const;

    std::shared_ptr<WorkDeviceAuthorizationRepository> authorizations_;
    SessionLifecycleService sessions_;
    std::shared_ptr<WorkDeviceAuthorizationSecretIssuing> secretIssuer_;
    std::shared_ptr<WorkDeviceAuthorizationSecretDigesting> secretDigester_;
    std::shared_ptr<WorkDeviceAuthorizationUserCodeIssuing> userCodeIssuer_;
    std::shared_ptr<WorkDeviceAuthorizationUserCodeDigesting> userCodeDigester_;
    double lifetime_;
};

}  // namespace glimmets
