#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

ZavoView::ZavoView()
    : ZavoView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

ZavoView::ZavoView(std::unique_ptr<ZavoRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences)
    : OffDutyLoungerView(ZavoModel::speciesID, std::move(reduceMotion), preferences),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderZavoRenderer>()),
      peekAmbient_(ZavoTuning::windowPeekAmbientSettings()) {}

ZavoView::~ZavoView() = default;

std::unique_ptr<ZavoRenderer> ZavoView::chooseRenderer() {
    return makeArtOrPlaceholder<SoftZavoRenderer, PlaceholderZavoRenderer>({std::string(SoftZavoRenderer::idleStem)});
}

// MARK: Sizes

DesktopSize ZavoView::poseSize() const {
    const DesktopSize base = basePanelSize();
    // Whichever renderer draws, the panel follows the sprite the pose would show once it is ready.
    if (const PixelArtImageRef image = SoftZavoRenderer::readyImage(presentation_.figure)) {
        return SoftZavoRenderer::panelSize(*image, presentation_.figure.state, base);
    }
    return base;
}

DesktopSize ZavoView::preferredSize() const { return userScaled(poseSize()); }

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
    peekAmbient_.step(deltaTime, presentation_.windowPeek, reducedMotion());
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

}  // namespace glimmets
