#pragma once

#include "Characters/Astronomer/AstronomerRenderers.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <QString>

#include <functional>
#include <memory>

namespace glimmets {

// The Astronomer's content view: a 220 × 100 panel with the telescope and the figure, the model's state,
// facing, eyes and offset copied after every step. It repaints when those change and, in the animated
// states, on every apply (never under reduced motion, which also holds every loop on its first frame).
// The drag begins at the press; there is no click. One image element for assistive technology, whose
// value speaks the state.
class AstronomerView final : public GlimmetPointerContentView {
public:
    static constexpr DesktopSize designSize{220, 100};
    using ReduceMotion = std::function<bool()>;
    using Uptime = std::function<double()>;

    // Without a renderer the view chooses one from the art that exists; without readings, the desktop's
    // reduce-motion setting and the process's uptime.
    explicit AstronomerView(std::unique_ptr<AstronomerRenderer> renderer = {}, ReduceMotion reduceMotion = {},
                            Uptime uptime = {});
    ~AstronomerView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // Only an Astronomer model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when a repaint was scheduled.
    bool apply(const AstronomerPresentation& next);

    const AstronomerPresentation& presentation() const { return shown_; }
    const AstronomerRenderer& renderer() const { return *renderer_; }
    // The phase the loops are drawn at: the uptime, or 0 under reduced motion.
    double animationPhase() const;

    static bool isAnimated(AstronomerState state);
    // The spoken text of a state.
    static QString stateText(AstronomerState state);
    static QString labelText();
    static QString helpText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<AstronomerRenderer> renderer_;
    ReduceMotion reduceMotion_;
    Uptime uptime_;
    AstronomerPresentation shown_;
};

}  // namespace glimmets
