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
class VozeruzoView final : public OffDutyLoungerView {
public:
    // What the view copied from the model; two absent peeks are equal.
    struct Presentation {
        VozeruzoFigure figure;
        std::optional<WindowPeekPose> windowPeek;

        bool operator==(const Presentation&) const = default;
    };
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
    DesktopSize preferredSize() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    const Presentation& presentation() const { return presentation_; }
    const VizudWindowPeekAmbient& peekAmbient() const { return peekAmbient_; }
    const VozeruzoRenderer& renderer() const { return *renderer_; }
    // The panel at the pixel scale before the user's size.
    DesktopSize poseSize() const;
    // The peek image the view would draw now; none without a pose or while it is not ready.
    PixelArtImageRef peekImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<VozeruzoRenderer> renderer_;
    Presentation presentation_;
    VizudWindowPeekAmbient peekAmbient_;
};

}  // namespace glimmets
