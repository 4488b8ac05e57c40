#pragma once

#include "SessionLifecycleService.h"

namespace glimmets {

// Authenticates bearer headers of personal-device sessions only: a work-device session is answered as if
// it did not exist. Checks in order header, digest, lookup, revocation, expiry, client class, account;
// a session whose account is missing or not active is revoked on the way to accountUnavailable.
// Fails by throwing IdentityFailure<SessionLifecycleError>; repository lookups' failures pass on unchanged.
class ClassifiedBearerSessionAuthenticator {
public:
    ClassifiedBearerSessionAuthenticator(std::shared_ptr<SessionRepository> sessions,
                                         std::shared_ptr<AccountRepository> accounts,
                                         std::shared_ptr<SessionCredentialDigesting> digester)
        : sessions_(std::move(sessions)), accounts_(std::move(accounts)), digester_(std::move(digester)) {}

    AuthenticatedSessionContext authenticatePersonalSession(std::optional<std::string_view> authorizationHeader,
                                                            Timestamp at) const;

private:
    std::shared_ptr<SessionRepository> sessions_;
    std::shared_ptr<AccountRepository> accounts_;
    std::shared_ptr<SessionCredentialDigesting> digester_;
};

}  // namespace glimmets
