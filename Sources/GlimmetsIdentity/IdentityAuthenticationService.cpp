#include "IdentityAuthenticationService.h"

namespace glimmets {

AuthenticatedIdentityAccount IdentityAuthenticationService::authenticate(
    const IdentityEvidenceVerificationRequest& request) const {
    VerifiedIdentityEvidence evidence = verifier_->verify(request);
    const IdentityLinkKey key{evidence.provider, evidence.providerSubject};
    // The link records when the provider vouched for the user, not when the request was made.
    ResolvedIdentityAccount resolved = accountRepository_->resolveOrCreateAccount(key, evidence.verifiedAt);
    return {std::move(evidence), std::move(resolved)};
}

}  // namespace glimmets
