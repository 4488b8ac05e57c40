#pragma once

#include "ProcessWideCallback.h"

namespace glimmets {

// Tells the rest of the application that the progress document was written, so that sync exchanges it.
namespace AchievementProgressWriteNotice {

// Set once at launch by the achievement sync host; called after every successful progress write, on the
// writing thread. It must return at once.
inline ProcessWideCallback<> onDidPersist;

}  // namespace AchievementProgressWriteNotice

}  // namespace glimmets
