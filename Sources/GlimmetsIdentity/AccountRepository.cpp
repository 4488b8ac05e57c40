/*
 * Implements the account state rule and an in-memory store of two maps: from link key to link, and
 * from account ID to record. Each public method holds the one mutex for its whole run. Only
 * resolveOrCreateAccount inserts entries, and it always adds an account and its link together.
 */
#include "AccountRepository.h"

namespace glimmets {

// The order of checks matters. Same-state comes first, so deleted to deleted passes. Then nothing
// leaves deleted. Then deleted is reached only from deletionPending: active to deleted is false,
// deletionPending to deleted is true.
bool AccountStateTransitionPolicy::allows(AccountState from, AccountState to) {
    if (from == to) return true;
    if (from == AccountState::deleted) return false;
    if (to == AccountState::deleted) return from == AccountState::deletionPending;
    return true;
}

InMemoryAccountRepository::InMemoryAccountRepository(std::function<AccountID()> makeAccountID)
    : makeAccountID_(std::move(makeAccountID)) {}

ResolvedIdentityAccount InMemoryAccountRepository::resolveOrCreateAccount(const IdentityLinkKey& key, Timestamp at) {
    std::lock_guard lock(mutex_);
    // A link whose account is absent can't arise from inserts made together under the lock, so it
    // is reported as invariantViolation. The account's state is not checked here.
    if (const auto link = links_.find(key); link != links_.end()) {
        const auto account = accounts_.find(link->second.accountID);
        if (account == accounts_.end()) fail(AccountRepositoryError::invariantViolation());
        link->second.lastAuthenticatedAt = at;
        return {account->second, link->second, false};
    }
    // insert_or_assign replaces an existing record, so the generator must give each call a fresh
    // ID.
    const AccountID id = makeAccountID_();
    const AccountRecord record{id, AccountState::active, at, at};
    const IdentityLink link{id, key, at, at};
    accounts_.insert_or_assign(id, record);
    links_.insert_or_assign(key, link);
    return {record, link, true};
}

std::optional<AccountRecord> InMemoryAccountRepository::account(const AccountID& accountID) {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(accountID);
    if (found == accounts_.end()) return std::nullopt;
    return found->second;
}

std::optional<IdentityLink> InMemoryAccountRepository::identityLink(const IdentityLinkKey& key) {
    std::lock_guard lock(mutex_);
    const auto found = links_.find(key);
    if (found == links_.end()) return std::nullopt;
    return found->second;
}

AccountRecord InMemoryAccountRepository::transitionAccountState(const AccountID& accountID, AccountState target,
                                                                Timestamp at) {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(accountID);
    if (found == accounts_.end()) fail(AccountRepositoryError::accountNotFound(accountID));
    AccountRecord& record = found->second;
    // Failing here leaves the record untouched. Success moves updatedAt even when the target
    // equals the current state.
    if (!AccountStateTransitionPolicy::allows(record.state, target)) {
        fail(AccountRepositoryError::invalidStateTransition(record.state, target));
    }
    record.state = target;
    record.updatedAt = at;
    return record;
}

}  // namespace glimmets
