#pragma once

#include "CloudRecordDatabase.h"

#include <functional>
#include <map>
#include <mutex>

namespace glimmets {

// The database in memory for tests: keeps the conditional-save rule exactly, issues the tags "tag-1",
// "tag-2", …, counts calls, and fails a call with an error set in advance instead of doing it.
class InMemoryCloudRecordDatabase final : public CloudRecordDatabase {
public:
    enum class Operation { fetch, save };

    CloudRecord fetch(const std::string& recordName) override;
    CloudRecord save(const CloudRecord& record) override;

    // From now on the operation fails with this error and changes nothing; none restores normal behaviour.
    void setError(Operation operation, std::optional<CloudRecordDatabaseError> error);
    // Runs at the start of every call, before any error set in advance (tests stage another device's save
    // between a fetch and a save from here). It may call this database.
    std::function<void(Operation, const std::string& recordName)> beforeCall;

    // Plants or reads a record as stored, bypassing tags, errors and counts.
    void put(CloudRecord record);
    std::optional<CloudRecord> record(const std::string& recordName) const;

    int callCount(Operation operation) const;

private:
    void beginCall(Operation operation, const std::string& recordName);

    mutable std::mutex mutex_;
    std::map<std::string, CloudRecord> records_;
    std::optional<CloudRecordDatabaseError> fetchError_;
    std::optional<CloudRecordDatabaseError> saveError_;
    int fetchCount_ = 0;
    int saveCount_ = 0;
    int nextTag_ = 1;
};

}  // namespace glimmets
