/*
 * Carries out the controller's operations as chains of store calls. Each operation reads the one
 * stored session and decides from that read. Where the record is unusable, it removes it with a
 * conditional delete on the credential just read. loadThenDecide and removeReadSessionOrRestart
 * are the shared steps; restoreFrom and credentialFrom start over when the delete finds a newer
 * record, until a read is answered or its record removed. Installs save and then answer with the
 * state built from the new session, and sign-out chains load, revoke and conditional delete in
 * that order.
 */
#include "ClientAuthenticationController.h"

namespace glimmets {

namespace {

using Store = std::shared_ptr<ClientSessionStore>;

// Valid only while the moment is strictly before the expiry.
bool isValid(const StoredClientSession& session, Timestamp now) { return now < session.expiresAt; }

// Removes the record the operation has just read, by its credential. Removed: completes with the
// operation's "nothing stored" answer. Not removed (a newer session arrived between the load and the
// delete): the operation starts again from its own load. A store error ends the operation with it.
template <class Result>
void removeReadSessionOrRestart(const Store& store, const SessionCredential& credential, Result removedAnswer,
                                std::function<void(Result)> completion,
                                std::function<void(std::function<void(Result)>)> restart) {
    // The delete is conditional on the credential from the operation's own load, so a record saved
    // meanwhile by another operation is not removed here.
    store->deleteIfMatching(
        credential, [removedAnswer = std::move(removedAnswer), completion = std::move(completion),
                     restart = std::move(restart)](ClientSessionDeleteResult deleted) mutable {
            if (const auto* error = std::get_if<ClientSessionStorageError>(&deleted)) {
                completion(*error);
            } else if (std::get<bool>(deleted)) {
                // removedAnswer is the operation's answer for nothing stored: guest for restore,
                // no credential for credential.
                completion(std::move(removedAnswer));
            } else {
                // The same completion is handed to the retry, which answers in place of this
                // attempt, so the caller still hears exactly once.
                restart(std::move(completion));
            }
        });
}

// Loads the stored session and lets the operation decide on what this load read; a load error ends the
// operation with that error.
template <class Result>
void loadThenDecide(const Store& store, std::function<void(Result)> completion,
                    std::function<void(const std::optional<StoredClientSession>&, std::function<void(Result)>)> decide) {
    // The completion is handed on to decide rather than called here, so decide may answer at once
    // or chain further store calls with it.
    store->load([completion = std::move(completion), decide = std::move(decide)](ClientSessionLoadResult loaded) mutable {
        if (const auto* error = std::get_if<ClientSessionStorageError>(&loaded)) {
            completion(*error);
            return;
        }
        decide(std::get<std::optional<StoredClientSession>>(loaded), std::move(completion));
    });
}

// A record with an account that expires at 1000 answers authenticated when read at 999. Read at
// 1000, it is expired and removed, answering guest unless a newer record has taken its place.
void restoreFrom(const Store& store, Timestamp now, std::function<void(ClientAuthenticationStateResult)> completion) {
    loadThenDecide<ClientAuthenticationStateResult>(store, std::move(completion), [store, now](const auto& session, auto answer) {
        // Nothing stored answers guest without a further store call.
        if (!session) return answer(ClientAuthenticationState::guest());
        if (isValid(*session, now)) {
            // The account identifier is checked before the session identifier, so a personal
            // session, which install stores with both, restores as authenticated.
            if (session->accountID) {
                return answer(ClientAuthenticationState::authenticated(*session->accountID, session->expiresAt));
            }
            if (session->sessionID) {
                return answer(ClientAuthenticationState::workDevice(*session->sessionID, session->expiresAt));
            }
        }
        // Expired, or valid but neither identifier: not a usable session.
        removeReadSessionOrRestart<ClientAuthenticationStateResult>(
            store, session->credential, ClientAuthenticationState::guest(), std::move(answer),
            [store, now](auto again) { restoreFrom(store, now, std::move(again)); });
    });
}

// Unlike restore, a valid record counts whatever identifiers it holds; only expiry leads to
// removal.
void credentialFrom(const Store& store, Timestamp now, std::function<void(ClientCredentialResult)> completion) {
    loadThenDecide<ClientCredentialResult>(store, std::move(completion), [store, now](const auto& session, auto answer) {
        if (!session) return answer(std::optional<SessionCredential>());
        if (isValid(*session, now)) return answer(std::optional<SessionCredential>(session->credential));
        removeReadSessionOrRestart<ClientCredentialResult>(
            store, session->credential, std::optional<SessionCredential>(), std::move(answer),
            [store, now](auto again) { credentialFrom(store, now, std::move(again)); });
    });
}

// The state is built before saving and returned only when the save succeeds; a save error is
// passed on in its place.
void saveThenAnswer(const Store& store, StoredClientSession session, ClientAuthenticationState state,
                    std::function<void(ClientAuthenticationStateResult)> completion) {
    store->save(std::move(session), [state = std::move(state), completion = std::move(completion)](
                                        ClientSessionWriteResult saved) {
        // ClientSessionWriteResult holds a value only on failure, so a present value is the error.
        if (saved) {
            completion(*saved);
        } else {
            completion(state);
        }
    });
}

}  // namespace

std::string ClientAuthenticationState::description() const {
    // An authenticated state with an expiry at 1000 reads authenticated(accountID: ..., expiresAt:
    // 1000); without an expiry the suffix is left out, and a missing identifier shows as nil.
    const std::string until = expiresAt ? ", expiresAt: " + std::to_string(expiresAt->secondsSince1970) : "";
    switch (kind) {
        case Kind::authenticated:
            return "authenticated(accountID: " + (accountID ? accountID->description() : "nil") + until + ")";
        case Kind::workDevice:
            return "workDevice(sessionID: " + (sessionID ? sessionID->description() : "nil") + until + ")";
        case Kind::guest:
            break;
    }
    return "guest";
}

std::string_view toString(ClientSignOutResult result) {
    switch (result) {
        case ClientSignOutResult::alreadyGuest: return "alreadyGuest";
        case ClientSignOutResult::serverRevokedAndLocalCleared: return "serverRevokedAndLocalCleared";
        case ClientSignOutResult::localClearedServerRevocationFailed: return "localClearedServerRevocationFailed";
        case ClientSignOutResult::replacedByNewerSession: return "replacedByNewerSession";
        case ClientSignOutResult::localSessionUnreadable: return "localSessionUnreadable";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

ClientAuthenticationController::ClientAuthenticationController(std::shared_ptr<ClientSessionStore> store)
    : store_(std::move(store)) {}

void ClientAuthenticationController::restore(Timestamp now,
                                              std::function<void(ClientAuthenticationStateResult)> completion) const {
    restoreFrom(store_, now, std::move(completion));
}

void ClientAuthenticationController::install(IssuedSession issued,
                                              std::function<void(ClientAuthenticationStateResult)> completion) const {
    // Built before the credential is moved out of issued; the state needs only the account and the
    // expiry.
    auto state = ClientAuthenticationState::authenticated(issued.accountID, issued.expiresAt);
    // The client class, user label and source authorisation are not kept.
    StoredClientSession session{issued.accountID, issued.sessionID, std::move(issued.credential), issued.expiresAt};
    saveThenAnswer(store_, std::move(session), std::move(state), std::move(completion));
}

void ClientAuthenticationController::installWorkDevice(
    SessionID sessionID, SessionCredential credential, Timestamp expiresAt,
    std::function<void(ClientAuthenticationStateResult)> completion) const {
    // No account identifier is stored, which is what makes restore answer workDevice for this
    // record.
    StoredClientSession session{std::nullopt, sessionID, std::move(credential), expiresAt};
    saveThenAnswer(store_, std::move(session), ClientAuthenticationState::workDevice(sessionID, expiresAt),
                   std::move(completion));
}

void ClientAuthenticationController::credential(Timestamp now,
                                                std::function<void(ClientCredentialResult)> completion) const {
    credentialFrom(store_, now, std::move(completion));
}

void ClientAuthenticationController::signOut(std::shared_ptr<ClientSessionRevoking> revoker,
                                              std::function<void(ClientSignOutResult)> completion) const {
    // The store pointer is captured by value so the store outlives the whole callback chain, even
    // if this controller is destroyed first.
    const Store store = store_;
    store->load([store, revoker = std::move(revoker),
                 completion = std::move(completion)](ClientSessionLoadResult loaded) mutable {
        if (std::holds_alternative<ClientSessionStorageError>(loaded)) {
            // Nothing is known of the stored session: nothing revoked, nothing removed.
            completion(ClientSignOutResult::localSessionUnreadable);
            return;
        }
        const auto& session = std::get<std::optional<StoredClientSession>>(loaded);
        if (!session) {
            completion(ClientSignOutResult::alreadyGuest);
            return;
        }
        // Revoke first (expired or not), then remove locally whatever the revocation's outcome.
        const SessionCredential credential = session->credential;
        // The credential is copied out before revoking because the loaded record belongs to this
        // callback, and the later delete needs the same credential.
        revoker->revoke(credential, [store, credential,
                                     completion = std::move(completion)](AuthClientOutcome revoked) mutable {
            // AuthClientOutcome holds a value only when the revocation failed.
            const bool revocationFailed = revoked.has_value();
            store->deleteIfMatching(credential, [revocationFailed, completion = std::move(completion)](
                                                    ClientSessionDeleteResult deleted) {
                const auto* removed = std::get_if<bool>(&deleted);
                // A delete that removed nothing means the store no longer holds this credential,
                // so the record found there stays.
                if (!removed || !*removed) {
                    completion(ClientSignOutResult::replacedByNewerSession);
                } else if (revocationFailed) {
                    completion(ClientSignOutResult::localClearedServerRevocationFailed);
                } else {
                    completion(ClientSignOutResult::serverRevokedAndLocalCleared);
                }
            });
        });
    });
}

void ClientAuthenticationController::discardRejectedCredential(SessionCredential credential,
                                                                std::function<void(bool)> completion) const {
    // No load comes first: the conditional delete alone decides, so a rejected credential cannot
    // remove a session installed after it.
    store_->deleteIfMatching(std::move(credential), [completion = std::move(completion)](ClientSessionDeleteResult deleted) {
        const auto* removed = std::get_if<bool>(&deleted);
        // A store error counts as not removed.
        completion(removed && *removed);
    });
}

}  // namespace glimmets
