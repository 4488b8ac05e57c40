#pragma once

#include "Characters/BananaOwl/BananaOwlRenderer.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Banana Owl's content view in a 104 × 80 panel: its state, facing, walk frame and cake piece from the
// model, drawn by the renderer chosen when the view is made. A press becomes a drag after 4 points, starting
// from the press point and time; a release before that is a click, which the view hands to the model's
// poke() itself and shows at once when the owl changed. It repaints only when what it draws changed.
class BananaOwlView final : public GlimmetPointerContentView {
public:
    struct Presentation {
        BananaOwlState state = BananaOwlState::idle;
        double facing = 1;
        int walkFrame = 0;
        BananaOwlCakePiece cakePiece;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists.
    explicit BananaOwlView(std::unique_ptr<BananaOwlRenderer> renderer = {});
    ~BananaOwlView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Only a Banana Owl model is shown (and kept for clicks); any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const Presentation& next);

    const Presentation& presentation() const { return presentation_; }
    const BananaOwlRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void poke();

    std::unique_ptr<BananaOwlRenderer> renderer_;
    Presentation presentation_;
    // The model last applied; its host owns it for as long as this view is its content.
    BananaOwlModel* model_ = nullptr;
};

}  // namespace glimmets
