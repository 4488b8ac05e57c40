/*
 * Runs one C130 flight across the screen in an overlay panel of its own. start builds a
 * C130FlybyFlight, places and shows the panel, and starts a timer. Each fire advances the flight,
 * moves the panel and may call the drop callback. When the flight reports finished, or at dismiss,
 * the panel hides and the finish callback runs once. The panel's content view is the C130FlybyView
 * the constructor creates, which flybyView's static_cast relies on.
 */
#include "Characters/C130/C130Flyby.h"

#include "Characters/C130/C130Art.h"
#include "Motion/UniformDraws.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>


namespace glimmets {

namespace {

// The flying plane, drawn in its 374 × 204 design space whatever the panel's size.
class C130FlybyView final : public QWidget {
public:
    C130FlybyView() {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    double facing = -1;
    bool banked = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        C130Art::draw(painter, banked, facing, QRectF(rect()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Other buttons go to QWidget's handler; a left press flips banked and repaints,
        // independently of the flight.
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        banked = !banked;
        update();
    }
};

C130Flyby::Uniform randomUniform() {
    return [](double low, double high) {
        // An empty or inverted range (high not above low, including NaN) returns low without
        // drawing.
        if (!(high > low)) return low;
        // Scales a draw from the half-open unit range into the range from low up to high.
        return low + (high - low) * motion::systemHalfOpenUnitRandom();
    };
}

C130FlybyView& flybyView(const GlimmetOverlayPanel& panel) { return *static_cast<C130FlybyView*>(panel.contentView()); }

}  // namespace

// An empty Uniform falls back to randomUniform, so the flight always receives a callable source.
C130Flyby::C130Flyby(Uniform uniform) : uniform_(uniform ? std::move(uniform) : randomUniform()) {
    panel_ = std::make_unique<GlimmetOverlayPanel>(C130FlybyFlight::designSize, std::make_unique<C130FlybyView>(),
                                                   GlimmetOverlayPanel::MouseEvents::taken);
    panel_->joinAllWorkspaces();
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    // 1000 / 60 is integer division: a 16 ms interval.
    timer_->setInterval(1000 / 60);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { advanceOneFire(); });
}

// Destroying a flyby dismisses it, so a flight under way still runs its finish callback once.
C130Flyby::~C130Flyby() { dismiss(); }

bool C130Flyby::banked() const { return flybyView(*panel_).banked; }
double C130Flyby::facing() const { return flybyView(*panel_).facing; }

void C130Flyby::start(bool fromLeft, const DesktopRect& visible, std::optional<DesktopPoint> startOrigin,
                      double pixelScaleSetting, std::function<void(DesktopPoint)> onDrop,
                      std::function<void()> onFinished) {
    // Dismissing first runs the old flight's onFinished before the new callbacks replace it.
    dismiss();
    onDrop_ = std::move(onDrop);
    onFinished_ = std::move(onFinished);
    flight_ = C130FlybyFlight::begin(fromLeft, visible, startOrigin, pixelScaleSetting, uniform_);
    C130FlybyView& view = flybyView(*panel_);
    // Each start levels the wings and takes the facing from the new flight, then places the panel
    // before showing it, so it never appears at an old frame.
    view.banked = false;
    view.facing = flight_->facing();
    view.update();
    place();
    panel_->orderFront();
    timer_->start();
}

void C130Flyby::dismiss() {
    timer_->stop();
    flight_.reset();
    panel_->orderOut();
    onDrop_ = nullptr;
    // Moves the callback out and clears the member before calling it, so a second dismiss,
    // including one from inside the callback, finds nothing to run.
    std::function<void()> finished = std::move(onFinished_);
    onFinished_ = nullptr;
    // The callback may drop this flyby: nothing of it is touched afterwards.
    if (finished) finished();
}

void C130Flyby::advanceOneFire() {
    // Fires after dismiss, once flight_ is reset, do nothing.
    if (!flight_) return;
    const C130FlybyFlight::Fire fire = flight_->advance(uniform_);
    // The panel is placed at the advanced frame before the drop callback runs.
    place();
    if (fire.drop && onDrop_) {
        // The drop must not end this flight from inside: keep the callback until it returned.
        std::function<void(DesktopPoint)> drop = onDrop_;
        drop(*fire.drop);
    }
    // A finished flight dismisses, hiding the panel and running onFinished once; if the drop
    // already dismissed, this call finds nothing left to do.
    if (fire.finished) dismiss();
}

void C130Flyby::place() {
    if (!flight_) return;
    // Only writes that setFrame reports as made are counted in the metrics.
    if (panel_->setFrame(flight_->frame())) {
        GlimmetRuntimeMetrics::recordPanelFrameWrite();
        GlimmetRuntimeMetrics::recordContentFrameWrite();
    }
}

}  // namespace glimmets
