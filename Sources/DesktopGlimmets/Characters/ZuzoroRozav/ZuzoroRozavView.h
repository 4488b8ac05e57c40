#pragma once

#include "ZuzoroRozavRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPainter;

namespace glimmets {

class GlimmetWindowController;

// The content view every Zuzoro Rozav creature shares: 104 × 80 points, a blink while idle, mirrored
// when facing left, a drag only after 4 points of travel (a press alone is a click), and the manual
// beats in an "Actions" submenu, the props it places in an "Objects" submenu. It repaints only when
// what it draws changed. Species bring their model type, their beat titles, their props and their
// renderer.
class ZuzoroRozavView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    struct MenuBeat {
        int beat = 0;
        std::string title;
    };
    // One beat per action of a species' manual roster, in order, titled by its `menuTitle`.
    template <class Action, std::size_t N>
    static std::vector<MenuBeat> menuBeatsOf(const std::array<Action, N>& roster) {
        std::vector<MenuBeat> beats;
        for (Action action : roster) beats.push_back({static_cast<int>(action), std::string(menuTitle(action))});
        return beats;
    }
    // A prop the creature's "Objects" submenu places beside it, or, at a chosen point, where the user
    // picks through the roster's placement overlay.
    struct MenuObject {
        GlimmetWorldObjectKind kind = GlimmetWorldObjectKind::puddle;
        std::string title;
        bool atChosenPoint = false;
    };
    // What sets a single-pose member's view apart besides its renderer.
    struct MemberSetup {
        std::vector<MenuBeat> manualRoster;
        std::vector<MenuObject> objects;
        ZuzoroRozavPresentation firstPresentation;
    };

    // `firstPresentation` is what the view shows before the first step, and the beat fields it shows
    // for a behaviour that is not its species' model.
    ZuzoroRozavView(std::unique_ptr<ZuzoroRozavRenderer> renderer, std::vector<MenuBeat> manualRoster,
                    GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning),
                    std::vector<MenuObject> objects = {}, ZuzoroRozavPresentation firstPresentation = {});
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
    // The items of the "Objects" submenu, one per prop in order, owned by `parent` and enabled only
    // while nobody holds the creature and the roster has a world-object coordinator; a prop placed at
    // a chosen point only while that coordinator may place one there.
    std::vector<QAction*> objectMenuItems(QObject* parent);
    // The "Objects" submenu holding those items and, for a hosted view, the shared items that remove
    // the creature's props; none for a species without props.
    QMenu* objectsMenu(QWidget* parent);
    // The species section of the shared context menu when the controller's view is a Zuzoro Rozav
    // view: the "Actions" submenu, then the "Objects" submenu of species with props.
    static void appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller);
    // Starts the roster entry's beat on the host's model and shows it at once; anything invalid does nothing.
    void actionFromContextMenu(int rosterIndex);
    // Ends the world objects' removal mode, then has the coordinator place the prop beside the
    // creature for the user; nothing without a host or a coordinator. The answer is not used.
    void placeObjectFromContextMenu(GlimmetWorldObjectKind kind);
    // Has the roster open its placement overlay for the prop, so the user picks the spot. The answer is
    // not used.
    void beginObjectPlacementFromContextMenu(GlimmetWorldObjectKind kind);

protected:
    // The species' own model behind the host's behaviour, if it is one.
    virtual ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const = 0;
    const ZuzoroRozavModel* ownModel(const GlimmetBehavior& behavior) const {
        return ownModel(const_cast<GlimmetBehavior&>(behavior));
    }

    // A member that shows something else than its renderer now (its window peek art) draws it here,
    // in design points, and answers true.
    virtual bool drawInsteadOfRenderer(QPainter& painter, const QRectF& rect) const {
        (void)painter;
        (void)rect;
        return false;
    }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    bool isFree(const GlimmetWindowController& host) const;
    bool actionsEnabled() const;
    bool objectEnabled(const MenuObject& object) const;
    void present(const ZuzoroRozavPresentation& next);

    std::unique_ptr<ZuzoroRozavRenderer> renderer_;
    std::vector<MenuBeat> manualRoster_;
    std::vector<MenuObject> objects_;
    ZuzoroRozavPresentation firstPresentation_;
    GlimmetAmbientBlink blink_;
    ZuzoroRozavPresentation presentation_;
    ZuzoroRozavPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
