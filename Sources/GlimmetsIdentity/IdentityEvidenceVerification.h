#pragma once

#include "IdentityLinks.h"
#include "IdentityTokens.h"
#include "Timestamp.h"

#include <cstddef>
#include <string>

namespace glimmets {

// What a verifier is asked to check: the provider's authorization code, and what the provider's answer must
// carry to be accepted (audience, nonce) judged at one instant. The code is a secret and never shown.
struct IdentityEvidenceVerificationRequest {
    IdentityProvider provider = IdentityProvider::apple;
    ProviderAuthorizationCode authorizationCode;
    std::string expectedAudience;
    IdentityVerificationNonce expectedNonce;
    Timestamp verificationDate;
};

// What a verifier vouches for: the provider's user and when it was verified.
struct VerifiedIdentityEvidence {
    IdentityProvider provider = IdentityProvider::apple;
    IdentityProviderSubject providerSubject;
    Timestamp verifiedAt;

    bool operator==(const VerifiedIdentityEvidence&) const = default;
};

// Why a verifier refused the evidence.
enum class IdentityEvidenceVerificationError {
    unsupportedProvider,
    audienceNotAllowed,
    invalidAuthorizationCode,
    invalidProviderResponse,
    invalidSignature,
    invalidIssuer,
    invalidAudience,
    expiredToken,
    tokenIssuedInFuture,
    nonceMismatch,
    invalidProviderSubject,
};

// Redeems the authorization code with the provider and checks the answer's signature, issuer, audience,
// times and nonce before it vouches for the subject. Refuses by throwing
// IdentityFailure<IdentityEvidenceVerificationError>; its callers pass whatever it throws on unchanged.
class IdentityEvidenceVerifier {
public:
    virtual ~IdentityEvidenceVerifier() = default;
    virtual VerifiedIdentityEvidence verify(const IdentityEvidenceVerificationRequest& request) = 0;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::VerifiedIdentityEvidence> {
    std::size_t operator()(const glimmets::VerifiedIdentityEvidence& evidence) const noexcept;
};
