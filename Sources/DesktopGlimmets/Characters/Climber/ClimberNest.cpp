/*
 * Runs the Climber's companion overlays: a web picture pinned to a screen corner beneath the
 * spider's panel, and a row of hatchling panels trailing the parent. The web art is loaded once,
 * cleared of its near-black backdrop and cropped to its painted pixels. Its view rotates the art
 * for the current corner and scales it to the window. ClimberBrood grows or shrinks its panel list
 * to the hatchling count on each sync and lays them out to the parent's left. Every panel made
 * here ignores the mouse and passes input through.
 */
#include "Characters/Climber/ClimberNest.h"

#include "Characters/Climber/ClimberRenderers.h"
#include "Characters/Climber/ClimberView.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Rendering/NearBlackBackdrop.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QPainter>
#include <QWindow>

#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// Clicks pass through the whole window, also where it is drawn.
void makeClickThrough(GlimmetOverlayPanel& panel) {
    panel.joinAllWorkspaces();
    // Before the native window exists there is no handle, and only the workspace join takes
    // effect.
    if (QWindow* window = panel.windowHandle()) window->setFlag(Qt::WindowTransparentForInput, true);
}

class ClimberWebView final : public QWidget {
public:
    ClimberWebView(QImage art, DesktopSize unrotatedSize) : art_(std::move(art)), unrotated_(unrotatedSize) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Written by ClimberWeb::show, which repaints only when it changes.
    ScreenCorner corner = ScreenCorner::topRight;

protected:
    void paintEvent(QPaintEvent*) override {
        const DesktopSize display = ClimberWebPlacement::displaySize(unrotated_, corner);
        // The negated tests skip painting for a zero, negative or NaN side.
        if (!(display.width > 0) || !(display.height > 0)) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The bounds are the unscaled display size: the window magnifies the web by the pixel scale.
        painter.scale(width() / display.width, height() / display.height);
        // Moving the origin to the centre makes the rotation turn about the middle; target is
        // centred on that origin.
        painter.translate(display.width / 2, display.height / 2);
        // A positive angle turns counter-clockwise on screen, whose y grows downward here.
        painter.rotate(-ClimberWebPlacement::rotationRadians(corner) * 180 / std::numbers::pi);
        const QRectF target(-unrotated_.width / 2, -unrotated_.height / 2, unrotated_.width, unrotated_.height);
        if (art_.isNull()) {
            PlaceholderClimberRenderer::strokeWeb(painter, target);
        } else {
            painter.drawImage(target, art_);
        }
    }

private:
    QImage art_;
    DesktopSize unrotated_;
};

// The panel's content view is the ClimberWebView that ClimberWeb's constructor passes in.
ClimberWebView& webView(const GlimmetOverlayPanel& panel) { return *static_cast<ClimberWebView*>(panel.contentView()); }

}  // namespace

namespace ClimberWebArt {

QImage prepared(const QImage& loaded) {
    const std::optional<QImage> punched = NearBlackBackdrop::punched(loaded);
    // If the backdrop cannot be punched, the result is a null image.
    if (!punched) return {};
    // The box starts inverted, so the first qualifying pixel sets it. maxX stays -1 when no pixel
    // qualifies.
    int minX = punched->width(), minY = punched->height(), maxX = -1, maxY = -1;
    for (int y = 0; y < punched->height(); ++y) {
        for (int x = 0; x < punched->width(); ++x) {
            // Faint pixels below minimumBoxAlpha do not widen the box.
            if (qAlpha(punched->pixel(x, y)) < minimumBoxAlpha) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // Painted columns 10 to 29 give a width of 29 − 10 + 1 = 20.
    return punched->copy(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

const QImage& image() {
    // A function-local static, so the art is loaded and prepared once and shared by every web made
    // without its own art.
    static const QImage art = [] {
        const std::optional<QImage> loaded = NearBlackBackdrop::load(stem);
        // Loading already cleared the backdrop; the crop finds the painted box.
        return loaded ? prepared(*loaded) : QImage();
    }();
    return art;
}

}  // namespace ClimberWebArt

ClimberWeb::ClimberWeb(std::optional<QImage> art) {
    // Art passed in is prepared anew on each construction; otherwise the cached image is used.
    const QImage picture = art ? ClimberWebArt::prepared(*art) : ClimberWebArt::image();
    const DesktopSize native = picture.isNull() ? ClimberWebArt::standInSize
                                                : DesktopSize{double(picture.width()), double(picture.height())};
    unrotatedSize_ = ClimberWebPlacement::fittedSize(native, ClimberWebArt::maxSide);
    panel_ = std::make_unique<GlimmetOverlayPanel>(unrotatedSize_, std::make_unique<ClimberWebView>(picture, unrotatedSize_),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
    makeClickThrough(*panel_);
}

ClimberWeb::~ClimberWeb() = default;

ScreenCorner ClimberWeb::corner() const { return webView(*panel_).corner; }

void ClimberWeb::show(ScreenCorner corner, const DesktopRect& visible, double pixelScale, GlimmetPanel& spider) {
    ClimberWebView& view = webView(*panel_);
    // The repaint is requested only when the corner actually changes.
    if (view.corner != corner) {
        view.corner = corner;
        view.update();
    }
    const DesktopSize display = ClimberWebPlacement::displaySize(unrotatedSize_, corner);
    // The window is magnified by the pixel scale; paintEvent scales the drawing back up to fill
    // it.
    const DesktopSize scaled{display.width * pixelScale, display.height * pixelScale};
    const DesktopRect frame = DesktopRect::at(ClimberWebPlacement::origin(visible, scaled, corner), scaled);
    // The metric counts only real frame changes, but showBelow runs every time to keep the web
    // under the spider's panel.
    if (panel_->frame() != frame) GlimmetRuntimeMetrics::recordPanelFrameWrite();
    panel_->showBelow(frame, spider);
}

void ClimberWeb::hide() { panel_->orderOut(); }

ClimberBrood::ClimberBrood() = default;

// Dismissing here hides and closes every hatchling panel before it is released.
ClimberBrood::~ClimberBrood() { dismiss(); }

void ClimberBrood::sync(int hatchlingCount, const DesktopRect& parentFrame) {
    // A zero or negative count removes every hatchling.
    if (hatchlingCount < 1) {
        dismiss();
        return;
    }
    const auto n = std::size_t(hatchlingCount);
    // Surplus hatchlings leave from the back, hidden and closed first. views_ is popped in step so
    // its raw pointers match panels_.
    while (panels_.size() > n) {
        panels_.back()->orderOut();
        panels_.back()->close();
        panels_.pop_back();
        views_.pop_back();
    }
    while (panels_.size() < n) {
        auto view = std::make_unique<ClimberView>();
        // The raw pointer is taken before ownership moves into the panel.
        views_.push_back(view.get());
        view->resize(int(hatchlingSize.width), int(hatchlingSize.height));
        auto panel = std::make_unique<GlimmetOverlayPanel>(hatchlingSize, std::move(view), GlimmetOverlayPanel::MouseEvents::ignored);
        makeClickThrough(*panel);
        panels_.push_back(std::move(panel));
    }
    for (std::size_t index = 0; index < n; ++index) {
        // Starting at 1 puts the first hatchling one spacing left of the parent. The bob factors
        // sin 1, 2, 3 are about 0.84, 0.91 and 0.14, so the row rises and falls.
        const double i = double(index + 1);
        const DesktopRect frame{parentFrame.minX() - spacing * i, parentFrame.minY() + bob * std::sin(i),
                                hatchlingSize.width, hatchlingSize.height};
        GlimmetOverlayPanel& panel = *panels_[index];
        // Metrics are recorded only when setFrame reports a change.
        if (panel.setFrame(frame)) {
            GlimmetRuntimeMetrics::recordPanelFrameWrite();
            GlimmetRuntimeMetrics::recordContentFrameWrite();
        }
        // Shown only if not visible already, so a steady brood is not reordered on each sync.
        if (!panel.isPanelVisible()) panel.orderFront();
    }
}

void ClimberBrood::dismiss() {
    for (const auto& panel : panels_) {
        panel->orderOut();
        panel->close();
    }
    panels_.clear();
    views_.clear();
}

}  // namespace glimmets
