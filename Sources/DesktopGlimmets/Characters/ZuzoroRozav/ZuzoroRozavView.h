#pragma once

#include "ZuzoroRozavRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The content view every Zuzoro Rozav creature shares: 104 × 80 points, a blink while idle, mirrored
// when facing left, a drag only after 4 points of travel (a press alone is a click), and the manual
// beats in an "Actions" submenu. It repaints only when what it draws changed. Species bring their
// model type, their beat titles and their renderer.
class ZuzoroRozavView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    struct MenuBeat {
        int beat = 0;
        std::string title;
    };

    ZuzoroRozavView(std::unique_ptr<ZuzoroRozavRenderer> renderer, std::vector<MenuBeat> manualRoster,
                    GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~ZuzoroRozavView() override;

    DesktopSize preferredSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override { return {13.600000000000001, 22.88, 0, 22.88}; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const ZuzoroRozavPresentation& presentation() const { return presentation_; }
    const ZuzoroRozavRenderer& renderer() const { return *renderer_; }

    // The items of the "Actions" submenu, one per manual beat in roster order, owned by `parent` and
    // enabled only while the host's creature can begin a beat and nobody holds it.
    std::vector<QAction*> actionMenuItems(QObject* parent);
    // The "Actions" submenu holding those items.
    QMenu* actionsMenu(QWidget* parent);
    // The species section of the shared context menu: the "Actions" submenu of the controller's view
    // when that is a Zuzoro Rozav view.
    static void appendActionsSection(QMenu& menu, GlimmetWindowController& controller);
    // Starts the roster entry's beat on the host's model and shows it at once; anything invalid does nothing.
    void actionFromContextMenu(int rosterIndex);

protected:
    // The species' own model behind the host's behaviour, if it is one.
    virtual ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const = 0;
    const ZuzoroRozavModel* ownModel(const GlimmetBehavior& behavior) const {
        return ownModel(const_cast<GlimmetBehavior&>(behavior));
    }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    bool actionsEnabled() const;
    void present(const ZuzoroRozavPresentation& next);

    std::unique_ptr<ZuzoroRozavRenderer> renderer_;
    std::vector<MenuBeat> manualRoster_;
    GlimmetAmbientBlink blink_;
    ZuzoroRozavPresentation presentation_;
    ZuzoroRozavPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
