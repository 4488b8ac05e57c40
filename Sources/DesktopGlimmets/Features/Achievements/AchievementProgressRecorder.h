#pragma once

#include "Achievements/AchievementProgressEngine.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <functional>
#include <vector>

namespace glimmets {

// The one road from a semantic event to stored progress: read the progress document, reduce, write the
// next revision when anything changed, give the persist notice, mark new unlocks unread, announce them.
namespace AchievementProgressRecorder {

using Announce = std::function<void(const std::vector<AchievementUnlock>&)>;

// Hands the unlocks to the presentation sink on the calling thread.
void announceToSink(const std::vector<AchievementUnlock>& unlocks);

// Returns the reducer's update. A document of a newer schema stops everything (empty update, nothing
// written); a corrupt one is moved aside before the fresh state is written. Throws the write errors of
// either document (AchievementDocumentError); after a failed progress write nothing further happens,
// after a failed unread marking nothing is announced. `announce` gets a non-empty batch only.
AchievementProgressUpdate record(const AchievementSemanticEvent& event, const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions,
                                 const Announce& announce = announceToSink);

}  // namespace AchievementProgressRecorder

}  // namespace glimmets
