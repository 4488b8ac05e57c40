#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementOverlay.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <functional>
#include <memory>
#include <optional>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;
class GlimmetScreenSource;
struct GlimmetHostEnvironment;

// The placement overlay: a translucent ghost of the prop that stands on its creature's floor line
// under the pointer, every frame, until the user clicks it (the prop is placed there) or right-clicks
// it (nothing is placed). Its panel takes presses on the ghost only; a press anywhere else reaches the
// window under it. One overlay for the whole application: a new one closes the one under way. It closes
// itself at the next frame once its creature is gone, hidden, suppressed, a preview, dragged or held,
// and it is a display-clock client only while it is open. Main thread only.
class GlimmetWorldObjectPlacementController final
    : public GlimmetWorldObjectPlacementOverlay,
      public GlimmetDisplayClockClient,
      public std::enable_shared_from_this<GlimmetWorldObjectPlacementController> {
    struct Token {};

public:
    struct Environment {
        GlimmetDisplayClock& clock;
        // For the floor area and the screen the pointer must be on.
        const GlimmetScreenSource& screens;
        // The user's pixel scale (1 or 2), read when a placement begins.
        std::function<double()> pixelScale;
        // The pointer in desktop space, read once per frame; not finite while unknown.
        std::function<DesktopPoint()> pointer;
        // The ghost's sprites; none takes them from the application's pixel-art loader.
        GlimmetWorldObjectView::ReadyImage readyImage = {};
    };

    // The ghost's window opacity.
    static constexpr double ghostAlpha = 0.72;
    // The ghost's size for a kind with neither a design size nor a default one.
    static constexpr DesktopSize fallbackDesignSize{48, 48};
    // How far beyond the creature's panel the pointer may roam when no screen is known.
    static constexpr double screenlessMargin = 400;

    // The size of the kinds whose size comes from their family's tuning; none for the others.
    static std::optional<DesktopSize> defaultDesignSize(GlimmetWorldObjectKind kind);
    // The ghost of a kind at a pixel scale (scales below 1 count as 1).
    static DesktopSize ghostSize(GlimmetWorldObjectKind kind, double scale);

    static std::shared_ptr<GlimmetWorldObjectPlacementController> make(Environment environment);
    // The application's: the creature hosts' clock, screens and pixel scale (their environment must
    // outlive it) and the shared pointer reading.
    static std::shared_ptr<GlimmetWorldObjectPlacementController> make(GlimmetHostEnvironment& environment);

    GlimmetWorldObjectPlacementController(Token, Environment environment);
    ~GlimmetWorldObjectPlacementController() override;
    GlimmetWorldObjectPlacementController(const GlimmetWorldObjectPlacementController&) = delete;
    GlimmetWorldObjectPlacementController& operator=(const GlimmetWorldObjectPlacementController&) = delete;

    bool begin(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& owner,
               std::function<bool(DesktopPoint screenPoint)> commit) override;
    void dismiss() override;
    bool isOwnedBy(const GlimmetInteractionParticipant& creature) const override;
    void displayClockTick(double deltaTime) override;

    // The placement under way.
    bool isPlacing() const { return session_.has_value(); }
    std::optional<GlimmetWorldObjectKind> placingKind() const;
    // The ghost's panel and view while placing; null when idle.
    GlimmetPanel* ghostPanel() const;
    GlimmetWorldObjectView* ghostView() const { return view_; }

private:
    struct Session {
        GlimmetParticipantHandle owner;
        GlimmetWorldObjectKind kind;
        DesktopSize ghostSize;
        std::function<bool(DesktopPoint)> commit;
    };
    struct PanelDisposal {
        void operator()(GlimmetOverlayPanel* panel) const;
    };

    // A creature the ghost may stand beside: visible, not suppressed, a preview, dragged or held.
    static bool canHoldGhost(const GlimmetInteractionParticipant& owner);
    void updateGhostPosition();
    void primaryClick(DesktopPoint screenPoint);

    Environment environment_;
    std::optional<Session> session_;
    std::unique_ptr<GlimmetOverlayPanel, PanelDisposal> panel_;
    GlimmetWorldObjectView* view_ = nullptr;  // owned by the panel
};

}  // namespace glimmets
