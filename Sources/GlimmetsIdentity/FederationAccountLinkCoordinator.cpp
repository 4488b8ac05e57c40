/*
 * Maps join denials to and from their case-name texts, and carries out a federated join. A join
 * first looks for a link under the principal's connection and subject. A link it finds is checked
 * against the connection, the session and the link policy, and then membership is ensured. Without
 * a link, the policy is asked first; then an account is minted when there is no session,
 * membership is ensured and the link is created. Store failures of membership and link creation
 * become FederationJoinError denials through deny and ensureMember.
 */
#include "FederationAccountLinkCoordinator.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

// Seven entries, one per enum case; the table serves both directions of the conversion.
constexpr RawValueTable<FederationJoinDenial, 7> denials{{
    {FederationJoinDenial::emailIsNotIdentity, "emailIsNotIdentity"},
    {FederationJoinDenial::domainIsNotMembership, "domainIsNotMembership"},
    {FederationJoinDenial::sessionInactive, "sessionInactive"},
    {FederationJoinDenial::subjectAlreadyLinked, "subjectAlreadyLinked"},
    {FederationJoinDenial::jitDisabled, "jitDisabled"},
    {FederationJoinDenial::linkDenied, "linkDenied"},
    {FederationJoinDenial::membershipDenied, "membershipDenied"},
}};

// Each denial of a join leaves through here as an IdentityFailure<FederationJoinError>.
[[noreturn]] void deny(FederationJoinDenial denial) { fail(FederationJoinError::denied(denial)); }

}  // namespace

std::string_view rawValue(FederationJoinDenial denial) { return rawValueOf(denials, denial); }

std::optional<FederationJoinDenial> federationJoinDenialFromRawValue(std::string_view text) {
    return caseForRawValue(denials, text);
}

FederationAccountLinkCoordinator::FederationAccountLinkCoordinator(
    std::shared_ptr<InMemoryFederationLinkStore> links,
    std::shared_ptr<InMemoryOrganizationMembershipStore> membershipStore, AuthenticatedRequestContext membershipAdmin,
    std::shared_ptr<FederationAccountMinting> accounts, OrganizationFederationJoinPolicy policy)
    : links_(std::move(links)),
      membershipStore_(std::move(membershipStore)),
      membershipAdmin_(membershipAdmin),
      accounts_(std::move(accounts)),
      policy_(policy) {}

FederationJoinResult FederationAccountLinkCoordinator::join(const FederationConnection& connection,
                                                            const FederatedPrincipal& principal,
                                                            const std::optional<AuthenticatedRequestContext>& session,
                                                            Timestamp now) {
    // Checked before any store is read, so an inactive session is refused even for a subject that
    // is already linked.
    if (session && session->accountState != AccountState::active) deny(FederationJoinDenial::sessionInactive);

    // The key is built from the principal's connection, so a link is found under that connection's
    // identifier and the subject's canonical form; spellings that differ only in Unicode
    // composition find the same link.
    if (const auto link = links_->link(FederationLinkKey(principal.connectionID(), principal.stableSubject()))) {
        if (session && session->accountID != link->accountID) deny(FederationJoinDenial::subjectAlreadyLinked);
        // A disabled link signs no one in any more: it was disabled to shut that subject out.
        if (link->state != OrganizationIdentityLinkState::active) deny(FederationJoinDenial::linkDenied);
        // The key comes from the principal, so a link made for another connection or organisation
        // is refused here rather than used.
        if (link->connectionID != connection.id() || link->organizationID != connection.organizationID()) {
            deny(FederationJoinDenial::linkDenied);
        }
        // The policy is asked again for an existing link, so a connection that is no longer active
        // stops its old links from signing anyone in.
        if (!FederationLinkPolicy::propose(connection, principal, link->accountID).draft()) {
            deny(FederationJoinDenial::linkDenied);
        }
        // Membership is ensured on every sign-in through a link, not only when the link is made.
        const auto role = ensureMember(link->organizationID, link->accountID);
        return {link->accountID, false, *link, role};
    }

    if (!session && !policy_.allowsJIT) deny(FederationJoinDenial::jitDisabled);
    // Asked before anything is made; without a session a throw-away identifier stands for the new account.
    const AccountID candidate = session ? session->accountID : AccountID();
    if (!FederationLinkPolicy::propose(connection, principal, candidate).draft()) deny(FederationJoinDenial::linkDenied);
    // Minting happens only after the policy has allowed the draft, so a denied proposal creates no
    // account.
    const AccountID account = session ? session->accountID : accounts_->mint(now);
    const auto role = ensureMember(connection.organizationID(), account);
    try {
        // A failure of the link store, including a link that a concurrent join has already made,
        // becomes linkDenied; the account and the membership made before it stay.
        auto link = links_->createLink(connection, principal, account, now);
        // createdAccount is !session because an account was minted exactly when there was no
        // session.
        return {account, !session, std::move(link), role};
    } catch (const IdentityFailure<FederationLinkStoreError>&) {
        deny(FederationJoinDenial::linkDenied);
    }
}

FederationJoinError FederationAccountLinkCoordinator::linkByEmail(std::string_view) const {
    return FederationJoinError::denied(FederationJoinDenial::emailIsNotIdentity);
}

FederationJoinError FederationAccountLinkCoordinator::grantByEmailDomain(std::string_view) const {
    return FederationJoinError::denied(FederationJoinDenial::domainIsNotMembership);
}

// Calls the store as membershipAdmin_ and turns the store's membership errors into
// membershipDenied; other exceptions pass on unchanged.
OrganizationMemberRole FederationAccountLinkCoordinator::ensureMember(const OrganizationID& organizationID,
                                                                      const AccountID& accountID) {
    try {
        return membershipStore_->ensureMember(organizationID, accountID, membershipAdmin_);
    } catch (const IdentityFailure<OrganizationMembershipError>&) {
        deny(FederationJoinDenial::membershipDenied);
    }
}

}  // namespace glimmets
