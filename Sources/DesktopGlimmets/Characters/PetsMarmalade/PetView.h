#pragma once

#include "Characters/PetsMarmalade/PetRenderers.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// Marmalade's content view in a 104 × 80 panel: the model's state, facing and click blink copied in
// (the presenter told only when they change), her clips advanced once per display frame, and a press
// that becomes a drag 4 points out (a shorter press is a click, which makes her blink). A press tells a
// running micro-scene that she is handled directly. Her context menu is the shared one.
class PetView final : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};

    // Without a renderer, the clip renderer over the application's art.
    explicit PetView(std::unique_ptr<PixelArtPetAnimatedRenderer> renderer = {});
    ~PetView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // A cat's own state; another model (never the catalogue's case) reads as sitting once landed, flying
    // while airborne, walking while it wants ground motion, else sitting.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    void apply(PetState state, double facing, bool clickBlink);

    // GlimmetAnimationTicking: true when the drawn frame may have changed.
    bool advanceAnimation(double deltaTime) override;
    double secondsUntilAnimationChange() const override { return presenter_.secondsUntilChange(); }
    // A newly shown cat's first model copy equals the view's initial one; this starts her walk all the same.
    void prepareAnimationForHostShow() override;

    PetState state() const { return state_; }
    double facing() const { return facing_; }
    const PetAnimationPresenter& presenter() const { return presenter_; }
    PixelArtPetAnimatedRenderer& renderer() { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Shown {
        PetState state = PetState::walking;
        double facing = 1;
        bool clickBlink = false;
        bool operator==(const Shown&) const = default;
    };


    PetState state_ = PetState::walking;
    double facing_ = 1;
    Shown stored_;
    PetAnimationPresenter presenter_;
    std::unique_ptr<PixelArtPetAnimatedRenderer> renderer_;
};

}  // namespace glimmets
