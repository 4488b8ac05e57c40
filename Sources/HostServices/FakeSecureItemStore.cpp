/*
 * Keeps items in a map keyed by item class, service, account and synchronizable flag, so queries
 * that agree on these four address the same item. Each store operation locks the mutex, logs the
 * call with its thread, and returns a forced status for that operation, if one is set, before
 * touching items. putItem and item bypass both the log and the forced statuses.
 */
#include "FakeSecureItemStore.h"

namespace glimmets {

FakeSecureItemStore::Key FakeSecureItemStore::keyOf(const SecureItemQuery& query) {
    return {query.itemClass, query.service, query.account, query.synchronizable};
}

std::optional<std::int32_t> FakeSecureItemStore::forcedLocked(Operation operation) const {
    const auto found = forced_.find(operation);
    if (found == forced_.end()) return std::nullopt;
    return found->second;
}

void FakeSecureItemStore::recordLocked(Operation operation, const SecureItemQuery& query,
                                       const SecureItemAttributes* attributes) {
    // The attributes are copied into the log, so later changes by the caller do not alter it; only
    // update and add pass them.
    calls_.push_back({operation, query, attributes ? std::optional(*attributes) : std::nullopt,
                      std::this_thread::get_id()});
}

SecureItemCopyResult FakeSecureItemStore::copyMatching(const SecureItemQuery& query) {
    std::lock_guard lock(mutex_);
    recordLocked(Operation::copyMatching, query, nullptr);
    if (const auto status = forcedLocked(Operation::copyMatching)) return {*status, {}};
    const auto found = items_.find(keyOf(query));
    if (found == items_.end()) return {SecureItemStatus::itemNotFound, {}};
    return {SecureItemStatus::success, found->second.data};
}

std::int32_t FakeSecureItemStore::update(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    std::lock_guard lock(mutex_);
    recordLocked(Operation::update, query, &attributes);
    if (const auto status = forcedLocked(Operation::update)) return *status;
    const auto found = items_.find(keyOf(query));
    // update needs an existing item: it replaces all of its attributes and never adds one.
    if (found == items_.end()) return SecureItemStatus::itemNotFound;
    found->second = attributes;
    return SecureItemStatus::success;
}

std::int32_t FakeSecureItemStore::add(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    std::lock_guard lock(mutex_);
    recordLocked(Operation::add, query, &attributes);
    if (const auto status = forcedLocked(Operation::add)) return *status;
    // try_emplace leaves an existing item untouched, so adding the same key twice returns
    // duplicateItem and keeps the first attributes.
    const auto [position, inserted] = items_.try_emplace(keyOf(query), attributes);
    (void)position;
    return inserted ? SecureItemStatus::success : SecureItemStatus::duplicateItem;
}

std::int32_t FakeSecureItemStore::deleteItem(const SecureItemQuery& query) {
    std::lock_guard lock(mutex_);
    recordLocked(Operation::deleteItem, query, nullptr);
    if (const auto status = forcedLocked(Operation::deleteItem)) return *status;
    return items_.erase(keyOf(query)) ? SecureItemStatus::success : SecureItemStatus::itemNotFound;
}

void FakeSecureItemStore::setStatus(Operation operation, std::optional<std::int32_t> status) {
    std::lock_guard lock(mutex_);
    if (status) {
        // A status stays until it is cleared with none: after setStatus(add, s), two adds both
        // return s and add nothing.
        forced_[operation] = *status;
    } else {
        forced_.erase(operation);
    }
}

void FakeSecureItemStore::putItem(const SecureItemQuery& query, SecureItemAttributes attributes) {
    std::lock_guard lock(mutex_);
    items_[keyOf(query)] = std::move(attributes);
}

std::optional<SecureItemAttributes> FakeSecureItemStore::item(const SecureItemQuery& query) const {
    std::lock_guard lock(mutex_);
    const auto found = items_.find(keyOf(query));
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

std::size_t FakeSecureItemStore::itemCount() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

std::vector<FakeSecureItemStore::Call> FakeSecureItemStore::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller can read it while other threads keep
    // calling.
    return calls_;
}

void FakeSecureItemStore::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace glimmets
