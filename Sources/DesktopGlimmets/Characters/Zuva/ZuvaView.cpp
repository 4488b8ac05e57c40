/*
 * Draws Zuva in a Qt widget. ZuvaView turns a behavior into a ZuvaPresentation, repaints only
 * through present(), and hands a painter scaled from the 104 × 80 design size to the renderer
 * chosen in its constructor. The pixel-art renderer picks a ready sprite: the smug pose, then the
 * state's image (a walk cell or a ray frame), then idle. It grounds the art bounds on the panel's
 * bottom, then uses a feet-pinned walk rectangle, a fitted opaque crop on small panels, or a
 * shared-canvas scale on large ones. Without any sprite it draws the placeholder figure, and mouse
 * events reach the base view only when the pointer helper declines them.
 */
#include "ZuvaView.h"

#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

using S = ZuvaState;

// The last image tried when a pose is not ready, and the sprite whose body height sets how tall
// walk cells are drawn.
constexpr const char* idleStem = "zuva-idle";
constexpr const char* smugStem = "zuva-smug";

// Reflects about the rectangle's vertical centre line, so x maps to 2·cx − x: with r spanning
// 0..104, x = 10 lands at 94. A facing of 0 counts as facing right.
void mirror(QPainter& painter, double facing, const QRectF& r) {
    if (facing >= 0) return;
    painter.translate(r.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-r.center().x(), 0);
}

// The layout rules work y up: a y-down rectangle is mirrored about y = 0 and back.
DesktopRect upward(const QRectF& r) { return {r.x(), -r.bottom(), r.width(), r.height()}; }
// Undoes upward(): QRectF(0, 0, 104, 80) goes up to y = −80, and back down to y = −(−80 + 80) = 0.
QRectF downward(const DesktopRect& r) { return QRectF(r.x, -(r.y + r.height), r.width, r.height); }

// Fitted into `target` at one scale, centred and standing on its bottom.
QRectF fitted(QSizeF image, const QRectF& target) {
    // A zero, negative or NaN image size returns the target unchanged instead of dividing by zero.
    if (!(image.width() > 0 && image.height() > 0)) return target;
    // For example, a 50 × 40 image in a 104 × 80 target: scale = min(2.08, 2) = 2, drawn 100 × 80,
    // x offset 2, bottom on the target's bottom.
    const double scale = std::min(target.width() / image.width(), target.height() / image.height());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(target.x() + (target.width() - width) / 2, target.bottom() - height, width, height);
}

// The height the idle body's opaque box takes when that box is fitted into r; nothing until the
// idle sprite is decoded and has a body extent.
std::optional<double> idleBodyHeight(const QRectF& r) {
    const PixelArtImageRef idle = PixelArt::readyImage(idleStem);
    if (!idle) return std::nullopt;
    const auto extent = PixelArt::bodyExtent(*idle, PixelArtZuvaRenderer::bodyMinimumAlpha);
    if (!extent) return std::nullopt;
    // The extents are inclusive pixel indices, so rows 10 through 49 give 40 pixels.
    const double bodyHeight = extent->maxY - extent->minY + 1;
    const double bodyWidth = extent->maxX - extent->minX + 1;
    if (!(bodyHeight > 0 && bodyWidth > 0 && r.width() > 0 && r.height() > 0)) return std::nullopt;
    // For example, a 40 × 20 body in a 70 × 60 rectangle gives scale min(60/40, 70/20) = 1.5 and a
    // height of 60.
    return bodyHeight * std::min(r.height() / bodyHeight, r.width() / bodyWidth);
}

}  // namespace

// MARK: Placeholder

PlaceholderZuvaRenderer::Palette PlaceholderZuvaRenderer::palette() {
    return {QColor::fromRgbF(0.45f, 0.85f, 0.2f), QColor::fromRgbF(0.2f, 0.15f, 0.28f),
            QColor::fromRgbF(0.75f, 0.35f, 0.85f), Qt::black};
}

// Saves and restores around the mirroring, so the caller's painter comes back unchanged. The
// figure is drawn separately so that the pixel-art renderer can use it inside its own mirrored
// painter without mirroring twice.
void PlaceholderZuvaRenderer::draw(QPainter& painter, const ZuvaPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    painter.save();
    mirror(painter, p.facing, r);
    drawFigure(painter, p, r);
    painter.restore();
}

void PlaceholderZuvaRenderer::drawFigure(QPainter& painter, const ZuvaPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // On the 104 × 80 design rectangle, b is 56 × 60 at (24, 10).
    const QRectF b = r.adjusted(24, 10, -24, -10);
    // Rectangles measured up from b's bottom edge.
    const auto up = [&](double x, double fromBottom, double width, double height) {
        // Turns a bottom-relative offset into y-down coordinates: with b.bottom() = 70, fromBottom
        // 20 and height 34 give a top of 16.
        return QRectF(x, b.bottom() - fromBottom - height, width, height);
    };
    const double midX = b.center().x();
    painter.setBrush(colours.head);
    // The offset b.height() − 40 with height 34 puts the head's top 6 points below b's top,
    // whatever b's height.
    painter.drawEllipse(up(midX - 18, b.height() - 40, 36, 34));
    painter.setBrush(colours.suit);
    painter.drawRoundedRect(b.adjusted(8, 18, -8, -18), 6, 6);
    painter.setBrush(colours.rayGun);
    painter.drawRoundedRect(up(b.right() - 22, b.height() / 2 - 4, 20, 10), 3, 3);
    // The eyes are simply left out while closed, which is the whole blink.
    if (!p.eyesClosed) {
        painter.setBrush(colours.eyes);
        painter.drawEllipse(up(midX - 10, b.height() - 28, 7, 9));
        painter.drawEllipse(up(midX + 3, b.height() - 28, 7, 9));
    }
    painter.restore();
}

// MARK: Pixel art

PixelArtZuvaRenderer::Lookup PixelArtZuvaRenderer::lookup(const ZuvaPresentation& p) {
    switch (p.state) {
    case S::idle: return {p.eyesClosed ? "zuva-idle-blink" : idleStem, std::nullopt};
    case S::walking:
        // The clamp keeps the cell index inside the sheet even if the model reports a frame out of
        // range.
        return {walkSheetStem, std::clamp(p.walkFrame, 0, ZuvaTuning::walkFrameCount - 1)};
    case S::grabbed: return {"zuva-grabbed", std::nullopt};
    case S::flying: return {"zuva-flying", std::nullopt};
    case S::landing: return {"zuva-landing", std::nullopt};
    case S::glimmifying: return {ZuvaGlimmifier::stem(p.glimmifyFrame), std::nullopt};
    }
    // Reached only for a state value outside the listed enumerators.
    return {idleStem, std::nullopt};
}

PixelArtImageRef PixelArtZuvaRenderer::image(const ZuvaPresentation& p) {
    // Smugness overrides every pose except a shot. If the smug sprite is not decoded yet, the
    // state's own image is used instead.
    if (p.isSmug && p.state != S::glimmifying) {
        if (auto smug = PixelArt::readyImage(smugStem)) return smug;
    }
    const Lookup wanted = lookup(p);
    PixelArtImageRef found =
        wanted.cell ? PixelArt::readyCellImage(wanted.stem, ZuvaTuning::walkColumns, ZuvaTuning::walkRows, *wanted.cell)
                    : PixelArt::readyImage(wanted.stem);
    // Idle is the last try and may still be empty; draw() then shows the placeholder.
    return found ? found : PixelArt::readyImage(idleStem);
}

QSizeF PixelArtZuvaRenderer::sharedPoseCanvas() {
    // The static is initialised on the first call only. Whatever canvas is measured then is kept
    // for the rest of the process.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(
        {idleStem, "zuva-idle-blink", "zuva-grabbed", "zuva-flying", "zuva-landing", smugStem, walkSheetStem},
        std::nullopt);
    return canvas;
}

std::optional<PixelArt::SharedBodyLayout> PixelArtZuvaRenderer::walkLayout() {
    // The result is cached only once every cell was ready. An early return leaves measured false,
    // so a later call retries.
    static std::optional<PixelArt::SharedBodyLayout> kept;
    static bool measured = false;
    if (measured) return kept;
    std::vector<PixelArtImageRef> cells;
    cells.reserve(ZuvaTuning::walkFrameCount);
    for (int frame = 0; frame < ZuvaTuning::walkFrameCount; ++frame) {
        PixelArtImageRef cell =
            PixelArt::readyCellImage(walkSheetStem, ZuvaTuning::walkColumns, ZuvaTuning::walkRows, frame);
        if (!cell) return std::nullopt;  // asked again on the next drawing
        cells.push_back(std::move(cell));
    }
    // A missing layout from sharedBodyLayout is cached as well, because measured is set either
    // way.
    kept = PixelArt::sharedBodyLayout(cells, bodyMinimumAlpha);
    measured = true;
    return kept;
}

QRectF PixelArtZuvaRenderer::artBounds(const QRectF& rect) {
    // Flips to y-up for the panel's grounding rule, which sizes the art with enlargedOccupancy
    // (70/97), then flips the result back.
    return downward(GlimmetCharacterPanel::groundedDrawBounds(upward(rect), enlargedOccupancy));
}

std::optional<QRectF> PixelArtZuvaRenderer::pinnedWalkRect(const PixelArtImage& cell, const QRectF& art) {
    const auto layout = walkLayout();
    if (!layout) return std::nullopt;
    const auto idleHeight = idleBodyHeight(art);
    // The height passed below is art height × walk body height ÷ the idle body's fitted height;
    // for example 70 × 40 ÷ 60 ≈ 46.7. The horizontal alignment is centred.
    if (!idleHeight || !(*idleHeight > 0)) return std::nullopt;
    // The walking body as tall as the idle one, its soles on the bottom.
    return downward(GlimmetPoseLayout::feetPinnedBodyRect(
        {static_cast<double>(cell.width()), static_cast<double>(cell.height())},
        art.height() * layout->bodyHeight / *idleHeight, layout->soleGap, upward(art), 0, std::nullopt,
        GlimmetPoseLayout::HorizontalBodyAlign::center, std::nullopt));
}

// Walk cells try the pinned rectangle first. Large panels scale by the canvas height, and ray
// frames use their own size as the canvas so that their differing sizes do not distort. Everything
// else is fitted.
QRectF PixelArtZuvaRenderer::destination(const PixelArtImage& image, ZuvaState state, const QRectF& art) {
    const QSizeF size(image.width(), image.height());
    if (state == S::walking) {
        if (auto pinned = pinnedWalkRect(image, art)) return *pinned;
    }
    // The 0.5 tolerance lets an art height of 167.6 count as large.
    if (art.height() + 0.5 >= largePanelHeight && size.width() > 0 && size.height() > 0) {
        const QSizeF canvas = state == S::glimmifying ? size : sharedPoseCanvas();
        const DesktopSize drawn = GlimmetPoseLayout::fillCanvasHeight(
            {size.width(), size.height()}, {canvas.width(), canvas.height()}, {art.width(), art.height()});
        // Standing on the bottom of the art bounds.
        return QRectF(art.x() + (art.width() - drawn.width) / 2, art.bottom() - drawn.height, drawn.width,
                      drawn.height);
    }
    return fitted(size, art);
}

void PixelArtZuvaRenderer::draw(QPainter& painter, const ZuvaPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    painter.save();
    // Both hints are off, so that scaled sprites keep hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirror(painter, p.facing, r);
    const PixelArtImageRef frame = image(p);
    // Uses drawFigure because the painter is already mirrored; the placeholder's draw() would
    // mirror it a second time.
    if (!frame) {
        fallback_.drawFigure(painter, p, r);
        painter.restore();
        return;
    }
    const QRectF art = artBounds(r);
    if (p.state == S::walking) {
        if (auto pinned = pinnedWalkRect(*frame, art)) {
            PixelArt::drawFilling(painter, frame->bitmap(), *pinned);
            painter.restore();
            return;
        }
    }
    // If cropping yields nothing, the frame goes on to destination() at full size.
    if (art.height() + 0.5 < largePanelHeight) {
        // Small panels: the opaque part of the sprite, fitted.
        if (const PixelArtImageRef cut = PixelArt::opaqueCropped(frame, 0, cropMinimumAlpha)) {
            PixelArt::drawFilling(painter, cut->bitmap(), fitted(QSizeF(cut->width(), cut->height()), art));
            painter.restore();
            return;
        }
    }
    // For a walk cell this is reached only when pinning failed, so destination()'s own pin attempt
    // fails again and falls through.
    PixelArt::drawFilling(painter, frame->bitmap(), destination(*frame, p.state, art));
    painter.restore();
}

// MARK: View

std::vector<std::string> ZuvaView::stateStems() { return {idleStem, "zuva-grabbed", "zuva-flying", "zuva-landing"}; }

// Pixel art or the placeholder is picked from the four stems of stateStems.
std::unique_ptr<ZuvaRenderer> ZuvaView::chooseRenderer() {
    return makeArtOrPlaceholder<PixelArtZuvaRenderer, PlaceholderZuvaRenderer>(stateStems());
}

ZuvaView::ZuvaView() : ZuvaView(chooseRenderer()) {}

ZuvaView::ZuvaView(std::unique_ptr<ZuvaRenderer> renderer, GlimmetAmbientBlink blink)
    : renderer_(std::move(renderer)), blink_(std::move(blink)) {
    // A translucent background lets only the drawn figure show over the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ZuvaView::~ZuvaView() = default;

// presentation_, which painting reads, takes stored_ only when GlimmetViewDirty::apply reports a
// change.
void ZuvaView::present(const ZuvaPresentation& next) {
    if (GlimmetViewDirty::apply(*this, next, stored_)) presentation_ = stored_;
}

void ZuvaView::applyBehavior(const GlimmetBehavior& behavior) {
    ZuvaPresentation next;
    // A ZuvaModel supplies every field. Any other behavior maps only landing, airborne and ground
    // motion, in that order of priority, and otherwise stays idle.
    if (const auto* model = dynamic_cast<const ZuvaModel*>(&behavior)) {
        next.state = model->state();
        next.facing = model->facing();
        next.isSmug = model->isSmug();
        next.walkFrame = model->walkFrame();
        next.glimmifyFrame = model->glimmifyFrame();
    } else {
        // Another model: what the host interface tells.
        next.facing = presentation_.facing;
        if (behavior.presentation().landing) {
            next.state = S::landing;
        } else if (behavior.isAirborne()) {
            next.state = S::flying;
        } else if (behavior.wantsGroundMotion()) {
            next.state = S::walking;
            next.walkFrame = presentation_.walkFrame;
        }
    }
    // Closed eyes are only ever shown for a non-smug idle pose, even if the blink is mid-close.
    next.eyesClosed = next.state == S::idle && !next.isSmug && blink_.eyesClosed();
    present(next);
}

// Returns true only when the eyes flipped open or shut. The blink is stepped as active only while
// idle and not smug.
bool ZuvaView::advanceAnimation(double deltaTime) {
    const bool wasClosed = blink_.eyesClosed();
    blink_.step(deltaTime, presentation_.state == S::idle && !presentation_.isSmug);
    if (blink_.eyesClosed() == wasClosed) return false;
    ZuvaPresentation next = presentation_;
    next.eyesClosed = next.state == S::idle && !next.isSmug && blink_.eyesClosed();
    present(next);
    return true;
}

void ZuvaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in design points, scaled to the panel.
    painter.scale(width() / designSize.width, height() / designSize.height);
    renderer_->draw(painter, presentation_, QRectF(0, 0, designSize.width, designSize.height));
}

void ZuvaView::mousePressEvent(QMouseEvent* event) {
    // The pointer helper gets each event first. The base view sees it only when the helper does
    // not consume it.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void ZuvaView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ZuvaView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
