#pragma once

#include "Hosting/GlimmetResizeProfile.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace glimmets {

// The Custom… size popover: the title "Size", the size in percent and a slider over the profile's
// bounds. Moving the slider reports the new scale at once, so the creature resizes live. It closes
// like any popup (a click elsewhere, Escape) and deletes itself when closed.
class GlimmetResizePopover final : public QWidget {
public:
    static constexpr int contentWidth = 210;
    static constexpr int contentHeight = 64;

    GlimmetResizePopover(const GlimmetResizeProfile& profile, double scale, std::function<void(double)> onScaleChanged);

    const GlimmetResizeProfile& profile() const { return profile_; }
    double scale() const { return scale_; }
    QSlider& slider() const { return *slider_; }
    QLabel& valueLabel() const { return *valueLabel_; }

private:
    // The slider works in thousandths of a scale.
    static constexpr double sliderSteps = 1000;
    void sliderMoved(int position);

    GlimmetResizeProfile profile_;
    double scale_;
    std::function<void(double)> onScaleChanged_;
    QLabel* titleLabel_;
    QLabel* valueLabel_;
    QSlider* slider_;
};

}  // namespace glimmets
