/*
 * Turns a behaviour into a presentation value and draws it, either as a window-peek image or as
 * the ordinary art through a renderer. `applyBehavior` reads the species' own model when
 * `ownPresentation` finds one, and otherwise derives landing, flying or walking from the host
 * interface. Both paths end in `present`, which hands the value to `GlimmetViewDirty::apply` along
 * with `stored_` and copies `stored_` into `presentation_` when it reports a change.
 * `advanceAnimation` steps the blink and the peek-expression clock on each tick and presents again
 * only when the eyes or the face changed. The pixel-art renderer tries the state's stem, then the
 * alternates and the idle image, and hands off to its fallback when no image is ready.
 */
#include "PersonalityPenguinView.h"

#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

using S = PersonalityPenguinState;

// Only plain idle blinks; walking, poses and the controlled state keep their eyes open, and so
// does a peek.
bool blinks(const PersonalityPenguinPresentation& p) { return p.state == S::idle && !p.windowPeek; }
bool peeks(const PersonalityPenguinPresentation& p) { return p.state == S::idle && p.windowPeek.has_value(); }

// An absent pose compares unequal to `bottomHang`, so only the hanging pose uses the hang set and
// every other case uses the edge set.
WindowPeekExpressionSet expressionSet(const std::optional<WindowPeekPose>& pose) {
    return pose == WindowPeekPose::bottomHang ? WindowPeekExpressionSet::hang : WindowPeekExpressionSet::edge;
}

// Keeps pixel edges hard when the scaled sprite is drawn.
void drawWithoutSmoothing(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

// MARK: Renderers

void PersonalityPenguinRenderer::mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // Only a negative facing mirrors; zero and NaN both fail `facing < 0` and draw unmirrored.
    if (!(facing < 0)) return;
    // Flips about the rectangle's mid x; with x 0…104 the centre is 52, so a pixel at x 10 lands
    // at x 94.
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

double PersonalityPenguinRenderer::walkTilt(const PersonalityPenguinPresentation& p) {
    if (p.state != S::walking) return 0;
    // Frame 2 gives +0.03 and frame 3 gives -0.03; a negative odd frame has a remainder of -1, so
    // it also gets -0.03.
    return p.walkFrame % 2 == 0 ? 0.03 : -0.03;
}

double PersonalityPenguinRenderer::squash(PersonalityPenguinState state) {
    switch (state) {
    case S::grabbed: return 0.88;
    case S::flying: return 0.92;
    case S::landing: return 0.75;
    default: return 1;
    }
}

PersonalityPenguinArt PersonalityPenguinArt::named(
    const std::string& key, const PersonalityPenguinPoseTable& poses,
    std::function<const std::string&(WindowPeekPose, WindowPeekExpression)> peekStem, bool peekExpressions) {
    // The art keeps only a pointer to `poses`, so the table must outlive the art.
    return {.idle = key + "-idle",
            .idleBlink = key + "-idle-blink",
            .walk = key + "-walk",
            .grabbed = key + "-grabbed",
            .flying = key + "-flying",
            .landing = key + "-landing",
            .poses = &poses,
            .peekStem = std::move(peekStem),
            .peekExpressions = peekExpressions};
}

// `hang_` is declared after `bottom_`, so `bottom_` is already built when an empty `hang` copies
// it.
FixedWindowPeekStems::FixedWindowPeekStems(const std::string& key, std::string hang)
    : top_(key + "-window-peek-top"),
      bottom_(key + "-window-peek-bottom"),
      hang_(hang.empty() ? bottom_ : std::move(hang)),
      side_(key + "-window-peek") {}

const std::string& FixedWindowPeekStems::stem(WindowPeekPose pose) const {
    switch (pose) {
    case WindowPeekPose::top: return top_;
    case WindowPeekPose::bottom: return bottom_;
    case WindowPeekPose::bottomHang: return hang_;
    case WindowPeekPose::side: return side_;
    }
    // Reached only for a pose value outside the four enumerators.
    return side_;
}

std::string PersonalityPenguinArt::stateStem(const PersonalityPenguinPresentation& p) const {
    switch (p.state) {
    // With 4 walk frames, frame 7 clamps to 3 and frame -2 to 0; `walkFrames` of 0 is treated as
    // 1, so only frame 0 is used.
    case S::walking: return numberedStem(walk, std::clamp(p.walkFrame, 0, std::max(walkFrames, 1) - 1));
    case S::grabbed: return grabbed;
    case S::flying: return flying;
    case S::landing: return landing;
    // Poses are drawn from `personalityImage`, not from a state stem.
    case S::personality: return {};
    case S::idle:
    // Open eyes ask for nothing, so `draw` falls through to the idle image.
    case S::controlled: return p.eyesClosed ? idleBlink : std::string();
    }
    return {};
}

PixelArtPersonalityPenguinRenderer::PixelArtPersonalityPenguinRenderer(const PersonalityPenguinArt& art,
                                                                       std::unique_ptr<PersonalityPenguinRenderer> fallback,
                                                                       PersonalityImages personalityImages,
                                                                       bool usesInjectedLoader)
    : art_(art),
      fallback_(std::move(fallback)),
      personalityImages_(std::move(personalityImages)),
      usesInjectedLoader_(usesInjectedLoader) {}

PixelArtImageRef PixelArtPersonalityPenguinRenderer::personalityImage(int pose, int frame) const {
    if (usesInjectedLoader_) {
        const auto found = personalityImages_.find(pose);
        // With an injected table there is no idle fallback: a pose that is missing or has an empty
        // list yields no image, and `draw` uses the fallback renderer.
        if (found == personalityImages_.end() || found->second.empty()) return nullptr;
        const int last = static_cast<int>(found->second.size()) - 1;
        // With 3 frames, frame 5 reads index 2 and frame -1 reads index 0.
        return found->second[static_cast<std::size_t>(std::clamp(frame, 0, last))];
    }
    if (art_.poses) {
        const PersonalityPoseDefinition& definition = art_.poses->definition(pose);
        // A pose with no clip frames goes straight to its single asset stem.
        if (definition.clipFrameCount > 0) {
            const int clamped = std::clamp(frame, 0, definition.clipFrameCount - 1);
            if (auto image = PixelArt::readyImage(numberedStem(definition.assetStem, clamped))) return image;
        }
        if (auto image = PixelArt::readyImage(definition.assetStem)) return image;
    }
    // Also the result when there is no pose table.
    return PixelArt::readyImage(art_.idle);
}

void PixelArtPersonalityPenguinRenderer::draw(QPainter& painter, const PersonalityPenguinPresentation& p,
                                              const QRectF& r) const {
    // Painting through an inactive painter would do nothing, so it returns early.
    if (!painter.isActive()) return;
    PixelArtImageRef image;
    if (p.state == S::personality) {
        image = personalityImage(p.personalityPose, p.personalityFrame);
    } else {
        if (const std::string asked = art_.stateStem(p); !asked.empty()) image = PixelArt::readyImage(asked);
        // The alternate is tried only when the grabbed sprite is not ready.
        if (!image && p.state == S::grabbed && !art_.grabbedAlternate.empty()) {
            image = PixelArt::readyImage(art_.grabbedAlternate);
        }
        if (!image) image = PixelArt::readyImage(art_.idle);
    }
    // `fallback_` may be null, and then nothing is drawn this frame.
    if (!image) {
        if (fallback_) fallback_->draw(painter, p, r);
        return;
    }
    // The save and restore keep the renderer contract of leaving the painter unchanged, because
    // smoothing and mirroring are changed here.
    painter.save();
    drawWithoutSmoothing(painter);
    mirrorForFacing(painter, p.facing, r);
    // The whole image, fitted and standing on the bottom edge.
    PixelArt::draw(painter, image->bitmap(), r, PixelArt::Pin::feet, std::nullopt, true, false,
                   PixelArt::Interpolation::none);
    painter.restore();
}

// MARK: View

std::unique_ptr<PersonalityPenguinRenderer> PersonalityPenguinView::chooseRenderer(
    const PersonalityPenguinArt& art, std::unique_ptr<PersonalityPenguinRenderer> pixelArt,
    std::unique_ptr<PersonalityPenguinRenderer> placeholder) {
    const std::vector<std::string> stems = art.stateStems();
    // `hasImages` decides this once over idle, grabbed, flying and landing; the walk, blink and
    // pose sprites play no part.
    if (!PixelArt::hasImages(stems)) return placeholder;
    // Pose assets are warmed only when the art has a pose table.
    if (art.poses) {
        // Decoded at utility priority, so that the first pose rarely waits.
        std::vector<std::string> poseStems = personalityPoseAssetStems(art.poses->definitions);
        PixelArt::preloadInBackground(poseStems, false);
    }
    return pixelArt;
}

PersonalityPenguinView::PersonalityPenguinView(const PersonalityPenguinArt& art,
                                               std::unique_ptr<PersonalityPenguinRenderer> renderer,
                                               GlimmetAmbientBlink blink, ReduceMotion reduceMotion)
    : art_(art),
      renderer_(std::move(renderer)),
      blink_(std::move(blink)),
      reduceMotion_(reduceMotion ? std::move(reduceMotion)
                                 : ReduceMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {
    // Starting on the table's first pose and mirroring it into `stored_` keeps the first `present`
    // comparing like with like.
    if (art_.poses) {
        presentation_.personalityPose = art_.poses->firstPose;
        stored_ = presentation_;
    }
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The gated pointer calls this as a drag begins, so the micro-scene hears of it before the
    // window moves.
    pointer_.setWillBeginDrag(&PersonalityPenguinView::tellMicroScenesOfManipulation);
}

void PersonalityPenguinView::tellMicroScenesOfManipulation(GlimmetContentView& view) {
    auto* host = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
    // A view whose delegate is not a window controller, or a roster without a micro-scene
    // coordinator, makes this a no-op.
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

PersonalityPenguinView::~PersonalityPenguinView() = default;

void PersonalityPenguinView::present(const PersonalityPenguinPresentation& next) {
    // `presentation_` changes only when the dirty check reports a change, so unchanged frames
    // leave it and the repaint alone.
    if (GlimmetViewDirty::apply(*this, next, stored_)) presentation_ = stored_;
}

bool PersonalityPenguinView::runsPeekClock(const PersonalityPenguinPresentation& p) const {
    return art_.peekExpressions && peeks(p);
}

// The state fields come from `from`; only `eyesClosed` and `windowPeekExpression` are recomputed.
PersonalityPenguinPresentation PersonalityPenguinView::rebuilt(const PersonalityPenguinPresentation& from) {
    PersonalityPenguinPresentation next = from;
    // Only re-derives the face: no time passes.
    peekExpression_.step(0, runsPeekClock(next), expressionSet(next.windowPeek));
    next.eyesClosed = blinks(next) && blink_.eyesClosed();
    // Whenever the clock is not running, the face is `rest`.
    next.windowPeekExpression = runsPeekClock(next) ? peekExpression_.expression() : WindowPeekExpression::rest;
    return next;
}

std::optional<PersonalityPenguinPresentation> PersonalityPenguinView::ownPresentation(
    const GlimmetBehavior& behavior) const {
    const PersonalityPenguinModel* model = ownModel(behavior);
    // Without the species' own model, `applyBehavior` takes the generic path.
    if (!model) return std::nullopt;
    PersonalityPenguinPresentation next;
    next.state = model->state();
    next.facing = model->facing();
    next.walkFrame = model->walkFrame();
    next.personalityPose = model->personalityPoseRaw();
    next.personalityFrame = model->personalityFrame();
    // `eyesClosed` and the peek expression stay at their defaults here for `rebuilt` to fill in.
    next.windowPeek = model->windowPeek();
    return next;
}

void PersonalityPenguinView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto own = ownPresentation(behavior)) {
        present(rebuilt(*own));
        return;
    }
    // A fresh value: the pose and peek are reset, and only facing and, when walking, the walk
    // frame carry over.
    PersonalityPenguinPresentation next;
    next.personalityPose = art_.poses ? art_.poses->firstPose : 0;
    // Another model: what the host interface tells.
    next.facing = presentation_.facing;
    // The checks run in order, so landing wins over airborne and airborne over ground motion; if
    // none holds, the state stays idle.
    if (behavior.presentation().landing) {
        next.state = S::landing;
    } else if (behavior.isAirborne()) {
        next.state = S::flying;
    } else if (behavior.wantsGroundMotion()) {
        next.state = S::walking;
        next.walkFrame = presentation_.walkFrame;
    }
    // This path never peeks, so the clock is stepped with running false to stop it.
    peekExpression_.step(0, false, WindowPeekExpressionSet::edge);
    next.eyesClosed = blinks(next) && blink_.eyesClosed();
    present(next);
}

bool PersonalityPenguinView::advanceAnimation(double deltaTime) {
    const bool wasClosed = blink_.eyesClosed();
    const WindowPeekExpression wasExpression = peekExpression_.expression();
    // The blink advances only while `blinks` holds for what is shown now.
    blink_.step(deltaTime, blinks(presentation_));
    // The reduce-motion setting is a stored value here; the snapshot reads the desktop off this path.
    const bool peeking = runsPeekClock(presentation_);
    // When reduce motion is on, the clock is stepped with running false, so the expression stops
    // changing.
    peekExpression_.step(deltaTime, peeking && !reduceMotion_(), expressionSet(presentation_.windowPeek));
    // A tick that changes neither the eyes nor the face returns false and skips `present`.
    if (blink_.eyesClosed() == wasClosed && peekExpression_.expression() == wasExpression) return false;
    present(rebuilt(presentation_));
    return true;
}

std::optional<std::string> PersonalityPenguinView::peekStem() const {
    // No peek pose, or art without a peek-stem function, means nothing to draw, and `paintEvent`
    // uses the renderer.
    if (!presentation_.windowPeek || !art_.peekStem) return std::nullopt;
    return art_.peekStem(*presentation_.windowPeek, presentation_.windowPeekExpression);
}

bool PersonalityPenguinView::drawWindowPeek(QPainter& painter, const QRectF& bounds) const {
    const auto asked = peekStem();
    if (!asked) return false;
    PixelArtImageRef image = PixelArt::readyImage(*asked);
    // Not ready: the pose's rest image, then the ordinary art.
    if (!image && art_.peekExpressions) {
        image = PixelArt::readyImage(art_.peekStem(*presentation_.windowPeek, WindowPeekExpression::rest));
    }
    if (!image) return false;
    VuziWindowPeekArt::draw(painter, *presentation_.windowPeek, image, presentation_.facing, bounds);
    return true;
}

void PersonalityPenguinView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in design points, scaled to the panel.
    painter.scale(width() / designSize.width, height() / designSize.height);
    const QRectF bounds(0, 0, designSize.width, designSize.height);
    // A drawn peek image replaces the ordinary art for the whole frame.
    if (drawWindowPeek(painter, bounds)) return;
    renderer_->draw(painter, presentation_, bounds);
}

void PersonalityPenguinView::mousePressEvent(QMouseEvent* event) {
    // The pointer sees each event first; only events it does not take go to the base class, and
    // the same holds for move and release.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void PersonalityPenguinView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void PersonalityPenguinView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
