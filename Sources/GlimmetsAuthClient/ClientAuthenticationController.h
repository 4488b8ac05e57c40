#pragma once

#include "ClientSessionRevoking.h"
#include "ClientSessionStore.h"
#include "IssuedIdentityValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace glimmets {

// The application's authentication state.
struct ClientAuthenticationState {
    enum class Kind {
        // A personal session of accountID, valid until expiresAt.
        authenticated,
        // A work-device session sessionID, valid until expiresAt.
        workDevice,
        // No usable session.
        guest,
    };

    Kind kind = Kind::guest;
    std::optional<AccountID> accountID;  // authenticated only
    std::optional<SessionID> sessionID;  // workDevice only
    std::optional<Timestamp> expiresAt;  // not for guest

    static ClientAuthenticationState authenticated(AccountID accountID, Timestamp expiresAt) {
        return {Kind::authenticated, accountID, std::nullopt, expiresAt};
    }
    static ClientAuthenticationState workDevice(SessionID sessionID, Timestamp expiresAt) {
        return {Kind::workDevice, std::nullopt, sessionID, expiresAt};
    }
    static ClientAuthenticationState guest() { return {}; }

    std::string description() const;

    bool operator==(const ClientAuthenticationState&) const = default;
};

// How a sign-out ended.
enum class ClientSignOutResult {
    // Nothing was stored.
    alreadyGuest,
    // The identity service ended the session and the local copy is gone.
    serverRevokedAndLocalCleared,
    // The local copy is gone but the identity service did not confirm the revocation.
    localClearedServerRevocationFailed,
    // The local copy stayed: the store no longer held the session that was revoked.
    replacedByNewerSession,
    // The stored session could not be read: nothing was revoked and the store was left as it was, so the
    // session may still be stored and live. Not a sign-out.
    localSessionUnreadable,
};

std::string_view toString(ClientSignOutResult result);

using ClientAuthenticationStateResult = std::variant<ClientAuthenticationState, ClientSessionStorageError>;
// The valid stored credential (none when nothing valid is stored), or the store's failure.
using ClientCredentialResult = std::variant<std::optional<SessionCredential>, ClientSessionStorageError>;

// Turns the one stored session into the authentication state. Keeps no copy of the session: every
// operation reads the store afresh, and every removal is the store's conditional delete with the
// credential that the same operation has just read. So operations of one controller (or of two
// controllers over the same store) may overlap; a removal that finds another credential means that a
// newer session arrived, and the operation goes by that instead. Reads no clock: moments are passed in,
// and a session is valid only while the moment is strictly before its expiry. Every operation completes
// exactly once, on the main thread. Store errors reach the callers unchanged, except for sign-out and
// discarding a rejected credential, which answer through their results.
class ClientAuthenticationController {
public:
    explicit ClientAuthenticationController(std::shared_ptr<ClientSessionStore> store);

    const std::shared_ptr<ClientSessionStore>& store() const { return store_; }

    // authenticated, workDevice or guest; an expired record, or one with neither identifier, is removed.
    // Never contacts the identity service.
    void restore(Timestamp now, std::function<void(ClientAuthenticationStateResult)> completion) const;
    // Stores the issued session (account and session identifiers, credential, expiry) in place of any
    // other; the expiry is not compared with any clock.
    void install(IssuedSession issued, std::function<void(ClientAuthenticationStateResult)> completion) const;
    // Stores a work-device session (no account) in place of any other.
    void installWorkDevice(SessionID sessionID, SessionCredential credential, Timestamp expiresAt,
                           std::function<void(ClientAuthenticationStateResult)> completion) const;
    // The stored credential while it is valid, whatever identifiers its record holds; an expired record
    // is removed.
    void credential(Timestamp now, std::function<void(ClientCredentialResult)> completion) const;
    // Revokes the stored session with the revoker (expired or not), then removes it if the store still
    // holds it; the removal is tried whatever the revocation's outcome.
    void signOut(std::shared_ptr<ClientSessionRevoking> revoker,
                 std::function<void(ClientSignOutResult)> completion) const;
    // Removes the stored session only if it holds this credential; false when it holds another one or
    // the store fails.
    void discardRejectedCredential(SessionCredential credential, std::function<void(bool)> completion) const;

private:
    std::shared_ptr<ClientSessionStore> store_;
};

}  // namespace glimmets
