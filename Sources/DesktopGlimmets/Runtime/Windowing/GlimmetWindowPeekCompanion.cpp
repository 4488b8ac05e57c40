/*
 * Attaches one creature's panel to an edge of an external window and keeps it there across samples
 * of the window observation service. Every attach goes through commit, which resolves the hold
 * into an origin and pose, moves the panel, joins the window's workspace and orders the panel
 * above the window. Only on the first hold does commit retain the service's follow and register a
 * sample observer that calls follow. follow resolves the hold again on each sample, counts misses,
 * lets go when the resize watch says so, writes moves through the move gate and checks the
 * stacking. detach clears all hold state, and stopFollowing balances the retain and observer taken
 * in commit.
 */
#include "GlimmetWindowPeekCompanion.h"

#include "GlimmetPanel.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/WindowPhysics/WindowPeekFocus.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"
#include "Sensing/WindowPeek/WindowPeekMoveGate.h"
#include "Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h"
#include "Sensing/WindowPeek/WindowPeekStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

// The cast gives null when the behaviour does not adopt WindowPeekAttaching; callers that need the
// participant then return early or skip it.
WindowPeekAttaching* participantOf(const GlimmetWindowController& host) {
    return dynamic_cast<WindowPeekAttaching*>(&host.behavior());
}

// Finite checks keep NaN or infinite geometry out of the placement helpers.
bool isFinite(DesktopPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool isFinite(const DesktopRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

DesktopPoint originOf(const DesktopRect& r) { return {r.x, r.y}; }

// A per-axis box test, not a distance: with tolerance 2, points (0,0) and (2,2) count as within,
// though they are about 2.83 apart.
bool within(DesktopPoint a, DesktopPoint b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Sides face away from the window; on top and bottom the creature keeps its facing.
std::optional<double> facingFor(WindowEdgeKind edge, const WindowPeekAttaching& participant) {
    // A side edge gives its own facing; any other edge falls back to the participant's current
    // facing, which may itself be none.
    if (auto side = WindowPeekPlacement::facing(edge)) return side;
    return participant.facing();
}

// Linear search by id; the pointer points into the snapshot's own vector.
const ExternalWindowSnapshot* windowIn(const ExternalWindowWorldSnapshot& snapshot, ExternalWindowID id) {
    const auto found = std::find_if(snapshot.windows.begin(), snapshot.windows.end(),
                                    [&](const ExternalWindowSnapshot& w) { return w.id == id; });
    return found == snapshot.windows.end() ? nullptr : &*found;
}

// The creature's panel as the window list names it; none before it has a number.
std::optional<ExternalWindowID> panelID(const GlimmetWindowController& host) {
    const std::uint64_t number = host.windowNumber();
    // Zero and numbers that do not fit in 32 bits give none, rather than being truncated into a
    // wrong id.
    if (number < 1 || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return ExternalWindowID{static_cast<std::uint32_t>(number)};
}

// Where the window system last reported the creature's panel: its own entry in the window list.
std::optional<DesktopPoint> reportedOrigin(const GlimmetWindowController& host, const ExternalWindowWorldSnapshot& snapshot) {
    const auto id = panelID(host);
    const ExternalWindowSnapshot* panel = id ? windowIn(snapshot, *id) : nullptr;
    if (!panel) return std::nullopt;
    // The origin is taken from the normalized bounds of the panel's own entry.
    return originOf(panel->bounds.normalized());
}

std::vector<GlimmetWindowController*> liveHosts(const GlimmetWindowController& host) {
    const auto& all = host.environment().roster.allControllers;
    // An unset roster callback gives an empty list, so no other creature counts as dragged and no
    // other peek panels are known.
    return all ? all() : std::vector<GlimmetWindowController*>{};
}

// The user drags another creature: the stacking waits, as that drag pauses the window list anyway.
bool anotherCreatureDragged(const GlimmetWindowController& host) {
    const auto hosts = liveHosts(host);
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const GlimmetWindowController* other) { return other != &host && other->isUserDragging(); });
}

// The scaled preferred size, not the panel's current frame size, is what placement and the resize
// watch measure.
DesktopSize bodySize(const GlimmetWindowController& host) { return host.scaledSize(host.preferredSize()); }

}  // namespace

GlimmetWindowPeekCompanion::~GlimmetWindowPeekCompanion() {
    // The host detaches before it goes; this only keeps the service's count right if it did not.
    stopFollowing();
}

const ExternalWindowWorldSnapshot* GlimmetWindowPeekCompanion::usableSnapshot(const GlimmetWindowController& host) const {
    const MacWindowObservationService* service = host.environment().windowObservation;
    // The service must exist, run and hold a snapshot, and the setting must be on; any failing
    // check gives null.
    if (!service || !service->isRunning() || !service->latestSnapshot()) return nullptr;
    if (!host.environment().settings().windowInteractionsEnabled()) return nullptr;
    return &*service->latestSnapshot();
}

std::optional<GlimmetWindowPeekCompanion::Resolved> GlimmetWindowPeekCompanion::resolve(
    const GlimmetWindowController& host, const WindowPeekHold& hold, const ExternalWindowWorldSnapshot& snapshot) const {
    const DesktopSize size = bodySize(host);
    // An attached creature hangs under a bottom edge: the hang seat, never the bottom one.
    const WindowPeekPose pose = WindowPeekPlacement::pose(hold.edge, true);
    // The seat offset is looked up per pose in the catalog keyed by the host's position store id.
    const double seat = WindowPeekSavedSeatCatalog::offsets(host.positionStoreId()).intoWindow(pose);
    const auto placed = WindowPeekPlacement::placed(hold, snapshot, size.width, size.height, seat);
    // A failed placement gives none, which follow counts as a miss and commit treats as a refusal.
    if (!placed) return std::nullopt;
    return Resolved{placed->origin, pose};
}

bool GlimmetWindowPeekCompanion::menuCanAttach(const GlimmetWindowController& host) const {
    // This checks neither the participant nor the behaviour; attachToFocusedWindow checks those
    // again and may still do nothing.
    if (host.isPhotoPaused()) return false;
    const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host);
    return snapshot && WindowPeekPlacement::focusedWindow(*snapshot).has_value();
}

void GlimmetWindowPeekCompanion::attachToFocusedWindow(GlimmetWindowController& host, WindowEdgeKind edge) {
    WindowPeekAttaching* participant = participantOf(host);
    if (host.isPhotoPaused() || !participant) return;
    const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host);
    if (!snapshot) return;
    const auto window = WindowPeekPlacement::focusedWindow(*snapshot);
    if (!window) return;
    const DesktopSize size = bodySize(host);
    // commit's result is dropped: when the hold cannot be resolved, the creature stays as it was.
    commit(host, WindowPeekPlacement::centeredHold(edge, *window, snapshot->sessionID, size.width, size.height), *snapshot,
           *participant);
}

bool GlimmetWindowPeekCompanion::commit(GlimmetWindowController& host, const WindowPeekHold& hold,
                                        const ExternalWindowWorldSnapshot& snapshot, WindowPeekAttaching& participant) {
    // Read before hold_ is set, so the follow retain and the observer are taken once per
    // attachment and never doubled by a re-commit while attached.
    const bool wasDetached = !hold_;
    const auto resolved = resolve(host, hold, snapshot);
    // On failure nothing changes, including an existing hold.
    if (!resolved) return false;
    hold_ = hold;
    participant.stickWindowPeek(resolved->pose, facingFor(hold.edge, participant));
    host.applyFrame(resolved->origin, host.preferredSize());
    // No longer on every workspace: on the window's own.
    host.panel().joinWorkspaceOf(hold.windowID.rawValue);
    // Forced, so the panel is ordered above the window whatever the cover flag and latch hold.
    syncWindowPeekOrder(host, snapshot, true);
    // Gate state from an earlier hold refers to old positions; clearing it lets the first follow
    // move be judged afresh.
    candidateOrigin_.reset();
    refusedOrigin_.reset();
    pendingMove_.reset();
    // The resize watch takes the window's size at attach as its baseline; when the window is
    // missing from the snapshot, any earlier watch is left as it was.
    if (const ExternalWindowSnapshot* window = windowIn(snapshot, hold.windowID)) {
        const DesktopRect w = window->bounds.normalized();
        resizeWatch_ = WindowPeekResizeWatch(w.width, w.height);
    }
    misses_ = 0;
    host.syncViewFromBehavior();
    host.persistPosition();
    if (wasDetached) {
        // Both callers got their snapshot from usableSnapshot, which requires this service to
        // exist, so it is not checked for null here.
        MacWindowObservationService* service = host.environment().windowObservation;
        // Paired with the release in stopFollowing.
        service->retainWindowPeekFollow();
        followedService_ = service;
        observedCenter_ = &host.environment().notifications;
        std::weak_ptr<GlimmetWindowController> weak = host.weak_from_this();
        observer_ = observedCenter_->addObserver(
            std::string(macWindowObservationDidSample), [weak, service](std::string_view, const void* object) {
                // Samples posted by any other object are ignored.
                if (object != service) return;
                // The weak pointer skips a host that is gone; the companion is looked up again on
                // each sample rather than captured.
                const auto live = weak.lock();
                if (!live) return;
                if (auto* peek = live->companion<GlimmetWindowPeekCompanion>()) peek->follow(*live);
            });
    }
    return true;
}

bool GlimmetWindowPeekCompanion::stick(GlimmetWindowController& host) {
    WindowPeekAttaching* participant = participantOf(host);
    if (host.isPhotoPaused() || !participant) return false;
    const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host);
    if (!snapshot) return false;
    const DesktopRect body = host.panelFrame();
    if (!isFinite(body)) return false;
    // The target edge is the one nearest to the panel's current frame.
    const auto target = WindowPeekPlacement::nearest(body, *snapshot);
    if (!target) return false;
    const ExternalWindowSnapshot* window = windowIn(*snapshot, target->windowID);
    if (!window) return false;
    // The hold keeps where along that edge the body was dropped, measured against the window's
    // bounds.
    return commit(host, WindowPeekPlacement::hold(body, *target, window->bounds), *snapshot, *participant);
}

void GlimmetWindowPeekCompanion::updatePreview(GlimmetWindowController& host) {
    WindowPeekAttaching* participant = participantOf(host);
    if (host.isPhotoPaused() || !participant) return;
    if (const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host)) {
        const DesktopRect body = host.panelFrame();
        // A non-finite frame skips the search and falls through to clearing, as does a missing
        // snapshot or no nearby edge.
        if (const auto target = isFinite(body) ? WindowPeekPlacement::nearest(body, *snapshot) : std::nullopt) {
            participant->presentWindowPeek(WindowPeekPlacement::pose(target->edge, false),
                                           facingFor(target->edge, *participant));
            host.syncViewFromBehavior();
            return;
        }
    }
    participant->clearWindowPeek();
    host.syncViewFromBehavior();
}

bool GlimmetWindowPeekCompanion::beginSlide(GlimmetWindowController& host, DesktopPoint point) {
    // Only an attached creature slides; otherwise the drag stays ordinary.
    if (host.isPhotoPaused() || !hold_) return false;
    slide_ = Slide{point, originOf(host.panelFrame()), hold_->along};
    return true;
}

GlimmetWindowPeekCompanion::SlideUpdate GlimmetWindowPeekCompanion::advanceSlide(GlimmetWindowController& host,
                                                                                 DesktopPoint point) {
    if (!slide_ || !hold_) return SlideUpdate::notSliding;
    // A non-finite point reports slid without moving, so the drag does not turn into an ordinary
    // one.
    if (!isFinite(point) || !isFinite(slide_->anchor)) return SlideUpdate::slid;
    // The hold is rebuilt at the along of the slide's start each time, so the new along follows
    // the whole pointer travel since the anchor instead of summing per-move steps.
    const auto along = WindowPeekPlacement::slidAlong(WindowPeekPlacement::replacing(*hold_, slide_->along), point,
                                                      slide_->anchor);
    if (!along) {
        // Copied because detach resets slide_.
        const Slide slide = *slide_;
        detach(host);
        if (!host.isPhotoPaused()) {
            host.behavior().grab();
            host.syncViewFromBehavior();
        }
        // The drag goes on with the pointer where it held the creature when the slide began.
        host.setDragOffset(slide.anchor - slide.origin);
        return SlideUpdate::detached;
    }
    // The new along is kept even when no snapshot is usable; the panel moves only when the hold
    // resolves.
    hold_ = WindowPeekPlacement::replacing(*hold_, *along);
    if (const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host)) {
        if (const auto resolved = resolve(host, *hold_, *snapshot)) host.applyFrame(resolved->origin, host.preferredSize());
    }
    return SlideUpdate::slid;
}

bool GlimmetWindowPeekCompanion::advancesDragSlide(GlimmetWindowController& host, DesktopPoint point) {
    // Both notSliding and detached return false, so the host handles the move as an ordinary drag.
    return advanceSlide(host, point) == SlideUpdate::slid;
}

void GlimmetWindowPeekCompanion::hostDidDragMove(GlimmetWindowController& host) { updatePreview(host); }

bool GlimmetWindowPeekCompanion::takesRelease(GlimmetWindowController& host, DesktopPoint) {
    if (slide_) {
        // The creature stays on its edge where the slide left it.
        slide_.reset();
        return true;
    }
    // Without a slide, the release tries to stick to the nearest edge.
    return stick(host);
}

void GlimmetWindowPeekCompanion::follow(GlimmetWindowController& host) {
    WindowPeekAttaching* participant = participantOf(host);
    // A user drag suspends following without counting a miss.
    if (host.isUserDragging() || !hold_ || !participant) return;
    const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host);
    const auto resolved = snapshot ? resolve(host, *hold_, *snapshot) : std::nullopt;
    if (!resolved) {
        // A sample without a placement cannot judge the last write, so it is dropped.
        pendingMove_.reset();
        ++misses_;
        if (resizeWatch_) resizeWatch_->noteMiss();
        // With missesBeforeLetGo at 8, eight failed samples in a row let go; any resolved sample
        // resets the count at the next step.
        if (misses_ >= missesBeforeLetGo) {
            detach(host);
            host.syncViewFromBehavior();
        }
        return;
    }
    // Judged before a new move is written, so this sample judges the previous write.
    judgePendingMove(host, *snapshot);
    misses_ = 0;
    if (const ExternalWindowSnapshot* window = windowIn(*snapshot, hold_->windowID); window && resizeWatch_) {
        const DesktopRect w = window->bounds.normalized();
        const DesktopSize size = bodySize(host);
        if (resizeWatch_->shouldLetGo(hold_->edge, hold_->along, w.width, w.height, size.width, size.height)) {
            detach(host);
            host.syncViewFromBehavior();
            return;
        }
    }
    // Rounding keeps sub-pixel drift, such as 100.4 against 100, from making a new target; the
    // gate compares candidates for exact equality.
    moveThroughGate(host, {std::round(resolved->origin.x), std::round(resolved->origin.y)}, *snapshot);
    // The pose is set again only when it changed, which avoids a view sync on every sample.
    if (participant->windowPeek() != resolved->pose) {
        participant->stickWindowPeek(resolved->pose, facingFor(hold_->edge, *participant));
        host.syncViewFromBehavior();
    }
    syncWindowPeekOrder(host, *snapshot, false);
}

void GlimmetWindowPeekCompanion::syncWindowPeekOrder(GlimmetWindowController& host,
                                                     const ExternalWindowWorldSnapshot& snapshot, bool force) {
    if (!hold_ || anotherCreatureDragged(host)) return;
    const ExternalWindowSnapshot* window = windowIn(snapshot, hold_->windowID);
    if (!window) return;
    const auto peekID = panelID(host);
    const bool covered = WindowPeekStack::coveredByAnotherApp(window->zOrderRank, peekID, snapshot.windows);
    // Compared before the flag is updated, so only a change of cover forces an order.
    const bool coveredChanged = covered != underAnotherApp_;
    underAnotherApp_ = covered;
    // The other attached creatures' panels are passed in, so the anchor choice takes them into
    // account.
    const auto anchor = WindowPeekStack::anchor(hold_->windowID, peekID, snapshot.windows, otherPeekWindowIDs(host));
    if (!anchor) return;
    // The level depends on underAnotherApp_, so it is applied again before ordering; the latch is
    // then set as covering.
    if (force || coveredChanged) {
        applyWindowPeekLevel(host);
        orderAbove(host, *anchor);
        coverLatch_.covering = true;
        return;
    }
    // Otherwise the latch decides from isBehind, which may be unknown.
    if (coverLatch_.shouldOrder(isBehind(host, *anchor, snapshot))) orderAbove(host, *anchor);
}

std::unordered_set<ExternalWindowID> GlimmetWindowPeekCompanion::otherPeekWindowIDs(
    const GlimmetWindowController& host) const {
    std::unordered_set<ExternalWindowID> ids;
    for (const GlimmetWindowController* other : liveHosts(host)) {
        if (other == &host || !other->isWindowPeekAttached()) continue;
        // Panels without a usable number are skipped.
        if (const auto id = panelID(*other)) ids.insert(*id);
    }
    return ids;
}

std::optional<bool> GlimmetWindowPeekCompanion::isBehind(const GlimmetWindowController& host, ExternalWindowID anchor,
                                                         const ExternalWindowWorldSnapshot& snapshot) const {
    const auto id = panelID(host);
    const ExternalWindowSnapshot* panel = id ? windowIn(snapshot, *id) : nullptr;
    const ExternalWindowSnapshot* above = windowIn(snapshot, anchor);
    if (!panel || !above) return std::nullopt;
    return WindowPeekCover::isBehind(panel->zOrderRank, above->zOrderRank);
}

// Floating only when uncovered and alwaysOnTop is on: with alwaysOnTop on and covered, the panel
// drops to the normal level; with it off, the level is normal either way.
void GlimmetWindowPeekCompanion::applyWindowPeekLevel(GlimmetWindowController& host) const {
    // Covered by another application, the panel must be able to go under that application's window.
    host.panel().setFloatingLevel(!underAnotherApp_ && host.environment().settings().alwaysOnTop());
}

void GlimmetWindowPeekCompanion::orderAbove(GlimmetWindowController& host, ExternalWindowID window) {
    host.panel().order(GlimmetWindowOrdering::above, window.rawValue);
    // The counter and the last anchor are read only through the accessors.
    ++orders_;
    lastOrderedAbove_ = window;
}

bool GlimmetWindowPeekCompanion::focusAttachedPeekWindow(GlimmetWindowController& host) {
    if (!hold_) return false;
    const ExternalWindowWorldSnapshot* snapshot = usableSnapshot(host);
    const ExternalWindowSnapshot* window = snapshot ? windowIn(*snapshot, hold_->windowID) : nullptr;
    if (!window) return false;
    WindowElementControl* control = host.environment().windowElements;
    // Activation needs both an owner process and the element control; raising the single window
    // also needs the process to be trusted.
    if (window->ownerProcessID && control) {
        control->activateApplication(*window->ownerProcessID);
        if (control->isProcessTrusted()) {
            // usableSnapshot already required the service, so it is dereferenced here without a
            // check.
            const auto coordinates = host.environment().windowObservation->rootCoordinates();
            WindowPeekFocus::raiseMatchingWindow(
                *control, [coordinates](double x, double y) { return coordinates->toDesktop(x, y); },
                *window->ownerProcessID, window->id, window->bounds.normalized());
        }
    }
    // Whether or not activation ran, the panel is marked uncovered and ordered above the window,
    // and the click counts as handled.
    underAnotherApp_ = false;
    applyWindowPeekLevel(host);
    // Above the window itself, which has just come to the front.
    orderAbove(host, hold_->windowID);
    coverLatch_.covering = true;
    return true;
}

void GlimmetWindowPeekCompanion::moveThroughGate(GlimmetWindowController& host, DesktopPoint target,
                                                 const ExternalWindowWorldSnapshot& snapshot) {
    // Prefers the position the window system last reported, falling back to the panel's own frame
    // when its entry is missing.
    const DesktopPoint current = reportedOrigin(host, snapshot).value_or(originOf(host.panelFrame()));
    const double dx = std::fabs(current.x - target.x);
    const double dy = std::fabs(current.y - target.y);
    const bool repeated = candidateOrigin_ == target;
    // A target within jitter of a move the window system earlier did not grant is flagged as
    // refused.
    const bool refused = refusedOrigin_ && within(*refusedOrigin_, target, WindowPeekMoveGate::jitter);
    if (!WindowPeekMoveGate::shouldWrite(dx, dy, repeated, refused)) {
        // A skipped move larger than jitter is remembered, so the same target on the next sample
        // counts as repeated; a skip within jitter forgets it.
        if (std::max(dx, dy) > WindowPeekMoveGate::jitter) {
            candidateOrigin_ = target;
        } else {
            candidateOrigin_.reset();
        }
        return;
    }
    host.applyFrame(target, host.preferredSize());
    candidateOrigin_.reset();
    ++followMoveWrites_;
    // Whether the window system granted it shows in the next sample: no round trip per move.
    pendingMove_ = PendingMove{current, target};
}

void GlimmetWindowPeekCompanion::judgePendingMove(const GlimmetWindowController& host,
                                                  const ExternalWindowWorldSnapshot& snapshot) {
    if (!pendingMove_) return;
    const PendingMove move = *pendingMove_;
    pendingMove_.reset();
    const auto reported = reportedOrigin(host, snapshot);
    // Only moves that asked for more than jitter of travel can be judged refused.
    const bool askedToMove = !within(move.wanted, move.from, WindowPeekMoveGate::jitter);
    // Refused when the panel still sits at its old place: from (100,100), wanted (140,100) and
    // reported within jitter of (100,100) records (140,100). Any other outcome, a missing entry
    // included, clears it.
    if (reported && askedToMove && within(*reported, move.from, WindowPeekMoveGate::jitter)) {
        refusedOrigin_ = move.wanted;
    } else {
        refusedOrigin_.reset();
    }
}

void GlimmetWindowPeekCompanion::stopFollowing() {
    // Pointers are nulled after use, so a second call, as from the destructor after detach,
    // releases nothing twice.
    if (observer_ && observedCenter_) observedCenter_->removeObserver(*observer_);
    observer_.reset();
    observedCenter_ = nullptr;
    if (followedService_) followedService_->releaseWindowPeekFollow();
    followedService_ = nullptr;
}

void GlimmetWindowPeekCompanion::detach(GlimmetWindowController& host) {
    // Workspace and level are restored only when a hold existed, so detaching an unattached
    // creature leaves its panel alone.
    const bool hadHold = hold_.has_value();
    stopFollowing();
    hold_.reset();
    slide_.reset();
    candidateOrigin_.reset();
    refusedOrigin_.reset();
    pendingMove_.reset();
    resizeWatch_.reset();
    misses_ = 0;
    underAnotherApp_ = false;
    coverLatch_ = {};
    if (hadHold) {
        // Back on every workspace, at the level the user chose.
        host.panel().joinAllWorkspaces();
        applyWindowPeekLevel(host);
    }
    // The pose is cleared even without a hold, which also clears a drag preview.
    if (WindowPeekAttaching* participant = participantOf(host)) participant->clearWindowPeek();
}

}  // namespace glimmets
