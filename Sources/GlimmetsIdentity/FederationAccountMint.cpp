/*
 * Keeps every minted account identifier with its time, in minting order, behind one mutex. Each
 * reader takes the same lock, and minted() returns a copy of the list.
 */
#include "FederationAccountMint.h"

#include <algorithm>

namespace glimmets {

AccountID InMemoryFederationAccountMint::mint(Timestamp at) {
    // The identifier is made before the lock is taken; only the append is serialised.
    AccountID id;
    std::lock_guard lock(mutex_);
    minted_.push_back({id, at});
    return id;
}

std::size_t InMemoryFederationAccountMint::mintedCount() const {
    std::lock_guard lock(mutex_);
    return minted_.size();
}

bool InMemoryFederationAccountMint::contains(const AccountID& id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(minted_.begin(), minted_.end(), [&](const Entry& entry) { return entry.id == id; });
}

std::vector<InMemoryFederationAccountMint::Entry> InMemoryFederationAccountMint::minted() const {
    std::lock_guard lock(mutex_);
    return minted_;
}

}  // namespace glimmets
