#pragma once

#include "Catalog/GlimmetSpeciesListing.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetDeskSetLibrary;

// Restoring a saved desk set and Surprise Me: each asks the spawn path for creatures and returns the
// status line the control centre shows. A spawn the spawn path refuses is counted as unavailable and
// is never named.
class GlimmetDeskSetActions {
public:
    struct Shell {
        std::vector<GlimmetSpeciesListing> catalog;
        bool showUnpublished = false;
        bool isPackagedAppBundle = false;
        std::function<std::vector<std::string>()> visibleDesktopSpeciesIds;
        std::function<bool(const std::string& id)> canSpawn;  // developer force off
        // Asks for a creature of the species; false when the spawn path refused it.
        std::function<bool(const std::string& id)> spawn;
        // Brings the live creature of the species to the front, when there is one.
        std::function<void(const std::string& id)> showLiveCreature;
    };

    explicit GlimmetDeskSetActions(Shell shell) : shell_(std::move(shell)) {}

    // Empty when no set has that id.
    QString restoreDeskSet(const GlimmetDeskSetLibrary& library, const std::string& id) const;

private:
    Shell shell_;
};

}  // namespace glimmets
