#pragma once

#include "OrganizationMembership.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

struct FederationConnectionIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = true;
};
struct OrganizationIdentityLinkIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = true;
};
// One identity-provider connection of an organisation; JSON: the bare upper-case UUID.
using FederationConnectionID = IdentityUuid<FederationConnectionIDKind>;
// One identity link; JSON: the bare upper-case UUID.
using OrganizationIdentityLinkID = IdentityUuid<OrganizationIdentityLinkIDKind>;

enum class FederationProtocolKind { oidc, saml };
enum class FederationConnectionState { draft, active, disabled };
enum class OrganizationIdentityLinkState { active, disabled };

// Each text is the lower-case case name; construction from text is exact and case-sensitive.
std::string_view rawValue(FederationProtocolKind kind);
std::optional<FederationProtocolKind> federationProtocolKindFromRawValue(std::string_view text);
std::string_view rawValue(FederationConnectionState state);
std::optional<FederationConnectionState> federationConnectionStateFromRawValue(std::string_view text);
std::string_view rawValue(OrganizationIdentityLinkState state);
std::optional<OrganizationIdentityLinkState> organizationIdentityLinkStateFromRawValue(std::string_view text);

// Line breaks: U+000A to U+000D, U+0085, U+2028, U+2029.
bool isFederationLineBreak(char32_t scalar);
// The text without white space and line breaks at either end (the space separators, the tab and the line
// breaks); malformed UTF-8 gives the empty text, which every check refuses.
std::string federationTrimmed(std::string_view text);
// Whether any scalar is a line break; malformed UTF-8 counts as holding one.
bool federationContainsNewline(std::string_view text);
// Whether any scalar is U+0000 or a line break (U+000A to U+000D, U+0085, U+2028, U+2029). Text that is
// not valid UTF-8 counts as containing one, so that it never passes a check built on this.
bool federationContainsNewlineOrNUL(std::string_view text);

// An organisation's registration of one identity provider. Only validated values exist (see make).
class FederationConnection {
public:
    static constexpr std::size_t displayNameByteLimit = 128;
    static constexpr std::size_t issuerByteLimit = 512;

    // Trims white space and line breaks from both ends of both texts, then refuses (no value) a display
    // name that is empty, longer than 128 UTF-8 bytes or holds U+0000 or a line break, and an issuer that is
    // empty, longer than 512 bytes, or holds U+0000, a line break or any white space.
    static std::optional<FederationConnection> make(FederationConnectionID id, OrganizationID organizationID,
                                                    FederationProtocolKind protocolKind, std::string_view displayName,
                                                    FederationConnectionState state, std::string_view issuerOrEntityID);

    const FederationConnectionID& id() const { return id_; }
    const OrganizationID& organizationID() const { return organizationID_; }
    FederationProtocolKind protocolKind() const { return protocolKind_; }
    const std::string& displayName() const { return displayName_; }
    FederationConnectionState state() const { return state_; }
    const std::string& issuerOrEntityID() const { return issuerOrEntityID_; }

    bool operator==(const FederationConnection&) const = default;

private:
    FederationConnection() = default;

    FederationConnectionID id_;
    OrganizationID organizationID_;
    FederationProtocolKind protocolKind_ = FederationProtocolKind::oidc;
    std::string displayName_;
    FederationConnectionState state_ = FederationConnectionState::draft;
    std::string issuerOrEntityID_;
};

// A person as an identity provider names them after a sign-in. Only validated values exist (see make).
class FederatedPrincipal {
public:
    static constexpr std::size_t subjectByteLimit = 256;
    static constexpr std::size_t emailHintByteLimit = 320;

    // Trims both texts. No value for a subject that is empty, longer than 256 UTF-8 bytes or holds U+0000 or
    // a line break; a hint that trims to nothing is dropped, and one longer than 320 bytes or holding U+0000
    // or a line break gives no value. Neither text is case-folded; the hint is never an identity.
    static std::optional<FederatedPrincipal> make(OrganizationID organizationID, FederationConnectionID connectionID,
                                                  std::string_view stableSubject,
                                                  std::optional<std::string_view> emailHint);

    const OrganizationID& organizationID() const { return organizationID_; }
    const FederationConnectionID& connectionID() const { return connectionID_; }
    const std::string& stableSubject() const { return stableSubject_; }
    const std::optional<std::string>& emailHint() const { return emailHint_; }

    bool operator==(const FederatedPrincipal&) const = default;

private:
    FederatedPrincipal() = default;

    OrganizationID organizationID_;
    FederationConnectionID connectionID_;
    std::string stableSubject_;
    std::optional<std::string> emailHint_;
};

// What a sign-in is matched by: one subject on one connection. Subjects compare as Unicode text
// (canonically equivalent spellings are one key) and keep their letter case.
class FederationLinkKey {
public:
    // Stores both values unchanged; the subject is expected to be validated already.
    FederationLinkKey(FederationConnectionID connectionID, std::string providerSubject);

    const FederationConnectionID& connectionID() const { return connectionID_; }
    const std::string& providerSubject() const { return providerSubject_; }
    // The subject's canonically composed (NFC) form, which equality, hashing and ordering use.
    const std::string& canonicalSubject() const { return canonicalSubject_; }

    bool operator==(const FederationLinkKey& other) const {
        return connectionID_ == other.connectionID_ && canonicalSubject_ == other.canonicalSubject_;
    }

private:
    FederationConnectionID connectionID_;
    std::string providerSubject_;
    std::string canonicalSubject_;
};

// One provider subject on one connection bound to an account. Stores its values unchanged; the link store
// guarantees what a stored link holds.
struct OrganizationIdentityLink {
    OrganizationIdentityLinkID id;
    OrganizationID organizationID;
    FederationConnectionID connectionID;
    std::string providerSubject;
    AccountID accountID;
    OrganizationIdentityLinkState state = OrganizationIdentityLinkState::active;
    Timestamp linkedAt;
    std::optional<Timestamp> lastAuthenticatedAt;

    bool operator==(const OrganizationIdentityLink&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::FederationLinkKey> {
    std::size_t operator()(const glimmets::FederationLinkKey& key) const noexcept;
};
