/*
 * Connects fight completions to the achievements on the desktop. record turns a completion into an
 * event and records it directly in a given store, while recordDesktopCompletion passes it to the
 * creatures' shared achievement sink.
 */
#include "Features/Achievements/VovadRazorFightDesktopAchievements.h"

#include "Features/Achievements/AchievementProgressRecorder.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"

namespace glimmets::VovadRazorFightAchievementBridge {

AchievementProgressUpdate record(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                                 AchievementDate occurredAt, const AchievementProgressStore& store,
                                 const std::vector<AchievementDefinition>& definitions) {
    // Passing a null presentation store is why unlocks recorded here are announced but not marked
    // unread.
    return AchievementProgressRecorder::record(event(completion, occurrenceID, occurredAt), store, nullptr,
                                               definitions);
}

void recordDesktopCompletion(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                             AchievementDate occurredAt) {
    recordCompletion(completion, occurrenceID, occurredAt, *GlimmetCreatureServices::achievementSink());
}

}  // namespace glimmets::VovadRazorFightAchievementBridge
