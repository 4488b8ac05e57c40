/*
 * Builds Vizud's on-screen figure. The constructor picks a sprite or placeholder renderer from the
 * art that exists. applyBehavior copies the model's pose into a Presentation and hands it to
 * present. poseSize sizes the panel from the chair or sheet art whichever renderer draws.
 * advanceAnimation steps the peek expression clock and the peek ambient, and asks for a repaint
 * only when their output moved. peekFace and peekImage turn the current peek pose and clock
 * outputs into the image the base view draws.
 */
#include "VizudView.h"

#include "Characters/OffDuty/VizudModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"

namespace glimmets {

// The reduce-motion lambda queries the shared snapshot every time it is called, so a later change
// of the setting is seen without rebuilding the view.
VizudView::VizudView()
    : VizudView(chooseRenderer(), [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }) {}

VizudView::VizudView(std::unique_ptr<VizudRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences)
    : OffDutyLoungerFigureView(VizudModel::speciesID, std::move(renderer), std::move(reduceMotion), preferences,
                               VizudTuning::windowPeekAmbientSettings()) {
    // The sheets whose layouts size the panel are cut ahead, so that a drink or a throw starts at its size.
    if (dynamic_cast<SoftVizudRenderer*>(renderer_.get())) SoftVizudRenderer::prepareSheets();
}

VizudView::~VizudView() = default;

// Either the idle still or the idle sheet is enough to choose the sprite renderer; only when both
// are absent does the placeholder draw.
std::unique_ptr<VizudRenderer> VizudView::chooseRenderer() {
    if (PixelArt::hasImages({std::string(SoftVizudRenderer::idleStem)}) ||
        PixelArt::hasImages({std::string(SoftVizudRenderer::idleSheetStem)})) {
        return std::make_unique<SoftVizudRenderer>();
    }
    return std::make_unique<PlaceholderVizudRenderer>();
}

// MARK: Sizes

DesktopSize VizudView::poseSize() const {
    const DesktopSize base = basePanelSize();
    const VizudFigure& figure = presentation_.figure;
    // Whichever renderer draws, the panel follows the art the pose would show once it is ready.
    if (const PixelArtImageRef chair = SoftVizudRenderer::readyChairImage(figure)) {
        return SoftVizudRenderer::chairPanelSize(*chair, base);
    }
    // With no chair image ready, a sheet state uses its sheet's panel once that layout is known; a
    // non-sheet state, or a sheet whose layout is not ready, yields nullopt and falls back to the
    // base size.
    return SoftVizudRenderer::sheetPanelSize(figure.state, base).value_or(base);
}

// MARK: Presentation

void VizudView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const VizudModel*>(&behavior);
    // A behaviour of another species is ignored, leaving the last presentation in place.
    if (!model) return;
    Presentation next;
    next.figure = {.state = model->state(),
                   .facing = model->facing(),
                   .eyesClosed = model->eyesClosed(),
                   .idleFrame = model->idleFrame(),
                   .walkFrame = model->walkFrame(),
                   .edgeChillFrame = model->edgeChillFrame(),
                   .pokeFrame = model->pokeFrame(),
                   .lawnChairDeployFrame = model->lawnChairDeployFrame(),
                   .grabbedFrame = model->grabbedFrame(),
                   .thermosDrinkFrame = model->thermosDrinkFrame(),
                   .snowTossFrame = model->snowTossFrame()};
    next.windowPeek = model->windowPeek();
    present(next);
}

bool VizudView::advanceAnimation(double deltaTime) {
    // The three outputs are captured before stepping so that the comparison below can tell whether
    // anything visible changed.
    const WindowPeekExpression expression = peekExpression_.expression();
    const int hangFrame = peekAmbient_.hangFrame();
    const bool topBlink = peekAmbient_.topBlinkVisible();
    const std::optional<WindowPeekPose> pose = presentation_.windowPeek;
    // The expression clock runs only while a peek pose is shown and reduce motion is off.
    const bool active = pose && !reducedMotion();
    peekExpression_.step(deltaTime, active,
                         pose == WindowPeekPose::bottomHang ? WindowPeekExpressionSet::hang : WindowPeekExpressionSet::edge);
    // The ambient is told to hold still whenever the expression clock is inactive, that is, with
    // no peek or with reduced motion on.
    peekAmbient_.step(deltaTime, pose, !active);
    // Returning false when nothing moved spares a repaint on ticks where the peek looks the same.
    if (peekExpression_.expression() == expression && peekAmbient_.hangFrame() == hangFrame &&
        peekAmbient_.topBlinkVisible() == topBlink) {
        return false;
    }
    update();
    return true;
}

// MARK: Drawing

WindowPeekExpression VizudView::peekFace() const {
    const WindowPeekExpression face = peekExpression_.expression();
    // Only the top edge mixes in the ambient blink. For example, a clock blink there while the
    // ambient shows none becomes rest, so the top edge blinks only on the ambient's timing.
    if (presentation_.windowPeek != WindowPeekPose::top) return face;
    if (peekAmbient_.topBlinkVisible()) return WindowPeekExpression::blink;
    return face == WindowPeekExpression::blink ? WindowPeekExpression::rest : face;
}

PixelArtImageRef VizudView::peekImage() const {
    // Without a peek pose there is no peek image, and the base view draws the figure instead.
    if (!presentation_.windowPeek) return nullptr;
    return VizudWindowPeekArt::image(*presentation_.windowPeek, peekFace(), peekAmbient_.hangFrame());
}

}  // namespace glimmets
