/*
 * Tests DesktopAccountCoordinator against a scripted account adapter, a web presenter that holds
 * its answer until told, a fake HTTP client and a notification center whose posts are recorded.
 * The fixture builds fresh fakes and a coordinator in SetUp, and table tests call SetUp again for
 * each case. The coordinator reads its settings through settings.sources(), so a test may change
 * settings.environment after SetUp and the coordinator still sees the change. Flows answer through
 * callbacks that may fire later, so answers, presentation events, posted account changes and log
 * lines are all collected in fixture fields. Each test then checks them along with state(),
 * pendingChallenge() and lastStatusMessage().
 */
#include "AccountCoordinatorTestSupport.h"

#include "FakeHttpClient.h"
#include "Foundation/Log.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Failure = DesktopWebAppleSignInPresenter::Failure;
using Event = AccountPresentationEvent;
using Validation = DesktopAccountCoordinator::WorkDeviceSessionValidation;

const AccountID accountA = *AccountID::fromUuidString("1a2b3c4d-1111-4111-8111-111111111111");
const AccountID accountB = *AccountID::fromUuidString("22222222-2222-4222-8222-222222222222");
const SessionID workSession(*Uuid::parse("33333333-3333-4333-8333-333333333333"));
// A fixed clock. environment.now returns it, so expiry checks are repeatable. The challenge
// expires 600 seconds after it, and the signed-in states one hour after it.
const Timestamp now{1'800'000'000};

IssuedIdentityVerificationChallenge challenge() {
    return {IdentityVerificationChallengeID(*Uuid::parse("abcdef01-2345-4678-89ab-cdef01234567")), IdentityProvider::apple,
            "com.zentrova.test", *IdentityVerificationNonce::make("raw-nonce-42"), now.advanced(600)};
}
// The challenge ID written in upper case. The web request must send exactly this as its state.
constexpr const char* challengeState = "ABCDEF01-2345-4678-89AB-CDEF01234567";

ClientAuthenticationState signedInA() { return ClientAuthenticationState::authenticated(accountA, now.advanced(3600)); }
ClientAuthenticationState workDevice(Timestamp expiresAt = now.advanced(3600)) {
    return ClientAuthenticationState::workDevice(workSession, expiresAt);
}

class CoordinatorFixture : public ::testing::Test {
protected:
    ScopedTestApplication application;
    // These initializers only give the members a value; SetUp replaces each of them before every
    // test.
    std::shared_ptr<ScriptedAccountAdapter> adapter = std::make_shared<ScriptedAccountAdapter>();
    std::shared_ptr<HeldWebPresenter> presenter = std::make_shared<HeldWebPresenter>();
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    AccountSettings settings;
    GlimmetNotificationCenter center;
    // It listens on center, so it must be declared after center to be constructed after it.
    PostedAccountChanges changes{center};
    std::vector<Event> events;
    std::optional<std::string> signInAnswer;
    std::optional<std::string> consumeAnswer;
    std::string signOutAnswer;
    std::vector<std::string> logLines;
    std::shared_ptr<DesktopAccountCoordinator> coordinator;

    // Also run again by table tests, for a fresh start per case.
    void SetUp() override {
        // A table test calls SetUp again partway through. Fresh fakes and a new coordinator make
        // sure no case sees the scripted answers or pending challenge of the case before.
        adapter = std::make_shared<ScriptedAccountAdapter>();
        presenter = std::make_shared<HeldWebPresenter>();
        http = std::make_shared<FakeHttpClient>();
        settings = {};
        events.clear();
        logLines.clear();
        // The list is cleared instead of rebuilding changes, because changes stays bound to
        // center.
        changes.posts.clear();
        settings.environment["GLIMMETS_IDENTITY_BASE_URL"] = "https://identity.example.com";
        settings.environment["GLIMMETS_APPLE_SERVICES_CLIENT_ID"] = "client.test";
        settings.environment["GLIMMETS_APPLE_SERVICES_REDIRECT_URI"] = "https://identity.example.com/return";
        DesktopAccountCoordinator::Environment environment;
        environment.sources = settings.sources();
        environment.http = http;
        environment.notifications = &center;
        // The lambda captures nothing, because now is a namespace constant.
        environment.now = [] { return now; };
        coordinator = DesktopAccountCoordinator::make(adapter, presenter, environment);
        coordinator->onPresentationEvent = [this](const Event& event) { events.push_back(event); };
        // The sink captures this; TearDown clears it so that no later logging writes into a
        // fixture that no longer exists.
        setLogSink([this](std::string_view component, std::string_view message) {
            logLines.push_back(std::string(component) + ": " + std::string(message));
        });
    }
    void TearDown() override { setLogSink({}); }

    // The answers are kept by the fixture: a flow may answer after the call that began it returned.
    std::string signIn() {
        signInAnswer.reset();
        coordinator->signIn([this](std::string answer) { signInAnswer = answer; });
        // "<waiting>" comes back when the flow has not answered by the time signIn returns, for
        // example while the presenter still holds the web flow.
        return signInAnswer.value_or("<waiting>");
    }
    std::optional<std::string> consume(const std::string& code, const std::string& state) {
        // A different marker is used here because nullopt is itself a real answer, meaning the
        // callback link was not used.
        consumeAnswer = "<not answered>";
        coordinator->consumeAppleSignInCallback(code, state,
                                                [this](std::optional<std::string> answer) { consumeAnswer = answer; });
        return consumeAnswer;
    }
    std::string signOut() {
        signOutAnswer = "<waiting>";
        coordinator->signOut([this](std::string answer) { signOutAnswer = answer; });
        return signOutAnswer;
    }
    // After the restore, events, posts and adapter calls are cleared, so a test sees only what its
    // own steps cause.
    void restoreTo(ClientAuthenticationState state) {
        adapter->restoreAnswer = state;
        coordinator->restore();
        events.clear();
        changes.posts.clear();
        adapter->calls.clear();
    }
    // Starts a web sign-in that waits in the web flow.
    void startWebSignIn() {
        adapter->beginAnswer = challenge();
        coordinator->signIn([](std::string) {});
        // An ASSERT inside a void helper only leaves the helper. A failure here is recorded, but
        // the calling test goes on running.
        ASSERT_TRUE(presenter->waiting);
    }
};

// The suite carries the coordinator's name.
namespace suite {
using DesktopAccountCoordinator = CoordinatorFixture;

TEST_F(DesktopAccountCoordinator, WebSignInSendsTheChallengeAndCompletesWithTheReturnedCode) {
    adapter->beginAnswer = challenge();
    adapter->completeAnswer = signedInA();
    std::optional<std::string> text;
    coordinator->signIn([&](std::string answer) { text = answer; });

    ASSERT_EQ(presenter->requests.size(), 1u);
    EXPECT_EQ(presenter->requests[0].clientID, "client.test");
    EXPECT_EQ(presenter->requests[0].redirectURI, "https://identity.example.com/return");
    EXPECT_EQ(presenter->requests[0].state, challengeState);
    EXPECT_EQ(presenter->requests[0].nonce, "raw-nonce-42");
    EXPECT_EQ(coordinator->pendingChallenge(), challenge());
    // The presenter holds the web flow, so the sign-in has not answered yet.
    EXPECT_FALSE(text);

    // The presenter's code and the pending challenge go to the adapter's completion together, and
    // that clears the challenge.
    presenter->answer(std::string("c0de"));
    EXPECT_EQ(text, "Signed in.");
    ASSERT_EQ(adapter->completions.size(), 1u);
    EXPECT_EQ(adapter->completions[0].first, challenge());
    EXPECT_EQ(adapter->completions[0].second, "c0de");
    EXPECT_EQ(coordinator->state(), signedInA());
    EXPECT_FALSE(coordinator->pendingChallenge());
    EXPECT_EQ(events, (std::vector<Event>{Event::signInStarted(), Event::signInSucceeded(accountA)}));
    ASSERT_EQ(changes.posts.size(), 1u);
    EXPECT_EQ(changes.posts[0].object, coordinator.get());
    // A sign-in post names the coordinator as its object and carries no user info.
    EXPECT_FALSE(changes.posts[0].userInfo);
}

TEST_F(DesktopAccountCoordinator, DevelopmentModeCompletesWithTheFixedCodeWithoutAWebFlow) {
    // This is set after SetUp has built the coordinator, so the development switch is read when
    // signIn runs.
    settings.environment["GLIMMETS_DEV_ACCOUNT"] = "1";
    adapter->beginAnswer = challenge();
    adapter->completeAnswer = signedInA();

    EXPECT_EQ(signIn(), "Signed in.");
    EXPECT_TRUE(presenter->requests.empty());
    ASSERT_EQ(adapter->completions.size(), 1u);
    // Development mode completes with a fixed code of its own instead of one from the web flow.
    EXPECT_EQ(adapter->completions[0].second, "sim-grantphrase-sample");
    EXPECT_FALSE(coordinator->pendingChallenge());
    EXPECT_EQ(coordinator->state(), signedInA());
}

TEST_F(DesktopAccountCoordinator, AFailedIdentityStepIsWordedByWhetherALiveServiceIsConfigured) {
    struct Case {
        const char* name;
        bool live;
        bool beginFails;  // otherwise completing after the web flow fails
        const char* text;
        const char* category;
    };
    // The wording depends only on whether a live service is configured, not on which step failed.
    // A step fails when the fresh adapter has no scripted answer for it: begin when beginAnswer is
    // left unset, complete when completeAnswer is.
    const Case cases[] = {
        {"begin, live", true, true, "Could not verify Sign in with the account service.", "exchangeFailed"},
        {"begin, no service", false, true, "Sign in is unavailable.", "unavailable"},
        {"complete, live", true, false, "Could not verify Sign in with the account service.", "exchangeFailed"},
        {"complete, no service", false, false, "Sign in is unavailable.", "unavailable"},
    };
    for (const Case& testCase : cases) {
        SetUp();
        if (!testCase.live) settings.environment.erase("GLIMMETS_IDENTITY_BASE_URL");
        if (!testCase.beginFails) adapter->beginAnswer = challenge();
        std::optional<std::string> text;
        coordinator->signIn([&](std::string answer) { text = answer; });
        if (!testCase.beginFails) presenter->answer(std::string("c0de"));

        EXPECT_EQ(text, testCase.text) << testCase.name;
        EXPECT_EQ(events.back(), Event::signInFailed(testCase.category)) << testCase.name;
        // A failure leaves the coordinator a guest and posts no account change.
        EXPECT_EQ(coordinator->state(), ClientAuthenticationState::guest()) << testCase.name;
        EXPECT_EQ(coordinator->lastStatusMessage(), testCase.text) << testCase.name;
        EXPECT_TRUE(changes.posts.empty()) << testCase.name;
        // A failed completion after the web flow leaves the challenge for a later callback link.
        EXPECT_EQ(bool(coordinator->pendingChallenge()), !testCase.beginFails) << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, WebFlowFailuresAreWordedAndLoggedByCategoryOnly) {
    struct Case {
        const char* name;
        DesktopWebAppleSignInPresenter::Result answer;
        const char* text;
        const char* category;
        bool keepsChallenge;
        std::optional<std::string> logLine;
    };
    // A cancelled web flow keeps the challenge, so a callback link can still finish it, and logs
    // nothing. Every other failure drops the challenge and reports "appleFailed". The log line
    // names only the category, so the underlying text never reaches the log. A code with a leading
    // space counts as unusable, is never sent for completion, and is not logged.
    const Case cases[] = {
        {"cancelled", Failure::of(Failure::Kind::cancelled), "Sign in cancelled.", "cancelled", true, std::nullopt},
        {"no code", Failure::of(Failure::Kind::missingAuthorizationCode), "Sign in with Apple failed.", "appleFailed",
         false, "DesktopGlimmets: web SIWA failed category=missingAuthorizationCode"},
        {"configuration", Failure::of(Failure::Kind::invalidConfiguration), "Sign in with Apple failed.", "appleFailed",
         false, "DesktopGlimmets: web SIWA failed category=invalidConfiguration"},
        {"underlying", Failure::underlying("SecretDomainText"), "Sign in with Apple failed.", "appleFailed", false,
         "DesktopGlimmets: web SIWA failed category=underlying"},
        {"unusable code", std::string(" padded"), "Sign in with Apple failed.", "appleFailed", false, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SetUp();
        adapter->beginAnswer = challenge();
        std::optional<std::string> text;
        coordinator->signIn([&](std::string answer) { text = answer; });
        presenter->answer(testCase.answer);

        EXPECT_EQ(text, testCase.text) << testCase.name;
        EXPECT_EQ(events, (std::vector<Event>{Event::signInStarted(), Event::signInFailed(testCase.category)}))
            << testCase.name;
        EXPECT_EQ(bool(coordinator->pendingChallenge()), testCase.keepsChallenge) << testCase.name;
        EXPECT_TRUE(adapter->completions.empty()) << testCase.name;
        // Each case expects either no log line or exactly the one listed.
        EXPECT_EQ(logLines, testCase.logLine ? std::vector<std::string>{*testCase.logLine} : std::vector<std::string>{})
            << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, ACallbackLinkCompletesASignInWhoseWebFlowWasCancelled) {
    // The cancel keeps the challenge, so the callback link that follows can complete it.
    startWebSignIn();
    presenter->answer(Failure::of(Failure::Kind::cancelled));
    adapter->completeAnswer = signedInA();
    events.clear();

    // The state as a browser may give it back: in lower case.
    EXPECT_EQ(consume("c0de", "abcdef01-2345-4678-89ab-cdef01234567"), "Signed in.");
    ASSERT_EQ(adapter->completions.size(), 1u);
    EXPECT_EQ(adapter->completions[0].first, challenge());
    EXPECT_EQ(adapter->completions[0].second, "c0de");
    EXPECT_FALSE(coordinator->pendingChallenge());
    EXPECT_EQ(events, (std::vector<Event>{Event::signInSucceeded(accountA)}));
    EXPECT_EQ(changes.posts.size(), 1u);
}

TEST_F(DesktopAccountCoordinator, CallbackLinksThatAreNotUsedChangeNothing) {
    struct Case {
        const char* name;
        bool pending;
        const char* code;
        const char* state;
    };
    // Every case returns nullopt: nothing is pending, the state differs in its last digit, the
    // state or code is empty, or the code ends in a line break. The trailing line break shows that
    // codes are not trimmed before the check.
    const Case cases[] = {
        {"nothing pending", false, "c0de", challengeState},
        {"another state", true, "c0de", "ABCDEF01-2345-4678-89AB-CDEF01234568"},
        {"empty state", true, "c0de", ""},
        {"empty code", true, "", challengeState},
        {"code with a line break", true, "c0de\n", challengeState},
    };
    for (const Case& testCase : cases) {
        SetUp();
        if (testCase.pending) {
            startWebSignIn();
            presenter->answer(Failure::of(Failure::Kind::cancelled));
        }
        events.clear();
        EXPECT_EQ(consume(testCase.code, testCase.state), std::nullopt) << testCase.name;
        EXPECT_TRUE(events.empty()) << testCase.name;
        EXPECT_TRUE(adapter->completions.empty()) << testCase.name;
        // An unused link also leaves any pending challenge in place.
        EXPECT_EQ(bool(coordinator->pendingChallenge()), testCase.pending) << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, ACallbackLinkWhileSignedInAnswersTheLastStatus) {
    for (const auto& installed : {signedInA(), workDevice()}) {
        SetUp();
        restoreTo(installed);
        // Signing out first sets the last status to "Signed out.". Restoring the signed-in state
        // afterwards does not clear that status, and the callback link then returns it.
        EXPECT_EQ(signOut(), "Signed out.");
        restoreTo(installed);
        events.clear();
        EXPECT_EQ(consume("c0de", challengeState), "Signed out.") << installed.description();
        // A link that arrives while signed in does not complete anything and does not change the
        // state.
        EXPECT_EQ(coordinator->state(), installed);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(adapter->completions.empty());
    }
}

TEST_F(DesktopAccountCoordinator, AFailedCallbackCompletionDropsTheChallengeEvenWithoutALiveService) {
    settings.environment.erase("GLIMMETS_IDENTITY_BASE_URL");
    startWebSignIn();
    presenter->answer(Failure::of(Failure::Kind::cancelled));
    events.clear();

    // The callback path words a failed completion as "exchangeFailed" even without a live service,
    // unlike signIn, and it drops the challenge, so the same link afterwards is unused.
    EXPECT_EQ(consume("c0de", challengeState), "Could not verify Sign in with the account service.");
    EXPECT_EQ(events, (std::vector<Event>{Event::signInFailed("exchangeFailed")}));
    EXPECT_FALSE(coordinator->pendingChallenge());
    EXPECT_EQ(consume("c0de", challengeState), std::nullopt);
}

TEST_F(DesktopAccountCoordinator, AWebFlowReturningAfterACallbackSignedInDoesNotCompleteTwice) {
    std::optional<std::string> text;
    adapter->beginAnswer = challenge();
    adapter->completeAnswer = signedInA();
    coordinator->signIn([&](std::string answer) { text = answer; });
    // The callback link completes the sign-in while the web flow is still held.
    EXPECT_EQ(consume("c0de", challengeState), "Signed in.");

    // The late web answer causes no second completion. The original signIn callback still gets
    // "Signed in." and only one success event is sent.
    presenter->answer(std::string("other-code"));
    EXPECT_EQ(text, "Signed in.");
    EXPECT_EQ(adapter->completions.size(), 1u);
    EXPECT_EQ(events, (std::vector<Event>{Event::signInStarted(), Event::signInSucceeded(accountA)}));
}

TEST_F(DesktopAccountCoordinator, SignOutWordsEachOutcomeAndNamesWhatWasSignedIn) {
    struct Case {
        const char* name;
        ClientAuthenticationState before;
        ClientSignOutResult answer;
        const char* text;
        std::optional<GlimmetNotificationCenter::UserInfo> userInfo;
    };
    // Every sign-out that clears the local session is worded "Signed out.", even when server
    // revocation failed. The post's user info names the prior account ID or the prior work-device
    // session ID in upper case. Signing out as a guest gives "Already signed out." and no user
    // info.
    const Case cases[] = {
        {"guest", ClientAuthenticationState::guest(), ClientSignOutResult::alreadyGuest, "Already signed out.",
         std::nullopt},
        {"account", signedInA(), ClientSignOutResult::serverRevokedAndLocalCleared, "Signed out.",
         GlimmetNotificationCenter::UserInfo{{"priorAccountID", "1A2B3C4D-1111-4111-8111-111111111111"}}},
        {"revocation failed", signedInA(), ClientSignOutResult::localClearedServerRevocationFailed, "Signed out.",
         GlimmetNotificationCenter::UserInfo{{"priorAccountID", "1A2B3C4D-1111-4111-8111-111111111111"}}},
        {"work device", workDevice(), ClientSignOutResult::serverRevokedAndLocalCleared, "Signed out.",
         GlimmetNotificationCenter::UserInfo{{"priorWorkDeviceSessionID", "33333333-3333-4333-8333-333333333333"}}},
    };
    for (const Case& testCase : cases) {
        SetUp();
        restoreTo(testCase.before);
        adapter->signOutAnswer = testCase.answer;
        EXPECT_EQ(signOut(), testCase.text) << testCase.name;
        EXPECT_EQ(coordinator->state(), ClientAuthenticationState::guest()) << testCase.name;
        EXPECT_EQ(events, (std::vector<Event>{Event::signOut()})) << testCase.name;
        ASSERT_EQ(changes.posts.size(), 1u) << testCase.name;
        EXPECT_EQ(changes.posts[0].userInfo, testCase.userInfo) << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, AnUnreadableStoredSessionIsNotReportedAsSignedOut) {
    restoreTo(signedInA());
    adapter->signOutAnswer = ClientSignOutResult::localSessionUnreadable;
    // When the stored session cannot be read, the state stays as it was, and no event or post is
    // sent.
    EXPECT_EQ(signOut(), "Could not sign out. Try again.");
    EXPECT_EQ(coordinator->state(), signedInA());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changes.posts.empty());
}

TEST_F(DesktopAccountCoordinator, SignOutReplacedByANewerSessionKeepsThatSession) {
    adapter->beginAnswer = challenge();
    adapter->completeAnswer = signedInA();
    signIn();
    presenter->answer(std::string("c0de"));
    ASSERT_EQ(coordinator->lastStatusMessage(), "Signed in.");

    // After a sign-out replaced by a newer session, the coordinator restores again and reports the
    // newer account as signed in.
    adapter->signOutAnswer = ClientSignOutResult::replacedByNewerSession;
    adapter->restoreAnswer = ClientAuthenticationState::authenticated(accountB, now.advanced(60));
    EXPECT_EQ(signOut(), "Signed in.");
    EXPECT_EQ(coordinator->state().accountID, accountB);

    // The newer session went too by the time the store was read again.
    adapter->restoreAnswer = ClientAuthenticationState::guest();
    changes.posts.clear();
    // signOutAnswer is still replacedByNewerSession, but the restore now finds a guest, so the
    // result is worded as a sign-out naming account B.
    EXPECT_EQ(signOut(), "Signed out.");
    EXPECT_EQ(coordinator->state(), ClientAuthenticationState::guest());
    ASSERT_EQ(changes.posts.size(), 2u);  // the restore's, then the sign-out's with its prior account
    EXPECT_EQ(changes.posts[1].userInfo,
              (GlimmetNotificationCenter::UserInfo{{"priorAccountID", "22222222-2222-4222-8222-222222222222"}}));
}

TEST_F(DesktopAccountCoordinator, RestoreSetsTheStoredStateAndAnnouncesIt) {
    struct Case {
        const char* name;
        AuthClientResult<ClientAuthenticationState> stored;
        ClientAuthenticationState state;
        std::vector<Event> events;
    };
    // A work-device session sends no presentation event. An unreadable store falls back to guest
    // and reports a sign-out. Every case posts exactly once with no user info, and the status
    // message stays empty.
    const Case cases[] = {
        {"account", signedInA(), signedInA(), {Event::signInSucceeded(accountA)}},
        {"guest", ClientAuthenticationState::guest(), ClientAuthenticationState::guest(), {Event::signOut()}},
        {"work device", workDevice(), workDevice(), {}},
        {"unreadable", adapterFailure(), ClientAuthenticationState::guest(), {Event::signOut()}},
    };
    for (const Case& testCase : cases) {
        SetUp();
        adapter->restoreAnswer = testCase.stored;
        bool done = false;
        coordinator->restore([&] { done = true; });
        EXPECT_TRUE(done) << testCase.name;
        EXPECT_EQ(coordinator->state(), testCase.state) << testCase.name;
        EXPECT_EQ(events, testCase.events) << testCase.name;
        ASSERT_EQ(changes.posts.size(), 1u) << testCase.name;
        EXPECT_FALSE(changes.posts[0].userInfo) << testCase.name;
        EXPECT_EQ(coordinator->lastStatusMessage(), "") << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, WorkDeviceSessionCheck) {
    // Builds the JSON body of a session check answer from a session ID, a client class and an
    // expiry time.
    const auto meBody = [](const char* session, const char* clientClass, const char* expiresAt) {
        return std::string(R"({"sessionID":")") + session + R"(","clientClass":")" + clientClass +
               R"(","expiresAt":")" + expiresAt + R"("})";
    };
    constexpr const char* ours = "33333333-3333-4333-8333-333333333333";
    // now is 2027-01-15T08:00:00Z.
    struct Case {
        const char* name;
        ClientAuthenticationState state;
        bool baseURL;
        std::optional<AuthClientResult<std::optional<SessionCredential>>> stored;
        std::optional<HttpResult> answer;
        Validation::Kind expected;
        bool carriesCredential;
    };
    const auto credential = [] { return std::optional(*SessionCredential::make("work-credential")); };
    const HttpResult confirmed = HttpResponse{200, meBody(ours, "work_device", "2027-01-15T09:00:00Z")};
    // Only "confirmed" is valid. It needs a work-device state, a base URL, a stored credential and
    // a 200 answer with our session ID, the work_device class and an expiry later than now. An
    // expiry equal to now is rejected. The check is unavailable, without a credential, for a
    // personal session, a missing base URL, an unreadable store or a server error. With nothing
    // stored, it is rejected with no credential. A 401, another session or the personal class are
    // rejected and carry the credential, so the caller can discard it.
    const Case cases[] = {
        {"confirmed", workDevice(), true, credential(), confirmed, Validation::Kind::valid, false},
        {"personal session", signedInA(), true, credential(), confirmed, Validation::Kind::unavailable, false},
        {"no base URL", workDevice(), false, credential(), confirmed, Validation::Kind::unavailable, false},
        {"store unreadable", workDevice(), true, AuthClientResult<std::optional<SessionCredential>>(adapterFailure()),
         std::nullopt, Validation::Kind::unavailable, false},
        {"nothing stored", workDevice(), true, std::optional<SessionCredential>(), std::nullopt,
         Validation::Kind::rejected, false},
        {"refused", workDevice(), true, credential(), HttpResponse{401, ""}, Validation::Kind::rejected, true},
        {"server error", workDevice(), true, credential(), HttpResponse{500, ""}, Validation::Kind::unavailable, false},
        {"another session", workDevice(), true, credential(),
         HttpResponse{200, meBody("44444444-4444-4444-8444-444444444444", "work_device", "2027-01-15T09:00:00Z")},
         Validation::Kind::rejected, true},
        {"personal class", workDevice(), true, credential(),
         HttpResponse{200, meBody(ours, "personal_device", "2027-01-15T09:00:00Z")}, Validation::Kind::rejected, true},
        {"expires now", workDevice(), true, credential(),
         HttpResponse{200, meBody(ours, "work_device", "2027-01-15T08:00:00Z")}, Validation::Kind::rejected, true},
    };
    // Ties the clock constant to the times written in the answer bodies above.
    ASSERT_EQ(now.secondsSince1970, 1'800'000'000);
    for (const Case& testCase : cases) {
        SetUp();
        if (!testCase.baseURL) settings.environment.erase("GLIMMETS_IDENTITY_BASE_URL");
        restoreTo(testCase.state);
        if (testCase.stored) adapter->credentialAnswer = *testCase.stored;
        if (testCase.answer) http->enqueue(*testCase.answer);
        std::optional<Validation> validation;
        coordinator->validateWorkDeviceSession(Timestamp{1'800'000'000}, [&](Validation answer) { validation = answer; });
        // pumpUntil keeps pumping until the answer arrives, because the check may answer only
        // after the HTTP round trip.
        ASSERT_TRUE(pumpUntil([&] { return validation.has_value(); })) << testCase.name;
        EXPECT_EQ(validation->kind, testCase.expected) << testCase.name;
        EXPECT_EQ(bool(validation->credential), testCase.carriesCredential) << testCase.name;
        if (validation->credential) {
            EXPECT_EQ(credentialText(*validation->credential), "work-credential");
        }
        // The check changes nothing by itself.
        EXPECT_EQ(coordinator->state(), testCase.state) << testCase.name;
        EXPECT_TRUE(events.empty() && changes.posts.empty()) << testCase.name;
    }
}

TEST_F(DesktopAccountCoordinator, DiscardingARejectedCredentialSignsOutOnlyWhenItWasDropped) {
    for (const bool dropped : {true, false}) {
        SetUp();
        restoreTo(workDevice());
        // The adapter's answer decides whether the credential counted as dropped.
        adapter->discardAnswer = dropped;
        std::optional<bool> answer;
        coordinator->discardRejectedCredential(*SessionCredential::make("work-credential"),
                                               [&](bool result) { answer = result; });
        EXPECT_EQ(answer, dropped);
        EXPECT_EQ(adapter->discarded, std::vector<std::string>{"work-credential"});
        // Only a dropped credential signs the work device out, with one event and one post naming
        // the prior session. Otherwise nothing changes.
        EXPECT_EQ(coordinator->state(), dropped ? ClientAuthenticationState::guest() : workDevice());
        EXPECT_EQ(events, dropped ? std::vector<Event>{Event::signOut()} : std::vector<Event>{});
        ASSERT_EQ(changes.posts.size(), dropped ? 1u : 0u);
        if (dropped) {
            EXPECT_EQ(changes.posts[0].userInfo,
                      (GlimmetNotificationCenter::UserInfo{{"priorWorkDeviceSessionID", "33333333-3333-4333-8333-333333333333"}}));
        }
    }
}

TEST_F(DesktopAccountCoordinator, StatusLabelShowsOnlyAShortAccountFragment) {
    EXPECT_EQ(coordinator->accountStatusLabel(), "Not signed in");
    restoreTo(signedInA());
    // Only the first group of the account ID is shown, in upper case.
    EXPECT_EQ(coordinator->accountStatusLabel(), "Signed in (1A2B3C4D)");
    EXPECT_FALSE(coordinator->isWorkDeviceSession());
    restoreTo(workDevice());
    EXPECT_EQ(coordinator->accountStatusLabel(), "Authorized work computer");
    EXPECT_TRUE(coordinator->isWorkDeviceSession());
}

}  // namespace suite
}  // namespace
}  // namespace glimmets
