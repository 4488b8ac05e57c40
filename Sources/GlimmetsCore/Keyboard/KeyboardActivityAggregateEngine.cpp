/*
 * Folds successive snapshots of the global key counters into one running observation sample. apply
 * compares each snapshot with the last one it kept and adds the differences as presses, releases
 * and events. It records the time between changed snapshots as cadence. reset drops the baseline
 * and the timing, so the next snapshot only sets a new baseline. auditLabel maps each sync
 * classification to a fixed string.
 */
#include "KeyboardActivityAggregateEngine.h"

namespace glimmets {

std::string_view auditLabel(KeyboardActivitySyncClassification classification) {
    switch (classification) {
        case KeyboardActivitySyncClassification::lowerPrivilegePlatformPath: return "1-lower-privilege-platform-path";
        case KeyboardActivitySyncClassification::privacyProjectionOfExactSync: return "2-privacy-projection-of-exact";
        case KeyboardActivitySyncClassification::rejected: return "3-rejected";
    }
    // An out-of-range raw value falls through the switch and gets an empty label.
    return {};
}

void KeyboardActivityAggregateEngine::reset() {
    sample_ = KeyboardObservationSample::cleared;
    lastKeyDownCounter_.reset();
    lastKeyUpCounter_.reset();
    lastActivityTime_.reset();
}

KeyboardActivityAggregateEngine::ApplyResult KeyboardActivityAggregateEngine::apply(const Snapshot& snapshot) {
    // Every apply, including one that only sets the baseline, withdraws any key identity a
    // starting sample carried.
    sample_.hasOpaqueKeyIdentity = false;

    // The counters' absolute values include keys typed before observation began, so the first
    // snapshot counts nothing. Capability is raised only from unknown, so any other capability
    // from the starting sample is kept.
    if (!lastKeyDownCounter_ || !lastKeyUpCounter_) {
        lastKeyDownCounter_ = snapshot.keyDownCounter;
        lastKeyUpCounter_ = snapshot.keyUpCounter;
        if (sample_.capability == KeyboardObservationCapability::unknown) {
            sample_.capability = KeyboardObservationCapability::available;
        }
        return ApplyResult::unchanged;
    }

    const std::uint32_t previousDown = *lastKeyDownCounter_;
    const std::uint32_t previousUp = *lastKeyUpCounter_;
    // The baseline advances before the no-change check, so it always matches the latest snapshot.
    lastKeyDownCounter_ = snapshot.keyDownCounter;
    lastKeyUpCounter_ = snapshot.keyUpCounter;
    if (snapshot.keyDownCounter == previousDown && snapshot.keyUpCounter == previousUp) return ApplyResult::unchanged;

    // Unsigned subtraction wraps, so a counter that passed 2^32 still gives the true small delta.
    const auto down = static_cast<std::int64_t>(static_cast<std::uint32_t>(snapshot.keyDownCounter - previousDown));
    const auto up = static_cast<std::int64_t>(static_cast<std::uint32_t>(snapshot.keyUpCounter - previousUp));
    // For example, a down counter that goes from 4294967294 to 1 adds 3 presses.
    sample_.pressCount += down;
    sample_.releaseCount += up;
    // Both edges count as events, so 2 presses and 2 releases add 4.
    sample_.eventCount += down + up;

    // Intervals run between snapshots that changed, not between polls. The first change after a
    // baseline records no interval because no activity time is stored yet.
    if (lastActivityTime_) sample_.cadenceBuckets.recordInterval(snapshot.at - *lastActivityTime_);
    lastActivityTime_ = snapshot.at;
    sample_.capability = KeyboardObservationCapability::available;
    return ApplyResult::updated;
}

}  // namespace glimmets
