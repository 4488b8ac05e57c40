/*
 * Tests the in-memory account repository. Resolving a provider key creates an account and link on
 * first sign-in, and later only updates the link's last-authentication time. State changes follow
 * the transition policy and leave the record untouched when refused; unknown accounts give
 * accountNotFound. Concurrent first sign-ins create one account, and the resolved answer
 * round-trips through JSON. An injected ID maker lets tests name or count the accounts created.
 */
#include "AccountRepository.h"
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace glimmets;
using testsupport::failureOf;

namespace {

IdentityLinkKey keyOf(const std::string& subject) {
    return {IdentityProvider::apple, *IdentityProviderSubject::make(subject)};
}

// Identifiers handed out in order, so that tests can name them.
struct CountingIds {
    // Grows by one for each ID the repository asks for, so its size is the number of accounts
    // created.
    std::vector<AccountID> issued;
    std::function<AccountID()> maker() {
        // Captures this, so the CountingIds must outlive the repository that holds the maker.
        return [this] {
            issued.emplace_back();
            return issued.back();
        };
    }
};

}  // namespace

TEST(InMemoryAccountRepository, FirstSignInCreatesAccountAndLinkAndLaterOnesMoveOnlyTheLink) {
    CountingIds ids;
    InMemoryAccountRepository repository(ids.maker());
    const Timestamp first{1000}, later{2000}, earlier{500};

    const auto created = repository.resolveOrCreateAccount(keyOf("subject-a"), first);
    ASSERT_EQ(ids.issued.size(), 1u);
    EXPECT_TRUE(created.createdAccount);
    // A new account starts active, with createdAt and updatedAt both at the sign-in time. Its link
    // has createdAt and lastAuthenticatedAt at that same time.
    EXPECT_EQ(created.account, (AccountRecord{ids.issued[0], AccountState::active, first, first}));
    EXPECT_EQ(created.identityLink, (IdentityLink{ids.issued[0], keyOf("subject-a"), first, first}));

    const auto again = repository.resolveOrCreateAccount(keyOf("subject-a"), later);
    EXPECT_FALSE(again.createdAccount);
    EXPECT_EQ(again.account, created.account);
    EXPECT_EQ(again.identityLink.createdAt, first);
    EXPECT_EQ(again.identityLink.lastAuthenticatedAt, later);
    EXPECT_EQ(repository.identityLink(keyOf("subject-a")), again.identityLink);

    // lastAuthenticatedAt is overwritten even with an earlier time; no check makes time move
    // forward.
    const auto back = repository.resolveOrCreateAccount(keyOf("subject-a"), earlier);
    EXPECT_EQ(back.identityLink.lastAuthenticatedAt, earlier) << "an earlier moment is taken as it is";

    const auto other = repository.resolveOrCreateAccount(keyOf("subject-b"), later);
    ASSERT_EQ(ids.issued.size(), 2u);
    EXPECT_EQ(other.account.accountID, ids.issued[1]);
    EXPECT_TRUE(other.createdAccount);

    // Looking up an unused key returns none and does not ask for a new ID.
    EXPECT_FALSE(repository.identityLink(keyOf("never-signed-in")));
    EXPECT_EQ(ids.issued.size(), 2u) << "a lookup creates nothing";
}

TEST(InMemoryAccountRepository, AccountsThatLeftActiveStillResolve) {
    InMemoryAccountRepository repository;
    const auto created = repository.resolveOrCreateAccount(keyOf("subject-a"), Timestamp{1});
    // Resolving ignores account state, so a disabled account still resolves, and its updatedAt
    // stays at the transition time.
    repository.transitionAccountState(created.account.accountID, AccountState::disabled, Timestamp{2});
    const auto resolved = repository.resolveOrCreateAccount(keyOf("subject-a"), Timestamp{3});
    EXPECT_FALSE(resolved.createdAccount);
    EXPECT_EQ(resolved.account.state, AccountState::disabled);
    EXPECT_EQ(resolved.account.updatedAt, Timestamp{2}) << "a sign-in does not move updatedAt";
    EXPECT_EQ(resolved.identityLink.lastAuthenticatedAt, Timestamp{3});
}

TEST(InMemoryAccountRepository, StateChangesFollowTheTransitionTable) {
    using S = AccountState;
    // Row: stored state; columns in the order active, deletionPending, disabled, deleted.
    const std::pair<S, std::array<bool, 4>> table[] = {
        {S::active, {true, true, true, false}},
        {S::deletionPending, {true, true, true, true}},
        {S::disabled, {true, true, true, false}},
        {S::deleted, {false, false, false, true}},
    };
    // How to reach each state from a new (active) account.
    const std::map<S, std::vector<S>> road = {{S::active, {}},
                                              {S::deletionPending, {S::deletionPending}},
                                              {S::disabled, {S::disabled}},
                                              {S::deleted, {S::deletionPending, S::deleted}}};
    // For each stored state and target, the policy's answer is checked against the table. A real
    // transition is then tried on an account brought to the stored state by the road steps;
    // deleted is reached through deletionPending, since active cannot go straight to deleted.
    for (const auto& [from, allowed] : table) {
        for (std::size_t column = 0; column < 4; ++column) {
            const S to = allAccountStates[column];
            EXPECT_EQ(AccountStateTransitionPolicy::allows(from, to), allowed[column]);

            InMemoryAccountRepository repository;
            const AccountID id = repository.resolveOrCreateAccount(keyOf("subject"), Timestamp{0}).account.accountID;
            for (S step : road.at(from)) repository.transitionAccountState(id, step, Timestamp{1});
            const auto before = *repository.account(id);
            const auto failure = failureOf<AccountRepositoryError>([&] {
                const auto after = repository.transitionAccountState(id, to, Timestamp{9});
                // A successful change keeps createdAt at 0 and sets updatedAt to 9, including a
                // change to the state the account already has.
                EXPECT_EQ(after, (AccountRecord{id, to, Timestamp{0}, Timestamp{9}}));
                EXPECT_EQ(repository.account(id), after);
            });
            if (allowed[column]) {
                EXPECT_FALSE(failure) << rawValue(from) << " -> " << rawValue(to);
            } else {
                // The refusal carries both the stored and the requested state.
                EXPECT_EQ(failure, AccountRepositoryError::invalidStateTransition(from, to))
                    << rawValue(from) << " -> " << rawValue(to);
                EXPECT_EQ(repository.account(id), before) << "a refused change changes nothing";
            }
        }
    }
}

TEST(InMemoryAccountRepository, UnknownAccountsAreNotFound) {
    InMemoryAccountRepository repository;
    const AccountID stranger;
    EXPECT_EQ(failureOf<AccountRepositoryError>(
                  [&] { repository.transitionAccountState(stranger, AccountState::disabled, Timestamp{1}); }),
              AccountRepositoryError::accountNotFound(stranger));
    EXPECT_FALSE(repository.account(stranger));
}

TEST(InMemoryAccountRepository, ParallelFirstSignInsOfOneKeyCreateOneAccount) {
    std::atomic<int> made{0};
    // Counts calls to the ID maker. With eight threads racing on one key, the maker must be called
    // once and only one answer may report a created account.
    InMemoryAccountRepository repository([&] {
        ++made;
        return AccountID();
    });
    std::atomic<int> created{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (repository.resolveOrCreateAccount(keyOf("same-subject"), Timestamp{1}).createdAccount) ++created;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(created.load(), 1);
    EXPECT_EQ(made.load(), 1);
}

TEST(InMemoryAccountRepository, AnswersCodeAsJsonObjectsWithEveryKeyRequired) {
    InMemoryAccountRepository repository;
    // Timestamps encode as seconds since the reference date, so 7 appears as 7.0 below.
    const auto resolved = repository.resolveOrCreateAccount(keyOf("subject-a"), Timestamp::fromSecondsSinceReferenceDate(7));
    const nlohmann::json encoded = resolved;
    EXPECT_EQ(encoded.at("account").at("state"), "active");
    EXPECT_EQ(encoded.at("account").at("updatedAt"), 7.0);
    EXPECT_EQ(encoded.at("identityLink").at("lastAuthenticatedAt"), 7.0);
    EXPECT_EQ(encoded.at("createdAccount"), true);
    EXPECT_EQ(resolvedAccountFromJson(encoded), resolved);
    EXPECT_EQ(accountRecordFromJson(encoded.at("account")), resolved.account);
    // Each top-level key is required on decode.
    for (const char* key : {"account", "identityLink", "createdAccount"}) {
        auto missing = encoded;
        missing.erase(key);
        EXPECT_THROW((void)resolvedAccountFromJson(missing), nlohmann::json::exception) << key;
    }
    auto otherState = encoded.at("account");
    // The state must use its wire spelling; the camelCase name is refused.
    otherState["state"] = "deletionPending";
    EXPECT_THROW((void)accountRecordFromJson(otherState), nlohmann::json::exception);
}
