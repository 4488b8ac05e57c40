#pragma once

#include "Foundation/DesktopGeometry.h"

#include <string>

namespace glimmets {

struct GlimmetRoamingContext;

// Small capabilities of behaviour models that the creature host looks for with dynamic_cast. A model
// without them gets the general behaviour.

// The species id under which a model's position is stored when its host is made without one
// (models that do not say are stored as "paratrooper").
class GlimmetPositionStoreIdentifying {
public:
    virtual ~GlimmetPositionStoreIdentifying() = default;
    virtual std::string positionStoreId() const = 0;
};

// A model that can pack itself away on the desktop (the paratrooper): once stowed its host saves the
// position and leaves the display clock; showing the creature again wakes it.
class GlimmetStowable {
public:
    virtual ~GlimmetStowable() = default;
    virtual bool isStowed() const = 0;
    virtual void wakeFromStow() = 0;
};

// A model that returns to a resting state of its own when its creature is put away. Answers whether
// the view must be synced afterwards.
class GlimmetPutAwayResettable {
public:
    virtual ~GlimmetPutAwayResettable() = default;
    virtual bool resetForPutAway() = 0;
};

// A model that lifts its own panel now and then (a ladder climb, a take-off): the host adds the
// pending lift to the panel's height on a moving frame.
class GlimmetOriginLifting {
public:
    virtual ~GlimmetOriginLifting() = default;
    virtual double consumeOriginLift() = 0;
};

// A ground walker that stays on the floor line whenever ground gravity is on, even while it is not
// walking.
class GlimmetFloorPinned {
public:
    virtual ~GlimmetFloorPinned() = default;
};

// The four below are told by the host at fixed points of every step, and only while it finds a screen
// for the panel (except the world geometry, which falls back to the panel frame).

// Before the step: a model that pulls toward a screen edge gets the unit vector toward the edge of
// the visible frame nearest to its panel's centre.
class GlimmetScreenEdgePulling {
public:
    virtual ~GlimmetScreenEdgePulling() = default;
    virtual void setPull(DesktopPoint direction) = 0;
};

// Before the step: a ground roamer that plans its walks inside the visible frame under its panel's
// centre; the context locks it to the floor while ground gravity is on.
class GlimmetRoamingContextReceiving {
public:
    virtual ~GlimmetRoamingContextReceiving() = default;
    virtual void updateRoamingContext(const GlimmetRoamingContext& context) = 0;
};

// Before the step: a model that works with its body frame inside a playfield (floor props, incidents).
class GlimmetWorldGeometryObserving {
public:
    virtual ~GlimmetWorldGeometryObserving() = default;
    virtual void noteWorldGeometry(DesktopRect bodyFrame, DesktopRect playfield) = 0;
};

// After a frame pass that placed the panel: which edges of the visible frame the panel touches (a
// climber walks up the sides and along the ceiling).
class GlimmetScreenEdgeObserving {
public:
    virtual ~GlimmetScreenEdgeObserving() = default;
    virtual void observeScreenEdges(bool onLeft, bool onRight, bool onFloor, bool onCeiling) = 0;
};

}  // namespace glimmets
