/*
 * Tests WorkDeviceAuthorizationClientController with a scripted remote, a recording session store
 * and a recording identity remote, all appending to one shared call log. begin forwards to the
 * remote. poll first compares the given time with the authorization's expiry, then asks for the
 * status and maps it to a wait, an ending or an error. On approval it exchanges the device secret
 * for a session and saves it through the authentication adapter. Tests read the log to check which
 * calls happened and in what order, including a single revoke of the issued credential when the
 * save fails.
 */
#include "WorkDeviceAuthorizationClientController.h"

#include "IdentityHTTPTestSupport.h"
#include "WorkDeviceAuthorizationTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Error = WorkDeviceAuthorizationClientError;
using Result = WorkDeviceAuthorizationPollResult;
using Status = WorkDeviceAuthorizationStatus;
using Log = std::vector<std::string>;

// The authorization's expiry; every poll time is placed relative to it.
constexpr Timestamp expiry{1772352900.0};

// The session the remote hands back on exchange; its expiry becomes both the authorized result and
// the stored expiry.
ClientWorkDeviceSession issuedSession() {
    return ClientWorkDeviceSession{SessionID(*Uuid::parse(sessionUuid)), credential("work-credential-1"),
                                   Timestamp{1775031300.0}};
}

class WorkDeviceAuthorizationClientControllerTest : public ::testing::Test {
protected:
    // One log shared by all three recorders, so remote, store and identity entries interleave in
    // call order.
    CallLog log = makeCallLog();
    std::shared_ptr<ScriptedWorkDeviceRemote> remote = std::make_shared<ScriptedWorkDeviceRemote>(log);
    std::shared_ptr<RecordingClientSessionStore> store = std::make_shared<RecordingClientSessionStore>(log);
    std::shared_ptr<RecordingIdentityRemote> identity = std::make_shared<RecordingIdentityRemote>(log);
    WorkDeviceAuthorizationClientController controller{
        remote, std::make_shared<AppleClientAuthenticationAdapter>("com.example.login", identity, store)};
    // 7 is the authorization's poll interval, which a pending status hands back as the wait.
    ClientWorkDeviceAuthorization authorization = workDeviceAuthorization(expiry, 7);

    std::optional<AuthClientResult<Result>> poll(Timestamp now) {
        return await<AuthClientResult<Result>>([&](auto done) { controller.poll(authorization, now, std::move(done)); });
    }
    // Empty for no completion or an error, so comparing with an expected result fails rather than
    // throwing.
    static std::optional<Result> resultOf(const std::optional<AuthClientResult<Result>>& answer) {
        if (!answer || !std::holds_alternative<Result>(*answer)) return std::nullopt;
        return std::get<Result>(*answer);
    }
};

TEST_F(WorkDeviceAuthorizationClientControllerTest, BeginHandsBackTheCreatedRequestOrTheRemotesError) {
    remote->createAnswers.push_back(workDeviceAuthorization(expiry, 9));
    // Answers are consumed in order: the first begin gets the authorization, the second the 500
    // failure.
    remote->createAnswers.push_back(AuthClientFailure::of(Error::httpStatus(500)));

    const auto created = await<AuthClientResult<ClientWorkDeviceAuthorization>>(
        [&](auto done) { controller.begin("Work computer", std::move(done)); });
    const auto failed = await<AuthClientResult<ClientWorkDeviceAuthorization>>(
        [&](auto done) { controller.begin(std::nullopt, std::move(done)); });

    ASSERT_TRUE(created && std::holds_alternative<ClientWorkDeviceAuthorization>(*created));
    EXPECT_EQ(std::get<ClientWorkDeviceAuthorization>(*created).pollAfterSeconds, 9);
    EXPECT_EQ(errorOf<Error>(failed), Error::httpStatus(500));
    // The log records the name passed to create, with (none) for the absent one.
    EXPECT_EQ(*log, (Log{"create:Work computer", "create:(none)"}));
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, APollAtOrAfterTheExpiryIsExpiredWithNothingSent) {
    // Exactly at the expiry and 30 s past it both count as expired, decided without the remote.
    EXPECT_EQ(resultOf(poll(expiry)), Result::of(Result::Kind::expired));
    EXPECT_EQ(resultOf(poll(expiry.advanced(30))), Result::of(Result::Kind::expired));
    EXPECT_TRUE(log->empty());

    remote->statusAnswers.push_back(Status::pending);
    // One second before the expiry the remote is asked, and pending gives the authorization's
    // 7-second wait.
    EXPECT_EQ(resultOf(poll(expiry.advanced(-1))), Result::waiting(7));
    EXPECT_EQ(*log, (Log{"status:device-secret-1"}));
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, StatusesMapToWaitsAndEndings) {
    struct Case {
        const char* name;
        AuthClientResult<Status> answer;
        std::optional<Result> expected;
        std::optional<Error> error;
    };
    // A rate limit waits at least 5 seconds, so a 1-second retry becomes 5 while 40 is kept.
    // exchanged is an alreadyExchanged error, and remote failures pass through as they are.
    const Case cases[] = {
        {"pending", Status::pending, Result::waiting(7), std::nullopt},
        {"rate-limited 1", AuthClientFailure::of(Error::rateLimited(1)), Result::waiting(5), std::nullopt},
        {"rate-limited 40", AuthClientFailure::of(Error::rateLimited(40)), Result::waiting(40), std::nullopt},
        {"denied", Status::denied, Result::of(Result::Kind::denied), std::nullopt},
        {"cancelled", Status::cancelled, Result::of(Result::Kind::cancelled), std::nullopt},
        {"expired", Status::expired, Result::of(Result::Kind::expired), std::nullopt},
        {"exchanged", Status::exchanged, std::nullopt, Error::of(Error::Kind::alreadyExchanged)},
        {"server error", AuthClientFailure::of(Error::httpStatus(503)), std::nullopt, Error::httpStatus(503)},
        {"bad payload", AuthClientFailure::of(Error::of(Error::Kind::invalidPayload)), std::nullopt,
         Error::of(Error::Kind::invalidPayload)},
    };
    for (const auto& testCase : cases) {
        remote->statusAnswers.push_back(testCase.answer);
        const auto answer = poll(expiry.advanced(-60));
        EXPECT_EQ(resultOf(answer), testCase.expected) << testCase.name;
        EXPECT_EQ(errorOf<Error>(answer), testCase.error) << testCase.name;
    }
    // Every case made exactly one status call.
    EXPECT_EQ(std::count(log->begin(), log->end(), "status:device-secret-1"), std::ptrdiff_t(std::size(cases)));
    EXPECT_FALSE(store->session) << "nothing but an approval stores a session";
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, AnApprovalIsExchangedAndInstalledAsAWorkDeviceSession) {
    remote->statusAnswers.push_back(Status::approved);
    remote->exchangeAnswers.push_back(issuedSession());

    // Approval leads to exchange and then save, and the result carries the issued session's
    // expiry.
    EXPECT_EQ(resultOf(poll(expiry.advanced(-60))), Result::authorized(Timestamp{1775031300.0}));

    EXPECT_EQ(*log, (Log{"status:device-secret-1", "exchange:device-secret-1", "save"}));
    ASSERT_TRUE(store->session);
    EXPECT_EQ(store->session->accountID, std::nullopt) << "a work-device session belongs to no account here";
    EXPECT_EQ(store->session->sessionID, SessionID(*Uuid::parse(sessionUuid)));
    EXPECT_EQ(store->storedCredential(), "work-credential-1");
    EXPECT_EQ(store->session->expiresAt, Timestamp{1775031300.0});
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, AFailedExchangeStoresNothingAndTheNextPollAsksAgain) {
    remote->statusAnswers = {Status::approved, Status::approved};
    remote->exchangeAnswers.push_back(AuthClientFailure::of(Error::httpStatus(409)));
    remote->exchangeAnswers.push_back(issuedSession());

    // A failed exchange is returned as its error and the approval is not remembered, so the next
    // poll asks for the status again.
    EXPECT_EQ(errorOf<Error>(poll(expiry.advanced(-60))), Error::httpStatus(409));
    EXPECT_FALSE(store->session);
    EXPECT_EQ(resultOf(poll(expiry.advanced(-50))), Result::authorized(Timestamp{1775031300.0}));
    EXPECT_EQ(*log, (Log{"status:device-secret-1", "exchange:device-secret-1", "status:device-secret-1",
                         "exchange:device-secret-1", "save"}));
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, ASessionThatCannotBeStoredIsRevokedOnceAndThePollFails) {
    remote->statusAnswers.push_back(Status::approved);
    remote->exchangeAnswers.push_back(issuedSession());
    // The save fails and the revoke fails too; the poll still reports the save error, and the
    // revoke is tried once.
    store->saveError = ClientSessionStorageError::keychainStatus(-25308);
    identity->revokeFails = true;

    const auto answer = poll(expiry.advanced(-60));

    EXPECT_EQ(errorOf<ClientSessionStorageError>(answer), ClientSessionStorageError::keychainStatus(-25308));
    EXPECT_EQ(*log, (Log{"status:device-secret-1", "exchange:device-secret-1", "save", "revoke:work-credential-1"}));
}

TEST_F(WorkDeviceAuthorizationClientControllerTest, CancelNeverFails) {
    remote->cancelAnswers.push_back(std::nullopt);
    // The second answer is the scripted remote's transport failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto done = await<bool>([&](auto finish) { controller.cancel(authorization, [finish] { finish(true); }); });
        EXPECT_EQ(done, true) << attempt;
    }
    // Both attempts reached the remote with the device secret, and both still completed.
    EXPECT_EQ(*log, (Log{"cancel:device-secret-1", "cancel:device-secret-1"}));
}

}  // namespace
}  // namespace glimmets
