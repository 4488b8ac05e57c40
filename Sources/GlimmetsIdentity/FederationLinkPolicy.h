#pragma once

#include "FederationConnection.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// Why a principal may not be bound through a connection; each text is the case name.
enum class FederationLinkDenial {
    emptySubject,
    connectionMismatch,
    crossOrganizationAttachment,
    connectionNotActive,
    emailIsNotIdentity,
};

std::string_view rawValue(FederationLinkDenial denial);
std::optional<FederationLinkDenial> federationLinkDenialFromRawValue(std::string_view text);

// The link the policy allows: organisation and connection always the connection's own.
struct FederationLinkDraft {
    OrganizationID organizationID;
    FederationConnectionID connectionID;
    std::string providerSubject;
    AccountID accountID;

    bool operator==(const FederationLinkDraft&) const = default;
};

// Either the draft of the link to create or the one reason against it.
class FederationLinkProposal {
public:
    static FederationLinkProposal allowed(FederationLinkDraft draft) {
        return FederationLinkProposal(std::move(draft));
    }
    static FederationLinkProposal denied(FederationLinkDenial denial) { return FederationLinkProposal(denial); }

    // The draft when allowed, otherwise null.
    const FederationLinkDraft* draft() const { return std::get_if<FederationLinkDraft>(&outcome_); }
    // The reason when denied.
    std::optional<FederationLinkDenial> denial() const {
        if (const auto* reason = std::get_if<FederationLinkDenial>(&outcome_)) return *reason;
        return std::nullopt;
    }

    bool operator==(const FederationLinkProposal&) const = default;

private:
    explicit FederationLinkProposal(std::variant<FederationLinkDraft, FederationLinkDenial> outcome)
        : outcome_(std::move(outcome)) {}

    std::variant<FederationLinkDraft, FederationLinkDenial> outcome_;
};

// The one rule set that decides whether a provider's person may be bound to an account through a connection.
// Pure functions: nothing is read but the arguments. An e-mail address never identifies an account.
namespace FederationLinkPolicy {

// In this order, the first failing rule decides: the principal's connection must be this connection
// (connectionMismatch), its organisation the connection's (crossOrganizationAttachment), the connection
// active (connectionNotActive), and the subject, trimmed, neither empty nor holding a line break
// (emptySubject). The account is not examined: whether it may join is the caller's decision.
FederationLinkProposal propose(const FederationConnection& connection, const FederatedPrincipal& principal,
                               const AccountID& accountID);

// The subject a link may be made for: trimmed, or none when that leaves nothing or a line break remains.
// A validated principal always passes; the rule stands here so that no link ever depends on that.
std::optional<std::string> linkableSubject(std::string_view stableSubject);

// Always none: no address matches an account.
std::optional<AccountID> accountID(std::string_view matchingEmail);
// Always denied with emailIsNotIdentity, whatever the address.
FederationLinkProposal proposeEmailOnly(std::string_view email);

}  // namespace FederationLinkPolicy

}  // namespace glimmets
