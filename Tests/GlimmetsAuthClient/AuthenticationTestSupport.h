#pragma once

#include "ClientAuthenticationController.h"
#include "IdentityAuthenticationRemote.h"
#include "MainThread.h"
#include "SessionStoreTestSupport.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace glimmets {

inline void PrintTo(const ClientAuthenticationState& state, std::ostream* out) { *out << state.description(); }
inline void PrintTo(ClientSignOutResult result, std::ostream* out) { *out << toString(result); }

}  // namespace glimmets

namespace glimmets::testsupport {

// The calls a store and a remote received, in one list so that their order shows: "load", "save",
// "delete", "deleteIfMatching:<credential>", "revoke:<credential>", "begin:<audience>",
// "complete:<audience>".
using CallLog = std::shared_ptr<std::vector<std::string>>;

inline CallLog makeCallLog() { return std::make_shared<std::vector<std::string>>(); }

inline SessionCredential credential(const std::string& text) { return *SessionCredential::make(text); }

// A session store that records its calls, can fail any kind of call, and can have another session saved
// into it between an operation's load and its conditional delete (what a second operation would do).
class RecordingClientSessionStore final : public ClientSessionStore {
public:
    explicit RecordingClientSessionStore(CallLog log = makeCallLog()) : log(std::move(log)) {}

    CallLog log;
    std::optional<StoredClientSession> session;
    std::optional<ClientSessionStorageError> loadError;
    std::optional<ClientSessionStorageError> saveError;
    std::optional<ClientSessionStorageError> deleteError;
    // Saved just before the next conditional delete looks at the store (once).
    std::optional<StoredClientSession> arrivingBeforeDelete;

    void load(std::function<void(ClientSessionLoadResult)> completion) override {
        log->push_back("load");
        ClientSessionLoadResult result = session;
        if (loadError) result = *loadError;
        finish(std::move(completion), std::move(result));
    }
    void save(StoredClientSession stored, std::function<void(ClientSessionWriteResult)> completion) override {
        log->push_back("save");
        if (!saveError) session = std::move(stored);
        finish(std::move(completion), ClientSessionWriteResult(saveError));
    }
    void deleteSession(std::function<void(ClientSessionWriteResult)> completion) override {
        log->push_back("delete");
        if (!deleteError) session.reset();
        finish(std::move(completion), ClientSessionWriteResult(deleteError));
    }
    void deleteIfMatching(SessionCredential given, std::function<void(ClientSessionDeleteResult)> completion) override {
        log->push_back("deleteIfMatching:" + credentialText(given));
        if (arrivingBeforeDelete) {
            session = std::move(arrivingBeforeDelete);
            arrivingBeforeDelete.reset();
        }
        if (deleteError) return finish<ClientSessionDeleteResult>(std::move(completion), *deleteError);
        const bool removed = session && holdsCredential(*session, given);
        if (removed) session.reset();
        finish<ClientSessionDeleteResult>(std::move(completion), removed);
    }

    std::optional<std::string> storedCredential() const {
        return session ? std::optional(credentialText(session->credential)) : std::nullopt;
    }

private:
    template <class Result>
    static void finish(std::function<void(Result)> completion, Result result) {
        MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
    }
};

// A thrown error of no layer of the identity feature (as a transport would throw).
struct TransportFailure : std::exception {};

// An identity-service remote that records its calls and answers as it is told; failing revocations throw
// a transport failure.
class RecordingIdentityRemote final : public IdentityAuthenticationRemote {
public:
    explicit RecordingIdentityRemote(CallLog log = makeCallLog()) : log(std::move(log)) {}

    CallLog log;
    bool revokeFails = false;
    std::optional<AuthClientResult<IssuedIdentityVerificationChallenge>> beginAnswer;
    std::optional<AuthClientResult<IssuedSession>> completeAnswer;
    std::optional<IdentityVerificationChallengeID> completedChallenge;

    void revoke(SessionCredential given, std::function<void(AuthClientOutcome)> completion) override {
        log->push_back("revoke:" + credentialText(given));
        AuthClientOutcome outcome;
        if (revokeFails) outcome = AuthClientFailure(std::make_exception_ptr(TransportFailure()));
        MainThread::post([completion = std::move(completion), outcome]() mutable { completion(std::move(outcome)); });
    }
    void beginAppleSignIn(std::string audience,
                          std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) override {
        log->push_back("begin:" + audience);
        auto answer = beginAnswer.value_or(AuthClientFailure(std::make_exception_ptr(TransportFailure())));
        MainThread::post([completion = std::move(completion), answer]() mutable { completion(std::move(answer)); });
    }
    void completeAppleSignIn(IdentityVerificationChallengeID challengeID, ProviderAuthorizationCode, std::string audience,
                             std::function<void(AuthClientResult<IssuedSession>)> completion) override {
        log->push_back("complete:" + audience);
        completedChallenge = challengeID;
        auto answer = completeAnswer.value_or(AuthClientFailure(std::make_exception_ptr(TransportFailure())));
        MainThread::post([completion = std::move(completion), answer]() mutable { completion(std::move(answer)); });
    }
};

inline bool isTransportFailure(const AuthClientFailure& failure) {
    try {
        std::rethrow_exception(failure.exception());
    } catch (const TransportFailure&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace glimmets::testsupport
