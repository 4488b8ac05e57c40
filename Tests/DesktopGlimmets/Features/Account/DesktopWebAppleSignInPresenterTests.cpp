/*
 * Tests the web-based authorization presenter, the desktop web-auth session it drives, and the
 * native presenter. ScriptedSessions stands in for the session factory. It records each session
 * the presenter builds, with its request and completion, so a test can inspect the outgoing
 * address and then end the flow by calling the stored completion. PresenterFixture issues one
 * request per call and keeps the single result. SessionFixture builds a real DesktopWebAuthSession
 * with an injected browser opener and a WebAuthCallbackRouter, so tests offer callback links
 * through the router and watch the completion. The last test calls the native presenter's delegate
 * methods twice to show its continuation runs once.
 */
#include "Features/Account/DesktopAppleSignInPresenter.h"
#include "Features/Account/DesktopWebAppleSignInPresenter.h"
#include "Features/Account/DesktopWebAuthSession.h"
#include "Foundation/Url.h"
#include "ScopedTestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using Presenter = DesktopWebAppleSignInPresenter;
using Failure = Presenter::Failure;

// Sessions the presenter made; the test ends them.
struct ScriptedSessions {
    // Scripted session: it keeps the request and completion the presenter handed over, and start
    // reports the flag copied at creation, so no browser or window is involved.
    struct Session final : WebAuthSession {
        Request request;
        Completion completion;
        bool startSucceeds = true;
        bool start() override { return startSucceeds; }
    };
    // Pointers to every session made, in order; ownership passes to the factory's caller through
    // the returned unique_ptr, so each pointer is only usable while that owner keeps the session.
    std::vector<Session*> made;
    // Copied into each new session when it is made, so changing it affects only sessions made
    // afterwards.
    bool startSucceeds = true;

    // The lambda captures this, so ScriptedSessions must outlive every factory copy; the fixture
    // declares sessions before presenter, so it is built first and destroyed last.
    WebAuthSessionFactory factory() {
        return [this](WebAuthSession::Request request, WebAuthSession::Completion completion) {
            auto session = std::make_unique<Session>();
            session->request = std::move(request);
            session->completion = std::move(completion);
            session->startSucceeds = startSucceeds;
            made.push_back(session.get());
            return std::unique_ptr<WebAuthSession>(std::move(session));
        };
    }
    // Ends the last session; it may be gone afterwards.
    void end(std::optional<std::string> url, std::optional<WebAuthSessionError> error) {
        // The completion is copied out before it is called, because the presenter may destroy the
        // session during the call, and with it the member being run.
        auto completion = made.back()->completion;
        completion(std::move(url), std::move(error));
    }
};

std::map<std::string, std::string> queryOf(const std::string& url, std::vector<std::string>* names = nullptr) {
    std::map<std::string, std::string> values;
    const auto parsed = Url::parse(url);
    for (const auto& item : parsed->queryItems()) {
        values[item.name] = item.value.value_or("<none>");
        if (names) names->push_back(item.name);
    }
    return values;
}

class PresenterFixture : public ::testing::Test {
protected:
    testsupport::ScopedTestApplication application;
    ScriptedSessions sessions;
    // Initialised after application and sessions because members follow declaration order, and the
    // factory needs sessions to exist.
    Presenter presenter{sessions.factory(), "https://provider.example/auth/authorize"};
    // Empty until the presenter answers; looping tests reset it before each request.
    std::optional<Presenter::Result> result;

    // The redirect address carries its own query, including a valueless item, so a test can check
    // that it travels as one parameter and comes back intact.
    void request(const std::string& nonce = "raw nonce") {
        presenter.requestAuthorizationCode("client id", "https://identity.example.com/return?x=1&y", "STATE-1", nonce,
                                           [this](Presenter::Result answer) { result = std::move(answer); });
    }
};

// The suites carry the types' names.
namespace suite {
using DesktopWebAppleSignInPresenter = PresenterFixture;

TEST_F(DesktopWebAppleSignInPresenter, TheAuthorizationAddressCarriesExactlyTheSevenItemsAndOnlyTheNonceHash) {
    request("raw nonce");
    ASSERT_EQ(sessions.made.size(), 1u);
    const auto& sent = sessions.made[0]->request;
    EXPECT_TRUE(sent.url.starts_with("https://provider.example/auth/authorize?"));
    EXPECT_EQ(sent.callbackScheme, "desktopglimmets");
    EXPECT_EQ(sent.expectedState, "STATE-1");
    EXPECT_NE(sent.anchor, nullptr);
    // The raw nonce must appear nowhere in the address; only its hash is sent.
    EXPECT_EQ(sent.url.find("raw"), std::string::npos);

    std::vector<std::string> names;
    const auto query = queryOf(sent.url, &names);
    // The names vector keeps items in their order of appearance, so this pins both the set of
    // names and their sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"client_id", "redirect_uri", "response_type", "response_mode", "scope",
                                               "state", "nonce"}));
    EXPECT_EQ(query.at("client_id"), "client id");
    // The redirect address comes back whole, with its own ? and & characters, so they were encoded
    // rather than splitting the outer query.
    EXPECT_EQ(query.at("redirect_uri"), "https://identity.example.com/return?x=1&y");
    EXPECT_EQ(query.at("response_type"), "code");
    EXPECT_EQ(query.at("response_mode"), "form_post");
    EXPECT_EQ(query.at("scope"), "name email");
    EXPECT_EQ(query.at("state"), "STATE-1");
    EXPECT_EQ(query.at("nonce"), Presenter::sha256HexUTF8("raw nonce"));
    // The session stays open until its completion is called.
    EXPECT_TRUE(presenter.hasOpenSession());
}

TEST_F(DesktopWebAppleSignInPresenter, NonceHashIsLowerCaseHexOfTheUtf8Bytes) {
    // Two fixed digests pin the exact output, including letter case. The third input has non-ASCII
    // letters, so only its shape is checked: 64 lowercase hex digits, two for each byte of the
    // 32-byte digest.
    EXPECT_EQ(Presenter::sha256HexUTF8(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Presenter::sha256HexUTF8("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string hash = Presenter::sha256HexUTF8("Grüße");
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(DesktopWebAppleSignInPresenter, TheCodeIsTheFirstExactNonEmptyCodeItem) {
    struct Case {
        const char* url;
        std::optional<std::string> code;  // none: missingAuthorizationCode
    };
    // Only the exact lower-case name code with a non-empty value counts. Code, code= and a bare
    // code all give missingAuthorizationCode, as does a link with no code item. With two code
    // items the first wins, and %20 is decoded to a space.
    const Case cases[] = {
        {"desktopglimmets://siwa/callback?code=c0de&state=STATE-1", "c0de"},
        {"desktopglimmets://siwa/callback?state=STATE-1&code=first&code=second", "first"},
        {"desktopglimmets://siwa/callback?Code=c0de&state=STATE-1", std::nullopt},
        {"desktopglimmets://siwa/callback?code=&state=STATE-1", std::nullopt},
        {"desktopglimmets://siwa/callback?code&state=STATE-1", std::nullopt},
        {"desktopglimmets://siwa/callback?state=STATE-1", std::nullopt},
        {"desktopglimmets://siwa/callback?code=a%20b", "a b"},
    };
    for (const Case& testCase : cases) {
        result.reset();
        // Each case opens a fresh flow, and sessions.end acts on the most recent session.
        request();
        sessions.end(testCase.url, std::nullopt);
        ASSERT_TRUE(result) << testCase.url;
        if (testCase.code) EXPECT_EQ(*result, Presenter::Result(*testCase.code)) << testCase.url;
        else EXPECT_EQ(*result, Presenter::Result(Failure::of(Failure::Kind::missingAuthorizationCode))) << testCase.url;
        // Every completion closes the flow, whatever its outcome.
        EXPECT_FALSE(presenter.hasOpenSession());
    }
}

TEST_F(DesktopWebAppleSignInPresenter, SessionErrorsBecomeCancelledOrUnderlyingWithTheDomain) {
    struct Case {
        WebAuthSessionError error;
        Presenter::Result expected;
    };
    // Only code 1 in webAuthSessionErrorDomain maps to cancelled; any other code or domain becomes
    // underlying, carrying only the domain text.
    const Case cases[] = {
        {{std::string(webAuthSessionErrorDomain), 1}, Failure::of(Failure::Kind::cancelled)},
        {{std::string(webAuthSessionErrorDomain), 2}, Failure::underlying(std::string(webAuthSessionErrorDomain))},
        {{"OtherDomain", 1}, Failure::underlying("OtherDomain")},
    };
    for (const Case& testCase : cases) {
        result.reset();
        request();
        sessions.end(std::nullopt, testCase.error);
        EXPECT_EQ(result, testCase.expected) << testCase.error.domain << " " << testCase.error.code;
    }
    // Neither an address nor an error.
    result.reset();
    request();
    // A completion with neither an address nor an error is treated like a link without a code.
    sessions.end(std::nullopt, std::nullopt);
    EXPECT_EQ(result, Presenter::Result(Failure::of(Failure::Kind::missingAuthorizationCode)));
}

TEST_F(DesktopWebAppleSignInPresenter, ASessionThatDoesNotStartFailsAtOnce) {
    // With start returning false, the failure is reported synchronously from
    // requestAuthorizationCode and no session remains open.
    sessions.startSucceeds = false;
    request();
    EXPECT_EQ(result, Presenter::Result(Failure::underlying("sessionStartFailed")));
    EXPECT_FALSE(presenter.hasOpenSession());
}

TEST_F(DesktopWebAppleSignInPresenter, AnEndpointThatIsNoAddressIsAConfigurationFailure) {
    // An empty string, a non-address and an endpoint that already has a query each give
    // invalidConfiguration before any session is made, as the check after the loop confirms.
    for (const char* endpoint : {"", "not an address", "https://provider.example/auth?already=1"}) {
        Presenter broken(sessions.factory(), endpoint);
        std::optional<Presenter::Result> answer;
        // The answer is read right after the call, so the callback must run synchronously here.
        broken.requestAuthorizationCode("c", "r", "s", "n", [&](Presenter::Result got) { answer = std::move(got); });
        EXPECT_EQ(answer, Presenter::Result(Failure::of(Failure::Kind::invalidConfiguration))) << endpoint;
    }
    EXPECT_TRUE(sessions.made.empty());
}

TEST_F(DesktopWebAppleSignInPresenter, ASecondRequestReplacesTheOpenFlowAndTheFirstCallerHearsCancelled) {
    request();
    std::optional<Presenter::Result> second;
    presenter.requestAuthorizationCode("c", "r", "STATE-2", "n", [&](Presenter::Result got) { second = std::move(got); });
    // The first caller hears cancelled as soon as the second request arrives, before the second
    // flow does anything.
    EXPECT_EQ(result, Presenter::Result(Failure::of(Failure::Kind::cancelled)));
    ASSERT_EQ(sessions.made.size(), 2u);
    // end acts on the last session made, which belongs to the second flow.
    sessions.end("desktopglimmets://siwa/callback?code=two&state=STATE-2", std::nullopt);
    EXPECT_EQ(second, Presenter::Result(std::string("two")));
}

TEST_F(DesktopWebAppleSignInPresenter, WithNoWindowOpenAnUnshownOnePointWindowIsTheAnchor) {
    // Hides every top-level window so none is visible, which forces the presenter to fall back to
    // its own anchor.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QWidget* anchor = presenter.presentationAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(anchor->isVisible());
    EXPECT_EQ(anchor->geometry(), QRect(0, 0, 1, 1));

    QWidget shown;
    shown.show();
    // Once a window is visible, it replaces the fallback as the anchor.
    EXPECT_EQ(presenter.presentationAnchor(), &shown);
}

}  // namespace suite

// The desktop session: the browser, the router and the waiting window.
class SessionFixture : public ::testing::Test {
protected:
    testsupport::ScopedTestApplication application;
    WebAuthCallbackRouter router;
    std::vector<QUrl> opened;
    bool browserOpens = true;
    // Holds the address and error passed to the completion; empty means the session has not ended.
    std::optional<std::pair<std::optional<std::string>, std::optional<WebAuthSessionError>>> ended;

    std::unique_ptr<DesktopWebAuthSession> make() {
        DesktopWebAuthSession::Environment environment;
        // Records each address the session asks to open and reports success according to
        // browserOpens.
        environment.openURL = [this](const QUrl& url) {
            opened.push_back(url);
            return browserOpens;
        };
        environment.router = &router;
        // The request expects state S-1 on scheme desktopglimmets and passes no anchor.
        return std::make_unique<DesktopWebAuthSession>(
            WebAuthSession::Request{"https://provider.example/auth/authorize?state=S-1", "desktopglimmets", "S-1", nullptr},
            [this](std::optional<std::string> url, std::optional<WebAuthSessionError> error) {
                ended = std::make_pair(std::move(url), std::move(error));
            },
            environment);
    }
};

namespace suite {
using DesktopWebAuthSession = SessionFixture;

TEST_F(DesktopWebAuthSession, OnlyALinkWithTheSentStateEndsTheFlow) {
    auto session = make();
    ASSERT_TRUE(session->start());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), "https://provider.example/auth/authorize?state=S-1");
    ASSERT_NE(session->waitingWindow(), nullptr);
    EXPECT_TRUE(session->waitingWindow()->isVisible());

    // Links for others take their usual road.
    EXPECT_FALSE(router.offer("desktopglimmets://siwa/callback?code=planted&state=S-2"));
    EXPECT_FALSE(router.offer("desktopglimmets://siwa/callback?code=planted"));
    EXPECT_FALSE(router.offer("tuckitglimmets://siwa/callback?code=planted&state=S-1"));
    EXPECT_FALSE(ended);

    // The matching link is accepted and passed to the completion unchanged, and the waiting window
    // goes away.
    EXPECT_TRUE(router.offer("desktopglimmets://siwa/callback?code=c0de&state=S-1"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->first, "desktopglimmets://siwa/callback?code=c0de&state=S-1");
    EXPECT_FALSE(ended->second);
    EXPECT_EQ(session->waitingWindow(), nullptr);
    // Once ended, it takes nothing more.
    EXPECT_FALSE(router.offer("desktopglimmets://siwa/callback?code=again&state=S-1"));
}

TEST_F(DesktopWebAuthSession, CancelOrClosingTheWaitingWindowEndsItAsCancelled) {
    // Rejecting the waiting window and closing it must both give the same cancelled error, code 1
    // in webAuthSessionErrorDomain.
    for (const bool viaClose : {false, true}) {
        ended.reset();
        auto session = make();
        ASSERT_TRUE(session->start());
        if (viaClose) session->waitingWindow()->close();
        else session->waitingWindow()->reject();
        ASSERT_TRUE(ended) << viaClose;
        EXPECT_FALSE(ended->first);
        EXPECT_EQ(ended->second, (WebAuthSessionError{std::string(webAuthSessionErrorDomain), 1}));
        // After cancelling, the router no longer delivers the session's link.
        EXPECT_FALSE(router.offer("desktopglimmets://siwa/callback?code=c0de&state=S-1"));
    }
}

TEST_F(DesktopWebAuthSession, ABrowserThatDoesNotOpenIsAStartFailure) {
    browserOpens = false;
    auto session = make();
    // start returns false when the opener fails: no window is shown, the router takes no link, and
    // the completion is not called.
    EXPECT_FALSE(session->start());
    EXPECT_EQ(session->waitingWindow(), nullptr);
    EXPECT_FALSE(router.offer("desktopglimmets://siwa/callback?code=c0de&state=S-1"));
    EXPECT_FALSE(ended);
}

}  // namespace suite

TEST(DesktopAppleSignInPresenter, TurnsTheSheetsAnswersIntoACodeOrAFailureOnce) {
    using Native = DesktopAppleSignInPresenter;
    using NativeFailure = Native::Failure;
    // Turns a string into bytes, the form in which the credential carries its code.
    const auto bytes = [](std::string text) { return std::vector<unsigned char>(text.begin(), text.end()); };
    struct Case {
        const char* name;
        std::function<void(Native&)> answer;
        Native::Result expected;
    };
    // A code counts only as non-empty bytes that are valid UTF-8; no credential, no code, empty
    // bytes and invalid UTF-8 all give missingAuthorizationCode. Only code 1001 in
    // authorizationErrorDomain maps to cancelled; any other failure becomes underlying, carrying
    // the error's message text.
    const Case cases[] = {
        {"code", [&](Native& n) { n.authorizationControllerDidComplete({Native::Authorization::AppleIDCredential{bytes("c0de")}}); },
         std::string("c0de")},
        {"no credential", [](Native& n) { n.authorizationControllerDidComplete({}); },
         NativeFailure::of(NativeFailure::Kind::missingAuthorizationCode)},
        {"no code", [](Native& n) { n.authorizationControllerDidComplete({Native::Authorization::AppleIDCredential{}}); },
         NativeFailure::of(NativeFailure::Kind::missingAuthorizationCode)},
        {"empty code", [&](Native& n) { n.authorizationControllerDidComplete({Native::Authorization::AppleIDCredential{bytes("")}}); },
         NativeFailure::of(NativeFailure::Kind::missingAuthorizationCode)},
        {"not UTF-8", [&](Native& n) { n.authorizationControllerDidComplete({Native::Authorization::AppleIDCredential{bytes("\xff\xfe")}}); },
         NativeFailure::of(NativeFailure::Kind::missingAuthorizationCode)},
        {"cancelled", [](Native& n) { n.authorizationControllerDidFail({Native::authorizationErrorDomain, 1001, "Cancelled"}); },
         NativeFailure::of(NativeFailure::Kind::cancelled)},
        {"other code", [](Native& n) { n.authorizationControllerDidFail({Native::authorizationErrorDomain, 1000, "Unknown"}); },
         NativeFailure::underlying("Unknown")},
        {"other domain", [](Native& n) { n.authorizationControllerDidFail({"Elsewhere", 1001, "It broke"}); },
         NativeFailure::underlying("It broke")},
    };
    for (const Case& testCase : cases) {
        // A fresh presenter for each case, so one case's continuation cannot catch another case's
        // answer.
        Native presenter;
        int calls = 0;
        std::optional<Native::Result> result;
        presenter.setContinuation([&](Native::Result answer) {
            ++calls;
            result = std::move(answer);
        });
        testCase.answer(presenter);
        testCase.answer(presenter);  // a second answer finds nobody waiting
        // The continuation is cleared when it runs, so the repeated answer cannot reach it.
        EXPECT_EQ(calls, 1) << testCase.name;
        EXPECT_EQ(result, testCase.expected) << testCase.name;
        EXPECT_FALSE(presenter.hasContinuation()) << testCase.name;
    }
}

}  // namespace
}  // namespace glimmets
