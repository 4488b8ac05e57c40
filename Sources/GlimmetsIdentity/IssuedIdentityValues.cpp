#include "IssuedIdentityValues.h"

#include <string_view>

namespace glimmets {

std::string IssuedSession::description() const {
    std::string text = "IssuedSession(sessionID: " + sessionID.description();
    text += ", accountID: " + accountID.description();
    text += ", credential: ";
    text += SessionCredential::description();
    text += ", expiresAt: " + std::to_string(expiresAt.secondsSince1970);
    text += ", clientClass: ";
    text += rawValue(clientClass);
    text += ", userLabel: " + (userLabel ? "\"" + *userLabel + "\"" : std::string("nil"));
    text += ", sourceAuthorizationID: " + (sourceAuthorizationID ? sourceAuthorizationID->description() : std::string("nil"));
    text += ")";
    return text;
}

}  // namespace glimmets

std::size_t std::hash<glimmets::IssuedIdentityVerificationChallenge>::operator()(
    const glimmets::IssuedIdentityVerificationChallenge& challenge) const noexcept {
    std::size_t seed = 0;
    auto combine = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<glimmets::IdentityVerificationChallengeID>{}(challenge.challengeID));
    combine(std::hash<std::string_view>{}(glimmets::rawValue(challenge.provider)));
    combine(std::hash<std::string>{}(challenge.audience));
    combine(std::hash<glimmets::IdentityVerificationNonce>{}(challenge.nonce));
    combine(std::hash<double>{}(challenge.expiresAt.secondsSince1970));
    return seed;
}
