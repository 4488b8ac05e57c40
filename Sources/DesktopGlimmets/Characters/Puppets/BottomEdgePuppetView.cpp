/*
 * Copies a species model's pose, facing, gag frame, bob and sway into a Presentation, and hands
 * the drawing of that state to the renderer chosen at construction. Both applyBehavior and the
 * blink in advanceAnimation go through present. present gives the old and new presentation to
 * GlimmetViewDirty::apply and stops when that reports no change. Otherwise it counts the redraw,
 * measures the gag size when a gag begins, and asks the host to resize about the bottom centre
 * only when the preferred size actually moved. paintEvent turns the presentation into a rectangle
 * and a gag stem for the renderer.
 */
#include "BottomEdgePuppetView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace glimmets {

namespace Geometry = GlimmetBottomEdgePuppetPresentation;

// appliedPreferredSize_ starts at the padded size, the same value preferredSize gives with no gag,
// so the host is not asked to resize until a gag grows the panel. reactionSize_ holds the look's
// fallback until a gag measures it.
BottomEdgePuppetView::BottomEdgePuppetView(const BottomEdgePuppetLook& look,
                                           std::unique_ptr<BottomEdgePuppetRenderer> renderer,
                                           GlimmetAmbientBlink blink)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      look_(&look),
      renderer_(std::move(renderer)),
      blink_(std::move(blink)),
      appliedPreferredSize_(Geometry::paddedSize),
      reactionSize_(look.fallbackReactionSize) {
    // The translucent background and no auto-fill let the desktop show around the puppet's shapes.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

BottomEdgePuppetView::~BottomEdgePuppetView() = default;

// The art renderer is chosen only when PixelArt::hasImages accepts the look's required stems.
// Otherwise the placeholder's shapes draw the puppet.
std::unique_ptr<BottomEdgePuppetRenderer> BottomEdgePuppetView::chooseRenderer(const BottomEdgePuppetLook& look) {
    if (PixelArt::hasImages(look.requiredStems())) return std::make_unique<PixelArtBottomEdgePuppetRenderer>(look);
    return std::make_unique<PlaceholderBottomEdgePuppetRenderer>(look);
}

// The gag image's size relative to the idle image scales the character size. With a character
// width of 112, a reference 60 wide and an idle image 40 wide give ceil(60 / 40 × 112) = 168. A
// reference 30 wide gives 84, which the max lifts back to 112.
DesktopSize BottomEdgePuppetView::reactionCharacterSize(const BottomEdgePuppetLook& look) {
    const DesktopSize character = Geometry::characterSize;
    PixelArtImageRef reference;
    for (const std::string& stem : look.reactionReferenceStems) {
        // The first reference stem that yields an image wins, and later stems are not looked up.
        if ((reference = PixelArt::image(stem))) break;
    }
    const PixelArtImageRef idle = PixelArt::image(look.stem("-idle"));
    // These checks keep the division off a zero-sized idle image. A look that scales only the
    // width never divides by the idle height, so that height is not checked for it.
    if (!reference || !idle || idle->width() <= 0 || (!look.reactionScalesWidthOnly && idle->height() <= 0)) {
        return look.fallbackReactionSize;
    }
    const double width = std::max(std::ceil(double(reference->width()) / idle->width() * character.width),
                                  character.width);
    // A width-only look keeps the character height whatever the reference's height is.
    if (look.reactionScalesWidthOnly) return {width, character.height};
    const double height = std::max(std::ceil(double(reference->height()) / idle->height() * character.height),
                                   character.height);
    return {width, height};
}

// The panel grows only while a gag shows on a look that asks for it. A measured 168 × 168 plus the
// 8 × 12 pads gives 176 × 180.
DesktopSize BottomEdgePuppetView::preferredSize() const {
    if (!presentation_.clickReacting || !look_->reactionGrowsPanel) return Geometry::paddedSize;
    return {reactionSize_.width + motionPads.width, reactionSize_.height + motionPads.height};
}

std::optional<double> BottomEdgePuppetView::uniformPixelScaleOverride() const {
    const GlimmetWindowController* host = controller();
    // Without a host the setting counts as 1.
    return GlimmetViewRules::largePixelScaleOverride(host ? host->environment().settings().pixelScale() : 1);
}

GlimmetWindowController* BottomEdgePuppetView::controller() const {
    // This is null when there is no delegate or the delegate is not a window controller.
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void BottomEdgePuppetView::applyBehavior(const GlimmetBehavior& behavior) {
    // The new presentation starts as a copy of the last one, so fields a branch does not set
    // (facing, frame, offsets) keep their last values.
    Presentation next = presentation_;
    if (const BottomEdgePuppetModel* model = ownModel(behavior)) {
        next.state = model->state();
        next.facing = model->facing();
        next.clickReacting = model->isClickReacting();
        next.clickReactionFrame = model->clickReactionFrame();
        next.bobOffset = model->bottomEdgeBobOffsetY();
        next.swayOffset = model->bottomEdgeSwayOffsetX();
    } else {
        // Never paired so by the catalogue: show the nearest of the puppet's own poses.
        next.state = behavior.presentation().landing ? BottomEdgePuppetState::landing
                     : behavior.isAirborne()         ? BottomEdgePuppetState::flying
                                                     : BottomEdgePuppetState::edgeIdle;
        next.clickReacting = false;
    }
    // The eyes close only at rest with no gag. In any other pose they are drawn open even if the
    // blink has them shut.
    next.eyesClosed = next.state == BottomEdgePuppetState::edgeIdle && !next.clickReacting && blink_.eyesClosed();
    present(next);
}

void BottomEdgePuppetView::present(const Presentation& next) {
    // This is measured against the presentation before GlimmetViewDirty::apply takes the new one,
    // so a gag counts as starting only on the pass where it first shows.
    const bool gagStarts = next.clickReacting && !presentation_.clickReacting;
    if (!GlimmetViewDirty::apply(*this, next, presentation_)) return;
    ++presentationRedraws_;
    // The gag size is measured once, at its start, so later frames of the same gag never resize
    // the panel.
    if (gagStarts && look_->reactionGrowsPanel) reactionSize_ = reactionCharacterSize(*look_);
    const DesktopSize preferred = preferredSize();
    // When the size has not moved there is no host call, and the bounds stay as they are.
    if (preferred == appliedPreferredSize_) return;
    appliedPreferredSize_ = preferred;
    // The resize keeps the bottom centre fixed, so the puppet stays on its edge while the panel
    // grows or shrinks.
    if (GlimmetWindowController* host = controller()) host->refreshOnscreenSizePreservingBottomCenter();
}

// The blink runs only while the puppet rests without a gag. The method reports true, and presents,
// only when the eyes actually open or shut in this step.
bool BottomEdgePuppetView::advanceAnimation(double deltaTime) {
    const bool before = blink_.eyesClosed();
    blink_.step(deltaTime, presentation_.state == BottomEdgePuppetState::edgeIdle && !presentation_.clickReacting);
    if (blink_.eyesClosed() == before) return false;
    Presentation next = presentation_;
    next.eyesClosed = blink_.eyesClosed();
    present(next);
    return true;
}

// Decoding the gag's reference stems and the idle pose in the background lets
// reactionCharacterSize find them ready when a gag starts.
void BottomEdgePuppetView::prepareAnimationForHostShow() {
    std::vector<std::string> stems = look_->reactionReferenceStems;
    stems.push_back(look_->stem("-idle"));
    PixelArt::preloadInBackground(stems, false);
}

void BottomEdgePuppetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The host keeps the bounds at the unscaled preferred size: everything here is in design points.
    const DesktopRect bounds{0, 0, double(width()), double(height())};
    // The model's bob lifts the character (y up); the painter's y grows downward.
    const DesktopRect character = Geometry::characterDrawRect(bounds, presentation_.swayOffset, 0);
    // A bob of 3 lifts the rectangle 3 points, because the top edge moves from character.y to
    // character.y − 3.
    const QRectF rect(character.x, character.y - presentation_.bobOffset, character.width, character.height);
    // The stem is empty when no gag shows, which is what the renderer expects for no gag.
    const std::string gagStem = presentation_.clickReacting ? look_->gagStem(presentation_.clickReactionFrame) : "";
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.eyesClosed, gagStem, rect);
}

void BottomEdgePuppetView::mousePressEvent(QMouseEvent* event) {
    // A left press is reported to the micro-scene first, and then the base class handles the drag
    // and click gesture.
    if (event->button() == Qt::LeftButton) GlimmetMicroSceneNotice::userTookHold(*this);
    GlimmetPointerContentView::mousePressEvent(event);
}

}  // namespace glimmets
