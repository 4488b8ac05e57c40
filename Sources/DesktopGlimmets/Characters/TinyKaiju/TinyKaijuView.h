#pragma once

#include "TinyKaijuArt.h"
#include "TinyKaijuRenderer.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The content view every tiny kaiju shares: 104 points high (wider where a member's art asks for it),
// scaled by 1.35 at the large pixel-scale setting, a blink while idle, a drag only after 4 points of
// travel (a press alone is a click), and the member's manual actions in an "Actions" submenu. It
// repaints only when what it draws changed. Members bring their model type, their design-size rule
// and their renderer, and those with desk props an "Objects" submenu that places them.
class TinyKaijuView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize baseDesignSize{104, 104};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    struct MenuAction {
        int action = 0;
        std::string title;
    };
    // One "Objects" item: a prop the user places with the placement ghost.
    struct MenuObject {
        GlimmetWorldObjectKind kind;
        std::string title;
    };
    // When the host is asked to re-size after a presentation change.
    enum class Resizing { whenSizeChanges, afterEveryChange, never };
    // What sets one member's view apart besides its renderer: its menus and when it re-sizes.
    struct MemberSetup {
        std::vector<MenuAction> manualRoster;
        Resizing resizing = Resizing::never;
        std::vector<MenuObject> menuObjects;
    };

    ~TinyKaijuView() override;

    // A member's manual roster as menu entries, titled with the actions' menu titles.
    template <TinyKaijuActionEnum Action, std::size_t N>
    static std::vector<MenuAction> menuActions(const std::array<Action, N>& roster) {
        std::vector<MenuAction> entries;
        for (Action action : roster) entries.push_back({static_cast<int>(action), std::string(menuTitle(action))});
        return entries;
    }

    DesktopSize preferredSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const TinyKaijuPresentation& presentation() const { return presentation_; }
    const TinyKaijuRenderer& renderer() const { return *renderer_; }
    const std::vector<MenuAction>& manualRoster() const { return manualRoster_; }

    // The items of the "Actions" submenu, one per roster entry in order, owned by `parent`; all enabled
    // or all disabled, decided now: enabled while the host's creature is this member idle or walking
    // and neither held by a magnet nor dragged.
    std::vector<QAction*> actionMenuItems(QObject* parent);
    // The "Actions" submenu holding those items; none for a member without manual actions.
    QMenu* actionsMenu(QWidget* parent);
    // The species section of the shared context menu.
    static void appendActionsSection(QMenu& menu, GlimmetWindowController& controller);
    // Starts the roster entry's action on the host's model and shows it at once; anything invalid
    // does nothing.
    void actionFromContextMenu(int rosterIndex);

    const std::vector<MenuObject>& menuObjects() const { return menuObjects_; }
    // The member's placement items, in order, owned by `parent`; each decided now: enabled while the
    // host is neither held by a magnet nor dragged and the world objects may place its kind beside it.
    std::vector<QAction*> objectMenuItems(QObject* parent);
    // The "Objects" submenu: those items, then the shared prop management items; none for a member
    // without props or without a host.
    QMenu* objectsMenu(QWidget* parent);
    // The species section of the shared context menu: "Actions", then "Objects".
    static void appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller);
    // Opens the placement ghost for the kind beside the host; nothing without a host, or where the
    // world objects refuse it (another creature's model, a live prop of the kind).
    void placeObjectFromContextMenu(GlimmetWorldObjectKind kind);

protected:
    TinyKaijuView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink, const TinyKaijuArt& art,
                  MemberSetup setup);

    // The member's own model behind the host's behaviour, if it is one.
    virtual TinyKaijuWalkerModel* ownModel(GlimmetBehavior& behavior) const = 0;
    const TinyKaijuWalkerModel* ownModel(const GlimmetBehavior& behavior) const {
        return ownModel(const_cast<GlimmetBehavior&>(behavior));
    }
    // The design size of a presentation; 104 high.
    virtual DesktopSize designSizeFor(const TinyKaijuPresentation& presentation) const = 0;

    const TinyKaijuArt& art() const { return art_; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    bool actionsEnabled() const;
    void present(const TinyKaijuPresentation& next);
    void settleDesignSize(DesktopSize shown);
    void tellMicroSceneOfDrag();

    std::unique_ptr<TinyKaijuRenderer> renderer_;
    std::vector<MenuAction> manualRoster_;
    std::vector<MenuObject> menuObjects_;
    GlimmetAmbientBlink blink_;
    Resizing resizing_;
    const TinyKaijuArt& art_;
    TinyKaijuPresentation presentation_;
    TinyKaijuPresentation stored_;
    // The design size the host was last told; worked out on first use.
    mutable std::optional<DesktopSize> designSize_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
