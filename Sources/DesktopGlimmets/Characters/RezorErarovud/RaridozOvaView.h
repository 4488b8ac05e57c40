#pragma once

#include "RaridozOvaRenderer.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace glimmets {

// What the kart's view draws; compared field by field so that only visible changes repaint.
struct RaridozOvaPresentation {
    RaridozOvaState state = RaridozOvaState::idle;
    double facing = -1;
    bool showsRideComposite = false;

    bool operator==(const RaridozOvaPresentation&) const = default;
};

// The Raridoz Ova's content view: 156 × 96 points, scaled uniformly (35/26 at the large pixel-scale
// setting). A press starts the drag at once, so a press and release in place is a release with the
// estimated velocity, never a click; the press first tells a running micro-scene. Its menu is its own
// (RaridozOvaContextMenu). The renderer is chosen once, when the view is made.
class RaridozOvaView : public GlimmetContentView {
public:
    static constexpr DesktopSize designSize{156, 96};
    using HasImages = std::function<bool(std::initializer_list<std::string> stems)>;

    // The renderer of the application's art.
    RaridozOvaView();
    explicit RaridozOvaView(std::unique_ptr<RaridozOvaRenderer> renderer);
    ~RaridozOvaView() override;

    // The pixel-art renderer when the four state sprites exist (the composite is not asked for), else
    // the placeholder. Without a check the loader's is used.
    static std::unique_ptr<RaridozOvaRenderer> makeRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override { return designSize; }
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override;
    // The kart's own state, facing and passenger; another model's state from what every behaviour
    // answers, with the facing kept and no passenger.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // Stores the values and schedules a repaint when any of them changed.
    void apply(RaridozOvaState state, double facing, bool showsRideComposite);

    const RaridozOvaPresentation& presentation() const { return presentation_; }
    const RaridozOvaRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<RaridozOvaRenderer> renderer_;
    RaridozOvaPresentation presentation_;
    RaridozOvaPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
};

}  // namespace glimmets
