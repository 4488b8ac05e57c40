#pragma once

#include <optional>
#include <string_view>

namespace glimmets {

// The kind of client a session was issued to.
enum class SessionClientClass { personalDevice, workDevice };

// "personal_device", "work_device".
std::string_view rawValue(SessionClientClass clientClass);
// Exact, case-sensitive wire value; no value for any other text.
std::optional<SessionClientClass> sessionClientClassFromRawValue(std::string_view text);

// The identity provider of a sign-in; its only case is Apple ("apple").
enum class IdentityProvider { apple };

inline constexpr IdentityProvider allIdentityProviders[] = {IdentityProvider::apple};

std::string_view rawValue(IdentityProvider provider);
std::optional<IdentityProvider> identityProviderFromRawValue(std::string_view text);

// Why a sign-in challenge could not be issued or consumed.
enum class IdentityVerificationChallengeError {
    invalidLifetime,
    invalidAudience,
    challengeNotFound,
    challengeExpired,
    challengeConsumed,
    providerMismatch,
    audienceMismatch,
    nonceGenerationFailed,
};

}  // namespace glimmets
