#pragma once

#include "GlimmetAccessibilitySettings.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace glimmets {

// The desktop's reduce-motion setting as creature hosts read it every frame: read from the
// accessibility settings when made and again on a timer of its own, so that the frame path reads a
// stored bool and never the desktop's settings. The timer stops once a whole interval passes without a
// read (nothing on the desktop, so an idle app does not wake for it); the next read then reads the
// setting itself and starts it again. Main thread only.
class GlimmetReducedMotionSnapshot final : public QObject {
public:
    static constexpr int refreshIntervalMilliseconds = 2000;

    // Over the desktop's settings, made on first use (after the application object).
    static GlimmetReducedMotionSnapshot& shared();

    explicit GlimmetReducedMotionSnapshot(std::shared_ptr<const GlimmetAccessibilitySettings> settings,
                                          int refreshMilliseconds = refreshIntervalMilliseconds);

    // Starts the timer again after a pause, reading the setting first.
    bool isEnabled();
    // Reads the setting now.
    void refresh();
    // Whether its timer is running (it stops while nobody reads).
    bool isWatching() const { return timer_.isActive(); }

private:
    std::shared_ptr<const GlimmetAccessibilitySettings> settings_;
    QTimer timer_;
    bool enabled_ = false;
    bool readSinceRefresh_ = false;
};

}  // namespace glimmets
