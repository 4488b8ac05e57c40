/*
 * Tests the client authentication controller with a recording session store and identity remote
 * that write to one shared call log, so each test checks both the outcome and the exact order of
 * store and service calls. Restore and credential lookups load the stored record and compare its
 * expiry with a given moment; they remove expired records through a conditional delete and load
 * again afterwards. Sign-out revokes first and then deletes only the credential it revoked. Store
 * errors injected into the fake come back unchanged, and arrivingBeforeDelete stands in for a
 * second operation saving a newer session between a load and its delete.
 */
#include "AuthenticationTestSupport.h"
#include "ClientAuthenticationController.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

const Timestamp now{1'800'000'000};
const AccountID accountID(*Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
const SessionID sessionID(*Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"));
// Two distinct store errors, so a test can tell which injected failure was passed through; the
// status number serves only for equality checks.
const ClientSessionStorageError unreadable = ClientSessionStorageError::invalidEncoding();
const ClientSessionStorageError denied = ClientSessionStorageError::keychainStatus(-25293);

// Either identifier may be absent. Every record defaults to the credential text bearer-old, and
// expected call logs such as deleteIfMatching:bearer-old depend on that default.
StoredClientSession stored(std::optional<AccountID> account, std::optional<SessionID> session, Timestamp expiresAt,
                           const std::string& text = "bearer-old") {
    return {account, session, credential(text), expiresAt};
}

// One minute either side of now. The restore cases show that an expiry of later is still valid,
// while earlier, or exactly now, counts as expired.
const Timestamp later = now.advanced(60);
const Timestamp earlier = now.advanced(-60);

// Runs restore at the given moment. An empty optional is what describe reports as no completion.
std::optional<ClientAuthenticationStateResult> awaitRestore(const ClientAuthenticationController& controller,
                                                            Timestamp at = now) {
    return await<ClientAuthenticationStateResult>([&](auto done) { controller.restore(at, std::move(done)); });
}

// Credential lookups always run at now, so the record's expiry alone decides whether it is still
// valid.
std::optional<ClientCredentialResult> awaitCredential(const ClientAuthenticationController& controller) {
    return await<ClientCredentialResult>([&](auto done) { controller.credential(now, std::move(done)); });
}

// The revoker goes to signOut itself rather than to the controller, which holds only the store.
std::optional<ClientSignOutResult> awaitSignOut(const ClientAuthenticationController& controller,
                                                std::shared_ptr<ClientSessionRevoking> revoker) {
    return await<ClientSignOutResult>([&](auto done) { controller.signOut(revoker, std::move(done)); });
}

// Reduces a restore result to text so expectations compare strings: the state's description, or a
// fixed marker for a missing completion or for any store error.
std::string describe(const std::optional<ClientAuthenticationStateResult>& result) {
    if (!result) return "no completion";
    if (const auto* state = std::get_if<ClientAuthenticationState>(&*result)) return state->description();
    return "store error";
}

// Folds four outcomes into one optional string: markers for no completion and for a store error,
// the credential text when one is handed out, and nullopt when none is.
std::optional<std::string> credentialOf(const std::optional<ClientCredentialResult>& result) {
    if (!result) return "no completion";
    if (std::holds_alternative<ClientSessionStorageError>(*result)) return "store error";
    const auto& given = std::get<std::optional<SessionCredential>>(*result);
    return given ? std::optional(credentialText(*given)) : std::nullopt;
}

// The store and the revoker write to the same log, so one vector shows how load, revoke and delete
// calls interleave.
class ControllerFixture : public ::testing::Test {
protected:
    CallLog log = makeCallLog();
    std::shared_ptr<RecordingClientSessionStore> store = std::make_shared<RecordingClientSessionStore>(log);
    std::shared_ptr<RecordingIdentityRemote> revoker = std::make_shared<RecordingIdentityRemote>(log);
    ClientAuthenticationController controller{store};
};

}  // namespace

namespace client_authentication_controller_tests {

using ClientAuthenticationController = ControllerFixture;

TEST_F(ClientAuthenticationController, RestoresEachKindOfStoredRecordWithoutAskingTheService) {
    struct Case {
        const char* name;
        std::optional<StoredClientSession> record;
        ClientAuthenticationState expected;
        bool keptAfterwards;
    };
    // A record with an account ID maps to authenticated whether or not it has a session ID, and
    // one with only a session ID maps to workDevice. An expiry exactly at now counts as expired
    // for both kinds, and every invalid record is removed.
    const Case cases[] = {
        {"nothing stored", std::nullopt, ClientAuthenticationState::guest(), false},
        {"personal", stored(accountID, sessionID, later), ClientAuthenticationState::authenticated(accountID, later), true},
        {"account only", stored(accountID, std::nullopt, later), ClientAuthenticationState::authenticated(accountID, later), true},
        {"work device", stored(std::nullopt, sessionID, later), ClientAuthenticationState::workDevice(sessionID, later), true},
        {"neither identifier", stored(std::nullopt, std::nullopt, later), ClientAuthenticationState::guest(), false},
        {"expired", stored(accountID, sessionID, earlier), ClientAuthenticationState::guest(), false},
        {"expires this moment", stored(accountID, sessionID, now), ClientAuthenticationState::guest(), false},
        {"work device expires this moment", stored(std::nullopt, sessionID, now), ClientAuthenticationState::guest(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same controller and store serve every case, so each case overwrites the record and
        // clears the log; the revoke check then sees only this case's calls.
        store->session = c.record;
        log->clear();
        const auto result = awaitRestore(controller);
        EXPECT_EQ(describe(result), c.expected.description());
        EXPECT_EQ(store->session.has_value(), c.keptAfterwards);
        // rfind from position 0 is a prefix test: any logged call beginning with revoke fails the
        // case.
        for (const auto& call : *log) EXPECT_NE(call.rfind("revoke", 0), 0u) << "restore never contacts the service";
    }
}

// During the conditional delete the store swaps in bearer-new, so deleteIfMatching:bearer-old
// removes nothing. The second load in the expected log shows the controller reads again and
// returns the newer session rather than guest.
TEST_F(ClientAuthenticationController, ReturnsASessionSavedWhileItRemovesAnExpiredOne) {
    const auto newer = stored(accountID, sessionID, later, "bearer-new");

    store->session = stored(accountID, sessionID, earlier);
    store->arrivingBeforeDelete = newer;
    EXPECT_EQ(describe(awaitRestore(controller)), ClientAuthenticationState::authenticated(accountID, later).description());
    EXPECT_EQ(*log, (std::vector<std::string>{"load", "deleteIfMatching:bearer-old", "load"}));
    EXPECT_EQ(store->storedCredential(), "bearer-new");

    // The same race, this time through credential(). The hook must be re-armed because
    // deleteIfMatching reset it on the first run.
    log->clear();
    store->session = stored(accountID, sessionID, earlier);
    store->arrivingBeforeDelete = newer;
    EXPECT_EQ(credentialOf(awaitCredential(controller)), "bearer-new");
    EXPECT_EQ(*log, (std::vector<std::string>{"load", "deleteIfMatching:bearer-old", "load"}));
    EXPECT_EQ(store->storedCredential(), "bearer-new");
}

// Unlike restore, credential() ignores identifiers: a record with neither ID still yields its
// credential and is kept, and only expiry decides whether a record is removed.
TEST_F(ClientAuthenticationController, HandsOutAValidCredentialWhateverItsIdentifiers) {
    struct Case {
        const char* name;
        std::optional<StoredClientSession> record;
        std::optional<std::string> expected;
        bool keptAfterwards;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, false},
        {"personal", stored(accountID, sessionID, later), "bearer-old", true},
        {"neither identifier", stored(std::nullopt, std::nullopt, later), "bearer-old", true},
        {"expires this moment", stored(accountID, sessionID, now), std::nullopt, false},
        {"expired work device", stored(std::nullopt, sessionID, earlier), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->session = c.record;
        EXPECT_EQ(credentialOf(awaitCredential(controller)), c.expected);
        EXPECT_EQ(store->session.has_value(), c.keptAfterwards);
    }
}

TEST_F(ClientAuthenticationController, PassesStoreErrorsOnUnchanged) {
    const auto expectStoreError = [&](ClientSessionStorageError expected) {
        const auto restored = awaitRestore(controller);
        ASSERT_TRUE(restored);
        // std::get throws if the result holds a state instead of the store error, so a wrongly
        // successful restore also fails here.
        EXPECT_EQ(std::get<ClientSessionStorageError>(*restored), expected);
        const auto given = awaitCredential(controller);
        ASSERT_TRUE(given);
        EXPECT_EQ(std::get<ClientSessionStorageError>(*given), expected);
    };
    store->loadError = unreadable;
    expectStoreError(unreadable);

    // Removing an expired session fails.
    store->loadError.reset();
    // The load now succeeds, and the record is expired, so the controller tries to delete it; the
    // injected delete error becomes the result of both restore and credential.
    store->deleteError = denied;
    store->session = stored(accountID, sessionID, earlier);
    expectStoreError(denied);

    // The failed delete left the expired bearer-old record in the store, and a failing save must
    // not replace it.
    store->saveError = denied;
    const auto installed = await<ClientAuthenticationStateResult>(
        [&](auto done) { controller.installWorkDevice(SessionID(), credential("bearer-new"), later, std::move(done)); });
    ASSERT_TRUE(installed);
    EXPECT_EQ(std::get<ClientSessionStorageError>(*installed), denied);
    EXPECT_EQ(store->storedCredential(), "bearer-old") << "a failed save leaves the earlier session";
}

// The issued session also carries a client class, a label and an authorization ID; the test checks
// that the stored record has the account, session, credential and expiry.
TEST_F(ClientAuthenticationController, InstallKeepsOnlyTheAccountSessionCredentialAndExpiry) {
    IssuedSession issued{sessionID, accountID, credential("bearer-issued"), earlier,
                         SessionClientClass::workDevice, "Front desk", WorkDeviceAuthorizationID()};
    const auto installed = await<ClientAuthenticationStateResult>(
        [&](auto done) { controller.install(issued, std::move(done)); });
    EXPECT_EQ(describe(installed), ClientAuthenticationState::authenticated(accountID, earlier).description())
        << "the expiry is not compared with any clock";
    ASSERT_TRUE(store->session);
    EXPECT_EQ(store->session->accountID, accountID);
    EXPECT_EQ(store->session->sessionID, sessionID);
    EXPECT_EQ(store->session->expiresAt, earlier);
    EXPECT_EQ(store->storedCredential(), "bearer-issued");

    // Restore at now finds the installed expiry of earlier already past, deletes the record and
    // reports guest.
    EXPECT_EQ(describe(awaitRestore(controller)), ClientAuthenticationState::guest().description());
    EXPECT_FALSE(store->session);

    // installWorkDevice stores no account ID, so the record maps to workDevice both on install and
    // on a later restore.
    const auto workDevice = await<ClientAuthenticationStateResult>(
        [&](auto done) { controller.installWorkDevice(sessionID, credential("bearer-work"), later, std::move(done)); });
    EXPECT_EQ(describe(workDevice), ClientAuthenticationState::workDevice(sessionID, later).description());
    ASSERT_TRUE(store->session);
    EXPECT_FALSE(store->session->accountID);
    EXPECT_EQ(store->session->sessionID, sessionID);
    EXPECT_EQ(describe(awaitRestore(controller)), ClientAuthenticationState::workDevice(sessionID, later).description());
}

TEST_F(ClientAuthenticationController, SignsOutByRevokingFirstAndRemovingOnlyWhatItRevoked) {
    struct Case {
        const char* name;
        std::function<void(RecordingClientSessionStore&, RecordingIdentityRemote&)> arrange;
        ClientSignOutResult expected;
        std::vector<std::string> calls;
        std::optional<std::string> storedAfterwards;
    };
    const auto old = stored(accountID, sessionID, later);
    // Whenever a record loads, revoke comes before the conditional delete, even for an expired
    // record. A failed revoke still clears locally. A delete that removes nothing and a delete
    // that fails both report replacedByNewerSession and leave whatever the store holds. An
    // unreadable store stops after load.
    const Case cases[] = {
        {"nothing stored", [](auto& s, auto&) { s.session.reset(); }, ClientSignOutResult::alreadyGuest, {"load"}, std::nullopt},
        {"revoked and removed", [&](auto& s, auto&) { s.session = old; },
         ClientSignOutResult::serverRevokedAndLocalCleared,
         {"load", "revoke:bearer-old", "deleteIfMatching:bearer-old"}, std::nullopt},
        {"an expired session is revoked too", [&](auto& s, auto&) { s.session = stored(std::nullopt, sessionID, earlier); },
         ClientSignOutResult::serverRevokedAndLocalCleared,
         {"load", "revoke:bearer-old", "deleteIfMatching:bearer-old"}, std::nullopt},
        {"revocation fails", [&](auto& s, auto& r) { s.session = old; r.revokeFails = true; },
         ClientSignOutResult::localClearedServerRevocationFailed,
         {"load", "revoke:bearer-old", "deleteIfMatching:bearer-old"}, std::nullopt},
        {"newer session saved meanwhile",
         [&](auto& s, auto&) { s.session = old; s.arrivingBeforeDelete = stored(accountID, SessionID(), later, "bearer-new"); },
         ClientSignOutResult::replacedByNewerSession,
         {"load", "revoke:bearer-old", "deleteIfMatching:bearer-old"}, "bearer-new"},
        {"delete fails", [&](auto& s, auto&) { s.session = old; s.deleteError = denied; },
         ClientSignOutResult::replacedByNewerSession,
         {"load", "revoke:bearer-old", "deleteIfMatching:bearer-old"}, "bearer-old"},
        {"store unreadable", [&](auto& s, auto&) { s.session = old; s.loadError = unreadable; },
         ClientSignOutResult::localSessionUnreadable, {"load"}, "bearer-old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store, remote and controller, all on the shared log, so flags and
        // records from one case cannot reach the next.
        auto caseStore = std::make_shared<RecordingClientSessionStore>(log);
        auto caseRevoker = std::make_shared<RecordingIdentityRemote>(log);
        c.arrange(*caseStore, *caseRevoker);
        // Cleared after arrange so the comparison covers only the calls that sign-out makes.
        log->clear();
        const auto result = awaitSignOut(glimmets::ClientAuthenticationController(caseStore), caseRevoker);
        ASSERT_TRUE(result);
        EXPECT_EQ(toString(*result), toString(c.expected));
        EXPECT_EQ(*log, c.calls);
        EXPECT_EQ(caseStore->storedCredential(), c.storedAfterwards);
    }
}

// discardRejectedCredential reports true only when it actually removed the stored record. A
// different credential and a failing delete both give false and leave bearer-old; the matching
// text removes it, and restore then gives guest.
TEST_F(ClientAuthenticationController, DiscardsARejectedCredentialOnlyWhileItIsStored) {
    store->session = stored(accountID, sessionID, later);
    auto discard = [&](const std::string& text) {
        return await<bool>([&](auto done) { controller.discardRejectedCredential(credential(text), std::move(done)); });
    };
    EXPECT_EQ(discard("bearer-other"), false);
    EXPECT_EQ(store->storedCredential(), "bearer-old");

    store->deleteError = denied;
    EXPECT_EQ(discard("bearer-old"), false);
    EXPECT_EQ(store->storedCredential(), "bearer-old");

    store->deleteError.reset();
    EXPECT_EQ(discard("bearer-old"), true);
    EXPECT_FALSE(store->session);
    EXPECT_EQ(describe(awaitRestore(controller)), ClientAuthenticationState::guest().description());
}

}  // namespace client_authentication_controller_tests
