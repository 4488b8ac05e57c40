#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// The bearer credential of a session. A secret: it has no equality, no hashing, no JSON form and no
// stream or format operator, and its text form is the fixed word "SessionCredential". The text is read
// only through withValue. Only texts that pass the credential test exist as credentials.
class SessionCredential {
public:
    static std::optional<SessionCredential> make(std::string rawValue);

    // Runs the operation on the credential text and returns its result; its exceptions pass through.
    template <class Operation>
    decltype(auto) withValue(Operation&& operation) const {
        return std::forward<Operation>(operation)(std::string_view(value_));
    }

    // Always "SessionCredential", whatever the value.
    static std::string_view description() { return "SessionCredential"; }

private:
    explicit SessionCredential(std::string value) : value_(std::move(value)) {}
    std::string value_;
};

// The nonce of a sign-in challenge: readable, compared by its text. Only texts that pass the token test exist.
class IdentityVerificationNonce {
public:
    static std::optional<IdentityVerificationNonce> make(std::string rawValue);

    const std::string& rawValue() const { return rawValue_; }
    bool operator==(const IdentityVerificationNonce&) const = default;

private:
    explicit IdentityVerificationNonce(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

// The one-time code the provider returns to the client; read only through withValue, with no text form,
// equality or JSON form. Only texts that pass the token test exist.
class ProviderAuthorizationCode {
public:
    static std::optional<ProviderAuthorizationCode> make(std::string rawValue);

    template <class Operation>
    decltype(auto) withValue(Operation&& operation) const {
        return std::forward<Operation>(operation)(std::string_view(value_));
    }

private:
    explicit ProviderAuthorizationCode(std::string value) : value_(std::move(value)) {}
    std::string value_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::IdentityVerificationNonce> {
    std::size_t operator()(const glimmets::IdentityVerificationNonce& nonce) const noexcept {
        return std::hash<std::string>{}(nonce.rawValue());
    }
};
