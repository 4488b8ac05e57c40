/*
 * Builds the three token types through their make factories, each returning no value for a refused
 * text. The session credential uses the credential test with its character limit, while the nonce
 * and authorization code use the token test, which has no length limit.
 */
#include "IdentityTokens.h"

#include "IdentityText.h"

namespace glimmets {

std::optional<SessionCredential> SessionCredential::make(std::string rawValue) {
    if (!IdentityText::passesCredentialTest(rawValue)) return std::nullopt;
    return SessionCredential(std::move(rawValue));
}

std::optional<IdentityVerificationNonce> IdentityVerificationNonce::make(std::string rawValue) {
    if (!IdentityText::passesTokenTest(rawValue)) return std::nullopt;
    return IdentityVerificationNonce(std::move(rawValue));
}

std::optional<ProviderAuthorizationCode> ProviderAuthorizationCode::make(std::string rawValue) {
    if (!IdentityText::passesTokenTest(rawValue)) return std::nullopt;
    return ProviderAuthorizationCode(std::move(rawValue));
}

}  // namespace glimmets
