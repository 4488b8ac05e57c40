/*
 * Test doubles for the desktop account coordinator. A scripted adapter answers each auth call at
 * once with a preset result and logs the call. A web presenter holds its completion until the test
 * calls answer. Settings feed the bootstrap from an in-memory environment map and info dictionary.
 * An observer collects account-change posts, and pumpUntil spins the Qt event loop for
 * asynchronous steps.
 */
#pragma once

#include "Features/Account/DesktopAccountBootstrap.h"
#include "Features/Account/DesktopAccountCoordinator.h"
#include "Features/Account/DesktopWebAppleSignInPresenter.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include "../../../GlimmetsAuthClient/SessionStoreTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// Copies the code's text out through withValue, so completions can store and compare it as a plain
// string.
inline std::string codeText(const ProviderAuthorizationCode& code) {
    return code.withValue([](std::string_view text) { return std::string(text); });
}

struct AdapterTransportFailure : std::exception {};

// Used as the default begin and complete answers, so sign-in fails unless a test sets those
// answers.
inline AuthClientFailure adapterFailure() { return AuthClientFailure(std::make_exception_ptr(AdapterTransportFailure())); }

// An adapter that answers at once, as it is told, and records what it was asked.
class ScriptedAccountAdapter final : public AppleClientAuthenticationAdapter {
public:
    ScriptedAccountAdapter() : AppleClientAuthenticationAdapter("com.zentrova.test", nullptr, nullptr) {}

    // By default restore yields a guest state, the credential is absent, sign-out reports server
    // revoked and local cleared, and discard succeeds.
    AuthClientResult<ClientAuthenticationState> restoreAnswer = ClientAuthenticationState::guest();
    AuthClientResult<IssuedIdentityVerificationChallenge> beginAnswer = adapterFailure();
    AuthClientResult<ClientAuthenticationState> completeAnswer = adapterFailure();
    AuthClientResult<std::optional<SessionCredential>> credentialAnswer = std::optional<SessionCredential>();
    ClientSignOutResult signOutAnswer = ClientSignOutResult::serverRevokedAndLocalCleared;
    bool discardAnswer = true;

    // Call names in the order received, such as "restore" then "begin", for checking call order.
    std::vector<std::string> calls;
    std::vector<std::pair<IssuedIdentityVerificationChallenge, std::string>> completions;
    std::vector<std::string> discarded;

    // Each override records first and then calls the completion before returning, so the caller
    // sees the answer within the same call.
    void restore(Timestamp, std::function<void(AuthClientResult<ClientAuthenticationState>)> completion) override {
        calls.push_back("restore");
        completion(restoreAnswer);
    }
    void beginSignIn(std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) override {
        calls.push_back("begin");
        completion(beginAnswer);
    }
    void completeSignIn(IssuedIdentityVerificationChallenge challenge, ProviderAuthorizationCode code,
                        std::function<void(AuthClientResult<ClientAuthenticationState>)> completion) override {
        calls.push_back("complete");
        completions.emplace_back(challenge, codeText(code));
        completion(completeAnswer);
    }
    void sessionCredential(Timestamp,
                           std::function<void(AuthClientResult<std::optional<SessionCredential>>)> completion) override {
        calls.push_back("credential");
        completion(credentialAnswer);
    }
    void signOut(std::function<void(ClientSignOutResult)> completion) override {
        calls.push_back("signOut");
        completion(signOutAnswer);
    }
    void discardRejectedCredential(SessionCredential credential, std::function<void(bool)> completion) override {
        calls.push_back("discard");
        discarded.push_back(credentialText(credential));
        completion(discardAnswer);
    }
};

// A web presenter that records the request and holds its caller until the test answers.
class HeldWebPresenter final : public DesktopWebAppleSignInPresenter {
public:
    struct Request {
        std::string clientID, redirectURI, state, nonce;
    };
    std::vector<Request> requests;
    std::function<void(Result)> waiting;

    void requestAuthorizationCode(const std::string& clientID, const std::string& redirectURI, const std::string& state,
                                  const std::string& nonce, std::function<void(Result)> completion) override {
        requests.push_back({clientID, redirectURI, state, nonce});
        // Only the latest completion is held, so a second request replaces the first one's caller.
        waiting = std::move(completion);
    }
    void answer(Result result) {
        // Clearing waiting before the call lets the completion start a new request that stores its
        // own caller. It needs a held request, because calling an empty std::function throws.
        auto caller = std::exchange(waiting, nullptr);
        caller(std::move(result));
    }
};

// Settings as the test gives them.
struct AccountSettings {
    std::map<std::string, std::string> environment;
    PreferenceValue::Dictionary info;

    // The lookup and the info pointer both refer to this object, so the Sources must not outlive
    // these settings. Names missing from the map yield nullopt.
    DesktopAccountBootstrap::Sources sources() const {
        return {[this](const std::string& name) -> std::optional<std::string> {
                    const auto it = environment.find(name);
                    return it == environment.end() ? std::nullopt : std::optional(it->second);
                },
                &info};
    }
};

// Every account-change notification posted on a centre.
struct PostedAccountChanges {
    struct Post {
        const void* object;
        std::optional<GlimmetNotificationCenter::UserInfo> userInfo;
    };
    std::vector<Post> posts;

    explicit PostedAccountChanges(GlimmetNotificationCenter& center) {
        // The observer captures this, so the struct must stay at its address while the centre can
        // post to it. Posts are appended in the order they arrive.
        center.addObserver(std::string(DesktopAccountBootstrap::desktopAccountDidChange),
                           [this](std::string_view, const void* object,
                                  const std::optional<GlimmetNotificationCenter::UserInfo>& userInfo) {
                               posts.push_back({object, userInfo});
                           });
    }
};

// Runs the event loop until the condition holds or two seconds pass.
template <class Condition>
bool pumpUntil(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Checks once more after the loop, so a condition that becomes true during the last pass, just
    // past 2000 ms, still returns true.
    return condition();
}

}  // namespace glimmets::testsupport
