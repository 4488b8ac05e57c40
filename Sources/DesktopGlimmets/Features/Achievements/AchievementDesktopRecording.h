#pragma once

#include "Features/Achievements/AchievementRecordingRoad.h"

namespace glimmets {

// The recording road of the running application, shared by every creature that records its feats:
// the desktop progress and unread documents under the data folder, the authored definitions, one
// background writer, and unlocks announced on the main thread. Built on first use.
namespace AchievementDesktopRecording {

AchievementRecordingRoad& road();

// Blocks until everything recorded so far is written (termination, tests).
void waitUntilIdle();

}  // namespace AchievementDesktopRecording

}  // namespace glimmets
