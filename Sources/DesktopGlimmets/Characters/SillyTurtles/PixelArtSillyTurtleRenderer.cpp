/*
 * Draws a turtle from pixel-art frames chosen by the presentation's state, falling back to the
 * idle frame and then to the placeholder's shapes. The constructor settles on one of two sources:
 * with an injected loader it loads the walk cycle, the thought and each action's frames at once
 * and keeps them in members; without one it queues the stems through the lookup's `preload` and
 * asks the non-blocking `readyImage` at every draw. `chosenImage` and `actionImage` pick the
 * frame, `bodyRect` and `ufoThoughtDrawRect` place the body and the thought, and `draw` wraps both
 * in mirroring inside a painter save/restore. The geometry helpers measure from the rectangle's
 * bottom edge.
 */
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

// `artTestStems_` keeps the idle, flying and landing stems that `hasArt` tests later.
PixelArtSillyTurtleRenderer::PixelArtSillyTurtleRenderer(const SillyTurtleLook& look, ImageLoader imageLoader,
                                                         SillyTurtleArtLookup lookup)
    : fallback_(look),
      lookup_(std::move(lookup)),
      artTestStems_{look.stems.idle, look.stems.flying, look.stems.landing} {
    // The loader branch returns before the preload, so nothing is queued when a loader is given.
    if (imageLoader) {
        imageLoader_ = std::move(imageLoader);
        usesInjectedLoader_ = true;
        // Missing walk frames are skipped, so `walkImages_` can be shorter than the stem list;
        // `chosenImage` clamps to its real size.
        for (const std::string& stem : look.stems.walk) {
            if (PixelArtImageRef image = imageLoader_(stem)) walkImages_.push_back(std::move(image));
        }
        if (!look.thoughtStem.empty()) thoughtImage_ = imageLoader_(look.thoughtStem);
        // Counting the longer of the two stem lists means an action named in only one of them is
        // still visited.
        const int actions = int(std::max(look.actionStems.size(), look.actionFrameStems.size()));
        for (int action = 0; action < actions; ++action) {
            const std::vector<std::string> stems = look.actionFrames(action);
            if (stems.empty()) continue;
            std::vector<PixelArtImageRef> frames;
            for (const std::string& stem : stems) {
                if (PixelArtImageRef image = imageLoader_(stem)) frames.push_back(std::move(image));
            }
            // A complete list is kept as loaded: for example, 4 stems with 4 images found.
            if (frames.size() == stems.size()) {
                actionImages_[action] = std::move(frames);
                continue;
            }
            // Without the idle fallback a partial list is kept as it is, so 3 of 4 frames keeps 3
            // and later frame numbers clamp to the third.
            if (!look.loaderPosesFallBackToIdle) {
                if (!frames.empty()) actionImages_[action] = std::move(frames);
                continue;
            }
            // Only a whole animation is kept; otherwise one still stands in for it.
            PixelArtImageRef still;
            if (const std::string& fallback = look.actionFallbackStem(action); !fallback.empty()) {
                still = imageLoader_(fallback);
            }
            // The idle still stands in when the action has no fallback stem or it fails to load.
            // When both fail the action gets no entry, and `chosenImage` then returns none.
            if (!still) still = imageLoader_(look.stems.idle);
            if (still) actionImages_[action] = {std::move(still)};
        }
        return;
    }
    // Without a loader, a look that serves every frame through the loader routes `named` to
    // `readyImage`; otherwise `imageLoader_` stays empty.
    if (look.loaderServesEveryFrame) imageLoader_ = lookup_.readyImage;
    if (lookup_.preload) lookup_.preload(look.preloadStems());
}

// Each call asks the loader when the look says the loader serves every frame, and `readyImage`
// otherwise; none when neither is set.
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
                // `walkFrame` is clamped to [0, size − 1]: with 4 frames, frame 7 gives index 3
                // and −2 gives 0.
                first = walkImages_[std::size_t(std::min(int(walkImages_.size()) - 1, std::max(p.walkFrame, 0)))];
            }
        } else {
            // The live path clamps to 0..5, so a `walkFrame` of 9 reads `stems.walk[5]`.
            first = ready(stems.walk[std::size_t(std::clamp(p.walkFrame, 0, 5))]);
        }
        break;
    case SillyTurtleState::action:
        // A hidden pose leaves `first` empty, so the idle frame is drawn at the end.
        if (!p.actionPoseVisible) break;
        first = actionImage(p);
        // A loader's turtle that has no image for the pose at all shows the placeholder.
        if (!first && usesInjectedLoader_ && look().loaderPosesFallBackToIdle) return nullptr;
        break;
    case SillyTurtleState::grabbed:
        // The hand variant of the grabbed frame is preferred when it resolves.
        first = named(stems.grabbedHand);
        if (!first) first = named(stems.grabbed);
        break;
    case SillyTurtleState::flying: first = named(stems.flying); break;
    case SillyTurtleState::landing: first = named(stems.landing); break;
    }
    // An empty choice falls back to idle, which may itself be none; `draw` then uses the
    // placeholder shapes.
    return first ? first : named(stems.idle);
}

PixelArtImageRef PixelArtSillyTurtleRenderer::actionImage(const SillyTurtlePresentation& p) const {
    const SillyTurtleLook& look = this->look();
    const auto ready = [&](const std::string& stem) {
        return lookup_.readyImage && !stem.empty() ? lookup_.readyImage(stem) : nullptr;
    };
    // The body stem wins only when the look asks for it and the frame is already decoded.
    if (look.bodyStemFirst && !p.bodyAssetStem.empty()) {
        if (PixelArtImageRef body = ready(p.bodyAssetStem)) return body;
    }
    if (usesInjectedLoader_) {
        const auto found = actionImages_.find(p.action.index);
        // No entry, or an empty list, gives none; `chosenImage` then decides between the
        // placeholder and idle.
        if (found == actionImages_.end() || found->second.empty()) return nullptr;
        const std::vector<PixelArtImageRef>& frames = found->second;
        return frames[std::size_t(std::min(int(frames.size()) - 1, std::max(p.actionFrame, 0)))];
    }
    // Live path: the exact frame first, then the action's single fallback still. `ready` skips
    // empty stems.
    if (PixelArtImageRef frame = ready(look.actionFrameStem(p.action.index, p.actionFrame))) return frame;
    return ready(look.actionFallbackStem(p.action.index));
}

bool PixelArtSillyTurtleRenderer::hasArt() const {
    const SillyTurtleStems& stems = look().stems;
    // False when either test function is unset, when any core frame is missing, or when neither
    // grabbed resource exists.
    return lookup_.hasImages && lookup_.hasResource && lookup_.hasImages(artTestStems_) &&
           (lookup_.hasResource(stems.grabbedHand) || lookup_.hasResource(stems.grabbed));
}

QRectF PixelArtSillyTurtleRenderer::groundedArea(const QRectF& rect) {
    // Only the height of the grounded bounds is used. The area is re-anchored on the rectangle's
    // own bottom.
    const DesktopRect grounded =
        GlimmetCharacterPanel::groundedDrawBounds({rect.x(), 0, rect.width(), rect.height()}, enlargedOccupancy);
    return QRectF(rect.x(), rect.bottom() - grounded.height, rect.width(), grounded.height);
}

QRectF PixelArtSillyTurtleRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    return fittedInto(image, groundedArea(rect));
}

QRectF PixelArtSillyTurtleRenderer::fittedInto(QSizeF image, const QRectF& area) {
    // The negated comparisons also catch NaN sizes, which return the area unchanged.
    if (!(image.width() > 0) || !(image.height() > 0)) return area;
    double width = 0;
    double height = 0;
    // An empty area yields a zero-size rect at its bottom centre. Example: a 20×10 image in
    // 100×100 gives scale min(5, 10) = 5, a 100×50 rect, y = bottom − 50.
    if (area.width() > 0 && area.height() > 0) {
        const double scale = std::min(area.width() / image.width(), area.height() / image.height());
        width = image.width() * scale;
        height = image.height() * scale;
    }
    return QRectF(area.x() + (area.width() - width) / 2, area.bottom() - height, width, height);
}

QRectF PixelArtSillyTurtleRenderer::bodyRect(QSizeF image, const SillyTurtlePresentation& p, const QRectF& rect) const {
    const SillyTurtleLook& look = this->look();
    if (look.grabbedFillsBounds && p.state == SillyTurtleState::grabbed) return fittedInto(image, rect);
    QRectF body = rect;
    // While the thought shows, the body keeps only the bottom share: a 99-point rectangle at 20/33
    // leaves 60 points.
    if (!look.thoughtStem.empty() && p.ufoThoughtVisible) {
        const double height = rect.height() * look.thoughtBodyShare;
        body = QRectF(rect.x(), rect.bottom() - height, rect.width(), height);
    }
    // A positive lift moves the body up, hence the negative y translation.
    return fittedRect(image, body).translated(0, -look.lift(p, rect.height()));
}

QRectF PixelArtSillyTurtleRenderer::ufoThoughtDrawRect(QSizeF thoughtSize, const QRectF& rect, double bodyShare) {
    // Worked out upward from the rectangle's bottom edge, then turned into widget coordinates.
    const double height = rect.height();
    const double bodyHeight = groundedArea(QRectF(0, 0, rect.width(), height * bodyShare)).height();
    // The thought's base sits 2% of the height (at least 1 point) under the body's top, but never
    // below half the body. Example: a body of 60 points in a 100-point rectangle gives max(30, 58)
    // = 58.
    const double baseY = std::max(bodyHeight / 2, bodyHeight - std::max(height * 0.02, 1.0));
    const double aspect = thoughtSize.height() > 0 ? thoughtSize.width() / thoughtSize.height() : 1.0;
    const double availableWidth = std::max(rect.width() - 4, 1.0);
    const double availableHeight = std::max(height - baseY - 2, 0.0);
    // The smallest of four limits wins. The aspect floor of 0.01 keeps the width limit finite.
    const double drawnHeight = std::min({availableWidth / std::max(aspect, 0.01), availableHeight,
                                         height * 13.0 / 33.0 * 0.92, bodyHeight * 0.52});
    const double drawnWidth = aspect * drawnHeight;
    // Starting 0.35 of the width left of centre puts the thought a little right of the middle. The
    // right clamp is applied last, so it wins when the thought is too wide for both.
    double x = rect.center().x() - 0.35 * drawnWidth;
    x = std::max(x, rect.left() + 2);
    x = std::min(x, rect.right() - 2 - drawnWidth);
    // `baseY` counts up from the bottom; subtracting converts it to widget y.
    return QRectF(x, rect.bottom() - baseY - drawnHeight, drawnWidth, drawnHeight);
}

void PixelArtSillyTurtleRenderer::drawFrames(QPainter& painter, const PixelArtImageRef& image,
                                             const SillyTurtlePresentation& p, const QRectF& rect) const {
    // Hard pixel edges, full opacity and normal blending are reset here, since the painter arrives
    // with the caller's state.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PixelArt::drawFilling(painter, image->bitmap(), bodyRect(QSizeF(image->bitmap().size()), p, rect));
    if (look().thoughtStem.empty() || !p.ufoThoughtVisible) return;
    // The thought comes from the loader's stored image or from the ready lookup, never decoded
    // here.
    const PixelArtImageRef thought = usesInjectedLoader_ ? thoughtImage_
                                     : lookup_.readyImage ? lookup_.readyImage(look().thoughtStem)
                                                          : nullptr;
    if (!thought) return;
    const QSizeF size(thought->bitmap().size());
    PixelArt::drawFilling(painter, thought->bitmap(),
                          fittedInto(size, ufoThoughtDrawRect(size, rect, look().thoughtBodyShare)));
}

void PixelArtSillyTurtleRenderer::draw(QPainter& painter, const SillyTurtlePresentation& presentation,
                                       const QRectF& rect) const {
    // An inactive painter draws nothing.
    if (!painter.isActive()) return;
    if (look().checksArtOnEveryDraw) {
        // The art may have gone since the view chose this renderer: the placeholder, with its own
        // mirroring and smooth edges, stands in until it is back.
        if (!hasArt()) {
            fallback_.draw(painter, presentation, rect);
            return;
        }
        // Saving before mirroring lets `restore` undo both the flip and the antialiasing turned on
        // for the shapes.
        painter.save();
        mirrorForFacing(painter, presentation.facing, rect);
        if (const PixelArtImageRef image = chosenImage(presentation)) {
            drawFrames(painter, image, presentation, rect);
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            PlaceholderSillyTurtleRenderer::drawShapes(painter, look(), presentation, rect);
        }
        painter.restore();
        return;
    }
    // In this path the hard-edge hints are set once for the frame and the shapes alike.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorForFacing(painter, presentation.facing, rect);
    if (const PixelArtImageRef image = chosenImage(presentation)) {
        drawFrames(painter, image, presentation, rect);
    } else {
        PlaceholderSillyTurtleRenderer::drawShapes(painter, look(), presentation, rect);
    }
    painter.restore();
}

}  // namespace glimmets
