#pragma once

#include "Achievements/AchievementSink.h"
#include "Foundation/GlimmetActivityPolicy.h"

#include <functional>
#include <memory>

namespace glimmets {

// What creature makers hand to the creatures they build. The application sets each service once at
// launch, before the first creature is made; until then creatures get a sink that keeps nothing.
// Main thread only.
namespace GlimmetCreatureServices {

void setAchievementSink(std::shared_ptr<AchievementSink> sink);
// Never null.
std::shared_ptr<AchievementSink> achievementSink();

// Where the user's activity mode is read; until set, the mode is normal.
void setActivityModeSource(std::function<GlimmetActivityMode()> source);
// The policy of the activity mode as it is at each call, for creatures whose optional speech and
// acts follow the setting while they live.
std::function<GlimmetActivityPolicy()> activityPolicyProvider();

}  // namespace GlimmetCreatureServices

}  // namespace glimmets
