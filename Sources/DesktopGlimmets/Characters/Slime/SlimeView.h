#pragma once

#include "Characters/Slime/SlimeRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>

namespace glimmets {

// The Slime's content view, 104 × 80. A press becomes a drag once the pointer is 4 points away; a release
// before that is a click that never reaches the host: it goes to the clicked hook, which pokes the model
// (the second click in a row clears the stains).
class SlimeView final
    : public GlimmetArtStateView<SlimeState, SlimeRenderer, PixelArtSlimeRenderer, PlaceholderSlimeRenderer,
                                 GlimmetPointerContentView, &PixelArtSlimeRenderer::bodyStems,
                                 std::function<bool(const std::vector<std::string>& stems)>> {
public:
    static constexpr DesktopSize designSize{104, 80};

    // The renderer chosen from the application's art.
    SlimeView();
    explicit SlimeView(std::unique_ptr<SlimeRenderer> renderer);
    ~SlimeView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // The Slime's own state; another model shows idle when landed, else airborne while airborne.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // Runs for every click without a drag.
    void setClicked(std::function<void()> hook) { clicked_ = std::move(hook); }

private:
    std::function<void()> clicked_;
};

}  // namespace glimmets
