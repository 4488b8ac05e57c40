/*
 * Vozeruzo's content view. The renderer is the sprite one when the idle art exists and the
 * placeholder otherwise. applyBehavior copies the model's state and frame numbers into a
 * Presentation and hands it to present. poseSize grows the panel from the sprite renderer's ready
 * pose image even while the placeholder draws. advanceAnimation steps only the peek ambient, whose
 * hang frame and playing flag choose the peek image.
 */
#include "VozeruzoView.h"

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

VozeruzoView::VozeruzoView()
    : VozeruzoView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

VozeruzoView::VozeruzoView(std::unique_ptr<VozeruzoRenderer> renderer, ReduceMotion reduceMotion,
                           PreferencesSuite* preferences)
    : OffDutyLoungerFigureView(VozeruzoModel::speciesID, std::move(renderer), std::move(reduceMotion), preferences,
                               VozeruzoTuning::windowPeekAmbientSettings()) {
    // Art preparation runs whichever renderer was chosen, because poseSize and peekImage query the
    // sprite renderer's art either way.
    SoftVozeruzoRenderer::prepareArt();
}

VozeruzoView::~VozeruzoView() = default;

std::unique_ptr<VozeruzoRenderer> VozeruzoView::chooseRenderer() {
    // Only the idle still decides the choice; if it exists, the sprite renderer draws.
    return makeArtOrPlaceholder<SoftVozeruzoRenderer, PlaceholderVozeruzoRenderer>({std::string(SoftVozeruzoRenderer::idleStem)});
}

// MARK: Sizes

DesktopSize VozeruzoView::poseSize() const {
    const DesktopSize base = basePanelSize();
    // Whichever renderer draws, the panel follows the art the pose would show once it is ready.
    if (const PixelArtImageRef image = SoftVozeruzoRenderer::poseImage(presentation_.figure)) {
        return SoftVozeruzoRenderer::panelSize(*image, presentation_.figure.state, base);
    }
    return base;
}

// MARK: Presentation

void VozeruzoView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const VozeruzoModel*>(&behavior);
    // A behaviour of another species is ignored, leaving the last presentation in place.
    if (!model) return;
    Presentation next;
    next.figure = {.state = model->state(),
                   .facing = model->facing(),
                   .eyesClosed = model->eyesClosed(),
                   .pokeFrame = model->pokeFrame(),
                   .walkFrame = model->walkFrame(),
                   .drinkFrame = model->drinkFrame(),
                   .edgeChillFrame = model->edgeChillFrame()};
    next.windowPeek = model->windowPeek();
    present(next);
}

bool VozeruzoView::advanceAnimation(double deltaTime) {
    // The hang frame and playing flag are captured before stepping, so any change can be detected.
    const int frame = peekAmbient_.hangFrame();
    const bool playing = peekAmbient_.hangSheetPlaying();
    // Reduced motion goes to the ambient directly; there is no expression clock to gate here.
    peekAmbient_.step(deltaTime, presentation_.windowPeek, reducedMotion());
    // When neither output changed, no repaint is requested and false is returned.
    if (peekAmbient_.hangFrame() == frame && peekAmbient_.hangSheetPlaying() == playing) return false;
    update();
    return true;
}

// MARK: Drawing

PixelArtImageRef VozeruzoView::peekImage() const {
    // Without a peek pose there is no peek image, and the figure itself is drawn.
    if (!presentation_.windowPeek) return nullptr;
    return VozeruzoWindowPeekArt::image(*presentation_.windowPeek, peekAmbient_.hangFrame(),
                                        peekAmbient_.hangSheetPlaying());
}

}  // namespace glimmets
