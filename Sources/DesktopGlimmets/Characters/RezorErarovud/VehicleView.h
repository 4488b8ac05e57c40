#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QRectF;

namespace glimmets {

// What the Rezor Erarovud vehicles' views (Dedaz, the Raridoz Ova) share: a uniform pixel scale (35/26 of
// the design at the large pixel-scale setting) and a press that starts the drag at once, so a click is a
// drag of no length released at the estimated velocity; the press first tells a running micro-scene.
class VehicleContentView : public GlimmetContentView {
public:
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override;

protected:
    VehicleContentView();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
};

// What a vehicle's view draws; compared field by field so that only visible changes repaint.
template <class State>
struct VehiclePresentation {
    State state = State::idle;
    double facing = -1;
    bool showsRideComposite = false;

    bool operator==(const VehiclePresentation&) const = default;
};

// A vehicle's view over its own model and renderer. Another model's state is read from what every
// behaviour answers (airborne flies, else a landing lands), with the facing kept and no passenger.
template <class Model, class Renderer>
class VehicleView : public VehicleContentView {
public:
    using State = decltype(std::declval<const Model&>().state());
    using Presentation = VehiclePresentation<State>;

    void applyBehavior(const GlimmetBehavior& behavior) override {
        if (const auto* model = dynamic_cast<const Model*>(&behavior)) {
            apply(model->state(), model->facing(), model->showsRideComposite());
            return;
        }
        State state = State::idle;
        if (behavior.isAirborne()) {
            state = State::flying;
        } else if (behavior.presentation().landing) {
            state = State::landing;
        }
        apply(state, presentation_.facing, false);
    }
    // Stores the values and schedules a repaint when any of them changed.
    void apply(State state, double facing, bool showsRideComposite) {
        if (GlimmetViewDirty::apply(*this, Presentation{state, facing, showsRideComposite}, stored_)) {
            presentation_ = stored_;
        }
    }

    const Presentation& presentation() const { return presentation_; }
    const Renderer& renderer() const { return *renderer_; }

protected:
    explicit VehicleView(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

    void drawPresentation(QPainter& painter, const QRectF& rect) const {
        renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.showsRideComposite, rect);
    }

private:
    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
    Presentation stored_;
};

}  // namespace glimmets
