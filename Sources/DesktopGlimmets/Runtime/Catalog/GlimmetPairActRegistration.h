#pragma once

#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace glimmets {

class GlimmetRoster;
class GlimmetWindowController;

// A joint act between species, registered once from the act's own folder:
//     GLIMMETS_REGISTRATION(registerPairAct({.actName = "…", .partners = {{.speciesID = "…", .attach = …}, …}}))
// Each new host of a partner species gets the act's hooks right after its species' own companions, and
// its menu the act's items after the species' own; a species never names the acts it takes part in.
struct GlimmetPairActRegistration {
    struct Partner {
        std::string speciesID = {};
        // Installs the act (installing again changes nothing) and attaches its companions to the new host.
        std::function<void(GlimmetWindowController&)> attach = {};
        // The act's items in this partner's menu; none adds nothing.
        GlimmetContextMenu::Section menuSection = {};
    };
    std::string actName = {};
    std::vector<Partner> partners = {};

    // The usual act: every partner's new host installs it in the shared roster, and nothing more.
    static GlimmetPairActRegistration installedBy(std::string actName, std::vector<std::string> speciesIDs,
                                                  void (*install)(GlimmetRoster&));
};

// Registers the act's partners; a second registration of an act name is refused and logged.
bool registerPairAct(GlimmetPairActRegistration registration);

namespace GlimmetPairActs {

// Attaches every registered act the host's species takes part in, in registration order.
void attach(GlimmetWindowController& host);
// Appends the items of every act the controller's species takes part in.
void appendMenuSections(QMenu& menu, GlimmetWindowController& controller);

}  // namespace GlimmetPairActs

}  // namespace glimmets
