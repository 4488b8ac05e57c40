/*
 * Shows a vehicle crossing the screen: an overlay panel holds a view that draws through the
 * supplied drawing, and a precise timer advances an EdgeExitFlybyCrossing on each fire and moves
 * the panel to the crossing's frame. The flyby keeps the facing, which the view reads by
 * reference, so setting it at start changes how the view mirrors. When a crossing reports that it
 * has finished, the flyby stops and hides itself before running the stored callback.
 */
#include "EdgeExitJoyrideFlyby.h"

#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace glimmets {

namespace {

// Draws in design coordinates scaled to the panel, mirrored when the vehicle moves left.
class FlybyView final : public QWidget {
public:
    // The view holds a reference to the flyby's facing_; the view lives in the panel the flyby
    // owns, so it goes away with the flyby.
    FlybyView(DesktopSize design, EdgeExitJoyrideFlyby::Drawing drawing, const double& facing)
        : design_(design), drawing_(std::move(drawing)), facing_(facing) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A zero, negative or NaN design size would break the scale below, so nothing is drawn.
        if (!drawing_ || !(design_.width > 0) || !(design_.height > 0)) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Scaling comes first, so the mirroring below works in design units about the design
        // centre.
        painter.scale(width() / design_.width, height() / design_.height);
        const QRectF bounds(0, 0, design_.width, design_.height);
        if (facing_ < 0) {
            painter.translate(bounds.center().x(), 0);
            painter.scale(-1, 1);
            painter.translate(-bounds.center().x(), 0);
        }
        drawing_(painter, bounds);
    }

private:
    DesktopSize design_;
    EdgeExitJoyrideFlyby::Drawing drawing_;
    const double& facing_;
};

}  // namespace

EdgeExitJoyrideFlyby::EdgeExitJoyrideFlyby(EdgeExitFlybyCrossing::Parameters parameters, Drawing drawing)
    : parameters_(parameters) {
    panel_ = std::make_unique<GlimmetOverlayPanel>(
        parameters_.designSize, std::make_unique<FlybyView>(parameters_.designSize, std::move(drawing), facing_),
        GlimmetOverlayPanel::MouseEvents::ignored);
    // Clicks pass through to the windows behind the vehicle, also where it is drawn.
    if (QWindow* window = panel_->windowHandle()) window->setFlag(Qt::WindowTransparentForInput, true);
    panel_->joinAllWorkspaces();
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    // Integer division gives 16 ms, about 62.5 fires a second.
    timer_->setInterval(1000 / 60);
    // The lambda captures this; the timer is owned by the flyby and is destroyed with it.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { advanceOneFire(); });
}

// Stops the timer and hides the panel without running any pending callback.
EdgeExitJoyrideFlyby::~EdgeExitJoyrideFlyby() { dismissWithoutFinishing(); }

void EdgeExitJoyrideFlyby::start(bool fromLeft, const DesktopRect& playfield, double floorY, double pixelScale,
                                 std::function<void()> onFinished) {
    // A crossing still running is dropped and its callback discarded before the new one is stored.
    dismissWithoutFinishing();
    onFinished_ = std::move(onFinished);
    crossing_ = EdgeExitFlybyCrossing::begin(parameters_, fromLeft, playfield, floorY, pixelScale);
    facing_ = crossing_->facing;
    // The first frame is set before the panel is ordered front, so it appears at its entry
    // position.
    applyFrame();
    panel_->orderFront();
    timer_->start();
}

void EdgeExitJoyrideFlyby::dismissWithoutFinishing() {
    timer_->stop();
    crossing_.reset();
    onFinished_ = nullptr;
    panel_->orderOut();
}

void EdgeExitJoyrideFlyby::advanceOneFire() {
    if (!crossing_) return;
    const bool finished = crossing_->advance();
    applyFrame();
    if (!finished) return;
    // The callback is moved out first because the dismissal below clears onFinished_.
    std::function<void()> callback = std::move(onFinished_);
    dismissWithoutFinishing();
    // The callback may end the ride and drop this flyby: nothing of it is touched afterwards.
    if (callback) callback();
}

void EdgeExitJoyrideFlyby::applyFrame() {
    if (!crossing_) return;
    panel_->setFrame(crossing_->frame());
    if (QWidget* view = panel_->contentView()) view->update();
}

}  // namespace glimmets
