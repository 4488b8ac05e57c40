// The hay-bale beat over windowless goats with real models and the real session.

#include "Characters/SillyBillies/SillyBillyBaleEnsembleCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include "SillyBillyGoatDeskSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::GagCreature;
using testsupport::GoatDesk;

// One screen, "HDMI-1", left of x = 2000; nothing to its right.
bool oneScreen(const DesktopRect& frame, std::string& name) {
    // Any frame starting left of x = 2000 counts as on screen; name is written only then.
    if (frame.x >= 2000) return false;
    name = "HDMI-1";
    return true;
}

// Earl stands nearest to the bale at x = 500, Nibbles left of it looking away, Plonk right of it looking
// away.
struct BaleDesk : GoatDesk {
    // Built from the desk's reader and the one-screen lookup, before the goats below are added.
    SillyBillyBaleEnsembleCoordinator coordinator{reader(), oneScreen};
    // Bale "7" spans x 470 to 530, so its centre is 500, the x the expected bale frame reports.
    std::vector<GlimmetHayBale> bales{{"7", {470, 0, 60, 40}}};
    // Members start in declaration order, so the coordinator and bale exist before the goats. Earl
    // at 480 is nearest the bale's centre at 500.
    GagCreature& nibbles = goat<NibblesModel>(350);
    GagCreature& earl = goat<EarlModel>(480);
    GagCreature& plonk = goat<PlonkModel>(650);

    // Both flank goats start facing away from the bale so that turning to look shows up.
    BaleDesk() {
        floorGoat(nibbles).face(-1);
        floorGoat(plonk).face(1);
    }
    // One coordinator tick with all desk participants and the bales at time 100.
    void pass(double now = 100) { coordinator.tickFrame(participants, bales, now); }
    // A linear search over the last tick's frames; a goat with no frame throws, which fails the
    // test.
    const SillyBillyBaleEnsemble::GoatFrame& frameOf(const GagCreature& goat) const {
        for (const auto& frame : coordinator.goatFrames()) {
            if (frame.id == goat.id()) return frame;
        }
        throw std::logic_error("no frame");
    }
};

TEST(SillyBillyBaleEnsembleCoordinator, TheNearestGoatFaintsAndTheOthersTurnToLookOnTheFirstGoatsDesktop) {
    BaleDesk desk;
    desk.pass();
    EXPECT_EQ(desk.coordinator.desktopID(), "HDMI-1");
    EXPECT_TRUE(GoatDesk::fainting(desk.earl));
    EXPECT_EQ(GoatDesk::floorGoat(desk.nibbles).facing(), 1);
    EXPECT_EQ(GoatDesk::floorGoat(desk.plonk).facing(), -1);
    // The beat's cooldown is recorded under the desktop it fired on.
    EXPECT_TRUE(desk.coordinator.session().lastFiredAt().contains("HDMI-1"));
    const SillyBillyBaleEnsemble::BaleFrame bale{"7", 500, 0};
    EXPECT_EQ(desk.coordinator.baleFrames(), std::vector{bale});
}

TEST(SillyBillyBaleEnsembleCoordinator, TheDesktopIsDesktopWithoutParticipantsOrOffEveryScreen) {
    SillyBillyBaleEnsembleCoordinator coordinator{[] { return false; }, oneScreen};
    // With no participants the desktop falls back to "desktop" even though the bale lies on
    // HDMI-1.
    coordinator.tickFrame({}, {{"3", {100, 0, 60, 40}}}, 10);
    EXPECT_EQ(coordinator.desktopID(), "desktop");
    EXPECT_EQ(coordinator.baleFrames().size(), 1u) << "the session still gets the bales";

    BaleDesk desk;
    // The desktop follows the first participant, so moving Nibbles past x 2000 is enough.
    desk.nibbles.frame.x = 2500;  // the first participant, off every screen
    desk.pass();
    EXPECT_EQ(desk.coordinator.desktopID(), "desktop");
}

TEST(SillyBillyBaleEnsembleCoordinator, ADraggedOrHeldGoatIsGrabbedNeverIdleAndNeverFaints) {
    BaleDesk desk;
    desk.goat<StumpsModel>(540);
    desk.earl.dragging = true;
    desk.pass();
    EXPECT_TRUE(desk.frameOf(desk.earl).isGrabbed);
    EXPECT_FALSE(desk.frameOf(desk.earl).isIdle);
    EXPECT_FALSE(GoatDesk::fainting(desk.earl));
    EXPECT_TRUE(desk.frameOf(desk.nibbles).isIdle);

    BaleDesk held;
    held.earl.held = true;
    held.pass();
    EXPECT_TRUE(held.frameOf(held.earl).isGrabbed);
    EXPECT_FALSE(GoatDesk::fainting(held.earl));
}

TEST(SillyBillyBaleEnsembleCoordinator, ARefusedFaintIsTakenBackAndNobodyTurns) {
    BaleDesk desk;
    int asked = 0;
    // Free while the frames are made, held by the time the faint is asked for.
    desk.earl.heldAnswer = [&] { return asked++ > 0; };
    desk.pass();
    EXPECT_FALSE(GoatDesk::fainting(desk.earl));
    EXPECT_FALSE(desk.coordinator.session().activeBeat().has_value());
    EXPECT_TRUE(desk.coordinator.session().lastFiredAt().empty()) << "no cooldown for a beat that did not happen";
    EXPECT_EQ(GoatDesk::floorGoat(desk.nibbles).facing(), -1);
    EXPECT_EQ(GoatDesk::floorGoat(desk.plonk).facing(), 1);
}

}  // namespace
}  // namespace glimmets
