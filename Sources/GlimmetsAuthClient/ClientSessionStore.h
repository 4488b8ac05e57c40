#pragma once

#include "StoredClientSession.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace glimmets {

// What a session store reports when it fails.
struct ClientSessionStorageError {
    enum class Kind {
        // A secure-item call returned this status (unchanged).
        keychainStatus,
        // The stored item could not be turned into a session, or the session into a payload.
        invalidEncoding,
    };

    Kind kind = Kind::invalidEncoding;
    std::int32_t status = 0;  // keychainStatus only

    static ClientSessionStorageError keychainStatus(std::int32_t status) { return {Kind::keychainStatus, status}; }
    static ClientSessionStorageError invalidEncoding() { return {Kind::invalidEncoding, 0}; }

    bool operator==(const ClientSessionStorageError&) const = default;
};

// The stored session (none when nothing is stored), or the failure.
using ClientSessionLoadResult = std::variant<std::optional<StoredClientSession>, ClientSessionStorageError>;
// None on success.
using ClientSessionWriteResult = std::optional<ClientSessionStorageError>;
// Whether the conditional delete removed the session, or the failure.
using ClientSessionDeleteResult = std::variant<bool, ClientSessionStorageError>;

// Where the one signed-in session is kept. Every operation completes exactly once, on the main thread,
// through its completion; operations of one store run one at a time in the order they were asked for.
class ClientSessionStore {
public:
    virtual ~ClientSessionStore() = default;

    virtual void load(std::function<void(ClientSessionLoadResult)> completion) = 0;
    // Replaces whatever is stored (or stores the session when nothing is).
    virtual void save(StoredClientSession session, std::function<void(ClientSessionWriteResult)> completion) = 0;
    // Removes the stored session; removing when nothing is stored succeeds.
    virtual void deleteSession(std::function<void(ClientSessionWriteResult)> completion) = 0;
    // Removes the stored session only while it still holds this credential (canonically equivalent texts
    // are equal), in one step that nothing else of the process can come between; completes with whether
    // it removed it.
    virtual void deleteIfMatching(SessionCredential credential,
                                  std::function<void(ClientSessionDeleteResult)> completion) = 0;
};

}  // namespace glimmets
