#pragma once

#include "AchievementProgressEngine.h"
#include "ProcessWideCallback.h"

#include <vector>

namespace glimmets {

// The one hook through which new unlocks reach whatever presents them.
namespace AchievementUnlockPresentationSink {

// Set by the unlock banner when it starts, cleared at termination. Callable from any thread; it should
// only hand the batch to the presenter's own thread.
inline ProcessWideCallback<const std::vector<AchievementUnlock>&> handler;

// Hands a non-empty batch to the handler, once, on the calling thread. Without a handler the batch is
// dropped: the unlocks are already stored and marked unread.
inline void deliver(const std::vector<AchievementUnlock>& unlocks) {
    if (!unlocks.empty()) handler.callIfSet(unlocks);
}

}  // namespace AchievementUnlockPresentationSink

}  // namespace glimmets
