#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Slime/SlimeModel.h"

#include <memory>
#include <string>

namespace glimmets {

class AchievementSink;

// Turns the Slime's committed splats into "slime.splatted" achievement events.
namespace SlimeSplatAchievementBridge {

// The event: primary species "slime", no related species, the splat's own occurrence id.
AchievementSemanticEvent splatEvent(const std::string& occurrenceID, AchievementDate occurredAt);

// A Slime that hands every committed splat to the sink, stamped with the sink's time; the sink writes
// off the frame and logs a failed write, so the Slime never waits for or hears of the store. Without
// an id maker each splat gets a new UUID.
std::unique_ptr<SlimeModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SlimeTuning& tuning = {},
                                             SlimeModel::OccurrenceIDMaker splatOccurrenceID = nullptr);

}  // namespace SlimeSplatAchievementBridge

}  // namespace glimmets
