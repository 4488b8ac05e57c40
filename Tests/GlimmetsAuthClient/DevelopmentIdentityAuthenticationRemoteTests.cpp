/*
 * Tests the development identity remote and the unavailable remote. The development remote issues
 * challenges and sessions against an injected clock and keeps a bounded list of revoked
 * credentials. The unavailable remote refuses sign-in but accepts revocation. The fixture's clock
 * lambda captures the fixture, so tests move time by assigning clock between calls. Helpers wrap
 * each remote call in await and pull typed errors out of AuthClientFailure, and the adapter tests
 * run begin, complete and sign-out through AppleClientAuthenticationAdapter backed by an in-memory
 * store.
 */
#include "AppleClientAuthenticationAdapter.h"
#include "AuthenticationTestSupport.h"
#include "DevelopmentIdentityAuthenticationRemote.h"
#include "InMemoryClientSessionStore.h"
#include "UnavailableIdentityAuthenticationRemote.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// The audience the remote is built for. Tests also pass a copy differing only in letter case, and
// an unrelated value, and expect both to be refused.
const std::string audience = "com.zentrova.DesktopGlimmets";
// The same UUID, parsed from lower case and also written out in upper case; the issued
// credential's last 36 characters must equal the upper-case text.
const AccountID developmentAccount(*Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
constexpr const char* accountUpper = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";

using ChallengeResult = AuthClientResult<IssuedIdentityVerificationChallenge>;
using SessionResult = AuthClientResult<IssuedSession>;

std::optional<ChallengeResult> awaitBegin(IdentityAuthenticationRemote& remote, const std::string& asked) {
    return await<ChallengeResult>([&](auto done) { remote.beginAppleSignIn(asked, std::move(done)); });
}

std::optional<SessionResult> awaitComplete(IdentityAuthenticationRemote& remote, IdentityVerificationChallengeID id,
                                           const std::string& asked, const std::string& codeText = "provider-code") {
    return await<SessionResult>([&](auto done) {
        remote.completeAppleSignIn(id, *ProviderAuthorizationCode::make(codeText), asked, std::move(done));
    });
}

std::optional<AuthClientOutcome> awaitRevoke(IdentityAuthenticationRemote& remote, const std::string& text) {
    return await<AuthClientOutcome>([&](auto done) { remote.revoke(credential(text), std::move(done)); });
}

// Gives the error only when the result holds an AuthClientFailure, using whatever as<Error>
// yields. A success or a missing completion gives nullopt, so an expectation of a specific error
// fails in either case.
template <class Value, class Error>
std::optional<Error> errorOf(const std::optional<AuthClientResult<Value>>& result) {
    if (!result || !std::holds_alternative<AuthClientFailure>(*result)) return std::nullopt;
    return std::get<AuthClientFailure>(*result).template as<Error>();
}

std::optional<IdentityVerificationChallengeError> challengeError(const std::optional<SessionResult>& result) {
    return errorOf<IssuedSession, IdentityVerificationChallengeError>(result);
}

class DevelopmentRemoteFixture : public ::testing::Test {
protected:
    // The remote reads clock through the lambda on each call, so an advance made between calls
    // shifts every expiry computed afterwards.
    Timestamp clock{1'800'000'000};
    DevelopmentIdentityAuthenticationRemote remote{audience, developmentAccount, [this] { return clock; }};

    IssuedIdentityVerificationChallenge begin() {
        const auto result = awaitBegin(remote, audience);
        EXPECT_TRUE(result && std::holds_alternative<IssuedIdentityVerificationChallenge>(*result));
        return std::get<IssuedIdentityVerificationChallenge>(*result);
    }
    // Any failure becomes nullopt, so callers check success with EXPECT_TRUE or ASSERT_TRUE
    // without inspecting the error.
    std::optional<IssuedSession> completed(const IssuedIdentityVerificationChallenge& challenge,
                                           const std::string& codeText = "provider-code") {
        const auto result = awaitComplete(remote, challenge.challengeID, audience, codeText);
        if (!result || !std::holds_alternative<IssuedSession>(*result)) return std::nullopt;
        return std::get<IssuedSession>(*result);
    }
};

}  // namespace

namespace development_identity_authentication_remote_tests {

using DevelopmentIdentityAuthenticationRemote = DevelopmentRemoteFixture;

// The nonce is 46 characters: a 10-character prefix that stays the same across challenges, then a
// 36-character UUID. Parsing the UUID and printing it must give back the same text, which holds
// only for the upper-case hyphenated form. Expiry is 300 seconds after the clock.
TEST_F(DevelopmentIdentityAuthenticationRemote, IssuesAFiveMinuteChallengeWithAFreshMarkedNonce) {
    const auto first = begin();
    EXPECT_EQ(first.provider, IdentityProvider::apple);
    EXPECT_EQ(first.audience, audience);
    EXPECT_EQ(first.expiresAt, clock.advanced(300));
    const std::string& nonce = first.nonce.rawValue();
    ASSERT_EQ(nonce.size(), 46u);
    const auto uuid = Uuid::parse(std::string_view(nonce).substr(10));
    ASSERT_TRUE(uuid);
    EXPECT_EQ(nonce.substr(10), uuid->uuidString()) << "upper-case, hyphenated";

    const auto second = begin();
    EXPECT_NE(second.challengeID, first.challengeID);
    EXPECT_NE(second.nonce, first.nonce);
    EXPECT_EQ(second.nonce.rawValue().substr(0, 10), nonce.substr(0, 10)) << "the marker is fixed";
}

TEST_F(DevelopmentIdentityAuthenticationRemote, KeepsOneOutstandingChallengeAndUsesItUpOnCompletion) {
    EXPECT_EQ(challengeError(awaitComplete(remote, IdentityVerificationChallengeID(), audience)),
              IdentityVerificationChallengeError::challengeNotFound) << "nothing begun yet";

    // Beginning a second challenge replaces the first, so the first ID is no longer found.
    const auto replaced = begin();
    const auto active = begin();
    EXPECT_EQ(challengeError(awaitComplete(remote, replaced.challengeID, audience)),
              IdentityVerificationChallengeError::challengeNotFound);

    // Refusals leave the active challenge in place.
    EXPECT_EQ((errorOf<IssuedIdentityVerificationChallenge, IdentityVerificationChallengeError>(awaitBegin(remote, "com.other"))),
              IdentityVerificationChallengeError::audienceMismatch);
    // This differs from audience only in letter case, so a case-insensitive comparison would let
    // it through.
    EXPECT_EQ(challengeError(awaitComplete(remote, active.challengeID, "com.zentrova.desktopglimmets")),
              IdentityVerificationChallengeError::audienceMismatch);

    // Any code completes, also long after the challenge's own expiry.
    clock = clock.advanced(3600);
    EXPECT_TRUE(completed(active, "\u2603 not a real code"));
    EXPECT_EQ(challengeError(awaitComplete(remote, active.challengeID, audience)),
              IdentityVerificationChallengeError::challengeNotFound) << "used up";
}

// Expiry is counted from completion, not from begin: after the 10-second advance it is the current
// clock plus 86,400. The credential is 48 characters ending in the upper-case account UUID and is
// identical across sign-ins, while each session ID differs.
TEST_F(DevelopmentIdentityAuthenticationRemote, IssuesOneDayPersonalSessionsWithTheAccountsFixedCredential) {
    const auto challenge = begin();
    clock = clock.advanced(10);
    const auto first = completed(challenge);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->accountID, developmentAccount);
    EXPECT_EQ(first->expiresAt, clock.advanced(86'400));
    EXPECT_EQ(first->clientClass, SessionClientClass::personalDevice);
    EXPECT_FALSE(first->userLabel);
    EXPECT_FALSE(first->sourceAuthorizationID);
    const std::string text = credentialText(first->credential);
    ASSERT_EQ(text.size(), 48u);
    EXPECT_EQ(text.substr(12), accountUpper);

    const auto second = completed(begin());
    ASSERT_TRUE(second);
    EXPECT_EQ(credentialText(second->credential), text);
    EXPECT_NE(second->sessionID, first->sessionID);
}

// Each revoke succeeds with an outcome that holds no failure, and the list keeps every value in
// order, duplicates included.
TEST_F(DevelopmentIdentityAuthenticationRemote, ListsEveryRevocationInOrderWithDuplicates) {
    for (const char* text : {"bearer-a", "bearer-b", "bearer-a"}) {
        const auto outcome = awaitRevoke(remote, text);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->has_value());
    }
    EXPECT_EQ(remote.revokedCredentialValues(), (std::vector<std::string>{"bearer-a", "bearer-b", "bearer-a"}));

    const std::size_t limit = glimmets::DevelopmentIdentityAuthenticationRemote::revokedCredentialLimit;
    // After limit more revocations, exactly the last limit values remain, from bearer-0 to
    // bearer-(limit-1); the three earlier entries are dropped.
    for (std::size_t i = 0; i < limit; ++i) awaitRevoke(remote, "bearer-" + std::to_string(i));
    const auto kept = remote.revokedCredentialValues();
    ASSERT_EQ(kept.size(), limit) << "the newest are kept";
    EXPECT_EQ(kept.front(), "bearer-0");
    EXPECT_EQ(kept.back(), "bearer-" + std::to_string(limit - 1));
}

// A separate remote is made under shared ownership for the adapter. It reads the same fixture
// clock, so the expected expiry is clock plus 86,400. Sign-out through the adapter revokes exactly
// one credential, the issued one, whose tail is the account UUID.
TEST_F(DevelopmentIdentityAuthenticationRemote, CarriesTheWholeSignInRoadThroughAnAdapter) {
    auto shared = std::make_shared<glimmets::DevelopmentIdentityAuthenticationRemote>(audience, developmentAccount,
                                                                                     [this] { return clock; });
    glimmets::AppleClientAuthenticationAdapter adapter(audience, shared, std::make_shared<InMemoryClientSessionStore>());
    const auto challenge = await<ChallengeResult>([&](auto done) { adapter.beginSignIn(std::move(done)); });
    ASSERT_TRUE(challenge);
    const auto signedIn = await<AuthClientResult<ClientAuthenticationState>>([&](auto done) {
        adapter.completeSignIn(std::get<IssuedIdentityVerificationChallenge>(*challenge),
                               *ProviderAuthorizationCode::make("development"), std::move(done));
    });
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(std::get<ClientAuthenticationState>(*signedIn),
              ClientAuthenticationState::authenticated(developmentAccount, clock.advanced(86'400)));

    EXPECT_EQ(await<ClientSignOutResult>([&](auto done) { adapter.signOut(std::move(done)); }),
              ClientSignOutResult::serverRevokedAndLocalCleared);
    ASSERT_EQ(shared->revokedCredentialValues().size(), 1u);
    EXPECT_EQ(shared->revokedCredentialValues().front().substr(12), accountUpper);
}

}  // namespace development_identity_authentication_remote_tests

// Both sign-in calls fail with serviceUnavailable whatever the audience or challenge ID, while
// revoke reports no failure.
TEST(UnavailableIdentityAuthenticationRemote, RefusesEverySignInAndRevokesWithoutFailing) {
    using Failure = UnavailableIdentityAuthenticationRemote::Failure;
    UnavailableIdentityAuthenticationRemote remote;
    EXPECT_EQ((errorOf<IssuedIdentityVerificationChallenge, Failure>(awaitBegin(remote, audience))), Failure::serviceUnavailable);
    EXPECT_EQ((errorOf<IssuedSession, Failure>(awaitComplete(remote, IdentityVerificationChallengeID(), ""))),
              Failure::serviceUnavailable);
    const auto revoked = awaitRevoke(remote, "bearer-a");
    ASSERT_TRUE(revoked);
    EXPECT_FALSE(revoked->has_value());
}

// Because revoke reports no failure, sign-out through the adapter ends as
// serverRevokedAndLocalCleared and the in-memory store then loads no session.
TEST(UnavailableIdentityAuthenticationRemote, LetsASignOutClearTheSessionAsRevoked) {
    auto store = std::make_shared<InMemoryClientSessionStore>(
        StoredClientSession{developmentAccount, SessionID(), credential("bearer-a"), Timestamp{1}});
    AppleClientAuthenticationAdapter adapter(audience, std::make_shared<UnavailableIdentityAuthenticationRemote>(), store);
    EXPECT_EQ(await<ClientSignOutResult>([&](auto done) { adapter.signOut(std::move(done)); }),
              ClientSignOutResult::serverRevokedAndLocalCleared);
    EXPECT_FALSE(loadedSession(awaitLoad(*store)));
}
