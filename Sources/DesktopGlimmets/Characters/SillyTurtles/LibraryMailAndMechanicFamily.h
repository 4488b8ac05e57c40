#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetSillyTurtleProps.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace SillyTurtlesWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot libraryMailAndMechanic{"libraryMailAndMechanic"};
inline constexpr GlimmetWorldObjectModelClass doveva{"DovevaModel"};
inline constexpr GlimmetWorldObjectModelClass doredu{"DoreduModel"};
inline constexpr GlimmetWorldObjectModelClass vidaz{"VidazModel"};
}  // namespace SillyTurtlesWorldObjectKeys

class DoreduMailPropResponding;
class DovevaLibraryPropResponding;
class GlimmetWindowController;
class VidazMechanicPropResponding;

// The catalogue props of Doveva (library), Doredu (mail) and Vidaz (workshop). The user drops any entry
// that is not already out (a creature may own several props, never two of one entry), and the
// creature drops the first entry of its catalogue by itself while it walks with none out. Meeting a
// prop plays the entry's preferred action; the prop is handled, stays on the floor until its life
// ends, and keeps the creature's own drops off meanwhile. The generic placement refuses these kinds:
// the menus use the entry points here. The models are reached through the members of
// SillyTurtlePropResponding they adopt. Main thread only.
class LibraryMailAndMechanicFamily final : public GlimmetWorldObjectFamily {
public:
    explicit LibraryMailAndMechanicFamily(GlimmetPropCatalogRecords records = {});

    // The family installed in the coordinator's slot; none when another or none is.
    static LibraryMailAndMechanicFamily* of(const GlimmetWorldObjectCoordinator& coordinator);

    const GlimmetPropCatalogRecords& records() const { return records_; }

    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    // Ages the creature's props, drops its first entry when due, then looks for an encounter; true
    // when one began.
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override;

    // Whether the entry can be dropped now: the creature passes the placement gate, its model is the
    // member's and the entry is not out. The menus enable their items with it.
    bool canPlaceDovevaProp(const GlimmetWorldObjectCoordinator& coordinator, DovevaLibraryProp prop,
                            const Creature& near) const;
    bool canPlaceDoreduProp(const GlimmetWorldObjectCoordinator& coordinator, DoreduMailProp prop,
                            const Creature& near) const;
    bool canPlaceVidazProp(const GlimmetWorldObjectCoordinator& coordinator, VidazMechanicProp prop,
                           const Creature& near) const;

    // Drops the entry ahead of the creature, or at a chosen point; false, changing nothing, when it
    // cannot be dropped now.
    bool placeDovevaLibraryProp(GlimmetWorldObjectCoordinator& coordinator, DovevaLibraryProp prop, Creature& near,
                                GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint);
    bool placeDoreduMailProp(GlimmetWorldObjectCoordinator& coordinator, DoreduMailProp prop, Creature& near,
                             GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint);
    bool placeVidazMechanicProp(GlimmetWorldObjectCoordinator& coordinator, VidazMechanicProp prop, Creature& near,
                                GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint);

    // For the members' menus, in the application's coordinator: whether a free creature can drop the
    // entry now, and the user's drop (out of the removal mode, then ahead of the creature; nothing
    // without a host or a coordinator).
    static bool canDropFromMenu(DovevaLibraryProp prop, const GlimmetWindowController& controller);
    static bool canDropFromMenu(DoreduMailProp prop, const GlimmetWindowController& controller);
    static bool canDropFromMenu(VidazMechanicProp prop, const GlimmetWindowController& controller);
    static void dropFromMenu(DovevaLibraryProp prop, GlimmetWindowController* host);
    static void dropFromMenu(DoreduMailProp prop, GlimmetWindowController* host);
    static void dropFromMenu(VidazMechanicProp prop, GlimmetWindowController* host);

    // On the bottom of the visible frame (the panel's own frame off screen), the spawn distance ahead,
    // mirrored when that spot is within 1.5 × the reach of the creature's centre.
    DesktopRect dovevaPropFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                                DesktopSize size) const;
    DesktopRect doreduPropFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                                DesktopSize size) const;
    DesktopRect vidazPropFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                               DesktopSize size) const;

    bool tickDovevaLibrary(GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionContext& context,
                           DovevaLibraryPropResponding& doveva, double deltaTime);
    bool tickDoreduMail(GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionContext& context,
                        DoreduMailPropResponding& doredu, double deltaTime);
    bool tickVidazMechanic(GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionContext& context,
                           VidazMechanicPropResponding& vidaz, double deltaTime);

    bool resolveDovevaLibraryEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                       DovevaLibraryPropResponding& doveva, const std::string& ownerId);
    bool resolveDoreduMailEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                    DoreduMailPropResponding& doredu, const std::string& ownerId);
    bool resolveVidazMechanicEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                       VidazMechanicPropResponding& vidaz, const std::string& ownerId);

private:
    template <class Prop>
    bool canPlaceProp(const GlimmetWorldObjectCoordinator& coordinator, Prop prop, const Creature& near) const;
    template <class Prop>
    bool placeProp(GlimmetWorldObjectCoordinator& coordinator, Prop prop, Creature& near,
                   GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint);
    template <class Prop>
    static bool canDropPropFromMenu(Prop prop, const GlimmetWindowController& controller);
    template <class Prop>
    static void dropPropFromMenu(Prop prop, GlimmetWindowController* host);
    template <class Prop>
    DesktopRect propFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                          DesktopSize size) const;
    template <class Prop, class Responding>
    bool tickMember(GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionContext& context,
                    Responding& model, double deltaTime);
    template <class Prop, class Responding>
    bool resolveEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, Responding& model,
                          const std::string& ownerId);

    GlimmetPropCatalogRecords records_;
    std::vector<const GlimmetWorldObject*> scratch_;
};

}  // namespace glimmets
