/*
 * Draws Zuvudo from pixel-art frames. A figure is mapped to a frame stem, with fallbacks to the
 * fetch-mouth frame and then idle, tried through an injectable non-blocking lookup. The frame is
 * drawn with hard pixel edges, mirrored for facing. Views at least 168 points tall scale every
 * pose by the shared canvas height so that poses keep one size; shorter views crop the frame to
 * its visible pixels and fit it. With no ready frame, the placeholder draws inside the already
 * mirrored painter.
 */
#include "PixelArtZuvudoRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

namespace {

constexpr const char* idleStem = "zuvudo-idle";
constexpr const char* fetchMouthStem = "zuvudo-fetch-mouth";

bool positive(double value) { return value > 0; }

QRectF standingCentred(double width, double height, const QRectF& rect) {
    return QRectF(rect.x() + (rect.width() - width) / 2, rect.bottom() - height, width, height);
}

}  // namespace

// Built once on first call. This order is the one in which firstPoseCanvas looks for a canvas.
const std::vector<std::string>& PixelArtZuvudoRenderer::poseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> stems{idleStem,        "zuvudo-idle-blink", "zuvudo-grabbed",
                                       "zuvudo-flying", "zuvudo-landing",    fetchMouthStem};
        // The walk frames run from 0 to 5, matching the clamp in frameStem.
        for (const std::string& walk : numberedStems("zuvudo-walk", 0, 5)) stems.push_back(walk);
        return stems;
    }();
    return names;
}

QSizeF PixelArtZuvudoRenderer::sharedPoseCanvas() {
    static const QSizeF canvas = PixelArt::firstPoseCanvas(poseNames(), std::nullopt);
    return canvas;
}

PixelArtZuvudoRenderer::PixelArtZuvudoRenderer(ReadyImage readyImage, std::optional<QSizeF> canvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      canvas_(canvas) {}

// An injected canvas wins. Otherwise the shared canvas is measured on the first call and then
// reused.
QSizeF PixelArtZuvudoRenderer::canvas() const { return canvas_ ? *canvas_ : sharedPoseCanvas(); }

std::string PixelArtZuvudoRenderer::frameStem(const ZuvudoFigure& figure) {
    // Clamped so that an out-of-range frame still names an existing walk stem.
    const int walkFrame = std::clamp(figure.walkFrame, 0, 5);
    if (figure.mouthHoldingBone) {
        // Carrying the bone overrides every state: walking uses the matching bone walk frame, any
        // other state the fetch-mouth pose.
        return figure.state == ZuvudoState::walking ? numberedStem("zuvudo-walk-bone", walkFrame) : fetchMouthStem;
    }
    switch (figure.state) {
    case ZuvudoState::grabbed: return "zuvudo-grabbed";
    case ZuvudoState::flying: return "zuvudo-flying";
    case ZuvudoState::landing: return "zuvudo-landing";
    case ZuvudoState::walking: return numberedStem("zuvudo-walk", walkFrame);
    // Petting shows the blink frame.
    case ZuvudoState::petting: return "zuvudo-idle-blink";
    case ZuvudoState::idle: return figure.eyesClosed ? "zuvudo-idle-blink" : idleStem;
    }
    return idleStem;
}

std::vector<std::string> PixelArtZuvudoRenderer::frameStemsToTry(const ZuvudoFigure& figure) {
    std::vector<std::string> stems{frameStem(figure)};
    // Each fallback is appended only if it differs from the last stem, so no stem is tried twice;
    // an idle figure without the bone tries only the idle stem.
    if (figure.mouthHoldingBone && stems.back() != fetchMouthStem) stems.emplace_back(fetchMouthStem);
    if (stems.back() != idleStem) stems.emplace_back(idleStem);
    return stems;
}

QRectF PixelArtZuvudoRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    if (!positive(rect.width()) || !positive(rect.height())) return standingCentred(0, 0, rect);
    if (!positive(image.width()) || !positive(image.height())) return rect;
    const double scale = std::min(rect.width() / image.width(), rect.height() / image.height());
    return standingCentred(image.width() * scale, image.height() * scale, rect);
}

QRectF PixelArtZuvudoRenderer::canvasLockedRect(QSizeF image, QSizeF canvas, const QRectF& rect) {
    if (!positive(rect.width()) || !positive(rect.height())) return standingCentred(0, 0, rect);
    if (!positive(image.width()) || !positive(image.height())) return rect;
    // lockCanvasHeight sizes the drawn frame from the image, canvas and rectangle sizes; the
    // result then stands centred on the bottom edge.
    const DesktopSize drawn = GlimmetPoseLayout::lockCanvasHeight(
        {image.width(), image.height()}, {canvas.width(), canvas.height()}, {rect.width(), rect.height()});
    return standingCentred(drawn.width, drawn.height, rect);
}

void PixelArtZuvudoRenderer::draw(QPainter& painter, const ZuvudoFigure& figure, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelArtImageRef frame;
    // The first stem whose frame is ready wins; the assignment inside the condition keeps it.
    for (const std::string& stem : frameStemsToTry(figure)) {
        if ((frame = readyImage_(stem))) break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorForFacing(painter, figure.facing, rect);
    if (!frame) {
        // Drawn inside the mirrored context already: the placeholder's own mirroring is not applied twice.
        ZuvudoFigure unmirrored = figure;
        unmirrored.facing = 1;
        fallback_.draw(painter, unmirrored, rect);
        painter.restore();
        return;
    }
    // The 0.5 tolerance lets a height of 167.6 count as tall.
    if (rect.height() + 0.5 >= canvasLockHeight) {
        const QImage& image = frame->bitmap();
        PixelArt::drawFilling(painter, image, canvasLockedRect(QSizeF(image.size()), canvas(), rect));
    } else {
        const PixelArtImageRef cut = PixelArt::opaqueCropped(frame, 0, cropMinimumAlpha);
        // Falls back to the uncropped frame if cropping yields nothing.
        const QImage& image = (cut ? cut : frame)->bitmap();
        PixelArt::drawFilling(painter, image, fittedRect(QSizeF(image.size()), rect));
    }
    painter.restore();
}

}  // namespace glimmets
