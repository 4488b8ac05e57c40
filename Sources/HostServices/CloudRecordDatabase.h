#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace glimmets {

// One record of a cloud database's default zone: a type, a name unique in the database, typed fields,
// and the change tag the database issued at the record's last save (none on a record never saved).
struct CloudRecord {
    // Strings, bytes, doubles and integers; Booleans travel as the integers 0 and 1.
    using Value = std::variant<std::string, std::vector<std::uint8_t>, double, std::int64_t>;

    std::string recordType;
    std::string recordName;
    std::optional<std::string> changeTag;
    std::map<std::string, Value> fields;

    bool operator==(const CloudRecord&) const = default;
};

// A failed database call, with the database's numeric code. Callers interpret `unknownItem` and
// `serverRecordChanged`; every other code is a condition of the service (no account, no network, a
// store that cannot be read or written) and is passed on as it is.
class CloudRecordDatabaseError : public std::runtime_error {
public:
    static constexpr int internalError = 1;
    static constexpr int networkUnavailable = 3;
    static constexpr int notAuthenticated = 9;
    static constexpr int unknownItem = 11;          // no record of that name
    static constexpr int invalidArguments = 12;     // e.g. a record name the store cannot hold
    static constexpr int serverRecordChanged = 14;  // the stored record is not the one the save expected

    CloudRecordDatabaseError(int code, std::string message, std::optional<CloudRecord> serverRecord = std::nullopt)
        : std::runtime_error(std::move(message)), code_(code), serverRecord_(std::move(serverRecord)) {}

    int code() const { return code_; }
    // The record stored now; carried by `serverRecordChanged` when the database has one to give.
    const std::optional<CloudRecord>& serverRecord() const { return serverRecord_; }

private:
    int code_;
    std::optional<CloudRecord> serverRecord_;
};

// A private cloud database as the sync transports use it: one record fetched by name, one record saved
// on the condition that nobody changed it meanwhile. Calls block; callers make them off the main thread.
// Failures are CloudRecordDatabaseError.
class CloudRecordDatabase {
public:
    virtual ~CloudRecordDatabase() = default;

    // The stored record; `unknownItem` when none has that name.
    virtual CloudRecord fetch(const std::string& recordName) = 0;
    // Stores the record only while the stored copy still carries `record.changeTag` (a record without a
    // tag: only while none of that name exists) and returns it as stored, with a new change tag. A stored
    // copy with another tag fails with `serverRecordChanged` carrying that copy; a tag with nothing stored
    // fails with `unknownItem`.
    virtual CloudRecord save(const CloudRecord& record) = 0;

protected:
    // The conditional-save rule both stand-ins keep: throws as `save` describes, else returns `record`
    // carrying `newChangeTag`.
    static CloudRecord checkedForSave(const std::optional<CloudRecord>& stored, CloudRecord record,
                                      std::string newChangeTag);
};

}  // namespace glimmets
