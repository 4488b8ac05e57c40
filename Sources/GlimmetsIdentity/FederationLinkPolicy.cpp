/*
 * Maps link denials to and from their texts, and applies the link rules in a fixed order. The
 * first rule that fails becomes the one denial. Otherwise a draft is built from the connection's
 * organisation and identifier, the trimmed subject and the given account. The e-mail functions
 * ignore their argument and always refuse.
 */
#include "FederationLinkPolicy.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

constexpr RawValueTable<FederationLinkDenial, 5> linkDenials{{
    {FederationLinkDenial::emptySubject, "emptySubject"},
    {FederationLinkDenial::connectionMismatch, "connectionMismatch"},
    {FederationLinkDenial::crossOrganizationAttachment, "crossOrganizationAttachment"},
    {FederationLinkDenial::connectionNotActive, "connectionNotActive"},
    {FederationLinkDenial::emailIsNotIdentity, "emailIsNotIdentity"},
}};

}  // namespace

std::string_view rawValue(FederationLinkDenial denial) { return rawValueOf(linkDenials, denial); }

std::optional<FederationLinkDenial> federationLinkDenialFromRawValue(std::string_view text) {
    return caseForRawValue(linkDenials, text);
}

FederationLinkProposal FederationLinkPolicy::propose(const FederationConnection& connection,
                                                     const FederatedPrincipal& principal, const AccountID& accountID) {
    // The principal's connection is checked before its organisation, so a principal wrong on both
    // counts gets connectionMismatch.
    if (principal.connectionID() != connection.id()) {
        return FederationLinkProposal::denied(FederationLinkDenial::connectionMismatch);
    }
    if (principal.organizationID() != connection.organizationID()) {
        return FederationLinkProposal::denied(FederationLinkDenial::crossOrganizationAttachment);
    }
    if (connection.state() != FederationConnectionState::active) {
        return FederationLinkProposal::denied(FederationLinkDenial::connectionNotActive);
    }
    // The subject is trimmed again here instead of relying on the principal's own validation.
    auto subject = linkableSubject(principal.stableSubject());
    if (!subject) return FederationLinkProposal::denied(FederationLinkDenial::emptySubject);
    // The draft takes its organisation and connection from the connection rather than the
    // principal; the checks above have made them equal.
    return FederationLinkProposal::allowed(
        {connection.organizationID(), connection.id(), std::move(*subject), accountID});
}

std::optional<std::string> FederationLinkPolicy::linkableSubject(std::string_view stableSubject) {
    auto subject = federationTrimmed(stableSubject);
    if (subject.empty() || federationContainsNewline(subject)) return std::nullopt;
    return subject;
}

// The address is never read.
std::optional<AccountID> FederationLinkPolicy::accountID(std::string_view) { return std::nullopt; }

FederationLinkProposal FederationLinkPolicy::proposeEmailOnly(std::string_view) {
    return FederationLinkProposal::denied(FederationLinkDenial::emailIsNotIdentity);
}

}  // namespace glimmets
