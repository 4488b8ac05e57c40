#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimmets {

ZavoView::ZavoView()
    : ZavoView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

ZavoView::ZavoView(std::unique_ptr<ZavoRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderZavoRenderer>()),
      reduceMotion_(reduceMotion ? std::move(reduceMotion) : ReduceMotion([] { return false; })),
      preferences_(preferences),
      peekAmbient_(ZavoTuning::windowPeekAmbientSettings()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ZavoView::~ZavoView() = default;

std::unique_ptr<ZavoRenderer> ZavoView::chooseRenderer() {
    if (PixelArt::hasImages({std::string(SoftZavoRenderer::idleStem)})) return std::make_unique<SoftZavoRenderer>();
    return std::make_unique<PlaceholderZavoRenderer>();
}

GlimmetWindowController* ZavoView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

PreferencesSuite* ZavoView::preferences() const {
    if (preferences_) return preferences_;
    if (GlimmetWindowController* host = controller()) return &host->environment().defaults;
    return nullptr;
}

// MARK: Sizes

DesktopSize ZavoView::poseSize() const {
    PreferencesSuite* defaults = preferences();
    const double pixelScale = defaults ? GlimmetSettings(*defaults).pixelScale() : 1.0;
    const DesktopSize base = GlimmetCharacterPanel::displaySize(designSize, pixelScale);
    // Whichever renderer draws, the panel follows the sprite the pose would show once it is ready.
    if (const PixelArtImageRef image = SoftZavoRenderer::readyImage(presentation_.figure)) {
        return SoftZavoRenderer::panelSize(*image, presentation_.figure.state, base);
    }
    return base;
}

DesktopSize ZavoView::preferredSize() const {
    const DesktopSize pose = poseSize();
    const double scale = userDisplayScale();
    return {pose.width * scale, pose.height * scale};
}

DesktopSize ZavoView::restorationSize() const {
    return GlimmetViewRules::userResizableRestorationSize(designSize, userDisplayScale());
}

GlimmetEdgeInsets ZavoView::contactFrameInsets() const {
    return GlimmetViewRules::defaultContactFrameInsets(preferredSize());
}

double ZavoView::userDisplayScale() const {
    if (!storedUserDisplayScale_) {
        PreferencesSuite* defaults = preferences();
        if (!defaults) return resizeProfile().recommendedScale;
        storedUserDisplayScale_ = GlimmetUserScaleStore::load(ZavoModel::speciesID, resizeProfile(), *defaults);
    }
    return *storedUserDisplayScale_;
}

void ZavoView::setUserDisplayScale(double scale) {
    const GlimmetResizeProfile profile = resizeProfile();
    const double clamped =
        std::clamp(std::isfinite(scale) ? scale : profile.recommendedScale, profile.minimumScale, profile.maximumScale);
    if (std::fabs(clamped - userDisplayScale()) <= scaleChangeTolerance) return;
    GlimmetWindowController* host = controller();
    const std::optional<DesktopRect> before = host ? std::optional(host->panel().frame()) : std::nullopt;
    storedUserDisplayScale_ = clamped;
    if (PreferencesSuite* defaults = preferences()) defaults->set(GlimmetUserScaleStore::key(ZavoModel::speciesID), clamped);
    if (host && before) {
        const DesktopSize preferred = preferredSize();
        const DesktopSize scaled = host->scaledSize(preferred);
        // The bottom centre stays where it was.
        host->applyFrame({before->midX() - scaled.width / 2, before->minY()}, preferred);
        host->persistPosition();
    }
    update();
}

// MARK: Presentation

void ZavoView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const ZavoModel*>(&behavior);
    if (!model) return;
    Presentation next;
    next.figure = {.state = model->state(),
                   .facing = model->facing(),
                   .eyesClosed = model->eyesClosed(),
                   .walkFrame = model->walkFrame(),
                   .pokeFrame = model->pokeFrame(),
                   .lawnChairDeployFrame = 0,
                   .mountainMugFrame = model->mountainMugFrame(),
                   .lunchFrame = model->lunchFrame(),
                   .snowballImpactFrame = model->snowballImpactFrame(),
                   .drinkFrame = model->drinkFrame(),
                   .edgeChillFrame = model->edgeChillFrame()};
    next.windowPeek = model->windowPeek();
    const std::optional<WindowPeekPose> appliedPeek = presentation_.windowPeek;
    if (!GlimmetViewDirty::apply(*this, next, presentation_)) return;
    // A new pose starts its peek animation afresh.
    if (next.windowPeek != appliedPeek) peekAmbient_ = VizudWindowPeekAmbient(ZavoTuning::windowPeekAmbientSettings());
}

bool ZavoView::advanceAnimation(double deltaTime) {
    const int before = peekAmbient_.hangFrame();
    peekAmbient_.step(deltaTime, presentation_.windowPeek, reduceMotion_());
    // Every peek image is chosen by the frame alone.
    if (peekAmbient_.hangFrame() == before) return false;
    update();
    return true;
}

// MARK: Drawing

bool ZavoView::drawWindowPeek(QPainter& painter, WindowPeekPose pose) const {
    const PixelArtImageRef image = ZavoWindowPeekArt::image(pose, peekAmbient_.hangFrame());
    if (!image) return false;
    VuziWindowPeekArt::draw(painter, pose, image, presentation_.figure.facing, QRectF(rect()));
    return true;
}

void ZavoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (presentation_.windowPeek && drawWindowPeek(painter, *presentation_.windowPeek)) return;
    renderer_->draw(painter, presentation_.figure, QRectF(rect()));
}

// MARK: Pointer

void ZavoView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void ZavoView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ZavoView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
