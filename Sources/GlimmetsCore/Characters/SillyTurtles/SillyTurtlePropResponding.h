#pragma once

#include "Characters/SillyTurtles/DididaTrexPhase.h"
#include "Characters/SillyTurtles/DuvivedAction.h"
#include "Characters/SillyTurtles/SillyTurtleState.h"
#include "Foundation/DesktopGeometry.h"
#include "Characters/SillyTurtles/SillyTurtlePropActions.h"

#include <optional>

namespace glimmets {

// What the Silly Turtles' props read of the turtle that owns them and ask of it. Each turtle's model
// adopts its member below; the world objects find the model by its exact class and reach it through
// that member. Main thread only.
class SillyTurtlePropResponding {
public:
    virtual ~SillyTurtlePropResponding() = default;
    virtual SillyTurtleState state() const = 0;
    // 0 or more faces right.
    virtual double facing() const = 0;
    virtual bool isStandStillEnabled() const = 0;
};

// Duvived and his clue note.
class DuvivedClueNoteResponding : public SillyTurtlePropResponding {
public:
    // The action playing, or the last one played.
    virtual DuvivedAction action() const = 0;
    // Only while idle or walking with Stand Still off: starts his clue sequence with the discovery
    // (each finished action of it leads to the next). True when it started.
    virtual bool beginClueInvestigationFromObject() = 0;
};

// Didida and his dig site.
class DididaDigSiteResponding : public SillyTurtlePropResponding {
public:
    virtual DididaTrexPhase trexPhase() const = 0;
    // Where the T-rex emerges; set by the host.
    virtual std::optional<DesktopRect> digSiteAnchor() const = 0;
    virtual void noteDigSiteAnchor(const DesktopRect& anchor) = 0;
    // Idle or walking, Stand Still off and no excavation running.
    virtual bool canBeginWorldObjectInteraction() const = 0;
    // Only when an interaction may begin: starts the excavation at the anchor. True when it started.
    virtual bool beginExcavationFromObject() = 0;
};

// The catalogue turtles: each takes up one of its props only while idle or walking with Stand Still
// off, by performing the prop's preferred action; true when that action started.
class DovevaLibraryPropResponding : public SillyTurtlePropResponding {
public:
    virtual bool beginReadingFromObject(DovevaLibraryProp prop) = 0;
};

class DoreduMailPropResponding : public SillyTurtlePropResponding {
public:
    // Drops any queued action sequence first.
    virtual bool beginDeliveryFromObject(DoreduMailProp prop) = 0;
};

class VidazMechanicPropResponding : public SillyTurtlePropResponding {
public:
    // Drops any queued action sequence first.
    virtual bool beginMechanicFromObject(VidazMechanicProp prop) = 0;
};

}  // namespace glimmets
