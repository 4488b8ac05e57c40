/*
 * Builds the Custom… size popover as a frameless popup holding a title, a percent label and a
 * slider. The slider works in integer thousandths of a scale. The constructor maps the profile's
 * bounds and the clamped starting scale onto that integer range. Each slider move maps back to a
 * scale, clamps it, rewrites the label and reports it.
 */
#include "GlimmetResizePopover.h"

#include "Hosting/GlimmetUserResizeMenuModel.h"

#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace glimmets {

GlimmetResizePopover::GlimmetResizePopover(const GlimmetResizeProfile& profile, double scale,
                                           std::function<void(double)> onScaleChanged)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      profile_(profile),
      scale_(std::clamp(scale, profile.minimumScale, profile.maximumScale)),
      onScaleChanged_(std::move(onScaleChanged)),
      titleLabel_(new QLabel(QStringLiteral("Size"), this)),
      valueLabel_(new QLabel(this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
    // The popover frees itself when the popup closes, so any pointer kept to it dangles after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(contentWidth, contentHeight);

    QFont titleFont = titleLabel_->font();
    titleFont.setPointSize(11);
    titleFont.setWeight(QFont::DemiBold);
    titleLabel_->setFont(titleFont);
    titleLabel_->setForegroundRole(QPalette::PlaceholderText);

    QFont valueFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    valueFont.setPointSize(11);
    valueFont.setWeight(QFont::Medium);
    valueLabel_->setFont(valueFont);
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueLabel_->setText(QString::fromStdString(GlimmetUserResizeMenuModel::percentText(scale_)));

    // The range ends are rounded rather than truncated. For example, bounds 0.5 and 2.0 give
    // positions 500 to 2000, and a scale of 1.2345 lands on 1235.
    slider_->setRange(static_cast<int>(std::lround(profile_.minimumScale * sliderSteps)),
                      static_cast<int>(std::lround(profile_.maximumScale * sliderSteps)));
    slider_->setValue(static_cast<int>(std::lround(scale_ * sliderSteps)));
    slider_->setTracking(true);
    // This is connected only after setValue, so setting the starting position does not call
    // onScaleChanged.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) { sliderMoved(position); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    layout->addWidget(titleLabel_, 0, 0, Qt::AlignLeft);
    layout->addWidget(valueLabel_, 0, 1, Qt::AlignRight);
    layout->addWidget(slider_, 1, 0, 1, 2);
}

void GlimmetResizePopover::sliderMoved(int position) {
    // Dividing by the double sliderSteps gives a fractional scale, so position 1234 becomes 1.234.
    // The clamp catches rounded range ends: a minimum of 0.3333 becomes position 333, which reads
    // back as 0.333 and is raised to 0.3333.
    scale_ = std::clamp(position / sliderSteps, profile_.minimumScale, profile_.maximumScale);
    valueLabel_->setText(QString::fromStdString(GlimmetUserResizeMenuModel::percentText(scale_)));
    // An empty callback is allowed; the label still updates.
    if (onScaleChanged_) onScaleChanged_(scale_);
}

}  // namespace glimmets
