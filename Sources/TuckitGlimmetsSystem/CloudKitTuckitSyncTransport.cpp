/*
 * Maps the companion sync record to and from the flat field map of one named cloud record, and
 * reads or writes it through the shared database. fetch asks the database for the record and hands
 * it to decode. decode needs six numbers, fills every optional field with a fallback and returns
 * only what the validator accepts against the injected clock. save reads the stored record first,
 * or builds an empty one of the companion type, and lets encode overwrite its fields in place. It
 * then saves that same record object, so fields this code never writes keep their stored values. A
 * missing record reads as absent; other database errors propagate.
 */
#include "CloudKitTuckitSyncTransport.h"

#include "Sync/TuckitSyncRecordValidator.h"
#include "TuckitCompanionSync.h"

#include <chrono>

namespace glimmets {

namespace {

using Fields = std::map<std::string, CloudRecord::Value>;

// Returns the value under key only when it is stored as exactly T. A missing key and a value of
// another alternative (an integer where a double is asked, say) both give nullopt, so callers
// cannot tell the two apart.
template <typename T>
std::optional<T> field(const Fields& fields, const char* key) {
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    if (const auto* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

// Booleans travel as integers.
std::optional<bool> boolean(const Fields& fields, const char* key) {
    // Any nonzero integer is true. A double or a string stored under the key reads as absent, not
    // as false.
    if (const auto value = field<std::int64_t>(fields, key)) return *value != 0;
    return std::nullopt;
}

double systemNow() {
    // Fractional seconds since the system clock's epoch; the constructor uses this when no now
    // function is given.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<TuckitSyncTransport> CloudKitTuckitSyncTransport::makeDefault(const DefaultEnvironment& environment) {
    // Only a non-null database from the environment yields the cloud transport. Every other
    // outcome falls back to the null transport, so the caller always gets a transport it can call.
    if (auto database = environment.enabledDatabase()) {
        return std::make_unique<CloudKitTuckitSyncTransport>(std::move(database));
    }
    return std::make_unique<NullTuckitSyncTransport>();
}

// An empty now function is replaced by systemNow, so decode can call now_ without checking it
// first.
CloudKitTuckitSyncTransport::CloudKitTuckitSyncTransport(std::shared_ptr<CloudRecordDatabase> database,
                                                         std::function<double()> now)
    : database_(std::move(database)), now_(now ? std::move(now) : systemNow) {}

std::optional<TuckitSyncRecord> CloudKitTuckitSyncTransport::decode(const CloudRecord& stored) const {
    const Fields& fields = stored.fields;
    TuckitSyncRecord record;
    struct Required {
        const char* key;
        double TuckitSyncRecord::*field;
    };
    // Member pointers pair each required key with the double it fills. The loop below returns at
    // the first missing or non-double value, so the whole record is rejected.
    static constexpr Required required[] = {
        {"originX", &TuckitSyncRecord::originX},         {"originY", &TuckitSyncRecord::originY},
        {"hunger", &TuckitSyncRecord::hunger},           {"energy", &TuckitSyncRecord::energy},
        {"happiness", &TuckitSyncRecord::happiness},     {"careLastTick", &TuckitSyncRecord::careLastTick},
    };
    for (const auto& [key, member] : required) {
        const auto value = field<double>(fields, key);
        if (!value) return std::nullopt;
        record.*member = *value;
    }
    // A missing or non-string species id becomes the paratrooper's.
    record.speciesId = field<std::string>(fields, "speciesId").value_or(std::string(TuckitSyncRecord::paratrooperSpeciesId));
    // "updatedAt" is the origin time's older name: read, never written.
    record.originUpdatedAt =
        field<double>(fields, "originUpdatedAt").value_or(field<double>(fields, "updatedAt").value_or(0));
    // A missing play count reads as 0, and a missing sticker flag as not unlocked.
    record.playCount = field<std::int64_t>(fields, "playCount").value_or(0);
    record.unlockedStickerDazovov = boolean(fields, "unlockedStickerDazovov").value_or(false);
    // The current visibility key wins. If it is missing or not an integer, the older key is read;
    // with neither, the creature counts as visible.
    record.isGlimmetVisible =
        boolean(fields, "isGlimmetVisible").value_or(boolean(fields, "isGrommleVisible").value_or(true));
    // A record without its own care time inherits the origin time. For example, an older record
    // holding only updatedAt 500 ends with originUpdatedAt and careUpdatedAt both 500.
    record.careUpdatedAt = field<double>(fields, "careUpdatedAt").value_or(record.originUpdatedAt);
    // Stays nullopt unless the stored record carries a reset time, as a tombstone does.
    record.deletedAt = field<double>(fields, "deletedAt");
    // The validator judges the filled record against now_. A refusal turns the record into no
    // record, just as a missing field does.
    return TuckitSyncRecordValidator::accepted(record, now_());
}

// Assigns into the existing field map rather than replacing it, so stored fields this code does
// not name keep their values.
void CloudKitTuckitSyncTransport::encode(const TuckitSyncRecord& record, CloudRecord& into) {
    Fields& fields = into.fields;
    fields["speciesId"] = record.speciesId;
    fields["originX"] = record.originX;
    fields["originY"] = record.originY;
    fields["hunger"] = record.hunger;
    fields["energy"] = record.energy;
    fields["happiness"] = record.happiness;
    fields["careLastTick"] = record.careLastTick;
    fields["playCount"] = record.playCount;
    // Booleans are written as the integers 0 or 1, the form boolean() reads back.
    fields["unlockedStickerDazovov"] = std::int64_t{record.unlockedStickerDazovov};
    // Older companion apps read only the older name.
    fields["isGlimmetVisible"] = std::int64_t{record.isGlimmetVisible};
    fields["isGrommleVisible"] = std::int64_t{record.isGlimmetVisible};
    fields["originUpdatedAt"] = record.originUpdatedAt;
    fields["careUpdatedAt"] = record.careUpdatedAt;
    // A live record clears the reset time a tombstone left.
    if (record.deletedAt) {
        fields["deletedAt"] = *record.deletedAt;
    } else {
        fields.erase("deletedAt");
    }
}

std::optional<TuckitSyncRecord> CloudKitTuckitSyncTransport::fetch() {
    CloudRecord stored;
    try {
        stored = database_->fetch(std::string(TuckitCompanionSync::recordName));
    } catch (const CloudRecordDatabaseError& error) {
        // Only the database's unknown-item code means there is no record yet. Any other error is
        // rethrown to the caller unchanged.
        if (error.code() == CloudRecordDatabaseError::unknownItem) return std::nullopt;
        throw;
    }
    return decode(stored);
}

void CloudKitTuckitSyncTransport::save(const TuckitSyncRecord& record) {
    const std::string name(TuckitCompanionSync::recordName);
    CloudRecord target;
    try {
        // The save goes onto the fetched record object, not a fresh one, so that record's other
        // stored fields and state come with it.
        target = database_->fetch(name);
    } catch (const CloudRecordDatabaseError& error) {
        if (error.code() != CloudRecordDatabaseError::unknownItem) throw;
        // With no stored record, a new one is made of the companion type under the fixed name,
        // with an empty optional member and no fields; encode then fills it.
        target = CloudRecord{std::string(TuckitCompanionSync::recordType), name, std::nullopt, {}};
    }
    encode(record, target);
    database_->save(target);
}

}  // namespace glimmets
