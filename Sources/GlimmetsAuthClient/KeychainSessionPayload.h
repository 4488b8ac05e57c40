#pragma once

#include "StoredClientSession.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The stored item's data: one JSON object with "accountID" and "sessionID" (bare upper-case UUIDs, left
// out when absent), "credential" (the text) and "expiresAt" (seconds since 2001-01-01T00:00:00Z). On
// reading, unknown keys are ignored and a missing or null identifier is absent.
namespace KeychainSessionPayload {

// No value when the expiry is not a finite number of seconds.
std::optional<std::string> encode(const StoredClientSession& session);
// No value for anything else than such an object, or a credential the credential test refuses.
std::optional<StoredClientSession> decode(std::string_view data);

}  // namespace KeychainSessionPayload

}  // namespace glimmets
