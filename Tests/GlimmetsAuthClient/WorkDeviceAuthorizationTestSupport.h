/*
 * Test doubles for code that drives a WorkDeviceAuthorizationRemote: a builder for one fixed
 * authorization and a scripted remote. Tests fill the remote's four public answer queues before
 * calling. Each call logs itself, takes the front answer of its queue and hands it with the
 * completion to MainThread::post instead of calling the completion directly.
 */
#pragma once

#include "AuthenticationTestSupport.h"
#include "MainThread.h"
#include "WorkDeviceAuthorizationRemote.h"

#include <deque>
#include <exception>

#include <string>

namespace glimmets::testsupport {

constexpr const char* workDeviceRequestUuid = "ABCDEF01-2345-4678-89AB-CDEF01234567";

// A request as the service would have created it: user code "ABCD-EFGH", interval given, expiring at the
// given moment.
inline ClientWorkDeviceAuthorization workDeviceAuthorization(Timestamp expiresAt, std::int64_t pollAfterSeconds = 5,
                                                             const std::string& secret = "device-secret-1") {
    // Each make and parse result is dereferenced without a check, so the secret argument must be
    // one WorkDeviceAuthorizationSecret::make accepts.
    return ClientWorkDeviceAuthorization(WorkDeviceAuthorizationID(*Uuid::parse(workDeviceRequestUuid)),
                                         *WorkDeviceAuthorizationSecret::make(secret),
                                         *WorkDeviceAuthorizationUserCode::make("ABCD-EFGH"),
                                         *Url::parse("https://identity.example.com/approve?code=ABCDEFGH"), expiresAt,
                                         pollAfterSeconds);
}

// The work-device remote played in memory: answers each call with the next result queued for it (a
// transport failure once none is left) and writes each call into the log as "create:<label>",
// "status:<secret>", "exchange:<secret>" or "cancel:<secret>".
class ScriptedWorkDeviceRemote final : public WorkDeviceAuthorizationRemote {
public:
    explicit ScriptedWorkDeviceRemote(CallLog log = makeCallLog()) : log(std::move(log)) {}

    // Public so tests can read the log and fill the queues directly; each queue is consumed from
    // the front, one answer per call.
    CallLog log;
    std::deque<AuthClientResult<ClientWorkDeviceAuthorization>> createAnswers;
    std::deque<AuthClientResult<WorkDeviceAuthorizationStatus>> statusAnswers;
    std::deque<AuthClientResult<ClientWorkDeviceSession>> exchangeAnswers;
    std::deque<AuthClientOutcome> cancelAnswers;

    void create(std::optional<std::string> label,
                std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion) override {
        // An absent label is logged as "(none)".
        log->push_back("create:" + label.value_or("(none)"));
        answer(createAnswers, std::move(completion));
    }
    void status(const ClientWorkDeviceAuthorization& authorization,
                std::function<void(AuthClientResult<WorkDeviceAuthorizationStatus>)> completion) override {
        log->push_back("status:" + secretOf(authorization));
        answer(statusAnswers, std::move(completion));
    }
    void exchange(const ClientWorkDeviceAuthorization& authorization,
                  std::function<void(AuthClientResult<ClientWorkDeviceSession>)> completion) override {
        log->push_back("exchange:" + secretOf(authorization));
        answer(exchangeAnswers, std::move(completion));
    }
    void cancel(const ClientWorkDeviceAuthorization& authorization, std::function<void(AuthClientOutcome)> completion) override {
        log->push_back("cancel:" + secretOf(authorization));
        // The same fallback as answer: with the queue empty, the outcome is a TransportFailure
        // wrapped in AuthClientFailure.
        AuthClientOutcome outcome = AuthClientFailure(std::make_exception_ptr(TransportFailure()));
        if (!cancelAnswers.empty()) {
            outcome = std::move(cancelAnswers.front());
            cancelAnswers.pop_front();
        }
        // As in answer, the completion is passed to MainThread::post rather than run here; mutable
        // lets the captured outcome be moved into it.
        MainThread::post([completion = std::move(completion), outcome]() mutable { completion(std::move(outcome)); });
    }

    // Copies the secret's text out through withValue, so log entries can be compared with the
    // secret used.
    static std::string secretOf(const ClientWorkDeviceAuthorization& authorization) {
        return authorization.secret.withValue([](std::string_view text) { return std::string(text); });
    }

private:
    // Pops the next queued answer or, with none left, uses a TransportFailure wrapped in
    // AuthClientFailure. The lambda is mutable so the captured result can be moved into the
    // completion.
    template <class Result>
    static void answer(std::deque<Result>& answers, std::function<void(Result)> completion) {
        Result result = AuthClientFailure(std::make_exception_ptr(TransportFailure()));
        if (!answers.empty()) {
            result = std::move(answers.front());
            answers.pop_front();
        }
        MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
    }
};

}  // namespace glimmets::testsupport
