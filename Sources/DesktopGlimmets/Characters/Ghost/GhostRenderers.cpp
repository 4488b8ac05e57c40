/*
 * Draws the Ghost in three looks: a placeholder built from shapes, a pixel-art renderer built from
 * named frames, and a felt look that draws one frame chosen by the art sheet. makeGhostRenderer
 * picks the pixel-art renderer only when every required stem exists; otherwise it picks the
 * placeholder. The pixel-art renderer lists each animation's frames once, when it is built. Each
 * pass it picks one frame for the state, and if that frame is not ready it hands the whole pass to
 * its own placeholder. Every look places the body with bodyRect and raises it by the same hover
 * bob.
 */
#include "Characters/Ghost/GhostRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/GlimmetSequentialFrames.h"
#include "Runtime/Rendering/FeltPuppetDraw.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

namespace Layout = GhostDetachedSheetLayout;

// The peak of the hover bob in points, so bob() stays between -3 and 3.
constexpr double bobAmplitude = 3;

// Layout gives turns in radians, while QPainter::rotate takes degrees.
double radiansToDegrees(double radians) { return radians * 180 / std::numbers::pi; }

// Turns off smoothing so scaled pixel art keeps hard pixel edges; callers call this between save()
// and restore().
void pixelExact(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Scales the image to fit inside the box, centres it across the box and sets it on the box's
// bottom edge.
QRectF fitted(QSizeF image, const QRectF& box) {
    const DesktopSize drawn = GlimmetPoseLayout::contain({image.width(), image.height()}, {box.width(), box.height()});
    return QRectF(box.center().x() - drawn.width / 2, box.bottom() - drawn.height, drawn.width, drawn.height);
}

// A test that is given is used as it is; an empty one falls back to asking the resource bundle.
PixelArtGhostRenderer::HasFrame bundleTest(const PixelArtGhostRenderer::HasFrame& hasFrame) {
    return hasFrame ? hasFrame : PixelArtGhostRenderer::HasFrame([](const std::string& stem) {
        return ModulePNG::hasResource(stem);
    });
}

// Same fallback as bundleTest, for the image lookup: an empty function becomes the pixel-art
// loader.
PixelArtGhostRenderer::ReadyImage loaderLookup(PixelArtGhostRenderer::ReadyImage readyImage) {
    return readyImage ? std::move(readyImage) : PixelArtGhostRenderer::ReadyImage([](const std::string& stem) {
        return PixelArt::readyImage(stem);
    });
}

}  // namespace

// Keeps the full width and takes the bottom part of the height. With a 104 × 128 rect and a
// fraction of 0.625, the body is the bottom 80 points, which leaves 48 above it for the flying
// sheet.
QRectF GhostRenderer::bodyRect(const QRectF& rect) {
    const double height = rect.height() * Layout::bodyHeightFraction;
    return QRectF(rect.left(), rect.bottom() - height, rect.width(), height);
}

// The phase counts in cycles: 0.25 gives +3, 0.75 gives -3, and 0 or 0.5 gives 0. States that are
// not hovering never bob.
double GhostRenderer::bob(GhostState state, double hoverPhase) {
    return GhostStates::isHovering(state) ? bobAmplitude * std::sin(2 * std::numbers::pi * hoverPhase) : 0.0;
}

// MARK: - Placeholder

void PlaceholderGhostRenderer::draw(QPainter& painter, GhostState state, double hoverPhase, double,
                                    double sheetDetachedProgress, const QRectF& rect) const {
    // Nothing can be drawn without an active painter, so the pass returns before touching any
    // state.
    if (!painter.isActive()) return;
    // Shapes are given from the rectangle's bottom-left corner, y up.
    const double lift = state == GhostState::flying    ? 4.0
                        : state == GhostState::grabbed ? -3.0
                                                       : bob(state, hoverPhase);
    const double bodyHeight = rect.height() * Layout::bodyHeightFraction;
    // The dome is inset 18 from each side and 8 from the body's floor and top, and every edge
    // moves by lift (flying +4, grabbed -3, otherwise the bob). For a 104-wide rect, left is 18,
    // right is 86 and cx is 52.
    const double left = 18, right = rect.width() - 18, bottom = 8 + lift, top = bodyHeight - 8 + lift;
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    const auto at = [&rect](double x, double y) { return fromBottomLeftOf(rect, x, y); };
    // Skeleton states swap the white sheet for a grey oval, and only they may show the
    // flying-sheet oval.
    const bool skeleton = GhostStates::showsSkeleton(state);

    // Saving here lets the restore at the end undo pixelExact, the pen and the brushes for the
    // caller.
    painter.save();
    pixelExact(painter);
    painter.setPen(Qt::NoPen);
    if (!skeleton) {
        // The dome starts 8 above the floor on the left and arches up to top with one cubic curve.
        // The hem then zigzags back through five points: right-6 on the floor, cx+8 raised 6, cx
        // on the floor, cx-8 raised 6, and left+6 on the floor.
        QPainterPath sheet(at(left, bottom + 8));
        sheet.cubicTo(at(left, top), at(right, top), at(right, bottom + 8));
        sheet.lineTo(at(right - 6, bottom));
        sheet.lineTo(at(cx + 8, bottom + 6));
        sheet.lineTo(at(cx, bottom));
        sheet.lineTo(at(cx - 8, bottom + 6));
        sheet.lineTo(at(left + 6, bottom));
        sheet.closeSubpath();
        QColor white(Qt::white);
        white.setAlphaF(0.92f);
        painter.fillPath(sheet, white);
    } else {
        painter.setBrush(QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3));
        // The grey oval sits 18 further inside each side and 10 inside the floor and top.
        painter.drawEllipse(fromBottomLeftOf(rect, left + 18, bottom + 10, right - left - 36, top - bottom - 20));
    }
    painter.setBrush(Qt::black);
    // A blink squashes the eyes from 10 to 3 high and lifts their bottom by 2. Open eyes span cy+6
    // to cy+16; blinking eyes span cy+8 to cy+11.
    const bool blinking = state == GhostState::sheetedBlink;
    const double eyeBottom = blinking ? cy + 8 : cy + 6;
    const double eyeHeight = blinking ? 3 : 10;
    // Both eyes are 8 wide: one spans cx-14 to cx-6 and the other cx+6 to cx+14, so they mirror
    // each other about cx.
    for (double x : {cx - 14, cx + 6}) painter.drawEllipse(fromBottomLeftOf(rect, x, eyeBottom, 8, eyeHeight));
    if (skeleton && sheetDetachedProgress > 0) {
        // Progress above 1 is clamped so the oval stops at its final place.
        const double p = std::min(sheetDetachedProgress, 1.0);
        QColor white(Qt::white);
        white.setAlphaF(0.9f);
        painter.setBrush(white);
        // At p = 0 the 44 × 28 oval is centred on cx. At p = 1 it has moved 14 right and 56 up in
        // design points, scaled from panelDesign to the actual rect.
        painter.drawEllipse(fromBottomLeftOf(rect, cx - 22 + 14 * p * rect.width() / Layout::panelDesign.width,
                                             cy + 56 * p * rect.height() / Layout::panelDesign.height, 44, 28));
    }
    painter.restore();
}

// MARK: - Pixel art

const std::vector<std::string>& PixelArtGhostRenderer::requiredStems() {
    // The order matters to poseStems: "ghost-idle" must stay first and the detached sheet last.
    static const std::vector<std::string> stems{
        "ghost-idle",          "ghost-grabbed",          "ghost-flying",           "ghost-landing",
        "ghost-idle-blink-00", "ghost-idle-blink-01",    "ghost-shiver-00",        "ghost-shiver-01",
        "ghost-boo-00",        "ghost-boo-01",           "ghost-reveal-start-00",  "ghost-reveal-start-01",
        "ghost-sheet-lift-00", "ghost-sheet-lift-01",    "ghost-skeleton-revealed", "ghost-skeleton-stunned",
        "ghost-skeleton-rattle-00", "ghost-skeleton-rattle-01", "ghost-sheet-returning", "ghost-redraped",
        "ghost-sheet-detached",
    };
    return stems;
}

const std::vector<std::string>& PixelArtGhostRenderer::poseStems() {
    // The still frame, the hover loop, then every required frame but the flying sheet.
    static const std::vector<std::string> stems = [] {
        const auto& required = requiredStems();
        // The idle pose comes first and the four hover frames next. The insert then adds required
        // stems from the second to the second-to-last, which drops the detached sheet: 1 + 4 + 19
        // = 24 stems.
        std::vector<std::string> poses{required.front(), "ghost-hover-00", "ghost-hover-01", "ghost-hover-02",
                                       "ghost-hover-03"};
        poses.insert(poses.end(), required.begin() + 1, required.end() - 1);
        return poses;
    }();
    return stems;
}

std::vector<std::string> PixelArtGhostRenderer::allStems() {
    // The 24 pose stems plus the detached sheet give 25, which is the 21 required stems plus the
    // four hover frames.
    std::vector<std::string> stems = poseStems();
    stems.emplace_back(detachedSheetStem);
    return stems;
}

QSizeF PixelArtGhostRenderer::sharedPoseCanvas() {
    // The static is filled on the first call, so the canvas is decided once and every later call
    // reuses it.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(poseStems(), std::nullopt);
    return canvas;
}

QRectF PixelArtGhostRenderer::frameRect(QSizeF frame, const QRectF& body, QSizeF poseCanvas) {
    // Written as !(x > 0) so that zero, negative and NaN sizes all fall back to the body rect
    // itself.
    if (!(frame.width() > 0) || !(frame.height() > 0)) return body;
    const DesktopSize drawn = GlimmetPoseLayout::lockCanvasHeight(
        {frame.width(), frame.height()}, {poseCanvas.width(), poseCanvas.height()}, {body.width(), body.height()});
    // The drawn frame is centred across the body and rests on the body's floor.
    return QRectF(body.center().x() - drawn.width / 2, body.bottom() - drawn.height, drawn.width, drawn.height);
}

QRectF PixelArtGhostRenderer::detachedSheetBox(const QRectF& rect) {
    const QRectF body = bodyRect(rect);
    // Centred on (0, 0) so that the turn in drawDetachedSheet spins the sheet about its middle. A
    // 104 × 80 body gives a 98.8 × 68 box from (-49.4, -34).
    const double width = 0.95 * body.width(), height = 0.85 * body.height();
    return QRectF(-width / 2, -height / 2, width, height);
}

QPointF PixelArtGhostRenderer::detachedSheetOrigin(double progress, const QRectF& rect) {
    const QRectF body = bodyRect(rect);
    const DesktopPoint offset = Layout::offset(progress);
    // The offset is in design points, so it is scaled to the real bounds. y is subtracted because
    // the layout's offset rises while Qt's y points down.
    return {body.center().x() + offset.x * rect.width() / Layout::panelDesign.width,
            body.center().y() - offset.y * rect.height() / Layout::panelDesign.height};
}

PixelArtGhostRenderer::PixelArtGhostRenderer(const HasFrame& hasFrame, ReadyImage readyImage,
                                             std::optional<QSizeF> poseCanvas)
    : readyImage_(loaderLookup(std::move(readyImage))), poseCanvas_(poseCanvas) {
    // The existence test is used only here, so each frame list is fixed for the renderer's
    // lifetime; frames added later are not seen.
    const HasFrame exists = bundleTest(hasFrame);
    const auto list = [&exists](const char* stem) {
        // Each list holds what the sequence helper returns for one base name, searched up to the
        // art sheet's largest index.
        return GlimmetSequentialFrames::contiguousIdentifiers(stem, exists, GhostArtSheet::maxSequenceIndex);
    };
    hoverFrames_ = list("ghost-hover");
    blinkFrames_ = list("ghost-idle-blink");
    shiverFrames_ = list("ghost-shiver");
    booFrames_ = list("ghost-boo");
    revealStartFrames_ = list("ghost-reveal-start");
    rattleFrames_ = list("ghost-skeleton-rattle");
}

PixelArtImageRef PixelArtGhostRenderer::sequenceFrame(const std::vector<std::string>& frames, double progress,
                                                      const char* fallback) const {
    // An empty sequence shows the fallback stem as a still frame.
    if (frames.empty()) return readyImage_(fallback);
    // Maps the progress to a position in the list, so the same progress can pick a different frame
    // when the list length differs.
    const int index = GlimmetSequentialFrames::frameIndex(progress, static_cast<int>(frames.size()));
    return readyImage_(frames[static_cast<std::size_t>(index)]);
}

PixelArtImageRef PixelArtGhostRenderer::frame(GhostState state, double hoverPhase, double authoredProgress) const {
    static const std::string idle = "ghost-idle";
    switch (state) {
    // Only the hover loop follows hoverPhase; the other sequences follow authoredProgress.
    case GhostState::sheetedIdle: return sequenceFrame(hoverFrames_, hoverPhase, "ghost-idle");
    case GhostState::sheetedBlink: return sequenceFrame(blinkFrames_, authoredProgress, "ghost-idle");
    case GhostState::sheetedShiver: return sequenceFrame(shiverFrames_, authoredProgress, "ghost-idle");
    case GhostState::sheetedBoo: return sequenceFrame(booFrames_, authoredProgress, "ghost-idle");
    case GhostState::revealStarting: return sequenceFrame(revealStartFrames_, authoredProgress, "ghost-idle");
    // The sheet lift shares the revealed skeleton frame; the sheet in flight is drawn separately
    // by draw().
    case GhostState::sheetLifting:
    case GhostState::skeletonRevealed: return readyImage_("ghost-skeleton-revealed");
    case GhostState::skeletonStunned: return readyImage_("ghost-skeleton-stunned");
    case GhostState::skeletonRattle: return sequenceFrame(rattleFrames_, authoredProgress, "ghost-skeleton-stunned");
    case GhostState::sheetReturning: {
        // An image ref that is not ready tests false, so the next stem down the chain is tried.
        if (auto returning = readyImage_("ghost-sheet-returning")) return returning;
        return readyImage_("ghost-skeleton-revealed");
    }
    case GhostState::redraping: {
        if (auto redraped = readyImage_("ghost-redraped")) return redraped;
        return readyImage_(idle);
    }
    case GhostState::grabbed: return readyImage_("ghost-grabbed");
    case GhostState::flying: return readyImage_("ghost-flying");
    case GhostState::landing: return readyImage_("ghost-landing");
    }
    // Reached only for a state value that none of the cases names.
    return readyImage_(idle);
}

void PixelArtGhostRenderer::draw(QPainter& painter, GhostState state, double hoverPhase, double authoredProgress,
                                 double sheetDetachedProgress, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef image = frame(state, hoverPhase, authoredProgress);
    // With no frame, the placeholder draws the whole pass, including its own sheet oval.
    if (!image) {
        fallback_.draw(painter, state, hoverPhase, authoredProgress, sheetDetachedProgress, rect);
        return;
    }
    {
        // The translate sits inside this block, so the scope ends before the flying sheet is
        // drawn.
        PixelExactFigureScope scope(painter, 1, rect);
        // Negative because Qt's y grows downward and a positive bob must raise the figure.
        painter.translate(0, -bob(state, hoverPhase));
        // A canvas given to the constructor overrides the shared one.
        const QSizeF canvas = poseCanvas_ ? *poseCanvas_ : sharedPoseCanvas();
        PixelArt::drawFilling(painter, image->bitmap(),
                              frameRect(QSizeF(image->width(), image->height()), bodyRect(rect), canvas));
    }
    // After the bob is undone: the flying sheet does not bob.
    if (Layout::overlayIsVisible(sheetDetachedProgress, state)) drawDetachedSheet(painter, sheetDetachedProgress, rect);
}

void PixelArtGhostRenderer::drawDetachedSheet(QPainter& painter, double progress, const QRectF& rect) const {
    const PixelArtImageRef sheet = readyImage_(detachedSheetStem);
    if (!sheet || sheet->width() <= 0 || sheet->height() <= 0) return;
    painter.save();
    const QPointF origin = detachedSheetOrigin(progress, rect);
    // Translating before rotating makes the origin the pivot of the turn.
    painter.translate(origin);
    // Turned the way a rising sheet lifts its leading edge: counter-clockwise on the screen.
    painter.rotate(-radiansToDegrees(Layout::rotationRadians(progress)));
    // Set after save() so that the restore below brings back the caller's render hints.
    pixelExact(painter);
    PixelArt::drawFilling(painter, sheet->bitmap(),
                          fitted(QSizeF(sheet->width(), sheet->height()), detachedSheetBox(rect)));
    painter.restore();
}

// MARK: - Felt look

namespace GhostFeltLook {

QRectF destination(QSizeF frame, const QRectF& rect) {
    const QRectF body = GhostRenderer::bodyRect(rect);
    // The frame is placed in a body-local box whose origin is at (0, 0), pinned by its feet on the
    // fixed art-sheet canvas. It is then mapped back into the body in Qt coordinates.
    const DesktopRect placed = GlimmetPoseLayout::destinationRect(
        {frame.width(), frame.height()}, {0, 0, body.width(), body.height()}, GlimmetPoseLayout::Pin::feet,
        GhostArtSheet::poseCanvas, true, false);
    return fromBottomLeftOf(body, placed.x, placed.y, placed.width, placed.height);
}

void draw(QPainter& painter, GhostState state, double hoverPhase, const QRectF& rect, const HasFrame& hasFrame,
          const ReadyImage& readyImage) {
    if (!painter.isActive()) return;
    const std::string stem =
        GhostArtSheet::displayAssetName(state, GlimmetArtVariant::alternate, hoverPhase, 0, bundleTest(hasFrame));
    const PixelArtImageRef image = readyImage ? readyImage(stem) : PixelArt::readyImage(stem);
    // No frame means nothing is drawn; the felt look has no placeholder.
    if (!image) return;
    painter.save();
    // The bob translate is undone by the restore below.
    painter.translate(0, -GhostRenderer::bob(state, hoverPhase));
    FeltPuppetDraw::draw(painter, image->bitmap(), destination(QSizeF(image->width(), image->height()), rect), 1);
    painter.restore();
}

}  // namespace GhostFeltLook

std::unique_ptr<GhostRenderer> makeGhostRenderer(const PixelArtGhostRenderer::HasFrame& hasFrame) {
    const auto& required = PixelArtGhostRenderer::requiredStems();
    // With a test, every required stem must pass it; without one, the pixel-art loader checks the
    // whole list at once.
    const bool complete = hasFrame ? std::all_of(required.begin(), required.end(), hasFrame)
                                   : PixelArt::hasImages(std::span<const std::string>(required));
    // The same test is passed on, so the renderer's frame lists use the same existence check that
    // chose it.
    if (complete) return std::make_unique<PixelArtGhostRenderer>(hasFrame);
    return std::make_unique<PlaceholderGhostRenderer>();
}

}  // namespace glimmets
