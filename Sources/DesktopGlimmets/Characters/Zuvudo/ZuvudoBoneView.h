#pragma once

#include "ZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/ZuvudoBonePanel.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetCarriedPressPointer.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace glimmets {

// The guide bone's content view: 24 × 18 points scaled uniformly by the pixel scale, drawn from the
// bone's state alone (no animation of its own). A press on a resting or flying bone starts a drag at
// once, so a press and release in place is a release with the estimated velocity, never a click; only
// a bone under the fetch's control (carried or presented) waits for 4 points of travel and can be
// clicked (the press decides: a bone the fetch lets go of during the press is still clicked). Its
// context menu is the shared one.
class ZuvudoBoneView final : public GlimmetContentView {
public:
    using HasImages = std::function<bool(std::initializer_list<std::string> stems)>;

    // The renderer of the application's art.
    ZuvudoBoneView();
    explicit ZuvudoBoneView(std::unique_ptr<ZuvudoBoneRenderer> renderer);
    ~ZuvudoBoneView() override;

    // The renderer a new view keeps for its whole life: the pixel-art one when the idle and flying
    // images exist, else the placeholder. Without a check the loader's is used.
    static std::unique_ptr<ZuvudoBoneRenderer> makeRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override { return ZuvudoBonePanel::designSize; }
    bool usesUniformPixelScale() const override { return true; }
    // The bone's own state; another model's from what every behaviour answers.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    ZuvudoBoneState state() const { return state_; }
    const ZuvudoBoneRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<ZuvudoBoneRenderer> renderer_;
    ZuvudoBoneState state_ = ZuvudoBoneState::idle;
    GlimmetCarriedPressPointer pointer_{GlimmetCarriedPressPointer::FreedRelease::click};
};

}  // namespace glimmets
