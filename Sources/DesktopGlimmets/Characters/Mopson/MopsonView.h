#pragma once

#include "Characters/Mopson/MopsonRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

class MopsonModel;

// Mopson's content view in a 104 × 80 panel: the model's nine presented values copied after every step
// (repainted only when they changed), his own blink while he idles, the drag at the press (a running
// micro-scene hears of it then; a click is never reported) and the commands of his context menu.
class MopsonView final : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // The pixel-art renderer when his four state frames exist, else the placeholder.
    static std::unique_ptr<MopsonRenderer> chooseRenderer();

    explicit MopsonView(std::unique_ptr<MopsonRenderer> renderer = nullptr,
                        GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~MopsonView() override;

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    const MopsonPresentation& presentation() const { return shown_; }
    const MopsonRenderer& renderer() const { return *renderer_; }

    // GlimmetAnimationTicking: steps the blink (held open unless idle); true when the eyes opened or shut.
    bool advanceAnimation(double deltaTime) override;

    // The context menu's commands: each starts its act on the host's Mopson model and shows it at once;
    // nothing without such a host or when the model refuses.
    void inspectGagFromContextMenu();
    void deadpanGagFromContextMenu();
    void saluteGagFromContextMenu();
    void dustBunnyIncidentFromContextMenu();
    void suspiciousPixelIncidentFromContextMenu();
    void wetFloorIncidentFromContextMenu();
    void duckGagFromContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void present(MopsonPresentation next);
    // The host's Mopson model, when the host is a window controller that shows one.
    MopsonModel* hostModel() const;
    template <class Start>
    void startFromMenu(Start start);

    std::unique_ptr<MopsonRenderer> renderer_;
    MopsonPresentation shown_;
    GlimmetAmbientBlink blink_;
};

}  // namespace glimmets
