#pragma once

#include "Achievements/AchievementSink.h"
#include "Features/Achievements/AchievementRecordingRoad.h"

#include <filesystem>
#include <memory>

namespace glimmets {

// The recording road of the running application, shared by every creature that records its feats:
// the desktop progress and unread documents under the data folder, the authored definitions, one
// background writer, and unlocks announced on the main thread. Built on first use.
namespace AchievementDesktopRecording {

AchievementRecordingRoad& road();

// The one worker that writes the desktop achievement documents; other writers of "progress.json" and
// "presentation.json" (the sync) hand it their changes.
AchievementBackgroundWriter& writer();

// The sink the application gives its creatures: events go down the road above, which is built at
// the first event, not before.
std::shared_ptr<AchievementSink> sink();

// The desktop achievement progress file: <data folder>/Achievements/progress.json. Only the path;
// nothing is created.
std::filesystem::path progressFileURL();

// Blocks until everything recorded so far is written (termination, tests).
void waitUntilIdle();

}  // namespace AchievementDesktopRecording

}  // namespace glimmets
