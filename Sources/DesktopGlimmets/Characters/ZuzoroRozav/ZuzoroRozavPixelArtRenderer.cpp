/*
 * Picks and draws the sprites for one Zuzoro Rozav presentation. singlePoseBeatArt and coreStems
 * turn a species ID into stem names; smallStem and largeStem map the presentation's state to a
 * stem; draw tries the large stems first, then the small stem, then the idle stem, and last the
 * placeholder renderer. Two mutable members, the cached shared pose canvas and the preload flag,
 * are filled on first use, so draw is const but still changes state once. Every draw path saves
 * the painter first and restores it before it returns.
 */
#include "ZuzoroRozavPixelArtRenderer.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <cmath>

namespace glimmets {

ZuzoroRozavPixelArtRenderer::Art ZuzoroRozavPixelArtRenderer::singlePoseBeatArt(
    std::string speciesID, std::function<std::string(int frame)> largeWalkStem,
    std::function<std::string(int action)> beatStem, std::function<std::string(int action)> largeBeatStem) {
    Art art;
    art.idleStem = speciesID + "-idle";
    art.blinkStem = speciesID + "-idle-blink";
    art.grabbedStem = speciesID + "-grabbed";
    art.flyingStem = speciesID + "-flying";
    art.landingStem = speciesID + "-landing";
    // The lambda captures its own copy of the walk base name, so it stays valid after speciesID is
    // moved out below.
    art.walkStem = [walk = speciesID + "-walk"](int frame) { return numberedStem(walk, frame); };
    // Beats are single poses here: the frame argument is ignored, so every frame of a beat maps to
    // the same stem.
    art.actionStem = [beatStem = std::move(beatStem)](int action, int) { return beatStem(action); };
    art.largeWalkStem = std::move(largeWalkStem);
    art.largeActionStem = [largeBeatStem = std::move(largeBeatStem)](int action, int) { return largeBeatStem(action); };
    // Order matters: sharedPoseCanvas takes the first of these names that decodes, so idle is
    // tried before the walk frames.
    art.poseNames = {art.idleStem, art.blinkStem, art.grabbedStem, art.flyingStem, art.landingStem};
    for (auto& walk : numberedStems(speciesID + "-walk", 0, ZuzoroRozavTuning::walkFrameCount - 1)) {
        art.poseNames.push_back(std::move(walk));
    }
    // Moved last because every line above still reads speciesID.
    art.speciesID = std::move(speciesID);
    return art;
}

std::vector<std::string> ZuzoroRozavPixelArtRenderer::coreStems(const std::string& speciesID) {
    return {speciesID + "-idle", speciesID + "-grabbed", speciesID + "-flying", speciesID + "-landing"};
}

QSizeF ZuzoroRozavPixelArtRenderer::sharedPoseCanvas() const {
    // Computed on the first call only; later calls return the stored size even if other poses
    // decode afterwards.
    if (!sharedPoseCanvas_) sharedPoseCanvas_ = PixelArt::firstPoseCanvas(art_.poseNames, std::nullopt);
    return *sharedPoseCanvas_;
}

// Rest entry, rest, rest exit and action all count as beat frames, so draw fetches them through
// beatImage and the fixed-canvas crop rule applies to them.
bool ZuzoroRozavPixelArtRenderer::showsBeat(const ZuzoroRozavPresentation& p) {
    switch (p.state) {
    case ZuzoroRozavState::restEntering:
    case ZuzoroRozavState::resting:
    case ZuzoroRozavState::restExiting:
    case ZuzoroRozavState::action:
        return true;
    default:
        return false;
    }
}

std::string ZuzoroRozavPixelArtRenderer::smallStem(const ZuzoroRozavPresentation& p) const {
    switch (p.state) {
    case ZuzoroRozavState::idle:
        return p.eyesClosed ? art_.blinkStem : art_.idleStem;
    case ZuzoroRozavState::walking:
        // Clamped so an out-of-range frame from the model shows the nearest real frame: -1 gives
        // frame 0, and a frame past the end gives the last.
        return art_.walkStem(std::clamp(p.walkFrame, 0, ZuzoroRozavTuning::walkFrameCount - 1));
    case ZuzoroRozavState::grabbed:
        // Without per-frame stems every held frame shows the single grabbed pose.
        return art_.grabbedFrameStem ? art_.grabbedFrameStem(p.grabbedFrame) : art_.grabbedStem;
    case ZuzoroRozavState::flying:
        return art_.flyingStem;
    case ZuzoroRozavState::landing:
        return art_.landingStem;
    case ZuzoroRozavState::restEntering:
    case ZuzoroRozavState::resting:
    case ZuzoroRozavState::restExiting:
    case ZuzoroRozavState::action:
        return art_.actionStem(p.action, p.actionFrame);
    }
    // Reached only for a state value outside the listed cases.
    return art_.idleStem;
}

std::string ZuzoroRozavPixelArtRenderer::largeStem(const ZuzoroRozavPresentation& p) const {
    using ZizodoVozadIdentity::largePixelCoreStem;
    switch (p.state) {
    case ZuzoroRozavState::idle:
        // Core poses always get large names built from the species ID; whether such art exists is
        // settled later by readyImage.
        return largePixelCoreStem(art_.speciesID, p.eyesClosed ? "blink" : "idle");
    case ZuzoroRozavState::grabbed:
        return largePixelCoreStem(art_.speciesID, "grabbed");
    case ZuzoroRozavState::flying:
        return largePixelCoreStem(art_.speciesID, "flying");
    case ZuzoroRozavState::landing:
        return largePixelCoreStem(art_.speciesID, "landing");
    case ZuzoroRozavState::walking:
        // An empty string here means no large art, which largeStems drops; unlike the small walk,
        // this frame is not clamped.
        return art_.largeWalkStem ? art_.largeWalkStem(p.walkFrame) : std::string();
    case ZuzoroRozavState::restEntering:
    case ZuzoroRozavState::resting:
    case ZuzoroRozavState::restExiting:
    case ZuzoroRozavState::action:
        return art_.largeActionStem ? art_.largeActionStem(p.action, p.actionFrame) : std::string();
    }
    return {};
}

std::vector<std::string> ZuzoroRozavPixelArtRenderer::largeStems(const ZuzoroRozavPresentation& p) const {
    std::vector<std::string> stems;
    // Empty stems are skipped rather than looked up, so a missing first stem still leaves the
    // fallback to be tried.
    if (std::string stem = largeStem(p); !stem.empty()) stems.push_back(std::move(stem));
    if (art_.largeFallbackStem) {
        if (std::string stem = art_.largeFallbackStem(p); !stem.empty()) stems.push_back(std::move(stem));
    }
    return stems;
}

PixelArtImageRef ZuzoroRozavPixelArtRenderer::beatImage(const ZuzoroRozavPresentation& p) const {
    const std::string stem = smallStem(p);
    // An empty stem yields no image without a lookup.
    return stem.empty() ? nullptr : PixelArt::readyImage(stem);
}

void ZuzoroRozavPixelArtRenderer::drawOnFixedCanvas(QPainter& painter, const PixelArtImageRef& image,
                                                    bool isBeatFrame, const QRectF& rect) const {
    // Only called when fixedCanvas is set, so the dereference relies on that check in draw.
    const QSizeF canvas = *art_.fixedCanvas;
    const bool onCanvas = std::abs(image->width() - canvas.width()) <= fixedCanvasTolerance &&
                          std::abs(image->height() - canvas.height()) <= fixedCanvasTolerance;
    // Example: with a 100 by 80 canvas, a 100.4 by 80 beat frame is within the 0.5 tolerance and
    // is drawn on the canvas like any non-beat frame.
    if (!isBeatFrame || onCanvas) {
        PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, canvas, false, false,
                       PixelArt::Interpolation::none);
        return;
    }
    // A drawing of its own size: its visible pixels on the canvas the registration scale gives.
    const double scale = std::max(art_.registrationScale ? art_.registrationScale() : 1.0, 0.0001);
    // When cropping gives nothing, the uncropped image is drawn instead.
    const PixelArtImageRef cropped = PixelArt::opaqueCropped(image, 0, 13);
    PixelArt::draw(painter, (cropped ? cropped : image)->bitmap(), rect, PixelArt::Pin::feet,
                   QSizeF(canvas.width() / scale, canvas.height() / scale), false, false,
                   PixelArt::Interpolation::none);
}

void ZuzoroRozavPixelArtRenderer::draw(QPainter& painter, const ZuzoroRozavPresentation& p, const QRectF& rect) const {
    // With an inactive painter nothing is drawn and the preload is not started.
    if (!painter.isActive()) return;
    // The flag makes the background preload start once, on the first active draw.
    if (!startedBackgroundPreload_) {
        startedBackgroundPreload_ = true;
        if (!art_.backgroundPreload.empty()) PixelArt::preloadInBackground(art_.backgroundPreload, false);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Mirroring is applied before any sprite is drawn, so large and small art face the same way.
    mirrorForFacing(painter, p.facing, rect);

    // The first large stem whose image is ready wins; a stem still decoding is passed over rather
    // than waited for.
    for (const std::string& large : largeStems(p)) {
        if (PixelArtImageRef image = PixelArt::readyImage(large)) {
            // Large art is scaled smoothly, fitted inside the rectangle and standing on its bottom edge.
            PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, std::nullopt, true, false,
                           PixelArt::Interpolation::high);
            painter.restore();
            return;
        }
    }

    // Beat frames go through the virtual beatImage, which a subclass can override; other states
    // look up their small stem directly.
    const bool beat = showsBeat(p);
    PixelArtImageRef image;
    if (beat) {
        image = beatImage(p);
    } else if (const std::string stem = smallStem(p); !stem.empty()) {
        image = PixelArt::readyImage(stem);
        if (!image && p.state == ZuzoroRozavState::grabbed && art_.grabbedFrameStem) {
            image = PixelArt::readyImage(art_.grabbedStem);  // one dangling frame missing
        }
    }
    const bool isBeatFrame = beat && image;
    if (!image) image = PixelArt::readyImage(art_.idleStem);
    if (!image) {
        // Restored first because the placeholder mirrors for facing itself; keeping this painter
        // state would apply the mirror twice.
        painter.restore();
        fallback_.draw(painter, p, rect);
        return;
    }
    if (art_.fixedCanvas) {
        drawOnFixedCanvas(painter, image, isBeatFrame, rect);
    } else if (rect.height() + 0.5 >= sharedCanvasMinimumHeight) {
        PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, sharedPoseCanvas(), true, false,
                       PixelArt::Interpolation::none);
    } else {
        // On short rectangles the visible pixels are cropped and fitted, so the creature fills the
        // space instead of keeping the shared canvas margins.
        const PixelArtImageRef cropped = PixelArt::opaqueCropped(image, 0, 13);
        PixelArt::draw(painter, (cropped ? cropped : image)->bitmap(), rect, PixelArt::Pin::feet, std::nullopt, true,
                       false, PixelArt::Interpolation::none);
    }
    painter.restore();
}

}  // namespace glimmets
