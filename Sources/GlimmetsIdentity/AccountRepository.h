#pragma once

#include "IdentityFailure.h"
#include "IdentityLinks.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace glimmets {

// One account.
struct AccountRecord {
    AccountID accountID;
    AccountState state = AccountState::active;
    Timestamp createdAt;
    // The moment of the latest successful state change (also to the same state); createdAt before any.
    Timestamp updatedAt;

    bool operator==(const AccountRecord&) const = default;
};

// The answer to a sign-in: the linked account, the link as stored after it, and whether this call made both.
struct ResolvedIdentityAccount {
    AccountRecord account;
    IdentityLink identityLink;
    bool createdAccount = false;

    bool operator==(const ResolvedIdentityAccount&) const = default;
};

// The failures of the domain's stores; no message texts. `invariantViolation` is shared by the other
// in-memory stores (a duplicate identifier or digest, a link to a missing account).
struct AccountRepositoryError {
    enum class Kind { accountNotFound, invalidStateTransition, invariantViolation };

    Kind kind = Kind::invariantViolation;
    std::optional<AccountID> accountID;  // accountNotFound
    AccountState from = AccountState::active;  // invalidStateTransition
    AccountState to = AccountState::active;

    static AccountRepositoryError accountNotFound(AccountID id) { return {Kind::accountNotFound, id, {}, {}}; }
    static AccountRepositoryError invalidStateTransition(AccountState from, AccountState to) {
        return {Kind::invalidStateTransition, std::nullopt, from, to};
    }
    static AccountRepositoryError invariantViolation() { return {Kind::invariantViolation, std::nullopt, {}, {}}; }

    bool operator==(const AccountRepositoryError&) const = default;
};

// Which state changes an account may make: any state to itself; active, deletion pending and disabled
// freely among one another; deleted only from deletion pending, and never out of deleted.
namespace AccountStateTransitionPolicy {
bool allows(AccountState from, AccountState to);
}

// The account store. Operations are synchronous and fail by throwing (IdentityFailure<AccountRepositoryError>,
// or a persistent store's own errors).
class AccountRepository {
public:
    virtual ~AccountRepository() = default;

    // The account linked to the key, creating account and link together on the key's first sign-in;
    // moves the link's lastAuthenticatedAt to `at` (backwards too, and whatever the account's state).
    virtual ResolvedIdentityAccount resolveOrCreateAccount(const IdentityLinkKey& key, Timestamp at) = 0;
    virtual std::optional<AccountRecord> account(const AccountID& accountID) = 0;
    virtual std::optional<IdentityLink> identityLink(const IdentityLinkKey& key) = 0;
    // The record as stored after the change.
    virtual AccountRecord transitionAccountState(const AccountID& accountID, AccountState target, Timestamp at) = 0;
};

// Accounts and links in memory; each operation runs whole under one lock, so two first sign-ins of one
// key create one account. Nothing is ever removed.
class InMemoryAccountRepository final : public AccountRepository {
public:
    // `makeAccountID` gives each new account its identifier (called under the lock, once per account).
    explicit InMemoryAccountRepository(std::function<AccountID()> makeAccountID = [] { return AccountID(); });

    ResolvedIdentityAccount resolveOrCreateAccount(const IdentityLinkKey& key, Timestamp at) override;
    std::optional<AccountRecord> account(const AccountID& accountID) override;
    std::optional<IdentityLink> identityLink(const IdentityLinkKey& key) override;
    AccountRecord transitionAccountState(const AccountID& accountID, AccountState target, Timestamp at) override;

private:
    std::function<AccountID()> makeAccountID_;
    std::mutex mutex_;
    std::map<AccountID, AccountRecord> accounts_;
    std::map<IdentityLinkKey, IdentityLink> links_;
};

}  // namespace glimmets
