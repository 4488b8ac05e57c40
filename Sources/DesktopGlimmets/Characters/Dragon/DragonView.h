#pragma once

#include "Characters/Dragon/DragonRenderer.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Dragon's content view in a 104 × 80 panel from egg to adult: the model's displayed stage and facing,
// drawn by the renderer chosen when the view is made. A press moved 4 points or more drags it from the
// press point; a press released sooner pokes the model itself (cracking and hatching the egg, making the
// baby blink) and shows the new stage at once, without the host's click reaction. It repaints only when
// what it draws changed.
class DragonView final : public GlimmetPointerContentView {
public:
    struct Presentation {
        DragonState state = DragonState::egg;
        double facing = 1;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists.
    explicit DragonView(std::unique_ptr<DragonRenderer> renderer = {});
    ~DragonView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Keeps a Dragon model as the target of clicks and shows its displayed stage; ignores other models.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    const DragonRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void poke();

    std::unique_ptr<DragonRenderer> renderer_;
    // The host owns the model and this view together and drops them together.
    DragonModel* model_ = nullptr;
    Presentation presentation_;
};

}  // namespace glimmets
