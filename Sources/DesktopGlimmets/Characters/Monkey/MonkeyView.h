#pragma once

#include "Characters/Monkey/MonkeyModel.h"
#include "Characters/Monkey/MonkeyRenderer.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Monkey's content view in a 104 × 80 panel: the model's state, hunt phase, banana, facing, blink and
// landing progress, whose frame the presenter chooses and the renderer chosen at creation draws, with the
// falling banana over it. A press becomes a drag after 4 points, from the press point and time; a release
// before that is a click, which never reaches the host: on an eating Monkey it asks for the banana to be
// knocked away (taken up at the hunt's next tick) and shows the Monkey again. It repaints only when what
// it draws changed, and every frame while the Monkey is held.
class MonkeyView final : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr const char* accessibilityName = "Monkey";
    static constexpr const char* accessibilityHelp =
        "Draggable desktop Glimmet. Click the monkey while it eats to drop the banana.";

    struct Presentation {
        MonkeyState state = MonkeyState::idle;
        MonkeyHuntPhase huntPhase;
        bool hasBanana = false;
        MonkeyBananaPresentation bananaPresentation;
        double facing = 1;
        bool eyesClosed = false;
        double landingProgress = 0;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists; without a lookup the falling
    // banana comes from the pixel-art loader.
    explicit MonkeyView(std::unique_ptr<MonkeyRenderer> renderer = {},
                        MonkeyFallingBanana::ReadyImage bananaImage = {});
    ~MonkeyView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // Only a Monkey model is shown (and kept for clicks); any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;
    double secondsUntilAnimationChange() const override { return presenter_.secondsUntilChange(); }
    void prepareAnimationForHostShow() override;

    const Presentation& presentation() const { return shown_; }
    MonkeyAnimationPresenter::Presentation framePresentation() const { return presenter_.presentation(); }
    const MonkeyRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool differsFrom(const MonkeyModel& monkey) const;
    void knockBanana();

    std::unique_ptr<MonkeyRenderer> renderer_;
    MonkeyFallingBanana::ReadyImage bananaImage_;
    MonkeyAnimationPresenter presenter_;
    Presentation shown_;
    // The model last applied; its host owns it for as long as this view is its content.
    MonkeyModel* model_ = nullptr;
};

}  // namespace glimmets
