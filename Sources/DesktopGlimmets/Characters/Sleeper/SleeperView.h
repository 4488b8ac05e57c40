#pragma once

#include "Characters/Sleeper/SleeperRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

namespace glimmets {

// The Sleeper's content view: a 104 × 80 panel showing its model's state. Every press picks it up at
// once: a press and release in place is a throw at about zero speed, never a click, and no micro-scene
// hears of it. Its context menu is the shared one.
class SleeperView final
    : public GlimmetArtStateView<SleeperState, SleeperRenderer, PixelArtSleeperRenderer, PlaceholderSleeperRenderer,
                                 GlimmetPointerContentView, &PixelArtSleeperRenderer::allStems,
                                 std::function<bool(const std::vector<std::string>& stems)>> {
public:
    static constexpr DesktopSize designSize{104, 80};

    // The renderer chosen from the application's art.
    SleeperView();
    explicit SleeperView(std::unique_ptr<SleeperRenderer> renderer);
    ~SleeperView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // The Sleeper's own state; another model shows flying while airborne, else sleeping when its
    // presentation says it has landed, else grabbed.
    void applyBehavior(const GlimmetBehavior& behavior) override;

private:
};

}  // namespace glimmets
