/*
 * Validates the values an OIDC sign-in carries: the client identifier and redirect URI are trimmed
 * and checked, the PKCE verifier and challenge are derived from random bytes, and challenge
 * material is drawn from a secure source. The principal mapping gates an ID token's subject on the
 * connection's kind, state and issuer before handing it to FederatedPrincipal.
 */
#include "OIDCAuthorizationValues.h"

#include "Foundation/UnicodeText.h"
#include "Foundation/Url.h"
#include "IdentityText.h"
#include "SecureRandom.h"
#include "Sha256.h"

#include <algorithm>

namespace glimmets {

namespace {

// Padding or the standard base64 characters would show the text is not unpadded base64url.
bool holdsBase64Specials(std::string_view text) { return text.find_first_of("=+/") != std::string_view::npos; }

}  // namespace

bool oidcContainsWhitespaceNewlineOrNUL(std::string_view text) {
    // Text that does not decode as UTF-8 yields no scalars and is treated as holding a forbidden
    // one.
    const auto scalars = UnicodeText::decodeUtf8(text);
    return !scalars || std::any_of(scalars->begin(), scalars->end(), [](char32_t scalar) {
               return scalar == 0 || UnicodeText::isWhitespaceOrNewline(scalar);
           });
}

std::optional<OIDCClientID> OIDCClientID::make(std::string_view rawValue) {
    auto trimmed = federationTrimmed(rawValue);
    if (trimmed.empty() || oidcContainsWhitespaceNewlineOrNUL(trimmed)) return std::nullopt;
    // Counted in characters, not bytes: 128 characters pass, 129 fail.
    if (IdentityText::characterCount(trimmed) > characterLimit) return std::nullopt;
    return OIDCClientID(std::move(trimmed));
}

std::optional<OIDCRedirectURI> OIDCRedirectURI::make(std::string_view rawValue) {
    auto trimmed = federationTrimmed(rawValue);
    if (trimmed.empty() || oidcContainsWhitespaceNewlineOrNUL(trimmed)) return std::nullopt;
    const auto url = Url::parse(trimmed);
    // The scheme is lowercased only for this test, so "HTTPS" passes while the stored text keeps
    // the case it was given.
    if (!url || UnicodeText::asciiLowercased(url->scheme()) != "https" || url->host().empty()) return std::nullopt;
    // User information is refused in any spelling: the parser reports it decoded, whether written plain or
    // percent-encoded.
    if (url->fragment() || url->user() || url->password()) return std::nullopt;
    return OIDCRedirectURI(std::move(trimmed));
}

std::optional<OIDCPKCEPair> OIDCPKCEPair::make(std::string_view verifierBytes) {
    if (verifierBytes.size() < minimumVerifierBytes || verifierBytes.size() > maximumVerifierBytes) return std::nullopt;
    auto verifier = IdentityText::base64urlEncoded(verifierBytes);
    // A check on the encoding: 32 bytes encode to 43 characters and 64 bytes to 86, both inside
    // this range.
    if (verifier.size() < 43 || verifier.size() > 128 || holdsBase64Specials(verifier)) return std::nullopt;
    // The digest is taken over the verifier's text, not over the raw bytes.
    const auto digest = Sha256::digest(verifier);
    auto challenge =
        IdentityText::base64urlEncoded(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
    if (holdsBase64Specials(challenge)) return std::nullopt;
    return OIDCPKCEPair(std::move(verifier), std::move(challenge));
}

std::optional<OIDCChallengeMaterial> OIDCChallengeMaterial::draw(SecureRandomSource& random) {
    auto state = random.randomBytes(randomBytesPerValue);
    auto nonce = random.randomBytes(randomBytesPerValue);
    auto verifierBytes = random.randomBytes(randomBytesPerValue);
    // Any failed draw gives none; no partial material is returned.
    if (!state || !nonce || !verifierBytes) return std::nullopt;
    return OIDCChallengeMaterial{IdentityText::base64urlEncoded(*state), IdentityText::base64urlEncoded(*nonce),
                                 std::move(*verifierBytes)};
}

std::optional<FederatedPrincipal> OIDCPrincipalNormalization::principal(const FederationConnection& connection,
                                                                       std::string_view issuer,
                                                                       std::string_view subject,
                                                                       std::optional<std::string_view> emailHint) {
    // Checks run in order: protocol kind, then connection state, then an exact issuer match.
    if (connection.protocolKind() != FederationProtocolKind::oidc) return std::nullopt;
    if (connection.state() != FederationConnectionState::active) return std::nullopt;
    if (issuer != connection.issuerOrEntityID()) return std::nullopt;
    return FederatedPrincipal::make(connection.organizationID(), connection.id(), subject, emailHint);
}

}  // namespace glimmets
