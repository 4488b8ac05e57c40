#pragma once

#include "Characters/Ruzara/RuzaraRenderer.h"
#include "Characters/Ruzara/RuzaraWindowPeekGag.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// The peek image for a pose, an expression and a gag, and each pose's base image.
namespace RuzaraWindowPeekArt {

std::string stem(WindowPeekPose pose, WindowPeekExpression expression, RuzaraWindowPeekGag gag);
std::string baseStem(WindowPeekPose pose);
// Every peek image, for the art checks.
const std::vector<std::string>& allStems();

}  // namespace RuzaraWindowPeekArt

// Ruzara's content view in a 160 × 80 panel (taller while held): what it draws copied from his model
// after every step and repainted only when it changed; his own blink, and the peek face and gag clocks
// while he peeks over a window; the eyes toward the pointer while he stands idle; press, drag and throw;
// and the commands of his "Conjure" menu.
class RuzaraView final : public GlimmetPointerContentView,
                         public GlimmetAnimationTicking,
                         public GlimmetInteractiveEyeTracking {
public:
    using ReduceMotion = std::function<bool()>;
    using RandomUnit = std::function<double()>;
    static constexpr DesktopSize designSize{160, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // Everything the view draws; equal values draw the same.
    struct Presentation {
        RuzaraDrawContext figure;
        std::optional<WindowPeekPose> windowPeek;
        WindowPeekExpression windowPeekExpression = WindowPeekExpression::rest;
        RuzaraWindowPeekGag windowPeekGag;

        bool operator==(const Presentation&) const = default;
    };

    // The pixel-art renderer when his four state frames exist (their frames then start loading in the
    // background), else the placeholder.
    static std::unique_ptr<RuzaraRenderer> defaultRenderer();

    // Without arguments: the default renderer, the desktop's reduce-motion setting, the system's draws.
    explicit RuzaraView(std::unique_ptr<RuzaraRenderer> renderer = nullptr, ReduceMotion reduceMotion = nullptr,
                        RandomUnit randomUnit = nullptr, GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~RuzaraView() override;

    // MARK: GlimmetContentView
    DesktopSize preferredSize() const override;
    GlimmetEdgeInsets contactFrameInsets() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    // MARK: GlimmetInteractiveEyeTracking
    bool supportsInteractiveEyeKit() const override { return renderer_->supportsInteractiveEyeKit(); }
    void applyInteractiveEyeGaze(GlimmetInteractiveEyeGaze gaze) override;

    // The "Conjure" command: -1 any object but the last, 0...11 that object. True when the model took it
    // (the view then shows its first frame at once).
    bool conjureFromContextMenu(int rawValue);

    const Presentation& presentation() const { return shown_; }
    const RuzaraRenderer& renderer() const { return *renderer_; }
    const RuzaraWindowPeekGagClock& peekGag() const { return peekGag_; }
    const WindowPeekExpressionClock& peekExpression() const { return peekExpression_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RuzaraModel* hostModel() const;
    // The peek, eyes, expression and gag for a state, from the model and the clocks.
    void derivePeek(Presentation& next) const;
    void commit(Presentation next);
    bool drawWindowPeek(QPainter& painter) const;

    std::unique_ptr<RuzaraRenderer> renderer_;
    ReduceMotion reduceMotion_;
    RandomUnit randomUnit_;
    GlimmetAmbientBlink blink_;
    WindowPeekExpressionClock peekExpression_;
    RuzaraWindowPeekGagClock peekGag_;
    const RuzaraModel* model_ = nullptr;  // the model last applied; the host outlives the view
    Presentation shown_;
};

}  // namespace glimmets
