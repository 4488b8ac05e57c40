#pragma once

#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <memory>

namespace glimmets {

// A pointer view in a 104 × 80 panel that keeps the small value it draws and the renderer chosen when it
// is made: the one given, else the maker's pick from the art that exists. Members map their model to the
// value and paint it.
template <class Presentation, class Renderer>
class GlimmetPresentedPointerView : public GlimmetPointerContentView {
public:
    using RendererMaker = std::unique_ptr<Renderer> (*)();

    DesktopSize preferredSize() const override { return {104, 80}; }

    const Presentation& presentation() const { return presentation_; }
    const Renderer& renderer() const { return *renderer_; }

protected:
    GlimmetPresentedPointerView(GlimmetPointerGesture::Mode mode, std::unique_ptr<Renderer> renderer,
                                RendererMaker makeRenderer)
        : GlimmetPointerContentView(mode), renderer_(renderer ? std::move(renderer) : makeRenderer()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::ClickFocus);
    }

    // Stores the value; true when it differed, and a repaint is scheduled.
    bool store(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

private:
    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
};

}  // namespace glimmets
