/*
 * Shows Ruzara by copying his model's state into a Presentation after each behaviour step, then
 * redrawing from that copy. applyBehavior builds the figure from the model and advanceAnimation
 * steps the blink, peek-expression and peek-gag clocks. Both, along with the eye-gaze and Conjure
 * commands, pass through derivePeek and then commit, so shown_ changes in only one way. paintEvent
 * draws a window-peek image chosen by the RuzaraWindowPeekArt names while he peeks and that image
 * is decoded; otherwise it hands the figure to the renderer chosen at construction.
 */
#include "Characters/Ruzara/RuzaraView.h"

#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

// MARK: Peek art

namespace RuzaraWindowPeekArt {

// Each pose has its own order of precedence. Bottom poses use the duck image only for the duck
// gag. The top pose prefers, in order, the fist-bump phase of the fist-bump gag, any gnome gag,
// then the sleep face. The side pose uses the expression alone. For example, side with rest falls
// to the plain side image.
std::string stem(WindowPeekPose pose, WindowPeekExpression expression, RuzaraWindowPeekGag gag) {
    using Kind = RuzaraWindowPeekGag::Kind;
    switch (pose) {
        case WindowPeekPose::bottom:
        case WindowPeekPose::bottomHang:
            return gag.kind == Kind::duck ? "ruzara-window-peek-bottom-one-hand-duck" : "ruzara-window-peek-bottom-one-flipper";
        case WindowPeekPose::top:
            if (gag.kind == Kind::gnomeFistBump && gag.phase == RuzaraWindowPeekGnomeFistBumpPhase::fistBump) {
                return "ruzara-window-peek-top-gnome-fist-bump";
            }
            if (gag.kind == Kind::gnomeFistBump || gag.kind == Kind::gnome) return "ruzara-window-peek-top-gnome";
            return expression == WindowPeekExpression::sleep ? "ruzara-window-peek-top-sleep" : "ruzara-window-peek-top";
        case WindowPeekPose::side:
            switch (expression) {
                case WindowPeekExpression::blink: return "ruzara-window-peek-right-blink";
                case WindowPeekExpression::bored: return "ruzara-window-peek-right-bored";
                case WindowPeekExpression::sleep: return "ruzara-window-peek-right-sleep";
                default: return "ruzara-window-peek";
            }
    }
    // Reached only by a pose value outside the switch's cases.
    return "ruzara-window-peek";
}

// The image each pose falls back to when its variant is not decoded; drawWindowPeek also uses it
// as the scale reference for every face of the pose.
std::string baseStem(WindowPeekPose pose) {
    switch (pose) {
        case WindowPeekPose::bottom:
        case WindowPeekPose::bottomHang: return "ruzara-window-peek-bottom-one-flipper";
        case WindowPeekPose::top: return "ruzara-window-peek-top";
        case WindowPeekPose::side: return "ruzara-window-peek";
    }
    return "ruzara-window-peek";
}

// A function-local static is built once on first call, so the returned reference stays valid. It
// holds exactly the ten names that stem() and baseStem() can return.
const std::vector<std::string>& allStems() {
    static const std::vector<std::string> stems{
        "ruzara-window-peek",           "ruzara-window-peek-right-blink",        "ruzara-window-peek-right-bored",
        "ruzara-window-peek-right-sleep", "ruzara-window-peek-top",              "ruzara-window-peek-top-sleep",
        "ruzara-window-peek-top-gnome", "ruzara-window-peek-top-gnome-fist-bump", "ruzara-window-peek-bottom-one-flipper",
        "ruzara-window-peek-bottom-one-hand-duck"};
    return stems;
}

}  // namespace RuzaraWindowPeekArt

// MARK: Making

std::unique_ptr<RuzaraRenderer> RuzaraView::defaultRenderer() {
    // Pixel art is chosen only when every required stem exists; the pose frames then begin loading
    // without blocking, and poses not yet decoded are drawn by the renderer's own fallback.
    if (PixelArt::hasImages(PixelArtRuzaraRenderer::requiredStems())) {
        PixelArt::preloadInBackground(PixelArtRuzaraRenderer::poseNames(), false);
        return std::make_unique<PixelArtRuzaraRenderer>();
    }
    return std::make_unique<PlaceholderRuzaraRenderer>();
}

// Any empty argument is replaced by a default. The default reduce-motion check reads the shared
// snapshot on every call, so a change to the desktop setting takes effect on the next tick.
RuzaraView::RuzaraView(std::unique_ptr<RuzaraRenderer> renderer, ReduceMotion reduceMotion, RandomUnit randomUnit,
                       GlimmetAmbientBlink blink)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : defaultRenderer()),
      reduceMotion_(reduceMotion ? std::move(reduceMotion)
                                 : ReduceMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      randomUnit_(randomUnit ? std::move(randomUnit) : RandomUnit(&motion::systemUnitRandom)),
      blink_(std::move(blink)) {
    // The widget background stays transparent, so only the drawn figure or peek image is visible
    // on the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // A running micro-scene lets go of him when the user takes him.
    pointer().setWillBeginDrag(&GlimmetMicroSceneNotice::userTookHold);
}

RuzaraView::~RuzaraView() = default;

// MARK: Sizes

DesktopSize RuzaraView::preferredSize() const {
    // Only the grabbed state resizes the panel; the max keeps each side at least the 160 × 80
    // design size, even when the grab overlay is narrower or shorter.
    if (shown_.figure.state != RuzaraState::grabbed) return designSize;
    const DesktopSize grab = GlimmetPoseLayout::panelForGrabOverlay({104, 80}, 0.925, {1024, 1024}, 0.757);
    return {std::max(grab.width, designSize.width), std::max(grab.height, designSize.height)};
}

GlimmetEdgeInsets RuzaraView::contactFrameInsets() const {
    const DesktopSize size = preferredSize();
    // At the 160 × 80 design size this gives a top inset of 13.6 and side insets of 35.2 each,
    // with no bottom inset, so the contact frame rests on the panel's bottom edge.
    return {.top = 0.17 * size.height, .left = 0.22 * size.width, .bottom = 0, .right = 0.22 * size.width};
}

// MARK: Presentation

RuzaraModel* RuzaraView::hostModel() const {
    // A mutable model reached through the window controller, because the Conjure command must
    // start actions; it is null when the delegate is not that controller or its behaviour is not
    // Ruzara.
    auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
    return host ? dynamic_cast<RuzaraModel*>(&host->behavior()) : nullptr;
}

// Expression and gag are first reset to rest and idle, so only the peeking case carries clock
// values and Presentation equality never sees stale ones. A non-idle state drops the peek and
// opens the eyes. Idle without a peek lets the blink close the eyes. Peeking keeps the eyes open
// and takes the face and gag from their clocks.
void RuzaraView::derivePeek(Presentation& next) const {
    const std::optional<WindowPeekPose> peek = model_ ? model_->windowPeek() : std::nullopt;
    next.windowPeekExpression = WindowPeekExpression::rest;
    next.windowPeekGag = RuzaraWindowPeekGag::idle();
    if (next.figure.state != RuzaraState::idle) {
        next.windowPeek.reset();
        next.figure.eyesClosed = false;
    } else if (!peek) {
        next.windowPeek.reset();
        next.figure.eyesClosed = blink_.eyesClosed();
    } else {
        next.windowPeek = peek;
        next.figure.eyesClosed = false;
        next.windowPeekExpression = peekExpression_.expression();
        next.windowPeekGag = peekGag_.gag();
    }
}

// GlimmetViewDirty::apply is the only place in this file that receives shown_, so every change to
// what is drawn arrives through here.
void RuzaraView::commit(Presentation next) { GlimmetViewDirty::apply(*this, next, shown_); }

void RuzaraView::applyBehavior(const GlimmetBehavior& behavior) {
    Presentation next;
    // Only a Ruzara model is remembered in model_, which is where derivePeek reads the window peek
    // from.
    if (const auto* ruzara = dynamic_cast<const RuzaraModel*>(&behavior)) {
        model_ = ruzara;
        next.figure = {.state = ruzara->state(),
                       .facing = ruzara->facing(),
                       .walkFrame = ruzara->walkFrame(),
                       .activeAction = ruzara->activeAction(),
                       .gaze = ruzara->gaze(),
                       .conjuration = ruzara->conjurationPresentation()};
    } else {
        // Another creature's model: a pose from what every behaviour answers, the facing kept.
        RuzaraState state = RuzaraState::idle;
        // The checks run in order, so landing wins over airborne, and airborne wins over ground
        // motion; a behaviour answering both landing and airborne is drawn landing.
        if (behavior.presentation().landing) {
            state = RuzaraState::landing;
        } else if (behavior.isAirborne()) {
            state = RuzaraState::flying;
        } else if (behavior.wantsGroundMotion()) {
            state = RuzaraState::walking;
        }
        next.figure.state = state;
        // The facing is kept from the shown figure. The walk frame is kept only while walking and
        // is reset to 0 in every other state.
        next.figure.facing = shown_.figure.facing;
        next.figure.walkFrame = state == RuzaraState::walking ? shown_.figure.walkFrame : 0;
    }
    // Runs after the figure state is set, because the peek and eyes depend on whether that state
    // is idle.
    derivePeek(next);
    commit(next);
}

// Clock values are sampled before stepping and compared afterwards. The method returns true only
// when one of them changed and a new presentation was committed.
bool RuzaraView::advanceAnimation(double deltaTime) {
    const bool closed = blink_.eyesClosed();
    const WindowPeekExpression expression = peekExpression_.expression();
    const RuzaraWindowPeekGag gag = peekGag_.gag();
    const bool idle = shown_.figure.state == RuzaraState::idle;
    const bool peeking = idle && shown_.windowPeek.has_value();
    const bool reduce = reduceMotion_();
    // The blink runs only while idle and not peeking, because the peek images carry their own
    // faces.
    blink_.step(deltaTime, idle && !peeking);
    // Faces change only while peeking, with motion allowed and no gag playing; the bottom hang
    // pose draws its faces from the hang set and the other poses from the edge set.
    peekExpression_.step(deltaTime, peeking && !reduce && gag == RuzaraWindowPeekGag::idle(),
                         shown_.windowPeek == WindowPeekPose::bottomHang ? WindowPeekExpressionSet::hang
                                                                         : WindowPeekExpressionSet::edge);
    // The gag clock is stepped after the expression clock, so it sees this tick's expression
    // rather than the previous one.
    peekGag_.step(deltaTime, peeking && !reduce, shown_.windowPeek, peekExpression_.expression(), randomUnit_);
    // Nothing changed, so shown_ is left untouched and no repaint is requested.
    if (blink_.eyesClosed() == closed && peekExpression_.expression() == expression && peekGag_.gag() == gag) {
        return false;
    }
    // Starts from what is shown, so the model's figure fields stay as they are and only the eyes,
    // peek, face and gag are derived again.
    Presentation next = shown_;
    derivePeek(next);
    commit(next);
    return true;
}

// Does nothing when the renderer lacks the eye kit. Otherwise derivePeek runs first, so the
// current blink and peek decide whether the eyes may follow the pointer.
void RuzaraView::applyInteractiveEyeGaze(GlimmetInteractiveEyeGaze gaze) {
    if (!renderer_->supportsInteractiveEyeKit()) return;
    Presentation next = shown_;
    derivePeek(next);
    // The eyes are centred when he is not idle, when he is peeking, or when the blink has shut
    // them.
    const bool lookAway = next.figure.state != RuzaraState::idle || next.windowPeek || next.figure.eyesClosed;
    next.figure.gaze = lookAway ? GlimmetInteractiveEyeGaze::center : gaze;
    commit(next);
}

// -1 asks the model for a random object; any other value must name an object, and an unknown value
// returns false without reaching the model. When the model accepts, applyBehavior runs at once so
// the first conjuring frame shows without waiting for a tick.
bool RuzaraView::conjureFromContextMenu(int rawValue) {
    RuzaraModel* model = hostModel();
    if (!model) return false;
    bool accepted = false;
    if (rawValue == -1) {
        accepted = model->startRandomConjuration();
    } else if (const auto object = RuzaraConjurationObjects::fromRawValue(rawValue)) {
        accepted = model->startConjuration(*object);
    }
    if (accepted) applyBehavior(*model);
    return accepted;
}

// MARK: Drawing

bool RuzaraView::drawWindowPeek(QPainter& painter) const {
    // Requires shown_.windowPeek to hold a value, which paintEvent checks. The pose's variant
    // image is tried first, then its base image; false lets paintEvent draw the normal figure
    // instead.
    const WindowPeekPose pose = *shown_.windowPeek;
    PixelArtImageRef image = PixelArt::readyImage(RuzaraWindowPeekArt::stem(pose, shown_.windowPeekExpression,
                                                                            shown_.windowPeekGag));
    if (!image) image = PixelArt::readyImage(RuzaraWindowPeekArt::baseStem(pose));
    if (!image) return false;
    const QRectF v(rect());
    painter.save();
    // Both render hints are turned off so the pixel art is drawn with hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(v);
    // A negative facing mirrors the drawing about the view's vertical centre line.
    if (shown_.figure.facing < 0) {
        painter.translate(v.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-v.center().x(), 0);
    }
    // When the pads cannot be measured, the whole image is used with zero pads.
    const VuziWindowPeekPads own = VuziWindowPeekArt::measuredPads(image).value_or(
        VuziWindowPeekPads{.imageWidth = double(image->width()), .imageHeight = double(image->height())});
    // The pose's base image sets the scale, so that every face of one pose shows the figure at one size.
    const std::optional<VuziWindowPeekPads> reference =
        VuziWindowPeekArt::measuredPads(PixelArt::image(RuzaraWindowPeekArt::baseStem(pose)));
    const VuziWindowPeekPads r = reference.value_or(own);
    QRectF target = v;
    double k = 0;
    // The base image's fit to the view is scaled by the ratio of its unpadded height to this
    // image's. For example, a 160 × 80 view with a 64 × 32 base whose pads total 8 gives min(2.5,
    // 2.5) = 2.5; if this image's pads total 12, 2.5 × 24 / 20 gives k = 3.
    if (r.imageWidth > 0 && r.imageHeight > 0 && own.imageWidth > 0 && own.imageHeight > 0 && !v.isEmpty()) {
        k = std::min(v.height() / r.imageHeight, v.width() / r.imageWidth) *
            std::max(r.imageHeight - r.top - r.bottom, 1.0) / std::max(own.imageHeight - own.top - own.bottom, 1.0);
    } else if (image->width() > 0 && image->height() > 0 && !v.isEmpty()) {
        k = std::min(v.height() / image->height(), v.width() / image->width());
    }
    // If k stays 0, the target remains the whole view and the image is stretched into it.
    if (k > 0) {
        const double w = own.imageWidth * k;
        const double h = own.imageHeight * k;
        double x = v.center().x() - w / 2;
        double y = v.top();
        switch (pose) {
            case WindowPeekPose::bottom:
            case WindowPeekPose::bottomHang: y = v.top() - own.top * k; break;       // figure's top at the view's top
            case WindowPeekPose::side:
                // The left pad is pushed past the view's left edge, so the figure itself touches
                // that edge, which becomes the right edge when mirrored; the figure is centred
                // vertically.
                x = v.left() - own.left * k;
                y = v.center().y() - h / 2;
                break;
            case WindowPeekPose::top: y = v.bottom() - h + own.bottom * k; break;  // figure's bottom on the floor
        }
        target = QRectF(x, y, w, h);
    }
    // The whole bitmap is the source rectangle; all cropping comes from the target placement and
    // the clip.
    painter.drawImage(target, image->bitmap(), QRectF(image->bitmap().rect()));
    painter.restore();
    return true;
}

void RuzaraView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A peek replaces the figure; if neither of its images is decoded, the renderer draws the
    // figure instead.
    if (shown_.windowPeek && drawWindowPeek(painter)) return;
    renderer_->draw(painter, shown_.figure, QRectF(rect()));
}

}  // namespace glimmets
