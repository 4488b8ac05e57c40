#pragma once

#include "OIDCAuthorizationTransaction.h"
#include "Sha256.h"

#include <map>
#include <mutex>
#include <set>

namespace glimmets {

// The pending OIDC sign-ins in memory, where replay protection and expiry are enforced: a state is begun
// once and completed once, an authorisation code is spent once, and a transaction is refused from its
// expiry on. Each operation runs whole under one lock; a refused begin changes nothing.
//
// States and codes are held and looked up by their SHA-256 digests, so that neither a lookup's timing nor
// the spent-code record gives away a value; a found state is confirmed in constant time. The caller draws
// the state, nonce and verifier bytes (OIDCChallengeMaterial::draw) and passes the current time.
class InMemoryOIDCTransactionStore {
public:
    // `lifetime`: seconds a transaction stays usable; must be positive and finite (std::invalid_argument).
    explicit InMemoryOIDCTransactionStore(double lifetime);

    // Checks in order: an OIDC connection (connectionNotOIDC), an active one (inactiveConnection), a state
    // and then a nonce of 16 to 128 characters after trimming with no white space, line break or U+0000
    // (invalidChallengeMaterial), 32 to 64 verifier bytes (invalidChallengeMaterial), and a state never
    // begun before (replayedState). The transaction expires `lifetime` seconds after `now`.
    OIDCAuthorizationTransaction begin(const FederationConnection& connection, const OIDCClientID& clientID,
                                       const OIDCRedirectURI& redirectURI, std::string_view state,
                                       std::string_view nonce, std::string_view verifierBytes, Timestamp now);

    // Checks in order: a completed state (replayedState), a pending one for the state as received
    // (stateMismatch), then, each discarding the transaction, expiry at or after expiresAt (expired), the
    // same redirect URI text (redirectMismatch), no provider error (providerError, a blank one counts) and a
    // non-blank code (missingCode); finally a code not spent before (replayedCode, the transaction stays).
    OIDCConsumedAuthorization consume(const OIDCAuthorizationCallback& callback, const OIDCRedirectURI& redirectURI,
                                      Timestamp now);

    double lifetime() const { return lifetime_; }

private:
    double lifetime_;
    std::mutex mutex_;
    std::map<Sha256::Digest, OIDCAuthorizationTransaction> pending_;
    std::set<Sha256::Digest> begunStates_;
    std::set<Sha256::Digest> completedStates_;
    std::set<Sha256::Digest> spentCodes_;
};

}  // namespace glimmets
