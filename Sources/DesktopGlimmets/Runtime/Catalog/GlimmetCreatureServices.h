#pragma once

#include "Achievements/AchievementSink.h"

#include <memory>

namespace glimmets {

// What creature makers hand to the creatures they build. The application sets each service once at
// launch, before the first creature is made; until then creatures get a sink that keeps nothing.
// Main thread only.
namespace GlimmetCreatureServices {

void setAchievementSink(std::shared_ptr<AchievementSink> sink);
// Never null.
std::shared_ptr<AchievementSink> achievementSink();

}  // namespace GlimmetCreatureServices

}  // namespace glimmets
