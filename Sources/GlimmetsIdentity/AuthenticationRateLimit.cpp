#include "AuthenticationRateLimit.h"

#include "IdentityFailure.h"
#include "IdentityText.h"

#include "Foundation/HashCombine.h"

namespace glimmets {

std::optional<AuthenticationRateLimitKey> AuthenticationRateLimitKey::make(std::string rawValue) {
    if (!IdentityText::passesTokenTest(rawValue, characterLimit)) return std::nullopt;
    return AuthenticationRateLimitKey(std::move(rawValue));
}

AuthenticationRateLimitPolicy::AuthenticationRateLimitPolicy(int maximumAttempts, double window)
    : maximumAttempts_(maximumAttempts), window_(window) {
    // Written as "not greater" so that a window that is not a number is refused too.
    if (maximumAttempts_ < 1 || !(window_ > 0)) fail(AuthenticationRateLimitError::invalidPolicy());
}

}  // namespace glimmets

std::size_t std::hash<glimmets::AuthenticationRateLimitPolicy>::operator()(
    const glimmets::AuthenticationRateLimitPolicy& policy) const noexcept {
    return glimmets::combinedHash(policy.maximumAttempts(), policy.window());
}
