#pragma once

// The JSON form of one progress record, shared by the progress document and the sync's account cache.
// Included by sources only, so that nlohmann stays out of the public headers.

#include "AchievementDocumentJson.h"
#include "AchievementProgressFile.h"

#include <optional>

namespace glimmets::AchievementProgressFileJson {

// "id", "count", and "unlockedAt" and "completedEventTypes" only when present. Throws
// AchievementDocumentError for a date outside the years 0000 to 9999.
AchievementDocumentJson::Json encodeRecord(const AchievementProgressFileRecord& record);

// No value for anything but an object of that form (a date only in whole seconds).
std::optional<AchievementProgressFileRecord> decodeRecord(const AchievementDocumentJson::Json& json);

}  // namespace glimmets::AchievementProgressFileJson
