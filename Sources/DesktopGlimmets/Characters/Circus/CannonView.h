#pragma once

#include "Characters/Circus/CannonRenderers.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace glimmets {

// The circus cannon's content view: a 104 × 80 panel drawing the cannon's presentation, redrawn only when
// it changes. A press becomes a drag once the pointer travels 4 points (a gentle throw: 0.55 of the
// pointer's speed, at most 520 pt/s); released before that it is a click, which reaches the host only
// while the cannon is loaded and waiting. Its menu is the cannon's own ("Rotate", "Launch Clown").
class CannonView final : public GlimmetPointerContentView {
public:
    using HasImages = std::function<bool(std::span<const std::string> stems)>;

    static constexpr DesktopSize designSize{104, 80};
    static constexpr ThrowTuning throwTuning{0.12, 520, 0.55};
    static constexpr const char* accessibilityName = "Cannon";
    static constexpr const char* accessibilityHelp =
        "Circus human-cannonball launcher. Drag to carry; it falls to the floor on release unless Free Place is "
        "on. Drag a Clown onto it to load; right-click Rotate to face left or right; click when loaded or "
        "right-click Launch Clown to fire.";

    CannonView();
    explicit CannonView(std::unique_ptr<CannonRenderer> renderer);
    ~CannonView() override;

    // The pixel-art renderer when the three pictures exist, else the placeholder for good.
    static std::unique_ptr<CannonRenderer> chooseRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override { return designSize; }
    // A cannon's presentation; another model's placement from what every behaviour answers.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const CannonPresentation& presentation() const { return presentation_; }
    const CannonRenderer& renderer() const { return *renderer_; }
    // A click now would fire: the view shows a cannon model that is loaded and waiting.
    bool acceptsClick() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPresentation(const CannonPresentation& next);

    std::unique_ptr<CannonRenderer> renderer_;
    CannonPresentation presentation_;
    // The last behaviour applied was a cannon; only then can a click fire.
    bool showsCannonModel_ = false;
};

}  // namespace glimmets
