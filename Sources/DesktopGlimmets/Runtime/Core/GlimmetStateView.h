#pragma once

#include "Runtime/Core/GlimmetContentView.h"

#include <QPainter>
#include <memory>
#include <utility>

namespace glimmets {

// A content view that shows one state of its model and nothing else (no facing, no blink, no clock of its
// own), drawn by a renderer with `draw(painter, state, rect)` kept for the view's life. Members map the
// model to a state; the pointer is the base view's (a pointer content view hands it to the host).
template <class State, class Renderer, class Base = GlimmetContentView>
class GlimmetStateView : public Base {
public:
    State state() const { return state_; }
    const Renderer& renderer() const { return *renderer_; }

protected:
    template <class... BaseArguments>
    explicit GlimmetStateView(std::unique_ptr<Renderer> renderer, BaseArguments&&... baseArguments)
        : Base(std::forward<BaseArguments>(baseArguments)...), renderer_(std::move(renderer)) {
        this->setAttribute(Qt::WA_TranslucentBackground);
        this->setFocusPolicy(Qt::ClickFocus);
    }

    // Shows the state; repaints only when it changed.
    void showState(State next) {
        if (next == state_) return;
        state_ = next;
        this->update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        renderer_->draw(painter, state_, QRectF(this->rect()));
    }

private:
    std::unique_ptr<Renderer> renderer_;
    State state_{};
};

}  // namespace glimmets
