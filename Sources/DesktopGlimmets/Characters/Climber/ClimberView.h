#pragma once

#include "Characters/Climber/ClimberRenderers.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <span>

namespace glimmets {

// The spider's content view, 104 × 80 (hatchlings use it at 52 × 40): the model's state, except that a
// rest between two climbs is drawn turned like a climb. A press drags at once; there is no click.
class ClimberView final : public GlimmetPointerContentView {
public:
    using HasImages = std::function<bool(std::span<const std::string> stems)>;
    static constexpr DesktopSize designSize{104, 80};

    ClimberView();
    explicit ClimberView(std::unique_ptr<ClimberRenderer> renderer);
    ~ClimberView() override;

    // The pixel-art renderer when the four spider pictures exist, else the stand-in for good.
    static std::unique_ptr<ClimberRenderer> chooseRenderer(const HasImages& hasImages = {});
    // What a view draws for the model.
    static ClimberState drawnState(const ClimberModel& model);

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;

    ClimberState state() const { return state_; }
    const ClimberRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<ClimberRenderer> renderer_;
    ClimberState state_ = ClimberState::walking;
};

}  // namespace glimmets
