/*
 * Tests DesktopAccountShellHooks, a layer over a DesktopAccountCoordinator that reports sign-in
 * state to the settings account and the presentation, keeps the sentence of a failed sign-in as a
 * problem, and checks a work-device session restored at launch. ShellAccount builds the
 * coordinator from a scripted adapter, a held web presenter, a fake HTTP client and a notification
 * center. Each test first scripts the adapter's answers, then drives the hooks. The presenter
 * holds the web step until the test answers it.
 */
#include "App/DesktopAccountShellHooks.h"

#include "../Features/Account/AccountCoordinatorTestSupport.h"
#include "FakeHttpClient.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// Its first eight hex digits, uppercased, are what the status label shows once signed in ("Signed
// in (9F8E7D6C)").
const AccountID account = *AccountID::fromUuidString("9f8e7d6c-1111-4111-8111-111111111111");
// Matches the sessionID in the "confirmed" server body of the launch-check test.
const SessionID workSession(*Uuid::parse("33333333-3333-4333-8333-333333333333"));

// hooks is declared last, so it is destroyed first, before the notification center and settings
// that its coordinator was given.
struct ShellAccount {
    ScopedTestApplication application;
    std::shared_ptr<ScriptedAccountAdapter> adapter = std::make_shared<ScriptedAccountAdapter>();
    std::shared_ptr<HeldWebPresenter> presenter = std::make_shared<HeldWebPresenter>();
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    AccountSettings settings;
    GlimmetNotificationCenter center;
    std::unique_ptr<DesktopAccountShellHooks> hooks;

    ShellAccount() {
        // With a base URL the sign-in reaches the scripted service; the second test erases it to
        // reach the unavailable path.
        settings.environment["GLIMMETS_IDENTITY_BASE_URL"] = "https://identity.example.com";
        DesktopAccountCoordinator::Environment environment;
        environment.sources = settings.sources();
        environment.http = http;
        environment.notifications = &center;
        hooks = std::make_unique<DesktopAccountShellHooks>(DesktopAccountCoordinator::make(adapter, presenter, environment));
    }
};

TEST(DesktopAccountShellHooks, SettingsAndPresentationFollowTheCoordinator) {
    ShellAccount shell;
    const auto settingsAccount = shell.hooks->settingsAccount();
    EXPECT_EQ(settingsAccount.statusLabel(), "Not signed in");
    EXPECT_FALSE(settingsAccount.isSignedIn());
    EXPECT_EQ(settingsAccount.didChangeNotification, "DesktopGlimmets.accountDidChange");

    // The adapter's answers must be in place before signIn starts, since the coordinator asks for
    // the challenge as soon as it begins; both expire 600 seconds ahead.
    shell.adapter->beginAnswer = IssuedIdentityVerificationChallenge{
        IdentityVerificationChallengeID(), IdentityProvider::apple, "com.zentrova.test",
        *IdentityVerificationNonce::make("n"), Timestamp::now().advanced(600)};
    shell.adapter->completeAnswer = ClientAuthenticationState::authenticated(account, Timestamp::now().advanced(600));
    std::optional<std::string> text;
    // The callback gets only the result sentence, and only after the presenter answers, so the
    // state in between is signingIn.
    settingsAccount.signIn([&](std::string answer) { text = answer; });
    EXPECT_EQ(shell.hooks->presentationState(), AccountPresentationState::signingIn());
    // Answering the held web step finishes the sign-in before this call returns, as the checks
    // right after it expect.
    shell.presenter->answer(std::string("c0de"));

    EXPECT_EQ(text, "Signed in.");
    EXPECT_EQ(settingsAccount.statusLabel(), "Signed in (9F8E7D6C)");
    EXPECT_TRUE(settingsAccount.isSignedIn());
    EXPECT_TRUE(shell.hooks->isSignedIn());
    EXPECT_EQ(shell.hooks->presentationState(), AccountPresentationState::signedIn(account));

    shell.hooks->signOut();
    EXPECT_FALSE(shell.hooks->isSignedIn());
    EXPECT_EQ(shell.hooks->presentationState(), AccountPresentationState::signedOut());
    // Signing out goes through to the adapter as its latest call.
    EXPECT_EQ(shell.adapter->calls.back(), "signOut");
}

// The shipped default has no identity service: the sentence the user reads is the problem the
// control centre shows, until a sign-in starts again or goes through.
TEST(DesktopAccountShellHooks, ASignInWithoutTheServiceLeavesItsSentenceAsTheProblem) {
    ShellAccount shell;
    // Erased after the coordinator is built, and the sign-in below still sees no service, so the
    // settings are read when the sign-in runs, not copied at construction.
    shell.settings.environment.erase("GLIMMETS_IDENTITY_BASE_URL");
    EXPECT_EQ(shell.hooks->signInProblem(), "");
    int finished = 0;
    // With no service the completion runs before signIn returns, so finished is already 1.
    shell.hooks->signIn([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(shell.hooks->isSignedIn());
    EXPECT_EQ(shell.hooks->signInProblem(), "Sign in is unavailable.");

    shell.adapter->beginAnswer = IssuedIdentityVerificationChallenge{
        IdentityVerificationChallengeID(), IdentityProvider::apple, "com.zentrova.test",
        *IdentityVerificationNonce::make("n"), Timestamp::now().advanced(600)};
    shell.adapter->completeAnswer = ClientAuthenticationState::authenticated(account, Timestamp::now().advanced(600));
    shell.hooks->signIn([&] { ++finished; });
    // A new sign-in clears the old sentence at once, before it has any result.
    EXPECT_EQ(shell.hooks->signInProblem(), "") << "a sign-in under way";
    shell.presenter->answer(std::string("c0de"));
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(shell.hooks->signInProblem(), "");
}

// Each case scripts the server's answer to the launch check; a missing answer means no credential
// is stored, so no request is made.
TEST(DesktopAccountShellHooks, AWorkDeviceSessionRestoredAtLaunchIsCheckedOnce) {
    struct Case {
        const char* name;
        std::optional<HttpResult> answer;  // none: nothing stored
        std::vector<std::string> callsAfterCheck;
        bool staysSignedIn;
    };
    const Case cases[] = {
        {"confirmed", HttpResponse{200, R"({"sessionID":"33333333-3333-4333-8333-333333333333",)"
                                        R"("clientClass":"work_device","expiresAt":"2099-01-01T00:00:00Z"})"},
         {}, true},
        {"refused", HttpResponse{401, ""}, {"discard"}, false},
        {"service down", HttpResponse{503, ""}, {}, true},
        {"nothing stored", std::nullopt, {"restore"}, true},
    };
    // A fresh ShellAccount per case keeps the adapter's call log and the queued HTTP answers from
    // carrying over.
    for (const Case& testCase : cases) {
        ShellAccount shell;
        shell.adapter->restoreAnswer =
            ClientAuthenticationState::workDevice(workSession, Timestamp::now().advanced(3600));
        if (testCase.answer) {
            shell.adapter->credentialAnswer = std::optional(*SessionCredential::make("work-credential"));
            shell.http->enqueue(*testCase.answer);
        }
        shell.hooks->restoreInBackground();
        // Restoring runs in the background: wait for the restore and credential calls, then drain
        // posted events so the check's outcome is applied before the asserts.
        ASSERT_TRUE(pumpUntil([&] { return shell.adapter->calls.size() >= 2; })) << testCase.name;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        // Every case begins restore, credential; a 401 adds a discard, and with nothing stored a
        // second restore follows.
        std::vector<std::string> expected{"restore", "credential"};
        expected.insert(expected.end(), testCase.callsAfterCheck.begin(), testCase.callsAfterCheck.end());
        EXPECT_EQ(shell.adapter->calls, expected) << testCase.name;
        // Exactly one check request when a credential exists, none otherwise, which is what
        // "checked once" means.
        EXPECT_EQ(shell.http->requests().size(), testCase.answer ? 1u : 0u) << testCase.name;
        // Only the refusal signs out; a 503 keeps the session, since the service being down says
        // nothing about it.
        EXPECT_EQ(shell.hooks->isSignedIn(), testCase.staysSignedIn) << testCase.name;
    }
}

}  // namespace
}  // namespace glimmets
