/*
 * Keeps at most one stored session in memory behind a mutex and answers each operation through the
 * main thread. Each method copies or changes the session under the lock and releases the lock
 * before posting the completion. A completion therefore never runs with the lock held, and may
 * call back into the store.
 */
#include "InMemoryClientSessionStore.h"

#include "MainThread.h"

namespace glimmets {

namespace {

template <class Result>
void complete(std::function<void(Result)> completion, Result result) {
    // The completion is posted even when it is empty and checked only when run, so a null
    // completion is allowed.
    MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
        if (completion) completion(std::move(result));
    });
}

}  // namespace

InMemoryClientSessionStore::InMemoryClientSessionStore(std::optional<StoredClientSession> initialValue)
    : session_(std::move(initialValue)) {}

void InMemoryClientSessionStore::load(std::function<void(ClientSessionLoadResult)> completion) {
    std::optional<StoredClientSession> current;
    {
        std::lock_guard lock(mutex_);
        // The copy is taken under the lock, so a later save or delete cannot change the result
        // already being posted.
        current = session_;
    }
    complete<ClientSessionLoadResult>(std::move(completion), std::move(current));
}

void InMemoryClientSessionStore::save(StoredClientSession session,
                                      std::function<void(ClientSessionWriteResult)> completion) {
    {
        std::lock_guard lock(mutex_);
        session_ = std::move(session);
    }
    complete<ClientSessionWriteResult>(std::move(completion), std::nullopt);
}

void InMemoryClientSessionStore::deleteSession(std::function<void(ClientSessionWriteResult)> completion) {
    {
        std::lock_guard lock(mutex_);
        session_.reset();
    }
    complete<ClientSessionWriteResult>(std::move(completion), std::nullopt);
}

void InMemoryClientSessionStore::deleteIfMatching(SessionCredential credential,
                                                  std::function<void(ClientSessionDeleteResult)> completion) {
    bool removed = false;
    {
        std::lock_guard lock(mutex_);
        // Nothing is removed when the store is empty or holds a different credential; the result
        // then reports false.
        if (session_ && holdsCredential(*session_, credential)) {
            session_.reset();
            removed = true;
        }
    }
    complete<ClientSessionDeleteResult>(std::move(completion), removed);
}

}  // namespace glimmets
