#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetHostCompanion.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Sensing/ExternalWindowSnapshot.h"
#include "Sensing/WindowPeek/WindowPeekCover.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"
#include "Sensing/WindowPeek/WindowPeekResizeWatch.h"

#include <optional>
#include <unordered_set>

namespace glimmets {

class MacWindowObservationService;
class WindowPeekAttaching;

// The window peek of one creature whose model adopts WindowPeekAttaching; its host attaches it. The
// creature previews the peek pose while it is dragged near an edge of the focused window, attaches to
// that edge when dropped there or from its menu, follows the window on every sample of the window
// observation service, slides along the edge when dragged, and lets go when a drag pulls it off, the
// window shrinks under it, the window stays missing, it is put away or the setting goes off. Nothing
// attaches while the window-interactions setting is off, the service is stopped or has no snapshot.
// While attached the panel stays on its window's workspace and just above that window: covered with it
// by another application's window (and then at the normal level), never under one of our own panels,
// ordered again once each time it falls behind; a click on the creature brings the window forward.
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
    // The stacking: whether another application covers the held window (the panel is at the normal
    // level then), the latch that re-orders a panel fallen behind once, and the orders given.
    bool isUnderAnotherApp() const { return underAnotherApp_; }
    const WindowPeekCoverLatch& coverLatch() const { return coverLatch_; }
    int orders() const { return orders_; }
    const std::optional<ExternalWindowID>& lastOrderedAbove() const { return lastOrderedAbove_; }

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
    // A click on the attached creature: activates the held window's application, raises the window and
    // orders the panel just above it. False (the click is the creature's own) without a hold, the
    // setting, the service or the window in the latest snapshot.
    bool focusAttachedPeekWindow(GlimmetWindowController& host);

    // Host points.
    bool isWindowPeekAttached(const GlimmetWindowController&) const override { return hold_.has_value(); }
    bool beginsDragSlide(GlimmetWindowController& host, DesktopPoint point) override { return beginSlide(host, point); }
    void hostWillBeginDrag(GlimmetWindowController& host) override { detach(host); }
    bool advancesDragSlide(GlimmetWindowController& host, DesktopPoint point) override;
    void hostDidDragMove(GlimmetWindowController& host) override;
    bool takesRelease(GlimmetWindowController& host, DesktopPoint point) override;
    void hostDidPutAway(GlimmetWindowController& host) override { detach(host); }
    bool takesClick(GlimmetWindowController& host) override { return focusAttachedPeekWindow(host); }
    bool keepsNormalLevel(const GlimmetWindowController&) const override { return hold_ && underAnotherApp_; }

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
    // Keeps the panel just above the held window (forced: whatever the flag and the latch say). Nothing
    // while another creature is dragged or the held window is not in the snapshot.
    void syncWindowPeekOrder(GlimmetWindowController& host, const ExternalWindowWorldSnapshot& snapshot, bool force);
    // The panels of the other creatures that hold a window peek.
    std::unordered_set<ExternalWindowID> otherPeekWindowIDs(const GlimmetWindowController& host) const;
    // Unknown when the panel has no number or it or the anchor is not in the snapshot.
    std::optional<bool> isBehind(const GlimmetWindowController& host, ExternalWindowID anchor,
                                 const ExternalWindowWorldSnapshot& snapshot) const;
    void applyWindowPeekLevel(GlimmetWindowController& host) const;
    void orderAbove(GlimmetWindowController& host, ExternalWindowID window);

    std::optional<WindowPeekHold> hold_;
    std::optional<Slide> slide_;
    std::optional<DesktopPoint> candidateOrigin_;
    std::optional<DesktopPoint> refusedOrigin_;
    std::optional<PendingMove> pendingMove_;
    std::optional<WindowPeekResizeWatch> resizeWatch_;
    int misses_ = 0;
    int followMoveWrites_ = 0;
    bool underAnotherApp_ = false;
    WindowPeekCoverLatch coverLatch_;
    int orders_ = 0;
    std::optional<ExternalWindowID> lastOrderedAbove_;
    // The follow retained and the sample observer, with what they were taken from.
    MacWindowObservationService* followedService_ = nullptr;
    GlimmetNotificationCenter* observedCenter_ = nullptr;
    std::optional<GlimmetNotificationCenter::ObserverToken> observer_;
};

}  // namespace glimmets
