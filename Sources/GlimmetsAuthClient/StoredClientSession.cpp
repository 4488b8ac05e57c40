/*
 * Formats a stored session for logs without the credential's text, and compares a session's
 * credential with another through their withValue accessors.
 */
#include "StoredClientSession.h"

#include "IdentityText.h"

namespace glimmets {

std::string StoredClientSession::description() const {
    std::string text = "StoredClientSession(accountID: ";
    text += accountID ? accountID->description() : std::string("nil");
    text += ", sessionID: ";
    text += sessionID ? sessionID->description() : std::string("nil");
    text += ", credential: ";
    // This is a call on the type, not on the stored credential, so only the type's own text is
    // written and never the secret.
    text += SessionCredential::description();
    text += ", expiresAt: " + std::to_string(expiresAt.secondsSince1970) + ")";
    return text;
}

bool holdsCredential(const StoredClientSession& session, const SessionCredential& credential) {
    return session.credential.withValue([&](std::string_view stored) {
        return credential.withValue([&](std::string_view given) { return IdentityText::canonicallyEqual(stored, given); });
    });
}

}  // namespace glimmets
