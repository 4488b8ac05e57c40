#pragma once

#include "Interactions/MicroScenes/HeroBossPlaceholderArt.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <memory>

namespace glimmets {

class GlimmetOverlayPanel;
class HeroBossActorView;
class HeroBossEffectView;

// The fight's three click-through panels: one over each fighter's creature and one over the whole scene
// area for the health bars and hit effects.
class HeroBossMicroSceneOverlay {
public:
    HeroBossMicroSceneOverlay();
    ~HeroBossMicroSceneOverlay();
    HeroBossMicroSceneOverlay(const HeroBossMicroSceneOverlay&) = delete;
    HeroBossMicroSceneOverlay& operator=(const HeroBossMicroSceneOverlay&) = delete;

    // Orders the three panels out, clears the effect and forgets the scene area.
    void dismiss();

    GlimmetOverlayPanel& heroPanel() const { return hero_.panel(); }
    GlimmetOverlayPanel& bossPanel() const { return boss_.panel(); }
    GlimmetOverlayPanel& effectPanel() const { return effect_.panel(); }
    HeroBossActorView& heroView() const { return hero_.view(); }
    HeroBossActorView& bossView() const { return boss_.view(); }
    HeroBossEffectView& effectView() const { return effect_.view(); }

    DesktopRect sceneRect;

private:
    MicroSceneViewPanel<HeroBossActorView> hero_;
    MicroSceneViewPanel<HeroBossActorView> boss_;
    MicroSceneViewPanel<HeroBossEffectView> effect_;
};

// Shows the hero-versus-boss scene: two stick fighters drawn over the two creatures, which it walks
// along the fight, and the health bars and hits over the scene area. The coordinator feeds it the
// scene's progress every frame and dismisses it at the end, which gives the creatures their opacity
// back. Whoever starts a scene records the fighters and shows the overlay. Main thread only.
class HeroBossMicroScenePresentation {
public:
    HeroBossMicroScenePresentation();

    // Nothing unless active with both fighters still there.
    void update(double progress);
    void dismiss();

    // Drawn when first asked for (a fight shows), not when the application starts: most sessions see none.
    const HeroBossPlaceholderArt& art() const;
    HeroBossMicroSceneOverlay& overlay() { return overlay_; }
    GlimmetInteractionParticipant* hero() const { return hero_.get(); }
    GlimmetInteractionParticipant* boss() const { return boss_.get(); }
    const DesktopRect& sceneRect() const { return sceneRect_; }
    DesktopPoint heroStartOrigin() const { return heroStartOrigin_; }
    DesktopPoint bossStartOrigin() const { return bossStartOrigin_; }
    // 1 when the boss stands to the hero's right.
    double heroFacing() const { return heroFacing_; }
    double originalHeroAlpha() const { return originalHeroAlpha_; }
    double originalBossAlpha() const { return originalBossAlpha_; }
    bool isActive() const { return isActive_; }

private:
    friend class MicroSceneTestStarter;

    mutable std::unique_ptr<HeroBossPlaceholderArt> art_;
    HeroBossMicroSceneOverlay overlay_;
    GlimmetParticipantHandle hero_;
    GlimmetParticipantHandle boss_;
    DesktopRect sceneRect_;
    DesktopPoint heroStartOrigin_;
    DesktopPoint bossStartOrigin_;
    double heroFacing_ = 1;
    double originalHeroAlpha_ = 1;
    double originalBossAlpha_ = 1;
    bool isActive_ = false;
};

}  // namespace glimmets
