#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

namespace IdentityDigestText {
// Most user-perceived characters a stored digest may have.
inline constexpr std::size_t characterLimit = 256;
// The stored form of a digest text: 1 to characterLimit characters, each scalar a letter, mark or digit
// of any script (so nothing blank at either end), lower-cased. None for any other text.
std::optional<std::string> storedForm(std::string_view rawValue);
}  // namespace IdentityDigestText

// A one-way digest under which the service stores and finds a secret. Kinds keep the digests of different
// secrets apart; all follow the same text rules, and texts that differ only in letter case are one digest.
template <class Kind>
class IdentityDigest {
public:
    static constexpr std::size_t characterLimit = IdentityDigestText::characterLimit;

    static std::optional<IdentityDigest> make(std::string_view rawValue) {
        auto stored = IdentityDigestText::storedForm(rawValue);
        if (!stored) return std::nullopt;
        return IdentityDigest(std::move(*stored));
    }

    const std::string& rawValue() const { return rawValue_; }
    auto operator<=>(const IdentityDigest&) const = default;

private:
    explicit IdentityDigest(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

struct SessionCredentialDigestKind {};
struct WorkDeviceAuthorizationSecretDigestKind {};
struct WorkDeviceAuthorizationUserCodeDigestKind {};

// The stored form of a session credential.
using SessionCredentialDigest = IdentityDigest<SessionCredentialDigestKind>;
// The stored form of a work device's secret.
using WorkDeviceAuthorizationSecretDigest = IdentityDigest<WorkDeviceAuthorizationSecretDigestKind>;
// The stored form of a work-device request's user code.
using WorkDeviceAuthorizationUserCodeDigest = IdentityDigest<WorkDeviceAuthorizationUserCodeDigestKind>;

}  // namespace glimmets

template <class Kind>
struct std::hash<glimmets::IdentityDigest<Kind>> {
    std::size_t operator()(const glimmets::IdentityDigest<Kind>& digest) const noexcept {
        return std::hash<std::string>{}(digest.rawValue());
    }
};
