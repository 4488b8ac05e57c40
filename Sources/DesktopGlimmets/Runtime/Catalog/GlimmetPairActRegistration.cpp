/*
 * Keeps the pair acts in one table keyed by act name, each act holding its list of partners.
 * installedBy builds the usual act, whose every partner's attach ignores the host and runs the
 * given install on the shared roster. attach and appendMenuSections walk every act and every
 * partner in the table's entry order. They use only the partners whose species id equals the
 * host's positionStoreId.
 */
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

using Partners = std::vector<GlimmetPairActRegistration::Partner>;

GlimmetRegistrationTable<Partners>& pairActTable() {
    static GlimmetRegistrationTable<Partners> table;
    return table;
}

}  // namespace

GlimmetPairActRegistration GlimmetPairActRegistration::installedBy(std::string actName,
                                                                   std::vector<std::string> speciesIDs,
                                                                   void (*install)(GlimmetRoster&)) {
    GlimmetPairActRegistration registration{.actName = std::move(actName)};
    // Each id is moved into its own partner, whose lambda captures only the function pointer and
    // leaves no menu section; {"a","b"} gives two partners, both calling
    // install(GlimmetRoster::shared()).
    for (auto& id : speciesIDs) {
        registration.partners.push_back(
            {.speciesID = std::move(id), .attach = [install](GlimmetWindowController&) { install(GlimmetRoster::shared()); }});
    }
    return registration;
}

bool registerPairAct(GlimmetPairActRegistration registration) {
    // Only the act name is checked for repeats; species ids within or across acts are not.
    return pairActTable().addOrLog(std::move(registration.actName), std::move(registration.partners), "pair acts");
}

namespace GlimmetPairActs {

void attach(GlimmetWindowController& host) {
    for (const auto& [act, partners] : pairActTable().entries()) {
        for (const auto& partner : partners) {
            // A partner without an attach hook is skipped. A species listed twice in one act is
            // attached twice.
            if (partner.attach && partner.speciesID == host.positionStoreId()) partner.attach(host);
        }
    }
}

void appendMenuSections(QMenu& menu, GlimmetWindowController& controller) {
    for (const auto& [act, partners] : pairActTable().entries()) {
        for (const auto& partner : partners) {
            // Partners with no menu section add nothing to the menu.
            if (partner.menuSection && partner.speciesID == controller.positionStoreId()) partner.menuSection(menu, controller);
        }
    }
}

}  // namespace GlimmetPairActs

}  // namespace glimmets
