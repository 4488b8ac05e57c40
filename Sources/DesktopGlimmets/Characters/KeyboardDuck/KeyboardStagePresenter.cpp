/*
 * KeyboardStageView is a translucent widget without focus, hidden from accessibility. Its
 * paintEvent draws the keyboard base art when the art source yields an image with a real size, and
 * otherwise the placeholder renderer. On top of that come a cyan board glow, a cyan glow for each
 * highlighted key, and optional debug geometry. Each setter stores the new value but requests a
 * repaint only when it differs from the drawn copy that paintEvent reads. KeyboardStagePresenter
 * builds a host from the screen source, puts a view with the v2 production layout into the host's
 * panel, and hides that panel from accessibility. update forwards each frame's state to the view,
 * and teardown blanks the view before the host is torn down.
 */
#include "KeyboardStagePresenter.h"

#include "KeyboardStageAccessibility.h"
#include "KeyboardStagePlaceholderRenderer.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <string>
#include <utility>

namespace glimmets {

namespace KeyboardStageColours {
QColor cyan() { return {50, 173, 230}; }
QColor yellow() { return {255, 204, 0}; }
QColor orange() { return {255, 149, 0}; }
QColor green() { return {52, 199, 89}; }
QColor purple() { return {175, 82, 222}; }
QColor red() { return {255, 59, 48}; }
QColor pink() { return {255, 45, 85}; }
}  // namespace KeyboardStageColours

namespace {

QColor withAlpha(QColor colour, double alpha) {
    // Alpha is clamped to the range 0 to 1, so an intensity product above 1 draws opaque instead
    // of reaching setAlphaF out of range.
    colour.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

}  // namespace

KeyboardStageView::KeyboardStageView(KeyboardLayout layout, KeyboardDuckStageArt art)
    : layout_(std::move(layout)), art_(std::move(art)) {
    // Art without an image lookup is replaced by the shipped art, so paintEvent can always call
    // readyImage.
    if (!art_.readyImage) art_ = KeyboardDuckStageArt::shipped();
    // These three settings let only the painted pixels show over whatever lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    KeyboardStageAccessibility::hide(*this);
}

KeyboardStageView::~KeyboardStageView() = default;

void KeyboardStageView::requestRedraw() {
    // Each request is counted before update() schedules a paint. Qt may merge several update()
    // calls into one paint, so this count can exceed the number of paints.
    ++redrawRequests_;
    update();
}

void KeyboardStageView::setSnapshot(const KeyboardPresentationSnapshot& snapshot) {
    snapshot_ = snapshot;
    // snapshot_ always takes the latest value; drawnSnapshot_ changes, and a repaint is asked for,
    // only when the value differs.
    if (snapshot_ == drawnSnapshot_) return;
    drawnSnapshot_ = snapshot_;
    requestRedraw();
}

void KeyboardStageView::setShowsDebugGeometry(bool shows) {
    showsDebugGeometry_ = shows;
    if (showsDebugGeometry_ == drawnDebug_) return;
    drawnDebug_ = showsDebugGeometry_;
    requestRedraw();
}

void KeyboardStageView::setCharacterScale(double scale) {
    characterScale_ = scale;
    if (characterScale_ == drawnScale_) return;
    drawnScale_ = characterScale_;
    requestRedraw();
}

void KeyboardStageView::setDebugTargetKeyID(const std::optional<KeyboardKeyID>& keyID) {
    debugTargetKeyID_ = keyID;
    // Two empty optionals compare equal, so clearing a target that was already clear requests no
    // repaint.
    if (debugTargetKeyID_ == drawnDebugTargetKeyID_) return;
    drawnDebugTargetKeyID_ = debugTargetKeyID_;
    requestRedraw();
}

QPointF KeyboardStageView::landingDot(const KeyboardKeyGeometry& key) const {
    // The check is written with negation, so a board size that is NaN also yields the origin.
    if (!(layout_.boardWidth() > 0) || !(layout_.boardHeight() > 0)) return {};
    // Key units grow downward like the view's y.
    return {width() / layout_.boardWidth() * key.landingAnchorInKeyUnits.x,
            height() / layout_.boardHeight() * key.landingAnchorInKeyUnits.y};
}

void KeyboardStageView::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    if (!painter.isActive()) return;
    const QSizeF size(width(), height());
    const QRectF bounds(QPointF(0, 0), size);

    bool placeholder = false;
    {
        // This scope covers only the base drawing and closes before the glows are painted.
        PixelArtArrivalRedraw::PaintScope arrival(*this);
        const PixelArtImageRef base = art_.readyImage(std::string(KeyboardDuckStageArt::keyboardBaseStem));
        // Art that is missing or has zero size falls back to the placeholder, and the flag records
        // this for the glow's clip.
        if (base && base->width() > 0 && base->height() > 0) {
            PixelArt::drawFilling(painter, base->bitmap(), bounds);
        } else {
            KeyboardStagePlaceholderRenderer::draw(painter, size, layout_);
            placeholder = true;
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    const double board = drawnSnapshot_.boardIntensity;
    // The board glow's alpha is the board intensity times boardGlowAlpha, clamped by withAlpha.
    if (board > 0) {
        painter.save();
        // The plain caps' case has rounded corners; the glow keeps to it.
        if (placeholder) painter.setClipPath(KeyboardStagePlaceholderRenderer::caseShape(size, layout_));
        painter.fillRect(bounds, withAlpha(KeyboardStageColours::cyan(), board * boardGlowAlpha));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    for (const auto& key : layout_.keys()) {
        const auto highlight = drawnSnapshot_[key.id];
        // A key is skipped when it has no highlight or when its intensity is not above zero, which
        // includes NaN.
        if (!highlight || !(highlight->intensity() > 0)) continue;
        painter.setBrush(withAlpha(KeyboardStageColours::cyan(), highlight->intensity() * keyGlowAlpha));
        painter.drawRoundedRect(KeyboardStagePlaceholderRenderer::keyRect(key, size, layout_), keyGlowCornerRadius,
                                keyGlowCornerRadius);
    }

    // Debug geometry is drawn last so that it sits above the art and the glows.
    if (drawnDebug_) drawDebugGeometry(painter, size);
}

void KeyboardStageView::drawDebugGeometry(QPainter& painter, QSizeF stageSize) const {
    painter.save();
    const QColor stroke = withAlpha(KeyboardStageColours::yellow(), 0.85);
    QFont labelFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    labelFont.setPointSizeF(7);
    labelFont.setWeight(QFont::Medium);
    painter.setFont(labelFont);
    const double labelHeight = QFontMetricsF(labelFont).height();

    for (const auto& key : layout_.keys()) {
        const QRectF rect = KeyboardStagePlaceholderRenderer::keyRect(key, stageSize, layout_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(stroke, 1));
        painter.drawRect(rect);

        const QPointF dot = landingDot(key);
        // A key counts as lit when it has any highlight, even one of zero intensity. A lit key
        // gets a 4 px green dot, and any other key a 2 px orange one.
        const bool lit = drawnSnapshot_[key.id].has_value();
        const double radius = lit ? 4 : 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(lit ? KeyboardStageColours::green() : KeyboardStageColours::orange(), 0.95));
        painter.drawEllipse(dot, radius, radius);
        if (drawnDebugTargetKeyID_ && *drawnDebugTargetKeyID_ == key.id) drawPlannerTargetMarker(painter, dot);

        // The label's baseline 10 points below the key's top edge.
        painter.setPen(withAlpha(KeyboardStageColours::yellow(), 0.95));
        // The label box is 40 px wider than the key, so an id longer than a narrow key can run
        // past its edge.
        painter.drawText(QRectF(rect.left() + 2, rect.top() + 10 - labelHeight, rect.width() + 40, labelHeight),
                         Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(key.id.rawValue));
    }

    // The named anchors use y upward, so each one is flipped with height minus y. The rear typing
    // anchor is purple, and every other anchor is red.
    const auto anchors = KeyboardDuckStageMetrics::namedAnchors({stageSize.width(), stageSize.height()});
    painter.setPen(Qt::NoPen);
    for (const auto& [id, point] : anchors) {
        const QColor colour =
            id == CompanionStageAnchorID::rearTyping ? KeyboardStageColours::purple() : KeyboardStageColours::red();
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(point.x, stageSize.height() - point.y), 3, 3);
    }
    painter.restore();
}

// The marker is a 7 px ring crossed by two 18 px lines centred on the landing dot.
void KeyboardStageView::drawPlannerTargetMarker(QPainter& painter, QPointF at) {
    painter.save();
    const QColor colour = withAlpha(KeyboardStageColours::pink(), 0.95);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2));
    painter.drawEllipse(at, 7, 7);
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(QPointF(at.x() - 9, at.y()), QPointF(at.x() + 9, at.y()));
    painter.drawLine(QPointF(at.x(), at.y() - 9), QPointF(at.x(), at.y() + 9));
    painter.restore();
}

KeyboardStagePresenter::KeyboardStagePresenter(const GlimmetScreenSource& screens, KeyboardDuckStageArt art)
    : host_(screens), panel_(&host_.panel()) {
    view_ = new KeyboardStageView(KeyboardDuckProductionLayout::v2(), std::move(art));
    KeyboardStageAccessibility::hide(host_.panel());
    // The panel owns the view and keeps it at its own size.
    host_.panel().setContentView(view_);
}

bool KeyboardStagePresenter::isPanelVisible() const { return panel_->isVisible(); }

void KeyboardStagePresenter::update(const KeyboardPresentationSnapshot& snapshot, bool showDebugGeometry,
                                    const std::optional<KeyboardKeyID>& debugTargetKeyID) {
    // Each setter compares the new value with its drawn copy, so an update that repeats the last
    // frame schedules no repaint.
    view_->setShowsDebugGeometry(showDebugGeometry);
    view_->setDebugTargetKeyID(debugTargetKeyID);
    view_->setSnapshot(snapshot);
}

void KeyboardStagePresenter::teardown() {
    // The view is left with no highlights, no target and no debug geometry before the host is torn
    // down.
    view_->setSnapshot(KeyboardPresentationSnapshot::empty);
    view_->setDebugTargetKeyID(std::nullopt);
    view_->setShowsDebugGeometry(false);
    host_.teardown();
}

}  // namespace glimmets
