#pragma once

#include <map>
#include <string>
#include <unordered_set>

namespace glimmets {

// Keeps credentials, tokens, assertions and secrets out of the federation log records. The record is flat:
// a value is never parsed, so a structure serialised into one is redacted only as a whole.
namespace FederationLogRedaction {

inline constexpr const char* redactedValue = "[redacted]";

// Field names (lower case) whose values are always redacted.
const std::unordered_set<std::string>& forbiddenFieldNames();

// The same keys, each value unchanged or "[redacted]": redacted when the lower-cased name is a forbidden
// name or holds a secret-bearing fragment, or when the value holds a bearer credential ("Bearer " in any
// letter case), a JSON Web Token opening ("eyJ") or a SAML element ("<saml").
std::map<std::string, std::string> redact(const std::map<std::string, std::string>& fields);

}  // namespace FederationLogRedaction

}  // namespace glimmets
