#pragma once

#include "SillyTurtleLook.h"
#include "SillyTurtleRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetWindowController;

// A Silly Turtle in its 104 × 80 panel: a copy of what its model shows, repainted only when it
// changes, a blink while idle, and a drag only after 4 points of travel (a press alone is a click,
// which the host turns into the turtle's click action). Each turtle is a look table on this view.
class SillyTurtleView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // The pixel-art renderer when the look's art is there (`hasPixelArt`), else the placeholder;
    // asked once, when the view is made.
    explicit SillyTurtleView(const SillyTurtleLook& look);
    SillyTurtleView(const SillyTurtleLook& look, std::unique_ptr<SillyTurtleRenderer> renderer,
                    GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~SillyTurtleView() override;

    // Whether a turtle's sprites are there: the idle, flying and landing frames resolve and a grabbed
    // one (with or without the hand) is among the resources.
    static bool hasPixelArt(const SillyTurtleLook& look,
                            const std::function<bool(std::span<const std::string>)>& hasImages,
                            const std::function<bool(const std::string&)>& hasResource);
    // The renderer `hasPixelArt` picks from the live art; the pixel-art one hands its frames to decode
    // ahead to `preload`.
    static std::unique_ptr<SillyTurtleRenderer> makeRenderer(
        const SillyTurtleLook& look, const std::function<void(const std::vector<std::string>&)>& preload);

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;
    // Queues the walk and action frames for decoding once the turtle is about to be shown: a view
    // made and dropped unseen (conformance checks, previews) starts no decodes.
    void prepareAnimationForHostShow() override;

    const SillyTurtlePresentation& presentation() const { return presentation_; }
    const SillyTurtleRenderer& renderer() const { return *renderer_; }
    const SillyTurtleLook& look() const { return *look_; }

protected:
    GlimmetWindowController* controller() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void present(const SillyTurtlePresentation& next);
    void tellMicroSceneOfDrag();

    const SillyTurtleLook* look_;
    std::unique_ptr<SillyTurtleRenderer> renderer_;
    SillyTurtlePresentation presentation_;
    SillyTurtlePresentation stored_;
    GlimmetAmbientBlink blink_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
    std::vector<std::string> deferredPreload_;
};

}  // namespace glimmets
