// The Magnet's pull over real creature hosts with test views: taken when the drag steps, drawn in at
// the Magnet's speed to the standoff, dropped when the drag ends.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/Magnet/MagnetModel.h"
#include "Characters/Magnet/MagnetPullCompanion.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using testsupport::BlockView;
using testsupport::FallingModel;
using testsupport::HostFixture;

// Straight-line gap between two points, used for both the size of one pull step and the distance
// to the Magnet's centre.
double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A Magnet in the middle of the 1280 × 800 screen and two creatures resting on the floor either side,
// all shown and listed by the roster hook.
struct MagnetDesk : HostFixture {
    // The fixture owns the Magnet host; the roster hook below hands out its raw pointer, which is
    // valid only while the fixture lives.
    std::shared_ptr<GlimmetWindowController> magnet;
    // Taken before the unique_ptr is moved into the host, so the tests can still read pull() and
    // isAirborne() through it.
    MagnetModel* magnetModel = nullptr;
    // Index 0 is "left" at x 100 and index 1 is "right" at x 1080.
    std::vector<HostFixture::Made> creatures;

    MagnetDesk() {
        auto model = std::make_unique<MagnetModel>();
        magnetModel = model.get();
        magnet = GlimmetWindowController::make(std::move(model), std::make_unique<BlockView>(), std::string("magnet"),
                                               0, environment);
        // Attaches the pull companion before the host is shown; the tests later dereference
        // companion<MagnetPullCompanion>() without a null check.
        MagnetPullCompanion::of(*magnet);
        magnet->setPanelOrigin({588, 400});
        magnet->show();
        // Both start at y 40, the bottom of the visible frame, well below the Magnet at y 400.
        for (const auto& [id, x] : std::vector<std::pair<std::string, double>>{{"left", 100}, {"right", 1080}}) {
            auto made = make(id);
            made.controller->setPanelOrigin({x, 40});
            made.controller->show();
            creatures.push_back(made);
        }
        // Reads creatures each time it is called and captures this, so the list tracks the fixture
        // and must not outlive it.
        environment.roster.allControllers = [this] {
            std::vector<GlimmetWindowController*> all{magnet.get()};
            for (const auto& c : creatures) all.push_back(c.controller.get());
            return all;
        };
    }

    DesktopPoint magnetCentre() const { return magnet->panelFrame().centre(); }

    // One display-clock frame for every host, the Magnet first.
    void frame() {
        // The fixture clock advances by the same 1/60 s each host receives as deltaTime.
        now += 1.0 / 60;
        magnet->displayClockTick(1.0 / 60);
        for (const auto& c : creatures) c.controller->displayClockTick(1.0 / 60);
    }

    // Asks the creature's hold companion, which tells a hold by the Magnet apart from the model's
    // plain held flag.
    bool heldByMagnet(const HostFixture::Made& made) const {
        return MagnetHoldCompanion::of(*made.controller).isHeldByMagnet();
    }
};

TEST(MagnetPull, TwoCreaturesAreDrawnInNeverInsideTheStandoffAndDroppedAtRelease) {
    MagnetDesk desk;
    desk.frame();
    EXPECT_FALSE(desk.heldByMagnet(desk.creatures[0])) << "no pull before a drag";

    // Pressing at the Magnet's own centre starts the drag without moving it.
    desk.magnet->beginUserDrag(desk.magnetCentre());
    // Sampled after the drag begins but before the frame that both takes the creature and makes
    // its first step.
    const DesktopPoint start = desk.creatures[0].controller->panelFrame().centre();
    desk.frame();
    for (const auto& c : desk.creatures) {
        EXPECT_TRUE(desk.heldByMagnet(c));
        EXPECT_TRUE(c.model->held) << "taken creatures are grabbed";
        EXPECT_TRUE(c.controller->isHeldByAnotherCreature());
    }
    // One frame at 280 pt/s moves about 4.7 points (whole points are written).
    const double firstStep = distance(start, desk.creatures[0].controller->panelFrame().centre());
    // At 280/60 ≈ 4.67 points per frame, the bounds 3.5 and 5.5 leave room for the rounding to
    // whole points.
    EXPECT_GT(firstStep, 3.5);
    EXPECT_LT(firstStep, 5.5);

    // 240 frames are 4 simulated seconds. ASSERT stops at the first frame that cuts inside, and
    // the streamed index names that frame.
    for (int i = 0; i < 240; ++i) {
        desk.frame();
        for (const auto& c : desk.creatures) {
            ASSERT_GE(distance(c.controller->panelFrame().centre(), desk.magnetCentre()), MagnetPullCompanion::standoff - 1)
                << "frame " << i;
        }
    }
    // After settling, each creature is also no more than 1.5 points beyond the standoff, so it has
    // been drawn all the way in.
    for (const auto& c : desk.creatures) {
        EXPECT_LE(distance(c.controller->panelFrame().centre(), desk.magnetCentre()), MagnetPullCompanion::standoff + 1.5);
    }

    // A zero release velocity means any fall that follows comes from the drop, not from a throw.
    desk.magnet->endUserDrag(desk.magnetCentre(), {0, 0});
    for (const auto& c : desk.creatures) {
        EXPECT_FALSE(desk.heldByMagnet(c));
        EXPECT_FALSE(c.model->held);
        EXPECT_TRUE(c.model->airborne) << "dropped: it falls from where it hangs";
    }
    EXPECT_TRUE(desk.magnetModel->isAirborne());
    EXPECT_TRUE(desk.magnet->companion<MagnetPullCompanion>()->heldCreatures().empty());
}

TEST(MagnetPull, DraggedAndHiddenCreaturesAreLeftAloneAndAGrabTakesOneOutOfTheHold) {
    MagnetDesk desk;
    auto& dragged = desk.creatures[0];
    auto& hidden = desk.creatures[1];
    // The first creature is mid user drag and the second is ordered out before the Magnet's drag
    // begins.
    dragged.controller->beginUserDrag(dragged.controller->panelFrame().centre());
    hidden.controller->panel().orderOut();
    desk.magnet->beginUserDrag(desk.magnetCentre());
    desk.frame();
    EXPECT_FALSE(desk.heldByMagnet(dragged));
    EXPECT_FALSE(desk.heldByMagnet(hidden));

    // Once the user lets go, the next frame takes it, so eligibility is checked on every frame and
    // not only when the Magnet's drag starts.
    dragged.controller->endUserDrag(dragged.controller->panelFrame().centre(), {0, 0});
    desk.frame();
    ASSERT_TRUE(desk.heldByMagnet(dragged)) << "taken once the user let go of it";
    // A new user grab takes it out of the hold at once, before any frame runs.
    dragged.controller->beginUserDrag(dragged.controller->panelFrame().centre());
    EXPECT_FALSE(desk.heldByMagnet(dragged));
    const DesktopPoint grabbedAt = dragged.controller->panelFrame().centre();
    desk.frame();
    EXPECT_EQ(dragged.controller->panelFrame().centre(), grabbedAt) << "the user's creature is not pulled";
    // The hidden creature was never taken, so the hold ends up empty.
    EXPECT_TRUE(desk.magnet->companion<MagnetPullCompanion>()->heldCreatures().empty());
}

TEST(MagnetPull, PuttingTheMagnetAwayMidDragDropsWhatItHolds) {
    MagnetDesk desk;
    desk.magnet->beginUserDrag(desk.magnetCentre());
    desk.frame();
    ASSERT_TRUE(desk.heldByMagnet(desk.creatures[0]));
    // No endUserDrag is sent: putting the Magnet away on its own releases both creatures and
    // leaves them airborne.
    desk.magnet->putAway();
    for (const auto& c : desk.creatures) {
        EXPECT_FALSE(desk.heldByMagnet(c));
        EXPECT_TRUE(c.model->airborne);
    }
}

TEST(MagnetPull, TheHostPointsTheMagnetAtItsNearestScreenEdgeBeforeEachStep) {
    MagnetDesk desk;
    // Visible frame 0…1280 × 40…776: a centre at (100, 500) is nearest the left edge.
    desk.magnet->setPanelOrigin({100 - desk.magnet->panelFrame().width / 2, 500});
    desk.frame();
    EXPECT_EQ(desk.magnetModel->pull(), (DesktopPoint{-1, 0}));
    // The top edge lands 20 points below the visible top at 776, so the top edge is nearest; y
    // grows upward, so that gives (0, 1).
    desk.magnet->setPanelOrigin({600, 776 - desk.magnet->panelFrame().height - 20});
    desk.frame();
    EXPECT_EQ(desk.magnetModel->pull(), (DesktopPoint{0, 1}));
}

}  // namespace
}  // namespace glimmets
