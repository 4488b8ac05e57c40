/*
 * Stores achievement snapshots as one fixed-name record through a CloudRecordDatabase. fetch reads
 * that record. save first reads the stored record through recordForSave to compare change tags,
 * then sets the payload field on it and saves it. Both paths turn records into results through
 * payload, which reports every shape or decode problem as malformed. Conflicts carry the server's
 * current payload so the caller can merge.
 */
#include "CloudKitAchievementSyncTransport.h"

#include "Foundation/UnicodeText.h"
#include "Sync/AchievementSyncPayloadCodec.h"

namespace glimmets {

std::unique_ptr<AchievementSyncTransport> CloudKitAchievementSyncTransport::makeDefault(
    const DefaultEnvironment& environment) {
    // An empty result falls back to the null transport.
    if (auto database = environment.enabledDatabase()) {
        return std::make_unique<CloudKitAchievementSyncTransport>(std::move(database));
    }
    return std::make_unique<NullAchievementSyncTransport>();
}

CloudKitAchievementSyncTransport::CloudKitAchievementSyncTransport(std::shared_ptr<CloudRecordDatabase> database)
    : database_(std::move(database)) {}

AchievementSyncRemotePayload CloudKitAchievementSyncTransport::payload(const CloudRecord& record) {
    // A record of another type is rejected before its fields are read.
    if (record.recordType != recordType) throw AchievementSyncTransportFailure::malformed();
    const auto field = record.fields.find(std::string(payloadKey));
    // A payload field that holds a non-string alternative counts as missing.
    const auto* text = field == record.fields.end() ? nullptr : std::get_if<std::string>(&field->second);
    // The change tag is required because the returned payload carries it as the guard for the next
    // save.
    if (text == nullptr || !record.changeTag) throw AchievementSyncTransportFailure::malformed();
    try {
        return {AchievementSyncPayloadCodec::decode(*text), *record.changeTag};
    } catch (const std::exception&) {
        // The codec's own reasons stay here: to the caller the record is simply unreadable.
        throw AchievementSyncTransportFailure::malformed();
    }
}

std::optional<AchievementSyncRemotePayload> CloudKitAchievementSyncTransport::fetch() {
    CloudRecord record;
    try {
        record = database_->fetch(std::string(recordName));
    } catch (const CloudRecordDatabaseError& error) {
        // No device has saved yet.
        if (error.code() == CloudRecordDatabaseError::unknownItem) return std::nullopt;
        throw;
    }
    return payload(record);
}

CloudRecord CloudKitAchievementSyncTransport::recordForSave(const std::string& name,
                                                            const std::optional<std::string>& expectedChangeTag) const {
    CloudRecord found;
    try {
        found = database_->fetch(name);
    } catch (const CloudRecordDatabaseError& error) {
        if (error.code() != CloudRecordDatabaseError::unknownItem) throw;
        // The record the caller read is gone: nothing to save against.
        if (expectedChangeTag) throw AchievementSyncTransportFailure::unavailable();
        return CloudRecord{std::string(recordType), name, std::nullopt, {}};
    }
    // Optional tags are compared, so expecting "t1" while "t2" is stored is a conflict. A stored
    // record when none was expected is also a conflict, carrying the stored payload.
    if (found.changeTag != expectedChangeTag) throw AchievementSyncTransportFailure::conflict(payload(found));
    return found;
}

AchievementSyncRemotePayload CloudKitAchievementSyncTransport::save(const AchievementSyncSnapshot& snapshot,
                                                                    const std::optional<std::string>& expectedChangeTag) {
    auto record = recordForSave(std::string(recordName), expectedChangeTag);
    // Assigning into the stored record keeps its other fields.
    record.fields[std::string(payloadKey)] = UnicodeText::repairedUtf8(AchievementSyncPayloadCodec::encode(snapshot));
    CloudRecord saved;
    try {
        saved = database_->save(record);
    } catch (const CloudRecordDatabaseError& error) {
        // Only serverRecordChanged is translated.
        if (error.code() != CloudRecordDatabaseError::serverRecordChanged) throw;
        // Another device saved between the fetch and this save.
        if (!error.serverRecord()) throw AchievementSyncTransportFailure::unavailable();
        throw AchievementSyncTransportFailure::conflict(payload(*error.serverRecord()));
    }
    // The result carries the saved record's new tag, which the caller passes as the expected tag
    // on the next save.
    return payload(saved);
}

}  // namespace glimmets
