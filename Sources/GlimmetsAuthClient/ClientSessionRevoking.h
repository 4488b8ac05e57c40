#pragma once

#include "AuthClientResult.h"
#include "IdentityTokens.h"

#include <functional>

namespace glimmets {

// The one thing the authentication controller needs of the identity service: ending the session a
// credential belongs to. Completes exactly once, on the main thread, with none on success.
class ClientSessionRevoking {
public:
    virtual ~ClientSessionRevoking() = default;

    virtual void revoke(SessionCredential credential, std::function<void(AuthClientOutcome)> completion) = 0;
};

}  // namespace glimmets
