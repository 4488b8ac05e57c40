#pragma once

#include "Characters/Magnet/MagnetRenderers.h"
#include "Runtime/Core/GlimmetStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmets {

// The Magnet's content view: a 104 × 80 panel showing its model's state (no facing, no blink, no clock
// of its own). Every press picks it up at once, so that it pulls the moment it is pressed: a press and
// release in place is a throw at about zero speed, never a click, and no micro-scene hears of it. Its
// context menu is the shared one.
class MagnetView final : public GlimmetStateView<MagnetState, MagnetRenderer, GlimmetPointerContentView> {
public:
    using HasImage = std::function<bool(const std::string& stem)>;

    static constexpr DesktopSize designSize{104, 80};

    // The renderer chosen from the application's art.
    MagnetView();
    explicit MagnetView(std::unique_ptr<MagnetRenderer> renderer);
    ~MagnetView() override;

    // The pixel-art renderer when "magnet-idle" exists (the others fall back to it), else the
    // placeholder; without a check the loader's is used.
    static std::unique_ptr<MagnetRenderer> chooseRenderer(const HasImage& hasImage = {});

    DesktopSize preferredSize() const override { return designSize; }
    // The Magnet's own state; another model shows flying while airborne, else idle.
    void applyBehavior(const GlimmetBehavior& behavior) override;

private:
};

}  // namespace glimmets
