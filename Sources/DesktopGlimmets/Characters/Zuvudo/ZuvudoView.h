#pragma once

#include "ZuvudoRenderer.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace glimmets {

class GlimmetWindowController;
class ZuvudoModel;

// Zuvudo's content view: 104 × 80 points, a blink while she idles, a drag only after 4 points of
// travel (a press alone is a click, which pets her), a still image while she peeks over a window,
// and her context menu with the bone, the bobblehead and the "Guide" submenu. It copies what it draws
// from her model at every sync and repaints only when that changed; every sync also hands her model
// the application's guide store.
class ZuvudoView final : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // What the view draws; two absent peeks are equal.
    struct Presentation {
        ZuvudoState state = ZuvudoState::idle;
        double facing = 1;
        bool eyesClosed = false;
        int walkFrame = 0;
        bool mouthHoldingBone = false;
        std::optional<WindowPeekPose> windowPeek;

        ZuvudoFigure figure() const { return {state, facing, eyesClosed, walkFrame, mouthHoldingBone}; }
        bool operator==(const Presentation&) const = default;
    };

    // A non-blocking lookup of a decoded image by stem (the peek stills).
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    using HasImages = std::function<bool(std::initializer_list<std::string> stems)>;

    // The renderer of the application's art and its pixel-art loader.
    ZuvudoView();
    // Tests bring the renderer, the blink and the peek images.
    ZuvudoView(std::unique_ptr<ZuvudoRenderer> renderer, GlimmetAmbientBlink blink, ReadyImage peekImage);
    ~ZuvudoView() override;

    // The renderer a new view keeps for its whole life: the pixel-art one when her idle, grabbed,
    // flying and landing frames exist, else the placeholder. Without a check the loader's is used.
    static std::unique_ptr<ZuvudoRenderer> makeRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const Presentation& presentation() const { return presentation_; }
    const ZuvudoRenderer& renderer() const { return *renderer_; }
    const GlimmetAmbientBlink& blink() const { return blink_; }

    // The still shown for a peek pose, and where it goes in the bounds (widget coordinates, before any
    // mirroring): the figure's opaque pixels flush with the window edge by the art's margins.
    static std::string windowPeekStem(WindowPeekPose pose);
    static QRectF windowPeekRect(WindowPeekPose pose, QSizeF image, const std::optional<VuziWindowPeekPads>& pads,
                                 const QRectF& bounds);

    // Her species section of the context menu: records the menu's opening as a guide lesson, then
    // "Spawn Bone" and "Spawn Zuvudo Bobblehead" (once those can be made), then "Guide" ▸ "Restart
    // Guide" or "Show Me Around", "Tips" and "Launch on Start".
    static void appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller);
    // Restarts the host model's guide and shows her new state at once; nothing without a host model.
    void restartGuideFromContextMenu();
    // Flips the shared guide store's ambient tips.
    static void toggleGuideTipsFromContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    ZuvudoModel* hostModel() const;
    bool eyesClosedFor(const Presentation& presentation) const;
    void present(const Presentation& next);
    bool drawWindowPeek(QPainter& painter, WindowPeekPose pose) const;
    void tellMicroSceneOfDrag();

    std::unique_ptr<ZuvudoRenderer> renderer_;
    GlimmetAmbientBlink blink_;
    ReadyImage peekImage_;
    Presentation presentation_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press};
};

}  // namespace glimmets
