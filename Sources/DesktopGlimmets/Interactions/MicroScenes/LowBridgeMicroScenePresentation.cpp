/*
 * Presents the low-bridge scene with back, actor and front panels over one creature. An image view
 * paints its image over the whole view and can add a dust image fitted into a band. Each update
 * samples the timeline, moves the creature along the travel distance from its start origin, fits
 * the actor panel and view over it, and swaps in the pose and dust frames. It then fades both
 * bridge panels to the sampled opacity. End gives the creature its opacity back and clears the
 * state, so updates stop.
 */
#include "Interactions/MicroScenes/LowBridgeMicroScenePresentation.h"

#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Rendering/PixelArtDrawing.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

// Transparent and click-through, so the view neither hides nor catches input for the creature
// under it.
LowBridgeImageView::LowBridgeImageView() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void LowBridgeImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image.isNull()) PixelArt::drawFilling(p, image, QRectF(rect()));
    if (dustImage.isNull()) return;
    MicroScenePanels::pixelExact(p);
    // The band is y-up. It is converted here, then the dust fits inside it keeping its aspect,
    // centred across and standing on the band's bottom. A 30 × 15 dust image in a 60 × 20 band
    // scales by 4/3 to 40 × 20.
    QRectF target = MicroScenePanels::fromBottom(dustBand.x(), dustBand.y(), dustBand.width(), dustBand.height(), height());
    if (dustImage.width() > 0 && dustImage.height() > 0) {
        const double scale = std::min(dustBand.height() / dustImage.height(), dustBand.width() / dustImage.width());
        const double w = dustImage.width() * scale;
        const double h = dustImage.height() * scale;
        target = QRectF(target.x() + (target.width() - w) / 2, target.bottom() - h, w, h);
    }
    PixelArt::drawFilling(p, dustImage, target);
}

LowBridgeMicroSceneOverlay::LowBridgeMicroSceneOverlay() = default;

LowBridgeMicroSceneOverlay::~LowBridgeMicroSceneOverlay() = default;

void LowBridgeMicroSceneOverlay::dismiss() {
    backPanel().orderOut();
    actorPanel().orderOut();
    frontPanel().orderOut();
    // The dust is dropped so a front view shown again does not keep the last puff.
    frontView().dustImage = QImage();
    frontView().update();
}

LowBridgeMicroScenePresentation::LowBridgeMicroScenePresentation() = default;

const LowBridgePlaceholderArt& LowBridgeMicroScenePresentation::art() const {
    if (!art_) art_ = std::make_unique<LowBridgePlaceholderArt>();
    return *art_;
}

void LowBridgeMicroScenePresentation::update(double progress) {
    GlimmetInteractionParticipant* actor = actor_.get();
    if (!isActive_ || !actor) return;
    const LowBridgeMicroSceneSample s = LowBridgeMicroSceneTimeline::sample(progress);

    const DesktopRect before = actor->panelFrame();
    // The creature is nudged by the difference to its target: x advances by the travelled share of
    // the distance, and y is pulled back to the start height.
    actor->nudgeFrame({startOrigin_.x + s.travelProgress * LowBridgeMicroSceneTimeline::travelDistance - before.x,
                       startOrigin_.y - before.y});
    // The frame is read back so the actor panel follows where the creature ended up.
    const DesktopRect after = actor->panelFrame();
    overlay_.actorPanel().setFrame(after);
    // The view is resized to fill the panel, whose size follows the creature.
    overlay_.actorView().setGeometry(0, 0, overlay_.actorPanel().width(), overlay_.actorPanel().height());

    overlay_.actorView().image = art().actors(actorInk_).frame(s.pose);
    overlay_.actorView().update();

    QImage dust;
    // Index 0 picks the first dust frame and any other index the second. No index leaves an empty
    // image, which clears the dust.
    if (s.dustFrameIndex) dust = *s.dustFrameIndex == 0 ? art().dust0 : art().dust1;
    overlay_.frontView().dustImage = dust;
    overlay_.frontView().update();

    // Both bridge panels share one opacity; the actor panel keeps its own.
    overlay_.backPanel().setWindowOpacity(s.bridgeOpacity);
    overlay_.frontPanel().setWindowOpacity(s.bridgeOpacity);
}

void LowBridgeMicroScenePresentation::end() {
    // Opacity recorded at the start is returned only to a creature that still exists.
    if (GlimmetInteractionParticipant* actor = actor_.get()) MicroScenePanels::setAlpha(*actor, originalActorAlpha_);
    overlay_.dismiss();
    actor_ = {};
    isActive_ = false;
    sceneRect_ = {};
}

}  // namespace glimmets
