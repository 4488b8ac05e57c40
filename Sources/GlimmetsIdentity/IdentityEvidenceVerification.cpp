/*
 * Hashes verified evidence from the same three fields that its defaulted equality compares.
 */
#include "IdentityEvidenceVerification.h"

#include "Foundation/HashCombine.h"

std::size_t std::hash<glimmets::VerifiedIdentityEvidence>::operator()(
    const glimmets::VerifiedIdentityEvidence& evidence) const noexcept {
    return glimmets::combinedHash(evidence.provider, evidence.providerSubject, evidence.verifiedAt);
}
