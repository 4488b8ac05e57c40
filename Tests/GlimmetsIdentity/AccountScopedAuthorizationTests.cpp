/*
 * Tests account-scoped authorization: an authorizer that lets a request through only when its
 * account is active and it targets that same account, a service that loads the current account
 * from an account repository, and a factory for support references. CountingAccounts wraps the
 * in-memory repository, counts `account` lookups and can make them throw. This lets the tests see
 * whether, and how often, the service reaches storage.
 */
#include "AccountScopedAuthorization.h"
#include "IdentityDomainFakes.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Counts lookups and can fail them.
struct CountingAccounts : AccountRepository {
    InMemoryAccountRepository inner;
    // Incremented on every account lookup, including lookups that then throw.
    int lookups = 0;
    bool failing = false;
    ResolvedIdentityAccount resolveOrCreateAccount(const IdentityLinkKey& key, Timestamp at) override {
        return inner.resolveOrCreateAccount(key, at);
    }
    std::optional<AccountRecord> account(const AccountID& id) override {
        ++lookups;
        // Throws after counting, so a failed lookup still shows in `lookups`.
        if (failing) throw std::runtime_error("account store down");
        return inner.account(id);
    }
    std::optional<IdentityLink> identityLink(const IdentityLinkKey& key) override { return inner.identityLink(key); }
    AccountRecord transitionAccountState(const AccountID& id, AccountState state, Timestamp at) override {
        return inner.transitionAccountState(id, state, at);
    }
};

}  // namespace

TEST(AccountScopedAuthorization, OnlyAnActiveAccountActsAndOnlyOnItself) {
    const AccountScopedAuthorizer authorizer;
    // The cross-account expectations below hold only because these two default-constructed ids
    // differ.
    const AccountID self, other;
    // For every account state, a non-active request is refused as unavailable whichever account it
    // targets; only an active request reaches the check that refuses another account.
    for (AccountState state : allAccountStates) {
        const AuthenticatedRequestContext context{self, state};
        const auto own = failureOf<AccountScopedAuthorizationError>([&] { authorizer.authorize(self, context); });
        const auto foreign = failureOf<AccountScopedAuthorizationError>([&] { authorizer.authorize(other, context); });
        if (state == AccountState::active) {
            EXPECT_FALSE(own);
            EXPECT_EQ(foreign, AccountScopedAuthorizationError::crossAccountAccessDenied);
        } else {
            EXPECT_EQ(own, AccountScopedAuthorizationError::accountUnavailable) << rawValue(state);
            EXPECT_EQ(foreign, AccountScopedAuthorizationError::accountUnavailable) << rawValue(state);
        }
    }
}

TEST(AccountScopedAuthorization, CurrentAccountNeedsBothTheRequestAndTheStoredAccountActive) {
    auto accounts = std::make_shared<CountingAccounts>();
    const CurrentAccountService service(accounts);
    const auto record =
        accounts->resolveOrCreateAccount({IdentityProvider::apple, *IdentityProviderSubject::make("s")}, Timestamp{0})
            .account;
    EXPECT_EQ(service.currentAccount({record.accountID, AccountState::active}), record);

    // An unknown account id in an active request is reported as unavailable, not as a separate
    // not-found error.
    EXPECT_EQ(failureOf<AccountScopedAuthorizationError>([&] { service.currentAccount({AccountID(), AccountState::active}); }),
              AccountScopedAuthorizationError::accountUnavailable);
    // The request's own state is checked before any lookup, as the unchanged counter below shows.
    const int before = accounts->lookups;
    EXPECT_EQ(failureOf<AccountScopedAuthorizationError>(
                  [&] { service.currentAccount({record.accountID, AccountState::disabled}); }),
              AccountScopedAuthorizationError::accountUnavailable);
    EXPECT_EQ(accounts->lookups, before) << "a request that is not active never reaches the repository";

    // Disabling the stored account makes the same active request fail, so the stored state is
    // checked, not only the state the request carries.
    accounts->transitionAccountState(record.accountID, AccountState::disabled, Timestamp{1});
    EXPECT_EQ(failureOf<AccountScopedAuthorizationError>(
                  [&] { service.currentAccount({record.accountID, AccountState::active}); }),
              AccountScopedAuthorizationError::accountUnavailable);
    // A repository failure is not turned into an authorization error; the runtime_error passes
    // straight through.
    accounts->failing = true;
    EXPECT_THROW(service.currentAccount({record.accountID, AccountState::active}), std::runtime_error);
}

TEST(AccountScopedAuthorization, SupportReferencesMatchDigestsComputedElsewhere) {
    // Expected values from an independent SHA-256 of "<UPPER-UUID>kbq-7w-lantern".
    const std::pair<const char*, const char*> vectors[] = {
        {"e621e1f8-c36c-495a-93fc-0c247a3e6e5f", "GLM-3687F091"},
        {"00000000-0000-4000-8000-000000000018", "GLM-05594F28"},
    };
    // Each reference must equal its fixed expected value and must not depend on the timestamp
    // given to make.
    for (const auto& [uuid, expected] : vectors) {
        const AccountID account = *AccountID::fromUuidString(uuid);
        EXPECT_EQ(AccountSupportReferenceFactory::make(account, Timestamp{0}).rawValue, expected);
        EXPECT_EQ(AccountSupportReferenceFactory::make(account, Timestamp{1e9}),
                  AccountSupportReferenceFactory::make(account, Timestamp{0}))
            << "the moment does not enter the reference";
    }
}
