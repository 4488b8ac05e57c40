#include "VozeruzoView.h"

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

VozeruzoView::VozeruzoView()
    : VozeruzoView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

VozeruzoView::VozeruzoView(std::unique_ptr<VozeruzoRenderer> renderer, ReduceMotion reduceMotion,
                           PreferencesSuite* preferences)
    : OffDutyLoungerView(VozeruzoModel::speciesID, std::move(reduceMotion), preferences),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderVozeruzoRenderer>()),
      peekAmbient_(VozeruzoTuning::windowPeekAmbientSettings()) {
    SoftVozeruzoRenderer::prepareArt();
}

VozeruzoView::~VozeruzoView() = default;

std::unique_ptr<VozeruzoRenderer> VozeruzoView::chooseRenderer() {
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

DesktopSize VozeruzoView::preferredSize() const { return userScaled(poseSize()); }

// MARK: Presentation

void VozeruzoView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const VozeruzoModel*>(&behavior);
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
    const std::optional<WindowPeekPose> appliedPeek = presentation_.windowPeek;
    if (!GlimmetViewDirty::apply(*this, next, presentation_)) return;
    // A new pose starts its peek animation afresh.
    if (next.windowPeek != appliedPeek) peekAmbient_ = VizudWindowPeekAmbient(VozeruzoTuning::windowPeekAmbientSettings());
}

bool VozeruzoView::advanceAnimation(double deltaTime) {
    const int frame = peekAmbient_.hangFrame();
    const bool playing = peekAmbient_.hangSheetPlaying();
    peekAmbient_.step(deltaTime, presentation_.windowPeek, reducedMotion());
    if (peekAmbient_.hangFrame() == frame && peekAmbient_.hangSheetPlaying() == playing) return false;
    update();
    return true;
}

// MARK: Drawing

PixelArtImageRef VozeruzoView::peekImage() const {
    if (!presentation_.windowPeek) return nullptr;
    return VozeruzoWindowPeekArt::image(*presentation_.windowPeek, peekAmbient_.hangFrame(),
                                        peekAmbient_.hangSheetPlaying());
}

void VozeruzoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A peek image not ready yet: the pose is drawn for this frame while the art is prepared.
    if (const PixelArtImageRef image = peekImage()) {
        VuziWindowPeekArt::draw(painter, *presentation_.windowPeek, image, presentation_.figure.facing, QRectF(rect()));
        return;
    }
    renderer_->draw(painter, presentation_.figure, QRectF(rect()));
}

}  // namespace glimmets
