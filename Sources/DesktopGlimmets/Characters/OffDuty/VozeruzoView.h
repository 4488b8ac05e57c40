#pragma once

#include "OffDutyLoungerView.h"
#include "VozeruzoRenderer.h"
#include "Characters/OffDuty/VizudWindowPeekAmbient.h"

#include <memory>
#include <optional>

namespace glimmets {

// Vozeruzo's content view: his pose from VozeruzoModel in a panel that follows the pose (a lounge
// taller than his standing body gives a taller panel; walking and the edge chill keep the base), his
// peek art animated by a VizudWindowPeekAmbient while he peeks over a window, press, drag and throw,
// and a user size kept under "glimmet.user-display-scale.vozeruzo". His context menu is the default
// one, whose "Lounge", "Chill left", "Chill right", "Drink" and "Attach" sections his model's
// capabilities bring. It repaints only when what it copied from the model, or the peek frame, changed.
class VozeruzoView final
    : public OffDutyLoungerFigureView<VozeruzoFigure, VozeruzoRenderer, PlaceholderVozeruzoRenderer> {
public:
    // The renderer chosen from the shipped art, the desktop's reduce-motion setting and the host's
    // preferences.
    VozeruzoView();
    // Tests bring the renderer, the reduce-motion reading and the preferences.
    VozeruzoView(std::unique_ptr<VozeruzoRenderer> renderer, ReduceMotion reduceMotion,
                 PreferencesSuite* preferences = nullptr);
    ~VozeruzoView() override;

    // The sprite renderer when "vozeruzo-idle" exists, else the placeholder; decided once per view.
    static std::unique_ptr<VozeruzoRenderer> chooseRenderer();

    // MARK: GlimmetContentView
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    DesktopSize poseSize() const override;
    PixelArtImageRef peekImage() const override;
};

}  // namespace glimmets
