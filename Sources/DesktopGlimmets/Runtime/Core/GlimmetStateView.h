#pragma once

#include "Runtime/Core/GlimmetContentView.h"

#include <QPainter>
#include <memory>

namespace glimmets {

// A content view that shows one state of its model and nothing else (no facing, no blink, no clock of its
// own), drawn by a renderer with `draw(painter, state, rect)` kept for the view's life. Members map the
// model to a state and handle the pointer.
template <class State, class Renderer>
class GlimmetStateView : public GlimmetContentView {
public:
    State state() const { return state_; }
    const Renderer& renderer() const { return *renderer_; }

protected:
    explicit GlimmetStateView(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::ClickFocus);
    }

    // Shows the state; repaints only when it changed.
    void showState(State next) {
        if (next == state_) return;
        state_ = next;
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        renderer_->draw(painter, state_, QRectF(rect()));
    }

private:
    std::unique_ptr<Renderer> renderer_;
    State state_{};
};

}  // namespace glimmets
