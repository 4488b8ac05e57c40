#pragma once

#include "ClientSessionStore.h"
#include "SecureItemStore.h"

#include <memory>
#include <string>

namespace glimmets {

// The session kept as one generic-password secure item of this computer (never a synchronised one),
// addressed by service and account. Every secure-item call runs on the process's one
// KeychainSessionStoreCoordinator; completions come back on the main thread. Statuses other than success
// and "no item" reach the caller unchanged; nothing is retried or logged, and a save never deletes the
// item in order to replace it. An item that cannot be read back fails every load until a save overwrites
// it or a delete removes it.
class KeychainSessionStore final : public ClientSessionStore {
public:
    // Over the process's secure-item store (chosen on the worker at first use).
    KeychainSessionStore(std::string service, std::string account);
    KeychainSessionStore(std::string service, std::string account, std::shared_ptr<SecureItemStore> items);

    const std::string& service() const { return service_; }
    const std::string& account() const { return account_; }

    void load(std::function<void(ClientSessionLoadResult)> completion) override;
    void save(StoredClientSession session, std::function<void(ClientSessionWriteResult)> completion) override;
    void deleteSession(std::function<void(ClientSessionWriteResult)> completion) override;
    void deleteIfMatching(SessionCredential credential,
                          std::function<void(ClientSessionDeleteResult)> completion) override;

private:
    SecureItemQuery baseQuery() const;
    // Runs the step on the coordinator with the secure-item store and hands its result to the main thread.
    template <class Result>
    void runStep(std::function<Result(SecureItemStore&, const SecureItemQuery&)> step,
                 std::function<void(Result)> completion) const;

    std::string service_;
    std::string account_;
    std::shared_ptr<SecureItemStore> items_;  // none: the process's store
};

}  // namespace glimmets
