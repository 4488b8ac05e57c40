/*
 * Stores the session as the payload text of one secure item. Every public operation goes through
 * runStep, which runs one step function on the shared coordinator against the base query and posts
 * its result to the main thread. The step helpers map statuses: "not found" means no session for
 * loads and success for deletes. Saves update first and add only when there is nothing to update.
 */
#include "KeychainSessionStore.h"

#include "KeychainSessionPayload.h"
#include "KeychainSessionStoreCoordinator.h"
#include "MainThread.h"

namespace glimmets {

namespace {

bool isSuccess(std::int32_t status) { return status == SecureItemStatus::success; }
bool isSuccessOrNotFound(std::int32_t status) {
    return status == SecureItemStatus::success || status == SecureItemStatus::itemNotFound;
}

ClientSessionLoadResult loadNow(SecureItemStore& items, const SecureItemQuery& query) {
    const auto copied = items.copyMatching(query);
    // No item is a successful load of no session, not an error.
    if (copied.status == SecureItemStatus::itemNotFound) return std::optional<StoredClientSession>();
    if (!isSuccess(copied.status)) return ClientSessionStorageError::keychainStatus(copied.status);
    auto session = KeychainSessionPayload::decode(copied.data);
    // An item whose data does not decode is reported as invalidEncoding and left in place, so
    // every later load fails the same way.
    if (!session) return ClientSessionStorageError::invalidEncoding();
    return std::optional<StoredClientSession>(std::move(*session));
}

// Updating first keeps an existing item in place. Only "not found" falls through to add; any other
// update status is returned without trying add.
ClientSessionWriteResult saveNow(SecureItemStore& items, const SecureItemQuery& query, const std::string& payload) {
    // This accessibility keeps the item readable after the device's first unlock and confines it
    // to this device.
    const SecureItemAttributes attributes{payload, SecureItemAccessibility::afterFirstUnlockThisDeviceOnly};
    const auto updated = items.update(query, attributes);
    if (isSuccess(updated)) return std::nullopt;
    if (updated != SecureItemStatus::itemNotFound) return ClientSessionStorageError::keychainStatus(updated);
    const auto added = items.add(query, attributes);
    if (isSuccess(added)) return std::nullopt;
    return ClientSessionStorageError::keychainStatus(added);
}

}  // namespace

KeychainSessionStore::KeychainSessionStore(std::string service, std::string account)
    : KeychainSessionStore(std::move(service), std::move(account), nullptr) {}

KeychainSessionStore::KeychainSessionStore(std::string service, std::string account,
                                           std::shared_ptr<SecureItemStore> items)
    : service_(std::move(service)), account_(std::move(account)), items_(std::move(items)) {}

SecureItemQuery KeychainSessionStore::baseQuery() const {
    return {SecureItemClass::genericPassword, service_, account_, false};
}

template <class Result>
void KeychainSessionStore::runStep(std::function<Result(SecureItemStore&, const SecureItemQuery&)> step,
                                   std::function<void(Result)> completion) const {
    KeychainSessionStoreCoordinator::shared().run(
        [items = items_, query = baseQuery(), step = std::move(step), completion = std::move(completion)]() mutable {
            // The process store is chosen here, on the coordinator, rather than in the
            // constructor, so it is first touched on the worker.
            const auto store = items ? items : SecureItemStore::processDefault();
            auto result = step(*store, query);
            // The result is moved into the posted task, so the completion receives it on the main
            // thread after the step has finished.
            MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
                if (completion) completion(std::move(result));
            });
        });
}

void KeychainSessionStore::load(std::function<void(ClientSessionLoadResult)> completion) {
    runStep<ClientSessionLoadResult>(loadNow, std::move(completion));
}

void KeychainSessionStore::save(StoredClientSession session, std::function<void(ClientSessionWriteResult)> completion) {
    // A payload that cannot be encoded fails before any secure-item call.
    auto payload = KeychainSessionPayload::encode(session);
    if (!payload) {
        MainThread::post([completion = std::move(completion)] {
            if (completion) completion(ClientSessionStorageError::invalidEncoding());
        });
        return;
    }
    runStep<ClientSessionWriteResult>(
        [payload = std::move(*payload)](SecureItemStore& items, const SecureItemQuery& query) {
            return saveNow(items, query, payload);
        },
        std::move(completion));
}

void KeychainSessionStore::deleteSession(std::function<void(ClientSessionWriteResult)> completion) {
    runStep<ClientSessionWriteResult>(
        [](SecureItemStore& items, const SecureItemQuery& query) -> ClientSessionWriteResult {
            const auto status = items.deleteItem(query);
            // Deleting a missing item counts as success, so deleting twice is not an error.
            if (isSuccessOrNotFound(status)) return std::nullopt;
            return ClientSessionStorageError::keychainStatus(status);
        },
        std::move(completion));
}

void KeychainSessionStore::deleteIfMatching(SessionCredential credential,
                                            std::function<void(ClientSessionDeleteResult)> completion) {
    // Read, compare and delete in one step: no other secure-item call of the process comes between.
    runStep<ClientSessionDeleteResult>(
        [credential = std::move(credential)](SecureItemStore& items,
                                             const SecureItemQuery& query) -> ClientSessionDeleteResult {
            // A read error ends the step before any delete. A missing item or a different
            // credential returns false without touching the store.
            auto loaded = loadNow(items, query);
            if (const auto* error = std::get_if<ClientSessionStorageError>(&loaded)) return *error;
            const auto& stored = std::get<std::optional<StoredClientSession>>(loaded);
            if (!stored || !holdsCredential(*stored, credential)) return false;
            const auto status = items.deleteItem(query);
            // Gone already (another process) still counts as removed.
            if (isSuccessOrNotFound(status)) return true;
            return ClientSessionStorageError::keychainStatus(status);
        },
        std::move(completion));
}

}  // namespace glimmets
