/*
 * Parses a provider's discovery document into a checked issuer and three endpoint URLs; every
 * refusal is a returned denial, not a throw. Each endpoint passes through httpsEndpoint, which
 * refuses other schemes, user information, fragments and hosts naming this machine, whether by
 * name or by a loopback or unspecified address.
 */
#include "OIDCDiscoveryDocument.h"

#include "FederationConnection.h"
#include "Foundation/RawValueTable.h"
#include "Foundation/UnicodeText.h"
#include "Foundation/JsonDocumentParse.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

namespace glimmets {

namespace {

constexpr RawValueTable<OIDCDiscoveryDenial, 4> discoveryDenials{{
    {OIDCDiscoveryDenial::malformed, "malformed"},
    {OIDCDiscoveryDenial::issuerMismatch, "issuerMismatch"},
    {OIDCDiscoveryDenial::endpointNotHTTPS, "endpointNotHTTPS"},
    {OIDCDiscoveryDenial::missingField, "missingField"},
}};

constexpr std::array<const char*, 4> requiredKeys{"issuer", "authorization_endpoint", "token_endpoint", "jwks_uri"};

// IPv4 in every form a resolver accepts ("127.1", "0x7f.0.0.1", "2130706433" as well as dotted quads):
// 127.0.0.0/8 or 0.0.0.0.
bool isLoopbackOrUnspecifiedIPv4(const std::string& host) {
    in_addr address{};
    if (inet_aton(host.c_str(), &address) == 0) return false;
    const auto value = ntohl(address.s_addr);
    return (value >> 24) == 127 || value == 0;
}

// "[::1]", "[::]", and the IPv4-mapped forms of the IPv4 loopback and unspecified addresses.
bool isLoopbackOrUnspecifiedIPv6(const std::string& host) {
    // A URL host holds an IPv6 address only inside brackets, which are stripped before parsing.
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    in6_addr address{};
    if (inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_UNSPECIFIED(&address)) return true;
    if (!IN6_IS_ADDR_V4MAPPED(&address)) return false;
    const auto* bytes = address.s6_addr;
    return bytes[12] == 127 || (bytes[12] == 0 && bytes[13] == 0 && bytes[14] == 0 && bytes[15] == 0);
}

// A host the identity service must never be sent to as a provider endpoint: this machine itself.
bool isLocalHost(const std::string& lowercasedHost) {
    // Expects an already lowercased host, so "LocalHost" matches once httpsEndpoint has lowered
    // it.
    return lowercasedHost == "localhost" || lowercasedHost == "localhost." ||
           isLoopbackOrUnspecifiedIPv4(lowercasedHost) || isLoopbackOrUnspecifiedIPv6(lowercasedHost);
}

// The endpoint as a URL, or none unless it is https with an acceptable host and no user information or
// fragment. A port, a path and a query are allowed.
std::optional<Url> httpsEndpoint(const std::string& text) {
    auto url = Url::parse(text);
    if (!url || UnicodeText::asciiLowercased(url->scheme()) != "https") return std::nullopt;
    const auto host = UnicodeText::asciiLowercased(url->host());
    if (host.empty() || isLocalHost(host)) return std::nullopt;
    if (url->user() || url->password() || url->fragment()) return std::nullopt;
    return url;
}

}  // namespace

std::string_view rawValue(OIDCDiscoveryDenial denial) { return rawValueOf(discoveryDenials, denial); }

std::optional<OIDCDiscoveryDenial> oidcDiscoveryDenialFromRawValue(std::string_view text) {
    return caseForRawValue(discoveryDenials, text);
}

OIDCDiscoveryDocument::ParseResult OIDCDiscoveryDocument::parse(std::string_view json,
                                                                std::string_view expectedIssuer) {
    const auto document = parseJsonDocument<nlohmann::json>(json);
    // A discarded value is how a failed parse shows; valid JSON that is not an object, such as an
    // array, is malformed too.
    if (document.is_discarded() || !document.is_object()) return OIDCDiscoveryDenial::malformed;

    std::array<std::string, requiredKeys.size()> texts;
    for (std::size_t i = 0; i < requiredKeys.size(); ++i) {
        const auto found = document.find(requiredKeys[i]);
        // A present key whose value is a number or null counts as missing, as does one that is
        // blank after trimming.
        if (found == document.end() || !found->is_string()) return OIDCDiscoveryDenial::missingField;
        texts[i] = federationTrimmed(found->get_ref<const std::string&>());
        if (texts[i].empty()) return OIDCDiscoveryDenial::missingField;
    }
    // References into the array, so the moves below take the strings out of it.
    auto& [issuer, authorizationText, tokenText, jwksText] = texts;
    // Exact after trimming both sides: a trailing slash or a different letter case is a mismatch.
    if (issuer != federationTrimmed(expectedIssuer)) return OIDCDiscoveryDenial::issuerMismatch;

    auto authorization = httpsEndpoint(authorizationText);
    if (!authorization) return OIDCDiscoveryDenial::endpointNotHTTPS;
    auto token = httpsEndpoint(tokenText);
    if (!token) return OIDCDiscoveryDenial::endpointNotHTTPS;
    auto jwks = httpsEndpoint(jwksText);
    if (!jwks) return OIDCDiscoveryDenial::endpointNotHTTPS;
    return OIDCDiscoveryDocument(std::move(issuer), std::move(*authorization), std::move(*token), std::move(*jwks));
}

}  // namespace glimmets
