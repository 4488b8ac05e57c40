// Pair acts register themselves: a new host of any partner species installs the act in the shared
// roster, and a creature in no act installs none.

#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include "../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using Slot = GlimmetInteractionCoordinatorSlot;

// A species to host, paired with the act slots its new host must fill.
struct Partner {
    std::string speciesID;
    std::vector<Slot> filled;  // what its new host must fill
};

// Every act slot the roster knows of here. The tests check each one, so a partner filling a slot
// outside its own acts also fails.
const std::vector<Slot> actSlots{Slot::pirateOctopus, Slot::dragonKnightBattle, Slot::vovadRazorFight,
                                 Slot::monkeyBananaTree, Slot::peanutButterJelly, Slot::seaLionBall,
                                 Slot::cannonPayload, Slot::clownCannonCarry, Slot::clownPrank,
                                 Slot::survivorPair, Slot::zombiePair, Slot::survivorZombie};

// The roster is shared and outlives each test, so slots are emptied before every partner. A filled
// slot can then come only from that partner's host.
void clearActSlots() {
    for (Slot slot : actSlots) GlimmetRoster::shared().setCoordinator(slot, nullptr);
}

// A species in several acts fills each of them: a sea lion fills four slots, and a clown, cannon
// or balloon three. A faller belongs to no act and must leave every slot empty.
TEST(PairActRegistration, EveryPartnerInstallsItsActsThroughItsHost) {
    const std::vector<Partner> partners{
        {"pirate", {Slot::pirateOctopus}},
        {"octopus", {Slot::pirateOctopus}},
        {"dragon", {Slot::dragonKnightBattle}},
        {"knight", {Slot::dragonKnightBattle}},
        {"vovad", {Slot::vovadRazorFight}},
        {"razor", {Slot::vovadRazorFight}},
        {"monkey", {Slot::monkeyBananaTree}},
        {"banana-tree", {Slot::monkeyBananaTree}},
        {"peanut-butter", {Slot::peanutButterJelly}},
        {"jelly", {Slot::peanutButterJelly}},
        {"sea-lion", {Slot::seaLionBall, Slot::cannonPayload, Slot::clownCannonCarry, Slot::clownPrank}},
        {"clown", {Slot::cannonPayload, Slot::clownCannonCarry, Slot::clownPrank}},
        {"circus-cannon", {Slot::cannonPayload, Slot::clownCannonCarry, Slot::clownPrank}},
        {"balloon", {Slot::cannonPayload, Slot::clownCannonCarry, Slot::clownPrank}},
        {"survivor-scout", {Slot::survivorPair, Slot::zombiePair, Slot::survivorZombie}},
        {"zombie-rusher", {Slot::survivorPair, Slot::zombiePair, Slot::survivorZombie}},
    };
    testsupport::HostFixture fixture;
    for (const Partner& partner : partners) {
        clearActSlots();
        auto made = fixture.make(partner.speciesID);
        // The test expects the slots to be filled once companions are attached to the new host's
        // controller.
        GlimmetSpeciesRegistrations::attachCompanions(*made.controller);
        for (Slot slot : actSlots) {
            const bool expected = std::ranges::find(partner.filled, slot) != partner.filled.end();
            EXPECT_EQ(GlimmetRoster::shared().coordinator(slot) != nullptr, expected)
                << partner.speciesID << " slot " << static_cast<int>(slot);
        }
    }
    clearActSlots();
    auto stranger = fixture.make(std::string("faller"));
    GlimmetSpeciesRegistrations::attachCompanions(*stranger.controller);
    for (Slot slot : actSlots) EXPECT_EQ(GlimmetRoster::shared().coordinator(slot), nullptr);
}

// Registering the pirate-octopus act a second time returns false. Its attach hook for a faller
// must then never run, even when a faller host is made afterwards.
TEST(PairActRegistration, ASecondRegistrationOfAnActIsRefused) {
    int attached = 0;
    EXPECT_FALSE(registerPairAct({.actName = "pirate-octopus",
                                  .partners = {{.speciesID = "faller",
                                                .attach = [&attached](GlimmetWindowController&) { ++attached; }}}}));
    testsupport::HostFixture fixture;
    auto made = fixture.make(std::string("faller"));
    GlimmetSpeciesRegistrations::attachCompanions(*made.controller);
    EXPECT_EQ(attached, 0);
}

}  // namespace
}  // namespace glimmets
