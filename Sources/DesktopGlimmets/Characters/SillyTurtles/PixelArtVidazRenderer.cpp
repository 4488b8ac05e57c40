/*
 * Draws Vidaz from his pixel-art frames. The constructor picks one of two sources. With an
 * injected loader it fetches the six walk frames and every action frame at once into members.
 * Without one it uses the ready-image lookup and queues the preload stems for decoding.
 * `chosenImage` maps the presentation's state to a frame, falling back to the idle frame, and
 * `usesInjectedLoader_` decides whether walk and action frames come from those members or from the
 * lookup. `draw` turns smoothing off and mirrors for facing, then either fills the fitted
 * rectangle or hands the already-mirrored painter to the placeholder.
 */
#include "PixelArtVidazRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

constexpr const char* idleStem = "vidaz-idle";

// The grounded area of the panel, in widget coordinates (y down): same width, standing on the bottom.
QRectF groundedArea(const QRectF& rect) {
    // Only the height of the grounded bounds is used, so y is passed as 0. The result keeps the
    // panel's x and width and stands on `rect.bottom()`; a panel (10, 20, 100, 200) with a
    // grounded height of 150 gives (10, 70, 100, 150).
    const DesktopRect grounded =
        GlimmetCharacterPanel::groundedDrawBounds({rect.x(), 0, rect.width(), rect.height()}, PixelArtVidazRenderer::enlargedOccupancy);
    return QRectF(rect.x(), rect.bottom() - grounded.height, rect.width(), grounded.height);
}

}  // namespace

const std::vector<std::string>& PixelArtVidazRenderer::preloadStems() {
    // Built once, on the first call, by the lambda; the walk stems come first, then the action
    // stems in `actionAssetStems` order.
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all = numberedStems("vidaz-walk", 0, 5);
        for (const std::string& stem : actionAssetStems<VidazAction>()) all.push_back(stem);
        return all;
    }();
    return stems;
}

std::string PixelArtVidazRenderer::walkStem(int walkFrame) {
    // Frame -3 gives stem 0 and frame 9 gives stem 5, matching the six frames the constructor
    // loads.
    return numberedStem("vidaz-walk", std::clamp(walkFrame, 0, 5));
}

PixelArtVidazRenderer::PixelArtVidazRenderer(ImageLoader imageLoader, const Preload& preload) {
    if (imageLoader) {
        imageLoader_ = std::move(imageLoader);
        usesInjectedLoader_ = true;
        // A frame the loader lacks is still pushed (as whatever it returned), so vector index and
        // frame number stay equal.
        for (int frame = 0; frame < 6; ++frame) walkImages_.push_back(imageLoader_(walkStem(frame)));
        for (VidazAction action : VidazActions::allCases) {
            // Only frames the loader returns are kept, so a missing action frame falls through to
            // the idle frame in `chosenImage`.
            if (PixelArtImageRef image = imageLoader_(std::string(assetStem(action)))) actionImages_[action] = image;
        }
        // With an injected loader nothing is queued for decoding.
        return;
    }
    // Every frame fetched through `load` then uses the non-blocking lookup, which may return
    // nothing until decoding finishes.
    imageLoader_ = [](const std::string& stem) { return PixelArt::readyImage(stem); };
    if (preload) {
        preload(preloadStems());
    } else {
        PixelArt::preloadInBackground(preloadStems(), false);
    }
}

PixelArtImageRef PixelArtVidazRenderer::chosenImage(const VidazPresentation& p) const {
    // Stays empty for any state without a frame, leaving the idle fallback at the end.
    PixelArtImageRef first;
    switch (p.state) {
    case VidazState::idle:
        if (p.eyesClosed) first = load("vidaz-idle-blink");
        break;
    case VidazState::walking:
        if (usesInjectedLoader_) {
            if (!walkImages_.empty()) {
                // Clamped to the cached count: walk frame 7 with six images reads index 5.
                first = walkImages_[static_cast<std::size_t>(std::clamp(p.walkFrame, 0, int(walkImages_.size()) - 1))];
            }
        } else {
            first = PixelArt::readyImage(walkStem(p.walkFrame));
        }
        break;
    case VidazState::action:
        // During the lead-in the pose is hidden and the idle frame shows.
        if (!p.actionPoseVisible) break;
        if (usesInjectedLoader_) {
            if (auto found = actionImages_.find(p.action); found != actionImages_.end()) first = found->second;
        } else {
            first = PixelArt::readyImage(std::string(assetStem(p.action)));
        }
        break;
    case VidazState::grabbed:
        first = load("vidaz-grabbed-hand");
        // The hand-held grab frame wins; the plain one is asked for only when it is missing.
        if (!first) first = load("vidaz-grabbed");
        break;
    case VidazState::flying: first = load("vidaz-flying"); break;
    case VidazState::landing: first = load("vidaz-landing"); break;
    }
    // If the idle frame is missing too, the result is empty and `draw` uses the placeholder.
    return first ? first : load(idleStem);
}

QRectF PixelArtVidazRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    const QRectF area = groundedArea(rect);
    // A zero, negative or NaN size fills the whole grounded area instead of dividing by it.
    if (!(image.width() > 0) || !(image.height() > 0)) return area;
    // Area 100×150 and image 40×80 give scale min(2.5, 1.875) = 1.875, so a 75×150 frame at x
    // offset 12.5.
    const double scale = std::min(area.width() / image.width(), area.height() / image.height());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(area.x() + (area.width() - width) / 2, area.bottom() - height, width, height);
}

void PixelArtVidazRenderer::draw(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef image = chosenImage(presentation);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Mirroring happens once here for both branches, which is why the fallback is
    // `drawUnmirrored`.
    mirrorForFacing(painter, presentation.facing, rect);
    if (image) {
        PixelArt::drawFilling(painter, image->bitmap(), fittedRect(QSizeF(image->bitmap().size()), rect));
    } else {
        // The placeholder gets this painter with smoothing off; it sets antialiasing inside its
        // own save.
        PlaceholderVidazRenderer::drawUnmirrored(painter, presentation, rect);
    }
    painter.restore();
}

}  // namespace glimmets
