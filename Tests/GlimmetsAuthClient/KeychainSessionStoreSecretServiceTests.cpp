// The session store over a real Secret Service, one step per process: run only by the end-to-end script
// secret_service_session_store.sh, inside a private session bus with a keyring of its own. Without that
// script's environment every case skips, so a plain run never touches the user's keyring.

#include "KeychainSessionStore.h"
#include "SecretServiceSecureItemStore.h"
#include "SessionStoreTestSupport.h"

#include <cstdlib>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Service and account together name the single item that the steps share across processes.
constexpr const char* sessionService = "com.zentrova.DesktopGlimmets.session";
constexpr const char* sessionAccount = "application-session";
constexpr const char* accountText = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
constexpr const char* sessionText = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";
// The fractional part checks that the expiry survives the stored round trip unrounded.
constexpr double expiresAtSince1970 = 1893456000.5;

class KeychainSessionStoreSecretService : public ::testing::Test {
protected:
    // Both variables must be set, the first exactly to 1, or the case skips; the credential text
    // comes from the environment so every step process uses the same secret.
    void SetUp() override {
        const char* enabled = std::getenv("GLIMMETS_SECRET_SERVICE_STEPS");
        const char* text = std::getenv("GLIMMETS_SECRET_SERVICE_CREDENTIAL");
        if (!enabled || std::string(enabled) != "1" || !text) {
            GTEST_SKIP() << "runs only inside secret_service_session_store.sh";
        }
        credentialText = text;
        // processDefault picks the backend for the process; the cast confirms the Secret Service
        // store was chosen before any step runs.
        ASSERT_NE(dynamic_cast<SecretServiceSecureItemStore*>(SecureItemStore::processDefault().get()), nullptr)
            << "the process chose private files instead of the Secret Service";
    }

    SessionCredential credential() const { return *SessionCredential::make(credentialText); }

    std::string credentialText;
    glimmets::KeychainSessionStore store{sessionService, sessionAccount};
};

}  // namespace

// First step: clears any leftover item so the first save is an add, then saves the same session
// twice.
TEST_F(KeychainSessionStoreSecretService, SavesASessionForTheNextProcess) {
    const auto cleared = awaitDelete(store);
    ASSERT_TRUE(cleared);
    ASSERT_FALSE(cleared->has_value());
    const StoredClientSession session{AccountID::fromUuidString(accountText), SessionID(*Uuid::parse(sessionText)),
                                      credential(), Timestamp{expiresAtSince1970}};
    const auto saved = awaitSave(store, session);
    ASSERT_TRUE(saved);
    // The message shows the failed save's status, or 0 when it succeeded.
    EXPECT_FALSE(saved->has_value()) << "status " << (saved->has_value() ? (*saved)->status : 0);
    // A second save goes through the update of the item the first one added.
    const auto again = awaitSave(store, session);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->has_value());
}

// Runs in a later process and depends on the save step having left the item in place.
TEST_F(KeychainSessionStoreSecretService, LoadsTheSessionTheLastProcessSaved) {
    const auto loaded = loadedSession(awaitLoad(store));
    ASSERT_TRUE(loaded) << "nothing was stored by the last process";
    EXPECT_EQ(loaded->accountID, AccountID::fromUuidString(accountText));
    EXPECT_EQ(loaded->sessionID, SessionID(*Uuid::parse(sessionText)));
    // EXPECT_TRUE rather than EXPECT_EQ keeps the credential text out of any failure message.
    EXPECT_TRUE(credentialText == glimmets::testsupport::credentialText(loaded->credential));
    EXPECT_EQ(loaded->expiresAt, Timestamp{expiresAtSince1970});
}

// Must run before the matching delete; a different credential answers false and leaves the item
// for that step.
TEST_F(KeychainSessionStoreSecretService, KeepsTheSessionWhenDeletingWithAnotherCredential) {
    const auto removed = awaitDeleteIfMatching(store, *SessionCredential::make("another-bearer"));
    ASSERT_TRUE(removed);
    ASSERT_TRUE(std::holds_alternative<bool>(*removed));
    EXPECT_FALSE(std::get<bool>(*removed));
    EXPECT_TRUE(loadedSession(awaitLoad(store)));
}

// Last step: the stored credential matches, so the item is removed and the next load finds
// nothing.
TEST_F(KeychainSessionStoreSecretService, DeletesTheSessionWithItsOwnCredential) {
    const auto removed = awaitDeleteIfMatching(store, credential());
    ASSERT_TRUE(removed);
    ASSERT_TRUE(std::holds_alternative<bool>(*removed));
    EXPECT_TRUE(std::get<bool>(*removed));
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
}
