#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetTinyKaijuDeskProps.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace TinyKaijuWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot tinyKaijuDeskProps{"tinyKaijuDeskProps"};
inline constexpr GlimmetWorldObjectModelClass vodizada{"VodizadaModel"};
inline constexpr GlimmetWorldObjectModelClass rareduzude{"RareduzudeModel"};
inline constexpr GlimmetWorldObjectModelClass vaziver{"VaziverModel"};
inline constexpr GlimmetWorldObjectModelClass zozizaviro{"ZozizaviroModel"};
}  // namespace TinyKaijuWorldObjectKeys

// The tiny kaiju's desk props, one live of each kind per creature. Vodizada's coffee mug: he sets one
// down ahead of himself now and then while he walks, and the user may too; he decides once per visit
// of a mug to his range whether he goes for it, and when he reaches a noticed mug, or the user clicks
// one wherever he stands, he plays his mug mayhem while it shakes, and it is cleared away after. The
// plush mouse (Rareduzude), the pencil (Vaziver), the Esc key and the stapler (Zozizaviro) come only
// from the user and are used up when met. The models are reached through TinyKaijuDeskPropResponding.
// Main thread only.
class TinyKaijuDeskPropFamily final : public GlimmetWorldObjectFamily {
public:
    using ClaimantId = std::uint64_t;

    explicit TinyKaijuDeskPropFamily(GlimmetTinyKaijuDeskPropRecords records = {});

    // The family installed in the coordinator's slot; none when another or none is.
    static TinyKaijuDeskPropFamily* of(const GlimmetWorldObjectCoordinator& coordinator);

    const GlimmetTinyKaijuDeskPropRecords& records() const { return records_; }

    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;
    // Refreshes every Vodizada's notice of his mugs.
    void beginPass(GlimmetWorldObjectCoordinator& coordinator, std::span<Creature* const> participants) override;
    // A Vodizada reserves only a mug he has noticed.
    bool admitsClaim(const GlimmetWorldObjectCoordinator& coordinator, const GlimmetWorldObject& object,
                     const Creature& candidate) const override;
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override;
    // A click on a mug: its Vodizada, unless the user is dragging him, starts the mayhem.
    void userActivated(GlimmetWorldObjectCoordinator& coordinator, int objectId) override;
    void objectRemoved(const GlimmetWorldObject& object) override;
    void ownerCleared(const std::string& ownerId) override;
    void dismissed() override;

    // Placement: false, changing nothing, for another kind or model class, or while that kind is out.
    bool placeCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                        GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    bool placeComputerMouse(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                            GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                            std::optional<DesktopPoint> screenPoint);
    bool placePencil(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                     GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    // An Esc key or a stapler.
    bool placeZozizaviroProp(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                             GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                             std::optional<DesktopPoint> screenPoint);
    // On Vodizada's floor line, the spawn distance ahead (mirrored within 1.5 × the reach).
    DesktopRect coffeeMugFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                               double facing) const;

    // Vodizada's world pass: ageing, his own mug drop, the encounter and the mayhem's picture; true
    // when his model changed.
    bool tickCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionContext& context,
                       VodizadaCoffeeMugResponding& vodizada, double deltaTime);
    void stepCoffeeMugAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                              const VodizadaCoffeeMugResponding& vodizada, const std::string& ownerId,
                              double deltaTime);
    bool resolveCoffeeMugEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                   VodizadaCoffeeMugResponding& vodizada, const std::string& ownerId);
    // Shakes the mug on the mayhem's shaking frames; once the mayhem is over, retires it (true when it
    // did).
    bool stepCoffeeMugMayhemPresentation(GlimmetWorldObjectCoordinator& coordinator,
                                         const VodizadaCoffeeMugResponding& vodizada, const std::string& ownerId,
                                         double deltaTime);
    bool retireHandledCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, const std::string& ownerId);

    // The per-visit notice decisions of one Vodizada (skipped for every other creature).
    void refreshCoffeeMugNotice(GlimmetWorldObjectCoordinator& coordinator, const Creature& source);
    bool isInCoffeeMugNoticeRange(const GlimmetWorldObjectCoordinator& coordinator, const GlimmetWorldObject& mug,
                                  const Creature& source) const;
    // The user clicked a mug of the claimant's: the mayhem starts wherever he stands.
    bool userActivatedCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, int id, Creature& claimant);
    // Among the roster's live creatures of the mug's owner with a Vodizada model: the first that could
    // start the mayhem now, else the first; none when the id is no mug.
    Creature* vodizadaOwningCoffeeMug(const GlimmetWorldObjectCoordinator& coordinator, int id) const;

    bool resolveComputerMouseEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                       RareduzudeComputerMouseResponding& rareduzude, const std::string& ownerId);
    bool resolvePencilEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                VaziverPencilResponding& vaziver, const std::string& ownerId);
    bool resolveZozizaviroEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                    ZozizaviroDeskPropResponding& zozizaviro, const std::string& ownerId);

    // What is being presented and decided, for the tests.
    std::optional<double> coffeeMugMayhemElapsed(const std::string& ownerId) const;
    std::optional<bool> coffeeMugNotice(ClaimantId claimant, int mugId) const;

private:
    bool placeDeskProp(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                       GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    // Starts the mayhem's presentation: handled, reservation released, clock at 0, the mug at rest and
    // kept alive through the action.
    void beginMayhem(GlimmetWorldObjectCoordinator& coordinator, int id, const std::string& ownerId,
                     const Creature& claimant);
    template <class Action, class Kinds, class Test, class ActionOf>
    bool resolveUsedUpEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                TinyKaijuDeskPropResponding<Action>& model, const std::string& ownerId, Kinds&& kinds,
                                Test&& test, ActionOf&& actionOf);

    GlimmetTinyKaijuDeskPropRecords records_;
    std::map<std::string, double, std::less<>> coffeeMugMayhemElapsedByOwner_;
    std::map<ClaimantId, std::map<int, bool>> coffeeMugNoticeByVisit_;
    std::vector<const GlimmetWorldObject*> scratch_;
};

}  // namespace glimmets
