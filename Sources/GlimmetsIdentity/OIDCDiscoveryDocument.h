#pragma once

#include "Foundation/Url.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// Why a discovery document is refused; each text is the case name.
enum class OIDCDiscoveryDenial { malformed, issuerMismatch, endpointNotHTTPS, missingField };

std::string_view rawValue(OIDCDiscoveryDenial denial);
std::optional<OIDCDiscoveryDenial> oidcDiscoveryDenialFromRawValue(std::string_view text);

// What the sign-in needs of a provider's discovery document, every part checked. Made only by parse.
class OIDCDiscoveryDocument {
public:
    using ParseResult = std::variant<OIDCDiscoveryDocument, OIDCDiscoveryDenial>;

    // In order, the first failing step decides: the bytes are a JSON object (malformed); "issuer",
    // "authorization_endpoint", "token_endpoint" and "jwks_uri" are strings not blank after trimming
    // (missingField, for the first that is not); the trimmed issuer equals the trimmed expected one exactly
    // (issuerMismatch); the three endpoints are https URLs with a host that is neither localhost nor a
    // loopback or unspecified address, and without user information or fragment (endpointNotHTTPS).
    static ParseResult parse(std::string_view json, std::string_view expectedIssuer);

    const std::string& issuer() const { return issuer_; }
    const Url& authorizationEndpoint() const { return authorizationEndpoint_; }
    const Url& tokenEndpoint() const { return tokenEndpoint_; }
    const Url& jwksURI() const { return jwksURI_; }

    bool operator==(const OIDCDiscoveryDocument&) const = default;

private:
    OIDCDiscoveryDocument(std::string issuer, Url authorizationEndpoint, Url tokenEndpoint, Url jwksURI)
        : issuer_(std::move(issuer)),
          authorizationEndpoint_(std::move(authorizationEndpoint)),
          tokenEndpoint_(std::move(tokenEndpoint)),
          jwksURI_(std::move(jwksURI)) {}

    std::string issuer_;
    Url authorizationEndpoint_;
    Url tokenEndpoint_;
    Url jwksURI_;
};

}  // namespace glimmets
