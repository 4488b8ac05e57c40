#include "OIDCTransactionStore.h"

#include "IdentityFailure.h"
#include "IdentityText.h"
#include "SecureRandom.h"

#include <cmath>
#include <stdexcept>

namespace glimmets {

namespace {

constexpr std::size_t tokenMinimumCharacters = 16;
constexpr std::size_t tokenMaximumCharacters = 128;

[[noreturn]] void deny(OIDCTransactionDenial denial) { fail(OIDCTransactionError::denied(denial)); }

// A state or nonce: trimmed, 16 to 128 characters, no white space, line break or U+0000 anywhere.
std::optional<std::string> normalizedOpaqueToken(std::string_view text) {
    auto trimmed = federationTrimmed(text);
    if (trimmed.empty() || oidcContainsWhitespaceNewlineOrNUL(trimmed)) return std::nullopt;
    const auto characters = IdentityText::characterCount(trimmed);
    if (characters < tokenMinimumCharacters || characters > tokenMaximumCharacters) return std::nullopt;
    return trimmed;
}

// The trimmed code, or none when there is no code or only white space.
std::optional<std::string> nonBlankCode(const std::optional<std::string>& code) {
    if (!code) return std::nullopt;
    auto trimmed = federationTrimmed(*code);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

InMemoryOIDCTransactionStore::InMemoryOIDCTransactionStore(double lifetime) : lifetime_(lifetime) {
    if (!std::isfinite(lifetime) || lifetime <= 0) {
        throw std::invalid_argument("an OIDC transaction lifetime must be a positive number of seconds");
    }
}

OIDCAuthorizationTransaction InMemoryOIDCTransactionStore::begin(const FederationConnection& connection,
                                                                 const OIDCClientID& clientID,
                                                                 const OIDCRedirectURI& redirectURI,
                                                                 std::string_view state, std::string_view nonce,
                                                                 std::string_view verifierBytes, Timestamp now) {
    if (connection.protocolKind() != FederationProtocolKind::oidc) deny(OIDCTransactionDenial::connectionNotOIDC);
    if (connection.state() != FederationConnectionState::active) deny(OIDCTransactionDenial::inactiveConnection);
    auto normalizedState = normalizedOpaqueToken(state);
    if (!normalizedState) deny(OIDCTransactionDenial::invalidChallengeMaterial);
    auto normalizedNonce = normalizedOpaqueToken(nonce);
    if (!normalizedNonce) deny(OIDCTransactionDenial::invalidChallengeMaterial);
    auto pkce = OIDCPKCEPair::make(verifierBytes);
    if (!pkce) deny(OIDCTransactionDenial::invalidChallengeMaterial);
    const auto stateDigest = Sha256::digest(*normalizedState);

    std::lock_guard lock(mutex_);
    if (begunStates_.contains(stateDigest)) deny(OIDCTransactionDenial::replayedState);
    OIDCAuthorizationTransaction transaction(std::move(*normalizedState), std::move(*normalizedNonce),
                                             std::move(*pkce), clientID, redirectURI, connection.issuerOrEntityID(),
                                             now.advanced(lifetime_));
    // Both or neither: a failed second insert takes the first one back.
    const auto begun = begunStates_.insert(stateDigest).first;
    try {
        pending_.emplace(stateDigest, transaction);
    } catch (...) {
        begunStates_.erase(begun);
        throw;
    }
    return transaction;
}

OIDCConsumedAuthorization InMemoryOIDCTransactionStore::consume(const OIDCAuthorizationCallback& callback,
                                                                const OIDCRedirectURI& redirectURI, Timestamp now) {
    // The state is taken exactly as received: a provider hands back what it was given.
    const auto stateDigest = Sha256::digest(callback.state);

    std::lock_guard lock(mutex_);
    if (completedStates_.contains(stateDigest)) deny(OIDCTransactionDenial::replayedState);
    const auto found = pending_.find(stateDigest);
    if (found == pending_.end() || !constantTimeEquals(found->second.state(), callback.state)) {
        deny(OIDCTransactionDenial::stateMismatch);
    }
    const auto& transaction = found->second;
    const auto discard = [&](OIDCTransactionDenial denial) {
        pending_.erase(found);
        deny(denial);
    };
    if (now >= transaction.expiresAt()) discard(OIDCTransactionDenial::expired);
    if (redirectURI != transaction.redirectURI()) discard(OIDCTransactionDenial::redirectMismatch);
    // An error comes before the code: a provider that reports one has not authorised anything.
    if (callback.error && !callback.error->empty()) discard(OIDCTransactionDenial::providerError);
    auto code = nonBlankCode(callback.code);
    if (!code) discard(OIDCTransactionDenial::missingCode);
    const auto codeDigest = Sha256::digest(*code);
    // Kept pending: the code's first holder spent it, not necessarily this transaction's owner.
    if (spentCodes_.contains(codeDigest)) deny(OIDCTransactionDenial::replayedCode);

    OIDCConsumedAuthorization consumed{transaction.clientID(), transaction.redirectURI(), transaction.issuer(),
                                       transaction.nonce(),    std::move(*code),          transaction.pkce().verifier()};
    // All three records change or none: inserts that fail are taken back before the error leaves.
    const auto completed = completedStates_.insert(stateDigest).first;
    try {
        spentCodes_.insert(codeDigest);
    } catch (...) {
        completedStates_.erase(completed);
        throw;
    }
    pending_.erase(found);
    return consumed;
}

}  // namespace glimmets
