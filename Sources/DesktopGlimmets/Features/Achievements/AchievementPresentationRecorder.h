#pragma once

#include "Features/Achievements/AchievementPresentationStore.h"

#include <vector>

namespace glimmets {

// Read-change-write steps on the unread document. Each reads the document afresh and returns the
// resulting state; a step that changes nothing writes nothing. A document of a newer schema is never
// changed (the empty state comes back). Write errors are thrown as AchievementDocumentError.
namespace AchievementPresentationRecorder {

// The stored state, or the empty state when there is none usable. Never writes, never throws.
AchievementPresentationState load(const AchievementPresentationStore& store);

// Marks the unlocks unread. A damaged document is moved aside and replaced by a fresh one.
AchievementPresentationState noteNewlyUnlocked(const std::vector<AchievementUnlock>& unlocks,
                                               const AchievementPresentationStore& store);

// A missing or damaged document is left alone and the empty state comes back.
AchievementPresentationState markRead(const AchievementID& id, const AchievementPresentationStore& store);
AchievementPresentationState markAllRead(const AchievementPresentationStore& store);

}  // namespace AchievementPresentationRecorder

}  // namespace glimmets
