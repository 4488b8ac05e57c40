#pragma once

#include "OffDutyLoungerView.h"
#include "ZavoRenderer.h"
#include "Characters/OffDuty/VizudWindowPeekAmbient.h"

#include <memory>
#include <optional>

namespace glimmets {

// Zavo's content view: his pose from ZavoModel, a panel that grows for taller or wider poses (the
// edge chill keeps its base size), his own peek art animated by a VizudWindowPeekAmbient while he
// peeks over a window, press, drag and throw, and a user size kept under
// "glimmet.user-display-scale.zavo". His context menu is the default one, whose "Lounge", "Chill
// left", "Chill right", "Drink" and "Attach" sections his model's capabilities bring. It repaints only
// when what it copied from the model, or the peek clock's frame, changed.
class ZavoView final : public OffDutyLoungerFigureView<ZavoFigure, ZavoRenderer, PlaceholderZavoRenderer> {
public:
    // The renderer chosen from the shipped art, the desktop's reduce-motion setting, and the host's
    // preferences.
    ZavoView();
    // Tests bring the renderer, the reduce-motion reading and the preferences.
    ZavoView(std::unique_ptr<ZavoRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences = nullptr);
    ~ZavoView() override;

    // The sprite renderer when "zavo-idle" exists, else the placeholder; decided once per view.
    static std::unique_ptr<ZavoRenderer> chooseRenderer();

    // MARK: GlimmetContentView
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    // The panel at the pixel scale before the user's size: 104 × 80, or larger for a pose whose
    // ready image is taller or wider than the standing pose.
    DesktopSize poseSize() const override;
    PixelArtImageRef peekImage() const override;
};

}  // namespace glimmets
