/*
 * Checks the in-memory session store through the same await helpers used for the secure store:
 * load, save, delete and deleteIfMatching, each waited on for one main-thread completion. One test
 * builds the store with an initial session and removes it with that session's credential. The
 * other starts empty and walks through replacement, credential comparison and repeated deletion.
 */
#include "InMemoryClientSessionStore.h"
#include "SessionStoreTestSupport.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Only the credential text varies; the identifiers and the expiry stay fixed, so loads are told
// apart by their credential.
StoredClientSession session(const std::string& credentialText) {
    return {AccountID(), SessionID(), *SessionCredential::make(credentialText), Timestamp{2000000000}};
}

}  // namespace

TEST(InMemoryClientSessionStore, StartsWithItsInitialSessionAndForgetsItOnTheSameCredential) {
    const auto initial = session("bearer-initial");
    InMemoryClientSessionStore store(initial);
    const auto loaded = loadedSession(awaitLoad(store));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accountID, initial.accountID);
    EXPECT_EQ(credentialText(loaded->credential), "bearer-initial");

    const auto removed = awaitDeleteIfMatching(store, initial.credential);
    ASSERT_TRUE(removed);
    EXPECT_EQ(std::get<bool>(*removed), true);
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
}

TEST(InMemoryClientSessionStore, ReplacesDeletesAndComparesCredentialsLikeTheSecureStore) {
    InMemoryClientSessionStore store;
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
    const auto emptyMatch = awaitDeleteIfMatching(store, *SessionCredential::make("bearer"));
    ASSERT_TRUE(emptyMatch);
    EXPECT_EQ(std::get<bool>(*emptyMatch), false);

    ASSERT_TRUE(awaitSave(store, session("first")));
    // A second save replaces the first rather than keeping both.
    ASSERT_TRUE(awaitSave(store, session("caf\u00E9")));
    EXPECT_EQ(credentialText(loadedSession(awaitLoad(store))->credential), "caf\u00E9");

    const auto other = awaitDeleteIfMatching(store, *SessionCredential::make("first"));
    ASSERT_TRUE(other);
    EXPECT_EQ(std::get<bool>(*other), false);
    EXPECT_TRUE(loadedSession(awaitLoad(store)));
    // A decomposed e plus combining acute matches the stored precomposed text, so the comparison
    // treats canonically equivalent text as equal rather than comparing bytes.
    const auto equivalent = awaitDeleteIfMatching(store, *SessionCredential::make("cafe\u0301"));
    ASSERT_TRUE(equivalent);
    EXPECT_EQ(std::get<bool>(*equivalent), true);

    ASSERT_TRUE(awaitSave(store, session("again")));
    const auto deleted = awaitDelete(store);
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->has_value());
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
    // Deleting an already empty store still succeeds with no error.
    const auto deletedAgain = awaitDelete(store);
    ASSERT_TRUE(deletedAgain);
    EXPECT_FALSE(deletedAgain->has_value());
}
