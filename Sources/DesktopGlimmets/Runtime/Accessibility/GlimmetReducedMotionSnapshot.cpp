/*
 * Keeps reduceMotion() in a bool that a QTimer refreshes. Each read sets a flag, and a tick that
 * finds the flag clear stops the timer instead of refreshing.
 */
#include "GlimmetReducedMotionSnapshot.h"

namespace glimmets {

GlimmetReducedMotionSnapshot& GlimmetReducedMotionSnapshot::shared() {
    // Lives for the whole process, like the settings it reads.
    static auto* snapshot = new GlimmetReducedMotionSnapshot(GlimmetAccessibilitySettings::shared());
    return *snapshot;
}

GlimmetReducedMotionSnapshot::GlimmetReducedMotionSnapshot(std::shared_ptr<const GlimmetAccessibilitySettings> settings,
                                                           int refreshMilliseconds)
    : settings_(std::move(settings)) {
    refresh();
    timer_.setInterval(refreshMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // No read during the last interval: stop, so an idle app wakes at most once more.
        if (!readSinceRefresh_) {
            timer_.stop();
            return;
        }
        readSinceRefresh_ = false;
        refresh();
    });
    timer_.start();
}

bool GlimmetReducedMotionSnapshot::isEnabled() {
    // After a pause the stored value may be stale, so read the setting before answering.
    if (!timer_.isActive()) {
        refresh();
        timer_.start();
    }
    readSinceRefresh_ = true;
    return enabled_;
}

// Without settings, motion reads as not reduced.
void GlimmetReducedMotionSnapshot::refresh() { enabled_ = settings_ && settings_->reduceMotion(); }

}  // namespace glimmets
