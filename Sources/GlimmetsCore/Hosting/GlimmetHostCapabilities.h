#pragma once

#include <string>

namespace glimmets {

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

}  // namespace glimmets
