#pragma once

#include "Characters/Balloon/BalloonRenderers.h"
#include "Runtime/Core/GlimmetStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace glimmets {

// The Balloon's content view: a 104 × 80 panel showing its model's state. Every press picks it up at
// once, so a press never reports a click. Its context menu is the shared one.
class BalloonView final : public GlimmetStateView<BalloonState, BalloonRenderer, GlimmetPointerContentView> {
public:
    using HasImages = std::function<bool(std::span<const std::string> stems)>;

    static constexpr DesktopSize designSize{104, 80};

    BalloonView();
    explicit BalloonView(std::unique_ptr<BalloonRenderer> renderer);
    ~BalloonView() override;

    // The pixel-art renderer when the three pictures exist, else the placeholder for good.
    static std::unique_ptr<BalloonRenderer> chooseRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override { return designSize; }
    // The Balloon's own state; another model rises while airborne, else rests.
    void applyBehavior(const GlimmetBehavior& behavior) override;

private:
};

}  // namespace glimmets
