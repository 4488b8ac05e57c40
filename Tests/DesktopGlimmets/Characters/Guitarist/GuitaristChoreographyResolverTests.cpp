/*
 * Tests how the choreography resolver picks a pose stem from a presentation state, a choreography
 * snapshot and the art that is present. Two helpers build a presentation in one mode at one pose
 * clock and turn a pose list into plain strings. The cases cover the medium mode's cycle, the
 * headbang swap and its hold under reduced motion, pose lists losing absent art, body states
 * falling back when their art is not visible, and the performance pose chosen by fret and strum.
 */
#include "Characters/Guitarist/GuitaristChoreographyResolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using GuitaristChoreographyResolver::ArtAvailability;
using GuitaristChoreographyResolver::resolve;
using Neutral = GuitaristChoreographySnapshot;

// Sets only the mode and the pose clock. Every other field keeps its default, so each test changes
// just what it needs on top of this.
GuitaristPresentationState idleIn(GuitaristChoreographyMode mode, double poseClock) {
    GuitaristPresentationState presentation;
    presentation.choreographyMode = mode;
    presentation.poseClock = poseClock;
    return presentation;
}

// poseStems returns a pointer and a count. The first count entries are copied into a vector so
// that whole lists compare with EXPECT_EQ.
std::vector<std::string> stemsOf(GuitaristChoreographyMode mode, const ArtAvailability& art) {
    const auto list = GuitaristChoreographyResolver::poseStems(mode, art);
    return {list.stems, list.stems + list.count};
}

TEST(GuitaristChoreographyResolver, MediumCyclesFourPosesAndMarksTheBodyOnes) {
    struct Case {
        double clock;
        const char* stem;
        bool lean;
    };
    // Clocks 0, 2.4, 4.8 and 7.3 land on four successive poses, and 9.6 wraps back to the first.
    // This fits four slots of 2.4 each. A negative clock (-5) also gives the first pose. The lean
    // flag is true only for the two body poses.
    for (const Case& c : {Case{0, "guitarist-fret-high", false}, Case{2.4, "guitarist-fret-alt", false},
                          Case{4.8, "guitarist-body-lean", true}, Case{7.3, "guitarist-body-brace", true},
                          Case{9.6, "guitarist-fret-high", false}, Case{-5, "guitarist-fret-high", false}}) {
        // Every case resolves against the neutral snapshot with all art present. Medium mode never
        // sets the headbang swap, a light stem or a light offset.
        const auto result = resolve(idleIn(GuitaristChoreographyMode::medium, c.clock), Neutral::neutral(false),
                                    ArtAvailability::all());
        EXPECT_EQ(result.poseStem, c.stem) << c.clock;
        EXPECT_EQ(result.poseEncodesBodyLean, c.lean) << c.clock;
        EXPECT_FALSE(result.poseSwapHeadbang);
        EXPECT_EQ(result.lightStem, std::nullopt);
        EXPECT_EQ(result.lightCanvasOffset, DesktopPoint{});
    }
}

TEST(GuitaristChoreographyResolver, HeadbangAlternatesFastUnlessMotionIsReduced) {
    GuitaristPresentationState presentation = idleIn(GuitaristChoreographyMode::high, 0);
    presentation.headbangEnabled = true;
    presentation.headbangIntensity = 1;
    // Clocks 0.05, 0.15 and 0.25 give down, up, down, which fits a swap every 0.1. The swap flag
    // is set on each.
    for (auto [clock, stem] : {std::pair{0.05, "guitarist-headbang-down"}, {0.15, "guitarist-headbang-up"},
                               {0.25, "guitarist-headbang-down"}}) {
        presentation.poseClock = clock;
        const auto result = resolve(presentation, Neutral::neutral(false), ArtAvailability::all());
        EXPECT_EQ(result.poseStem, stem) << clock;
        EXPECT_TRUE(result.poseSwapHeadbang);
    }
    // Under reduced motion the clock 0.15, which gave "up" above, now gives "down", so the pose
    // holds instead of alternating.
    presentation.reducedMotion = true;
    presentation.poseClock = 0.15;
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), ArtAvailability::all()).poseStem,
              "guitarist-headbang-down");
}

TEST(GuitaristChoreographyResolver, PoseListsKeepOnlyPresentArt) {
    ArtAvailability art = ArtAvailability::all();
    art.hasBodyLean = false;
    art.hasFretAltPair = false;
    // Dropping the body-lean pose and the fret-alt pair leaves two of the four medium poses, still
    // in cycle order.
    EXPECT_EQ(stemsOf(GuitaristChoreographyMode::medium, art),
              (std::vector<std::string>{"guitarist-fret-high", "guitarist-body-brace"}));
    art.hasHeadbangPair = false;
    // Without the headbang pair the high mode has no poses left at all.
    EXPECT_TRUE(stemsOf(GuitaristChoreographyMode::high, art).empty());
    // Without the headbang pair the high mode falls to the performance pose: the fret pose at rest.
    const auto result = resolve(idleIn(GuitaristChoreographyMode::high, 1), Neutral::neutral(false), art);
    EXPECT_EQ(result.poseStem, "guitarist-base");
    EXPECT_FALSE(result.poseSwapHeadbang);
}

// The grabbed state uses the requested alt stem only when the alt art is visible. Otherwise, or
// when no alt stem is requested, it uses the plain grabbed pose.
TEST(GuitaristChoreographyResolver, BodyStatesUseTheirVisibleArtOrFallThrough) {
    GuitaristPresentationState presentation;
    presentation.state = GuitaristState::grabbed;
    presentation.grabbedPoseStem = "guitarist-grabbed-alt";
    ArtAvailability art = ArtAvailability::all();
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, "guitarist-grabbed-alt");
    art.hasVisibleGrabbedAlt = false;
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, "guitarist-grabbed");
    presentation.grabbedPoseStem.reset();
    art.hasVisibleGrabbedAlt = true;
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, "guitarist-grabbed");
    presentation.state = GuitaristState::landing;
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, "guitarist-landing");
    // Flying without visible flying art falls through to the performance pose, and midNeck maps to
    // fret-alt.
    presentation.state = GuitaristState::flying;
    art.hasVisibleFlying = false;
    presentation.fretPosition = VisualPerformanceFretPosition::midNeck;
    EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, "guitarist-fret-alt")
        << "no ambient pose outside idle";
}

TEST(GuitaristChoreographyResolver, PerformancePoseFollowsFretAndStrum) {
    GuitaristPresentationState presentation;
    presentation.state = GuitaristState::flying;  // no ambient pose, no flying art
    ArtAvailability art = ArtAvailability::all();
    art.hasVisibleFlying = false;
    struct Case {
        VisualPerformanceFretPosition fret;
        bool altPair;
        bool visibleLow;
        const char* stem;
    };
    using Fret = VisualPerformanceFretPosition;
    // Neutral gives the base pose. lowNeck needs both the alt pair and visible low art, else it
    // gives base. highNeck gives fret-high with the alt pair and fret-alt without it. transition
    // gives fret-alt even without the pair.
    for (const Case& c : {Case{Fret::neutral, true, true, "guitarist-base"},
                          Case{Fret::lowNeck, true, true, "guitarist-fret-low"},
                          Case{Fret::lowNeck, true, false, "guitarist-base"},
                          Case{Fret::lowNeck, false, true, "guitarist-base"},
                          Case{Fret::highNeck, true, true, "guitarist-fret-high"},
                          Case{Fret::highNeck, false, true, "guitarist-fret-alt"},
                          Case{Fret::transition, false, true, "guitarist-fret-alt"}}) {
        art.hasFretAltPair = c.altPair;
        art.hasVisibleFretLow = c.visibleLow;
        presentation.fretPosition = c.fret;
        EXPECT_EQ(resolve(presentation, Neutral::neutral(false), art).poseStem, c.stem)
            << static_cast<int>(c.fret) << c.altPair << c.visibleLow;
    }
    presentation.fretPosition = Fret::midNeck;
    presentation.strumming = VisualPerformanceStrumming::sustained;
    GuitaristChoreographySnapshot snapshot = Neutral::neutral(false);
    snapshot.strumPhase = 0.7;
    // A sustained strum at phase 0.7 picks the down-pick pose.
    EXPECT_EQ(resolve(presentation, snapshot, art).poseStem, "guitarist-pick-down");
    presentation.reducedMotion = true;
    // At the same phase, reduced motion gives the up-pick pose instead.
    EXPECT_EQ(resolve(presentation, snapshot, art).poseStem, "guitarist-pick-up");
    art.hasPickPair = false;
    // Without the pick pair the strum is ignored and the midNeck fret pose is used.
    EXPECT_EQ(resolve(presentation, snapshot, art).poseStem, "guitarist-fret-alt");
}

}  // namespace
}  // namespace glimmets
