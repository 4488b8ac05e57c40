#pragma once

#include "FederationAccountMint.h"
#include "FederationLinkStore.h"
#include "IdentityLinks.h"
#include "OrganizationMembershipStore.h"

#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

// Whether a sign-in without a link and without a session may create a new account (just in time).
struct OrganizationFederationJoinPolicy {
    bool allowsJIT = false;

    bool operator==(const OrganizationFederationJoinPolicy&) const = default;
};

// Why a federated join is refused; each text is the case name.
enum class FederationJoinDenial {
    emailIsNotIdentity,
    domainIsNotMembership,
    sessionInactive,
    subjectAlreadyLinked,
    jitDisabled,
    linkDenied,
    membershipDenied,
};

std::string_view rawValue(FederationJoinDenial denial);
std::optional<FederationJoinDenial> federationJoinDenialFromRawValue(std::string_view text);

// The one error of a join, thrown as IdentityFailure<FederationJoinError>.
struct FederationJoinError {
    FederationJoinDenial denial = FederationJoinDenial::linkDenied;

    static FederationJoinError denied(FederationJoinDenial reason) { return {reason}; }
    bool operator==(const FederationJoinError&) const = default;
};

struct FederationJoinResult {
    AccountID accountID;
    // True exactly when this join minted the account.
    bool createdAccount = false;
    OrganizationIdentityLink link;
    OrganizationMemberRole membershipRole = OrganizationMemberRole::member;

    bool operator==(const FederationJoinResult&) const = default;
};

// Signs a person in through their organisation's identity provider: finds the identity link for the
// provider's subject or makes one (for the signed-in person's account, or for a new account where the
// policy allows), and ensures the account is a member of the organisation. An e-mail address never finds
// an account or grants membership.
//
// Holds no state of its own; the stores and the mint are each serialised, and a join takes them in turn,
// so other joins may run between its steps. Completed steps are not undone: an account minted before a
// later step fails stays minted, and so does a membership ensured before the link could be made.
class FederationAccountLinkCoordinator {
public:
    FederationAccountLinkCoordinator(std::shared_ptr<InMemoryFederationLinkStore> links,
                                     std::shared_ptr<InMemoryOrganizationMembershipStore> membershipStore,
                                     AuthenticatedRequestContext membershipAdmin,
                                     std::shared_ptr<FederationAccountMinting> accounts,
                                     OrganizationFederationJoinPolicy policy);

    // Fails with FederationJoinError, in this order: an inactive session (sessionInactive). With a link for
    // the subject: another account's session (subjectAlreadyLinked); a disabled link, or one that does not
    // fit the connection or that the link policy denies (linkDenied); membership refused
    // (membershipDenied). Without one: no session and no just-in-time creation (jitDisabled); the link
    // policy's denial, before anything is made (linkDenied); then mint when there is no session, ensure
    // membership (membershipDenied) and create the link (linkDenied, also when a concurrent join made it).
    FederationJoinResult join(const FederationConnection& connection, const FederatedPrincipal& principal,
                              const std::optional<AuthenticatedRequestContext>& session, Timestamp now);

    // Always denied(emailIsNotIdentity): an address is not an identity.
    FederationJoinError linkByEmail(std::string_view email) const;
    // Always denied(domainIsNotMembership): an address's domain grants no membership.
    FederationJoinError grantByEmailDomain(std::string_view domain) const;

private:
    OrganizationMemberRole ensureMember(const OrganizationID& organizationID, const AccountID& accountID);

    std::shared_ptr<InMemoryFederationLinkStore> links_;
    std::shared_ptr<InMemoryOrganizationMembershipStore> membershipStore_;
    AuthenticatedRequestContext membershipAdmin_;
    std::shared_ptr<FederationAccountMinting> accounts_;
    OrganizationFederationJoinPolicy policy_;
};

}  // namespace glimmets
