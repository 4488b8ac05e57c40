#pragma once

#include "OIDCAuthorizationValues.h"
#include "Timestamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Why an OIDC transaction is refused; each text is the case name (letter case significant).
enum class OIDCTransactionDenial {
    stateMismatch,
    expired,
    replayedState,
    replayedCode,
    redirectMismatch,
    missingCode,
    providerError,
    connectionNotOIDC,
    issuerMismatch,
    inactiveConnection,
    invalidChallengeMaterial,
};

std::string_view rawValue(OIDCTransactionDenial denial);
std::optional<OIDCTransactionDenial> oidcTransactionDenialFromRawValue(std::string_view text);

// The transaction store's one error, thrown as IdentityFailure<OIDCTransactionError>.
struct OIDCTransactionError {
    OIDCTransactionDenial denial = OIDCTransactionDenial::stateMismatch;

    static OIDCTransactionError denied(OIDCTransactionDenial reason) { return {reason}; }
    bool operator==(const OIDCTransactionError&) const = default;
};

// One pending sign-in through an OIDC provider. Made only by the transaction store. It carries the PKCE
// verifier, a secret: it has no text form for logs.
class OIDCAuthorizationTransaction {
public:
    const std::string& state() const { return state_; }
    const std::string& nonce() const { return nonce_; }
    const OIDCPKCEPair& pkce() const { return pkce_; }
    const OIDCClientID& clientID() const { return clientID_; }
    const OIDCRedirectURI& redirectURI() const { return redirectURI_; }
    // The connection's issuer when the transaction began.
    const std::string& issuer() const { return issuer_; }
    // From this moment on the callback is refused.
    Timestamp expiresAt() const { return expiresAt_; }

    bool operator==(const OIDCAuthorizationTransaction&) const = default;

private:
    friend class InMemoryOIDCTransactionStore;
    OIDCAuthorizationTransaction(std::string state, std::string nonce, OIDCPKCEPair pkce, OIDCClientID clientID,
                                 OIDCRedirectURI redirectURI, std::string issuer, Timestamp expiresAt)
        : state_(std::move(state)),
          nonce_(std::move(nonce)),
          pkce_(std::move(pkce)),
          clientID_(std::move(clientID)),
          redirectURI_(std::move(redirectURI)),
          issuer_(std::move(issuer)),
          expiresAt_(expiresAt) {}

    std::string state_;
    std::string nonce_;
    OIDCPKCEPair pkce_;
    OIDCClientID clientID_;
    OIDCRedirectURI redirectURI_;
    std::string issuer_;
    Timestamp expiresAt_;
};

// What the provider's redirect brought back, unchanged; the store normalises it.
struct OIDCAuthorizationCallback {
    std::string state;
    std::optional<std::string> code;
    std::optional<std::string> error;

    bool operator==(const OIDCAuthorizationCallback&) const = default;
};

// A successful callback: all the token exchange with the provider needs.
struct OIDCConsumedAuthorization {
    OIDCClientID clientID;
    OIDCRedirectURI redirectURI;
    std::string issuer;
    // To be matched against the ID token.
    std::string nonce;
    // Trimmed.
    std::string code;
    std::string codeVerifier;

    bool operator==(const OIDCConsumedAuthorization&) const = default;
};

}  // namespace glimmets
