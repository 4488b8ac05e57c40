#pragma once

#include "RaridozOvaRenderer.h"
#include "Characters/RezorErarovud/VehicleView.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace glimmets {

using RaridozOvaPresentation = VehiclePresentation<RaridozOvaState>;

// The Raridoz Ova's content view: 156 × 96 points, scaled uniformly (35/26 at the large pixel-scale
// setting). A press starts the drag at once, so a press and release in place is a release with the
// estimated velocity, never a click; the press first tells a running micro-scene. Its menu is its own
// (RaridozOvaContextMenu). The renderer is chosen once, when the view is made.
class RaridozOvaView : public VehicleView<RaridozOvaModel, RaridozOvaRenderer> {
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

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
