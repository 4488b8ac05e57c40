#pragma once

#include "IdentityDigest.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// The bearer secret that only the requesting work device holds. No equality, no text or JSON form and
// no stream operator: the text is read only through withValue. Only texts that pass the credential test
// (1 to 1024 characters, nothing blank at either end, no control or format character) exist as secrets.
class WorkDeviceAuthorizationSecret {
public:
    static std::optional<WorkDeviceAuthorizationSecret> make(std::string rawValue);

    // Runs the operation on the secret text and returns its result; its exceptions pass through.
    template <class Operation>
    decltype(auto) withValue(Operation&& operation) const {
        return std::forward<Operation>(operation)(std::string_view(value_));
    }

private:
    explicit WorkDeviceAuthorizationSecret(std::string value) : value_(std::move(value)) {}
    std::string value_;
};

// The short code the requesting device shows and the approving side types: 8 characters of an alphabet
// without look-alikes, shown as "ABCD-EFGH". No stream operator and no JSON form; equality takes the same
// time wherever two codes differ.
class WorkDeviceAuthorizationUserCode {
public:
    // The digits and the upper-case Latin letters without I, L, O and U.
    static constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    static constexpr std::size_t length = 8;

    // Upper-cases the text, drops every "-" (hyphen-minus only) and white-space character wherever it
    // stands, and takes the rest if it is exactly 8 characters of the alphabet. No look-alike is mapped:
    // an O, I, L or U gives no code.
    static std::optional<WorkDeviceAuthorizationUserCode> make(std::string_view rawValue);

    // The first four characters, "-", the last four.
    std::string displayValue() const;

    // Runs the operation on the normalized code and returns its result; its exceptions pass through.
    template <class Operation>
    decltype(auto) withNormalizedValue(Operation&& operation) const {
        return std::forward<Operation>(operation)(std::string_view(normalized_));
    }

    bool operator==(const WorkDeviceAuthorizationUserCode& other) const;

private:
    explicit WorkDeviceAuthorizationUserCode(std::string normalized) : normalized_(std::move(normalized)) {}
    std::string normalized_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::WorkDeviceAuthorizationUserCode> {
    std::size_t operator()(const glimmets::WorkDeviceAuthorizationUserCode& code) const noexcept {
        return code.withNormalizedValue([](std::string_view text) { return std::hash<std::string_view>{}(text); });
    }
};
