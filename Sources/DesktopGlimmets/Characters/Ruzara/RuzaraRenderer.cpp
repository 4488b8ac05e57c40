/*
 * Draws Ruzara with Qt, either as a placeholder of grey ovals or from pixel-art frames picked by
 * his state, action, conjuration and gaze. Frames come through an injectable ready-image lookup; a
 * missing frame falls back to the idle frame, and a missing idle frame hands the whole draw to the
 * placeholder. Layout helpers turn the conjuration overlay layout's y-up rectangles into Qt's
 * y-down space, and the conjured object and then its effect are drawn after the body inside the
 * same mirroring scope. Gaze variants are cut from the idle frame the first time it is ready and
 * cached in a kit shared by copies of the renderer.
 */
#include "Characters/Ruzara/RuzaraRenderer.h"

#include "Characters/Ruzara/RuzaraConjurationOverlayLayout.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace glimmets {

namespace {

// The alpha level handed to PixelArt::opaqueCropped for every trim in this file, both for body
// frames without a canvas and for conjured objects.
constexpr std::uint8_t cropAlpha = 13;

// A layout rectangle (y up, measured from the bottom of `rect`) in Qt coordinates.
QRectF toQt(const DesktopRect& d, const QRectF& rect) {
    // Example: rect top 10, height 100, layout rect y 20, height 30 gives a Qt top of 10 + 100 −
    // 50 = 60, so its bottom sits at 90, twenty points above the rect's bottom at 110.
    return {d.x, rect.top() + rect.height() - (d.y + d.height), d.width, d.height};
}

// The layout keeps the rect's x but measures y from 0 at the rect's bottom; toQt adds the rect's
// top back.
DesktopRect layoutBounds(const QRectF& rect) { return {rect.x(), 0, rect.width(), rect.height()}; }

// `size` fitted into `region` keeping its proportions, centred and standing on the region's bottom.
QRectF standingFit(QSizeF size, const QRectF& region) {
    // A degenerate size or region yields a zero-size rect at the region's bottom centre, which
    // drawImage then skips.
    if (size.width() <= 0 || size.height() <= 0 || region.isEmpty()) return {region.center().x(), region.bottom(), 0, 0};
    // Example: a 50 × 40 image in a 100 × 100 region gives k = min(2, 2.5) = 2, so it is drawn 100
    // × 80, centred, with its top 80 above the region's bottom.
    const double k = std::min(region.width() / size.width(), region.height() / size.height());
    const QSizeF drawn(size.width() * k, size.height() * k);
    return {region.center().x() - drawn.width() / 2, region.bottom() - drawn.height(), drawn.width(), drawn.height()};
}

void drawImage(QPainter& painter, const PixelArtImageRef& image, const QRectF& target) {
    // A null image or an empty target draws nothing; the whole bitmap is scaled into the target.
    if (!image || target.isEmpty()) return;
    painter.drawImage(target, image->bitmap(), QRectF(image->bitmap().rect()));
}

// Only left and right swap; up, down and center look the same either way.
GlimmetInteractiveEyeGaze mirrored(GlimmetInteractiveEyeGaze gaze) {
    switch (gaze) {
        case GlimmetInteractiveEyeGaze::left: return GlimmetInteractiveEyeGaze::right;
        case GlimmetInteractiveEyeGaze::right: return GlimmetInteractiveEyeGaze::left;
        default: return gaze;
    }
}

}  // namespace

// MARK: Placeholder

double PlaceholderRuzaraRenderer::squash(RuzaraState state) {
    // Landing is the flattest, grabbed and flying only slightly squashed; every other state keeps
    // full height.
    switch (state) {
        case RuzaraState::grabbed: return 0.88;
        case RuzaraState::flying: return 0.92;
        case RuzaraState::landing: return 0.75;
        default: return 1.0;
    }
}

void PlaceholderRuzaraRenderer::draw(QPainter& painter, const RuzaraDrawContext& context, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A left-facing figure is flipped about the rect's vertical centre line.
    if (context.facing < 0) {
        painter.translate(rect.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-rect.center().x(), 0);
    }
    // Squashed toward the floor (the bottom edge in Qt coordinates).
    const double s = squash(context.state);
    // Scaling about the bottom edge keeps the feet on the floor: with bottom 100 and s 0.75, a
    // point at y 20 lands at 100 + (20 − 100) × 0.75 = 40.
    painter.translate(0, rect.bottom());
    painter.scale(1, s);
    painter.translate(0, -rect.bottom());
    // The body oval is inset 22 points at each side and 12 at top and bottom.
    const QRectF b = rect.adjusted(22, 12, -22, -12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.45, 0.45, 0.45));
    painter.drawEllipse(b);
    // y-up offsets from the bottom of b.
    const auto up = [&](double x, double y, double w, double h) { return QRectF(x, b.bottom() - y - h, w, h); };
    painter.setBrush(Qt::white);
    // A white oval centred horizontally, 44% of the body's width and 40% of its height, starting 8
    // points above the body's bottom.
    painter.drawEllipse(up(b.center().x() - 0.22 * b.width(), 8, 0.44 * b.width(), 0.4 * b.height()));
    painter.setBrush(QColor::fromRgbF(0.35, 0.35, 0.35));
    // Its top sits at 1 − 0.28 + 0.32 = 1.04 body heights, so this darker oval rises 4% of the
    // height above the body oval.
    painter.drawEllipse(up(b.center().x() - 0.28 * b.width(), b.height() - 0.28 * b.height(), 0.56 * b.width(),
                           0.32 * b.height()));
    // Closed eyes are two 2-point strokes 8 points above the body's centre, from 4 to 10 points on
    // either side of it.
    if (context.eyesClosed) {
        painter.setPen(QPen(Qt::black, 2));
        const double y = b.center().y() - 8;
        painter.drawLine(QPointF(b.center().x() - 10, y), QPointF(b.center().x() - 4, y));
        painter.drawLine(QPointF(b.center().x() + 4, y), QPointF(b.center().x() + 10, y));
    }
    // Restoring undoes the mirroring and the squash before the caller draws anything else.
    painter.restore();
}

// MARK: Stems

std::string PixelArtRuzaraRenderer::walkStem(int walkFrame) {
    char name[32];
    // The frame is clamped to 0–6 and printed with two digits: −3 gives "ruzara-walk-00", 9 gives
    // "ruzara-walk-06".
    std::snprintf(name, sizeof name, "ruzara-walk-%02d", std::clamp(walkFrame, 0, 6));
    return name;
}

const std::vector<std::string>& PixelArtRuzaraRenderer::requiredStems() {
    // A function-local static, built on the first call and returned by reference from then on.
    static const std::vector<std::string> stems{idleStem, "ruzara-grabbed", "ruzara-flying", "ruzara-landing"};
    return stems;
}

const std::vector<std::string>& PixelArtRuzaraRenderer::poseNames() {
    // Built once on the first call, in this order: the state frames, walk frames 0 to 6, every
    // action stem, the five reactions, the six effects, every object and the banana frames.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{idleStem, "ruzara-idle-blink", "ruzara-grabbed", "ruzara-flying", "ruzara-landing"};
        for (int frame = 0; frame <= 6; ++frame) all.push_back(walkStem(frame));
        for (const std::string& stem : ruzaraActionAllAssetStems()) all.push_back(stem);
        for (auto r : {RuzaraConjurationReaction::spellStrain, RuzaraConjurationReaction::expectantWaiting,
                       RuzaraConjurationReaction::confusedAtResult, RuzaraConjurationReaction::furiousAtResult,
                       RuzaraConjurationReaction::dismissShooAway}) {
            all.emplace_back(assetStem(r));
        }
        for (auto fx : {RuzaraConjurationFX::chargeGlow, RuzaraConjurationFX::castingSparks, RuzaraConjurationFX::popFlash,
                        RuzaraConjurationFX::smokePoof, RuzaraConjurationFX::groundPortal,
                        RuzaraConjurationFX::disappearPoof}) {
            all.emplace_back(assetStem(fx));
        }
        for (auto object : RuzaraConjurationObjects::allCases) all.emplace_back(assetStem(object));
        for (auto stem : RuzaraBananaSpawnSequence::uniqueAssetStems) all.emplace_back(stem);
        return all;
    }();
    return names;
}

QSizeF PixelArtRuzaraRenderer::sharedPoseCanvas() {
    // Computed on the first call and kept for the process, so art that becomes ready later does
    // not change the canvas.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(poseNames(), std::nullopt);
    return canvas;
}

const std::vector<GlimmetInteractiveEyeSocket>& PixelArtRuzaraRenderer::eyeSockets() {
    static const std::vector<GlimmetInteractiveEyeSocket> sockets{{178, 62, 194, 72}, {200, 61, 214, 72}};
    return sockets;
}

// MARK: Images

PixelArtRuzaraRenderer::PixelArtRuzaraRenderer(ReadyImage readyImage, std::optional<QSizeF> canvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      canvas_(canvas),
      gazeKit_(std::make_shared<GazeKit>()) {}

// Every lookup goes through the injected function with a fresh std::string and may come back null
// while a frame is not ready.
PixelArtImageRef PixelArtRuzaraRenderer::image(std::string_view stem) const { return readyImage_(std::string(stem)); }

PixelArtImageRef PixelArtRuzaraRenderer::actionImage(RuzaraAction action) const {
    // A missing action frame falls back to the idle frame, which may itself be null.
    if (PixelArtImageRef found = image(assetStem(action))) return found;
    return image(idleStem);
}

PixelArtImageRef PixelArtRuzaraRenderer::reactionImage(RuzaraConjurationReaction reaction) const {
    // Reactions, effects and objects have no fallback here; personalityImage supplies one for
    // reactions.
    return image(assetStem(reaction));
}

PixelArtImageRef PixelArtRuzaraRenderer::effectImage(RuzaraConjurationFX effect) const { return image(assetStem(effect)); }

PixelArtImageRef PixelArtRuzaraRenderer::objectImage(RuzaraConjurationObject object) const {
    return image(assetStem(object));
}

const PixelArtRuzaraRenderer::GazeImages& PixelArtRuzaraRenderer::gazeImages() const {
    // The kit sits behind a shared_ptr so that this const method can fill the cache, and copies of
    // the renderer share one kit.
    GazeKit& kit = *gazeKit_;
    if (!kit.resolved) {
        // Tried again on every use until the idle frame is ready; built once then.
        if (const PixelArtImageRef idle = image(idleStem)) {
            // The center entry reuses the idle image itself; every other gaze becomes a new image
            // from its variant bitmap.
            for (auto& [gaze, variant] : GlimmetInteractiveEyePixelBuilder::variants(idle->bitmap(), eyeSockets(), 1)) {
                kit.images[gaze] = gaze == GlimmetInteractiveEyeGaze::center ? idle : PixelArtImage::make(variant);
            }
            // Marked resolved only once the idle frame was found; gazes the builder did not return
            // stay absent, and supportsInteractiveEyeKit then reports false.
            kit.resolved = true;
        }
    }
    return kit.images;
}

bool PixelArtRuzaraRenderer::supportsInteractiveEyeKit() const {
    const GazeImages& images = gazeImages();
    // Center is not checked, since it is the idle frame itself.
    for (auto gaze : {GlimmetInteractiveEyeGaze::left, GlimmetInteractiveEyeGaze::right, GlimmetInteractiveEyeGaze::up,
                      GlimmetInteractiveEyeGaze::down}) {
        const auto found = images.find(gaze);
        if (found == images.end() || !found->second) return false;
    }
    return true;
}

PixelArtImageRef PixelArtRuzaraRenderer::personalityImage(const RuzaraDrawContext& context) const {
    const RuzaraConjurationPresentation& conjuration = context.conjuration;
    // Precedence: without a conjuration the active action; with a reaction its own frame, else its
    // fallback action; then the body asset stem the conjuration names; then the active action
    // again.
    if (!conjuration.isActive()) return actionImage(context.activeAction);
    if (conjuration.reaction) {
        if (PixelArtImageRef own = reactionImage(*conjuration.reaction)) return own;
        return actionImage(fallbackAction(*conjuration.reaction));
    }
    if (conjuration.bodyAssetStem) {
        if (PixelArtImageRef banana = image(*conjuration.bodyAssetStem)) return banana;
    }
    return actionImage(context.activeAction);
}

PixelArtImageRef PixelArtRuzaraRenderer::bodyImage(const RuzaraDrawContext& context) const {
    PixelArtImageRef found;
    switch (context.state) {
        case RuzaraState::idle: {
            if (context.eyesClosed) found = image("ruzara-idle-blink");
            // Gaze variants are used only with open eyes and a gaze off center; closed eyes
            // without a blink frame skip them and end on the idle frame below.
            if (!found && !context.eyesClosed && context.gaze != GlimmetInteractiveEyeGaze::center) {
                // The body is mirrored when drawn facing left, so the frame that looks left on
                // screen is the right-gaze variant.
                const GlimmetInteractiveEyeGaze gaze = context.facing < 0 ? mirrored(context.gaze) : context.gaze;
                const GazeImages& images = gazeImages();
                if (const auto variant = images.find(gaze); variant != images.end()) found = variant->second;
            }
            break;
        }
        case RuzaraState::walking: found = image(walkStem(context.walkFrame)); break;
        case RuzaraState::personality: found = personalityImage(context); break;
        case RuzaraState::grabbed: found = image("ruzara-grabbed"); break;
        case RuzaraState::flying: found = image("ruzara-flying"); break;
        case RuzaraState::landing: found = image("ruzara-landing"); break;
    }
    // Any state whose frame is missing ends on the idle frame; the result is null only when that
    // is missing too.
    return found ? found : image(idleStem);
}

// MARK: Layout

QRectF PixelArtRuzaraRenderer::bodyRect(const RuzaraDrawContext& context, const QRectF& rect) {
    // Held by the pointer, he fills the whole rect and skips the overlay layout.
    if (context.state == RuzaraState::grabbed) return rect;
    // The layout is told whether a conjuration is active, so the body's bounds may differ while
    // one runs.
    return toQt(RuzaraConjurationOverlayLayout::bodyBounds(layoutBounds(rect), context.conjuration.isActive()), rect);
}

QRectF PixelArtRuzaraRenderer::objectRegion(const QRectF& rect) {
    return toQt(RuzaraConjurationOverlayLayout::objectRect(layoutBounds(rect)), rect);
}

QRectF PixelArtRuzaraRenderer::effectRegion(RuzaraConjurationFX effect, const QRectF& rect) {
    const DesktopRect bounds = layoutBounds(rect);
    switch (effect) {
        case RuzaraConjurationFX::popFlash:
        case RuzaraConjurationFX::smokePoof:
        case RuzaraConjurationFX::disappearPoof:
            return toQt(RuzaraConjurationOverlayLayout::objectEffectRect(bounds), rect);
        case RuzaraConjurationFX::chargeGlow:
        case RuzaraConjurationFX::castingSparks:
            // Charge glow and sparks share one fixed box: with a 100 × 100 rect at x 0 it is (28,
            // 28, 34, 42) in layout terms, a Qt top of 0 + 100 − 70 = 30.
            return toQt({bounds.x + 0.28 * bounds.width, 0.28 * bounds.height, 0.34 * bounds.width, 0.42 * bounds.height},
                        rect);
        case RuzaraConjurationFX::groundPortal:
            return toQt(RuzaraConjurationOverlayLayout::groundPortalRect(bounds), rect);
    }
    // Reached only by a value outside the listed cases; the effect then gets the whole rect.
    return rect;
}

// MARK: Drawing

void PixelArtRuzaraRenderer::draw(QPainter& painter, const RuzaraDrawContext& context, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef body = bodyImage(context);
    // Null here means not even the idle frame is ready.
    if (!body) {
        // The placeholder mirrors by itself: once, never twice.
        fallback_.draw(painter, context, rect);
        return;
    }
    // The scope mirrors by facing, which is why the placeholder above is called outside it.
    PixelExactFigureScope scope(painter, context.facing, rect);
    const QRectF b = bodyRect(context, rect);
    // An injected canvas wins over the shared one.
    const QSizeF canvas = canvas_ ? *canvas_ : sharedPoseCanvas();
    const QSizeF imageSize(body->width(), body->height());
    QRectF target = b;
    // With a known canvas, the frame is scaled to fill the canvas height; if that overshoots the
    // box's width by more than half a point, the canvas height is locked instead, then the result
    // is centred and stood on the box's bottom.
    if (canvas.width() > 1 && canvas.height() > 1) {
        if (imageSize.width() > 0 && imageSize.height() > 0) {
            const DesktopSize im{imageSize.width(), imageSize.height()};
            const DesktopSize cv{canvas.width(), canvas.height()};
            const DesktopSize box{b.width(), b.height()};
            DesktopSize s = GlimmetPoseLayout::fillCanvasHeight(im, cv, box);
            if (s.width > b.width() + 0.5) s = GlimmetPoseLayout::lockCanvasHeight(im, cv, box);
            target = QRectF(b.x() + (b.width() - s.width) / 2, b.bottom() - s.height, s.width, s.height);
        }
        drawImage(painter, body, target);
    } else {
        // Without a usable canvas, transparent margins are trimmed and the rest is fitted standing
        // in the box; a failed trim uses the frame as it is.
        PixelArtImageRef cropped = PixelArt::opaqueCropped(body, 0, cropAlpha);
        if (!cropped) cropped = body;
        drawImage(painter, cropped, standingFit(QSizeF(cropped->width(), cropped->height()), b));
    }
    // Overlays are laid out in the full rect, not the body box, and stay inside the mirroring
    // scope.
    drawConjurationOverlays(painter, context.conjuration, rect);
}

void PixelArtRuzaraRenderer::drawConjurationOverlays(QPainter& painter, const RuzaraConjurationPresentation& conjuration,
                                                      const QRectF& rect) const {
    if (!conjuration.isActive()) return;
    // The object is drawn only when one is set and marked visible, trimmed and stood in the object
    // region.
    if (conjuration.object && conjuration.objectVisible) {
        if (PixelArtImageRef object = objectImage(*conjuration.object)) {
            PixelArtImageRef cropped = PixelArt::opaqueCropped(object, 0, cropAlpha);
            if (!cropped) cropped = object;
            drawImage(painter, cropped, standingFit(QSizeF(cropped->width(), cropped->height()), objectRegion(rect)));
        }
    }
    // After the object, so that a puff covers it.
    if (conjuration.effect) {
        // Effects are not trimmed; each is fitted standing into the region chosen for its kind.
        if (PixelArtImageRef effect = effectImage(*conjuration.effect)) {
            drawImage(painter, effect,
                      standingFit(QSizeF(effect->width(), effect->height()), effectRegion(*conjuration.effect, rect)));
        }
    }
}

}  // namespace glimmets
