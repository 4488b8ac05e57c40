#pragma once

#include "Foundation/Uuid.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// An identifier of the identity feature: one UUID and nothing else. Its text form is the lower-case
// hyphenated UUID; its JSON form depends on the kind (see IdentityJson.h): an account identifier is a
// bare upper-case UUID string, every other kind an object {"rawValue": "<UPPER-UUID>"}.
template <class Kind>
class IdentityUuid {
public:
    // A fresh random (version 4) identifier.
    IdentityUuid() : rawValue_(Uuid::random()) {}
    explicit IdentityUuid(const Uuid& rawValue) : rawValue_(rawValue) {}

    // Only account identifiers are ever made from text: the hyphenated UUID in either case.
    static std::optional<IdentityUuid> fromUuidString(std::string_view text)
        requires Kind::madeFromText
    {
        const auto uuid = Uuid::parse(text);
        if (!uuid) return std::nullopt;
        return IdentityUuid(*uuid);
    }

    const Uuid& rawValue() const { return rawValue_; }
    std::string description() const { return rawValue_.lowercaseString(); }

    auto operator<=>(const IdentityUuid&) const = default;

private:
    Uuid rawValue_;
};

struct AccountIDKind {
    static constexpr bool madeFromText = true;
    static constexpr bool codedAsBareString = true;
};
struct SessionIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = false;
};
struct IdentityVerificationChallengeIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = false;
};
struct WorkDeviceAuthorizationIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = false;
};

// An account of the identity service.
using AccountID = IdentityUuid<AccountIDKind>;
// One issued session.
using SessionID = IdentityUuid<SessionIDKind>;
// One sign-in challenge.
using IdentityVerificationChallengeID = IdentityUuid<IdentityVerificationChallengeIDKind>;
// One managed work-device authorisation, the source of the sessions exchanged for it.
using WorkDeviceAuthorizationID = IdentityUuid<WorkDeviceAuthorizationIDKind>;

}  // namespace glimmets

template <class Kind>
struct std::hash<glimmets::IdentityUuid<Kind>> {
    std::size_t operator()(const glimmets::IdentityUuid<Kind>& id) const noexcept {
        return std::hash<glimmets::Uuid>{}(id.rawValue());
    }
};
