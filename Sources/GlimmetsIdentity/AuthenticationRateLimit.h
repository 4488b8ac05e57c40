#pragma once

#include "Timestamp.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// What authentication attempts are counted under: 1 to 256 user-perceived characters, no white space or
// line break at either end, no control or format character anywhere (an inner space is fine).
class AuthenticationRateLimitKey {
public:
    static constexpr std::size_t characterLimit = 256;

    static std::optional<AuthenticationRateLimitKey> make(std::string rawValue);

    const std::string& rawValue() const { return rawValue_; }
    auto operator<=>(const AuthenticationRateLimitKey&) const = default;

private:
    explicit AuthenticationRateLimitKey(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

// Why an attempt or a policy was refused; retryAfter (seconds, never negative) only for rateLimited.
struct AuthenticationRateLimitError {
    enum class Kind { rateLimited, invalidPolicy };

    Kind kind = Kind::invalidPolicy;
    double retryAfter = 0;

    static AuthenticationRateLimitError rateLimited(double retryAfter) { return {Kind::rateLimited, retryAfter}; }
    static AuthenticationRateLimitError invalidPolicy() { return {Kind::invalidPolicy, 0}; }

    bool operator==(const AuthenticationRateLimitError&) const = default;
};

// At most maximumAttempts admitted attempts per window of `window` seconds, the window beginning with its
// first admitted attempt. There are no defaults.
class AuthenticationRateLimitPolicy {
public:
    // Fails with IdentityFailure<AuthenticationRateLimitError> invalidPolicy for fewer than 1 attempt or a
    // window that is not greater than 0.
    AuthenticationRateLimitPolicy(int maximumAttempts, double window);

    int maximumAttempts() const { return maximumAttempts_; }
    double window() const { return window_; }
    bool operator==(const AuthenticationRateLimitPolicy&) const = default;

private:
    int maximumAttempts_;
    double window_;
};

// Counts authentication attempts per key. The caller passes the moment of each attempt in.
class AuthenticationAttemptLimiting {
public:
    virtual ~AuthenticationAttemptLimiting() = default;

    // Admits and counts the attempt, or refuses it by throwing IdentityFailure<AuthenticationRateLimitError>
    // rateLimited with the seconds left in the key's window; a refusal is not counted.
    virtual void checkAndRecordAttempt(const AuthenticationRateLimitKey& key, Timestamp at) = 0;
    // Forgets the key's window.
    virtual void clear(const AuthenticationRateLimitKey& key) = 0;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::AuthenticationRateLimitKey> {
    std::size_t operator()(const glimmets::AuthenticationRateLimitKey& key) const noexcept {
        return std::hash<std::string>{}(key.rawValue());
    }
};

template <>
struct std::hash<glimmets::AuthenticationRateLimitPolicy> {
    std::size_t operator()(const glimmets::AuthenticationRateLimitPolicy& policy) const noexcept;
};
