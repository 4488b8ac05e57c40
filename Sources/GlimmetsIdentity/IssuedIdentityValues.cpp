/*
 * Builds the log text of an issued session and hashes a verification challenge from its fields.
 */
#include "IssuedIdentityValues.h"

#include "Foundation/HashCombine.h"

#include <string_view>

namespace glimmets {

std::string IssuedSession::description() const {
    std::string text = "IssuedSession(sessionID: " + sessionID.description();
    text += ", accountID: " + accountID.description();
    text += ", credential: ";
    // A call on the type itself, not on the `credential` field, so the secret value never enters
    // the text.
    text += SessionCredential::description();
    text += ", expiresAt: " + std::to_string(expiresAt.secondsSince1970);
    text += ", clientClass: ";
    text += rawValue(clientClass);
    // Absent optionals print as nil; a present label is wrapped in double quotes exactly as it
    // stands.
    text += ", userLabel: " + (userLabel ? "\"" + *userLabel + "\"" : std::string("nil"));
    text += ", sourceAuthorizationID: " + (sourceAuthorizationID ? sourceAuthorizationID->description() : std::string("nil"));
    text += ")";
    return text;
}

}  // namespace glimmets

std::size_t std::hash<glimmets::IssuedIdentityVerificationChallenge>::operator()(
    const glimmets::IssuedIdentityVerificationChallenge& challenge) const noexcept {
    // Hashes the same five fields the defaulted equality compares, so equal challenges always hash
    // alike.
    return glimmets::combinedHash(challenge.challengeID, challenge.provider, challenge.audience, challenge.nonce,
                                  challenge.expiresAt);
}
