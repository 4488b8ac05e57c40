/*
 * Mopson's widget: it copies a behaviour's state into a `MopsonPresentation`, adds the ambient
 * blink and paints through a renderer. `applyBehavior` reads a Mopson model directly and builds a
 * coarse pose from any other behaviour. `advanceAnimation` steps the blink and re-presents only
 * when the eyes change. Menu commands find the host's Mopson model, start an act on it and show
 * the result immediately.
 */
#include "Characters/Mopson/MopsonView.h"

#include "Characters/Mopson/MopsonModel.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

std::unique_ptr<MopsonRenderer> MopsonView::chooseRenderer() {
    // Picks the pixel-art renderer or the placeholder, depending on the four required stems.
    return makeArtOrPlaceholder<PixelArtMopsonRenderer, PlaceholderMopsonRenderer>(PixelArtMopsonRenderer::requiredStems());
}

MopsonView::MopsonView(std::unique_ptr<MopsonRenderer> renderer, GlimmetAmbientBlink blink)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : chooseRenderer()),
      blink_(std::move(blink)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

MopsonView::~MopsonView() = default;

void MopsonView::present(MopsonPresentation next) {
    // Eyes close only while idle; in every other state the blink is drawn with the eyes open.
    next.eyesClosed = next.state == MopsonState::idle && blink_.eyesClosed();
    GlimmetViewDirty::apply(*this, next, shown_);
}

void MopsonView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* mopson = dynamic_cast<const MopsonModel*>(&behavior)) {
        // `eyesClosed` is left out here because `present` derives it.
        present({.state = mopson->state(),
                 .facing = static_cast<double>(mopson->facing()),
                 .walkFrame = mopson->walkFrame(),
                 .actionClip = mopson->actionClip(),
                 .actionClipFrame = mopson->actionClipFrame(),
                 .gagPhase = mopson->duckGagPhase(),
                 .incidentKind = mopson->incidentKind(),
                 .incidentPhase = mopson->incidentPhase()});
        return;
    }
    // Another creature's model: a pose from what every behaviour answers, the facing kept.
    MopsonState state = MopsonState::idle;
    // The checks run in order: a landing behaviour shows landing even when it is airborne, and an
    // airborne one shows flying even when it wants ground motion.
    if (behavior.presentation().landing) {
        state = MopsonState::landing;
    } else if (behavior.isAirborne()) {
        state = MopsonState::flying;
    } else if (behavior.wantsGroundMotion()) {
        state = MopsonState::walking;
    }
    // The facing is kept from the last shown pose, and the walk frame resets to 0 outside walking.
    present({.state = state,
             .facing = shown_.facing,
             .walkFrame = state == MopsonState::walking ? shown_.walkFrame : 0});
}

bool MopsonView::advanceAnimation(double deltaTime) {
    const bool before = blink_.eyesClosed();
    // The blink is told whether the shown state is idle.
    blink_.step(deltaTime, shown_.state == MopsonState::idle);
    // No change to the eyes means no re-present, and false is returned.
    if (blink_.eyesClosed() == before) return false;
    // Re-presenting `shown_` recomputes `eyesClosed` from the blink just stepped.
    present(shown_);
    return true;
}

MopsonModel* MopsonView::hostModel() const {
    // Without a window controller as delegate, or with another creature's model, this returns null
    // and every menu command does nothing.
    auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
    return host ? dynamic_cast<MopsonModel*>(&host->behavior()) : nullptr;
}

template <class Start>
void MopsonView::startFromMenu(Start start) {
    MopsonModel* model = hostModel();
    // The view is updated at once only when the model agrees to start the act.
    if (model && start(*model)) applyBehavior(*model);
}

void MopsonView::inspectGagFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startActionClip(MopsonActionClip::inspect); });
}
void MopsonView::deadpanGagFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startActionClip(MopsonActionClip::deadpan); });
}
void MopsonView::saluteGagFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startActionClip(MopsonActionClip::salute); });
}
void MopsonView::dustBunnyIncidentFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startDustBunnyHunt(); });
}
void MopsonView::suspiciousPixelIncidentFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startIncident(MopsonIncidentKind::suspiciousPixel); });
}
void MopsonView::wetFloorIncidentFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startIncident(MopsonIncidentKind::wetFloor); });
}
void MopsonView::duckGagFromContextMenu() {
    startFromMenu([](MopsonModel& m) { return m.startDuckGag(); });
}

void MopsonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, shown_, QRectF(rect()));
}

void MopsonView::mousePressEvent(QMouseEvent* event) {
    // A left press is reported as the user taking hold before the base class handles the gesture.
    if (event->button() == Qt::LeftButton) GlimmetMicroSceneNotice::userTookHold(*this);
    GlimmetPointerContentView::mousePressEvent(event);
}

}  // namespace glimmets
