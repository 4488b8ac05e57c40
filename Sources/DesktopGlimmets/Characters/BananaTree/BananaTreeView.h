#pragma once

#include "Characters/BananaTree/BananaTreeRenderers.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmets {

// The Banana Tree's content view: a 104 × 112 panel showing the tree's state and pickup phase, redrawn
// only when either changes. A press picks the tree up at once (there is nothing to click), and its menu
// is the shared one.
class BananaTreeView final : public GlimmetPointerContentView {
public:
    using HasImage = std::function<bool(const std::string& stem)>;

    struct Figure {
        BananaTreeState state = BananaTreeState::idle;
        BananaTreePickupPhase pickupPhase;

        bool operator==(const Figure&) const = default;
    };

    static constexpr DesktopSize designSize{104, 112};
    static constexpr const char* accessibilityName = "Banana Tree";
    static constexpr const char* accessibilityHelp =
        "Placeable banana source. Monkeys on the same screen reserve pickups from the nearest tree.";

    // The renderer chosen from the application's art.
    BananaTreeView();
    explicit BananaTreeView(std::unique_ptr<BananaTreeRenderer> renderer);
    ~BananaTreeView() override;

    // The pixel-art renderer when "banana-tree-idle" exists, else the placeholder; without a check the
    // loader's is used.
    static std::unique_ptr<BananaTreeRenderer> chooseRenderer(const HasImage& hasImage = {});

    DesktopSize preferredSize() const override { return designSize; }
    // A tree's state and phase; another model by its posture alone.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Figure& figure() const { return figure_; }
    const BananaTreeRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<BananaTreeRenderer> renderer_;
    Figure figure_;
};

}  // namespace glimmets
