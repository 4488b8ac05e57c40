/*
 * Answers per-species questions about saved positions: fixed restore rules for a few species ids,
 * and earlier ids that species code registers in a shared table.
 */
#include "Hosting/GlimmetPositionRules.h"

#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Hosting/GlimmetRegistrationTable.h"

namespace glimmets::GlimmetPositionRules {

namespace {

// A function-local static is built on first use, so registrations running during static
// initialisation of other files do not depend on the order files are initialised in.
GlimmetRegistrationTable<std::vector<std::string>>& legacyIDTable() {
    static GlimmetRegistrationTable<std::vector<std::string>> table;
    return table;
}

}  // namespace

RestoredOrigin restoredOrigin(std::string_view id) {
    if (id == "climber") return RestoredOrigin::rightWallOrSaved;
    if (id == "screenwalker") return RestoredOrigin::leftWallTop;
    if (id == "washer") return RestoredOrigin::savedOrTopOfScreen;
    return RestoredOrigin::savedOrFloor;
}

bool readsOldestKeys(std::string_view id) { return id == GlimmetProcessLaunchArguments::defaultSpeciesId; }

std::vector<std::string> legacyIDs(std::string_view id) { return legacyIDTable().find(id).value_or(std::vector<std::string>{}); }

bool registerLegacyIDs(std::string id, std::vector<std::string> legacyIDs) {
    return legacyIDTable().addOrLog(std::move(id), std::move(legacyIDs), "legacy position ids");
}

}  // namespace glimmets::GlimmetPositionRules
