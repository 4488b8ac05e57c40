/*
 * Tests the Didida turtle model and its achievement bridge, driving it in 0.01 s steps through
 * idle, walking, one-shot actions and the T-rex beat. The T-rex beat runs dig, then surprise while
 * the T-rex frames play, then a flee at a higher speed that may leave the screen. A flee ends when
 * the host calls completeTrexFleeOffscreen, or by a built-in timeout. Only an ended flee is
 * reported, once, to the callback given at construction, with an id from the id maker. The bridge
 * turns each such report into one achievement event.
 */
#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DididaTrexAchievementBridge.h"
#include "Achievements/AchievementCatalog.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// The dig-site rect handed to the T-rex action and to noteDigSiteAnchor. The tests only compare it
// back.
const DesktopRect anchor{300, 0, 56, 40};

// Faces right; counts the completed flees it is told of.
struct Didida {
    std::vector<std::string> fled;
    int issued = 0;
    // The id maker numbers flees flee-1, flee-2 and so on, and the flee callback appends each id
    // to fled. A facing chooser answering 0.9 makes him face right; 0.1 faces him left.
    DididaModel model{SillyTurtleTunings::didida(), [this] { return "flee-" + std::to_string(++issued); },
                      [this](const std::string& id) { fled.push_back(id); }, [] { return 0.9; }};
};

void advance(DididaModel& model, double seconds) {
    // lround keeps the step count exact: 1.93 s is 193 steps.
    const int steps = static_cast<int>(std::lround(seconds / 0.01));
    for (int i = 0; i < steps; ++i) model.step(0.01);
}

// Runs the dig and the surprise: the flee has just begun.
void runToFlee(DididaModel& model) {
    ASSERT_TRUE(model.startAction(DididaAction::trexReveal, anchor));
    // The dig lasts 1.92 s, so 1.93 s is just past it. The next 3.0 s cover the 2.99 s surprise
    // and leave him a few hundredths of a second into the flee.
    advance(model, 1.93);
    advance(model, 3.0);
    ASSERT_EQ(model.trexPhase(), DididaTrexPhase::flee);
}

}  // namespace

TEST(DididaActions, TimingStemsAndRosters) {
    struct Row {
        DididaAction action;
        std::string_view title;
        std::string_view stem;
        double leadIn;
        double playback;
        int frames;
    };
    using A = DididaAction;
    // Each row pins an action's menu title, asset stem, lead-in before its pose shows, playback
    // length and frame count. Only the T-rex reveal has more than one frame.
    const std::vector<Row> rows{
        {A::digSiteEngage, "Dig Site Engage", "didida-dig", 0.12, 1.92, 1},
        {A::trexReveal, "T-Rex Reveal", "didida-trex-reveal", 0, 2.99, 12},
        {A::inspectClosely, "Inspect Closely", "didida-inspect-closely", 0.15, 1.7, 1},
        {A::dustySneeze, "Dusty Sneeze", "didida-dusty-sneeze", 0.15, 1.7, 1},
        {A::wrongDigSpot, "Wrong Dig Spot", "didida-wrong-dig-spot", 0.15, 1.7, 1},
        {A::foundTreasure, "Found Treasure", "didida-found-treasure", 0.15, 1.7, 1},
        {A::missionAccomplished, "Mission Accomplished", "didida-mission-accomplished", 0.15, 1.7, 1},
    };
    ASSERT_EQ(rows.size(), DididaActions::allCases.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.action)));
        EXPECT_EQ(menuTitle(row.action), row.title);
        EXPECT_EQ(assetStem(row.action), row.stem);
        EXPECT_NEAR(leadInDuration(row.action), row.leadIn, 1e-9);
        EXPECT_NEAR(playbackDuration(row.action), row.playback, 1e-9);
        EXPECT_EQ(frameCount(row.action), row.frames);
        EXPECT_EQ(actionFromRawValue<DididaAction>(rawValue(row.action)), row.action);
    }
    // A raw value that names no action gives an empty result.
    EXPECT_FALSE(actionFromRawValue<DididaAction>("trex"));
    const auto stems = frameStems(A::trexReveal);
    ASSERT_EQ(stems.size(), 12u);
    EXPECT_EQ(stems.front(), "didida-trex-reveal-00");
    EXPECT_EQ(stems.back(), "didida-trex-reveal-11");
    EXPECT_EQ(frameStems(A::dustySneeze), std::vector<std::string>{"didida-dusty-sneeze"});
    EXPECT_EQ(DididaActions::manualRoster.front(), A::trexReveal);
    EXPECT_EQ(DididaActions::manualRoster.size(), 6u);
    // T-rex frames last 0.22 s each: 0.23 s is frame 1, and 2.9 s would be frame 13 but is held at
    // 11. A NaN time gives frame 0, and single-frame actions always give 0.
    EXPECT_EQ(frameIndex(A::trexReveal, 0.23), 1);
    EXPECT_EQ(frameIndex(A::trexReveal, 2.9), 11);
    EXPECT_EQ(frameIndex(A::trexReveal, notANumber), 0);
    EXPECT_EQ(frameIndex(A::inspectClosely, 1), 0);
    EXPECT_TRUE(isPoseVisible(A::trexReveal, -1)) << "a negative time counts as 0";
    // inspectClosely has a 0.15 s lead-in, and a NaN time does not show its pose.
    EXPECT_FALSE(isPoseVisible(A::inspectClosely, notANumber));
    // A NaN walk frame duration falls back to 0.01.
    EXPECT_EQ(DididaTuning(0, 0, 0, 0, 0, notANumber).walkFrameDuration, 0.01);
}

TEST(DididaModel, StartsIdleAndStepsAreClamped) {
    Didida d;
    DididaModel& model = d.model;
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.action(), DididaAction::digSiteEngage);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::inactive);
    EXPECT_FALSE(model.digSiteAnchor());
    EXPECT_FALSE(model.isWalkingSpeechEnabled());
    EXPECT_EQ(model.tuning(), SillyTurtleTunings::didida());
    // With no id maker or flee callback, a chooser answering 0.1 gives facing -1.
    EXPECT_EQ(DididaModel(SillyTurtleTunings::didida(), nullptr, nullptr, [] { return 0.1; }).facing(), -1);
    // Zero, negative and NaN steps move nothing and add no idle time.
    for (double dt : {0.0, -1.0, notANumber}) EXPECT_EQ(model.step(dt), DesktopPoint{});
    EXPECT_EQ(model.idleElapsed(), 0);
    model.step(0.2);
    // A 0.2 s step is clamped to 0.05.
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.05);
    advance(model, 1.11);
    ASSERT_EQ(model.state(), SillyTurtleState::walking);
    // 0.05 + 1.11 s passes the idle spell into a walk at 48 per second. So a clamped 0.2 s step
    // moves 48 × 0.05 = 2.4.
    EXPECT_DOUBLE_EQ(model.step(0.2).x, 48 * 0.05);
    advance(model, 60);
    EXPECT_EQ(model.state(), SillyTurtleState::walking) << "a walk never ends by itself";
    model.hitHorizontalBoundary();
    // A boundary flips his facing from 1 to -1.
    EXPECT_EQ(model.facing(), -1);
}

TEST(DididaModel, TheTrexBeatDigsIsSurprisedAndFleesTurnedAwayAtTwoPointSixTimesHisSpeed) {
    Didida d;
    DididaModel& model = d.model;
    ASSERT_TRUE(model.startAction(DididaAction::trexReveal, anchor));
    EXPECT_EQ(model.digSiteAnchor(), anchor);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::dig);
    EXPECT_EQ(model.bodyAssetStem(), "didida-dig");
    EXPECT_TRUE(model.actionPoseVisible());
    EXPECT_FALSE(model.canBeginAction());
    advance(model, 1.91);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::dig);
    advance(model, 0.02);
    // The dig turns into surprise between 1.91 and 1.93 s, matching dig site engage's 1.92 s
    // playback. The action still reads trexReveal.
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::surprise);
    EXPECT_EQ(model.action(), DididaAction::trexReveal);
    EXPECT_TRUE(model.isTrexEmergeActive());
    EXPECT_EQ(model.bodyAssetStem(), "didida-surprised");

    // The T-rex emerges over frames 0 to 11, one every 0.22 s, the last held.
    std::vector<int> frames;
    // 297 steps cover 2.97 s. Frames change every 0.22 s, so frame 11 is reached at 2.42 s and
    // held.
    for (int i = 0; i < 297; ++i) {
        if (frames.empty() || frames.back() != model.trexEmergeFrame()) frames.push_back(model.trexEmergeFrame());
        model.step(0.01);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(model.actionFrame(), 11);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::surprise);
    // The surprise ends at its 2.99 s length, within at most five more steps.
    for (int i = 0; i < 5 && model.trexPhase() == DididaTrexPhase::surprise; ++i) model.step(0.01);

    ASSERT_EQ(model.trexPhase(), DididaTrexPhase::flee);
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    EXPECT_EQ(model.facing(), -1) << "turned away from the T-rex";
    EXPECT_TRUE(model.allowsOffscreenHorizontal());
    EXPECT_TRUE(model.isTrexChaseActive());
    EXPECT_TRUE(model.isTrexSignatureActive());
    EXPECT_EQ(model.bodyAssetStem(), "didida-idle");
    EXPECT_TRUE(model.wantsGroundMotion());
    // Fleeing, he faces -1 and moves at 2.6 × 48 = 124.8 per second, which is 6.24 per 0.05 step.
    EXPECT_NEAR(model.step(0.05).x, -0.05 * 48 * 2.6, 1e-9);
    EXPECT_EQ(model.walkFrame(), 0);
    EXPECT_EQ(model.trexChaseFrame(), 0);
    advance(model, 0.08);
    // After 0.05 + 0.08 = 0.13 s, the walk frame (0.09 s each) and the chase frame (0.1 s each)
    // are both 1. At 0.19 s the walk frame is 2 while the chase frame is still 1.
    EXPECT_EQ(model.walkFrame(), 1) << "walk frames every 0.09 s";
    EXPECT_EQ(model.trexChaseFrame(), 1) << "chase frames every 0.1 s";
    advance(model, 0.06);
    EXPECT_EQ(model.walkFrame(), 2);
    EXPECT_EQ(model.trexChaseFrame(), 1);

    // Sides and Stand Still do not stop the flee; actions are refused.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), -1);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::flee);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_LT(model.step(0.05).x, 0);
    EXPECT_FALSE(model.startAction(DididaAction::trexReveal));
    EXPECT_FALSE(model.startAction(DididaAction::dustySneeze));
    EXPECT_FALSE(model.beginExcavationFromObject());
    // No flee has ended yet, so nothing has been reported.
    EXPECT_TRUE(d.fled.empty());
}

TEST(DididaModel, TheHostEndsTheFleeOrTheWatchdogDoesAndEachFleeIsToldOnce) {
    Didida d;
    DididaModel& model = d.model;
    runToFlee(model);
    // The host ending the flee reports flee-1. It also clears the anchor and leaves him walking.
    model.completeTrexFleeOffscreen();
    EXPECT_EQ(d.fled, std::vector<std::string>{"flee-1"});
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::inactive);
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    EXPECT_FALSE(model.digSiteAnchor());
    model.completeTrexFleeOffscreen();
    EXPECT_EQ(d.fled.size(), 1u) << "only while fleeing";

    runToFlee(model);
    const double fleeFacing = model.facing();
    // Left alone, the flee is still running 29.9 s after runToFlee, and 0.15 s later the timeout
    // has ended it and reported flee-2.
    advance(model, 29.9);
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::flee);
    advance(model, 0.15);
    EXPECT_EQ(d.fled, (std::vector<std::string>{"flee-1", "flee-2"}));
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    EXPECT_EQ(model.facing(), fleeFacing) << "walks on the way he fled";
    // After the flee, offscreen moves are refused, his speed is back to 48, and a boundary flips
    // him again.
    EXPECT_FALSE(model.allowsOffscreenHorizontal());
    EXPECT_NEAR(model.step(0.05).x, 0.05 * 48 * fleeFacing, 1e-9) << "at his own speed";
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), -fleeFacing);

    // Without an id maker every flee gets its own UUID.
    std::vector<std::string> ids;
    // Here there is no id maker. The ids are checked as 36 characters long and different from each
    // other.
    DididaModel plain(SillyTurtleTunings::didida(), nullptr, [&](const std::string& id) { ids.push_back(id); });
    for (int i = 0; i < 2; ++i) {
        runToFlee(plain);
        plain.completeTrexFleeOffscreen();
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 36u);
}

TEST(DididaModel, AGrabOrThrowInAnyPhaseAbandonsTheBeatUntold) {
    // Each time lands inside one phase: 1.0 s in the 1.92 s dig, 3.0 s in the surprise that ends
    // near 4.91 s, and 6.0 s in the flee.
    const std::vector<std::pair<std::string, double>> phases{{"dig", 1.0}, {"surprise", 3.0}, {"flee", 6.0}};
    const std::vector<std::pair<std::string, std::function<void(DididaModel&)>>> ends{
        {"grab", [](DididaModel& m) { m.grab(); }},
        {"throw", [](DididaModel& m) { m.release({-200, 300}); }},
        {"push", [](DididaModel& m) { m.applyContactImpulse({0, 16}); }},
        {"magnet", [](DididaModel& m) { m.dropFromMagnet(); }},
    };
    for (const auto& [phase, at] : phases) {
        for (const auto& [how, end] : ends) {
            SCOPED_TRACE(phase + " " + how);
            Didida d;
            ASSERT_TRUE(d.model.startAction(DididaAction::trexReveal, anchor));
            advance(d.model, at);
            end(d.model);
            EXPECT_EQ(d.model.trexPhase(), DididaTrexPhase::inactive);
            EXPECT_FALSE(d.model.digSiteAnchor());
            EXPECT_FALSE(d.model.allowsOffscreenHorizontal());
            // Forty more seconds outlast the flee timeout, so an abandoned beat is never reported
            // later either.
            advance(d.model, 40);
            EXPECT_TRUE(d.fled.empty());
        }
    }
}

TEST(DididaModel, ActionsPlayTheirTimeAndAreRefusedWhenHeldOrInFlight) {
    Didida d;
    DididaModel& model = d.model;
    advance(model, 1.2);
    ASSERT_EQ(model.state(), SillyTurtleState::walking);
    model.noteDigSiteAnchor(anchor);
    ASSERT_TRUE(model.startAction(DididaAction::inspectClosely));
    // noteDigSiteAnchor was called first; starting any action other than the T-rex reveal drops
    // the anchor.
    EXPECT_FALSE(model.digSiteAnchor()) << "other actions clear the anchor";
    EXPECT_EQ(model.bodyAssetStem(), "didida-inspect-closely");
    advance(model, 0.14);
    // The 0.15 s lead-in hides the pose at 0.14 s and shows it at 0.16 s. At that point progress
    // is 0.16 / 1.7, about 0.094.
    EXPECT_FALSE(model.actionPoseVisible());
    advance(model, 0.02);
    EXPECT_TRUE(model.actionPoseVisible());
    EXPECT_NEAR(model.actionProgress(), 0.16 / 1.7, 0.01);
    ASSERT_TRUE(model.startAction(DididaAction::foundTreasure)) << "an action may cut into another";
    // foundTreasure takes over at once and runs its full 1.7 s: he is still in the action at 1.69
    // s and idle at 1.71 s.
    advance(model, 1.69);
    EXPECT_EQ(model.state(), SillyTurtleState::action);
    advance(model, 0.02);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.bodyAssetStem(), "didida-idle");

    // A click from idle plays dusty sneeze.
    EXPECT_TRUE(model.reactToClick());
    EXPECT_EQ(model.action(), DididaAction::dustySneeze);
    EXPECT_FALSE(model.digSiteAnchor());

    model.grab();
    // While grabbed, flying or landing, every action is refused.
    EXPECT_FALSE(model.startAction(DididaAction::dustySneeze));
    EXPECT_EQ(model.bodyAssetStem(), "didida-idle");
    model.release({0, 0});
    EXPECT_FALSE(model.startAction(DididaAction::trexReveal));
    model.land();
    EXPECT_FALSE(model.startAction(DididaAction::trexReveal));
    EXPECT_EQ(model.state(), SillyTurtleState::landing);
    // Landing gives way to idle within 0.23 s.
    advance(model, 0.23);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
}

TEST(DididaModel, PushesStandStillAndDigSites) {
    Didida d;
    DididaModel& model = d.model;
    advance(model, 1.2);
    // 15.9 keeps him walking, and 16 knocks him into flight.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    model.applyContactImpulse({16, 0});
    EXPECT_EQ(model.state(), SillyTurtleState::flying);

    // Stand Still zeroes his velocity but leaves him flying, so he drops from rest.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(model.state(), SillyTurtleState::flying) << "falls from rest";
    model.land();
    advance(model, 5);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    // While Stand Still is on, he refuses world-object interaction, excavation and approaches.
    EXPECT_FALSE(model.canBeginWorldObjectInteraction());
    EXPECT_FALSE(model.beginExcavationFromObject());
    EXPECT_FALSE(model.beginOrContinueWorldObjectApproach(10));

    model.setStandStillEnabled(false);
    // An approach toward -10 starts a walk facing -1.
    ASSERT_TRUE(model.beginOrContinueWorldObjectApproach(-10));
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    EXPECT_EQ(model.facing(), -1);
    model.noteDigSiteAnchor(anchor);
    // With an anchor noted, excavation starts the dig phase and keeps that anchor.
    ASSERT_TRUE(model.beginExcavationFromObject());
    EXPECT_EQ(model.trexPhase(), DididaTrexPhase::dig);
    EXPECT_EQ(model.digSiteAnchor(), anchor);
    EXPECT_EQ(model.worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::excavation});
}

TEST(DididaModel, WalkingNotesComeInTurn) {
    Didida d;
    DididaModel& model = d.model;
    model.setWalkingSpeechEnabled(true);
    // He is walking by about 1.16 s, and his first note shows 0.75 s into the walk.
    advance(model, 1.16);
    ASSERT_EQ(model.state(), SillyTurtleState::walking);
    advance(model, 0.75);
    EXPECT_EQ(model.walkingSpeechText(), "promising soil\u2026");
    model.setStandStillEnabled(true);
    // Stand Still ends the walk on the next step and clears the note.
    model.step(0.01);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_FALSE(model.walkingSpeechText());
}

TEST(DididaTrexAchievementBridge, EveryCompletedFleeIsOneEventAndAnAbandonedBeatNone) {
    std::vector<AchievementSemanticEvent> events;
    // A fixed instant returned by the clock callback, so the event can be compared whole.
    const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);
    int issued = 0;
    auto model = DididaTrexAchievementBridge::makeModel(
        SillyTurtleTunings::didida(), [&](AchievementSemanticEvent event) { events.push_back(std::move(event)); },
        [&] { return at; }, [&] { return "occurrence-" + std::to_string(++issued); });
    ASSERT_TRUE(model->startAction(DididaAction::trexReveal));
    // Forty seconds carry the beat through dig, surprise and the flee timeout, which gives exactly
    // one event.
    advance(*model, 40);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], DididaTrexAchievementBridge::event("occurrence-1", at));
    EXPECT_EQ(events[0].type, AchievementCatalog::dididaTrexFled);
    EXPECT_EQ(events[0].primarySpeciesID, std::optional<std::string>("didida"));
    EXPECT_TRUE(events[0].relatedSpeciesIDs.empty());

    ASSERT_TRUE(model->startAction(DididaAction::trexReveal));
    // Six seconds put the second beat in its flee. The grab abandons it, and forty more seconds
    // add no event.
    advance(*model, 6);
    model->grab();
    advance(*model, 40);
    EXPECT_EQ(events.size(), 1u);
}
