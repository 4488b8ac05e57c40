/*
 * Maps logind's PrepareForSleep flag onto the center's willSleep or didWake post.
 */
#include "LogindSleepWatcher.h"

#include "GlimmetSystemSleepCenter.h"

namespace glimmets {

void LogindSleepWatcher::prepareForSleep(bool sleeping) {
    center_.post(sleeping ? GlimmetSystemSleepEvent::willSleep : GlimmetSystemSleepEvent::didWake);
}

}  // namespace glimmets
