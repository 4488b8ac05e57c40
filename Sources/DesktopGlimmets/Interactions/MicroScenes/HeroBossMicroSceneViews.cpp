/*
 * Two transparent, click-through Qt widgets draw the fight. The actor view paints one pose image
 * fitted to its bottom edge, then raised, tilted, scaled and mirrored about its centre. The effect
 * view paints two labelled health bars and the current hit image. Every setter goes through a
 * change helper that compares with the stored value and schedules a repaint only on a difference,
 * so the presentation can push all fields every frame cheaply. Positions are given y-up, and
 * painting converts them to Qt's downward y.
 */
#include "Interactions/MicroScenes/HeroBossMicroSceneViews.h"

#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

// Translucent with no system background, ignoring the mouse and never taking focus, so the view
// neither paints a box nor steals clicks from what lies beneath.
void clearView(QWidget& view) {
    view.setAttribute(Qt::WA_TranslucentBackground);
    view.setAttribute(Qt::WA_NoSystemBackground);
    view.setAttribute(Qt::WA_TransparentForMouseEvents);
    view.setAutoFillBackground(false);
    view.setFocusPolicy(Qt::NoFocus);
}

// Images count as the same when their cache keys match, as copies of one QImage do. The same
// cached pose set each frame therefore does not repaint, while a different image with equal pixels
// does.
bool same(const QImage& a, const QImage& b) { return a.cacheKey() == b.cacheKey(); }
// An exact comparison, so any change to a double, however small, repaints.
bool same(double a, double b) { return a == b; }
bool same(DesktopPoint a, DesktopPoint b) { return a == b; }

QColor viewGrey(double level, double alpha) { return QColor::fromRgbF(level, level, level, alpha); }

const QFont& labelFont() {
    // Built once, on first use, as a function-local static.
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setStyleHint(QFont::Monospace);
        // Points of the design are the desktop's logical pixels.
        f.setPixelSize(9);
        f.setBold(true);
        return f;
    }();
    return font;
}

// `frame` is y-up in a view `height` high.
void drawHealthBar(QPainter& p, const char* label, double value, const QRectF& frame, double height) {
    // Health outside 0 … 1 is clamped. At 0.5 on a 148-wide bar the fill is 0.5 × 144 = 72 wide.
    const double level = std::clamp(value, 0.0, 1.0);
    // Converts a y-up rectangle into the painter's y-down one, given the view's height.
    const auto down = [height](const QRectF& r) {
        return MicroScenePanels::fromBottom(r.x(), r.y(), r.width(), r.height(), height);
    };
    // The dark backing reaches 2 points past the bar on every side.
    p.fillRect(down(frame.adjusted(-2, -2, 2, 2)), viewGrey(0.08, 0.88));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(viewGrey(0.82, 0.96), 2));
    p.drawRect(down(frame));
    // Kept at zero or above even if the frame is narrower than its 4-point inset.
    const double width = std::max(0.0, level * (frame.width() - 4));
    p.fillRect(down(QRectF(frame.x() + 2, frame.y() + 2, width, frame.height() - 4)), viewGrey(0.82, 0.92));
    p.setPen(QPen(viewGrey(0.08, 0.72), 1));
    for (double share : {0.25, 0.5, 0.75}) {
        const double x = frame.x() + share * frame.width();
        // The quarter marks are converted by hand (y becomes height − y) and stop 1 point short of
        // each edge.
        p.drawLine(QPointF(x, height - (frame.y() + 1)), QPointF(x, height - (frame.bottom() - 1)));
    }
    p.setFont(labelFont());
    p.setPen(viewGrey(0.95, 0.95));
    // The label's bottom rests 2 points above the bar.
    const double labelBottom = height - (frame.bottom() + 2);
    // A 12-high box, left-aligned, with its text pinned to the bottom.
    p.drawText(QRectF(frame.x(), labelBottom - 12, frame.width(), 12), Qt::AlignLeft | Qt::AlignBottom,
               QString::fromLatin1(label));
}

}  // namespace

template <class T>
void HeroBossActorView::change(T& field, const T& value) {
    // Shared by every setter: unchanged values cost nothing; changed ones schedule a repaint.
    if (same(field, value)) return;
    field = value;
    update();
}

HeroBossActorView::HeroBossActorView() { clearView(*this); }

void HeroBossActorView::setImage(const QImage& image) { change(image_, image); }
void HeroBossActorView::setFacing(double facing) { change(facing_, facing); }
void HeroBossActorView::setVerticalOffset(double offset) { change(verticalOffset_, offset); }
void HeroBossActorView::setRotationDegrees(double degrees) { change(rotationDegrees_, degrees); }
void HeroBossActorView::setActorScale(double scale) { change(actorScale_, scale); }

void HeroBossActorView::paintEvent(QPaintEvent*) {
    // Without an image nothing, not even the background, is painted.
    if (image_.isNull()) return;
    QPainter p(this);
    MicroScenePanels::pixelExact(p);
    const double w = width();
    const double h = height();
    // The recipe turns counter-clockwise for positive degrees with y up; Qt's y grows downward.
    p.translate(w / 2, h / 2 - verticalOffset_);
    p.rotate(-rotationDegrees_);
    p.scale(actorScale_ * facing_, actorScale_);
    p.translate(-w / 2, -h / 2);
    QRectF target(0, 0, w, h);
    // Guards the fit against dividing by a zero-sized image.
    if (image_.width() > 0 && image_.height() > 0) {
        // The image fits inside the view, keeping its aspect, centred across and standing on the
        // bottom. An 88 × 104 image in a 176 × 104 view keeps scale 1 and lands at x 44.
        const double scale = std::min(h / image_.height(), w / image_.width());
        const double dw = image_.width() * scale;
        const double dh = image_.height() * scale;
        target = QRectF((w - dw) / 2, h - dh, dw, dh);
    }
    PixelArt::drawFilling(p, image_, target);
}

template <class T>
void HeroBossEffectView::change(T& field, const T& value) {
    if (same(field, value)) return;
    field = value;
    update();
}

HeroBossEffectView::HeroBossEffectView() { clearView(*this); }

void HeroBossEffectView::setHeroHealth(double health) { change(heroHealth_, health); }
void HeroBossEffectView::setBossHealth(double health) { change(bossHealth_, health); }
void HeroBossEffectView::setEffectImage(const QImage& image) { change(effectImage_, image); }
void HeroBossEffectView::setEffectPoint(DesktopPoint point) { change(effectPoint_, point); }

// In y-up terms the bar's bottom is 31 below the top, so with a height of 14 its top edge is 17
// below the top.
QRectF HeroBossEffectView::heroBarFrame() const { return {16, height() - 31.0, barSize.width(), barSize.height()}; }
QRectF HeroBossEffectView::bossBarFrame() const {
    // At width − 164 the 148-wide boss bar ends 16 from the right, mirroring the hero bar's
    // 16-point margin on the left.
    return {width() - 164.0, height() - 31.0, barSize.width(), barSize.height()};
}

void HeroBossEffectView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    MicroScenePanels::pixelExact(p);
    const double h = height();
    // The bars are painted first so a hit effect draws over them.
    drawHealthBar(p, "HERO", heroHealth_, heroBarFrame(), h);
    drawHealthBar(p, "BOSS", bossHealth_, bossBarFrame(), h);
    if (effectImage_.isNull()) return;
    const double w = effectImage_.width();
    const double eh = effectImage_.height();
    // The effect is drawn at its natural size, centred on the point, with its y-up y turned into h
    // − y.
    PixelArt::drawFilling(p, effectImage_, QRectF(effectPoint_.x - w / 2, h - effectPoint_.y - eh / 2, w, eh));
}

}  // namespace glimmets
