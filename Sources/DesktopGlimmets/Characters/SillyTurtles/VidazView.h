#pragma once

#include "VidazRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Vidaz, the mechanic turtle, in his 104 × 80 panel: a copy of what his model shows, repainted only when
// it changes, a blink while idle, a drag only after 4 points of travel (a press alone is a click), and
// his context menu of actions, comedy beats and workshop props.
class VidazView final : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // The pixel-art renderer when his core frames resolve and a grabbed frame exists, else the
    // placeholder; asked once, when the view is made.
    VidazView();
    explicit VidazView(std::unique_ptr<VidazRenderer> renderer,
                       GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~VidazView() override;

    // Whether his sprites are there: the idle, flying and landing frames resolve and a grabbed one is
    // among the resources.
    static bool hasPixelArt(const std::function<bool(std::initializer_list<std::string>)>& hasImages,
                            const std::function<bool(const std::string&)>& hasResource);
    // The renderer `hasPixelArt` picks; the pixel-art one hands its frames to decode ahead to `preload`.
    static std::unique_ptr<VidazRenderer> makeRenderer(const std::function<void(const std::vector<std::string>&)>& preload);

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;
    // Queues his walk and action frames for decoding once he is about to be shown: a view made and
    // dropped unseen (conformance checks, previews) starts no decodes.
    void prepareAnimationForHostShow() override;

    const VidazPresentation& presentation() const { return presentation_; }
    const VidazRenderer& renderer() const { return *renderer_; }

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Comedy" ▸, "Objects" ▸ (his props, then the shared object items) and "Walk shop talk".
    static void appendVidazMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands: the item's represented value names the action (raw text) or prop (raw number);
    // anything invalid, or a creature not free for it, does nothing.
    void manualActionFromContextMenu(const QAction* sender);
    void dropMechanicPropFromContextMenu(const QAction* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    void present(const VidazPresentation& next);
    void tellMicroSceneOfDrag();
    QMenu* actionsMenu(QWidget* parent, const QString& title, bool enabled, bool comedy);
    QMenu* objectsMenu(QWidget* parent, GlimmetWindowController& controller);

    std::unique_ptr<VidazRenderer> renderer_;
    VidazPresentation presentation_;
    VidazPresentation stored_;
    GlimmetAmbientBlink blink_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
    std::vector<std::string> deferredPreload_;
};

}  // namespace glimmets
