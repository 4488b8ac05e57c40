// Zira's food, Dizu's tea, Zadi's gyoza and Zireduv's paper slip in the world-object coordinator, around
// the creatures' real models on fake hosts, fake screens (visible frame 0…1280 × 40…776) and scripted
// draws.

#include "ZuzoroRozavPropTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;

// Her centre is 500 + 104 / 2 = 552 and her bottom is 40, which is the visible frame's bottom, so
// floor props put at her feet can be reached.
constexpr DesktopRect onTheFloor{500, 40, 104, 80};  // centre 552
// Her bottom is 300, 260 points above the floor, so any prop that lands at y 40 shows that floor
// props drop to the visible frame's bottom rather than to her feet.
constexpr DesktopRect aboveTheFloor{498, 300, 104, 80};  // centre 550, top 380

// Worked numbers: facing right from centre 550, the food's centre is 550 + 96 = 646, and it starts
// at 646 - 32 for its width of 64. Zadi faces left, so the gyoza's centre is 550 - 96 = 454.
TEST(FoodTeaGyozaAndPaperSlipFamily, FloorPropsLie96AheadAndGoBehindWhenTheEdgeLeavesUnder60) {
    ZuzoroRozavDesk desk;
    auto& zira = desk.creature<ZiraModel>("zira", aboveTheFloor, 1);
    auto& dizu = desk.creature<DizuModel>("dizu", aboveTheFloor, 1);
    auto& zadi = desk.creature<ZadiModel>("zadi", aboveTheFloor, -1);
    // The last argument says whether the prop goes at a chosen point: food is asked for from the
    // menu, tea at a chosen point.
    ASSERT_TRUE(desk.coordinator().canPlace(K::food, zira, false));
    ASSERT_TRUE(desk.coordinator().canPlace(K::tea, dizu, true)) << "placed at a chosen point from the menu";
    ASSERT_TRUE(desk.place(K::food, zira));
    ASSERT_TRUE(desk.place(K::tea, dizu));
    ASSERT_TRUE(desk.place(K::gyoza, zadi));
    // The y of 40 rather than 300 shows that the food lies on the visible frame's bottom, not
    // under Zira.
    EXPECT_EQ(desk.first(zira, K::food)->frame, (DesktopRect{646 - 32, 40, 64, 46}));
    EXPECT_EQ(desk.first(dizu, K::tea)->frame, (DesktopRect{646 - 11, 40, 22, 16}));
    EXPECT_EQ(desk.first(zadi, K::gyoza)->frame, (DesktopRect{454 - 11, 40, 22, 14})) << "she faces left";
    // Every placed floor prop starts with 90 of life, no motion and the first presentation
    // variant.
    for (const auto& [id, prop] : desk.coordinator().objects()) {
        EXPECT_EQ(prop.remainingLife, 90);
        EXPECT_EQ(prop.velocity, DesktopVector{});
        EXPECT_EQ(prop.presentationVariant, 0);
    }

    // Refused, changing nothing: another's kind, a second of the kind.
    const auto before = desk.coordinator().objects();
    // Each of these fails for a different reason: Zira placing tea or a puddle owns the wrong
    // kind, Zira placing a second food already has one, and Dizu placing gyoza owns the wrong
    // kind.
    EXPECT_FALSE(desk.place(K::tea, zira));
    EXPECT_FALSE(desk.place(K::food, zira));
    EXPECT_FALSE(desk.place(K::gyoza, dizu));
    EXPECT_FALSE(desk.place(K::puddle, zadi));
    // Comparing against the snapshot shows that a refused placement leaves the object table
    // exactly as it was.
    EXPECT_EQ(desk.coordinator().objects(), before);

    // 50 points from the right edge the spot ahead is kept 18 points from him: the food goes left.
    auto& cornered = desk.creature<ZiraModel>("cornered", {1230 - 52, 40, 104, 80}, 1);
    // Trace: his centre is 1230, and 1230 + 96 = 1326 is kept at 1280 - 32 = 1248, only 18 from
    // him. That is under 60, so the food goes 96 behind, to 1134.
    EXPECT_EQ(desk.meals->foodFrame(desk.coordinator(), cornered, 1), (DesktopRect{1134 - 32, 40, 64, 46}));
    // 80 from the edge it is kept 48 from him: still under 60, so behind as well (a puddle would stay ahead).
    auto& nearer = desk.creature<ZiraModel>("nearer", {1200 - 52, 40, 104, 80}, 1);
    // His centre is 1200, and the kept spot 1248 is 48 away. That is still under 60, so the food
    // goes to 1200 - 96 = 1104.
    EXPECT_EQ(desk.meals->foodFrame(desk.coordinator(), nearer, 1).midX(), 1104);
    auto& roomy = desk.creature<ZiraModel>("roomy", {1180 - 52, 40, 104, 80}, 1);
    // His centre is 1180, and the spot 1276 is clamped to 1248. That leaves 68, which is at least
    // 60, so the food stays ahead even though it is clamped.
    EXPECT_EQ(desk.meals->foodFrame(desk.coordinator(), roomy, 1).midX(), 1248) << "kept 68 from him: ahead";
    // At a chosen point the tea stands on Dizu's floor line under it.
    ZuzoroRozavDesk chosen;
    auto& sage = chosen.creature<DizuModel>("dizu", aboveTheFloor, 1);
    // The chosen point's y of 600 is not used for the height; only its x places the tea.
    ASSERT_TRUE(chosen.place(K::tea, sage, DesktopPoint{200, 600}));
    // 189 = 200 - 11 centres the 22-wide tea on the chosen x, and y 300 is Dizu's bottom.
    EXPECT_EQ(chosen.first(sage, K::tea)->frame, (DesktopRect{189, 300, 22, 16}));
}

// A slip differs from the floor props: it is airborne, moving and short-lived, and it can only be
// placed from the menu.
TEST(FoodTeaGyozaAndPaperSlipFamily, APaperSlipStartsAheadAndAboveNeverOffTheVisibleFrameAndNeverAtAChosenPoint) {
    ZuzoroRozavDesk desk;
    auto& zireduv = desk.creature<ZireduvModel>("zireduv", aboveTheFloor, 1);
    // A place call with a chosen point is refused for a slip, as is canPlace with the chosen-point
    // flag on the next line.
    EXPECT_FALSE(desk.place(K::paperSlip, zireduv, DesktopPoint{700, 300}));
    EXPECT_FALSE(desk.coordinator().canPlace(K::paperSlip, zireduv, true));
    // The refusals added nothing, so the menu placement below is the first slip.
    EXPECT_TRUE(desk.coordinator().objects().empty());
    ASSERT_TRUE(desk.place(K::paperSlip, zireduv));
    const GlimmetWorldObject* slip = desk.first(zireduv, K::paperSlip);
    // Trace: her centre is 550 and her top is 380, so the slip sits at 550 + 70 = 620 across and
    // 380 + 70 = 450 up.
    EXPECT_EQ(slip->frame, (DesktopRect{620 - 6, 380 + 70, 12, 18})) << "from the menu: 70 ahead, 70 above";
    // She faces right, so the negative x sends the slip back toward her while it falls.
    EXPECT_EQ(slip->velocity, (DesktopVector{-16, -20}));
    EXPECT_EQ(slip->remainingLife, 14);
    // Only one slip per owner can exist at a time.
    EXPECT_FALSE(desk.place(K::paperSlip, zireduv));

    // Each call adds another Zireduv to the same desk and asks for the frame of a slip she dropped
    // by herself.
    const auto frame = [&](DesktopRect panel, double facing) {
        auto& other = desk.creature<ZireduvModel>("other", panel, facing);
        return desk.meals->paperSlipFrame(desk.coordinator(), other, facing, O::ambient);
    };
    // Trace: 550 + 110 = 660 across and her top 380 + 100 = 480 up.
    EXPECT_EQ(frame(aboveTheFloor, 1), (DesktopRect{660 - 6, 480, 12, 18})) << "by herself: 110 ahead, 100 above";
    // Facing left mirrors the offset: 550 - 110 = 440.
    EXPECT_EQ(frame(aboveTheFloor, -1).midX(), 440);
    // Her top is 780, and 780 + 100 would be 880, so the slip is clamped until its top is at 776:
    // 776 - 18 = 758.
    EXPECT_EQ(frame({498, 700, 104, 80}, 1).y, 776 - 18) << "never above the top";
    // Her top is -320, and -320 + 100 = -220 lies below the floor, so y is raised to 40.
    EXPECT_EQ(frame({498, -400, 104, 80}, 1).y, 40) << "never below the floor";
    // Her centre is 1252, and 1252 + 110 = 1362 would leave the screen, so the slip's right edge
    // is held at 1280.
    EXPECT_EQ(frame({1200, 300, 104, 80}, 1).maxX(), 1280);
}

// The cases only bound the reach. Ahead, 30 meets and 41 does not; behind, 12 meets and 30 does
// not; 19 points up does not meet.
TEST(FoodTeaGyozaAndPaperSlipFamily, AWalkingOwnerMeetsItsFloorPropByTheCentreDistanceAndConsumesItAsTheBeatStarts) {
    struct Case {
        const char* what;
        double dx, dy;
        bool met;
    };
    for (const Case& c : std::vector<Case>{{"30 right of a right-facing Zira", 30, 0, true},
                                           {"30 left", -30, 0, false},
                                           {"12 left", -12, 0, true},
                                           {"19 above his bottom", 0, 19, false},
                                           {"41 right", 41, 0, false}}) {
        ZuzoroRozavDesk desk;
        auto& zira = desk.walker<ZiraModel>("zira", onTheFloor, 1);
        // The prop is put relative to Zira's centre, 552, and bottom, 40, offset by the case.
        const int id = desk.put(K::food, zira, standing(552 + c.dx, 40 + c.dy, {64, 46}));
        desk.world.frame(frameTime);
        // Meeting and consuming happen in the same frame, so a met prop is already gone after one
        // frame.
        EXPECT_EQ(desk.coordinator().object(id) == nullptr, c.met) << c.what;
        EXPECT_EQ(zira.real().state(), c.met ? ZiraState::action : ZiraState::walking) << c.what;
        if (c.met) {
            EXPECT_EQ(zira.real().action(), ZiraAction::eating) << c.what;
            // Consuming the food also drops her claim on it.
            EXPECT_FALSE(desk.coordinator().reservation(zira)) << c.what;
        }
    }

    ZuzoroRozavDesk desk;
    auto& dizu = desk.walker<DizuModel>("dizu", onTheFloor, -1);
    auto& zadi = desk.walker<ZadiModel>("zadi", {900, 40, 104, 80}, 1);
    // Dizu faces left from centre 552, so the tea at 520 is 32 ahead of him.
    const int tea = desk.put(K::tea, dizu, standing(520, 40, {22, 16}));
    // Zadi's centre is 952 and she faces right, so the gyoza at 980 is 28 ahead of her.
    const int gyoza = desk.put(K::gyoza, zadi, standing(980, 40, {22, 14}));
    desk.world.frame(frameTime);
    EXPECT_EQ(desk.coordinator().object(tea), nullptr);
    EXPECT_EQ(dizu.real().action(), DizuAction::teaSip);
    EXPECT_EQ(desk.coordinator().object(gyoza), nullptr);
    // The gyoza does not start a direct eating beat. It starts a hungry look, with the slurp
    // queued to follow.
    EXPECT_EQ(zadi.real().action(), ZadiAction::hungryLook);
    EXPECT_EQ(zadi.real().pendingFollowUp(), ZadiAction::slurp);
}

TEST(FoodTeaGyozaAndPaperSlipFamily, ZiraHoldingZadisGyozaEatsItAndHerClockRunsAgain) {
    ZuzoroRozavDesk desk;
    // Zadi stands still (she claims nothing); her gyoza lies under Zira.
    auto& zadi = desk.creature<ZadiModel>("zadi", {900, 40, 104, 80}, -1);
    // With Stand Still on, Zadi makes no claim, which leaves her gyoza free for Zira to take.
    zadi.real().setStandStillEnabled(true);
    auto& zira = desk.walker<ZiraModel>("zira", onTheFloor, 1);
    // The gyoza is 8 points ahead of Zira's centre at 552, well within reach.
    const int gyoza = desk.put(K::gyoza, zadi, standing(560, 40, {22, 14}));
    desk.world.frame(frameTime);
    // Any claim Zira made is gone because the gyoza was eaten in the same pass.
    EXPECT_EQ(desk.coordinator().reservation(zira), std::nullopt) << "gone with the gyoza";
    EXPECT_EQ(desk.coordinator().object(gyoza), nullptr) << "eaten on the first pass";
    EXPECT_EQ(zira.real().action(), ZiraAction::eating);

    ZuzoroRozavDesk after;
    auto& cook = after.creature<ZadiModel>("zadi", {900, 40, 104, 80}, -1);
    cook.real().setStandStillEnabled(true);
    // Her centre is 152, and the gyoza at 400 is 248 away, far out of reach.
    auto& eater = after.walker<ZiraModel>("zira", {100, 40, 104, 80}, 1);
    const int far = after.put(K::gyoza, cook, standing(400, 40, {22, 14}));
    // This stored target interval for Zadi's gyoza clock is compared again at the end.
    const auto target = after.coordinator().ambientInterval("zadi", K::gyoza);
    ASSERT_TRUE(target);
    after.world.frame(1);
    // Zira can claim another creature's gyoza from any distance, while the gyoza is still out of
    // her reach.
    ASSERT_EQ(after.coordinator().reservation(eater), far) << "reserved, still out of reach";
    after.world.frame(1);
    // Zadi's gyoza clock stays at zero for as long as one of her gyozas exists.
    EXPECT_EQ(after.coordinator().ambientElapsed("zadi", K::gyoza), 0) << "stopped while it lives";
    // Her centre is now 400 - 52 + 52 = 400, right on the gyoza.
    eater.frame.x = 400 - 52;  // walked up to it
    after.world.frame(1);
    EXPECT_EQ(after.coordinator().object(far), nullptr);
    EXPECT_EQ(eater.real().action(), ZiraAction::eating);
    for (int i = 0; i < 5; ++i) after.world.frame(1);
    // The five 1-second frames after the gyoza was eaten count from zero, so the clock resumed
    // only once the gyoza was gone.
    EXPECT_EQ(after.coordinator().ambientElapsed("zadi", K::gyoza), 5) << "runs again";
    // The interval is kept rather than drawn again when the clock restarts.
    EXPECT_EQ(after.coordinator().ambientInterval("zadi", K::gyoza), target) << "toward its stored target";
}

TEST(FoodTeaGyozaAndPaperSlipFamily, NothingIsMetInRemovalModeOffAWalkWithStandStillOnOrWhenTheBeatRefuses) {
    for (const std::string when : {"removal mode", "idle", "stand still", "refused"}) {
        ZuzoroRozavDesk desk;
        // RefusingModel adds a refuses flag; while it is set, the model does not start the beat a
        // meeting asks for.
        auto& zira = desk.walker<RefusingModel<ZiraModel>>("zira", onTheFloor, 1);
        auto& zireduv = desk.walker<ZireduvModel>("zireduv", {900, 40, 104, 80}, 1);
        const int food = desk.put(K::food, zira, standing(552, 40, {64, 46}));
        // The slip sits on Zireduv's centre, 952, and 40 points above her bottom.
        const int slip = desk.put(K::paperSlip, zireduv, standing(952, 80, {12, 18}));
        // In removal mode neither creature meets its prop, not even Zireduv, who is not the named
        // owner.
        if (when == "removal mode") desk.world.host->removalOwner = "zira";
        // Turning Stand Still on and off again stops each creature's walk without leaving Stand
        // Still on, so both are idle.
        if (when == "idle") {
            zira.real().setStandStillEnabled(true);
            zira.real().setStandStillEnabled(false);
            zireduv.real().setStandStillEnabled(true);
            zireduv.real().setStandStillEnabled(false);
        }
        if (when == "stand still") {
            zira.real().setStandStillEnabled(true);
            zireduv.real().setStandStillEnabled(true);
        }
        if (when == "refused") zira.real().refuses = true;
        // A draw of 0.1 would start a pounce for the slip, so a miss here is due to the condition,
        // not the draw.
        desk.world.draws = {0.1};
        desk.world.frame(frameTime);
        EXPECT_NE(desk.coordinator().object(food), nullptr) << when;
        EXPECT_NE(zira.real().state(), ZiraState::action) << when;
        if (when == "refused") {
            zira.real().refuses = false;
            // A refused beat does not mark the food as handled, so it is met again on the next
            // frame.
            desk.world.frame(frameTime);
            EXPECT_EQ(desk.coordinator().object(food), nullptr) << "eaten once he could";
        } else {
            EXPECT_NE(desk.coordinator().object(slip), nullptr) << when;
            EXPECT_NE(zireduv.real().state(), ZireduvState::action) << when;
        }
    }
}

// The draws pick the beat: 0.1 gives a pounce, 0.45 gives an ofuda inspect, and 0.8 gives nothing.
TEST(FoodTeaGyozaAndPaperSlipFamily, ZireduvTurnsToHerSlipAndPouncesInspectsOrIgnoresItByTheDraw) {
    struct Case {
        double draw;
        std::optional<ZireduvAction> beat;
    };
    for (const Case& c : std::vector<Case>{{0.1, ZireduvAction::pounce},
                                           {0.45, ZireduvAction::ofudaInspect},
                                           {0.8, std::nullopt}}) {
        ZuzoroRozavDesk desk;
        auto& zireduv = desk.walker<ZireduvModel>("zireduv", onTheFloor, -1);
        // She faces left from centre 552, and the slip at 630 is 78 points behind her, to her
        // right, drifting right and down with 14 of life.
        const int slip = desk.put(K::paperSlip, zireduv, standing(630, 100, {12, 18}), {16, -20}, 14);
        desk.world.draws = {c.draw};
        desk.world.frame(frameTime);
        // She turns to the slip whatever the draw, even when she then ignores it.
        EXPECT_EQ(zireduv.real().facing(), 1) << c.draw << ": turned toward the slip";
        if (c.beat) {
            EXPECT_EQ(desk.coordinator().object(slip), nullptr) << c.draw;
            EXPECT_EQ(zireduv.real().state(), ZireduvState::action);
            EXPECT_EQ(zireduv.real().action(), *c.beat);
            continue;
        }
        ASSERT_NE(desk.coordinator().object(slip), nullptr);
        // An ignored slip stays on screen but is marked handled for her, which keeps her from
        // meeting it again.
        EXPECT_TRUE(desk.coordinator().isHandled(slip, "zireduv"));
        EXPECT_EQ(zireduv.real().state(), ZireduvState::walking);
        desk.world.draws = {0.1};
        desk.world.frame(frameTime);
        // Even a pounce draw does not bring back a slip she has handled.
        EXPECT_NE(desk.coordinator().object(slip), nullptr) << "an ignored slip is never met again";
        EXPECT_EQ(zireduv.real().state(), ZireduvState::walking);
    }
    // Out of the grown frame: not met, no draw.
    ZuzoroRozavDesk desk;
    auto& zireduv = desk.walker<ZireduvModel>("zireduv", onTheFloor, -1);
    // At 660 the slip is 108 to her right, outside the reach that met it at 78.
    desk.put(K::paperSlip, zireduv, standing(660, 100, {12, 18}), {16, -20}, 14);
    desk.world.drawsTaken = 0;
    desk.world.frame(frameTime);
    // No draw is taken and she does not turn, so the draw comes only after a meeting.
    EXPECT_EQ(desk.world.drawsTaken, 0);
    EXPECT_EQ(zireduv.real().facing(), -1);
}

TEST(FoodTeaGyozaAndPaperSlipFamily, PropsComeOnTheirOwnOnAWalkingFrameScaledByTheActivityMode) {
    GlimmetFoodTeaGyozaAndPaperSlipRecords fixed;
    // Both first fields are 500, so the food comes at 500 s in normal mode whatever the draw; 90,
    // {64, 46} and 96 match the life, size and distance seen in the first case.
    fixed.foodTuning = ZiraFoodWorldTuning{500, 500, 90, {64, 46}, 96};
    struct Case {
        GlimmetActivityMode mode;
        double foodAt, slipAt;  // the slip's draw of 0.5: 360 s in normal mode
    };
    // Quiet mode doubles each time and playful mode halves it.
    for (const Case& c : std::vector<Case>{{GlimmetActivityMode::normal, 500, 360},
                                           {GlimmetActivityMode::quiet, 1000, 720},
                                           {GlimmetActivityMode::playful, 250, 180}}) {
        ZuzoroRozavDesk desk({}, fixed);
        desk.world.mode = c.mode;
        // Her bottom is 500, far above the floor, so she never meets the food that lands at y 40.
        auto& zira = desk.walker<ZiraModel>("zira", {500, 500, 104, 80}, 1);
        auto& zireduv = desk.walker<ZireduvModel>("zireduv", {200, 300, 104, 80}, 1);
        std::optional<double> foodTime, slipTime;
        // Half-second frames run for up to 1200 s and stop once both props have appeared; t
        // matches the frames' total time.
        for (double t = 0.5; t <= 1200 && !(foodTime && slipTime); t += 0.5) {
            desk.world.frame(0.5);
            if (const GlimmetWorldObject* food = desk.first(zira, K::food); food && !foodTime) {
                foodTime = t;
                EXPECT_EQ(food->origin(), O::ambient);
                // An ambient food lies where foodFrame puts it for her facing.
                EXPECT_EQ(food->frame, desk.meals->foodFrame(desk.coordinator(), zira, 1));
            }
            if (const GlimmetWorldObject* slip = desk.first(zireduv, K::paperSlip); slip && !slipTime) {
                slipTime = t;
                // An ambient slip uses the ambient placement: 110 ahead and 100 above.
                EXPECT_EQ(slip->frame, desk.meals->paperSlipFrame(desk.coordinator(), zireduv, 1, O::ambient));
            }
        }
        EXPECT_EQ(foodTime, c.foodAt);
        EXPECT_EQ(slipTime, c.slipAt);
    }
    // With Stand Still on Zadi drops no gyoza, though her clock runs; once she walks again, one comes.
    ZuzoroRozavDesk desk;
    auto& zadi = desk.creature<ZadiModel>("zadi", {500, 500, 104, 80}, 1);
    zadi.real().setStandStillEnabled(true);
    // Zadi is never on a walk here, so no gyoza can come, although her clock still counts every
    // frame.
    for (int i = 0; i < 1000; ++i) desk.world.frame(1);
    EXPECT_EQ(desk.first(zadi, K::gyoza), nullptr);
    EXPECT_EQ(desk.coordinator().ambientElapsed("zadi", K::gyoza), 1000);
    zadi.real().setStandStillEnabled(false);
    // She is put back on a walk, and the clock, long past due, yields a gyoza on the very next
    // frame.
    zadi.real().beginOrContinueWorldObjectApproach(1);
    desk.world.frame(frameTime);
    EXPECT_NE(desk.first(zadi, K::gyoza), nullptr);
}

}  // namespace
}  // namespace glimmets
