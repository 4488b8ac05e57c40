/*
 * Holds the conditional-save rule the database implementations share: a save passes only when the
 * stored tag equals the incoming one, or when neither a stored record nor an incoming tag exists.
 */
#include "CloudRecordDatabase.h"

namespace glimmets {

CloudRecord CloudRecordDatabase::checkedForSave(const std::optional<CloudRecord>& stored, CloudRecord record,
                                                std::string newChangeTag) {
    // An untagged record meeting a stored one lands here too, since a missing tag never equals a
    // present one.
    if (stored && stored->changeTag != record.changeTag) {
        throw CloudRecordDatabaseError(CloudRecordDatabaseError::serverRecordChanged,
                                       "the record \"" + record.recordName + "\" changed since it was read", stored);
    }
    if (!stored && record.changeTag) {
        throw CloudRecordDatabaseError(CloudRecordDatabaseError::unknownItem,
                                       "the record \"" + record.recordName + "\" no longer exists");
    }
    // `record` was taken by value, so the caller's copy keeps its old tag.
    record.changeTag = std::move(newChangeTag);
    return record;
}

}  // namespace glimmets
