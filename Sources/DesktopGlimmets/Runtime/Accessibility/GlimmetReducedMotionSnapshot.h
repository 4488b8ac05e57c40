#pragma once

#include "GlimmetAccessibilitySettings.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace glimmets {

// The desktop's reduce-motion setting as creature hosts read it every frame: read from the
// accessibility settings when made and again on a timer of its own, so that the frame path reads a
// stored bool and never the desktop's settings. Main thread only.
class GlimmetReducedMotionSnapshot final : public QObject {
public:
    static constexpr int refreshIntervalMilliseconds = 2000;

    // Over the desktop's settings, made on first use (after the application object).
    static GlimmetReducedMotionSnapshot& shared();

    explicit GlimmetReducedMotionSnapshot(std::shared_ptr<const GlimmetAccessibilitySettings> settings,
                                          int refreshMilliseconds = refreshIntervalMilliseconds);

    bool isEnabled() const { return enabled_; }
    // Reads the setting now.
    void refresh();

private:
    std::shared_ptr<const GlimmetAccessibilitySettings> settings_;
    QTimer timer_;
    bool enabled_ = false;
};

}  // namespace glimmets
