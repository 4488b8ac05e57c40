/*
 * Draws the crate and its raccoon. The layout gives the switch's hit box in y-up crate coordinates
 * and converts it to view coordinates. The placeholder turns state, mood and progress into a Pose,
 * then paints the lid opening, the lid, the raccoon, the crate front, the label and the switch, in
 * that order. The pixel-art renderer picks a sheet by state and mood, shifts it by a per-state
 * jitter, sizes it, and stands it on the rectangle's bottom. It falls back to the placeholder when
 * the sheet is not ready.
 */
#include "Characters/CrankyCrate/CrankyCrateRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace glimmets {

using S = CrankyCrateState;
using M = CrankyCrateMood;

namespace {

constexpr double pi = std::numbers::pi;

// The crate the placeholder draws: 112 × 52 points, centred, 6 points above the bottom (y up).
DesktopRect crateRect(DesktopRect bounds) { return {bounds.midX() - 56, bounds.minY() + 6, 112, 52}; }

}  // namespace

// MARK: - Layout

DesktopRect CrankyCrateLayout::switchHitRect(DesktopRect b, bool usingPixelArt) {
    // The pixel-art box is given as fractions of the bounds. For bounds of 200 × 100 it is (120,
    // 40, 72 × 42), y up.
    if (usingPixelArt) return {b.maxX() - 0.4 * b.width, b.minY() + 0.4 * b.height, 0.36 * b.width, 0.42 * b.height};
    const DesktopRect c = crateRect(b);
    // The placeholder box hangs off the crate's top-right corner. For bounds of 200 × 100 the
    // crate is (44, 6, 112 × 52), so the box is (122, 54, 32 × 30).
    return {c.maxX() - 34, c.maxY() - 4, 32, 30};
}

QRectF CrankyCrateLayout::switchHitRectInView(QSizeF viewSize, bool usingPixelArt) {
    const DesktopRect r = switchHitRect({0, 0, viewSize.width(), viewSize.height()}, usingPixelArt);
    // Flips y for the view, whose y grows down: for a height of 100, a box with y 54 and height 30
    // has maxY 84, so it starts at view y 16.
    return {r.x, viewSize.height() - r.maxY(), r.width, r.height};
}

// MARK: - Placeholder

PlaceholderCrankyCrateRenderer::Pose PlaceholderCrankyCrateRenderer::pose(CrankyCrateState state, CrankyCrateMood mood,
                                                                          double progress) {
    // Progress that is not finite counts as 0, and any value is clamped into [0, 1].
    const double t = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
    // Smoothstep easing: t 0.25 gives 0.15625 and t 0.5 gives 0.5, easing in and out at both ends.
    const double e = t * t * (3 - 2 * t);
    const bool suspicious = mood == M::suspicious;
    Pose p;
    switch (state) {
    // Idle and grabbed keep the Pose's default member values.
    case S::idle:
    case S::grabbed: break;
    case S::emerging:
        p.lidLift = e;
        // The rise lags the lid. It starts once e passes 0.15 and reaches 1 with e, so e 0.5 gives
        // 0.35 / 0.85 ≈ 0.41.
        p.rise = std::max((e - 0.15) / 0.85, 0.0);
        break;
    case S::waving:
        p.lidLift = 1;
        p.rise = 1;
        // One full arm swing per state, with the eyes shut for t between 0.55 and 0.72.
        p.armLift = std::sin(2 * pi * t);
        p.eyesShut = (t > 0.55 && t < 0.72) ? 1 : 0;
        break;
    case S::blinking:
        p.lidLift = 1;
        p.rise = suspicious ? 0.9 : 1;
        p.armLift = suspicious ? 0 : 0.15;
        // Two blinks: shut while t < 0.45 and again between 0.62 and 0.8.
        p.eyesShut = (t < 0.45 || (t > 0.62 && t < 0.8)) ? 1 : 0;
        break;
    case S::poking:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = 0.72 * e;
        break;
    case S::peeking:
        p.lidLift = e;
        p.rise = 0.55 * e;
        break;
    case S::lookingSwitch:
        p.lidLift = 1;
        p.rise = 0.85;
        p.lookOffset = e;
        break;
    case S::lookingUser:
        p.lidLift = 1;
        p.rise = 0.9;
        p.lookOffset = 1 - e;
        break;
    case S::pushing:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = 0.35 + 0.5 * e;
        break;
    case S::slapping:
        p.lidLift = 1;
        p.rise = 0.95;
        // A power below 1 front-loads the reach: t 0.1 already gives about 0.40.
        p.reach = std::pow(t, 0.4);
        p.shake = 0.4 * std::sin(6 * pi * t);
        break;
    case S::slamming:
        // The lid drops fast: at t 0.1 it has already fallen to about 0.55.
        p.lidLift = 1 - std::pow(t, 0.35);
        p.rise = 1 - 0.2 * t;
        p.reach = 0.2;
        break;
    case S::punching:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = std::pow(t, 0.35);
        p.shake = 0.25 * std::sin(8 * pi * t);
        p.fist = 1;
        break;
    case S::shakingFist:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = 0.55;
        // Full-amplitude shake, four cycles over the state.
        p.shake = std::sin(8 * pi * t);
        p.fist = 1;
        break;
    case S::doubleChecking:
        p.lidLift = 1;
        p.rise = 1;
        // The first half looks at the switch with the arm far out. At t 0.5 the look drops to 0.2
        // and the reach to 0.4, and the reach then grows back to 0.85 by t 1.
        if (t < 0.5) {
            p.lookOffset = 1;
            p.reach = 0.85;
        } else {
            p.lookOffset = 0.2;
            p.reach = 0.4 + 0.9 * (t - 0.5);
        }
        break;
    case S::bursting:
        // The lid is fully open by t 0.25 and the rise complete by t 0.35. The reach stops at its
        // 0.55 cap from t ≈ 0.39.
        p.lidLift = std::min(4 * t, 1.0);
        p.rise = std::min(t / 0.35, 1.0);
        p.reach = std::min(1.4 * t, 0.55);
        break;
    case S::wrestling:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = 0.7 + 0.28 * std::sin(7 * pi * t);
        p.shake = std::sin(10 * pi * t);
        p.fist = 1;
        break;
    case S::pinning:
        p.lidLift = 1;
        p.rise = 0.88;
        p.reach = 1;
        p.shake = 0.35 * std::sin(12 * pi * t);
        break;
    case S::growling:
        p.lidLift = 1;
        p.rise = 1;
        p.reach = 1;
        p.shake = 0.55 * std::sin(14 * pi * t);
        p.fist = 1;
        break;
    case S::wearyEmerging:
        p.lidLift = 0.75 * e;
        p.rise = 0.7 * e;
        p.slump = 0.8;
        break;
    case S::headPushing:
        p.lidLift = 0.7;
        p.rise = 0.55 + 0.2 * e;
        p.slump = 1;
        p.slide = e;
        break;
    case S::collapsing:
        p.lidLift = 0.7 * (1 - e);
        p.rise = 0.7 * (1 - e);
        p.slump = 1;
        // The slide follows t linearly, not the eased e.
        p.slide = 1 - t;
        break;
    case S::retreating:
        p.lidLift = 1 - e;
        p.rise = 1 - e;
        break;
    }
    return p;
}

namespace {

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
QColor white(double level) { return rgb(level, level, level); }
QRectF q(DesktopRect r) { return {r.x, r.y, r.width, r.height}; }

// The placeholder paints in the crate's own coordinates (y up); text is drawn upright.
struct YUpPainter {
    // The painter's transform must already have y flipped up; every helper draws in those
    // coordinates.
    QPainter& p;
    void fill(const QRectF& r, const QColor& c, double radius = 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        if (radius > 0) {
            p.drawRoundedRect(r, radius, radius);
        } else {
            p.drawRect(r);
        }
    }
    void oval(const QRectF& r, const QColor& c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(r);
    }
    void stroke(const QPainterPath& path, const QColor& c, double width) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void line(QPointF a, QPointF b, const QColor& c, double width) {
        QPainterPath path(a);
        path.lineTo(b);
        stroke(path, c, width);
    }
    // Text centred on x, with its box's lower edge (above) or upper edge (below) at y.
    void text(const QString& s, double x, double y, bool above, const QFont& font, const QColor& c) {
        p.save();
        p.setFont(font);
        p.setPen(c);
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(s);
        const double h = metrics.height();
        p.translate(x, y);
        // Without the counter-flip the glyphs would appear upside down. After it, "above" places
        // the box from −h to 0 and "below" from 0 to h around the given point.
        p.scale(1, -1);  // upright again
        p.drawText(QRectF(-w / 2, above ? -h : 0, w, h), Qt::AlignCenter, s);
        p.restore();
    }
};

void drawRaccoon(YUpPainter& d, const PlaceholderCrankyCrateRenderer::Pose& pose, M mood, S state, double progress,
                 DesktopRect c, DesktopRect s) {
    const QColor fur = white(0.56), dark = white(0.1), light = white(0.86), tailGrey = white(0.2);
    // Annoyed, angry and furious count as cross: flatter ears and brows.
    const bool cross = mood == M::annoyed || mood == M::angry || mood == M::furious;
    // Tail, curling out over the crate's left side.
    const double wag = mood == M::annoyed ? 4 * std::sin(8 * pi * progress) : 0;
    QPainterPath tail(QPointF(c.minX() + 14, c.maxY() - 2));
    // The tail tip moves with the shake (×6) and, when annoyed, with a wag of ±4 over four cycles
    // of progress.
    tail.cubicTo(QPointF(c.minX() + 2, c.maxY() + 10), QPointF(c.minX() - 8, c.maxY() - 2),
                 QPointF(c.minX() - 4 + 6 * pose.shake + wag, c.maxY() - 16));
    d.stroke(tail, tailGrey, 6);
    // Head, with its ears behind it.
    const QRectF h(c.minX() + 16 + 10 * pose.lookOffset + 14 * pose.slide + 2.2 * pose.shake,
                   c.maxY() - 2 + 20 * pose.rise - 10 * pose.slump, 36, 28);
    // Ears rise 8 above the head's top edge, or only 2 when cross.
    const double earTop = h.bottom() + (cross ? 2 : 8);  // (y up: bottom() is the top edge)
    // Each ear is 11 wide, so placing them at left + 1 and right − 12 keeps both 1 inside the
    // head's sides.
    for (const double x : {h.left() + 1, h.right() - 12}) {
        const QRectF ear(x, earTop - 12, 11, 12);
        d.oval(ear, dark);
        d.oval(ear.adjusted(3, 3, -3, -3), fur);
    }
    d.oval(h, fur);
    // The muzzle sits at the head's lower edge, since top() is the lower edge with y up.
    const QRectF muzzle(h.center().x() - 8, h.top() + 1, 16, 11);
    d.oval(muzzle, light);
    d.fill(QRectF(h.left() + 2, h.center().y() - 3, h.width() - 4, 10), dark, 4);
    const bool shut = pose.eyesShut > 0.5;
    for (const double side : {-1.0, 1.0}) {
        const double ex = h.center().x() + side * 7;
        // Shut eyes are 2 tall and open ones 6. Pupils are drawn only when the eyes are open and
        // slump is under 0.9: wearyEmerging (0.8) keeps them, while headPushing and collapsing (1)
        // do not.
        const QRectF eye(ex - 3, h.center().y() + (shut ? 1 : -1), 6, shut ? 2 : 6);
        d.oval(eye, light);
        if (!shut && pose.slump < 0.9) d.fill(QRectF(ex - 1.5, eye.center().y() - 1.5, 3, 3), dark);
    }
    d.fill(QRectF(h.center().x() - 3, muzzle.top() + 4, 6, 4), dark, 1.5);
    if (cross || state == S::growling) {
        const double y = h.center().y() + 9;
        d.line({h.center().x() - 11, y}, {h.center().x() - 4, y - 3}, light, 2);
        d.line({h.center().x() + 11, y}, {h.center().x() + 4, y - 3}, light, 2);
    }
    // Mouth, below the mask.
    const double mx = h.center().x(), my = h.center().y() - 7;
    QPainterPath mouth(QPointF(mx - 5, my));
    // Checked in this order: slumped or pushing or collapsing gives a sagging line, growling or
    // furious a snarl, happy a smile, anything else a flat line.
    if (pose.slump > 0.6 || state == S::headPushing || state == S::collapsing) {
        mouth.lineTo(mx + 5, my - 2);
    } else if (state == S::growling || mood == M::furious) {
        mouth = QPainterPath(QPointF(mx - 5, my + 1));
        mouth.lineTo(mx + 5, my - 3);
    } else if (mood == M::happy) {
        mouth.cubicTo(QPointF(mx - 5, my - 4), QPointF(mx + 5, my - 4), QPointF(mx + 5, my));
    } else {
        mouth.lineTo(mx + 5, my);
    }
    d.stroke(mouth, dark, 2);
    // The arm toward the switch; at full reach the paw rests on it.
    if (pose.slide > 0.15) return;
    const bool fist = pose.fist > 0.5;
    const double x0 = h.right() - 2;
    const double y0 = c.maxY() + 6 + 4 * pose.rise;
    // The paw moves from the shoulder toward just off the switch centre as reach goes from 0 to 1.
    // The sine term arcs the path up by 8 at reach 0.5 and adds nothing at either end; armLift
    // adds up to ±10.
    const QPointF paw(x0 + (s.midX() + 1 - x0) * pose.reach,
                      y0 + 10 * pose.armLift + (s.midY() + 4 - y0) * pose.reach + 8 * std::sin(pi * pose.reach));
    d.line({h.right() - 4, h.top() + 8}, paw, dark, fist ? 9 : 7);
    const double pawWidth = fist ? 12 : 13;
    d.oval(QRectF(paw.x() - pawWidth / 2, paw.y() - 5, pawWidth, 10), fur);
    if (fist) {
        d.fill(QRectF(paw.x() - 4, paw.y() - 1, 8, 3), dark);
    } else {
        d.line({paw.x() - 3, paw.y() + 4}, {paw.x() - 2, paw.y() + 7}, dark, 1.5);
        d.line({paw.x() + 2, paw.y() + 4}, {paw.x() + 3, paw.y() + 7}, dark, 1.5);
    }
}

}  // namespace

void PlaceholderCrankyCrateRenderer::draw(QPainter& painter, CrankyCrateState state, CrankyCrateMood mood,
                                          double stateProgress, bool isSwitchOn, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // Antialiasing and smooth scaling are off for a hard-edged, pixel-like look.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Fixed points in the crate's own coordinates: origin at the bounds' bottom-left, y up.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    YUpPainter d{painter};
    const DesktopRect bounds{0, 0, rect.width(), rect.height()};
    const DesktopRect c = crateRect(bounds);
    // The placeholder always uses the switch box of its own crate drawing, whichever renderer
    // asks.
    const DesktopRect s = CrankyCrateLayout::switchHitRect(bounds, false);
    const Pose p = pose(state, mood, stateProgress);

    // The dark opening is painted before the lid, so it shows only where the lid has lifted away.
    d.fill(QRectF(c.minX() + 6, c.maxY() - 4, c.width - 38, 12), rgb(0.14, 0.07, 0.03));
    // The lid lifts up to 36 points at a lidLift of 1.
    const QRectF lid(c.minX() + 4, c.maxY() - 2 + 36 * p.lidLift, c.width - 40, 11);
    d.fill(lid, rgb(0.55, 0.31, 0.14), 2);
    d.fill(QRectF(lid.left() + 6, lid.top() + 4, lid.width() - 12, 3), rgb(0.3, 0.17, 0.08));
    // Almost no rise draws no raccoon; otherwise it is painted before the crate front.
    if (p.rise > 0.04) drawRaccoon(d, p, mood, state, stateProgress, c, s);

    // The crate front hides the raccoon's lower part.
    const QColor grain = rgb(0.3, 0.17, 0.08), plank = rgb(0.76, 0.49, 0.24);
    d.fill(q(c), rgb(0.62, 0.37, 0.17), 3);
    d.fill(QRectF(c.minX() + 6, c.maxY() - 14, c.width - 12, 6), plank);
    d.fill(QRectF(c.minX() + 8, c.minY() + 7, c.width - 16, 5), plank);
    // Two vertical grain lines sit 36 in from each end of the crate.
    for (const double x : {c.minX() + 36, c.maxX() - 36}) d.line({x, c.minY() + 4}, {x, c.maxY() - 4}, grain, 3);
    const QRectF plate(c.midX() - 34, c.minY() + 14, 68, 24);
    d.fill(plate, grain, 2);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(7);
    font.setBold(true);
    // The two words sit just above and just below the plate's centre, 1 point away on each side.
    d.text(QStringLiteral("CRANKY"), plate.center().x(), plate.center().y() + 1, true, font, white(0.92));
    d.text(QStringLiteral("BOX"), plate.center().x(), plate.center().y() - 1, false, font, white(0.92));

    // The switch on the crate's right end.
    const QRectF base(s.midX() - 9, s.minY() + 3, 18, 10);
    d.fill(base, white(0.18), 2);
    // The pivot sits on the base's upper edge, since bottom() is the upper edge with y up.
    const QPointF pivot(s.midX(), base.bottom() - 1);
    // On, a red lever leans up and to the right; off, a pale lever leans up and to the left.
    if (isSwitchOn) {
        d.line(pivot, pivot + QPointF(8, 10), QColor(255, 59, 48), 4);
    } else {
        d.line(pivot, pivot + QPointF(-7, 7), white(0.72), 4);
    }
    d.oval(QRectF(pivot.x() - 3, pivot.y() - 3, 6, 6), white(0.08));
    painter.restore();
}

// MARK: - Pixel art

QSizeF PixelArtCrankyCrateRenderer::sharedCanvas() {
    // The function-local static is computed once, on the first call, from all the stems; later
    // calls return that same size.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(CrankyCrateSpriteSheets::allStems(), std::nullopt);
    return canvas;
}

// Offsets in y-up points: sideways shakes for hitting and wrestling states, a bob for the weary
// ones, and a steady sink of up to 4 while collapsing.
QPointF PixelArtCrankyCrateRenderer::jitter(CrankyCrateState state, double p) {
    switch (state) {
    case S::slapping:
    case S::punching: return {2 * std::sin(8 * pi * p), 0};
    case S::wrestling:
    case S::pinning:
    case S::growling: return {3 * std::sin(12 * pi * p), 0};
    case S::wearyEmerging:
    case S::headPushing: return {0, 2 * std::sin(pi * p)};
    case S::collapsing: return {0, -4 * p};
    default: return {0, 0};
    }
}

void PixelArtCrankyCrateRenderer::draw(QPainter& painter, CrankyCrateState state, CrankyCrateMood mood,
                                       double stateProgress, bool isSwitchOn, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const std::string stem(CrankyCrateSpriteSheets::rawValue(CrankyCrateSpriteSheets::sheet(state, mood)));
    const PixelArtImageRef picture = PixelArt::readyImage(stem);
    // A missing sheet draws the placeholder into the same rectangle with the same inputs.
    if (!picture) {
        fallback_.draw(painter, state, mood, stateProgress, isSwitchOn, rect);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF shift = jitter(state, stateProgress);
    const QRectF r = rect.translated(shift.x(), -shift.y());  // y up in the shift, down on screen
    QRectF target = r;
    const double w = picture->width(), h = picture->height();
    // A picture with no width or height is drawn stretched over the shifted rectangle.
    if (w > 0 && h > 0) {
        QSizeF size;
        // From 167.5 points up, the size is locked to the shared canvas height, so every pose is
        // drawn at one scale.
        if (r.height() + 0.5 >= 168) {
            const QSizeF canvas = sharedCanvas();
            const DesktopSize locked =
                GlimmetPoseLayout::lockCanvasHeight({w, h}, {canvas.width(), canvas.height()}, {r.width(), r.height()});
            size = {locked.width, locked.height};
        } else if (r.width() > 0 && r.height() > 0) {
            // Aspect fit: a 100 × 50 picture in a 120 × 80 rectangle scales by min(1.6, 1.2) = 1.2
            // to 120 × 60.
            const double scale = std::min(r.height() / h, r.width() / w);
            size = {w * scale, h * scale};
        }
        // Centred horizontally and standing on the bottom: with a bottom of 80 and a height of 60,
        // the top is at 20.
        target = QRectF(r.center().x() - size.width() / 2, r.bottom() - size.height(), size.width(), size.height());
    }
    painter.drawImage(target, picture->bitmap());
    painter.restore();
}

}  // namespace glimmets
