// The domino faint over windowless goats with real models.

#include "Characters/SillyBillies/SillyBillyDominoCoordinator.h"
#include "Characters/SillyBillies/SillyBillyBaleEnsembleCoordinator.h"

#include "SillyBillyGoatDeskSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace glimmets {
namespace {

using testsupport::GagCreature;
using testsupport::GoatDesk;

struct DominoDesk : GoatDesk {
    // The coordinator reads desk.reducedMotion through reader() on each pass, so a test can switch
    // it between runs.
    SillyBillyDominoCoordinator coordinator{reader()};
    // Passes of 0.1 s for the given time.
    void run(double seconds) {
        // Computes the number of 0.1 s passes as seconds × 10 rounded to the nearest integer. For
        // 0.3, the product may come out as 2.999…; adding 0.5 and truncating still gives 3 passes.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) coordinator.tickFrame(participants, 0.1);
    }
};

TEST(SillyBillyDominoCoordinator, TippysOwnFaintTopplesTheNearestGoatsOneAfterAnother) {
    DominoDesk desk;
    GagCreature& tippy = desk.goat<TippyModel>(0);
    GagCreature& earl = desk.goat<EarlModel>(100);
    GagCreature& plonk = desk.goat<PlonkModel>(600);
    GagCreature& nibbles = desk.goat<NibblesModel>(250);
    // Three passes with nobody fainting arm nothing.
    desk.run(0.3);
    EXPECT_FALSE(desk.coordinator.clock().isPending());

    ASSERT_TRUE(tippy.model<TippyModel>().beginClickFaint());
    desk.run(0.1);
    EXPECT_EQ(desk.coordinator.clock().pendingNeighborID(), earl.id());
    // Armed with 0.48 s, then advanced by the pass that armed it.
    EXPECT_NEAR(desk.coordinator.clock().remaining(), 0.38, 1e-9);
    // 0.38 − 0.3 leaves 0.08, so Earl is still standing; the following pass drops him.
    desk.run(0.3);
    EXPECT_FALSE(GoatDesk::fainting(earl));
    desk.run(0.1);
    EXPECT_TRUE(GoatDesk::fainting(earl));
    EXPECT_EQ(earl.syncs, 1);
    // The next goat is chosen from Earl, the goat that just fell. Nibbles at 250 is 150 away from
    // him, while Plonk at 600 is 500 away.
    EXPECT_EQ(desk.coordinator.clock().pendingNeighborID(), nibbles.id());
    // Nibbles was armed in the pass that dropped Earl. Like Earl, he falls on the fifth pass
    // counting that one.
    desk.run(0.4);
    EXPECT_FALSE(GoatDesk::fainting(nibbles));
    desk.run(0.1);
    EXPECT_TRUE(GoatDesk::fainting(nibbles));
    // Plonk, the last goat standing, falls five passes after Nibbles.
    desk.run(0.5);
    EXPECT_TRUE(GoatDesk::fainting(plonk));
    // Every goat fell once; nobody is left, and the chain is over.
    EXPECT_FALSE(desk.coordinator.clock().isPending());
    EXPECT_TRUE(desk.coordinator.chainIDs().empty());
}

TEST(SillyBillyDominoCoordinator, TwoTippysFaintingInOnePassStartOneChainFromTheFirst) {
    DominoDesk desk;
    GagCreature& first = desk.goat<TippyModel>(0);
    GagCreature& second = desk.goat<TippyModel>(1000);
    GagCreature& earl = desk.goat<EarlModel>(900);
    // Stumps at 150 is the first Tippy's nearest neighbour. Earl at 900 is 100 from the second
    // Tippy but 900 from the first.
    desk.goat<StumpsModel>(150);
    first.model<TippyModel>().beginClickFaint();
    second.model<TippyModel>().beginClickFaint();
    desk.run(0.1);
    EXPECT_NE(desk.coordinator.clock().pendingNeighborID(), earl.id()) << "the second Tippy started nothing";
    EXPECT_EQ(desk.coordinator.chainIDs().count(first.id()), 1u);
    EXPECT_EQ(desk.coordinator.chainIDs().count(second.id()), 0u);
}

TEST(SillyBillyDominoCoordinator, ATippyToppledByTheChainStartsNoChainOfItsOwn) {
    DominoDesk desk;
    GagCreature& first = desk.goat<TippyModel>(0);
    GagCreature& toppled = desk.goat<TippyModel>(100);
    GagCreature& earl = desk.goat<EarlModel>(200);
    // With Earl out of reach, the toppled Tippy is the only goat the chain can take.
    earl.dragging = true;  // out of the chain while it runs
    first.model<TippyModel>().beginClickFaint();
    desk.run(0.1);
    ASSERT_EQ(desk.coordinator.clock().pendingNeighborID(), toppled.id());
    desk.run(0.5);
    ASSERT_TRUE(GoatDesk::fainting(toppled));
    EXPECT_FALSE(desk.coordinator.clock().isPending());
    earl.dragging = false;
    // After Earl is released, the toppled Tippy's faint still arms nobody, so Earl stays up.
    desk.run(0.5);
    EXPECT_FALSE(desk.coordinator.clock().isPending());
    EXPECT_FALSE(GoatDesk::fainting(earl));
}

TEST(SillyBillyDominoCoordinator, AGoatDraggedAtItsTurnStaysUpAndTheChainGoesOnFromIt) {
    DominoDesk desk;
    GagCreature& tippy = desk.goat<TippyModel>(0);
    GagCreature& earl = desk.goat<EarlModel>(100);
    // Plonk stands 120 left of Tippy but 220 from Earl. Nibbles stands 150 from Earl.
    GagCreature& plonk = desk.goat<PlonkModel>(-120);
    GagCreature& nibbles = desk.goat<NibblesModel>(250);
    tippy.model<TippyModel>().beginClickFaint();
    desk.run(0.1);
    ASSERT_EQ(desk.coordinator.clock().pendingNeighborID(), earl.id());
    earl.dragging = true;
    desk.run(0.5);
    EXPECT_FALSE(GoatDesk::fainting(earl));
    // Nearer to Earl than Plonk is (from Tippy it would be Plonk).
    EXPECT_EQ(desk.coordinator.clock().pendingNeighborID(), nibbles.id());
    EXPECT_FALSE(GoatDesk::fainting(plonk));
}

TEST(SillyBillyDominoCoordinator, ReducedMotionStartsNoChainAndKeepsAPendingGoatUp) {
    DominoDesk desk;
    GagCreature& tippy = desk.goat<TippyModel>(0);
    GagCreature& earl = desk.goat<EarlModel>(100);
    desk.reducedMotion = true;
    tippy.model<TippyModel>().beginClickFaint();
    desk.run(0.2);
    // With reduced motion on, the faint still happens but arms no neighbour.
    EXPECT_FALSE(desk.coordinator.clock().isPending());
    // The faint goes on with motion allowed again: still the same faint, counted once.
    desk.reducedMotion = false;
    desk.run(1.0);
    EXPECT_FALSE(desk.coordinator.clock().isPending());
    EXPECT_FALSE(GoatDesk::fainting(earl));

    DominoDesk second;
    GagCreature& otherTippy = second.goat<TippyModel>(0);
    GagCreature& pending = second.goat<EarlModel>(100);
    otherTippy.model<TippyModel>().beginClickFaint();
    second.run(0.1);
    ASSERT_TRUE(second.coordinator.clock().isPending());
    // Turning reduced motion on while Earl is pending cancels the pending topple and clears the
    // chain.
    second.reducedMotion = true;
    second.run(0.5);
    EXPECT_FALSE(GoatDesk::fainting(pending));
    EXPECT_FALSE(second.coordinator.clock().isPending());
    EXPECT_TRUE(second.coordinator.chainIDs().empty());
}

TEST(SillyBillyDominoCoordinator, InTheGoatsRosterHookItsStepIsTheUptimeSinceTheLastPassClampedAsAFrames) {
    // The first argument is the previous pass's uptime and the second is now. An unknown previous
    // time (NaN) gives 0, a 0.02 s gap passes through unchanged, a 1 s gap is capped at 0.05, and
    // a clock that went backwards gives 0.
    EXPECT_EQ(SillyBillyBaleEnsembleCoordinator::frameStep(std::numeric_limits<double>::quiet_NaN(), 10), 0);
    EXPECT_NEAR(SillyBillyBaleEnsembleCoordinator::frameStep(10, 10.02), 0.02, 1e-9);
    EXPECT_EQ(SillyBillyBaleEnsembleCoordinator::frameStep(10, 11), 0.05);
    EXPECT_EQ(SillyBillyBaleEnsembleCoordinator::frameStep(10, 9), 0);
}

}  // namespace
}  // namespace glimmets
