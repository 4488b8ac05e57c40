/*
 * Keeps identity links in memory in two maps guarded by one mutex: linksByKey_ holds each link
 * under its (connection, subject) key, and keysByID_ maps a link's identifier back to that key so
 * that disable can find it. createLink asks FederationLinkPolicy for a draft before it takes the
 * lock, then checks the key and writes both maps. link and links read under the same lock and
 * return copies. Every refusal is thrown through fail as
 * IdentityFailure<FederationLinkStoreError>.
 */
#include "FederationLinkStore.h"

#include <algorithm>
#include <tuple>

namespace glimmets {

OrganizationIdentityLink InMemoryFederationLinkStore::createLink(const FederationConnection& connection,
                                                                 const FederatedPrincipal& principal,
                                                                 const AccountID& accountID, Timestamp now) {
    const auto proposal = FederationLinkPolicy::propose(connection, principal, accountID);
    const auto* draft = proposal.draft();
    // The policy runs outside the lock. A proposal with no draft carries a denial, which is thrown
    // as the denied error, so nothing is stored.
    if (!draft) fail(FederationLinkStoreError::denied(*proposal.denial()));
    FederationLinkKey key(draft->connectionID, draft->providerSubject);

    std::lock_guard lock(mutex_);
    if (linksByKey_.contains(key)) fail(FederationLinkStoreError::duplicateSubject());
    OrganizationIdentityLink link{OrganizationIdentityLinkID(),
                                  draft->organizationID,
                                  draft->connectionID,
                                  draft->providerSubject,
                                  draft->accountID,
                                  OrganizationIdentityLinkState::active,
                                  now,
                                  now};
    // Both maps change or neither: a failed second insert takes the first one back.
    const auto stored = linksByKey_.emplace(key, link).first;
    try {
        // The key can be moved here because emplace above copied it into linksByKey_.
        keysByID_.emplace(link.id, std::move(key));
    } catch (...) {
        linksByKey_.erase(stored);
        throw;
    }
    return link;
}

std::optional<OrganizationIdentityLink> InMemoryFederationLinkStore::link(const FederationLinkKey& key) const {
    std::lock_guard lock(mutex_);
    const auto found = linksByKey_.find(key);
    if (found == linksByKey_.end()) return std::nullopt;
    return found->second;
}

std::vector<OrganizationIdentityLink> InMemoryFederationLinkStore::links(const OrganizationID& organizationID) const {
    struct Entry {
        const FederationLinkKey* key;
        std::string connectionText;
        const OrganizationIdentityLink* link;
    };
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    // Every stored link is scanned, so the cost grows with the whole store. The pointers kept in
    // entries stay valid because the lock is held until the copies below are made.
    for (const auto& [key, link] : linksByKey_) {
        if (link.organizationID == organizationID)
            entries.push_back({&key, link.connectionID.rawValue().uuidString(), &link});
    }
    // Byte order of UTF-8 is the order of its scalars, so the composed forms compare as plain strings.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Subject decides first. Two links of one subject on different connections fall back to
        // their connection's UUID text.
        return std::tie(a.key->canonicalSubject(), a.connectionText) <
               std::tie(b.key->canonicalSubject(), b.connectionText);
    });
    std::vector<OrganizationIdentityLink> result;
    result.reserve(entries.size());
    // Only small entries are moved while sorting; each link is copied once, here.
    for (const auto& entry : entries) result.push_back(*entry.link);
    return result;
}

OrganizationIdentityLink InMemoryFederationLinkStore::disable(const OrganizationIdentityLinkID& linkID, Timestamp) {
    std::lock_guard lock(mutex_);
    const auto key = keysByID_.find(linkID);
    if (key == keysByID_.end()) fail(FederationLinkStoreError::unknownLink());
    const auto stored = linksByKey_.find(key->second);
    // This fails only if the two maps disagree; that case is reported as unknownLink too.
    if (stored == linksByKey_.end()) fail(FederationLinkStoreError::unknownLink());
    stored->second.state = OrganizationIdentityLinkState::disabled;
    return stored->second;
}

}  // namespace glimmets
