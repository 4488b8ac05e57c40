#pragma once

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace glimmets {

// The live-resize state of one control-centre window: the window writes it, the panes read it.
// `frozenContentWidth` is set (at least 1) exactly while a live resize runs.
class GlimmetControlCenterLayoutState final : public QObject {
    Q_OBJECT
public:
    explicit GlimmetControlCenterLayoutState(QObject* parent = nullptr) : QObject(parent) {}

    bool isLiveResizing() const { return isLiveResizing_; }
    std::optional<double> frozenContentWidth() const { return frozenContentWidth_; }
    // Each write announces itself, changed or not.
    void setLiveResizing(bool value);
    void setFrozenContentWidth(std::optional<double> value);

    // The width a pane lays out by: the frozen width during a live resize, else the tracked one.
    double effectiveWidth(double trackedWidth) const;

signals:
    void changed();

private:
    bool isLiveResizing_ = false;
    std::optional<double> frozenContentWidth_;
};

// The shared look of the control-centre panes.
namespace GlimmetControlCenterVisualSystem {

inline constexpr double widthStepSize = 32;

// 32 for a width that is not finite or not positive; otherwise the largest multiple of 32 not above
// it, at least 32.
double widthStep(double width);
// How many columns of at least `minimum`, `spacing` apart, fit in the stepped width; at least 1.
// Callers pass `minimum + spacing > 0`.
int columnCount(double width, double minimum, double spacing);
// The width tracker's rule: the stepped value to store for a reported width, or none when the
// report is ignored (not above 1) or changes the stored value by less than half a point.
std::optional<double> trackedWidth(double reportedWidth, double storedWidth);

// Colours of the panes, from the widget's palette so that a dark palette gets dark panes.
QColor controlBackground(const QWidget& widget);
QColor accent(const QWidget& widget);
QColor separator(const QWidget& widget);
QColor secondaryLabel(const QWidget& widget);
QColor sidebarBackground(const QWidget& widget);
QColor systemGreen();
QColor systemOrange();

// Keeps `store` equal to the widget's width in 32-point steps (the tracker's rule above).
void trackWidth(QWidget* widget, std::function<void(double)> store, std::function<double()> stored);

}  // namespace GlimmetControlCenterVisualSystem

enum class GlimmetControlCenterStatusTone { neutral, positive, attention };

// A capsule with a short status text and an optional symbol in the tone's colour. Read out by its
// title alone.
class GlimmetControlCenterStatusBadge final : public QWidget {
    Q_OBJECT
public:
    GlimmetControlCenterStatusBadge(QString title, std::optional<QString> systemImage,
                                    GlimmetControlCenterStatusTone tone, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const std::optional<QString>& systemImage() const { return systemImage_; }
    GlimmetControlCenterStatusTone tone() const { return tone_; }
    QColor toneColor() const;
    // 0.1 for neutral, 0.13 for the others.
    double fillOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;

    QString title_;
    std::optional<QString> systemImage_;
    GlimmetControlCenterStatusTone tone_;
};

// A rounded card (radius 12) on the control background with a hairline outline and a faint shadow.
// An interactive card lights up in the accent colour under the pointer, at once, without fading;
// during a live resize it drops its shadow and ignores hover changes.
class GlimmetControlCenterCard : public QFrame {
    Q_OBJECT
public:
    explicit GlimmetControlCenterCard(bool interactive, const GlimmetControlCenterLayoutState* layout = nullptr,
                                      QWidget* parent = nullptr);

    bool isInteractive() const { return interactive_; }
    bool isHovering() const { return isHovering_; }
    bool isLiveResizing() const { return layout_ && layout_->isLiveResizing(); }
    bool isHighlighted() const { return interactive_ && isHovering_ && !isLiveResizing(); }
    bool hasShadow() const { return !isLiveResizing(); }
    // Applies a hover change as the pointer would.
    void setHovering(bool hovering);

    // Room kept around the card's shape for its shadow.
    static constexpr int shadowMargin = 2;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool interactive_;
    QPointer<const GlimmetControlCenterLayoutState> layout_;
    bool isHovering_ = false;
};

}  // namespace glimmets
