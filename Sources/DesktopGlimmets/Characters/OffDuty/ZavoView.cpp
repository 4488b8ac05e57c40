/*
 * Builds Zavo's view on the shared off-duty lounger view. It copies what the renderer needs from
 * ZavoModel into a presentation, sizes the panel from the sprite the pose would show, and steps
 * the peek art's hang frame from the ambient clock on each animation tick.
 */
#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

ZavoView::ZavoView()
    : ZavoView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

ZavoView::ZavoView(std::unique_ptr<ZavoRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences)
    : OffDutyLoungerFigureView(ZavoModel::speciesID, std::move(renderer), std::move(reduceMotion), preferences,
                               ZavoTuning::windowPeekAmbientSettings()) {}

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

// MARK: Presentation

void ZavoView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const ZavoModel*>(&behavior);
    // Any behaviour that is not a ZavoModel is ignored and leaves the current presentation as it
    // is.
    if (!model) return;
    Presentation next;
    // The deploy frame is always 0 here; the renderer's chain does not read it.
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
    present(next);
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

PixelArtImageRef ZavoView::peekImage() const {
    if (!presentation_.windowPeek) return nullptr;
    return ZavoWindowPeekArt::image(*presentation_.windowPeek, peekAmbient_.hangFrame());
}

}  // namespace glimmets
