/*
 * A test double for the cloud record database. Every fetch or save first runs beginCall, which
 * counts it, runs the test's hook and throws any error set in advance; only then is the record map
 * touched. Saves go through checkedForSave with the next "tag-N", and put and record bypass all of
 * this.
 */
#include "InMemoryCloudRecordDatabase.h"

namespace glimmets {

void InMemoryCloudRecordDatabase::beginCall(Operation operation, const std::string& recordName) {
    {
        std::lock_guard lock(mutex_);
        // Counted before the hook and the error check, so failed calls count too.
        ++(operation == Operation::fetch ? fetchCount_ : saveCount_);
    }
    // Unlocked: the hook may call back into the database.
    if (beforeCall) beforeCall(operation, recordName);
    std::lock_guard lock(mutex_);
    const auto& error = operation == Operation::fetch ? fetchError_ : saveError_;
    // The stored error is thrown as a copy and stays set for later calls.
    if (error) throw *error;
}

CloudRecord InMemoryCloudRecordDatabase::fetch(const std::string& recordName) {
    beginCall(Operation::fetch, recordName);
    std::lock_guard lock(mutex_);
    const auto found = records_.find(recordName);
    if (found == records_.end()) {
        // A missing record is reported as unknownItem.
        throw CloudRecordDatabaseError(CloudRecordDatabaseError::unknownItem, "no record \"" + recordName + "\"");
    }
    return found->second;
}

CloudRecord InMemoryCloudRecordDatabase::save(const CloudRecord& record) {
    beginCall(Operation::save, record.recordName);
    std::lock_guard lock(mutex_);
    const auto found = records_.find(record.recordName);
    const auto stored = found == records_.end() ? std::nullopt : std::optional<CloudRecord>(found->second);
    // The stored record, if any, is passed so checkedForSave can apply the conditional-save rule.
    // If it throws, nextTag_ is not advanced and nothing is stored.
    auto saved = checkedForSave(stored, record, "tag-" + std::to_string(nextTag_));
    ++nextTag_;
    // The record is stored under the name of the saved record as returned.
    records_.insert_or_assign(saved.recordName, saved);
    return saved;
}

void InMemoryCloudRecordDatabase::setError(Operation operation, std::optional<CloudRecordDatabaseError> error) {
    std::lock_guard lock(mutex_);
    (operation == Operation::fetch ? fetchError_ : saveError_) = std::move(error);
}

void InMemoryCloudRecordDatabase::put(CloudRecord record) {
    std::lock_guard lock(mutex_);
    records_.insert_or_assign(record.recordName, std::move(record));
}

std::optional<CloudRecord> InMemoryCloudRecordDatabase::record(const std::string& recordName) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(recordName);
    if (found == records_.end()) return std::nullopt;
    return found->second;
}

int InMemoryCloudRecordDatabase::callCount(Operation operation) const {
    std::lock_guard lock(mutex_);
    return operation == Operation::fetch ? fetchCount_ : saveCount_;
}

}  // namespace glimmets
