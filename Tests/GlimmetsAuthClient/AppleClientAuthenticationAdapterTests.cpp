/*
 * Tests AppleClientAuthenticationAdapter against a recording identity remote and session store
 * that share one call log, so each test can assert which calls happened and in what order.
 * Completing a sign-in checks the challenge's audience against the adapter's own before any call,
 * sends the adapter's own audience to the service and saves the issued session. Failures pass
 * through without revoking, except a work-device install whose save fails, which revokes the new
 * credential. Other calls are forwarded, and their results and store effects are checked.
 */
#include "AppleClientAuthenticationAdapter.h"
#include "AuthenticationTestSupport.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// All times count from here; the earlier session expires at +60 and the issued one at +3600.
const Timestamp signInTime{1'800'000'000};
const AccountID signedInAccount(*Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
const ClientSessionStorageError keychainDenied = ClientSessionStorageError::keychainStatus(-25293);
// The same name composed and decomposed: canonically equivalent, different bytes.
const std::string composedAudience = "com.zentrova.caf\u00E9";
const std::string decomposedAudience = "com.zentrova.cafe\u0301";

// Expires 300 after signInTime unless a test passes its own expiry.
IssuedIdentityVerificationChallenge challengeFor(std::string audience, Timestamp expiresAt = signInTime.advanced(300)) {
    return {IdentityVerificationChallengeID(), IdentityProvider::apple, std::move(audience),
            *IdentityVerificationNonce::make("nonce-1"), expiresAt};
}

IssuedSession issuedSession(const std::string& text = "bearer-new") {
    return {SessionID(), signedInAccount, credential(text), signInTime.advanced(3600),
            SessionClientClass::personalDevice, std::nullopt, std::nullopt};
}

ProviderAuthorizationCode code() { return *ProviderAuthorizationCode::make("provider-code"); }

// Empty both when no result arrived and when the result holds a value, so ASSERT_TRUE on it means
// a failure did come back.
template <class Value>
std::optional<AuthClientFailure> failureOf(const std::optional<AuthClientResult<Value>>& result) {
    if (!result) return std::nullopt;
    if (const auto* failure = std::get_if<AuthClientFailure>(&*result)) return *failure;
    return std::nullopt;
}

class AdapterFixture : public ::testing::Test {
protected:
    CallLog log = makeCallLog();
    std::shared_ptr<RecordingClientSessionStore> store = std::make_shared<RecordingClientSessionStore>(log);
    std::shared_ptr<RecordingIdentityRemote> remote = std::make_shared<RecordingIdentityRemote>(log);
    // The adapter's audience is the composed spelling; tests pass the decomposed one to check
    // canonical equality.
    glimmets::AppleClientAuthenticationAdapter adapter{composedAudience, remote, store};

    // A stored session expiring at +60, whose credential the tests expect to survive failed
    // operations.
    StoredClientSession earlierSession() {
        return {signedInAccount, SessionID(), credential("bearer-earlier"), signInTime.advanced(60)};
    }
    std::optional<AuthClientResult<ClientAuthenticationState>> complete(IssuedIdentityVerificationChallenge challenge) {
        return await<AuthClientResult<ClientAuthenticationState>>(
            [&](auto done) { adapter.completeSignIn(challenge, code(), std::move(done)); });
    }
    std::optional<AuthClientResult<ClientAuthenticationState>> installWorkDevice(const std::string& text) {
        return await<AuthClientResult<ClientAuthenticationState>>([&](auto done) {
            adapter.installWorkDeviceSession(SessionID(), credential(text), signInTime.advanced(60), std::move(done));
        });
    }
};

}  // namespace

namespace apple_client_authentication_adapter_tests {

using AppleClientAuthenticationAdapter = AdapterFixture;

TEST_F(AppleClientAuthenticationAdapter, RefusesAChallengeOfAnotherAudienceBeforeAnyRemoteCall) {
    // Differs in case, lacks the accent, is empty, or has a trailing space: each is refused, so
    // the match is not case-folded, trimmed or loosened beyond canonical equivalence.
    for (const std::string other : {"com.zentrova.CAF\u00C9", "com.zentrova.cafe", "", "com.zentrova.caf\u00E9 "}) {
        SCOPED_TRACE(other);
        store->session = earlierSession();
        // Cleared each round so the empty-log check below sees only this attempt's calls.
        log->clear();
        const auto failure = failureOf(complete(challengeFor(other)));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->as<IdentityVerificationChallengeError>(), IdentityVerificationChallengeError::audienceMismatch);
        EXPECT_TRUE(log->empty()) << "neither the service nor the store is called";
        EXPECT_EQ(store->storedCredential(), "bearer-earlier");
    }
}

TEST_F(AppleClientAuthenticationAdapter, CompletesWithItsOwnAudienceAndStoresTheIssuedSession) {
    remote->completeAnswer = issuedSession();
    // Canonically equal to the adapter's audience, and already expired: the service decides on expiry.
    const auto challenge = challengeFor(decomposedAudience, signInTime.advanced(-1));
    const auto result = complete(challenge);
    ASSERT_TRUE(result);
    ASSERT_TRUE(std::holds_alternative<ClientAuthenticationState>(*result));
    EXPECT_EQ(std::get<ClientAuthenticationState>(*result), ClientAuthenticationState::authenticated(signedInAccount, signInTime.advanced(3600)));
    // The service is asked with the adapter's composed audience, not the challenge's decomposed
    // bytes, and the session is saved after.
    EXPECT_EQ(*log, (std::vector<std::string>{"complete:" + composedAudience, "save"}));
    EXPECT_EQ(remote->completedChallenge, challenge.challengeID);
    EXPECT_EQ(store->storedCredential(), "bearer-new");
}

TEST_F(AppleClientAuthenticationAdapter, PassesRemoteAndStoreFailuresOnWithoutRevoking) {
    store->session = earlierSession();
    // A refusal from the service comes back unchanged, and the earlier credential stays.
    remote->completeAnswer = AuthClientFailure::of(IdentityVerificationChallengeError::challengeExpired);
    const auto refused = failureOf(complete(challengeFor(composedAudience)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->as<IdentityVerificationChallengeError>(), IdentityVerificationChallengeError::challengeExpired);
    EXPECT_EQ(store->storedCredential(), "bearer-earlier");

    // Issued but not stored: the store's error comes back, the earlier session stays, nothing is revoked.
    log->clear();
    remote->completeAnswer = issuedSession();
    store->saveError = keychainDenied;
    const auto unsaved = failureOf(complete(challengeFor(composedAudience)));
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->as<ClientSessionStorageError>(), keychainDenied);
    // No revoke entry: a failed save after a normal sign-in leaves the issued session unrevoked.
    EXPECT_EQ(*log, (std::vector<std::string>{"complete:" + composedAudience, "save"}));
    EXPECT_EQ(store->storedCredential(), "bearer-earlier");

    // With no begin answer set, the remote's reply comes back as a transport failure.
    remote->beginAnswer.reset();
    const auto begun = await<AuthClientResult<IssuedIdentityVerificationChallenge>>(
        [&](auto done) { adapter.beginSignIn(std::move(done)); });
    const auto transport = failureOf(begun);
    ASSERT_TRUE(transport);
    EXPECT_TRUE(isTransportFailure(*transport));
}

TEST_F(AppleClientAuthenticationAdapter, BeginSignInReturnsTheServicesChallengeUnchecked) {
    // Another audience and already expired: beginSignIn still returns it as is, and only the
    // completing step checks the audience.
    const auto foreign = challengeFor("org.elsewhere.client", signInTime.advanced(-100));
    remote->beginAnswer = foreign;
    const auto begun = await<AuthClientResult<IssuedIdentityVerificationChallenge>>(
        [&](auto done) { adapter.beginSignIn(std::move(done)); });
    ASSERT_TRUE(begun);
    ASSERT_TRUE(std::holds_alternative<IssuedIdentityVerificationChallenge>(*begun));
    EXPECT_EQ(std::get<IssuedIdentityVerificationChallenge>(*begun), foreign);
    EXPECT_EQ(*log, std::vector<std::string>{"begin:" + composedAudience});
}

TEST_F(AppleClientAuthenticationAdapter, AFailedWorkDeviceSaveRevokesTheNewCredentialOnceThenFails) {
    // Whether or not the revocation itself fails, the caller gets the store's error and exactly
    // one revoke of the new credential.
    for (const bool revokeFails : {false, true}) {
        SCOPED_TRACE(revokeFails ? "revocation fails too" : "revocation succeeds");
        store->session = earlierSession();
        store->saveError = keychainDenied;
        remote->revokeFails = revokeFails;
        log->clear();
        const auto failure = failureOf(installWorkDevice("bearer-work"));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->as<ClientSessionStorageError>(), keychainDenied);
        EXPECT_EQ(*log, (std::vector<std::string>{"save", "revoke:bearer-work"}));
        EXPECT_EQ(store->storedCredential(), "bearer-earlier");
    }

    // Once saving works, the work-device install stores without any revoke and reports a
    // work-device state.
    store->saveError.reset();
    log->clear();
    const auto installed = installWorkDevice("bearer-work");
    ASSERT_TRUE(installed);
    ASSERT_TRUE(std::holds_alternative<ClientAuthenticationState>(*installed));
    EXPECT_EQ(std::get<ClientAuthenticationState>(*installed).kind, ClientAuthenticationState::Kind::workDevice);
    EXPECT_EQ(*log, std::vector<std::string>{"save"});
}

TEST_F(AppleClientAuthenticationAdapter, ForwardsRestoreCredentialSignOutAndDiscardToItsController) {
    const auto signOut = [&] { return await<ClientSignOutResult>([&](auto done) { adapter.signOut(std::move(done)); }); };
    // Nothing stored: sign-out only loads and reports that the client was already a guest.
    EXPECT_EQ(signOut(), ClientSignOutResult::alreadyGuest);
    EXPECT_EQ(*log, std::vector<std::string>{"load"}) << "no revocation when nothing is stored";

    store->session = earlierSession();
    const auto restored = await<AuthClientResult<ClientAuthenticationState>>(
        [&](auto done) { adapter.restore(signInTime, std::move(done)); });
    ASSERT_TRUE(restored);
    // The restored state takes its expiry from the stored session, +60.
    EXPECT_EQ(std::get<ClientAuthenticationState>(*restored), ClientAuthenticationState::authenticated(signedInAccount, signInTime.advanced(60)));

    const auto given = await<AuthClientResult<std::optional<SessionCredential>>>(
        [&](auto done) { adapter.sessionCredential(signInTime, std::move(done)); });
    ASSERT_TRUE(given);
    const auto& value = std::get<std::optional<SessionCredential>>(*given);
    ASSERT_TRUE(value);
    EXPECT_EQ(credentialText(*value), "bearer-earlier");

    // False for a credential other than the stored one; the later sign-out still revokes
    // bearer-earlier, so nothing was discarded.
    EXPECT_EQ(await<bool>([&](auto done) { adapter.discardRejectedCredential(credential("bearer-other"), std::move(done)); }), false);
    log->clear();
    EXPECT_EQ(signOut(), ClientSignOutResult::serverRevokedAndLocalCleared);
    // Revokes on the server, then deletes locally only if the stored credential still matches.
    EXPECT_EQ(*log, (std::vector<std::string>{"load", "revoke:bearer-earlier", "deleteIfMatching:bearer-earlier"}));

    store->loadError = ClientSessionStorageError::invalidEncoding();
    const auto unreadable = failureOf(await<AuthClientResult<ClientAuthenticationState>>(
        [&](auto done) { adapter.restore(signInTime, std::move(done)); }));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->as<ClientSessionStorageError>(), ClientSessionStorageError::invalidEncoding());
    EXPECT_FALSE(unreadable->as<IdentityVerificationChallengeError>());
}

}  // namespace apple_client_authentication_adapter_tests
