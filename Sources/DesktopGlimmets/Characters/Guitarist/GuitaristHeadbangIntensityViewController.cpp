/*
 * Builds a fixed-size panel with a title, a right-aligned per cent value and a slider from 0 to
 * `sliderSteps`. `refresh` pushes `intensity` into the widgets, and `sliderMoved` takes the
 * slider's value back into `intensity` and reports it. The `refreshing_` flag keeps refresh's own
 * slider update from being treated as a user move.
 */
#include "Characters/Guitarist/GuitaristHeadbangIntensityViewController.h"

#include <QFontDatabase>
#include <QLabel>
#include <QSlider>

#include <cmath>

namespace glimmets {

GuitaristHeadbangIntensityViewController::GuitaristHeadbangIntensityViewController(QWidget* parent) : QWidget(parent) {
    setFixedSize(contentWidth, contentHeight);
    titleLabel_ = new QLabel(QStringLiteral("Intensity"), this);
    QFont title = font();
    title.setPointSizeF(11);
    title.setWeight(QFont::DemiBold);
    titleLabel_->setFont(title);
    titleLabel_->setForegroundRole(QPalette::PlaceholderText);
    titleLabel_->adjustSize();
    titleLabel_->move(12, 10);

    valueLabel_ = new QLabel(this);
    QFont value = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    value.setPointSizeF(11);
    value.setWeight(QFont::Medium);
    valueLabel_->setFont(value);
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int valueLeft = titleLabel_->geometry().right() + 8;
    // The value label starts 8 px right of the title and ends 12 px from the panel's right edge.
    valueLabel_->setGeometry(valueLeft, titleLabel_->y(), contentWidth - 12 - valueLeft, titleLabel_->height());

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, sliderSteps);
    slider_->setTracking(true);
    const int sliderTop = titleLabel_->geometry().bottom() + 1 + 8;
    // The height is kept at least 1 px if the title leaves no room.
    slider_->setGeometry(12, sliderTop, contentWidth - 24, std::max(1, contentHeight - 10 - sliderTop));
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { sliderMoved(v); });
    refresh();
}

void GuitaristHeadbangIntensityViewController::refresh() {
    // `setValue` can emit `valueChanged` synchronously; the flag makes `sliderMoved` ignore that
    // emission.
    refreshing_ = true;
    // An intensity of 0.45 puts the slider at 450 of 1000.
    slider_->setValue(static_cast<int>(std::lround(intensity * sliderSteps)));
    refreshing_ = false;
    valueLabel_->setText(QString::number(std::lround(intensity * 100)) + QLatin1Char('%'));
}

void GuitaristHeadbangIntensityViewController::sliderMoved(int value) {
    if (refreshing_) return;
    // A slider value of 723 gives 0.723, which the label shows as 72%.
    intensity = double(value) / sliderSteps;
    refresh();
    if (onIntensityChanged) onIntensityChanged(intensity);
}

}  // namespace glimmets
