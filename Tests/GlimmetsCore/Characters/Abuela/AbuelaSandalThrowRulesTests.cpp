// The pure rules of Abuela's sandal gag: which Grandson reacts, the flight path and its near miss, the two
// presentation profiles, the sound gate and impact latch, the mischief arbitration, the playfield and
// direct-manipulation interrupts, and the texts assistive technology hears.

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"
#include "Characters/Abuela/AbuelaSandalCues.h"
#include "Characters/Abuela/AbuelaSandalThrowRules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace glimmets {
namespace {

using Reactor = AbuelaSandalReactionSelection::Reactor;
using Profile = AbuelaSandalThrowPresentationProfile;

TEST(AbuelaSandalReactionSelection, TheNearestWithinReachWinsAndEqualDistancesGoToTheSmallerId) {
    using AbuelaSandalReactionSelection::pickReactor;
    // "b" and "a" are both 100 points away, and the tie goes to "a", the smaller id, even though
    // "b" comes first in the list.
    const std::vector<Reactor> tied{{"b", {100, 0}}, {"a", {-100, 0}}, {"c", {300, 0}}};
    EXPECT_EQ(pickReactor(tied, {0, 0}), "a");
    // "b" is 100 points straight up, the same distance as "a". Distance is Euclidean, so this is
    // still a tie and "a" wins again.
    const std::vector<Reactor> reversed{{"a", {-100, 0}}, {"b", {0, 100}}, {"c", {300, 0}}};
    EXPECT_EQ(pickReactor(reversed, {0, 0}), "a");
    EXPECT_EQ(pickReactor(std::vector<Reactor>{{"far", {0, 500}}, {"near", {0, 20}}}, {0, 0}), "near");

    EXPECT_EQ(AbuelaSandalReactionSelection::defaultMaximumDistance, 920);
    // The 920 limit is inclusive: exactly 920 qualifies, 920.001 does not, and an empty list
    // yields no reactor.
    EXPECT_EQ(pickReactor(std::vector<Reactor>{{"edge", {920, 0}}}, {0, 0}), "edge") << "at the limit";
    EXPECT_FALSE(pickReactor(std::vector<Reactor>{{"beyond", {920.001, 0}}}, {0, 0}).has_value());
    EXPECT_FALSE(pickReactor(std::vector<Reactor>{}, {0, 0}).has_value());
    // A third argument replaces the default limit. {30, 40} is 50 away (a 3-4-5 triangle), so a
    // limit of 50 accepts it and 49.9 rejects it.
    EXPECT_EQ(pickReactor(std::vector<Reactor>{{"x", {30, 40}}}, {0, 0}, 50), "x");
    EXPECT_FALSE(pickReactor(std::vector<Reactor>{{"x", {30, 40}}}, {0, 0}, 49.9).has_value());
}

TEST(AbuelaSandalReactionSelection, APreferredIdInTheListWinsAtAnyDistanceAndAnAbsentOneFallsBack) {
    using AbuelaSandalReactionSelection::pickPreferredOrNearest;
    const std::vector<Reactor> reactors{{"near", {10, 0}}, {"far", {5000, 0}}};
    // A preferred id that is in the list wins even at 5000 points. An absent or missing preference
    // falls back to the nearest reactor within the default reach, which can leave none, as the
    // last case shows.
    EXPECT_EQ(pickPreferredOrNearest(reactors, {0, 0}, "far"), "far");
    EXPECT_EQ(pickPreferredOrNearest(reactors, {0, 0}, "gone"), "near");
    EXPECT_EQ(pickPreferredOrNearest(reactors, {0, 0}, std::nullopt), "near");
    EXPECT_FALSE(pickPreferredOrNearest(std::vector<Reactor>{{"far", {5000, 0}}}, {0, 0}, "gone").has_value());
}

TEST(AbuelaSandalThrowGeometry, TheNearMissLiesLeftOfTheFlightAndPastTheTarget) {
    // The full profile offsets the near miss 52 points to the side and 56 along the flight, and
    // uses a contact radius of 40.
    const GlimmetReturningPropPath path = Profile::full.makePath({100, 100}, {300, 100});
    EXPECT_EQ(path.launch, (DesktopPoint{100, 100}));
    EXPECT_EQ(path.targetCenter, (DesktopPoint{300, 100}));
    // Flying from {100, 100} to {300, 100}, the direction is (1, 0) and its left is (0, 1). The
    // near miss is the target plus 56 along plus 52 to the left: {356, 152}. The sandal returns to
    // the launch point.
    EXPECT_EQ(path.nearMiss, (DesktopPoint{356, 152})) << "56 along, 52 to the left (up when flying right)";
    EXPECT_EQ(path.contactRadius, 40);
    EXPECT_EQ(path.ownerReturn, (DesktopPoint{100, 100}));

    // Here the same offsets are passed explicitly. The direction is (-1, 0) and its left is (0,
    // -1), giving {-200 - 56, -52}.
    const auto left = AbuelaSandalThrowGeometry::makePath({0, 0}, {-200, 0}, 40, 52, 56);
    EXPECT_EQ(left.nearMiss, (DesktopPoint{-256, -52})) << "flying left, its left is down";

    // A target on the launch point (closer than 1 point) flies as if straight to the right.
    const auto onTop = Profile::full.makePath({50, 50}, {50.5, 50});
    EXPECT_DOUBLE_EQ(onTop.nearMiss.x, 50.5 + 56);
    EXPECT_DOUBLE_EQ(onTop.nearMiss.y, 50 + 52);
    // The reduced-motion profile uses 26 sideways and 14 along. With the target on the launch
    // point it flies as if heading right, giving {14, 26}.
    EXPECT_EQ(Profile::reducedMotion.makePath({0, 0}, {0, 0}).nearMiss, (DesktopPoint{14, 26}));
}

TEST(AbuelaSandalThrowGeometry, APhantomTargetLiesAheadAndUpAndContactNeedsALiveTarget) {
    // A phantom target lies the throw distance ahead and 36 points up: {10 + 220, 20 + 36}. A
    // direction of 0 counts as rightward.
    EXPECT_EQ(AbuelaSandalThrowGeometry::phantomTargetCenter({10, 20}, 0, 220), (DesktopPoint{230, 56}));
    EXPECT_EQ(AbuelaSandalThrowGeometry::phantomTargetCenter({10, 20}, -1, 220), (DesktopPoint{-210, 56}));
    EXPECT_EQ(Profile::full.phantomTargetCenter({0, 0}, 1), (DesktopPoint{220, 36}));
    // Only the sign of the direction is used: -0.5 still gives the full reduced distance of 110,
    // not 55.
    EXPECT_EQ(Profile::reducedMotion.phantomTargetCenter({0, 0}, -0.5), (DesktopPoint{-110, 36}));
    // Contact is enabled exactly when its argument is true; a live target is the case that passes
    // true.
    EXPECT_TRUE(AbuelaSandalThrowGeometry::contactEnabled(true));
    EXPECT_FALSE(AbuelaSandalThrowGeometry::contactEnabled(false));
    EXPECT_EQ(AbuelaSandalThrowGeometry::defaultContactRadius, 40);
    EXPECT_EQ(AbuelaSandalThrowGeometry::defaultLateralMiss, 52);
    EXPECT_EQ(AbuelaSandalThrowGeometry::defaultAlongMiss, 56);
    EXPECT_EQ(AbuelaSandalThrowGeometry::defaultPhantomThrowDistance, 220);
}

TEST(AbuelaSandalThrowPresentationProfile, TheTwoProfilesAndTheirSessionTunings) {
    struct Row {
        const Profile& profile;
        std::vector<double> fields;
    };
    // The values follow the field order in the check below. Compared with the full profile,
    // reduced motion halves the side offset and phantom distance, cuts the along offset from 56 to
    // 14, drops the arc and spin to 0, shortens most durations and scales knocks by 0.35.
    const std::vector<Row> rows{
        {Profile::full, {52, 56, 220, 20, 4.5, 0.62, 0.24, 0.28, 0, 0.06, 0.36, 0, 0.16, 0.6, 1.0}},
        {Profile::reducedMotion, {26, 14, 110, 0, 0, 0.34, 0.15, 0.24, 0, 0.06, 0.28, 0, 0.12, 0.42, 0.35}},
    };
    for (const Row& row : rows) {
        const Profile& p = row.profile;
        EXPECT_EQ((std::vector<double>{p.lateralMiss, p.alongMiss, p.phantomThrowDistance, p.authoredArcAmplitude,
                                       p.spinRadiansPerSecond, p.pairWindUpDuration, p.soloWindUpDuration,
                                       p.outboundDuration, p.pairNearMissDuration, p.soloNearMissDuration,
                                       p.returningDuration, p.optionalContactDuration, p.ownerReturnDuration,
                                       p.reconcileDuration, p.knockImpulseScale}),
                  row.fields);
    }
    // profile() returns references to the two shared profile objects, with true selecting reduced
    // motion.
    EXPECT_EQ(&Profile::profile(true), &Profile::reducedMotion);
    EXPECT_EQ(&Profile::profile(false), &Profile::full);
    EXPECT_NE(Profile::full, Profile::reducedMotion);
    // sessionTuning picks the outbound, near-miss, returning, optional-contact and owner-return
    // durations in that order. Passing true takes the pair near-miss duration (0), while false
    // takes the solo one (0.06).
    EXPECT_EQ(Profile::full.sessionTuning(true), (GlimmetReturningPropSessionTuning{0.28, 0, 0.36, 0, 0.16}));
    EXPECT_EQ(Profile::full.sessionTuning(false), (GlimmetReturningPropSessionTuning{0.28, 0.06, 0.36, 0, 0.16}));
    EXPECT_EQ(Profile::reducedMotion.sessionTuning(false),
              (GlimmetReturningPropSessionTuning{0.24, 0.06, 0.28, 0, 0.12}));
}

TEST(AbuelaSandalAudioGate, WhichCuesPlay) {
    using Cue = AbuelaSandalAudioCue;
    struct Case {
        Cue cue;
        bool sound, contact, alreadySaw, live, plays;
    };
    // The columns are cue, sound on, contact, impact already seen, live target, and whether the
    // cue plays. With sound off nothing plays. Wind-up, catch and cancel need only sound, a near
    // miss also needs a live target, and an impact needs contact, a live target and no earlier
    // impact.
    const std::vector<Case> cases{
        {Cue::windUp, false, false, false, true, false},     {Cue::ownerCatch, false, true, false, true, false},
        {Cue::windUp, true, false, false, false, true},      {Cue::ownerCatch, true, false, false, false, true},
        {Cue::cancelled, true, false, false, false, true},   {Cue::nearMiss, true, false, false, true, true},
        {Cue::nearMiss, true, false, false, false, false},   {Cue::cartoonImpact, true, true, false, true, true},
        {Cue::cartoonImpact, true, true, true, true, false}, {Cue::cartoonImpact, true, false, false, true, false},
        {Cue::cartoonImpact, true, true, false, false, false},  // a throw at nobody never bonks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbuelaSandalAudioGate::shouldPlay(c.cue, c.sound, c.contact, c.alreadySaw, c.live), c.plays)
            << AbuelaSandalAudioCues::rawValue(c.cue) << " sound " << c.sound << " contact " << c.contact
            << " seen " << c.alreadySaw << " live " << c.live;
    }
    // The latch emits an impact only on contact that has not already been seen.
    EXPECT_TRUE(AbuelaSandalImpactLatch::shouldEmitCartoonImpact(true, false));
    EXPECT_FALSE(AbuelaSandalImpactLatch::shouldEmitCartoonImpact(true, true));
    EXPECT_FALSE(AbuelaSandalImpactLatch::shouldEmitCartoonImpact(false, false));
}

TEST(AbuelaSandalCues, RawValuesAndSoundStemsInTheirOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> cues{
        {"windUp", "abuela-sandal-wind-up"},
        {"nearMiss", "abuela-sandal-near-miss"},
        {"cartoonImpact", "abuela-sandal-cartoon-impact"},
        {"ownerCatch", "abuela-sandal-catch"},
        {"cancelled", "abuela-sandal-cancel"}};
    // allCases fixes the order, and the raw values and stems must follow it one for one.
    ASSERT_EQ(std::size(AbuelaSandalAudioCues::allCases), cues.size());
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const auto cue = AbuelaSandalAudioCues::allCases[i];
        EXPECT_EQ(AbuelaSandalAudioCues::rawValue(cue), cues[i].first);
        EXPECT_EQ(AbuelaSandalAudioCues::resourceStem(cue), cues[i].second);
        EXPECT_EQ(AbuelaSandalAudioCues::fromRawValue(cues[i].first), cue);
    }
    // The announcements keep their own raw values, so the impact beat is "cartoonBonk" rather than
    // the cue's "cartoonImpact".
    const std::vector<std::string_view> beats{"windUp", "nearMiss", "cartoonBonk", "ownerCatch", "reconcile"};
    ASSERT_EQ(std::size(AbuelaSandalAccessibilityAnnouncements::allCases), beats.size());
    for (std::size_t i = 0; i < beats.size(); ++i) {
        const auto beat = AbuelaSandalAccessibilityAnnouncements::allCases[i];
        EXPECT_EQ(AbuelaSandalAccessibilityAnnouncements::rawValue(beat), beats[i]);
        EXPECT_EQ(AbuelaSandalAccessibilityAnnouncements::fromRawValue(beats[i]), beat);
    }
    // Parsing is exact and case-sensitive: "WindUp", "cartoonbonk", "cancel" (against "cancelled")
    // and the empty string all fail.
    for (std::string_view other : {"WindUp", "", "cartoonbonk", "cancel"}) {
        EXPECT_FALSE(AbuelaSandalAudioCues::fromRawValue(other).has_value()) << other;
        EXPECT_FALSE(AbuelaSandalAccessibilityAnnouncements::fromRawValue(other).has_value()) << other;
    }
}

TEST(AbuelaSandalArbitrationAndInterrupts, MischiefIsTakenOnlyWhenIdleAndCooledDown) {
    // A drained batch yields at most one acquisition. It is processed only when the first flag is
    // false and no cooldown remains; a negative remainder counts as finished, while 0.01 still
    // blocks.
    EXPECT_EQ(AbuelaSandalMischiefArbitration::maxAcquisitionsPerDrainedBatch, 1);
    EXPECT_TRUE(AbuelaSandalMischiefArbitration::shouldProcessDrainedMischief(false, 0));
    EXPECT_TRUE(AbuelaSandalMischiefArbitration::shouldProcessDrainedMischief(false, -1));
    EXPECT_FALSE(AbuelaSandalMischiefArbitration::shouldProcessDrainedMischief(false, 0.01));
    EXPECT_FALSE(AbuelaSandalMischiefArbitration::shouldProcessDrainedMischief(true, 0));

    using AbuelaSandalDirectManipulationInterrupt::canAcquireParticipant;
    // A participant can be acquired only when the first flag is true and both of the others are
    // false.
    EXPECT_TRUE(canAcquireParticipant(true, false, false));
    EXPECT_FALSE(canAcquireParticipant(false, false, false));
    EXPECT_FALSE(canAcquireParticipant(true, true, false));
    EXPECT_FALSE(canAcquireParticipant(true, false, true));
}

TEST(AbuelaSandalArbitrationAndInterrupts, AFlightIsCancelledWhenItsPlayfieldGoesOrMovesMoreThanAPoint) {
    using AbuelaSandalPlayfieldInterrupt::shouldCancelSession;
    // The frozen playfield is 1000 × 800 at the origin. Each case compares it with a live frame,
    // an owner position and whether the display is present.
    const GlimmetReturningPropFrozenPlayfield frozen(DesktopRect{0, 0, 1000, 800});
    const DesktopPoint owner{500, 100};
    struct Case {
        const char* what;
        std::optional<GlimmetReturningPropFrozenPlayfield> frozen;
        std::optional<DesktopRect> live;
        std::optional<DesktopPoint> owner;
        bool displayPresent;
        bool cancels;
    };
    // Without a frozen playfield nothing cancels. Losing the owner, the display or the live frame
    // cancels the flight. An owner at x = 1000 counts as outside, so the right edge is excluded. A
    // change of up to 1 point in origin or size keeps the flight, while 1.5 points cancels it.
    const std::vector<Case> cases{
        {"no frozen playfield", std::nullopt, std::nullopt, std::nullopt, false, false},
        {"no owner", frozen, DesktopRect{0, 0, 1000, 800}, std::nullopt, true, true},
        {"display gone", frozen, DesktopRect{0, 0, 1000, 800}, owner, false, true},
        {"no live frame", frozen, std::nullopt, owner, true, true},
        {"owner outside", frozen, DesktopRect{0, 0, 1000, 800}, DesktopPoint{1000, 100}, true, true},
        {"unchanged", frozen, DesktopRect{0, 0, 1000, 800}, owner, true, false},
        {"1 point wider", frozen, DesktopRect{0, 0, 1001, 800}, owner, true, false},
        {"1.5 points wider", frozen, DesktopRect{0, 0, 1001.5, 800}, owner, true, true},
        {"moved 1.5 up", frozen, DesktopRect{0, 1.5, 1000, 800}, owner, true, true},
        {"moved 1 left", frozen, DesktopRect{-1, 0, 1000, 800}, owner, true, false},
        {"1.5 points lower", frozen, DesktopRect{0, 0, 1000, 798.5}, owner, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shouldCancelSession(c.frozen, c.live, c.owner, c.displayPresent), c.cancels) << c.what;
    }
}

TEST(AbuelaSandalArbitrationAndInterrupts, TheHugEndsWhenEitherIsTakenOrGone) {
    using AbuelaSandalDirectManipulationInterrupt::shouldEndReconcile;
    struct Case {
        const char* what;
        std::array<bool, 9> args;  // owner present, dragging, grabbed, magnet; has target; target present, dragging, grabbed, magnet
        bool ends;
    };
    // With no target, the target flags are ignored even when all are set. Otherwise the hug ends
    // if either the owner or the target is gone, dragged, grabbed or on a magnet.
    const std::vector<Case> cases{
        {"all calm", {true, false, false, false, true, true, false, false, false}, false},
        {"owner gone", {false, false, false, false, true, true, false, false, false}, true},
        {"owner dragged", {true, true, false, false, true, true, false, false, false}, true},
        {"owner grabbed", {true, false, true, false, true, true, false, false, false}, true},
        {"owner on a magnet", {true, false, false, true, true, true, false, false, false}, true},
        {"no target", {true, false, false, false, false, false, true, true, true}, false},
        {"target gone", {true, false, false, false, true, false, false, false, false}, true},
        {"target dragged", {true, false, false, false, true, true, true, false, false}, true},
        {"target grabbed", {true, false, false, false, true, true, false, true, false}, true},
        {"target on a magnet", {true, false, false, false, true, true, false, false, true}, true},
    };
    for (const Case& c : cases) {
        const auto& a = c.args;
        EXPECT_EQ(shouldEndReconcile(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]), c.ends) << c.what;
    }
}

TEST(AbuelaSandalAccessibilityCopy, TheTextsAndAnnouncementsExactly) {
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::abuelaLabel, "Abuela");
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::abuelaHelp,
              "Draggable desktop Glimmet. Right-click and choose Throw sandal for a playful cartoon slapstick gag "
              "with Grandson.");
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::grandsonLabel, "Grandson");
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::grandsonHelp,
              "Draggable desktop Glimmet. Mischief can prompt Abuela\u2019s playful sandal gag.");
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::sandalLabel, "Sandal");
    EXPECT_EQ(AbuelaSandalAccessibilityCopy::sandalHelp, "Playful flying sandal prop during Abuela\u2019s throw gag.");

    using A = AbuelaSandalAccessibilityAnnouncement;
    using Text = std::optional<std::string_view>;
    struct Row {
        A beat;
        Text withTarget, without;
    };
    // Without a target, the wind-up gets different wording, the catch keeps the same text, and the
    // near miss, bonk and hug have no announcement.
    const std::vector<Row> rows{
        {A::windUp, "Abuela notices. Sandal wind-up!", "Abuela winds up for a playful sandal toss."},
        {A::nearMiss, "Sandal sails past. Grandson looks pleased.", std::nullopt},
        {A::cartoonBonk, "Cartoon sandal bonk!", std::nullopt},
        {A::ownerCatch, "Abuela catches the sandal.", "Abuela catches the sandal."},
        {A::reconcile, "Hug and all good again.", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AbuelaSandalAccessibilityCopy::announcement(row.beat, true), row.withTarget);
        EXPECT_EQ(AbuelaSandalAccessibilityCopy::announcement(row.beat, false), row.without);
    }
}

}  // namespace
}  // namespace glimmets
