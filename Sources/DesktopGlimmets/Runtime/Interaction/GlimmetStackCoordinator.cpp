/*
 * Runs the stacking interaction one tick at a time. tick either keeps an existing rider link,
 * drops it, or searches the visible, grounded, unhandled creatures for one that an airborne source
 * can land on. A new link stores both handles, the support's id and the anchor the geometry chose.
 * It then lands the rider and moves it onto the support. On later ticks, maintain re-places the
 * rider with that same anchor or lets it fall. knockRiders and participantRemoved find links by
 * supportId, so each link must be erased when its rider or support leaves.
 */
#include "Runtime/Interaction/GlimmetStackCoordinator.h"

#include "Hosting/GlimmetBehavior.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmets {

namespace {

// A creature dragged by the user or carried by another creature takes no part in stacking, either
// as a rider or as a support.
bool isHandled(const GlimmetInteractionParticipant& p) { return p.isUserDragging() || p.isHeldByAnotherCreature(); }

}  // namespace

bool GlimmetStackCoordinator::handles(const GlimmetInteractionParticipant& source) {
    // A hidden rider's link must still be cleaned up.
    return source.isPanelVisible() || hasLink(source);
}

GlimmetInteractionParticipant* GlimmetStackCoordinator::supportOf(const GlimmetInteractionParticipant& rider) const {
    const auto it = links_.find(rider.participantId());
    return it == links_.end() ? nullptr : it->second.support.get();
}

bool GlimmetStackCoordinator::tick(const GlimmetInteractionContext& context, double) {
    auto& source = context.source;
    // A handled or hidden source loses its link on every tick; removeLink does nothing when there
    // is none.
    if (isHandled(source) || !source.isPanelVisible()) {
        removeLink(source);
        return false;
    }
    if (const auto it = links_.find(source.participantId()); it != links_.end()) {
        // The link is copied because maintain may erase it from links_, which would leave a
        // reference into the map dangling.
        const SupportLink link = it->second;
        return maintain(source, link);
    }
    if (!source.behavior().isAirborne()) return false;  // only a falling or flying creature lands on another

    // candidates and boxes are filled in step, so an index returned for boxes names the same
    // creature in candidates.
    std::vector<GlimmetInteractionParticipant*> candidates;
    std::vector<DesktopRect> boxes;
    for (auto* other : context.participants) {
        if (other == &source || !other->isPanelVisible() || isHandled(*other) || other->behavior().isAirborne()) continue;
        candidates.push_back(other);
        boxes.push_back(other->contactFrame());
    }
    const DesktopRect riderBox = source.contactFrame();
    // Both geometry calls get the same gap and overlap limits, so the anchor belongs to the box
    // supportIndex accepted. A null from either call leaves the source falling with no link.
    const auto index =
        GlimmetStackGeometry::supportIndex(riderBox, boxes, maximumVerticalGap, minimumHorizontalOverlapRatio);
    if (!index) return false;
    auto& support = *candidates[*index];
    const auto anchor =
        GlimmetStackGeometry::anchor(riderBox, boxes[*index], maximumVerticalGap, minimumHorizontalOverlapRatio);
    if (!anchor) return false;
    // The link is keyed by the rider's id. The support's id is stored as well because knockRiders
    // and participantRemoved match supports by id, not by handle.
    links_[source.participantId()] = {source.handle(), support.handle(), support.participantId(), *anchor};
    source.behavior().land();
    moveOnto(source, support, *anchor);
    return true;
}

// Returns true when the rider moved or lost its support. Returns false when it is already at rest
// or jumped off by itself.
bool GlimmetStackCoordinator::maintain(GlimmetInteractionParticipant& rider, const SupportLink& link) {
    if (rider.behavior().isAirborne()) {  // it jumped or was launched
        removeLink(rider);
        return false;
    }
    const auto* support = link.support.get();
    // If the support handle is empty, or the support is hidden, handled or airborne, the link
    // goes. The rider is then told to leave its support, and true is returned because its state
    // changed.
    if (support && support->isPanelVisible() && !isHandled(*support) && !support->behavior().isAirborne()) {
        return moveOnto(rider, *support, link.anchor);
    }
    removeLink(rider);
    rider.behavior().leaveSupport();
    return true;
}

bool GlimmetStackCoordinator::moveOnto(GlimmetInteractionParticipant& rider, const GlimmetInteractionParticipant& support,
                                       GlimmetStackAnchor anchor) {
    // The target origin comes from the rider's own panel size and the support's contact frame. For
    // example, a frame at (100, 200) with a target of (100.005, 200) has a largest delta of 0.005,
    // which is within 0.01, so nothing moves and the result is false.
    const DesktopRect frame = rider.panelFrame();
    const DesktopPoint target =
        GlimmetStackGeometry::restingOrigin({frame.width, frame.height}, support.contactFrame(), anchor);
    const DesktopPoint delta{target.x - frame.x, target.y - frame.y};
    if (std::max(std::fabs(delta.x), std::fabs(delta.y)) <= restingTolerance) return false;
    rider.nudgeFrame(delta);
    return true;
}

bool GlimmetStackCoordinator::knockRiders(const GlimmetInteractionParticipant& carrier, DesktopPoint impulse) {
    // Riders are collected first because the recursion and removeLink erase entries from links_,
    // which would invalidate an iterator over the map.
    std::vector<GlimmetInteractionParticipant*> riders;
    for (const auto& [id, link] : links_) {
        if (link.supportId != carrier.participantId()) continue;
        if (auto* rider = link.rider.get()) riders.push_back(rider);
    }
    bool removedAny = false;
    for (auto* rider : riders) {
        // The recursive call stands before || so it always runs. A rider's own riders are knocked
        // off before the rider itself.
        removedAny = knockRiders(*rider, impulse) || removedAny;
        // A rider that has become handled keeps its link here; tick removes that link on the
        // rider's next pass.
        if (hasLink(*rider) && !isHandled(*rider)) {
            removeLink(*rider);
            rider->behavior().applyContactImpulse(impulse);
            removedAny = true;
        }
    }
    return removedAny;
}

void GlimmetStackCoordinator::participantRemoved(const GlimmetInteractionParticipant& participant) {
    // First drops the participant's own link as a rider, then erases every link in which it was
    // the support. Grounded, unhandled riders of that support are told to leave it so they fall.
    removeLink(participant);
    std::erase_if(links_, [&](const auto& entry) {
        const SupportLink& link = entry.second;
        if (link.supportId != participant.participantId()) return false;
        auto* rider = link.rider.get();
        if (rider && !isHandled(*rider) && !rider->behavior().isAirborne()) rider->behavior().leaveSupport();
        return true;
    });
}

}  // namespace glimmets
