// Vav's puddle and leaf in the world-object coordinator, around her real model on a fake host, fake
// screens (visible frame 0…1280 × 40…776) and scripted draws.

#include "ZuzoroRozavPropTestSupport.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/PuddleAndLeafFamily.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace C = ZuzoroRozavWorldObjectKeys;
namespace S = ZuzoroRozavWorldObjectKeys;
using Phase = PuddleAndLeafFamily::LeafSequencePhase;

// Her centre is 500 + 52 = 552 and her bottom is the floor, 40.
constexpr DesktopRect vavOnTheFloor{500, 40, 104, 80};  // centre 552

// Draws an interval for each clock that none has been drawn for yet, far beyond any test, so that the
// scripted draws go to the encounters.
void holdClocks(ZuzoroRozavDesk& desk, const FakeParticipant& owner) {
    for (K kind : {K::puddle, K::leaf}) {
        // The elapsed time passed in is 0, so no clock comes due here.
        desk.coordinator().advancePilotAmbientClock(owner.positionStoreId(), kind, 1e9, 1e9, 0);
    }
    // Counting starts after the clock draws, so drawsTaken then counts only the encounters' draws.
    desk.world.drawsTaken = 0;
}

TEST(PuddleAndLeafFamily, TheApplicationInstallsTheFamiliesAndTagsTheFiveOwners) {
    // Each family is made from the shared registry by its key and must be the concrete family
    // type, holding default records.
    const auto puddles = GlimmetWorldObjectFamilies::shared().make(S::puddleAndLeaf);
    const auto* installed = dynamic_cast<PuddleAndLeafFamily*>(puddles.get());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->records(), GlimmetPuddleAndLeafRecords{});
    const auto meals = GlimmetWorldObjectFamilies::shared().make(S::foodTeaGyozaAndPaperSlip);
    const auto* mealFamily = dynamic_cast<FoodTeaGyozaAndPaperSlipFamily*>(meals.get());
    ASSERT_NE(mealFamily, nullptr);
    EXPECT_EQ(mealFamily->records(), GlimmetFoodTeaGyozaAndPaperSlipRecords{});
    namespace M = GlimmetWorldObjectModelClasses;
    // Each model class maps to its own key; AmeModel maps to the ame key, the name Vav goes by in
    // these cases.
    EXPECT_EQ(M::classOf(AmeModel()), C::ame);
    EXPECT_EQ(M::classOf(ZiraModel()), C::zira);
    EXPECT_EQ(M::classOf(DizuModel()), C::dizu);
    EXPECT_EQ(M::classOf(ZadiModel(ZadiTuning(), 1.0)), C::zadi);
    EXPECT_EQ(M::classOf(ZireduvModel()), C::zireduv);
    // The facing is read from the model as it was constructed, here -1.
    EXPECT_EQ(M::facing(AmeModel(AmeTuning(), -1.0)), -1.0);
}

TEST(PuddleAndLeafFamily, APuddleLiesAheadOnTheFloorAndALeafStartsAheadAndAbove) {
    ZuzoroRozavDesk desk;
    // Centre 550, 260 points above the floor, facing right.
    auto& vav = desk.creature<AmeModel>("ame", {498, 300, 104, 80}, 1);
    ASSERT_TRUE(desk.coordinator().canPlace(K::puddle, vav, false));
    ASSERT_TRUE(desk.place(K::puddle, vav));
    const GlimmetWorldObject* puddle = desk.first(vav, K::puddle);
    ASSERT_NE(puddle, nullptr);
    // Trace: 550 + 92 = 642, minus 17 for half her width of 34, gives 625.
    EXPECT_EQ(puddle->frame, (DesktopRect{642 - 17, 40, 34, 12})) << "92 ahead, on the visible frame's bottom";
    EXPECT_EQ(puddle->velocity, DesktopVector{});
    // A puddle lives 75, and a puddle placed from the menu is marked as user-made.
    EXPECT_EQ(puddle->remainingLife, 75);
    EXPECT_EQ(puddle->origin(), O::user);

    ASSERT_TRUE(desk.place(K::leaf, vav));
    const GlimmetWorldObject* leaf = desk.first(vav, K::leaf);
    ASSERT_NE(leaf, nullptr);
    // Trace: 550 + 70 = 620 across, and her top 380 + 70 = 450 up.
    EXPECT_EQ(leaf->frame, (DesktopRect{620 - 8, 380 + 70, 16, 12})) << "from the menu: 70 ahead, 70 above the top";
    EXPECT_EQ(leaf->velocity, (DesktopVector{-18, -22})) << "back toward her and down";
    EXPECT_EQ(leaf->remainingLife, 16);
    // The host shows one panel for each live prop.
    EXPECT_EQ(desk.world.host->panels.size(), 2u);

    // One of each, nothing of the others', and a leaf never at a chosen point: refused, nothing changes.
    const auto before = desk.coordinator().objects();
    // A second puddle or leaf is refused, and so are Zira's food and Zireduv's slip.
    EXPECT_FALSE(desk.place(K::puddle, vav));
    EXPECT_FALSE(desk.place(K::leaf, vav));
    EXPECT_FALSE(desk.place(K::food, vav));
    EXPECT_FALSE(desk.place(K::paperSlip, vav));
    EXPECT_EQ(desk.coordinator().objects(), before);
    ZuzoroRozavDesk fresh;
    auto& other = fresh.creature<AmeModel>("ame", {498, 300, 104, 80}, 1);
    // A leaf, like a slip, cannot go at a chosen point.
    EXPECT_FALSE(fresh.place(K::leaf, other, DesktopPoint{700, 300}));
    EXPECT_FALSE(fresh.coordinator().canPlace(K::leaf, other, true));
    EXPECT_TRUE(fresh.coordinator().objects().empty());
    // A puddle at a chosen point stands on her floor line under it.
    ASSERT_TRUE(fresh.place(K::puddle, other, DesktopPoint{300, 500}));
    // 283 = 300 - 17 centres the puddle on the chosen x, and y 300 is her bottom, not the point's
    // 500.
    EXPECT_EQ(fresh.first(other, K::puddle)->frame, (DesktopRect{283, 300, 34, 12}));

    // Dropped by herself: 110 ahead and 110 above, mirrored when she faces left; never above the top.
    EXPECT_EQ(desk.puddles->leafFrame(desk.coordinator(), vav, 1, O::ambient), (DesktopRect{652, 490, 16, 12}));
    // Facing left: 550 - 110 - 8 = 432.
    EXPECT_EQ(desk.puddles->leafFrame(desk.coordinator(), vav, -1, O::ambient), (DesktopRect{432, 490, 16, 12}));
    auto& high = desk.creature<AmeModel>("high", {498, 700, 104, 80}, 1);
    // Her top is 780, so even a menu leaf is clamped to 776 - 12.
    EXPECT_EQ(desk.puddles->leafFrame(desk.coordinator(), high, 1, O::user).y, 776 - 12);
}

TEST(PuddleAndLeafFamily, APuddleGoesBehindHerWhenTheEdgeLeavesNoRoomAhead) {
    ZuzoroRozavDesk desk;
    // Her centre 20 points from the right edge: the spot ahead is kept at 1263, 3 points from her.
    auto& vav = desk.creature<AmeModel>("ame", {1260 - 52, 40, 104, 80}, 1);
    // When the kept spot leaves too little room, the puddle goes 92 behind instead: 1260 - 92 =
    // 1168.
    EXPECT_EQ(desk.puddles->puddleFrame(desk.coordinator(), vav, 1), (DesktopRect{1168 - 17, 40, 34, 12}));
    // 60 points from the edge the kept spot is 43 away: it stays ahead.
    auto& roomier = desk.creature<AmeModel>("roomier", {1220 - 52, 40, 104, 80}, 1);
    // Centre 1220: 1312 is kept at 1280 - 17 = 1263, which is 43 away, so the puddle stays ahead
    // at the clamped spot.
    EXPECT_EQ(desk.puddles->puddleFrame(desk.coordinator(), roomier, 1).midX(), 1263);
}

TEST(PuddleAndLeafFamily, AWalkingVavMeetsHerPuddleByTheCentreDistanceAndReactsByTheDraw) {
    // A NaN draw ends in the step, as the last case shows.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    enum class Outcome { notMet, stepped, observed, ignored };
    struct Case {
        const char* what;
        double dx, dy, draw;
        Outcome outcome;
    };
    // She faces right, so the cases bound the reach: 20 behind misses but 9 behind and 20 ahead
    // both meet; 15 points up misses.
    for (const Case& c : std::vector<Case>{
             {"20 left of a right-facing Vav", -20, 0, 0.1, Outcome::notMet},
             {"9 left", -9, 0, 0.1, Outcome::stepped},
             {"20 right", 20, 0, 0.1, Outcome::stepped},
             {"15 above her bottom", 0, 15, 0.1, Outcome::notMet},
             {"a draw of 0.6", 0, 0, 0.6, Outcome::observed},
             {"a draw of 0.8", 0, 0, 0.8, Outcome::ignored},
             {"a NaN draw", 0, 0, nan, Outcome::stepped},
         }) {
        ZuzoroRozavDesk desk;
        auto& vav = desk.walker<AmeModel>("ame", vavOnTheFloor, 1);
        const int id = desk.put(K::puddle, vav, standing(552 + c.dx, 40 + c.dy, {34, 12}));
        // The ambient clocks are held, so the one scripted draw goes to the puddle.
        holdClocks(desk, vav);
        desk.world.draws = {c.draw};
        desk.world.frame(frameTime);
        const AmeModel& model = vav.real();
        const bool present = desk.coordinator().object(id) != nullptr;
        const bool handled = desk.coordinator().isHandled(id, "ame");
        switch (c.outcome) {
        case Outcome::notMet:
            EXPECT_TRUE(present && !handled) << c.what;
            EXPECT_EQ(model.state(), AmeState::walking) << c.what;
            // A miss takes no draw at all.
            EXPECT_EQ(desk.world.drawsTaken, 0) << c.what;
            break;
        case Outcome::stepped:
            EXPECT_FALSE(present) << c.what << ": consumed the moment the step starts";
            EXPECT_EQ(model.state(), AmeState::action) << c.what;
            EXPECT_EQ(model.action(), AmeAction::puddleStep) << c.what;
            // Consuming also removes the puddle's panel from the host.
            EXPECT_EQ(desk.world.host->panels.count(id), 0u) << c.what;
            break;
        case Outcome::observed:
        case Outcome::ignored:
            EXPECT_TRUE(present && handled) << c.what;
            // Whether she observes or ignores it, the puddle stays, marked handled, and her claim
            // on it is dropped.
            EXPECT_FALSE(desk.coordinator().reservation(vav)) << c.what << ": the claim is released";
            EXPECT_EQ(model.state(), c.outcome == Outcome::observed ? AmeState::action : AmeState::walking) << c.what;
            if (c.outcome == Outcome::observed) {
                EXPECT_EQ(model.action(), AmeAction::awareness) << c.what;
            }
            // Never a candidate again.
            desk.world.draws = {0.1};
            desk.world.frame(frameTime);
            EXPECT_NE(desk.coordinator().object(id), nullptr) << c.what;
            EXPECT_FALSE(desk.coordinator().reservation(vav)) << c.what;
            break;
        }
    }
}

TEST(PuddleAndLeafFamily, NothingIsMetInRemovalModeOffAWalkWithStandStillOnOrWhenTheBeatRefuses) {
    for (const char* when : {"removal mode", "idle", "stand still", "refused"}) {
        ZuzoroRozavDesk desk;
        // RefusingModel refuses the beats a meeting asks for while its refuses flag is set.
        auto& vav = desk.walker<RefusingModel<AmeModel>>("ame", vavOnTheFloor, 1);
        const int puddle = desk.put(K::puddle, vav, standing(552, 40, {34, 12}));
        // The leaf is on her centre, 50 points above her bottom.
        const int leaf = desk.put(K::leaf, vav, standing(552, 90, {16, 12}));
        holdClocks(desk, vav);
        const std::string w = when;
        if (w == "removal mode") desk.world.host->removalOwner = "ame";
        if (w == "idle") {
            vav.real().setStandStillEnabled(true);  // stops her walk
            vav.real().setStandStillEnabled(false);
        }
        if (w == "stand still") vav.real().setStandStillEnabled(true);
        if (w == "refused") vav.real().refuses = true;
        // Two draws are ready so that both the leaf and the puddle could be drawn for.
        desk.world.draws = {0.1, 0.1};
        desk.world.frame(frameTime);
        EXPECT_NE(desk.coordinator().object(puddle), nullptr) << when;
        EXPECT_FALSE(desk.coordinator().isHandled(puddle, "ame")) << when;
        // No leaf sequence starts under any of these conditions.
        EXPECT_FALSE(desk.puddles->leafSequence("ame")) << when;
        EXPECT_NE(vav.real().state(), AmeState::action) << when;
        if (w == "refused") {
            // The leaf was met and handled before its draw; the puddle waits for a beat that starts.
            EXPECT_TRUE(desk.coordinator().isHandled(leaf, "ame"));
            vav.real().refuses = false;
            desk.world.draws = {0.1};
            desk.world.frame(frameTime);
            EXPECT_EQ(desk.coordinator().object(puddle), nullptr) << "stepped in once she could";
            EXPECT_EQ(vav.real().action(), AmeAction::puddleStep);
        } else {
            EXPECT_FALSE(desk.coordinator().isHandled(leaf, "ame")) << when;
            // In the other three cases no draw is taken at all.
            EXPECT_EQ(desk.world.drawsTaken, 0) << when;
        }
    }
}

TEST(PuddleAndLeafFamily, TheSwordHoldsTheLeafThroughTheAwarenessThenLaunchesItAndEndsWithTheBeat) {
    ZuzoroRozavDesk desk;
    // Facing left, with the leaf to her right, and a puddle right under her that must wait.
    auto& vav = desk.walker<AmeModel>("ame", vavOnTheFloor, -1);
    const int puddle = desk.put(K::puddle, vav, standing(552, 40, {34, 12}));
    // The leaf is 48 to the right of her centre and 60 above her bottom, drifting left and down
    // with 16 of life.
    const int leaf = desk.put(K::leaf, vav, standing(600, 100, {16, 12}), {-18, -22}, 16);
    holdClocks(desk, vav);
    desk.world.draws = {0.1};
    desk.world.frame(frameTime);
    const AmeModel& model = vav.real();
    ASSERT_EQ(model.action(), AmeAction::awareness);
    EXPECT_EQ(model.facing(), 1) << "she turned toward the leaf";
    EXPECT_TRUE(desk.coordinator().isHandled(leaf, "ame"));
    // The sequence records the leaf's id and the awareness phase, and it is keyed by her name.
    EXPECT_EQ(desk.puddles->leafSequence("ame"), (PuddleAndLeafFamily::LeafSequence{leaf, Phase::awareness}));
    const DesktopRect held = desk.coordinator().object(leaf)->frame;
    // The leaf is held, so its motion is zeroed while the sequence lasts.
    EXPECT_EQ(desk.coordinator().object(leaf)->velocity, DesktopVector{});

    // The awareness beat (1.92 s): the leaf hangs still.
    double t = 0;
    // The loop steps her model and the world together until the awareness beat ends, giving up
    // after 3 s.
    while (model.state() == AmeState::action && model.action() == AmeAction::awareness && t < 3) {
        vav.step(frameTime);
        desk.world.frame(frameTime);
        t += frameTime;
        if (model.action() == AmeAction::awareness) {
            ASSERT_EQ(desk.coordinator().object(leaf)->frame, held) << "at " << t;
        }
    }
    EXPECT_NEAR(t, 1.92, 2 * frameTime);
    // The sword beat follows the awareness beat directly, and the sequence moves to its sword
    // phase.
    ASSERT_EQ(model.action(), AmeAction::extendedSword);
    ASSERT_EQ(desk.puddles->leafSequence("ame"), (PuddleAndLeafFamily::LeafSequence{leaf, Phase::sword}));
    const GlimmetWorldObject* cut = desk.coordinator().object(leaf);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->velocity, (DesktopVector{140, 70})) << "off the way she faces, and up";
    // The cut leaf's life is cut down to at most 0.55.
    EXPECT_LE(cut->remainingLife, 0.55);

    // The cut leaf flies at most 0.55 s, and the sequence goes with it; the puddle waits for the beat to end.
    double flown = 0;
    // The loop runs until the cut leaf is gone, giving up after 1 s; the sequence stays while the
    // leaf lives.
    while (desk.coordinator().object(leaf) && flown < 1) {
        EXPECT_TRUE(desk.puddles->leafSequence("ame"));
        vav.step(frameTime);
        desk.world.frame(frameTime);
        flown += frameTime;
        t += frameTime;
    }
    EXPECT_LE(flown, 0.55 + 2 * frameTime);
    // After the leaf is gone, the sword beat runs to its end, giving up at 6 s in all, and the
    // puddle under her is left alone until then.
    while (model.state() == AmeState::action && t < 6) {
        EXPECT_FALSE(desk.puddles->leafSequence("ame")) << "its leaf is gone";
        EXPECT_EQ(model.action(), AmeAction::extendedSword);
        EXPECT_NE(desk.coordinator().object(puddle), nullptr);
        vav.step(frameTime);
        desk.world.draws = {0.9};  // an ignore, should the puddle be tried
        desk.world.frame(frameTime);
        t += frameTime;
    }
    // The sword beat lasts about 2.11 s after the 1.92 s of awareness.
    EXPECT_NEAR(t, 1.92 + 2.11, 4 * frameTime);
    // The 0.9 draw makes her ignore the puddle, so it stays, marked handled.
    EXPECT_TRUE(desk.coordinator().isHandled(puddle, "ame")) << "met once she walked again";
}

TEST(PuddleAndLeafFamily, TheSequenceEndsWithTheLeafWhenSheIsGrabbedOrTheLeafRunsOut) {
    {
        ZuzoroRozavDesk desk;
        auto& vav = desk.walker<AmeModel>("ame", vavOnTheFloor, 1);
        // The leaf is 8 to the right of her centre and 100 above her bottom.
        const int leaf = desk.put(K::leaf, vav, standing(560, 140, {16, 12}), {-18, -22}, 16);
        holdClocks(desk, vav);
        desk.world.draws = {0.1};
        desk.world.frame(frameTime);
        ASSERT_TRUE(desk.puddles->leafSequence("ame"));
        // Grabbing her on the next frame removes the held leaf and ends the sequence.
        vav.real().grab();
        desk.world.frame(frameTime);
        EXPECT_EQ(desk.coordinator().object(leaf), nullptr) << "the frozen leaf is gone";
        EXPECT_FALSE(desk.puddles->leafSequence("ame"));
    }
    {
        ZuzoroRozavDesk desk;
        auto& vav = desk.walker<AmeModel>("ame", vavOnTheFloor, 1);
        // This leaf has only 1 of life, so it runs out while she is still aware of it.
        desk.put(K::leaf, vav, standing(560, 140, {16, 12}), {-18, -22}, 1);
        holdClocks(desk, vav);
        desk.world.draws = {0.1};
        desk.world.frame(frameTime);
        ASSERT_TRUE(desk.puddles->leafSequence("ame"));
        for (int i = 0; i < 180; ++i) {
            vav.step(frameTime);
            desk.world.frame(frameTime);
        }
        EXPECT_FALSE(desk.puddles->leafSequence("ame"));
        // A leaf that ran out before the cut does not lead to the sword beat.
        EXPECT_NE(vav.real().action(), AmeAction::extendedSword) << "no sword once the leaf ran out";
    }
}

TEST(PuddleAndLeafFamily, ALeafNoticedOrIgnoredDriftsOnAndIsNeverMetAgain) {
    // A draw of 0.7 gives a noticing beat and a draw of 0.95 an ignore; neither starts a sequence.
    for (double draw : {0.7, 0.95}) {
        ZuzoroRozavDesk desk;
        auto& vav = desk.walker<AmeModel>("ame", vavOnTheFloor, 1);
        // The leaf is 22 to the left of her centre, drifting right and down.
        const int leaf = desk.put(K::leaf, vav, standing(530, 140, {16, 12}), {18, -22}, 16);
        holdClocks(desk, vav);
        desk.world.draws = {draw};
        desk.world.frame(frameTime);
        EXPECT_EQ(vav.real().facing(), -1) << draw;
        EXPECT_FALSE(desk.puddles->leafSequence("ame")) << draw;
        // The leaf is not held, so it keeps its own motion.
        EXPECT_EQ(desk.coordinator().object(leaf)->velocity, (DesktopVector{18, -22})) << draw;
        EXPECT_EQ(vav.real().state(), draw == 0.7 ? AmeState::action : AmeState::walking) << draw;
        // She is put back on a walk so that the leaf could be met again, if it still could be.
        vav.real().cancelAction();
        vav.real().beginOrContinueWorldObjectApproach(1);
        desk.world.draws = {0.1};
        desk.world.frame(frameTime);
        // Even a 0.1 draw brings no beat, because the leaf is already handled.
        EXPECT_EQ(vav.real().state(), AmeState::walking) << draw << ": handled, never met again";
    }
}

TEST(PuddleAndLeafFamily, HerPropsComeOnTheirOwnOnAWalkingFrameOnceTheClockIsUp) {
    struct Case {
        GlimmetActivityMode mode;
        double puddleAt, leafAt;  // the draws are 0.5: 225 s and 540 s in normal mode
    };
    // Quiet mode doubles both times and playful mode halves them: 225 / 2 = 112.5.
    for (const Case& c : std::vector<Case>{{GlimmetActivityMode::normal, 225, 540},
                                           {GlimmetActivityMode::quiet, 450, 1080},
                                           {GlimmetActivityMode::playful, 112.5, 270}}) {
        ZuzoroRozavDesk desk;
        desk.world.mode = c.mode;
        // High above the floor, so that she meets neither prop.
        auto& vav = desk.walker<AmeModel>("ame", {500, 500, 104, 80}, 1);
        std::optional<double> puddleTime, leafTime;
        for (double t = 0.5; t <= 1200 && !(puddleTime && leafTime); t += 0.5) {
            desk.world.frame(0.5);
            if (const GlimmetWorldObject* puddle = desk.first(vav, K::puddle); puddle && !puddleTime) {
                puddleTime = t;
                EXPECT_EQ(puddle->origin(), O::ambient);
                // An ambient puddle lies where puddleFrame puts it for her facing.
                EXPECT_EQ(puddle->frame, desk.puddles->puddleFrame(desk.coordinator(), vav, 1));
            }
            if (const GlimmetWorldObject* leaf = desk.first(vav, K::leaf); leaf && !leafTime) {
                leafTime = t;
                EXPECT_EQ(leaf->frame, desk.puddles->leafFrame(desk.coordinator(), vav, 1, O::ambient));
            }
        }
        EXPECT_EQ(puddleTime, c.puddleAt);
        EXPECT_EQ(leafTime, c.leafAt);
    }
    // Not walking, the clock keeps counting; the puddle comes on her first walking frame.
    ZuzoroRozavDesk desk;
    auto& vav = desk.creature<AmeModel>("ame", {500, 500, 104, 80}, 1);
    vav.real().setStandStillEnabled(true);
    // With Stand Still on she never walks, so no puddle comes, although 300 s are counted, past
    // the 225 s interval.
    for (int i = 0; i < 300; ++i) desk.world.frame(1);
    EXPECT_EQ(desk.first(vav, K::puddle), nullptr);
    EXPECT_EQ(desk.coordinator().ambientElapsed("ame", K::puddle), 300);
    vav.real().setStandStillEnabled(false);
    // Back on a walk, the overdue clock yields the puddle on her first walking frame.
    vav.real().beginOrContinueWorldObjectApproach(1);
    desk.world.frame(frameTime);
    ASSERT_NE(desk.first(vav, K::puddle), nullptr);
    // Her puddle's clock stands still while it lives.
    for (int i = 0; i < 10; ++i) desk.world.frame(1);
    // Ten seconds later the puddle's clock is still at 0, because it stays held while her puddle
    // lives.
    EXPECT_EQ(desk.coordinator().ambientElapsed("ame", K::puddle), 0);
}

}  // namespace
}  // namespace glimmets
