/*
 * Draws a tiny kaiju from its pixel art. draw picks the stem for the presentation's state, takes
 * that frame only if decoded, else the idle frame, else hands the whole drawing to the fallback
 * renderer; a found frame is mirrored for facing and passed to the member's layOut with the art
 * rectangle. The static helpers turn a widget rectangle and an image size into target rectangles,
 * and drawFitted, drawPinned and drawCroppedFit paint into them. The pinning subclass's layOut
 * tries a shared layout's body numbers, then the frame's own body, then a cropped fit. All painter
 * changes sit between one save and restore.
 */
#include "TinyKaijuPixelArtRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Both hints off so scaled pixels keep hard, square edges.
void smoothingOff(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

TinyKaijuPixelArtRenderer::TinyKaijuPixelArtRenderer(Stems stems, std::unique_ptr<TinyKaijuRenderer> fallback,
                                                     const TinyKaijuArt& art)
    : stems_(std::move(stems)), fallback_(std::move(fallback)), art_(art) {
    // A count below 1 is raised to 1, so walkFrameCount - 1 is never negative: stem's std::clamp
    // needs its low bound not above its high one, and walkStems never gets an empty range.
    stems_.walkFrameCount = std::max(stems_.walkFrameCount, 1);
}

TinyKaijuPixelArtRenderer::~TinyKaijuPixelArtRenderer() = default;

std::vector<std::string> TinyKaijuPixelArtRenderer::walkStems() const {
    // Frames numbered 0 to walkFrameCount - 1, the same range stem clamps walkFrame into.
    return numberedStems(stems_.prefix + "-walk", 0, stems_.walkFrameCount - 1);
}

std::string TinyKaijuPixelArtRenderer::stem(const TinyKaijuPresentation& p) const {
    switch (p.state) {
    // The blink stem is not checked here; if it is not decoded, draw falls back to the idle frame.
    case TinyKaijuState::idle: return p.eyesClosed ? stems_.prefix + "-idle-blink" : idleStem();
    case TinyKaijuState::walking:
        // An out-of-range frame is clamped, not wrapped: with 6 walk frames, walkFrame 9 shows
        // frame 5 and -1 shows frame 0.
        return numberedStem(stems_.prefix + "-walk", std::clamp(p.walkFrame, 0, stems_.walkFrameCount - 1));
    case TinyKaijuState::grabbed: return stems_.prefix + "-grabbed";
    case TinyKaijuState::flying: return stems_.prefix + "-flying";
    case TinyKaijuState::landing: return stems_.prefix + "-landing";
    case TinyKaijuState::action:
        // Without an action table, or when the row gives no stem for this frame, the action shows
        // the idle frame.
        if (stems_.actions) {
            if (const std::string* frame = stems_.actions->row(p.action).stem(p.actionFrame)) return *frame;
        }
        return idleStem();
    }
    // Reached only for a state value outside the listed cases.
    return idleStem();
}

// Inset on the left, right and top but not the bottom, so the feet stay on the rectangle's bottom
// edge. A 104 × 104 rect at the origin gives (3, 3, 98, 101); sizes too small clamp to 0 while the
// bottom stays put.
QRectF TinyKaijuPixelArtRenderer::artRect(const QRectF& rect) {
    const double width = std::max(rect.width() - 2 * artInset, 0.0);
    const double height = std::max(rect.height() - artInset, 0.0);
    return QRectF(rect.x() + artInset, rect.bottom() - height, width, height);
}

// An image with no positive size returns the target unchanged; a target with no positive size
// gives scale 0. The smaller ratio keeps the whole image inside: a 50 × 100 image into (3, 3, 98,
// 101) scales by 1.01 to 50.5 × 101, placed at x 26.75, y 3.
QRectF TinyKaijuPixelArtRenderer::fittedRect(QSizeF image, const QRectF& target) {
    if (!(image.width() > 0 && image.height() > 0)) return target;
    const double scale = target.width() > 0 && target.height() > 0
                             ? std::min(target.height() / image.height(), target.width() / image.width())
                             : 0;
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(target.x() + (target.width() - width) / 2, target.bottom() - height, width, height);
}

QRectF TinyKaijuPixelArtRenderer::pinnedRect(QSizeF canvas, double bodyHeight, double soleGap, const QRectF& target) {
    // The layout rule works y up: mirror the target about y = 0 and back.
    const DesktopRect upward{target.x(), -target.bottom(), target.width(), target.height()};
    const DesktopRect placed = GlimmetPoseLayout::feetPinnedBodyRect(
        DesktopSize{canvas.width(), canvas.height()}, bodyHeight, soleGap, upward, 0, std::nullopt,
        GlimmetPoseLayout::HorizontalBodyAlign::center, std::nullopt);
    // In y-up terms the rectangle's top is y + height, so negating it gives the widget y of its
    // top edge.
    return QRectF(placed.x, -(placed.y + placed.height), placed.width, placed.height);
}

void TinyKaijuPixelArtRenderer::drawFitted(QPainter& painter, const QImage& image, const QRectF& target) {
    PixelArt::drawFilling(painter, image, fittedRect(QSizeF(image.size()), target));
}

bool TinyKaijuPixelArtRenderer::drawPinned(QPainter& painter, const QImage& image, double bodyHeight, double soleGap,
                                           const QRectF& target) {
    // Written as a negated comparison so a NaN height is rejected too, drawing nothing.
    if (!(bodyHeight > 0)) return false;
    PixelArt::drawFilling(painter, image, pinnedRect(QSizeF(image.size()), bodyHeight, soleGap, target));
    return true;
}

void TinyKaijuPixelArtRenderer::drawCroppedFit(QPainter& painter, const PixelArtImageRef& frame, const QRectF& art,
                                               const QRectF& wholeTarget) {
    // When the crop yields an image it is fitted into the art rectangle; when it yields none, the
    // uncut frame is fitted into wholeTarget instead.
    if (const PixelArtImageRef cut = PixelArt::opaqueCropped(frame, 0, cropMinimumAlpha)) {
        drawFitted(painter, cut->bitmap(), art);
    } else {
        drawFitted(painter, frame->bitmap(), wholeTarget);
    }
}

void TinyKaijuPixelArtRenderer::draw(QPainter& painter, const TinyKaijuPresentation& presentation,
                                     const QRectF& rect) const {
    // With an inactive painter nothing is drawn and no painter state is touched.
    if (!painter.isActive()) return;
    PixelArtImageRef frame = art_.readyImage(stem(presentation));
    if (!frame) frame = art_.readyImage(idleStem());
    // Saved before the smoothing hints and the mirror transform, so both exit paths restore the
    // caller's painter.
    painter.save();
    // Done before the fallback branch, so for members that ask, the placeholder also draws with
    // smoothing off.
    if (turnsSmoothingOffFirst()) smoothingOff(painter);
    if (!frame) {
        // The placeholder mirrors itself.
        fallback_->draw(painter, presentation, rect);
        painter.restore();
        return;
    }
    // Mirrored before layout, so layOut works in unmirrored coordinates against the art rectangle
    // of the whole rect.
    mirrorForFacing(painter, presentation.facing, rect);
    layOut(painter, frame, presentation, rect, artRect(rect));
    painter.restore();
}

bool TinyKaijuPinningPixelArtRenderer::drawPinnedAt(QPainter& painter, const PixelArtImageRef& frame,
                                                    double bodyHeight, double soleGap, const QRectF& art) const {
    // When the member gives no pin target, false is returned and layOut moves on to its next
    // attempt.
    const auto target = pinTarget(frame, bodyHeight, art);
    return target && drawPinned(painter, frame->bitmap(), bodyHeight, soleGap, *target);
}

void TinyKaijuPinningPixelArtRenderer::layOut(QPainter& painter, const PixelArtImageRef& frame,
                                              const TinyKaijuPresentation& presentation, const QRectF& rect,
                                              const QRectF& art) const {
    switch (layoutFor(presentation)) {
    case Layout::fittedWhole:
        drawFitted(painter, frame->bitmap(), art);
        return;
    case Layout::croppedFit:
        break;
    case Layout::pinned:
        // A shared layout pins every frame of a set (a walk cycle, an action) with the same body
        // height and sole gap.
        if (const auto stems = sharedLayoutStems(presentation)) {
            if (const auto layout = this->art().sharedLayout(*stems, true)) {
                if (drawPinnedAt(painter, frame, layout->bodyHeight, layout->soleGap, art)) return;
            }
        }
        // The frame's own body: height maxY - minY + 1 rows, sole gap the rows below maxY. A
        // 64-row canvas with body rows 10 to 57 gives height 48 and gap 6.
        if (const auto extent = TinyKaijuArt::bodyExtent(frame)) {
            if (drawPinnedAt(painter, frame, extent->maxY - extent->minY + 1, extent->height - extent->maxY - 1, art)) {
                return;
            }
        }
        break;
    }
    // Reached for the cropped-fit layout and for a pinned layout whose two attempts both drew
    // nothing.
    drawCroppedFit(painter, frame, art, croppedFitWholeTarget(rect, art));
}

}  // namespace glimmets
