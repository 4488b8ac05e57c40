#include "PixelArtSillyTurtleRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

SillyTurtleArtLookup SillyTurtleArtLookup::live() {
    return {
        .readyImage = [](const std::string& stem) { return PixelArt::readyImage(stem); },
        .preload = [](const std::vector<std::string>& stems) { PixelArt::preloadInBackground(stems, false); },
        .hasImages = [](std::span<const std::string> stems) { return PixelArt::hasImages(stems); },
        .hasResource = [](const std::string& stem) { return ModulePNG::hasResource(stem); },
    };
}

PixelArtSillyTurtleRenderer::PixelArtSillyTurtleRenderer(const SillyTurtleLook& look, ImageLoader imageLoader,
                                                         SillyTurtleArtLookup lookup)
    : fallback_(look),
      lookup_(std::move(lookup)),
      artTestStems_{look.stems.idle, look.stems.flying, look.stems.landing} {
    if (imageLoader) {
        imageLoader_ = std::move(imageLoader);
        usesInjectedLoader_ = true;
        for (const std::string& stem : look.stems.walk) {
            if (PixelArtImageRef image = imageLoader_(stem)) walkImages_.push_back(std::move(image));
        }
        for (int action = 0; action < int(look.actionStems.size()); ++action) {
            if (PixelArtImageRef image = imageLoader_(look.actionStem(action))) actionImages_[action] = std::move(image);
        }
        return;
    }
    if (look.loaderServesEveryFrame) imageLoader_ = lookup_.readyImage;
    if (lookup_.preload) lookup_.preload(look.preloadStems());
}

PixelArtImageRef PixelArtSillyTurtleRenderer::named(const std::string& stem) const {
    if (look().loaderServesEveryFrame && imageLoader_) return imageLoader_(stem);
    return lookup_.readyImage ? lookup_.readyImage(stem) : nullptr;
}

PixelArtImageRef PixelArtSillyTurtleRenderer::chosenImage(const SillyTurtlePresentation& p) const {
    const SillyTurtleStems& stems = look().stems;
    const auto ready = [&](const std::string& stem) { return lookup_.readyImage ? lookup_.readyImage(stem) : nullptr; };
    PixelArtImageRef first;
    switch (p.state) {
    case SillyTurtleState::idle: first = named(p.eyesClosed ? stems.idleBlink : stems.idle); break;
    case SillyTurtleState::walking:
        if (usesInjectedLoader_) {
            if (!walkImages_.empty()) {
                first = walkImages_[std::size_t(std::min(int(walkImages_.size()) - 1, std::max(p.walkFrame, 0)))];
            }
        } else {
            first = ready(stems.walk[std::size_t(std::clamp(p.walkFrame, 0, 5))]);
        }
        break;
    case SillyTurtleState::action:
        if (!p.actionPoseVisible) break;
        if (usesInjectedLoader_) {
            if (auto found = actionImages_.find(p.action.index); found != actionImages_.end()) first = found->second;
        } else if (const std::string& stem = look().actionStem(p.action.index); !stem.empty()) {
            first = ready(stem);
        }
        break;
    case SillyTurtleState::grabbed:
        first = named(stems.grabbedHand);
        if (!first) first = named(stems.grabbed);
        break;
    case SillyTurtleState::flying: first = named(stems.flying); break;
    case SillyTurtleState::landing: first = named(stems.landing); break;
    }
    return first ? first : named(stems.idle);
}

bool PixelArtSillyTurtleRenderer::hasArt() const {
    const SillyTurtleStems& stems = look().stems;
    return lookup_.hasImages && lookup_.hasResource && lookup_.hasImages(artTestStems_) &&
           (lookup_.hasResource(stems.grabbedHand) || lookup_.hasResource(stems.grabbed));
}

QRectF PixelArtSillyTurtleRenderer::groundedArea(const QRectF& rect) {
    const DesktopRect grounded =
        GlimmetCharacterPanel::groundedDrawBounds({rect.x(), 0, rect.width(), rect.height()}, enlargedOccupancy);
    return QRectF(rect.x(), rect.bottom() - grounded.height, rect.width(), grounded.height);
}

QRectF PixelArtSillyTurtleRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    const QRectF area = groundedArea(rect);
    if (!(image.width() > 0) || !(image.height() > 0)) return area;
    double width = 0;
    double height = 0;
    if (area.width() > 0 && area.height() > 0) {
        const double scale = std::min(area.width() / image.width(), area.height() / image.height());
        width = image.width() * scale;
        height = image.height() * scale;
    }
    return QRectF(area.x() + (area.width() - width) / 2, area.bottom() - height, width, height);
}

void PixelArtSillyTurtleRenderer::drawImage(QPainter& painter, const PixelArtImageRef& image, const QRectF& rect) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PixelArt::drawFilling(painter, image->bitmap(), fittedRect(QSizeF(image->bitmap().size()), rect));
}

void PixelArtSillyTurtleRenderer::draw(QPainter& painter, const SillyTurtlePresentation& presentation,
                                       const QRectF& rect) const {
    if (!painter.isActive()) return;
    if (look().checksArtOnEveryDraw) {
        // The art may have gone since the view chose this renderer: the placeholder, with its own
        // mirroring and smooth edges, stands in until it is back.
        if (!hasArt()) {
            fallback_.draw(painter, presentation, rect);
            return;
        }
        painter.save();
        mirrorForFacing(painter, presentation.facing, rect);
        if (const PixelArtImageRef image = chosenImage(presentation)) {
            drawImage(painter, image, rect);
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            PlaceholderSillyTurtleRenderer::drawShapes(painter, look(), presentation, rect);
        }
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorForFacing(painter, presentation.facing, rect);
    if (const PixelArtImageRef image = chosenImage(presentation)) {
        drawImage(painter, image, rect);
    } else {
        PlaceholderSillyTurtleRenderer::drawShapes(painter, look(), presentation, rect);
    }
    painter.restore();
}

}  // namespace glimmets
