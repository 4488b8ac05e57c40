/*
 * Converts connection, link and protocol enums to and from text, tests text for line breaks and
 * U+0000, and builds validated connections and principals. Texts are trimmed first and then
 * checked by byte length, emptiness and forbidden scalars. UTF-8 that cannot be decoded counts as
 * failing each check. FederationLinkKey stores the subject's canonical form, and both equality and
 * the std::hash specialisation use it.
 */
#include "FederationConnection.h"

#include "Foundation/HashCombine.h"
#include "Foundation/RawValueTable.h"
#include "Foundation/UnicodeText.h"
#include "IdentityText.h"

#include <algorithm>

namespace glimmets {

namespace {

// Each of the three tables holds one entry per enum case.
constexpr RawValueTable<FederationProtocolKind, 2> protocolKinds{{
    {FederationProtocolKind::oidc, "oidc"},
    {FederationProtocolKind::saml, "saml"},
}};

constexpr RawValueTable<FederationConnectionState, 3> connectionStates{{
    {FederationConnectionState::draft, "draft"},
    {FederationConnectionState::active, "active"},
    {FederationConnectionState::disabled, "disabled"},
}};

constexpr RawValueTable<OrganizationIdentityLinkState, 2> linkStates{{
    {OrganizationIdentityLinkState::active, "active"},
    {OrganizationIdentityLinkState::disabled, "disabled"},
}};

// Whether some scalar of the text passes the test; malformed UTF-8 always does.
template <class Test>
bool containsScalar(std::string_view text, Test&& test) {
    // decodeUtf8 gives no value for malformed input, and the negation then makes the result true.
    const auto scalars = UnicodeText::decodeUtf8(text);
    return !scalars || std::any_of(scalars->begin(), scalars->end(), test);
}

// Present, within the byte limit, on one line and free of U+0000.
bool isSingleLine(const std::string& text, std::size_t byteLimit) {
    // size() counts UTF-8 bytes, not scalars: "é" counts as 2 towards the limit.
    return !text.empty() && text.size() <= byteLimit && !federationContainsNewlineOrNUL(text);
}

}  // namespace

std::string_view rawValue(FederationProtocolKind kind) { return rawValueOf(protocolKinds, kind); }

std::optional<FederationProtocolKind> federationProtocolKindFromRawValue(std::string_view text) {
    return caseForRawValue(protocolKinds, text);
}

std::string_view rawValue(FederationConnectionState state) { return rawValueOf(connectionStates, state); }

std::optional<FederationConnectionState> federationConnectionStateFromRawValue(std::string_view text) {
    return caseForRawValue(connectionStates, text);
}

std::string_view rawValue(OrganizationIdentityLinkState state) { return rawValueOf(linkStates, state); }

std::optional<OrganizationIdentityLinkState> organizationIdentityLinkStateFromRawValue(std::string_view text) {
    return caseForRawValue(linkStates, text);
}

bool isFederationLineBreak(char32_t scalar) {
    // The range from 0x0A to 0x0D takes in line feed, vertical tab, form feed and carriage return.
    return (scalar >= 0x000A && scalar <= 0x000D) || scalar == 0x0085 || scalar == 0x2028 || scalar == 0x2029;
}

std::string federationTrimmed(std::string_view text) {
    const auto scalars = UnicodeText::decodeUtf8(text);
    // Malformed input becomes the empty text, which isSingleLine then refuses as absent.
    if (!scalars) return {};
    return UnicodeText::encodeUtf8(UnicodeText::trimmedWhitespaceAndNewlines(*scalars));
}

bool federationContainsNewline(std::string_view text) { return containsScalar(text, isFederationLineBreak); }

bool federationContainsNewlineOrNUL(std::string_view text) {
    return containsScalar(text, [](char32_t scalar) { return scalar == 0 || isFederationLineBreak(scalar); });
}

std::optional<FederationConnection> FederationConnection::make(FederationConnectionID id, OrganizationID organizationID,
                                                               FederationProtocolKind protocolKind,
                                                               std::string_view displayName,
                                                               FederationConnectionState state,
                                                               std::string_view issuerOrEntityID) {
    FederationConnection connection;
    // The limits apply to the trimmed texts: "  Acme  " becomes "Acme", 4 bytes.
    connection.displayName_ = federationTrimmed(displayName);
    connection.issuerOrEntityID_ = federationTrimmed(issuerOrEntityID);
    if (!isSingleLine(connection.displayName_, displayNameByteLimit)) return std::nullopt;
    if (!isSingleLine(connection.issuerOrEntityID_, issuerByteLimit)) return std::nullopt;
    // White space of any kind (the tab and every space separator) would split the issuer when it is compared.
    if (containsScalar(connection.issuerOrEntityID_, UnicodeText::isWhitespaceOrNewline)) return std::nullopt;
    // Identifiers and states are set only after every text check has passed; the private
    // constructor means that make is the only source of values.
    connection.id_ = id;
    connection.organizationID_ = organizationID;
    connection.protocolKind_ = protocolKind;
    connection.state_ = state;
    return connection;
}

std::optional<FederatedPrincipal> FederatedPrincipal::make(OrganizationID organizationID,
                                                           FederationConnectionID connectionID,
                                                           std::string_view stableSubject,
                                                           std::optional<std::string_view> emailHint) {
    FederatedPrincipal principal;
    // The subject is trimmed, but its case and its inner spaces are kept.
    principal.stableSubject_ = federationTrimmed(stableSubject);
    if (!isSingleLine(principal.stableSubject_, subjectByteLimit)) return std::nullopt;
    if (emailHint) {
        auto hint = federationTrimmed(*emailHint);
        // A hint that is only white space is no hint, which is no reason to refuse the person.
        if (!hint.empty()) {
            if (!isSingleLine(hint, emailHintByteLimit)) return std::nullopt;
            principal.emailHint_ = std::move(hint);
        }
    }
    principal.organizationID_ = organizationID;
    principal.connectionID_ = connectionID;
    return principal;
}

// canonicalSubject_ is computed from the member providerSubject_ after the move into it. This
// works only because providerSubject_ is declared before canonicalSubject_.
FederationLinkKey::FederationLinkKey(FederationConnectionID connectionID, std::string providerSubject)
    : connectionID_(connectionID),
      providerSubject_(std::move(providerSubject)),
      canonicalSubject_(IdentityText::canonicalForm(providerSubject_)) {}

}  // namespace glimmets

std::size_t std::hash<glimmets::FederationLinkKey>::operator()(const glimmets::FederationLinkKey& key) const noexcept {
    // The hash uses the canonical subject, as operator== does, so keys that compare equal hash
    // alike.
    return glimmets::combinedHash(key.connectionID(), key.canonicalSubject());
}
