/*
 * Keeps one overlay panel and one view per hosted prop, keyed by prop id across the parallel maps
 * `panels_`, `views_`, `ownerById_` and `kindById_`, with `panelCountByOwner_` counting each
 * owner's panels. `sync` creates, moves and drops panels for one owner, then `applyMode` puts each
 * into removal, reposition or click-through mode. Only one owner is in removal mode at a time; its
 * state is `removalOwnerId_` and the two removal callbacks. The views' closures reach the host
 * only through weak copies of `handle_`, which the destructor empties before anything else. The
 * gesture callbacks from `setUserGestures` are read at click time, so they can be set after panels
 * exist.
 */
#include "GlimmetWorldObjectHost.h"

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The size a panel is made with; its first sync gives it the prop's.
constexpr DesktopSize initialPanelSize{40, 18};

// Changing the opacity is a request to the window system, so only a change is sent (Qt keeps it in
// 255 steps).
void setAlpha(GlimmetPanel& panel, double alpha) {
    // The threshold is half an opacity step (about 0.00196). For example, an opacity of 1.0 and a
    // request of 0.999 differ by 0.001, so no request is sent.
    if (std::abs(panel.windowOpacity() - alpha) < 0.5 / 255) return;
    panel.setWindowOpacity(alpha);
}

// The callbacks may be replaced while they run (a removal click ends removal mode), so they are
// called from a copy.
template <typename Callback, typename... Args>
void call(const Callback& callback, Args... args) {
    // An empty callback is skipped. The arguments are taken by value, so they also survive the
    // callback being replaced.
    if (!callback) return;
    const Callback copy = callback;
    copy(args...);
}

}  // namespace

void GlimmetWorldObjectHost::PanelDisposal::operator()(GlimmetOverlayPanel* panel) const {
    if (!panel) return;
    // Hiding first takes the panel off screen at once, even though its deletion waits for the
    // event loop.
    panel->orderOut();
    // The panel's view may be the one whose click brought us here.
    panel->deleteLater();
}

// `handle_` points at this host. The closures keep only weak copies of it, so they never keep the
// host alive.
GlimmetWorldObjectHost::GlimmetWorldObjectHost(GlimmetWorldObjectView::ReadyImage readyImage)
    : readyImage_(std::move(readyImage)), handle_(std::make_shared<GlimmetWorldObjectHost*>(this)) {}

GlimmetWorldObjectHost::~GlimmetWorldObjectHost() {
    *handle_ = nullptr;
    dismiss();
}

GlimmetWorldObjectHost* GlimmetWorldObjectHost::lock(const WeakHandle& handle) {
    // Null when the handle has expired or the destructor has cleared it.
    const Handle locked = handle.lock();
    return locked ? *locked : nullptr;
}

GlimmetPanel* GlimmetWorldObjectHost::panel(int id) const {
    const auto found = panels_.find(id);
    return found == panels_.end() ? nullptr : found->second.get();
}

GlimmetWorldObjectView* GlimmetWorldObjectHost::viewOf(int id) const {
    const auto found = views_.find(id);
    return found == views_.end() ? nullptr : found->second;
}

std::vector<int> GlimmetWorldObjectHost::idsOf(const std::string& ownerInstanceId) const {
    // A linear walk of `ownerById_`, giving ids in ascending order. It returns a copy, so callers
    // may `remove` the ids while iterating over it.
    std::vector<int> ids;
    for (const auto& [id, owner] : ownerById_) {
        if (owner == ownerInstanceId) ids.push_back(id);
    }
    return ids;
}

std::size_t GlimmetWorldObjectHost::panelCount(const std::string& ownerInstanceId) const {
    // Zero for an unknown owner. `remove` erases an owner's entry when its count reaches zero, so
    // the map holds only owners that still have panels.
    const auto found = panelCountByOwner_.find(ownerInstanceId);
    return found == panelCountByOwner_.end() ? 0 : found->second;
}

bool GlimmetWorldObjectHost::isRemovalOwner(const std::string& ownerInstanceId) const {
    return removalOwnerId_ && *removalOwnerId_ == ownerInstanceId;
}

GlimmetOverlayPanel& GlimmetWorldObjectHost::makePanel(const GlimmetWorldObject& object) {
    // The view is moved into the panel, so only a raw pointer to it is kept in `views_`. The panel
    // starts out ignoring the mouse at `initialPanelSize`. Callers must call this only for an id
    // not yet hosted, or the owner's count would be raised twice.
    auto view = std::make_unique<GlimmetWorldObjectView>(readyImage_);
    GlimmetWorldObjectView* viewPointer = view.get();
    view->setKind(object.kind());
    PanelPointer made(new GlimmetOverlayPanel(initialPanelSize, std::move(view),
                                              GlimmetOverlayPanel::MouseEvents::ignored));
    GlimmetOverlayPanel& panel = *made;
    panels_[object.id()] = std::move(made);
    views_[object.id()] = viewPointer;
    ownerById_[object.id()] = object.ownerInstanceId();
    ++panelCountByOwner_[object.ownerInstanceId()];
    kindById_[object.id()] = object.kind();
    return panel;
}

void GlimmetWorldObjectHost::setUserGestures(UserGestures gestures) {
    onUserReposition = std::move(gestures.reposition);
    onUserActivate = std::move(gestures.activate);
    onUserRemove = std::move(gestures.remove);
}

void GlimmetWorldObjectHost::sync(const std::vector<GlimmetWorldObject>& objects, const std::string& ownerInstanceId,
                                  double scale, GlimmetPanel& parent) {
    // The pointers borrow from `objects`, which outlives this synchronous call.
    std::vector<const GlimmetWorldObject*> borrowed;
    borrowed.reserve(objects.size());
    for (const GlimmetWorldObject& object : objects) borrowed.push_back(&object);
    syncPanels(borrowed, ownerInstanceId, scale, parent);
}

void GlimmetWorldObjectHost::sync(std::span<const GlimmetWorldObject* const> objects,
                                  const std::string& ownerInstanceId, double scale,
                                  const GlimmetInteractionParticipant& parent) {
    const auto* controller = dynamic_cast<const GlimmetWindowController*>(&parent);
    // A parent that is not a window controller returns here, and the owner's existing panels stay
    // as they are.
    if (!controller) return;
    syncPanels(objects, ownerInstanceId, scale, controller->panel());
}

void GlimmetWorldObjectHost::syncPanels(std::span<const GlimmetWorldObject* const> objects,
                                        const std::string& ownerInstanceId, double scale, GlimmetPanel& parent) {
    // A linear scan, used only on the slower path below.
    const auto listed = [&](int id) {
        return std::any_of(objects.begin(), objects.end(), [&](const GlimmetWorldObject* object) {
            return object->id() == id && object->ownerInstanceId() == ownerInstanceId;
        });
    };
    // Every frame syncs every owner, so nothing here allocates unless a panel comes or goes, and the
    // other owners' panels are walked only when this owner's may have changed.
    std::size_t hostedListed = 0;
    // Example: the owner has panels 3 and 7 and the list holds 3 and 9. `hostedListed` is 1
    // against a count of 2, so the walk below finds 7 stale and removes it, and the loop after it
    // makes a panel for 9.
    for (const GlimmetWorldObject* object : objects) {
        if (object->ownerInstanceId() == ownerInstanceId && panels_.contains(object->id())) ++hostedListed;
    }
    if (hostedListed != panelCount(ownerInstanceId)) {
        for (auto entry = ownerById_.begin(); entry != ownerById_.end();) {
            const int id = entry->first;
            const bool stale = entry->second == ownerInstanceId && !listed(id);
            ++entry;  // remove() erases this entry and no other
            // Removing the owner's last prop also ends its removal mode, so `removal` is read only
            // after this loop.
            if (stale) remove(id);
        }
    }
    const bool removal = isRemovalOwner(ownerInstanceId);
    for (const GlimmetWorldObject* object : objects) {
        if (object->ownerInstanceId() != ownerInstanceId) continue;
        const int id = object->id();
        const auto found = panels_.find(id);
        // Listed props without a panel get one here, and it is then placed like any other.
        GlimmetOverlayPanel& panel = found != panels_.end() ? *found->second : makePanel(*object);
        const DesktopRect frame = GlimmetWorldObject::displayFrame(object->frame, scale);
        const DesktopSize oldSize = panel.frame().size();
        // Writes are counted when a frame changes, not per sync.
        if (panel.setFrame(frame)) {
            GlimmetRuntimeMetrics::recordPanelFrameWrite();
            if (frame.size() != oldSize) GlimmetRuntimeMetrics::recordContentFrameWrite();
        }
        if (GlimmetWorldObjectView* view = viewOf(id)) {
            view->setKind(object->kind());
            view->setPresentationVariant(object->presentationVariant);
            view->refreshIfSpriteArrived();
        }
        // The kind is stored before `applyMode` because reposition mode depends on it.
        kindById_[id] = object->kind();
        applyMode(id);
        // Every sync restacks the panel: above the parent while this owner is in removal mode,
        // below it otherwise.
        if (removal) {
            panel.showAbove(frame, parent);
        } else {
            panel.showBelow(frame, parent);
        }
    }
}

void GlimmetWorldObjectHost::presentCoreFrame(int id, const DesktopRect& core, double scale) {
    // An unknown id, or one without a view, is ignored. Only the frame is touched here.
    const auto found = panels_.find(id);
    if (found == panels_.end() || !viewOf(id)) return;
    GlimmetPanel& panel = *found->second;
    const DesktopRect frame = GlimmetWorldObject::displayFrame(core, scale);
    const DesktopSize oldSize = panel.frame().size();
    if (panel.setFrame(frame)) {
        GlimmetRuntimeMetrics::recordPanelFrameWrite();
        if (frame.size() != oldSize) GlimmetRuntimeMetrics::recordContentFrameWrite();
    }
}

void GlimmetWorldObjectHost::applyMode(int id) {
    // Priority is removal, then reposition, then click-through. An id missing from either map is
    // left as it is.
    const auto owner = ownerById_.find(id);
    const auto kind = kindById_.find(id);
    if (owner == ownerById_.end() || kind == kindById_.end()) return;
    if (isRemovalOwner(owner->second)) {
        applyRemovalMode(id);
    } else if (allowsUserReposition(kind->second)) {
        applyRepositionMode(id);
    } else {
        panelAndViewReturnToClickThrough(id);
    }
}

bool GlimmetWorldObjectHost::beginRemovalMode(const std::string& ownerInstanceId, std::function<void(int id)> onRemove,
                                              std::function<void()> onCancel) {
    // The ids are collected before anything changes, so an owner without panels returns false and
    // leaves another owner's removal mode running.
    std::vector<int> ids;
    for (int id : idsOf(ownerInstanceId)) {
        if (panels_.count(id) != 0) ids.push_back(id);
    }
    if (ids.empty()) return false;
    // The previous owner's props are restored first, through `applyMode`, while no owner is marked
    // for removal.
    endRemovalMode();
    removalOwnerId_ = ownerInstanceId;
    onRemoveArmedObject_ = std::move(onRemove);
    onCancelRemoval_ = std::move(onCancel);
    for (int id : ids) applyRemovalMode(id);
    return true;
}

void GlimmetWorldObjectHost::endRemovalMode() {
    // A moved-from optional is still engaged, so it is reset explicitly. Both are cleared before
    // modes are reapplied, so `applyMode` sees no removal owner.
    const std::optional<std::string> previous = std::move(removalOwnerId_);
    removalOwnerId_.reset();
    onRemoveArmedObject_ = nullptr;
    onCancelRemoval_ = nullptr;
    if (!previous) return;
    for (int id : idsOf(*previous)) applyMode(id);
}

void GlimmetWorldObjectHost::applyRemovalMode(int id) {
    const auto found = panels_.find(id);
    GlimmetWorldObjectView* view = viewOf(id);
    const auto ownerEntry = ownerById_.find(id);
    // Does nothing unless the prop is hosted and belongs to the current removal owner.
    if (found == panels_.end() || !view || ownerEntry == ownerById_.end() || !isRemovalOwner(ownerEntry->second)) {
        return;
    }
    // Already armed: the closures below are the ones it has (one owner at a time).
    if (view->isRemovalArmed() && view->onPrimaryClick) return;
    GlimmetPanel& panel = *found->second;
    // Armed props take the mouse. The drag and coffee-mug hooks are dropped, so a click only
    // removes.
    panel.setIgnoresMouseEvents(false);
    setAlpha(panel, removalAlpha);
    view->allowsRepositionDrag = false;
    view->onRepositionDrag = nullptr;
    view->onUserActivate = nullptr;
    view->onUserRemove = nullptr;
    view->setRemovalArmed(true);
    const WeakHandle weak = handle_;
    const std::string owner = *removalOwnerId_;
    // Each closure captures the owner it was armed for. A click that arrives after the mode has
    // ended or moved to another owner does nothing.
    view->onPrimaryClick = [weak, id, owner](DesktopPoint) {
        GlimmetWorldObjectHost* host = lock(weak);
        if (!host || !host->isRemovalOwner(owner)) return;
        call(host->onRemoveArmedObject_, id);
    };
    view->onCancel = [weak, owner] {
        GlimmetWorldObjectHost* host = lock(weak);
        if (!host || !host->isRemovalOwner(owner)) return;
        call(host->onCancelRemoval_);
    };
}

void GlimmetWorldObjectHost::applyRepositionMode(int id) {
    const auto found = panels_.find(id);
    GlimmetWorldObjectView* view = viewOf(id);
    const auto kind = kindById_.find(id);
    // Does nothing for unhosted props and for kinds that do not allow user repositioning.
    if (found == panels_.end() || !view || kind == kindById_.end() || !allowsUserReposition(kind->second)) return;
    // Already in this mode: the prop's kind, and so its closures, never change.
    if (view->allowsRepositionDrag && view->onRepositionDrag && !view->isRemovalArmed()) return;
    GlimmetPanel& panel = *found->second;
    panel.setIgnoresMouseEvents(false);
    setAlpha(panel, 1);
    view->setRemovalArmed(false);
    view->onPrimaryClick = nullptr;
    view->onCancel = nullptr;
    view->allowsRepositionDrag = true;
    const WeakHandle weak = handle_;
    view->onRepositionDrag = [weak, id](DesktopPoint point) {
        if (GlimmetWorldObjectHost* host = lock(weak)) call(host->onUserReposition, id, point);
    };
    // Only coffee mugs get the activate and remove hooks. Other repositionable kinds can only be
    // dragged.
    if (kind->second == GlimmetWorldObjectKind::coffeeMug) {
        view->onUserActivate = [weak, id] {
            if (GlimmetWorldObjectHost* host = lock(weak)) call(host->onUserActivate, id);
        };
        view->onUserRemove = [weak, id] {
            if (GlimmetWorldObjectHost* host = lock(weak)) call(host->onUserRemove, id);
        };
    } else {
        view->onUserActivate = nullptr;
        view->onUserRemove = nullptr;
    }
}

void GlimmetWorldObjectHost::panelAndViewReturnToClickThrough(int id) {
    // Already click-through: only the other modes arm the view or let it be dragged, and they set both.
    if (const auto found = panels_.find(id); found != panels_.end() && found->second->ignoresMouseEvents()) {
        const GlimmetWorldObjectView* view = viewOf(id);
        if (view && !view->isRemovalArmed() && !view->allowsRepositionDrag) return;
    }
    if (const auto found = panels_.find(id); found != panels_.end()) {
        // Full opacity is restored, since removal mode lowers it to `removalAlpha`.
        found->second->setIgnoresMouseEvents(true);
        setAlpha(*found->second, 1);
    }
    GlimmetWorldObjectView* view = viewOf(id);
    if (!view) return;
    view->setRemovalArmed(false);
    view->allowsRepositionDrag = false;
    view->onPrimaryClick = nullptr;
    view->onCancel = nullptr;
    view->onRepositionDrag = nullptr;
    view->onUserActivate = nullptr;
    view->onUserRemove = nullptr;
}

void GlimmetWorldObjectHost::remove(int id) {
    std::optional<std::string> owner;
    if (const auto found = ownerById_.find(id); found != ownerById_.end()) owner = found->second;
    // The count drops only when a panel really existed, so an unknown or repeated id leaves the
    // counts alone.
    if (owner && panels_.contains(id)) {
        const auto count = panelCountByOwner_.find(*owner);
        if (count != panelCountByOwner_.end() && --count->second == 0) panelCountByOwner_.erase(count);
    }
    // Erasing the panel runs `PanelDisposal`, which hides it and schedules its deletion.
    panels_.erase(id);
    views_.erase(id);
    ownerById_.erase(id);
    kindById_.erase(id);
    // The id is already gone from `ownerById_`, so `idsOf` sees only the props the owner still
    // has.
    if (owner && isRemovalOwner(*owner) && idsOf(*owner).empty()) endRemovalMode();
}

void GlimmetWorldObjectHost::dismiss(const std::string& ownerInstanceId) {
    // Removal mode ends first, so the owner's props leave click-through state before their panels
    // close.
    if (isRemovalOwner(ownerInstanceId)) endRemovalMode();
    for (int id : idsOf(ownerInstanceId)) remove(id);
}

void GlimmetWorldObjectHost::dismiss() {
    // Removal mode ends while the maps still hold the owner's props. Clearing `panels_` then
    // disposes of every panel.
    endRemovalMode();
    panelCountByOwner_.clear();
    panels_.clear();
    views_.clear();
    ownerById_.clear();
    kindById_.clear();
}

}  // namespace glimmets
