/*
 * Shows the Blue Giants band as a click-through overlay panel and drives its animation. The window
 * owns the panel, which holds the canvas. show builds both and loads the sprites on first use,
 * subscribes to screen changes, places the panel and orders it to the front. Each display-clock
 * tick while admitted adds the time step to the elapsed total and stores a fresh timeline snapshot
 * on the canvas. The canvas paints the tiles, then the whale, then the diver. hide drops the
 * screen subscriptions and orders the panel out, but keeps the panel for the next show.
 */
#include "Characters/BlueGiants/BlueGiantsBandWindow.h"

#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace glimmets {

// Draws one snapshot of the scene back to front; nothing without sprites.
class BlueGiantsBandCanvas final : public QWidget {
public:
    // Translucent, so whatever the art leaves transparent shows the desktop beneath.
    BlueGiantsBandCanvas() { setAttribute(Qt::WA_TranslucentBackground); }

    std::optional<BlueGiantsBandSprites> sprites;
    BlueGiantsBandSnapshot snapshot;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!sprites) return;
        QPainter painter(this);
        // Nearest-neighbour scaling keeps the pixel art's hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double h = height();
        // Tiles repeat across the width and seabeds alternate by tile index. With two seabeds,
        // tile 0 gets seabed 0, tile 1 gets seabed 1 and tile 2 gets seabed 0 again.
        const auto origins = BlueGiantsBand::tileOrigins(width(), BlueGiantsBand::tileWidth);
        for (std::size_t i = 0; i < origins.size(); ++i) {
            const QRectF tile(origins[i], 0, BlueGiantsBand::tileWidth, h);
            painter.drawImage(tile, sprites->ocean);
            painter.drawImage(tile, sprites->rays);
            const QImage& seabed = sprites->seabeds[i % sprites->seabeds.size()];
            // The seabed keeps its own pixel height and sits on the bottom edge, while ocean and
            // rays stretch to the full height.
            painter.drawImage(QRectF(origins[i], h - seabed.height(), BlueGiantsBand::tileWidth, seabed.height()),
                              seabed);
        }
        // The whale is drawn before the diver, so the diver appears on top of it.
        drawActor(painter, snapshot.whale, sprites->whale, BlueGiantsBand::farWhaleOpaqueHeight,
                  sprites->whaleTravelWidth, BlueGiantsBand::whaleCenterFromTop);
        drawActor(painter, snapshot.diver, sprites->diver, BlueGiantsBand::diverOpaqueHeight,
                  sprites->diverTravelWidth, BlueGiantsBand::diverCenterFromTop);
    }

private:
    // The opaque body's centre lands on the travel box's middle, `centerFromTop` below the top edge.
    static void drawActor(QPainter& painter, const BlueGiantsActorFrame& actor,
                          const std::vector<BlueGiantsSprite>& frames, double opaqueHeight, double travelWidth,
                          double centerFromTop) {
        // Off stage, or with an index outside the loaded frames, nothing is drawn rather than
        // reading out of range.
        if (!actor.onStage || actor.frameIndex < 0 || actor.frameIndex >= static_cast<int>(frames.size())) return;
        const BlueGiantsSprite& sprite = frames[static_cast<std::size_t>(actor.frameIndex)];
        if (sprite.opaque.height() <= 0) return;
        // s makes the opaque body opaqueHeight points tall, and body is that body's centre in
        // scaled image space. For example, an opaque box at (10, 4) sized 20×10 with opaqueHeight
        // 40 gives s = 4 and body (80, 36). Subtracting body from the target centre gives the
        // image's top-left corner.
        const double s = opaqueHeight / sprite.opaque.height();
        const QPointF body((sprite.opaque.left() + sprite.opaque.width() / 2.0) * s,
                           (sprite.opaque.top() + sprite.opaque.height() / 2.0) * s);
        // The target centre is the middle of the actor's travel box, shifted along by the
        // timeline's originX.
        const QPointF centre(travelWidth / 2 + actor.originX, centerFromTop);
        painter.drawImage(QRectF(centre - body, QSizeF(sprite.image.width() * s, sprite.image.height() * s)),
                          sprite.image);
    }
};

namespace {

// The main screen's frame as Qt reports it; nullopt when there is no main screen.
std::optional<DesktopRect> mainScreenFrame() {
    QtGlimmetScreenSource screens;
    const auto main = screens.mainScreen();
    if (!main) return std::nullopt;
    return main->frame;
}

}  // namespace

// An empty reduce-motion reader falls back to the shared reduced-motion snapshot, and an empty
// screen reader falls back to the main screen. An empty art source is passed on to load, which
// then uses the bundled art.
BlueGiantsBandWindow::BlueGiantsBandWindow(ReduceMotion reduceMotion, ScreenFrame screenFrame,
                                           BlueGiantsBandSprites::ImageSource art)
    : reduceMotion_(reduceMotion ? std::move(reduceMotion)
                                 : ReduceMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      screenFrame_(screenFrame ? std::move(screenFrame) : ScreenFrame(mainScreenFrame)),
      art_(std::move(art)) {}

BlueGiantsBandWindow::~BlueGiantsBandWindow() {
    // The screen-change lambdas capture this, so they are cut before the window is destroyed.
    for (const auto& connection : screenObserver_) QObject::disconnect(connection);
}

const BlueGiantsBandSnapshot& BlueGiantsBandWindow::snapshot() const {
    // Before the first show there is no canvas, so a static default snapshot is returned.
    static const BlueGiantsBandSnapshot none;
    return canvas_ ? canvas_->snapshot : none;
}

bool BlueGiantsBandWindow::hasSprites() const { return canvas_ && canvas_->sprites.has_value(); }

void BlueGiantsBandWindow::show() {
    // A second show while already showing does nothing.
    if (admission_.showing) return;
    admission_.show();
    // Sprites are loaded synchronously on the first show only. hide keeps panel_, so later shows
    // reuse the same canvas and art.
    if (!panel_) {
        auto canvas = std::make_unique<BlueGiantsBandCanvas>();
        canvas->sprites = BlueGiantsBandSprites::load(art_);
        canvas_ = canvas.get();
        panel_ = std::make_unique<GlimmetOverlayPanel>(DesktopSize{BlueGiantsBand::tileWidth, BlueGiantsBand::height},
                                                       std::move(canvas), GlimmetOverlayPanel::MouseEvents::ignored);
        panel_->joinAllWorkspaces();
    }
    // Subscribes once per showing, because hide clears the list so the next show subscribes again.
    // Without a QGuiApplication, no observers are made.
    if (screenObserver_.empty() && qApp) {
        auto changed = [this] { displayDidChange(); };
        screenObserver_.push_back(QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, changed));
        screenObserver_.push_back(QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, changed));
        screenObserver_.push_back(QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, changed));
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            // Only the primary screen present at subscription time is watched for geometry
            // changes.
            screenObserver_.push_back(QObject::connect(primary, &QScreen::geometryChanged, qApp, changed));
        }
    }
    // With no screen, place leaves the panel's frame as it was.
    place();
    panel_->orderFront();
}

void BlueGiantsBandWindow::hide() {
    admission_.hide();
    // Disconnected on hide so that screen changes do not re-place a hidden band.
    for (const auto& connection : screenObserver_) QObject::disconnect(connection);
    screenObserver_.clear();
    if (panel_) panel_->orderOut();
}

void BlueGiantsBandWindow::displayDidChange() {
    // The admission hears of the change even while hidden, but the band is placed only while
    // showing.
    admission_.replaceOnDisplayChange();
    if (admission_.showing) place();
}

void BlueGiantsBandWindow::place() {
    if (!panel_) return;
    if (const auto screen = screenFrame_()) panel_->setFrame(BlueGiantsBand::frame(*screen));
}

void BlueGiantsBandWindow::displayClockTick(double deltaTime) {
    // Nothing advances while hidden, so elapsed time stays frozen until the next show.
    if (!admission_.showing || !canvas_ || !panel_) return;
    elapsed_ += deltaTime;
    const bool reduced = reduceMotion_();
    // Uses the panel's current frame width, so the timeline spans whatever width the band was
    // placed at.
    const double hostWidth = panel_->frame().width;
    // Without sprites the travel widths are zero; the snapshot is still computed, but the canvas
    // paints nothing.
    const double diverWidth = canvas_->sprites ? canvas_->sprites->diverTravelWidth : 0;
    const double whaleWidth = canvas_->sprites ? canvas_->sprites->whaleTravelWidth : 0;
    canvas_->snapshot = BlueGiantsBandTimeline::snapshot(elapsed_, hostWidth, diverWidth, whaleWidth, reduced);
    canvas_->update();
}

}  // namespace glimmets
