/*
 * Shows a turtle from its look. applyBehavior reads a behaviour into a presentation: from the
 * turtle's own model, from a model the look reads itself, or from the shown pose any behaviour
 * answers. present adopts the result only when GlimmetViewDirty reports a change, and paintEvent
 * hands it to the renderer. advanceAnimation drives the blink between behaviour updates. The
 * default constructor chooses pixel art or the placeholder by whether the core frames exist, and
 * holds the pixel renderer's preload list until prepareAnimationForHostShow. Mouse events go to
 * the pointer helper first and reach the base class only when it does not take them.
 */
#include "SillyTurtleView.h"

#include "PixelArtSillyTurtleRenderer.h"
#include "PlaceholderSillyTurtleRenderer.h"
#include "Characters/SillyTurtles/SillyTurtleModel.h"
#include "Hosting/GlimmetShownPose.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

SillyTurtleView::SillyTurtleView(const SillyTurtleLook& look) : SillyTurtleView(look, nullptr) {
    // Delegates with no renderer and then builds one here, so the preload callback can capture
    // this; the callback only stores the stems for a later show.
    renderer_ = makeRenderer(look, [this](const std::vector<std::string>& stems) { deferredPreload_ = stems; });
}

SillyTurtleView::SillyTurtleView(const SillyTurtleLook& look, std::unique_ptr<SillyTurtleRenderer> renderer,
                                 GlimmetAmbientBlink blink)
    : look_(&look), renderer_(std::move(renderer)), blink_(std::move(blink)) {
    // Starts on the look's default action and body frame; stored_ copies this so the first present
    // compares against it.
    presentation_.action = SillyTurtleShownAction(look.defaultAction);
    presentation_.bodyAssetStem = look.defaultBodyAssetStem;
    stored_ = presentation_;
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // A drag about to begin is reported to the micro-scene coordinator.
    pointer_.setWillBeginDrag([this](GlimmetContentView&) { tellMicroSceneOfDrag(); });
}

SillyTurtleView::~SillyTurtleView() = default;

bool SillyTurtleView::hasPixelArt(const SillyTurtleLook& look,
                                  const std::function<bool(std::span<const std::string>)>& hasImages,
                                  const std::function<bool(const std::string&)>& hasResource) {
    // Pixel art needs the idle, flying and landing images and at least one of the two grabbed
    // frames.
    const std::string core[] = {look.stems.idle, look.stems.flying, look.stems.landing};
    return hasImages(core) && (hasResource(look.stems.grabbedHand) || hasResource(look.stems.grabbed));
}

std::unique_ptr<SillyTurtleRenderer> SillyTurtleView::makeRenderer(
    const SillyTurtleLook& look, const std::function<void(const std::vector<std::string>&)>& preload) {
    SillyTurtleArtLookup lookup = SillyTurtleArtLookup::live();
    if (!hasPixelArt(look, lookup.hasImages, lookup.hasResource)) {
        // The placeholder renderer never calls preload, so deferredPreload_ stays empty.
        return std::make_unique<PlaceholderSillyTurtleRenderer>(look);
    }
    // An empty callback leaves the lookup's own preload in place.
    if (preload) lookup.preload = preload;
    return std::make_unique<PixelArtSillyTurtleRenderer>(look, PixelArtSillyTurtleRenderer::ImageLoader{},
                                                         std::move(lookup));
}

GlimmetWindowController* SillyTurtleView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void SillyTurtleView::present(const SillyTurtlePresentation& next) {
    // presentation_ takes stored_ only when apply reports a change.
    if (GlimmetViewDirty::apply(*this, next, stored_)) presentation_ = stored_;
}

void SillyTurtleView::applyBehavior(const GlimmetBehavior& behavior) {
    SillyTurtlePresentation next;
    const SillyTurtleModel* model = look_->ownModel ? look_->ownModel(behavior) : nullptr;
    // Own model first, then the look's reader, then the generic pose for any other behaviour.
    if (model) {
        next.state = model->state();
        next.action = SillyTurtleShownAction(model->actionIndex());
        next.actionPoseVisible = model->actionPoseVisible();
        next.facing = model->facing();
        next.walkFrame = model->walkFrame();
    } else if (look_->readOwnModel && look_->readOwnModel(behavior, next)) {
        // Filled in by the look.
    } else {
        // Another creature's model: a pose from what every behaviour answers.
        using S = SillyTurtleState;
        next.state = shownPoseState(behavior, GlimmetShownPoseStates<S>{S::idle, S::walking, S::flying, S::landing});
        // A foreign behaviour supplies neither the walk frame nor the facing, so the last ones
        // shown are kept.
        if (next.state == S::walking) next.walkFrame = presentation_.walkFrame;
        next.action = SillyTurtleShownAction(look_->defaultAction);
        next.facing = presentation_.facing;
        next.bodyAssetStem = look_->defaultBodyAssetStem;
    }
    // Eyes close only while idle, whatever the blink says.
    next.eyesClosed = next.state == SillyTurtleState::idle && blink_.eyesClosed();
    present(next);
}

bool SillyTurtleView::advanceAnimation(double deltaTime) {
    // Returns false without presenting unless the blink toggled on this step.
    if (!blink_.stepTogglesEyes(deltaTime, presentation_.state == SillyTurtleState::idle)) return false;
    SillyTurtlePresentation next = presentation_;
    next.eyesClosed = next.state == SillyTurtleState::idle && blink_.eyesClosed();
    present(next);
    return true;
}

void SillyTurtleView::prepareAnimationForHostShow() {
    // Runs once per list: it is cleared after queuing.
    if (deferredPreload_.empty()) return;
    PixelArt::preloadInBackground(deferredPreload_, false);
    deferredPreload_.clear();
}

void SillyTurtleView::tellMicroSceneOfDrag() {
    GlimmetWindowController* host = controller();
    // A view not hosted by a window controller reports nothing.
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

void SillyTurtleView::paintEvent(QPaintEvent*) {
    // With no renderer nothing is painted, not even a background.
    if (!renderer_) return;
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void SillyTurtleView::mousePressEvent(QMouseEvent* event) {
    // The base handler runs only when the pointer helper does not take the event.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void SillyTurtleView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void SillyTurtleView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
