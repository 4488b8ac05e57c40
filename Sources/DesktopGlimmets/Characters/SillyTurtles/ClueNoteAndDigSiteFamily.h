#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetSillyTurtleProps.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace SillyTurtlesWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot clueNoteAndDigSite{"clueNoteAndDigSite"};
inline constexpr GlimmetWorldObjectModelClass duvived{"DuvivedModel"};
inline constexpr GlimmetWorldObjectModelClass didida{"DididaModel"};
}  // namespace SillyTurtlesWorldObjectKeys

class DididaDigSiteResponding;
class DuvivedClueNoteResponding;

// Duvived's clue note and Didida's dig site, one live of each per creature, placed only when the user
// asks (ahead of the creature, or at a chosen point). Walking into his note starts Duvived's clue
// investigation, and the note is cleared once he has gone on to another action; reaching his site
// puts Didida at a stand-off spot beside it, gives him the site as the T-rex's anchor and starts the
// excavation, and the site is cleared once the T-rex bursts out. The models are reached through the
// members of SillyTurtlePropResponding they adopt. Main thread only.
class ClueNoteAndDigSiteFamily final : public GlimmetWorldObjectFamily {
public:
    explicit ClueNoteAndDigSiteFamily(GlimmetClueNoteAndDigSiteRecords records = {});

    const GlimmetClueNoteAndDigSiteRecords& records() const { return records_; }

    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    // Ages the creature's props, retires a handled one its creature has moved past, then looks for an
    // encounter; true when one began.
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;

    // False, changing nothing, for another kind or model class, or while the creature's prop is out.
    bool placeClueNote(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                       GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    bool placeDigSite(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                      GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    // On the bottom of the visible frame, the spawn distance ahead (mirrored when that spot is within
    // 1.5 × the reach of the creature's centre). The dig site's distances grow with the pixel scale and
    // leave Didida room to stand beside it.
    DesktopRect clueNoteFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                              double facing) const;
    DesktopRect digSiteFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                             double facing) const;

    bool resolveClueNoteEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                  DuvivedClueNoteResponding& duvived, const std::string& ownerId);
    // Moves Didida to the stand-off spot and sets the anchor before asking him, so both stay when he
    // refuses; the site is then tried again in later passes.
    bool resolveDigSiteEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                 DididaDigSiteResponding& didida, const std::string& ownerId);
    // At most one handled prop (the smallest id) per pass.
    void retireHandledClueIfInvestigationAdvanced(GlimmetWorldObjectCoordinator& coordinator,
                                                  const DuvivedClueNoteResponding& duvived, const std::string& ownerId);
    void retireHandledDigSiteIfRevealAdvanced(GlimmetWorldObjectCoordinator& coordinator,
                                              const DididaDigSiteResponding& didida, const std::string& ownerId);

    // The dig-site policy at the user's pixel scale: the reach grows with it, the slop stays.
    DididaDigSiteInteractionPolicy scaledDigSitePolicy(double pixelScale) const;

private:
    // What tells the clue note from the dig site when one is placed.
    struct OwnProp {
        GlimmetWorldObjectKind kind;
        GlimmetWorldObjectModelClass modelClass;
        DesktopSize size;
        double lifetime;
        DesktopRect (ClueNoteAndDigSiteFamily::*aheadFrame)(const GlimmetWorldObjectCoordinator&, const Creature&,
                                                            double) const;
    };
    bool placeOwnProp(const OwnProp& prop, GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                      GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                      std::optional<DesktopPoint> screenPoint);
    void retireHandled(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectKind kind,
                       const std::string& ownerId);

    GlimmetClueNoteAndDigSiteRecords records_;
    std::vector<const GlimmetWorldObject*> scratch_;
};

}  // namespace glimmets
