/*
 * Draws the preview duck and hosts it in a floating, click-through panel. The drawing functions
 * pick the preview's size from the pixel scale and place it on the main screen. They map each
 * action to a small transform and paint the idle art under it, or the plain-shape duck while the
 * art is not decoded. Both view widgets paint through that one draw function. The product view
 * repaints only when its action changes. The panel host owns the panel, which owns the view;
 * `show` decodes the idle art before the panel first appears. The product host also turns the
 * accessibility summary into the panel's image description.
 */
#include "KeyboardDuckProductPreviewHost.h"

#include "KeyboardDuckPlaceholderRenderer.h"
#include "KeyboardStageAccessibility.h"

#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <QPainter>

#include <algorithm>
#include <string>
#include <utility>

namespace glimmets {

namespace KeyboardDuckPreviewDrawing {

// Example: a pixel scale of 2 gives 140 × 168, a scale of 1 gives 104 × 80; exactly 1.5 already
// takes the larger size.
DesktopSize previewSize(double pixelScale) {
    return pixelScale >= 1.5 ? DesktopSize{140, 168} : DesktopSize{104, 80};
}

DesktopRect defaultFrame(const GlimmetScreenSource& screens, DesktopSize size) {
    DesktopRect visible{0, 0, 1280, 800};
    if (const auto main = screens.mainScreen()) {
        visible = main->visibleFrame;
    } else if (!screens.screens().empty()) {
        visible = screens.screens().front().visibleFrame;
    }
    // Example: a visible frame of 0, 0, 1280 × 800 and a size of 104 × 80 give an origin of x =
    // 640 − 52 = 588 and y = 0 + 48 = 48.
    return {visible.midX() - size.width / 2, visible.minY() + 48, size.width, size.height};
}

// Each case returns {translation, rotation in degrees, scale}. Squashing actions drop 4 points and
// widen to 1.06 while flattening to 0.82. Hops rise 6 points and tilt 5 degrees counter-clockwise.
// Backward moves tilt the other way.
KeyboardDuckPreviewTransform placeholderTransform(KeyboardDuckActionID action) {
    using A = KeyboardDuckActionID;
    switch (action) {
    case A::crouchAnticipation:
    case A::bellyFlopLanding:
    case A::squashBob: return {{0, -4}, 0, {1.06, 0.82}};
    case A::shortHop:
    case A::mediumHop:
    case A::longHop:
    case A::spaceSideLeap:
    case A::returnHeroLanding: return {{0, 6}, 5, {1, 1}};
    case A::tailWiggleRight: return {{0, 0}, 5, {1, 1}};
    case A::forwardSomersault:
    case A::compactRoll:
    case A::sideSpin: return {{0, 5}, 16, {1, 1}};
    case A::backflip:
    case A::failedFlipRecovery:
    case A::escapeStartledRecoil: return {{-2, 4}, -14, {1, 1}};
    case A::deleteBackwardRetreat: return {{-7, 0}, -5, {1, 1}};
    case A::wingPress:
    case A::tailWiggleLeft: return {{0, 0}, -5, {1, 1}};
    case A::tabHorizontalSkip: return {{7, 2}, 0, {1, 1}};
    case A::shiftReachStretch:
    case A::capsProudFlourish: return {{0, 3}, 0, {0.94, 1.08}};
    // Any action not listed gets the identity transform, so `draw` skips the transform step
    // entirely and the duck stands as it is.
    default: return {};
    }
}

void draw(QPainter& painter, QSizeF bounds, const KeyboardDuckStageArt& art,
          const KeyboardDuckPreviewTransform& transform) {
    // Without an active painter or with empty bounds nothing is drawn, and save and restore are
    // not reached either.
    if (!painter.isActive() || bounds.isEmpty()) return;
    // The save and restore pair keeps the transform and render hints from leaking into whatever
    // the painter draws afterwards.
    painter.save();
    if (!transform.isIdentity()) {
        // About the centre; the view is y down, so up and counter-clockwise change sign.
        const QPointF centre(bounds.width() / 2, bounds.height() / 2);
        painter.translate(centre);
        painter.translate(transform.translation.x, -transform.translation.y);
        painter.rotate(-transform.rotationDegrees);
        painter.scale(transform.scale.width, transform.scale.height);
        // Translating back after rotating and scaling makes the view's centre the fixed point. For
        // example, a 0.94 × 1.08 stretch narrows and lengthens the duck without moving its middle.
        painter.translate(-centre);
    }
    const DesktopSize box = KeyboardDuckPoseCanvas::characterDrawSize({bounds.width(), bounds.height()});
    // Centred horizontally, standing on the bottom edge.
    const QRectF target((bounds.width() - box.width) / 2, bounds.height() - box.height, box.width, box.height);
    // Both hints are off so the pixel art keeps hard pixel edges when scaled.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // A missing `readyImage` function counts the same as art that is not decoded yet. Both fall
    // through to the placeholder.
    const PixelArtImageRef image =
        art.readyImage ? art.readyImage(std::string(KeyboardDuckStageArt::duckIdleStem)) : nullptr;
    if (image && image->width() > 0 && image->height() > 0) {
        // The smaller ratio keeps the image's aspect and fits both sides. Example: a 100 × 80
        // target and a 50 × 50 image give min(1.6, 2) = 1.6, so the image is 80 × 80, inset 10
        // points on each side and resting on the bottom.
        const double scale = std::min(target.height() / image->height(), target.width() / image->width());
        const double width = target.isEmpty() ? 0 : image->width() * scale;
        const double height = target.isEmpty() ? 0 : image->height() * scale;
        const QRectF placed(target.left() + (target.width() - width) / 2, target.bottom() - height, width, height);
        PixelArt::drawFilling(painter, image->bitmap(), placed);
    } else {
        // Never a blank preview: the plain-shape duck until the art is decoded.
        KeyboardDuckPlaceholderRenderer::draw(painter, target, KeyboardDuckPoseFigure::idle, false, 0, 1);
    }
    painter.restore();
}

}  // namespace KeyboardDuckPreviewDrawing

namespace {

// Leaves only the duck's pixels visible on a transparent window and keeps the view from ever
// taking keyboard focus.
void prepareView(QWidget& view) {
    view.setAttribute(Qt::WA_TranslucentBackground);
    view.setAttribute(Qt::WA_NoSystemBackground);
    view.setAutoFillBackground(false);
    view.setFocusPolicy(Qt::NoFocus);
}

// Art missing either function is replaced as a whole by the shipped art, so every later
// `readyImage` and `preload` call has a target.
KeyboardDuckStageArt orShipped(KeyboardDuckStageArt art) {
    return art.readyImage && art.preload ? art : KeyboardDuckStageArt::shipped();
}

}  // namespace

KeyboardDuckProductPreviewView::KeyboardDuckProductPreviewView(KeyboardDuckStageArt art)
    : art_(orShipped(std::move(art))) {
    prepareView(*this);
}

// `actionID_` always records the request. The repaint is scheduled only when the action differs
// from the drawn one. `drawnActionID_` moves at once, not at paint time. Example: setting
// `squashBob` twice in a row counts one redraw request.
void KeyboardDuckProductPreviewView::setActionID(KeyboardDuckActionID action) {
    actionID_ = action;
    if (actionID_ == drawnActionID_) return;
    drawnActionID_ = actionID_;
    ++redrawRequests_;
    update();
}

void KeyboardDuckProductPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PixelArtArrivalRedraw::PaintScope arrival(*this);
    // The pose comes from `drawnActionID_`, the action the last redraw request was made for.
    KeyboardDuckPreviewDrawing::draw(painter, size(), art_,
                                     KeyboardDuckPreviewDrawing::placeholderTransform(drawnActionID_));
}

KeyboardDuckPreviewView::KeyboardDuckPreviewView(KeyboardDuckStageArt art) : art_(orShipped(std::move(art))) {
    prepareView(*this);
}

void KeyboardDuckPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PixelArtArrivalRedraw::PaintScope arrival(*this);
    // The empty transform is the identity, so this view always draws the duck unturned.
    KeyboardDuckPreviewDrawing::draw(painter, size(), art_, {});
}

// `size_` is declared before `panel_`, so it is already set when the panel is made from it. The
// panel then floats, lets clicks through and holds the view as its content.
KeyboardDuckPreviewPanelHost::KeyboardDuckPreviewPanelHost(const GlimmetScreenSource& screens, double pixelScale,
                                                           KeyboardDuckStageArt art, QWidget* view)
    : screens_(screens),
      art_(orShipped(std::move(art))),
      size_(KeyboardDuckPreviewDrawing::previewSize(pixelScale)),
      panel_(std::make_unique<GlimmetPanel>(size_)),
      view_(view) {
    panel_->setFloatingLevel(true);
    panel_->setIgnoresMouseEvents(true);
    panel_->setContentView(view_);
}

// The panel is ordered out here, before the `panel_` member destroys it.
KeyboardDuckPreviewPanelHost::~KeyboardDuckPreviewPanelHost() { panel_->orderOut(); }

DesktopRect KeyboardDuckPreviewPanelHost::defaultFrame() const {
    return KeyboardDuckPreviewDrawing::defaultFrame(screens_, size_);
}

// The idle art is decoded on every call, even when the panel is already shown. The default frame
// is applied only to a hidden panel, so a shown panel stays where it is.
GlimmetPanel& KeyboardDuckPreviewPanelHost::show() {
    art_.preload({std::string(KeyboardDuckStageArt::duckIdleStem)});
    if (!panel_->isPanelVisible()) {
        const DesktopRect frame = defaultFrame();
        view_->setGeometry(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
        panel_->setFrame(frame);
        panel_->orderFront();
        view_->update();
    }
    return *panel_;
}

// The new view goes to the base host, whose panel takes it as content. `view_` keeps a typed
// pointer to it without owning it.
KeyboardDuckProductPreviewHost::KeyboardDuckProductPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                                               const KeyboardDuckStageArt& art)
    : KeyboardDuckProductPreviewHost(screens, pixelScale, art, new KeyboardDuckProductPreviewView(art)) {}

KeyboardDuckProductPreviewHost::KeyboardDuckProductPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                                               const KeyboardDuckStageArt& art,
                                                               KeyboardDuckProductPreviewView* view)
    : KeyboardDuckPreviewPanelHost(screens, pixelScale, art, view), view_(view) {}

// Example: value "Ready" with hint "Type to play" gives "Ready. Type to play"; with no hint it is
// just "Ready".
std::string KeyboardDuckProductPreviewHost::accessibilityHelp(const KeyboardDuckAccessibilitySummary& summary) {
    return summary.hint ? summary.value + ". " + *summary.hint : summary.value;
}

void KeyboardDuckProductPreviewHost::applyAccessibilitySummary(const KeyboardDuckAccessibilitySummary& summary) {
    KeyboardStageAccessibility::presentAsImage(panel(), summary.label, summary.value, accessibilityHelp(summary));
}

KeyboardDuckPreviewHost::KeyboardDuckPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                                 const KeyboardDuckStageArt& art)
    : KeyboardDuckPreviewHost(screens, pixelScale, art, new KeyboardDuckPreviewView(art)) {}

KeyboardDuckPreviewHost::KeyboardDuckPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                                 const KeyboardDuckStageArt& art, KeyboardDuckPreviewView* view)
    : KeyboardDuckPreviewPanelHost(screens, pixelScale, art, view), view_(view) {}

}  // namespace glimmets
