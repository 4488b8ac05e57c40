#include "FederationLogRedaction.h"

#include "Foundation/UnicodeText.h"
#include "IdentityText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace glimmets {

namespace {

// "auth_code" and "authorization_code" name an authorisation code however the rest of the name reads;
// "code" alone is only a forbidden name, since "zip_code" and the like carry none.
constexpr std::array<std::string_view, 13> nameFragments{
    "token",         "secret",        "assertion", "password",  "code_verifier", "private_key",
    "id_token",      "access_token",  "refresh_token", "client_secret", "saml", "auth_code",
    "authorization_code",
};

// Tested on the value as it came. The bearer scheme is matched in any letter case, since HTTP reads it so.
constexpr std::array<std::string_view, 2> caseSensitiveValueMarkers{"eyJ", "<saml"};
constexpr std::string_view bearerMarker = "bearer ";

bool holdsAny(std::string_view text, const auto& pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](std::string_view piece) { return text.find(piece) != std::string_view::npos; });
}

bool mustRedact(const std::string& name, const std::string& value) {
    const auto lowered = IdentityText::lowercased(name);
    if (FederationLogRedaction::forbiddenFieldNames().contains(lowered)) return true;
    if (holdsAny(lowered, nameFragments)) return true;
    if (holdsAny(value, caseSensitiveValueMarkers)) return true;
    return UnicodeText::asciiLowercased(value).find(bearerMarker) != std::string::npos;
}

}  // namespace

const std::unordered_set<std::string>& FederationLogRedaction::forbiddenFieldNames() {
    static const std::unordered_set<std::string> names{
        "id_token", "access_token", "refresh_token", "client_secret", "assertion",     "saml_response",
        "code",     "code_verifier", "nonce",        "private_key",   "authorization",
    };
    return names;
}

std::map<std::string, std::string> FederationLogRedaction::redact(const std::map<std::string, std::string>& fields) {
    std::map<std::string, std::string> result;
    for (const auto& [name, value] : fields) {
        result.emplace_hint(result.end(), name, mustRedact(name, value) ? std::string(redactedValue) : value);
    }
    return result;
}

}  // namespace glimmets
