#pragma once

#include "IdentityIdentifiers.h"
#include "IdentityTokens.h"
#include "Timestamp.h"

#include <optional>
#include <string>

namespace glimmets {

// The one signed-in session the application keeps across launches. A personal session has both
// identifiers, a work-device session only the session identifier; a record with neither is not a usable
// session (the controller discards it). No equality and no coding of its own.
struct StoredClientSession {
    std::optional<AccountID> accountID;
    std::optional<SessionID> sessionID;
    SessionCredential credential;
    Timestamp expiresAt;

    // A text for logs and diagnostics; the credential shows as "SessionCredential".
    std::string description() const;
};

// Whether the session holds exactly this credential (canonically equivalent texts are equal).
bool holdsCredential(const StoredClientSession& session, const SessionCredential& credential);

}  // namespace glimmets
