#pragma once

#include "ClientSessionStore.h"

#include <mutex>
#include <optional>

namespace glimmets {

// The session kept in memory only (no identity service configured, or the isolated guest mode). Never
// fails; operations run one at a time and complete on the main thread like the secure store's.
class InMemoryClientSessionStore final : public ClientSessionStore {
public:
    explicit InMemoryClientSessionStore(std::optional<StoredClientSession> initialValue = std::nullopt);

    void load(std::function<void(ClientSessionLoadResult)> completion) override;
    void save(StoredClientSession session, std::function<void(ClientSessionWriteResult)> completion) override;
    void deleteSession(std::function<void(ClientSessionWriteResult)> completion) override;
    void deleteIfMatching(SessionCredential credential,
                          std::function<void(ClientSessionDeleteResult)> completion) override;

private:
    std::mutex mutex_;
    std::optional<StoredClientSession> session_;
};

}  // namespace glimmets
