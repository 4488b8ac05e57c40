#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace glimmets {

// The little panel shown above a headbanging Guitarist: "Intensity", the value in per cent and a
// slider from 0 to 1. Moving the slider reports the new intensity at once.
class GuitaristHeadbangIntensityViewController final : public QWidget {
public:
    static constexpr int contentWidth = 196;
    static constexpr int contentHeight = 64;
    static constexpr int sliderSteps = 1000;

    explicit GuitaristHeadbangIntensityViewController(QWidget* parent = nullptr);

    double intensity = 0.45;
    std::function<void(double)> onIntensityChanged;

    // Shows `intensity` on the slider and as "<n>%".
    void refresh();

    QSlider* slider() const { return slider_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* valueLabel() const { return valueLabel_; }

private:
    void sliderMoved(int value);

    QSlider* slider_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace glimmets
