#pragma once

// The JSON object of a sync baseline, shared by its own document and the account cache that parks it.
// Included by sources only, so that nlohmann stays out of the public headers.

#include "Achievements/AchievementDocumentJson.h"
#include "AchievementSyncLocalBaseline.h"

#include <optional>

namespace glimmets::AchievementSyncBaselineJson {

// Absent optional fields are left out.
AchievementDocumentJson::Json encode(const AchievementSyncLocalBaseline& baseline);

// Every required key present with its type, optional keys absent, null or of their type; unknown keys
// ignored. Neither the version nor the actor id is judged here.
std::optional<AchievementSyncLocalBaseline> decode(const AchievementDocumentJson::Json& json);

}  // namespace glimmets::AchievementSyncBaselineJson
