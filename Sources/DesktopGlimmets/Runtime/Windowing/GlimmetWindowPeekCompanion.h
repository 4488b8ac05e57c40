#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetHostCompanion.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Sensing/ExternalWindowSnapshot.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"
#include "Sensing/WindowPeek/WindowPeekResizeWatch.h"

#include <optional>

namespace glimmets {

class MacWindowObservationService;
class WindowPeekAttaching;

// The window peek of one creature whose model adopts WindowPeekAttaching; its host attaches it. The
// creature previews the peek pose while it is dragged near an edge of the focused window, attaches to
// that edge when dropped there or from its menu, follows the window on every sample of the window
// observation service, slides along the edge when dragged, and lets go when a drag pulls it off, the
// window shrinks under it, the window stays missing, it is put away or the setting goes off. Nothing
// attaches while the window-interactions setting is off, the service is stopped or has no snapshot.
// Main thread only.
class GlimmetWindowPeekCompanion final : public GlimmetHostCompanion {
public:
    // Consecutive samples without a placement after which the creature lets go.
    static constexpr int missesBeforeLetGo = 8;

    // What a drag move on an attached creature did.
    enum class SlideUpdate {
        notSliding,  // no slide runs: an ordinary drag move
        slid,        // the move slid the creature along its edge
        detached,    // the move pulled it off: the drag goes on as an ordinary one
    };

    GlimmetWindowPeekCompanion() = default;
    ~GlimmetWindowPeekCompanion() override;
    GlimmetWindowPeekCompanion(const GlimmetWindowPeekCompanion&) = delete;
    GlimmetWindowPeekCompanion& operator=(const GlimmetWindowPeekCompanion&) = delete;

    // Present exactly while attached.
    const std::optional<WindowPeekHold>& hold() const { return hold_; }
    bool isSliding() const { return slide_.has_value(); }
    int misses() const { return misses_; }
    const std::optional<WindowPeekResizeWatch>& resizeWatch() const { return resizeWatch_; }
    // The move gate: a small follow move seen once, and a move the window system did not grant.
    const std::optional<DesktopPoint>& candidateOrigin() const { return candidateOrigin_; }
    const std::optional<DesktopPoint>& refusedOrigin() const { return refusedOrigin_; }
    // Follow moves the gate let through.
    int followMoveWrites() const { return followMoveWrites_; }

    // Whether the menu's attach items are enabled: a focused window is there to peek over.
    bool menuCanAttach(const GlimmetWindowController& host) const;
    // Centred on that edge of the focused window.
    void attachToFocusedWindow(GlimmetWindowController& host, WindowEdgeKind edge);
    // Release: true when the creature stuck to the nearest edge.
    bool stick(GlimmetWindowController& host);
    // After every drag move of a creature that is not attached: the pose of the nearest edge, or none.
    void updatePreview(GlimmetWindowController& host);
    // Drag begin on an attached creature: true when the drag slides it along its edge.
    bool beginSlide(GlimmetWindowController& host, DesktopPoint point);
    SlideUpdate advanceSlide(GlimmetWindowController& host, DesktopPoint point);
    // On every sample of the service while attached.
    void follow(GlimmetWindowController& host);
    // Forgets the hold, stops following and clears the pose; safe to call at any time.
    void detach(GlimmetWindowController& host);

    // Host points.
    bool isWindowPeekAttached(const GlimmetWindowController&) const override { return hold_.has_value(); }
    bool beginsDragSlide(GlimmetWindowController& host, DesktopPoint point) override { return beginSlide(host, point); }
    void hostWillBeginDrag(GlimmetWindowController& host) override { detach(host); }
    bool advancesDragSlide(GlimmetWindowController& host, DesktopPoint point) override;
    void hostDidDragMove(GlimmetWindowController& host) override;
    bool takesRelease(GlimmetWindowController& host, DesktopPoint point) override;
    void hostDidPutAway(GlimmetWindowController& host) override { detach(host); }

private:
    struct Slide {
        DesktopPoint anchor;  // pointer at slide begin
        DesktopPoint origin;  // panel origin at slide begin
        double along = 0;     // the hold's along at slide begin
    };
    struct Resolved {
        DesktopPoint origin;
        WindowPeekPose pose = WindowPeekPose::top;
    };
    // A follow move written and not yet seen in a sample.
    struct PendingMove {
        DesktopPoint from;
        DesktopPoint wanted;
    };

    // The service's latest snapshot while the setting is on and the service runs; otherwise none.
    const ExternalWindowWorldSnapshot* usableSnapshot(const GlimmetWindowController& host) const;
    std::optional<Resolved> resolve(const GlimmetWindowController& host, const WindowPeekHold& hold,
                                    const ExternalWindowWorldSnapshot& snapshot) const;
    bool commit(GlimmetWindowController& host, const WindowPeekHold& hold, const ExternalWindowWorldSnapshot& snapshot,
                WindowPeekAttaching& participant);
    void moveThroughGate(GlimmetWindowController& host, DesktopPoint target, const ExternalWindowWorldSnapshot& snapshot);
    void judgePendingMove(const GlimmetWindowController& host, const ExternalWindowWorldSnapshot& snapshot);
    void stopFollowing();

    std::optional<WindowPeekHold> hold_;
    std::optional<Slide> slide_;
    std::optional<DesktopPoint> candidateOrigin_;
    std::optional<DesktopPoint> refusedOrigin_;
    std::optional<PendingMove> pendingMove_;
    std::optional<WindowPeekResizeWatch> resizeWatch_;
    int misses_ = 0;
    int followMoveWrites_ = 0;
    // The follow retained and the sample observer, with what they were taken from.
    MacWindowObservationService* followedService_ = nullptr;
    GlimmetNotificationCenter* observedCenter_ = nullptr;
    std::optional<GlimmetNotificationCenter::ObserverToken> observer_;
};

}  // namespace glimmets
