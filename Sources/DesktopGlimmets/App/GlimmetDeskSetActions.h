#pragma once

#include "Catalog/GlimmetSpeciesListing.h"
#include "Shell/GlimmetSurprisePick.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetDeskSetLibrary;

// Restoring a saved desk set and Surprise Me: each asks the spawn path for creatures and returns the
// status line the control centre shows. A desk-set member the spawn path refuses is counted as
// unavailable; unavailable members are never named one by one.
class GlimmetDeskSetActions {
public:
    struct Shell {
        std::vector<GlimmetSpeciesListing> catalog;
        bool showUnpublished = false;
        bool isPackagedAppBundle = false;
        std::function<std::vector<std::string>()> visibleDesktopSpeciesIds;
        std::function<bool(const std::string& id)> canSpawn;  // developer force off
        // Whether the creature catalogue can make a creature of the species (default: every one).
        std::function<bool(const std::string& id)> canBuild;
        // Asks for a creature of the species; false when the spawn path refused it.
        std::function<bool(const std::string& id)> spawn;
        // Brings the live creature of the species to the front, when there is one.
        std::function<void(const std::string& id)> showLiveCreature;
    };

    explicit GlimmetDeskSetActions(Shell shell) : shell_(std::move(shell)) {}

    // Empty when no set has that id.
    QString restoreDeskSet(const GlimmetDeskSetLibrary& library, const std::string& id) const;

    // Shows one species that the spawn gate allows and the catalogue can make, preferring those not
    // picked lately, and names it only when the spawn path took it. `remember` saves the updated ring
    // of recent picks before the spawn is asked for.
    QString surpriseMe(const std::vector<std::string>& recentPicks,
                       const std::function<void(const std::vector<std::string>&)>& remember,
                       const GlimmetSurprisePick::RandomIndex& randomIndex = uniformRandomIndex) const;

    // A uniformly random index in [0, count) for two or more, else 0.
    static std::int64_t uniformRandomIndex(std::int64_t count);

private:
    Shell shell_;
};

}  // namespace glimmets
