#pragma once

#include "Characters/DinoCostumes/DinoCostumeRenderers.h"
#include "Characters/Walker/WalkerView.h"
#include "Motion/SecondaryMotionPresentationDriver.h"

#include <functional>
#include <optional>
#include <variant>

namespace glimmets {

// The costumes' one view: the blinking walker view at the costume's size, whose hood, head, frill or
// neck sways on a spring driven by the panel's movement on screen.
class DinoCostumeView : public BlinkingWalkerView {
public:
    // Where the view's window stands on the desktop; none while it has no window.
    using WindowOrigin = std::function<std::optional<DesktopPoint>()>;

    DinoCostumeView(const DinoCostumeLook& look, std::unique_ptr<DinoCostumeRenderer> renderer = nullptr,
                    GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning), WindowOrigin windowOrigin = {});

    DesktopSize preferredSize() const override { return look_.size; }
    // Steps the blink and the sway; true when either changed.
    bool advanceAnimation(double deltaTime) override;
    // The costume sways with its window every frame.
    double secondsUntilAnimationChange() const override { return 0; }

    const DinoCostumeLook& look() const { return look_; }
    const DinoCostumeRenderer& dinoRenderer() const { return *dinoRenderer_; }
    // The swing as the driver has it now, and as last drawn.
    DinoSway sway() const;
    DinoSway shownSway() const { return shownSway_; }

protected:
    const WalkerModel* ownModel(const GlimmetBehavior& behavior) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Driver = std::variant<SecondaryMotionPresentationDriver, SecondaryMotionTwoLinkPresentationDriver>;
    static Driver makeDriver(const DinoCostumeDefinition& definition);
    // Without a window the swing returns to rest; entering one restarts its motion history there.
    void windowChanged(std::optional<DesktopPoint> origin);
    std::optional<DesktopPoint> hostOrigin() const;

    const DinoCostumeLook& look_;
    const DinoCostumeRenderer* dinoRenderer_;
    WindowOrigin windowOrigin_;
    Driver driver_;
    bool inWindow_ = false;
    DinoSway shownSway_;
};

// One costume's view type, its look fixed by the type.
template <DinoCostume Costume>
class DinoCostumeViewOf final : public DinoCostumeView {
public:
    explicit DinoCostumeViewOf(std::unique_ptr<DinoCostumeRenderer> renderer = nullptr,
                               GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning),
                               WindowOrigin windowOrigin = {})
        : DinoCostumeView(DinoCostumeLook::of(Costume), std::move(renderer), std::move(blink),
                          std::move(windowOrigin)) {}
};

using DinoHatchlingCostumeView = DinoCostumeViewOf<DinoCostume::hatchling>;
using DinoLongNeckCostumeView = DinoCostumeViewOf<DinoCostume::longNeck>;
using DinoRaptorCostumeView = DinoCostumeViewOf<DinoCostume::raptor>;
using DinoTriceraTotsView = DinoCostumeViewOf<DinoCostume::triceraTots>;
using DinoRexyView = DinoCostumeViewOf<DinoCostume::rexy>;

}  // namespace glimmets
