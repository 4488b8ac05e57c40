/*
 * Drives the costume's sway from where its window stands. Each animation step reads the window
 * origin and resets or reseeds the spring driver when the view gains or loses a window. It then
 * advances the driver by that origin and the elapsed time, and repaints only when the resulting
 * sway differs from the one last drawn. The driver is one- or two-link according to the costume's
 * definition, and its state is read back as a DinoSway for painting.
 */
#include "Characters/DinoCostumes/DinoCostumeView.h"

#include "Motion/MotionMath.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QPainter>

namespace glimmets {

DinoCostumeView::DinoCostumeView(const DinoCostumeLook& look, std::unique_ptr<DinoCostumeRenderer> renderer,
                                 GlimmetAmbientBlink blink, WindowOrigin windowOrigin)
    : BlinkingWalkerView(renderer ? std::move(renderer) : chooseDinoCostumeRenderer(look), WalkerViewStyle{},
                         std::move(blink)),
      look_(look),
      dinoRenderer_(static_cast<const DinoCostumeRenderer*>(&this->renderer())),
      windowOrigin_(windowOrigin ? std::move(windowOrigin) : [this] { return hostOrigin(); }),
      driver_(makeDriver(look.definition())) {
    // Starts at the driver's initial swing, so a later repaint happens only on a real change.
    shownSway_ = sway();
}

DinoCostumeView::Driver DinoCostumeView::makeDriver(const DinoCostumeDefinition& definition) {
    if (definition.secondaryMotionTwoLinkProfile) {
        return SecondaryMotionTwoLinkPresentationDriver(*definition.secondaryMotionTwoLinkProfile,
                                                        definition.secondaryMotionProjection);
    }
    return SecondaryMotionPresentationDriver(definition.secondaryMotionProfile, definition.secondaryMotionProjection);
}

std::optional<DesktopPoint> DinoCostumeView::hostOrigin() const {
    const auto* host = dynamic_cast<const GlimmetWindowController*>(glimmetDelegate());
    if (!host) return std::nullopt;
    return host->panelFrame().origin();
}

DinoSway DinoCostumeView::sway() const {
    return std::visit(
        [](const auto& driver) {
            const auto& state = driver.state();
            if constexpr (std::is_same_v<std::decay_t<decltype(state)>, SecondaryMotionTwoLinkState>) {
                return DinoSway{state.parent.angle, state.child.angle};
            } else {
                return DinoSway{state.angle, 0};
            }
        },
        driver_);
}

const WalkerModel* DinoCostumeView::ownModel(const GlimmetBehavior& behavior) const {
    const auto* model = dynamic_cast<const DinoCostumeModel*>(&behavior);
    // A model of another costume is refused, so a view never shows a different costume's model.
    return model && model->definition().costume == look_.costume ? model : nullptr;
}

void DinoCostumeView::windowChanged(std::optional<DesktopPoint> origin) {
    inWindow_ = origin.has_value();
    std::visit(
        [&](auto& driver) {
            if (!origin) {
                driver.reset(std::nullopt);
            } else {
                // A non-finite origin reseeds with none rather than feeding the spring an unusable
                // position.
                driver.reseedOwnerOrigin(motion::isFinite(*origin) ? origin : std::nullopt);
            }
        },
        driver_);
}

bool DinoCostumeView::advanceAnimation(double deltaTime) {
    const bool blinkChanged = BlinkingWalkerView::advanceAnimation(deltaTime);
    const std::optional<DesktopPoint> origin = windowOrigin_();
    if (origin.has_value() != inWindow_) windowChanged(origin);
    // Without a window the driver advances with (0, 0) as the owner; windowChanged has already
    // reset it toward rest.
    const DesktopPoint owner = origin.value_or(DesktopPoint{0, 0});
    const bool swayChanged = std::visit([&](auto& driver) { return driver.advance(owner, deltaTime); }, driver_);
    // Returns true whenever the driver reports a change, though update() runs only when the sway
    // itself differs from the one shown.
    if (!swayChanged) return blinkChanged;
    const DinoSway now = sway();
    if (now != shownSway_) {
        shownSway_ = now;
        update();
    }
    return true;
}

void DinoCostumeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    dinoRenderer_->draw(painter, presentation(), shownSway_, QRectF(rect()));
}

}  // namespace glimmets
