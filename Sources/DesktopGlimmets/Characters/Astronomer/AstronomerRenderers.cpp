/*
 * Draws the Astronomer and its telescope in two styles. The placeholder strokes a stick figure in
 * code from per-state limb offsets, a per-state pose and small marks, working in a y-up space
 * anchored on the panel's floor. The felt renderer picks loop frames or single images, lays the
 * 520 × 400 canvas bottom-centred in the bounds and mirrors the figure about a fixed line. When
 * either felt image is not ready it draws the whole frame with the placeholder, and
 * makeAstronomerRenderer chooses felt only when every required stem resolves.
 */
#include "Characters/Astronomer/AstronomerRenderers.h"

#include "Characters/Astronomer/AstronomerArtResources.h"
#include "Runtime/Rendering/FeltPuppetDraw.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using S = AstronomerState;
namespace Art = AstronomerArtResources;

// The panel width that localAstronomerOffsetX is measured in; offsets scale by bounds.width() /
// 220, so the figure moves proportionally in wider bounds.
constexpr double panelDesignWidth = 220;

double finitePhase(double phase) { return std::isfinite(phase) ? phase : 0; }

// Hands and feet of the stick figure: offsets from the shoulder and from the anchor, y up.
struct Limbs {
    QPointF leftHand, rightHand, leftFoot, rightFoot;
};

// A walking swing spreads the feet by w and lifts the hands by a quarter of it: at swing 7 the
// right foot sits at x 17 and the right hand 1.75 up.
Limbs limbs(S state, double swing) {
    const double w = swing;
    switch (state) {
    case S::idle:
    case S::wandering:
    case S::returningToTelescope: return {{-13, -w / 4}, {13, w / 4}, {-10 - w, 0}, {10 + w, 0}};
    case S::aligningTelescope:
    case S::observing: return {{-8, -6}, {20, 3}, {-10, 0}, {10, 0}};
    case S::notingObservation: return {{-9, -7}, {9, -5}, {-10, 0}, {10, 0}};
    case S::excited: return {{-15, 18}, {15, 18}, {-10, 0}, {10, 0}};
    case S::drowsy: return {{-10, -11}, {9, -13}, {-10, 0}, {10, 0}};
    case S::sleepingAtTelescope: return {{-10, -11}, {9, -13}, {-12, 5}, {10, 4}};
    case S::waking: return {{-14, 15}, {13, 18}, {-10, 0}, {10, 0}};
    case S::grabbed: return {{-15, 17}, {15, 17}, {-10, 0}, {10, 0}};
    case S::flying: return {{-18, 5}, {18, -3}, {-13, 3}, {17, 8}};
    case S::landing: return {{-17, 1}, {17, 1}, {-15, 0}, {15, 0}};
    }
    return {};
}

// The anchor shift, scale and rotation (radians, counter-clockwise with y up) of the figure.
struct Pose {
    QPointF shift;
    QPointF scale{1, 1};
    double rotation = 0;
};

Pose pose(S state) {
    switch (state) {
    case S::observing: return {{8, 0}, {1, 1}, -0.1};
    case S::drowsy: return {{0, 0}, {1, 1}, -0.12};
    case S::sleepingAtTelescope: return {{13, -2}, {1, 0.82}, -0.28};
    case S::grabbed: return {{0, 11}, {1, 1}, 0};
    case S::flying: return {{0, 16}, {1, 1}, -0.36};
    case S::landing: return {{0, 0}, {1.12, 0.72}, 0};
    default: return {};
    }
}

// Points given with y up from an origin in Qt's y-down space.
struct UpSpace {
    QPointF origin;
    // Only y is flipped: with origin (0, 0), up(3, 49) is Qt's (3, -49), 49 above the origin.
    QPointF operator()(double x, double y) const { return {origin.x() + x, origin.y() - y}; }
    QPointF operator()(QPointF p) const { return (*this)(p.x(), p.y()); }
};

QPen stroke(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawTelescope(QPainter& painter, const UpSpace& up, bool aimed, const QColor& colour) {
    painter.setPen(stroke(colour, 2.4));
    painter.drawLine(up(0, 1), up(0, 21));
    painter.drawLine(up(0, 21), up(-15, 1));
    painter.drawLine(up(0, 21), up(15, 1));
    // Aimed, the tube starts lower and further back and climbs 7 rather than 4.
    const QPointF start = aimed ? QPointF(-22, 45) : QPointF(-11, 52);
    const double rise = aimed ? 7 : 4;
    // The tube stays 30 long whichever way it points: its run is sqrt(900 − rise²), about 29.2
    // when aimed.
    painter.drawLine(up(start), up(start.x() + std::sqrt(30 * 30 - rise * rise), start.y() + rise));
    painter.setPen(stroke(colour, 3));
    painter.drawLine(up(start.x() - 3, start.y() - 1), up(start.x() + 3, start.y() + 2));
}

void drawFigure(QPainter& painter, S state, bool eyesClosed, double phase, const QColor& ink, const QColor& soft) {
    // The origin is (0, 0) because the caller has already moved, mirrored, scaled and rotated the
    // painter to the anchor.
    const UpSpace up{{0, 0}};
    // Only walking states swing, by 7·sin(7·phase), one full cycle about every 0.9 of phase.
    const double swing = state == S::wandering || state == S::returningToTelescope ? 7 * std::sin(7 * phase) : 0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(stroke(ink, 2));
    painter.drawEllipse(up(0, 48), 7, 7);
    painter.setPen(stroke(ink, 2.2));
    painter.drawLine(up(0, 41), up(0, 18));
    const Limbs l = limbs(state, swing);
    const QPointF shoulder(0, 36);
    const QPointF hip(0, 18);
    painter.drawLine(up(shoulder), up(shoulder + l.leftHand));
    painter.drawLine(up(shoulder), up(shoulder + l.rightHand));
    // Feet are offsets from the anchor, not the hip, so each leg runs from the hip at (0, 18) to a
    // point near the floor.
    painter.drawLine(up(hip), up(l.leftFoot));
    painter.drawLine(up(hip), up(l.rightFoot));

    painter.setPen(stroke(ink, 1.4));
    // Drowsy and sleeping draw shut eyes whatever the blink flag says.
    if (eyesClosed || state == S::drowsy || state == S::sleepingAtTelescope) {
        painter.drawLine(up(-4.5, 49), up(-1.5, 49));
        painter.drawLine(up(1.5, 49), up(4.5, 49));
    } else {
        painter.drawEllipse(up(-3, 49), 1, 1);
        painter.drawEllipse(up(3, 49), 1, 1);
    }
    if (state == S::excited) {
        painter.drawEllipse(up(0, 44), 2, 1.5);
    } else {
        painter.drawLine(up(-2, 45), up(2, 45));
    }
    if (state == S::notingObservation) {
        painter.setPen(stroke(soft, 1.5));
        painter.drawRoundedRect(QRectF(up(7, 32), QSizeF(13, 10)), 1.5, 1.5);
        painter.setPen(stroke(soft, 1));
        painter.drawLine(up(10, 28), up(16, 25));
    }
}

void drawStateMark(QPainter& painter, const UpSpace& up, S state, double phase, const QColor& colour) {
    switch (state) {
    case S::aligningTelescope:
        painter.setPen(stroke(colour, 1.4));
        painter.drawLine(up(22, 38), up(28, 44));
        break;
    case S::observing:
        painter.setPen(stroke(colour, 1.2));
        painter.drawEllipse(up(22, 42), 4, 4);
        break;
    case S::excited:
        painter.setPen(stroke(colour, 1.5));
        painter.drawLine(up(-6.3, 61), up(-14, 70));
        painter.drawLine(up(0, 61), up(0, 70));
        painter.drawLine(up(6.3, 61), up(14, 70));
        break;
    case S::drowsy:
        painter.setPen(stroke(colour, 1.2));
        painter.drawLine(up(11, 57), up(16, 54));
        break;
    case S::sleepingAtTelescope: {
        // The Zs bob 1.5 up and down on a sine of twice the phase.
        const double lift = 1.5 * std::sin(2 * phase);
        painter.setPen(stroke(colour, 1.5));
        const QPointF z[] = {up(12, 66 + lift), up(20, 66 + lift), up(12, 58 + lift), up(20, 58 + lift)};
        painter.drawPolyline(z, 4);
        break;
    }
    case S::waking:
        painter.setPen(stroke(colour, 1.2));
        painter.drawLine(up(-18, 60), up(-24, 67));
        painter.drawLine(up(18, 60), up(24, 67));
        break;
    default: break;
    }
}

std::vector<std::string> bundleFrames(std::string_view prefix) { return ModulePNG::resourceNames(prefix); }

}  // namespace

// MARK: - Placeholder

void PlaceholderAstronomerRenderer::draw(QPainter& painter, const AstronomerPresentation& shown, double animationPhase,
                                         const QRectF& bounds) const {
    if (!painter.isActive()) return;
    const double phase = finitePhase(animationPhase);
    const QColor ink(44, 46, 58);
    const QColor soft(118, 122, 140);
    // Telescope and figure both stand on this floor line, 9 points above the bottom of the bounds.
    const double floorY = bounds.bottom() - 9;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The telescope sits 43 right of centre and does not follow the figure's offset.
    drawTelescope(painter, UpSpace{{bounds.center().x() + 43, floorY}}, Art::isTelescopeState(shown.state), soft);

    // The figure anchors 34 left of centre plus its scaled offset: in 440-wide bounds an offset of
    // 10 moves it 20.
    const double anchorX = bounds.center().x() - 34 + shown.localAstronomerOffsetX * (bounds.width() / panelDesignWidth);
    const Pose p = pose(shown.state);
    painter.save();
    // Order matters: translate to the anchor, mirror, then scale and rotate, so the figure is
    // tilted and mirrored about its own anchor rather than the panel's.
    painter.translate(anchorX + p.shift.x(), floorY - p.shift.y());
    if (shown.facing < 0) painter.scale(-1, 1);
    painter.scale(p.scale.x(), p.scale.y());
    // Pose rotation is counter-clockwise radians with y up, so it is negated and turned into
    // degrees for Qt's clockwise, y-down rotate.
    painter.rotate(-p.rotation * 180 / std::numbers::pi);
    drawFigure(painter, shown.state, shown.eyesClosed, phase, ink, soft);
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    // Marks use the unshifted anchor and no mirror or tilt, so they stay put when the figure turns
    // or leans.
    drawStateMark(painter, UpSpace{{anchorX, floorY}}, shown.state, phase, soft);
    painter.restore();
}

// MARK: - Felt

FeltAstronomerRenderer::Layout FeltAstronomerRenderer::layout(const QRectF& bounds, double localAstronomerOffsetX) {
    // Fits the canvas in the bounds at its 520:400 ratio: bounds of 220 × 80 give min(0.2, 0.423)
    // = 0.2, a 104 × 80 canvas.
    const double scale = std::min(bounds.height() / Art::canvasHeight, bounds.width() / Art::canvasWidth);
    const QSizeF size(Art::canvasWidth * scale, Art::canvasHeight * scale);
    const QRectF canvas(bounds.center().x() - size.width() / 2, bounds.bottom() - size.height(), size.width(),
                        size.height());
    const QRectF figure = canvas.translated(localAstronomerOffsetX * (bounds.width() / panelDesignWidth), 0);
    // The mirror line sits 190 canvas units in from the figure's left edge, so facing left flips
    // the figure about that line, not about the canvas centre.
    return {canvas, figure, figure.left() + 190 * scale};
}

FeltAstronomerRenderer::FeltAstronomerRenderer(ReadyImage readyImage, FrameList frames)
    : readyImage_(readyImage ? std::move(readyImage) : ReadyImage([](const std::string& stem) {
          return PixelArt::readyImage(stem);
      })) {
    const FrameList list = frames ? std::move(frames) : FrameList(bundleFrames);
    // Frame lists are read once here, one per prefix in table order, so drawing never lists
    // resources.
    for (std::size_t i = 0; i < loops_.size(); ++i) loops_[i] = list(Art::animationPrefixes[i]);
}

std::pair<PixelArtImageRef, PixelArtImageRef> FeltAstronomerRenderer::images(const AstronomerPresentation& shown,
                                                                             double animationPhase) const {
    const std::string idle(Art::idleStem);
    PixelArtImageRef telescope = readyImage_(std::string(Art::isTelescopeState(shown.state) ? Art::telescopeAlignedStem
                                                                                            : Art::telescopeIdleStem));
    // An aimed state whose aligned art is not ready shows the idle telescope.
    if (!telescope) telescope = readyImage_(std::string(Art::telescopeIdleStem));

    PixelArtImageRef figure;
    if (const auto prefix = Art::loopPrefix(shown.state)) {
        // loopPrefix only returns entries of animationPrefixes, so find locates it and its index
        // matches loops_.
        const auto at = std::find(Art::animationPrefixes.begin(), Art::animationPrefixes.end(), *prefix);
        const auto& frames = loops_[static_cast<std::size_t>(at - Art::animationPrefixes.begin())];
        if (!frames.empty()) {
            figure = readyImage_(frames[static_cast<std::size_t>(Art::loopFrameIndex(animationPhase, frames.size()))]);
        }
    } else {
        figure = readyImage_(std::string(Art::singleImage(shown.state, shown.eyesClosed)));
        // Flying without its own art borrows the grabbed image before falling back to idle.
        if (!figure && shown.state == S::flying) figure = readyImage_(std::string(Art::singleImage(S::grabbed, false)));
    }
    if (!figure) figure = readyImage_(idle);
    return {telescope, figure};
}

void FeltAstronomerRenderer::draw(QPainter& painter, const AstronomerPresentation& shown, double animationPhase,
                                  const QRectF& bounds) const {
    if (!painter.isActive()) return;
    const auto [telescope, figure] = images(shown, animationPhase);
    // If even the idle fallbacks are not ready, the placeholder draws the whole frame, so the two
    // styles never mix.
    if (!telescope || !figure) {
        fallback_.draw(painter, shown, animationPhase, bounds);
        return;
    }
    const Layout at = layout(bounds, shown.localAstronomerOffsetX);
    FeltPuppetDraw::draw(painter, telescope->bitmap(), at.canvas, 1);
    painter.save();
    if (shown.facing < 0) {
        painter.translate(at.mirrorX, 0);
        painter.scale(-1, 1);
        painter.translate(-at.mirrorX, 0);
    }
    FeltPuppetDraw::draw(painter, figure->bitmap(), at.figure, 1);
    painter.restore();
}

std::unique_ptr<AstronomerRenderer> makeAstronomerRenderer() {
    // Resources are checked once, when the renderer is made; art that appears later does not
    // change a renderer already chosen.
    if (AstronomerArtResources::assetsAvailable()) return std::make_unique<FeltAstronomerRenderer>();
    return std::make_unique<PlaceholderAstronomerRenderer>();
}

}  // namespace glimmets
