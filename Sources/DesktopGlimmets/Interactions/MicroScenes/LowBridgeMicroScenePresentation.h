#pragma once

#include "Interactions/MicroScenes/LowBridgePlaceholderArt.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace glimmets {

class GlimmetOverlayPanel;

// Paints its image over the whole view with hard pixels, then the dust puff resting on the bottom of
// the band (54, 0, 72, 42) (view points, y up).
class LowBridgeImageView final : public QWidget {
public:
    static constexpr QRectF dustBand{54, 0, 72, 42};

    LowBridgeImageView();

    QImage image;
    QImage dustImage;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The scene's three click-through panels: the bridge's back, the figure over the walking creature and
// the bridge's front with the dust.
class LowBridgeMicroSceneOverlay {
public:
    LowBridgeMicroSceneOverlay();
    ~LowBridgeMicroSceneOverlay();
    LowBridgeMicroSceneOverlay(const LowBridgeMicroSceneOverlay&) = delete;
    LowBridgeMicroSceneOverlay& operator=(const LowBridgeMicroSceneOverlay&) = delete;

    // Orders the three panels out (back, figure, front) and clears the dust.
    void dismiss();

    GlimmetOverlayPanel& backPanel() const { return back_.panel(); }
    GlimmetOverlayPanel& actorPanel() const { return actor_.panel(); }
    GlimmetOverlayPanel& frontPanel() const { return front_.panel(); }
    LowBridgeImageView& backView() const { return back_.view(); }
    LowBridgeImageView& actorView() const { return actor_.view(); }
    LowBridgeImageView& frontView() const { return front_.view(); }

private:
    MicroSceneViewPanel<LowBridgeImageView> back_;
    MicroSceneViewPanel<LowBridgeImageView> actor_;
    MicroSceneViewPanel<LowBridgeImageView> front_;
};

// Plays the low-bridge scene: walks the acting stick fighter's panel to the right, draws the figure
// over it in the fighter's ink and fades the bridge around it. The coordinator feeds it the progress
// and ends it at its clean-up; whoever starts a crossing records the actor and shows the overlay.
// Main thread only.
class LowBridgeMicroScenePresentation {
public:
    LowBridgeMicroScenePresentation();

    // Nothing unless active with the actor still there.
    void update(double progress);
    // The coordinator's clean-up: the actor's opacity back (when it is still there), the overlay out,
    // the actor forgotten.
    void end();

    // Drawn on first use: most runs never see the scene.
    const LowBridgePlaceholderArt& art() const;
    LowBridgeMicroSceneOverlay& overlay() { return overlay_; }
    GlimmetInteractionParticipant* actor() const { return actor_.get(); }
    StickFighterInk actorInk() const { return actorInk_; }
    const DesktopRect& sceneRect() const { return sceneRect_; }
    DesktopPoint startOrigin() const { return startOrigin_; }
    double originalActorAlpha() const { return originalActorAlpha_; }
    bool isActive() const { return isActive_; }

private:
    friend class MicroSceneTestStarter;

    mutable std::unique_ptr<LowBridgePlaceholderArt> art_;
    LowBridgeMicroSceneOverlay overlay_;
    GlimmetParticipantHandle actor_;
    StickFighterInk actorInk_ = StickFighterInk::black;
    DesktopRect sceneRect_;
    DesktopPoint startOrigin_;
    double originalActorAlpha_ = 1;
    bool isActive_ = false;
};

}  // namespace glimmets
