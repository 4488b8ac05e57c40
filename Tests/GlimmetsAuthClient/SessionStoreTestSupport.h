#pragma once

#include "ClientSessionStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

namespace glimmets::testsupport {

// One application object for the whole test binary: completions reach the main thread through its loop.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "GlimmetsAuthClientTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Starts an operation and runs the main loop until its completion has come (5 s at most). Fails the test
// when the completion comes twice, never, or on another thread than this (the main) one.
template <class Result>
std::optional<Result> await(const std::function<void(std::function<void(Result)>)>& start) {
    ensureCoreApplication();
    const auto mainThread = std::this_thread::get_id();
    auto calls = std::make_shared<int>(0);
    auto result = std::make_shared<std::optional<Result>>();
    auto thread = std::make_shared<std::thread::id>();
    start([calls, result, thread](Result value) {
        ++*calls;
        *thread = std::this_thread::get_id();
        result->emplace(std::move(value));
    });
    QElapsedTimer timer;
    timer.start();
    while (*calls == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Anything that would complete a second time has had its chance by now.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(*calls, 1) << "an operation completes exactly once";
    EXPECT_EQ(*thread, mainThread) << "completions come on the main thread";
    return *result;
}

inline std::optional<ClientSessionLoadResult> awaitLoad(ClientSessionStore& store) {
    return await<ClientSessionLoadResult>([&](auto done) { store.load(std::move(done)); });
}

inline std::optional<ClientSessionWriteResult> awaitSave(ClientSessionStore& store, const StoredClientSession& session) {
    return await<ClientSessionWriteResult>([&](auto done) { store.save(session, std::move(done)); });
}

inline std::optional<ClientSessionWriteResult> awaitDelete(ClientSessionStore& store) {
    return await<ClientSessionWriteResult>([&](auto done) { store.deleteSession(std::move(done)); });
}

inline std::optional<ClientSessionDeleteResult> awaitDeleteIfMatching(ClientSessionStore& store,
                                                                      const SessionCredential& credential) {
    return await<ClientSessionDeleteResult>([&](auto done) { store.deleteIfMatching(credential, std::move(done)); });
}

// The loaded session, failing the test when the load failed.
inline std::optional<StoredClientSession> loadedSession(const std::optional<ClientSessionLoadResult>& result) {
    if (!result) return std::nullopt;
    const auto* session = std::get_if<std::optional<StoredClientSession>>(&*result);
    EXPECT_NE(session, nullptr) << "the load failed";
    return session ? *session : std::nullopt;
}

inline std::string credentialText(const SessionCredential& credential) {
    return credential.withValue([](std::string_view text) { return std::string(text); });
}

}  // namespace glimmets::testsupport
