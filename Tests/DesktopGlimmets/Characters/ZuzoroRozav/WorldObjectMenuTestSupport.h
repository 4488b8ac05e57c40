/*
 * Test doubles that stand in for the world-object coordinator and the placement overlay, so menu
 * tests can see what a creature's menu asks for without real objects on the desktop.
 * FakeWorldObjectCoordinator logs each mutating request in order and answers queries from three
 * flags the test sets beforehand. FakePlacementOverlay keeps every opening and only the most
 * recent commit callback. InstalledCoordinator and InstalledPlacementOverlay put a fresh fake into
 * the shared roster for one scope, and on destruction they set the slot to null rather than
 * restoring what was there before.
 */
#pragma once

// The world-object coordinator as creature menus meet it, for the menu tests of the Zuzoro Rozav views.

#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementOverlay.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "World/GlimmetRosterSlots.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

// The world-object coordinator as the menus see it: records what it is asked, in order.
struct FakeWorldObjectCoordinator : GlimmetInteractionCoordinator, GlimmetWorldObjectPlacing, GlimmetWorldObjectHostControl {
    // The arguments of one place() call. near is a raw pointer, so it can only be dereferenced
    // while that participant is alive.
    struct Placement {
        GlimmetWorldObjectKind kind;
        GlimmetInteractionParticipant* near;
        GlimmetWorldObjectOrigin origin;
        std::optional<DesktopPoint> screenPoint;
    };
    // The arguments of one canPlace() call, kept separately so that queries never show up in
    // calls.
    struct Query {
        GlimmetWorldObjectKind kind;
        GlimmetInteractionParticipant* near;
        bool requiresExplicitScreenPoint;
    };
    // Names of the mutating requests in call order: endRemovalMode, place, beginRemoveOneObject
    // and removeAllObjects. canPlace and hasLiveObjects are not logged here.
    std::vector<std::string> calls;
    std::vector<Placement> placements;
    std::vector<Query> canPlaceQueries;
    bool placeable = true;     // what canPlace answers
    bool placesAnswer = true;  // what place answers
    bool liveObjects = false;  // what hasLiveObjects answers
    // The creature of each removal request of either kind, in call order.
    std::vector<const GlimmetInteractionParticipant*> removalsFor;

    // The interaction-pass callbacks do nothing: handles answers false, so this coordinator claims
    // no participant, and tick reports no change.
    bool handles(const GlimmetInteractionParticipant&) override { return false; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}

    // Host control is this same object, so requests sent through host() land in the same records.
    GlimmetWorldObjectHostControl& host() override { return *this; }
    void endRemovalMode() override { calls.push_back("endRemovalMode"); }
    bool canPlace(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& near, bool requiresExplicitScreenPoint) override {
        canPlaceQueries.push_back({kind, &near, requiresExplicitScreenPoint});
        return placeable;
    }
    bool place(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override {
        calls.push_back("place");
        placements.push_back({kind, &near, origin, screenPoint});
        return placesAnswer;
    }
    bool hasLiveObjects(const GlimmetInteractionParticipant&) const override { return liveObjects; }
    // Reports whether anything could be removed but leaves liveObjects as it is, so a one-object
    // removal can be begun any number of times with the same answer.
    bool beginRemoveOneObject(GlimmetInteractionParticipant& creature) override {
        calls.push_back("beginRemoveOneObject");
        removalsFor.push_back(&creature);
        return liveObjects;
    }
    // Returns the previous liveObjects and clears it. After one call that returned true, the next
    // call returns false.
    bool removeAllObjects(const GlimmetInteractionParticipant& creature) override {
        calls.push_back("removeAllObjects");
        removalsFor.push_back(&creature);
        return std::exchange(liveObjects, false);
    }
};

// The placement overlay as the roster meets it: records each opening and keeps the last commit.
struct FakePlacementOverlay : GlimmetWorldObjectPlacementOverlay {
    using Commit = std::function<bool(DesktopPoint screenPoint)>;
    std::vector<std::pair<GlimmetWorldObjectKind, GlimmetInteractionParticipant*>> opened;
    Commit commit;
    // When false, begin refuses without recording the opening or replacing the stored commit.
    bool opens = true;
    int dismissals = 0;

    bool begin(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& owner, Commit onCommit) override {
        if (!opens) return false;
        opened.emplace_back(kind, &owner);
        commit = std::move(onCommit);
        return true;
    }
    void dismiss() override { ++dismissals; }
    // Looks only at the latest opening. dismiss does not clear opened, so ownership still holds
    // after a dismissal.
    bool isOwnedBy(const GlimmetInteractionParticipant& creature) const override {
        return !opened.empty() && opened.back().second == &creature;
    }
};

// Fills the shared roster's placement overlay for the life of the scope.
struct InstalledPlacementOverlay {
    // Held by shared_ptr because the roster keeps its own shared reference while it is installed.
    std::shared_ptr<FakePlacementOverlay> fake = std::make_shared<FakePlacementOverlay>();
    InstalledPlacementOverlay() { GlimmetRoster::shared().setWorldObjectPlacementController(fake); }
    ~InstalledPlacementOverlay() { GlimmetRoster::shared().setWorldObjectPlacementController(nullptr); }
};

// Fills the shared roster's worldObject slot for the life of the scope.
struct InstalledCoordinator {
    std::shared_ptr<FakeWorldObjectCoordinator> fake = std::make_shared<FakeWorldObjectCoordinator>();
    // Puts the fake into the worldObject slot. Menus read this slot to decide whether Place Food
    // is available.
    InstalledCoordinator() { GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, fake); }
    ~InstalledCoordinator() { GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr); }
};

}  // namespace glimmets::testsupport
