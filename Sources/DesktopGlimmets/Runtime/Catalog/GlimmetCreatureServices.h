#pragma once

#include "Achievements/AchievementSink.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Foundation/PreferencesSuite.h"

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

// Where the activity mode is read from (the settings); until set, or set to nothing, it is normal.
void setActivityModeSource(std::function<GlimmetActivityMode()> source);
// The policy of the activity mode as the source gives it at each call, for models that ask on every
// idle end; it reads whatever source is set at the time of the call.
std::function<GlimmetActivityPolicy()> activityPolicySource();

// The application's standard preferences, for views that read a choice of the user's when they are made
// (before any host holds them). Never null: until set, or set to nothing, a suite kept in memory.
void setStandardPreferences(std::shared_ptr<PreferencesSuite> defaults);
std::shared_ptr<PreferencesSuite> standardPreferences();

}  // namespace GlimmetCreatureServices

}  // namespace glimmets
