#pragma once

#include "FederationConnection.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

class SecureRandomSource;

// Whether any scalar is U+0000, white space or a line break; malformed UTF-8 counts as holding one.
bool oidcContainsWhitespaceNewlineOrNUL(std::string_view text);

// The client identifier registered with an OpenID Connect provider.
class OIDCClientID {
public:
    static constexpr std::size_t characterLimit = 128;

    // Trimmed; 1 to 128 characters with no white space, line break or U+0000 anywhere; otherwise none.
    static std::optional<OIDCClientID> make(std::string_view rawValue);

    const std::string& rawValue() const { return rawValue_; }
    auto operator<=>(const OIDCClientID&) const = default;

private:
    explicit OIDCClientID(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

// The redirect URI registered with a provider. Compared as text, exactly: the provider matches it so.
class OIDCRedirectURI {
public:
    // Trimmed; no white space, line break or U+0000 anywhere; a URL whose scheme is https in any letter
    // case, with a host and without fragment or user information. Keeps the trimmed text as given.
    static std::optional<OIDCRedirectURI> make(std::string_view rawValue);

    const std::string& rawValue() const { return rawValue_; }
    auto operator<=>(const OIDCRedirectURI&) const = default;

private:
    explicit OIDCRedirectURI(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

// The PKCE verifier and its S256 challenge.
class OIDCPKCEPair {
public:
    static constexpr std::size_t minimumVerifierBytes = 32;
    static constexpr std::size_t maximumVerifierBytes = 64;

    // From 32 to 64 random bytes: the verifier is their base64url text without padding, the challenge the
    // base64url text (no padding) of the SHA-256 digest of the verifier. Other lengths give none.
    static std::optional<OIDCPKCEPair> make(std::string_view verifierBytes);

    const std::string& verifier() const { return verifier_; }
    const std::string& challenge() const { return challenge_; }
    bool operator==(const OIDCPKCEPair&) const = default;

private:
    OIDCPKCEPair(std::string verifier, std::string challenge)
        : verifier_(std::move(verifier)), challenge_(std::move(challenge)) {}
    std::string verifier_;
    std::string challenge_;
};

// Fresh secret material for one authorisation request, drawn from a secure random source: state and nonce
// are the base64url texts of 32 random bytes each (43 characters), the verifier bytes 32 more.
struct OIDCChallengeMaterial {
    static constexpr std::size_t randomBytesPerValue = 32;

    std::string state;
    std::string nonce;
    std::string verifierBytes;

    // None when the source cannot deliver.
    static std::optional<OIDCChallengeMaterial> draw(SecureRandomSource& random);
};

// The provider's subject of a validated ID token as a federated principal.
namespace OIDCPrincipalNormalization {

// None unless the connection is an active OIDC connection and the issuer equals its issuer exactly (no
// trimming, no case folding); otherwise the principal the FederatedPrincipal rules give for the subject
// and hint on this connection.
std::optional<FederatedPrincipal> principal(const FederationConnection& connection, std::string_view issuer,
                                            std::string_view subject, std::optional<std::string_view> emailHint);

}  // namespace OIDCPrincipalNormalization

}  // namespace glimmets

template <>
struct std::hash<glimmets::OIDCClientID> {
    std::size_t operator()(const glimmets::OIDCClientID& id) const noexcept {
        return std::hash<std::string>{}(id.rawValue());
    }
};

template <>
struct std::hash<glimmets::OIDCRedirectURI> {
    std::size_t operator()(const glimmets::OIDCRedirectURI& uri) const noexcept {
        return std::hash<std::string>{}(uri.rawValue());
    }
};
