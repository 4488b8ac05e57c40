#pragma once

#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

class GlimmetWindowController;

// How a walker's view handles presses: its table row.
struct WalkerViewStyle {
    // gated: the drag begins 4 points from the press and a release before that is a click;
    // dragAtPress: the drag begins at the press and no click is ever reported.
    using Press = GlimmetPointerGesture::Mode;
    // When a running micro-scene hears that the user took hold of the creature.
    enum class MicroSceneNotice { atPress, atDragStart, never };

    Press press = Press::gated;
    MicroSceneNotice microSceneNotice = MicroSceneNotice::atPress;
    // Given another creature's model, the walk frame shown is kept in every state (else only while walking).
    bool foreignKeepsWalkFrame = false;
    // The eyes come from the model alone: its own idle blink as well as its click blink.
    bool eyesFromModel = false;
};

// The content view every plain walker shares: 104 × 80 points, the model's state, facing, click eyes,
// sip and walk frame copied after every step and repainted only when they changed, and the press turned
// into a drag, a throw or a click for the host. Members bring their model type, style and renderer.
class WalkerView : public GlimmetPointerContentView {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    ~WalkerView() override;

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const WalkerPresentation& presentation() const { return shown_; }
    const WalkerRenderer& renderer() const { return *renderer_; }
    const WalkerViewStyle& style() const { return style_; }

protected:
    WalkerView(std::unique_ptr<WalkerRenderer> renderer, WalkerViewStyle style);

    // The member's own model behind the host's behaviour, if it is one.
    virtual const WalkerModel* ownModel(const GlimmetBehavior& behavior) const = 0;
    // Whether the ambient blink has the eyes shut now; never for a view without one.
    virtual bool ambientEyesClosed() const { return false; }

    // Shows the state again with the eyes worked out afresh; true when that repainted.
    // A pose (posing) keeps the eyes open.
    bool present(WalkerState state, double facing, int walkFrame, bool sipping, bool posing = false,
                 int poseFrame = 0);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<WalkerRenderer> renderer_;
    WalkerViewStyle style_;
    WalkerPresentation shown_;
    bool clickEyesClosed_ = false;
};

// A walker's view with its own ambient blink, which closes the eyes only while the creature idles.
class BlinkingWalkerView : public WalkerView, public GlimmetAnimationTicking {
public:
    // Steps the blink (held open while not idle or while posing); true when it opened or closed the eyes.
    bool advanceAnimation(double deltaTime) override;
    double secondsUntilAnimationChange() const override;

protected:
    BlinkingWalkerView(std::unique_ptr<WalkerRenderer> renderer, WalkerViewStyle style, GlimmetAmbientBlink blink)
        : WalkerView(std::move(renderer), style), blink_(std::move(blink)) {}

    bool ambientEyesClosed() const override { return blink_.eyesClosed(); }

private:
    GlimmetAmbientBlink blink_;
};

// A member's view over its own model class and renderers.
template <class Base, class Model, class PixelArtRenderer, class PlaceholderRenderer>
class WalkerViewOf : public Base {
public:
    // The pixel-art renderer when the member's four state frames exist, else its placeholder.
    static std::unique_ptr<WalkerRenderer> chooseRenderer(const WalkerArt& art = WalkerArt::shared()) {
        return chooseWalkerRenderer<PixelArtRenderer, PlaceholderRenderer>(art);
    }

protected:
    using Base::Base;
    // The renderer a test brings, else the chosen one.
    static std::unique_ptr<WalkerRenderer> givenOrChosen(std::unique_ptr<WalkerRenderer> renderer) {
        return renderer ? std::move(renderer) : chooseRenderer();
    }
    const WalkerModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const Model*>(&behavior);
    }
};

}  // namespace glimmets
