#pragma once

#include "Characters/Rooster/RoosterRenderer.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>
#include <string_view>

namespace glimmets {

// The Rooster's content view in a 104 × 80 panel: the model copied into a presentation after every step
// (repainted only when it changed), the run cycle's clock driven once per display frame, a press that
// becomes a drag 4 points out (a click reports nothing: the rooster has no click reaction) and the three
// commands of its context menu. The model is the host's; the view keeps it only to drive the clock.
class RoosterView final : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr std::string_view accessibilityHelp =
        "Dovo Vavo Daduvav Rooster. Right-click Run in place, Dawn protocol, or Tactical feed bucket for "
        "signature gags.";

    // Without a renderer the pixel-art one over the process's art.
    explicit RoosterView(std::unique_ptr<RoosterRenderer> renderer = {});
    ~RoosterView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Only a Rooster model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    const RoosterPresentation& presentation() const { return presentation_; }

    // GlimmetAnimationTicking: advances a running rooster's run clock; true when its frame changed.
    bool advanceAnimation(double deltaTime) override;
    // Only running in place animates between the model's steps.
    double secondsUntilAnimationChange() const override;
    void prepareAnimationForHostShow() override;

    // The context menu's commands; each does nothing without a model.
    void toggleRunInPlaceFromContextMenu();
    void dawnProtocolFromContextMenu();
    void feedBucketGagFromContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void reapplyModel();

    std::unique_ptr<RoosterRenderer> renderer_;
    RoosterModel* model_ = nullptr;  // the host's, set by every applyBehavior
    RoosterPresentation presentation_;
};

}  // namespace glimmets
