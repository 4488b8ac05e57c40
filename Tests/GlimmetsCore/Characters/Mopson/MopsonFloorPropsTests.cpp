// Mopson's floor props: where the dust bait, the dust-assist prop and the wet-floor sign go, how long
// they stay, when the bait is collected, the assist click and the panels' display frame.

#include "Characters/Mopson/MopsonModel.h"

#include "MopsonTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace mopsontest;

// Returns the first prop of the given kind, or nullptr when there is none, so callers assert
// non-null before they dereference it.
const MopsonFloorProp* propOf(const MopsonModel& model, MopsonFloorPropKind kind) {
    for (const auto& prop : model.floorProps()) {
        if (prop.kind == kind) return &prop;
    }
    return nullptr;
}

// Adds each comparison's bool as 0 or 1, which lets the wet-floor test tell that a second sign
// replaces the first instead of joining it.
int countOf(const MopsonModel& model, MopsonFloorPropKind kind) {
    int count = 0;
    for (const auto& prop : model.floorProps()) count += prop.kind == kind;
    return count;
}

// The bait's 28-pt width is centred 96 pt ahead of the body's centre and then kept inside the
// playfield's 0 to 1000 span.
TEST(MopsonFloorProps, TheBaitLandsAheadOnTheFloorAndStaysOnTheVisibleFrame) {
    struct Row {
        std::string name;
        double bodyX;  // body 40 wide
        int facing;
        double baitLeft;
    };
    // Row one: centre 420 plus 96, minus 14, gives 502. Row two: centre 40 minus 96 minus 14 is
    // -70, which clamps to the left edge 0. Row three: centre 960 plus 96 minus 14 is 1042, which
    // clamps to 1000 - 28 = 972.
    const std::vector<Row> rows = {
        {"96 pt ahead", 400, 1, 420 + 96 - 14},
        {"facing left 40 pt from the left edge", 20, -1, 0},
        {"facing right near the right edge", 940, 1, 1000 - 28},
    };
    for (const auto& row : rows) {
        MopsonModel model = mopson();
        model.faceToward(row.facing);
        // The facing is set before the geometry report because the ahead offset depends on it.
        model.noteWorldGeometry({row.bodyX, 300, 40, 40}, {0, 100, 1000, 700});
        ASSERT_TRUE(model.startDustBunnyHunt()) << row.name;
        const MopsonFloorProp* bait = propOf(model, MopsonFloorPropKind::dustBait);
        ASSERT_NE(bait, nullptr) << row.name;
        EXPECT_EQ(bait->frame, (DesktopRect{row.baitLeft, 100, 28, 18})) << row.name;
        // A fresh model numbers its first prop 1. The bait has no timed life, is not clickable and
        // shows the dust image.
        EXPECT_EQ(bait->id, 1);
        EXPECT_FALSE(bait->remainingLife.has_value());
        EXPECT_FALSE(MopsonFloorProp::isClickable(bait->kind));
        EXPECT_EQ(MopsonFloorProp::imageStem(bait->kind), "mopson-prop-dust");
    }

    // Every report pins the props to the floor line: the playfield's bottom, or the body's without one.
    MopsonModel model = mopson();
    model.noteWorldGeometry({400, 300, 40, 40}, {0, 100, 1000, 700});
    ASSERT_TRUE(model.startDustBunnyHunt());
    // Moving the playfield's y to 60 moves the existing bait with it. With an empty playfield, the
    // body's y of 250 becomes the floor line.
    model.noteWorldGeometry({400, 300, 40, 40}, {0, 60, 1000, 700});
    EXPECT_EQ(model.floorProps().front().frame.y, 60);
    model.noteWorldGeometry({400, 250, 40, 40}, {});
    EXPECT_EQ(model.floorProps().front().frame.y, 250);
}

// The body starts at 400 to 440 and the bait's left edge sits at 502. The loop stops after at most
// 200 steps (10 s) so a missed collection fails the test instead of hanging.
TEST(MopsonFloorProps, ADustBunnyHuntWalksToTheBaitAndWithoutHelpLastsSixPointOneSeconds) {
    MopsonOnScreen screen;
    ASSERT_TRUE(screen.model.startDustBunnyHunt());
    EXPECT_EQ(screen.model.state(), MopsonState::walking);
    for (int i = 0; i < 200 && screen.model.state() == MopsonState::walking; ++i) screen.step();
    ASSERT_EQ(screen.model.state(), MopsonState::incident);
    EXPECT_EQ(screen.model.incidentKind(), MopsonIncidentKind::dustBunny);
    EXPECT_FALSE(screen.model.hasDustBait());
    // Collection happens once the body's right edge comes within 12 pt of 502, that is at 490. A
    // 0.05 s step at 34 pt/s moves only 1.7 pt, so the edge is still below 492.
    EXPECT_GE(screen.body.maxX(), 502 - 12) << "collected within reach";
    EXPECT_LT(screen.body.maxX(), 502 - 10) << "collected on reaching it, not later";

    run(screen.model, 2.2);
    EXPECT_EQ(screen.model.incidentPhase(), MopsonIncidentPhase::react);
    EXPECT_TRUE(screen.model.isAssistWindowActive());
    const MopsonFloorProp* assist = propOf(screen.model, MopsonFloorPropKind::dustAssist);
    ASSERT_NE(assist, nullptr);
    // The assist prop is centred 33.6 pt right of the body's centre. Its id of 2 shows that ids
    // keep counting after the bait is removed.
    EXPECT_NEAR(assist->frame.midX(), screen.body.midX() + 33.6, 1e-9);
    EXPECT_TRUE(MopsonFloorProp::isClickable(assist->kind));
    EXPECT_EQ(assist->id, 2);

    // The bunny incident totals 6.1 s: the 0.05 s of the collecting step, plus 2.2 s, plus the
    // remaining 3.85 s.
    const double rest = secondsIn(screen.model, MopsonState::incident);
    // The step that collected the bait already ran the incident for one step.
    EXPECT_NEAR(0.05 + 2.2 + rest, 6.1, 1e-9);
    EXPECT_TRUE(screen.model.floorProps().empty()) << "the assist prop goes with its window";
}

TEST(MopsonFloorProps, TheBaitIsCollectedWithinTwelvePointsAndOnlyWhileIdleOrWalking) {
    // The reach is 12 pt: a gap of 11 collects the bait and a gap of 13 does not.
    for (const auto& [gap, collected] : std::vector<std::pair<double, bool>>{{11, true}, {13, false}}) {
        MopsonModel model = mopson();
        const DesktopRect playfield{0, 100, 1000, 700};
        model.noteWorldGeometry({400, 100, 40, 40}, playfield);
        ASSERT_TRUE(model.startDustBunnyHunt());
        // The body is placed so that its right edge, x + 40, equals 502 - gap.
        model.noteWorldGeometry({502 - gap - 40, 100, 40, 40}, playfield);
        EXPECT_EQ(model.isIncidentActive(), collected) << gap;
    }

    MopsonModel model = mopson();
    const DesktopRect playfield{0, 100, 1000, 700};
    model.noteWorldGeometry({400, 100, 40, 40}, playfield);
    ASSERT_TRUE(model.startDustBunnyHunt());
    // This rectangle overlaps the bait. It is reported while he flies, lands and stands, and only
    // the standing report collects.
    const DesktopRect onTheBait{496, 100, 40, 40};
    // release with zero velocity puts him in flight. land then starts landing, and secondsIn waits
    // for the landing to end.
    model.release({});
    model.noteWorldGeometry(onTheBait, playfield);
    model.step(0.01);
    EXPECT_TRUE(model.hasDustBait()) << "flying";
    model.land();
    model.noteWorldGeometry(onTheBait, playfield);
    EXPECT_TRUE(model.hasDustBait()) << "landing";
    secondsIn(model, MopsonState::landing);
    model.noteWorldGeometry(onTheBait, playfield);
    EXPECT_TRUE(model.isIncidentActive()) << "collected once he stands again";

    model.grab();
    EXPECT_TRUE(model.floorProps().empty()) << "a grab clears the bait";
}

TEST(MopsonFloorProps, TheAssistIsAcceptedOnlyDuringADustBunnysReactAndEndsInASalute) {
    MopsonOnScreen pixel;
    ASSERT_TRUE(pixel.model.startIncident(MopsonIncidentKind::suspiciousPixel));
    run(pixel.model, 2.3);
    EXPECT_FALSE(pixel.model.acceptAssist());

    MopsonOnScreen bunny;
    ASSERT_TRUE(bunny.model.startIncident(MopsonIncidentKind::dustBunny));
    run(bunny.model, 2.1);
    EXPECT_EQ(bunny.model.incidentPhase(), MopsonIncidentPhase::struggle);
    EXPECT_FALSE(bunny.model.acceptAssist()) << "before react";
    run(bunny.model, 0.1);
    ASSERT_TRUE(bunny.model.isAssistWindowActive());
    EXPECT_TRUE(bunny.model.acceptAssist());
    EXPECT_EQ(bunny.model.state(), MopsonState::actionClip);
    EXPECT_EQ(bunny.model.actionClip(), MopsonActionClip::salute);
    EXPECT_FALSE(bunny.model.isAssistWindowActive());
    EXPECT_TRUE(bunny.model.floorProps().empty());
    EXPECT_FALSE(bunny.model.acceptAssist()) << "only once";
}

// The sign appears only when the 3.85 s incident ends, after 77 steps. Its frame is 22 wide,
// centred on the body's centre 420 (420 - 11), and it lives for 4 s.
TEST(MopsonFloorProps, AWetFloorLeavesASignForFourSecondsAndANewSignReplacesTheOld) {
    MopsonOnScreen screen;
    ASSERT_TRUE(screen.model.startIncident(MopsonIncidentKind::wetFloor));
    run(screen.model, 3.8);
    EXPECT_TRUE(screen.model.floorProps().empty()) << "not at its start";
    run(screen.model, 0.05);
    ASSERT_EQ(screen.model.state(), MopsonState::idle);
    const MopsonFloorProp* sign = propOf(screen.model, MopsonFloorPropKind::wetFloorSign);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->frame, (DesktopRect{420 - 11, 100, 22, 28}));
    EXPECT_EQ(sign->remainingLife, 4.0);
    EXPECT_EQ(MopsonFloorProp::imageStem(sign->kind), "mopson-prop-sign");
    const int firstID = sign->id;

    // A grab or Stand Still leaves the sign alone.
    screen.model.grab();
    screen.model.release({});
    screen.model.land();
    secondsIn(screen.model, MopsonState::landing);
    screen.model.setStandStillEnabled(true);
    screen.model.setStandStillEnabled(false);
    EXPECT_EQ(countOf(screen.model, MopsonFloorPropKind::wetFloorSign), 1);

    // After a second wet floor there is still exactly one sign, and it has a newer id and a fresh
    // 4 s life.
    ASSERT_TRUE(screen.model.startIncident(MopsonIncidentKind::wetFloor));
    run(screen.model, 3.85);
    ASSERT_EQ(countOf(screen.model, MopsonFloorPropKind::wetFloorSign), 1);
    sign = propOf(screen.model, MopsonFloorPropKind::wetFloorSign);
    EXPECT_GT(sign->id, firstID);
    EXPECT_EQ(sign->remainingLife, 4.0);

    // At 3.95 s the sign is still there. The next 0.05 s brings its life to 0 and removes it.
    run(screen.model, 3.95);
    EXPECT_EQ(countOf(screen.model, MopsonFloorPropKind::wetFloorSign), 1);
    run(screen.model, 0.05);
    EXPECT_EQ(countOf(screen.model, MopsonFloorPropKind::wetFloorSign), 0);
}

// Without a body report the bait is pending. It counts for hasDustBait, but it is not among the
// floor props, and steps return zero motion.
TEST(MopsonFloorProps, PendingPropsAppearAtTheFirstReportWithABody) {
    MopsonModel model = mopson();
    ASSERT_TRUE(model.startDustBunnyHunt());
    EXPECT_TRUE(model.hasDustBait());
    EXPECT_TRUE(model.floorProps().empty());
    EXPECT_EQ(model.step(0.05), DesktopPoint{}) << "he stands until his bait is down";
    model.noteWorldGeometry({}, {0, 100, 1000, 700});
    // An all-zero body rectangle does not count as a report. The first real body places the bait
    // with id 1, and the next step walks right, since a draw of 0.99 faces him right.
    EXPECT_TRUE(model.floorProps().empty()) << "an empty body is no geometry";
    model.noteWorldGeometry({400, 100, 40, 40}, {0, 100, 1000, 700});
    ASSERT_EQ(model.floorProps().size(), 1u);
    EXPECT_EQ(model.floorProps().front().kind, MopsonFloorPropKind::dustBait);
    EXPECT_EQ(model.floorProps().front().id, 1);
    EXPECT_GT(model.step(0.05).x, 0) << "and then walks to it";
}

// Scale 2 doubles the size to 56 by 36 and keeps the centre x at 114 (100 + 14), so x becomes 86,
// while y stays 50. The rows with 0.5, 1 and -3 all give back the core frame unchanged.
TEST(MopsonFloorProps, TheDisplayFrameScalesAboutTheBottomCentre) {
    const DesktopRect core{100, 50, 28, 18};
    struct Row {
        double scale;
        DesktopRect expected;
    };
    for (const auto& row : std::vector<Row>{{2, {86, 50, 56, 36}}, {0.5, core}, {1, core}, {-3, core}}) {
        EXPECT_EQ(MopsonFloorProp::displayFrame(core, row.scale), row.expected) << row.scale;
    }
}

}  // namespace
}  // namespace glimmets
