#pragma once

#include "AccountRepository.h"
#include "IdentityEvidenceVerification.h"

#include <memory>

namespace glimmets {

// The verified evidence of a sign-in and the account it resolved to.
struct AuthenticatedIdentityAccount {
    VerifiedIdentityEvidence verifiedEvidence;
    ResolvedIdentityAccount resolvedAccount;
};

// Turns a provider authorization into an account: the verifier vouches for the subject, then the account
// repository finds or creates the account linked to it. Neither collaborator's failure is wrapped: a
// verifier refusal reaches the caller before the repository is asked. The account's state is not judged
// here (issuing a session is where an account that is not active is refused). Holds no mutable state.
class IdentityAuthenticationService {
public:
    IdentityAuthenticationService(std::shared_ptr<IdentityEvidenceVerifier> verifier,
                                  std::shared_ptr<AccountRepository> accountRepository)
        : verifier_(std::move(verifier)), accountRepository_(std::move(accountRepository)) {}

    AuthenticatedIdentityAccount authenticate(const IdentityEvidenceVerificationRequest& request) const;

private:
    std::shared_ptr<IdentityEvidenceVerifier> verifier_;
    std::shared_ptr<AccountRepository> accountRepository_;
};

}  // namespace glimmets
