#pragma once

#include "FederationLinkPolicy.h"
#include "IdentityFailure.h"

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace glimmets {

// Why the link store refused; thrown as IdentityFailure<FederationLinkStoreError>.
struct FederationLinkStoreError {
    enum class Kind { denied, duplicateSubject, unknownLink };

    Kind kind = Kind::unknownLink;
    std::optional<FederationLinkDenial> denial;  // denied: the policy's reason, unchanged

    static FederationLinkStoreError denied(FederationLinkDenial reason) { return {Kind::denied, reason}; }
    static FederationLinkStoreError duplicateSubject() { return {Kind::duplicateSubject, std::nullopt}; }
    static FederationLinkStoreError unknownLink() { return {Kind::unknownLink, std::nullopt}; }

    bool operator==(const FederationLinkStoreError&) const = default;
};

// The identity links in memory. A link is made only through FederationLinkPolicy, and a (connection,
// subject) key names at most one link for ever: links are never removed, and a disabled one keeps its key.
// Each operation runs whole under one lock; a failed one changes nothing.
//
// The store takes no requester: it is the join's storage, and the join decides who may link.
class InMemoryFederationLinkStore {
public:
    // A new active link whose linkedAt and lastAuthenticatedAt are `now`. Fails with denied (the policy's
    // reason) or duplicateSubject (the key is taken, whatever the stored link's state or account).
    OrganizationIdentityLink createLink(const FederationConnection& connection, const FederatedPrincipal& principal,
                                        const AccountID& accountID, Timestamp now);
    // The link under the key, active or disabled.
    std::optional<OrganizationIdentityLink> link(const FederationLinkKey& key) const;
    // The organisation's links of every state, by subject (Unicode scalars of the composed form), then by the
    // connection's upper-case identifier text.
    std::vector<OrganizationIdentityLink> links(const OrganizationID& organizationID) const;
    // The link as now stored, disabled; disabling again returns the same value. Fails with unknownLink. The
    // moment is not recorded: the link keeps its own times.
    OrganizationIdentityLink disable(const OrganizationIdentityLinkID& linkID, Timestamp now);

private:
    mutable std::mutex mutex_;
    std::unordered_map<FederationLinkKey, OrganizationIdentityLink> linksByKey_;
    std::unordered_map<OrganizationIdentityLinkID, FederationLinkKey> keysByID_;
};

}  // namespace glimmets
