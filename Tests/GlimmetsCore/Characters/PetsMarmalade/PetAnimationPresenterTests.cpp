// Marmalade's clips and the presenter that picks one: the walk, the landing pose, the idle beats (blink,
// blink, personality routine) counted across sits, the click blink, and the steps it ignores.

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Characters/PetsMarmalade/PetAnimationPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using Presentation = PetAnimationPresenter::Presentation;
namespace Clips = PetAnimationClips;

// A presentation names its frame by view: the expected names are kept for the whole run.
Presentation animated(const std::string& suffix) {
    // The set owns every expected name so the view held by the Presentation stays valid after this
    // returns; inserting a suffix already seen yields the stored element, so each name is kept
    // once and reused.
    static std::set<std::string> names;
    return Presentation::animated(*names.insert("pets-marmalade" + suffix).first);
}

// Advances in 1/60 s steps for `seconds`; returns every distinct presentation in order.
std::vector<Presentation> run(PetAnimationPresenter& presenter, double seconds) {
    // The list opens with whatever apply already chose before any step, and afterwards only
    // changes are appended, so a frame held across many steps appears once.
    std::vector<Presentation> seen{presenter.presentation()};
    // Rounding instead of truncating stops a sum such as 4 + 1/3 + 4 + 1/3 + 4 + 9 + 0.5 from
    // losing a step to floating error: 22.1667 s × 60 gives 1330 steps.
    const int steps = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < steps; ++i) {
        presenter.advance(1.0 / 60);
        // Only the last entry is compared, so going back to an earlier picture, such as idle-00
        // after each blink, is recorded again.
        if (presenter.presentation() != seen.back()) seen.push_back(presenter.presentation());
    }
    return seen;
}

// Each clip's length is worked out as frame count over framesPerSecond: six walk frames over 0.6 s
// means 0.1 s a frame, and six personality poses over 9 s means 1.5 s a pose, which the timed test
// below checks.
TEST(PetAnimationClips, FramesRatesAndCanvasesOfTheFiveClips) {
    EXPECT_EQ(Clips::walkFrameIDs(),
              (std::vector<std::string>{"pets-marmalade-walk-00", "pets-marmalade-walk-01", "pets-marmalade-walk-02",
                                        "pets-marmalade-walk-03", "pets-marmalade-walk-04", "pets-marmalade-walk-05"}));
    EXPECT_EQ(Clips::blinkFrameIDs().back(), "pets-marmalade-blink-03");
    // The land clip has a single frame, land-01; land-00 is absent from the resource map, as the
    // last check shows.
    EXPECT_EQ(Clips::landFrameIDs(), std::vector<std::string>{"pets-marmalade-land-01"});
    EXPECT_EQ(Clips::personalityFrameIDs().front(), "pets-marmalade-personality-loaf");
    EXPECT_EQ(Clips::personalityFrameIDs().back(), "pets-marmalade-personality-paw-tap");
    struct Case {
        const GlimmetAnimationClip& clip;
        const char* id;
        double seconds;
        GlimmetAnimationPlaybackMode playback;
        const char* fallback;
    };
    using Mode = GlimmetAnimationPlaybackMode;
    // Every clip played once falls back to idle-00, while the looping walk falls back to its own
    // first frame.
    for (const Case& c : std::vector<Case>{
             {Clips::walk(), "pets-marmalade.walk", 0.6, Mode::loop, "pets-marmalade-walk-00"},
             {Clips::idle(), "pets-marmalade.idle", 0.2, Mode::loop, "pets-marmalade-idle-00"},
             {Clips::blink(), "pets-marmalade.blink", 1.0 / 3, Mode::once, "pets-marmalade-idle-00"},
             {Clips::land(), "pets-marmalade.land", 1.0 / 3, Mode::once, "pets-marmalade-idle-00"},
             {Clips::personality(), "pets-marmalade.personality", 9, Mode::once, "pets-marmalade-idle-00"},
         }) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.clip.id.rawValue, c.id);
        // Comparing within 1e-9 allows for durations such as 1/3 s that come from dividing frames
        // by rate, e.g. four blink frames at 12 per second.
        EXPECT_NEAR(static_cast<double>(c.clip.frames.size()) / c.clip.framesPerSecond, c.seconds, 1e-9);
        EXPECT_EQ(c.clip.playback, c.playback);
        EXPECT_EQ(c.clip.fallbackFrameID, std::optional<std::string>(c.fallback));
    }
    EXPECT_EQ(Clips::walkCanvas, (DesktopSize{287, 243}));
    EXPECT_EQ(Clips::personalityCanvas, (DesktopSize{585, 559}));
    const GlimmetAnimationResourceMap map = Clips::makeResourceMap();
    // The map counts the frames of all five clips; a name it lacks resolves to an unmapped result
    // instead of failing.
    EXPECT_EQ(map.frameCount(), 18u);
    EXPECT_EQ(map.resolution("pets-marmalade-personality-side-eye"),
              GlimmetAnimationFrameResolution::mapped("pets-marmalade-personality-side-eye"));
    EXPECT_FALSE(map.resolution("pets-marmalade-land-00").isMapped());
}

// With no clip applied the presenter shows a static picture, and advance reports no change however
// long the step.
TEST(PetAnimationPresenter, BeforeAnyApplyTheIdlePictureStandsStill) {
    PetAnimationPresenter presenter;
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("pets-marmalade-idle-00"));
    EXPECT_FALSE(presenter.currentClipID());
    EXPECT_FALSE(presenter.advance(10));
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("pets-marmalade-idle-00"));
}

TEST(PetAnimationPresenter, WalkingLoopsTheWalkAndAFacingChangeDoesNotRestartIt) {
    PetAnimationPresenter presenter;
    // Of apply's two flags, the first set to true keeps a sit from showing the land pose (see the
    // fresh presenter below) and the second asks for a click blink.
    presenter.apply(PetState::walking, false, false);
    EXPECT_EQ(presenter.presentation(), animated("-walk-00"));
    // At 0.15 s into the 0.6 s loop of six frames, each 0.1 s long, frame 1 shows, and advance
    // returns true because the drawn frame changed.
    EXPECT_TRUE(presenter.advance(0.15));
    EXPECT_EQ(presenter.presentation(), animated("-walk-01"));
    // The name is the clip table's own, not the player's copy that the next clip replaces.
    EXPECT_EQ(presenter.presentation().name.data(), Clips::walkFrameIDs()[1].data());
    // Applying the state already playing keeps the clip's time; a restart would show walk-00 here.
    presenter.apply(PetState::walking, false, false);  // the view re-applies on a facing change
    EXPECT_EQ(presenter.presentation(), animated("-walk-01"));
    presenter.advance(0.5);
    // 0.15 + 0.5 = 0.65 s, which wraps to 0.05 s and so to frame 0.
    EXPECT_EQ(presenter.presentation(), animated("-walk-00")) << "0.65 s into a 0.6 s loop";
    // Held and flying show static assets, and advance reports no change while one of them stands.
    presenter.apply(PetState::grabbed, false, false);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("pets-marmalade-grabbed"));
    EXPECT_FALSE(presenter.advance(1));
    presenter.apply(PetState::flying, false, false);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("pets-marmalade-flying"));
}

TEST(PetAnimationPresenter, ALandingShowsTheLandPoseForAThirdOfASecondThenIdleSittingFromAWalkDoesNot) {
    PetAnimationPresenter presenter;
    presenter.apply(PetState::flying, false, false);
    presenter.apply(PetState::sitting, false, false);
    EXPECT_EQ(presenter.presentation(), animated("-land-01"));
    // 0.3 s is still inside the land pose's 1/3 s; 0.34 s passes it, the presenter moves to the
    // idle clip and advance reports the change.
    presenter.advance(0.3);
    EXPECT_EQ(presenter.presentation(), animated("-land-01"));
    EXPECT_TRUE(presenter.advance(0.04));
    EXPECT_EQ(presenter.presentation(), animated("-idle-00"));
    EXPECT_EQ(presenter.currentClipID(), Clips::idleID());

    // A sit entered from walking, not from flying, goes straight to idle.
    PetAnimationPresenter walker;
    walker.apply(PetState::walking, false, false);
    walker.apply(PetState::sitting, false, false);
    EXPECT_EQ(walker.presentation(), animated("-idle-00"));
    // A fresh selection into sitting never shows the land pose.
    PetAnimationPresenter fresh;
    fresh.apply(PetState::flying, false, false);
    // The first flag set to true chooses sitting afresh, so no land pose shows even though the cat
    // was flying.
    fresh.apply(PetState::sitting, true, false);
    EXPECT_EQ(fresh.presentation(), animated("-idle-00"));
}

TEST(PetAnimationPresenter, IdleBeatsRunBlinkBlinkPersonalityAndThePosesLastASecondAndAHalfEach) {
    PetAnimationPresenter presenter;
    presenter.apply(PetState::walking, false, false);
    presenter.apply(PetState::sitting, false, false);
    // Each idle stretch of 4 s starts a beat: two blinks of 1/3 s each, then the 9 s routine, plus
    // 0.5 s to see the return to idle.
    const auto seen = run(presenter, 4 + 1.0 / 3 + 4 + 1.0 / 3 + 4 + 9 + 0.5);
    std::vector<Presentation> expected{animated("-idle-00")};
    // A blink adds its four frames and then the return to idle-00.
    const auto blink = [&] {
        for (const char* f : {"-blink-00", "-blink-01", "-blink-02", "-blink-03", "-idle-00"}) expected.push_back(animated(f));
    };
    blink();
    blink();
    for (const char* pose : {"loaf", "groom", "stretch", "side-eye", "pounce-ready", "paw-tap"}) {
        expected.push_back(animated(std::string("-personality-") + pose));
    }
    expected.push_back(animated("-idle-00"));
    EXPECT_EQ(seen, expected);
    // Both blinks and the routine count as beats, giving three.
    EXPECT_EQ(presenter.sitIdleBeatCount(), 3);

    // Each pose holds 1.5 s.
    PetAnimationPresenter timed;
    timed.apply(PetState::sitting, false, false);
    // Each pass gives 4 s of idle to start a blink, then 0.34 s to outlast its 1/3 s; the zero
    // step is accepted as a step and adds no time.
    for (int beat = 0; beat < 2; ++beat) {
        timed.advance(4);
        timed.advance(0.34);
        timed.advance(0);
    }
    // The third 4 s idle stretch starts the routine on its first pose.
    timed.advance(4);
    EXPECT_EQ(timed.presentation(), animated("-personality-loaf"));
    // 1.49 s is inside the 1.5 s pose; 0.02 s more passes it and the second pose shows.
    timed.advance(1.49);
    EXPECT_EQ(timed.presentation(), animated("-personality-loaf"));
    timed.advance(0.02);
    EXPECT_EQ(timed.presentation(), animated("-personality-groom"));
}

TEST(PetAnimationPresenter, BeatsCountAcrossSitsAndTheIdleTimerRunsOnlyWhileIdleShows) {
    PetAnimationPresenter presenter;
    presenter.apply(PetState::sitting, false, false);
    // Each 4 s starts a blink, and the 0.5 s that follows outlasts it.
    for (int beat = 0; beat < 2; ++beat) {
        presenter.advance(4);
        EXPECT_EQ(presenter.currentClipID(), Clips::blinkID());
        presenter.advance(0.5);
    }
    // 3.9 s is just short of the third beat; the walk then discards that idle time, which is what
    // the check after the next sit shows.
    presenter.advance(3.9);
    presenter.apply(PetState::walking, false, false);
    presenter.advance(30);
    presenter.apply(PetState::sitting, false, false);
    // 3.9 s into the new sit is still idle because the timer restarted, yet 0.2 s more fires the
    // routine: the beat count of two was kept across the walk.
    presenter.advance(3.9);
    EXPECT_EQ(presenter.currentClipID(), Clips::idleID()) << "the walk reset the idle time";
    presenter.advance(0.2);
    EXPECT_EQ(presenter.currentClipID(), Clips::personalityID()) << "the third beat, in a later sit";
    // Zero is a step too: no beat unless the idle time already reached 4 s.
    PetAnimationPresenter zero;
    // A zero step returns false and starts no beat when the idle time is below 4 s.
    zero.apply(PetState::sitting, false, false);
    EXPECT_FALSE(zero.advance(0));
    EXPECT_EQ(zero.currentClipID(), Clips::idleID());
}

TEST(PetAnimationPresenter, AClickBlinkInterruptsTheRoutineAndASecondClickDoesNotRestartIt) {
    PetAnimationPresenter presenter;
    presenter.apply(PetState::sitting, false, false);
    for (int beat = 0; beat < 2; ++beat) {
        presenter.advance(4);
        presenter.advance(0.5);
    }
    // 4 s starts the routine and 2 s more is past the 1.5 s loaf, so the groom pose shows.
    presenter.advance(4);
    presenter.advance(2);
    EXPECT_EQ(presenter.presentation(), animated("-personality-groom"));
    // The click blink replaces the routine at once, without waiting for a step.
    presenter.apply(PetState::sitting, false, true);
    EXPECT_EQ(presenter.presentation(), animated("-blink-00")) << "at once";
    // 0.1 s falls in the second blink frame, which runs from 1/12 s to 2/12 s at 12 frames per
    // second.
    presenter.advance(0.1);
    EXPECT_EQ(presenter.presentation(), animated("-blink-01"));
    // A click-blink apply while the blink already plays keeps its current frame.
    presenter.apply(PetState::sitting, false, true);
    EXPECT_EQ(presenter.presentation(), animated("-blink-01")) << "not restarted";
    // The model's blink ends: the sit's clip is chosen afresh (idle, not the routine).
    presenter.apply(PetState::sitting, false, false);
    EXPECT_EQ(presenter.presentation(), animated("-idle-00"));
    EXPECT_EQ(presenter.sitIdleBeatCount(), 3);
    // A click blink while walking sits down for it, then the walk starts over.
    PetAnimationPresenter walker;
    walker.apply(PetState::walking, false, false);
    // The model reports a clicked walker as sitting; leaving the blink for walking starts the walk
    // again at frame 0.
    walker.apply(PetState::sitting, false, true);
    EXPECT_EQ(walker.currentClipID(), Clips::blinkID());
    walker.apply(PetState::walking, false, false);
    EXPECT_EQ(walker.presentation(), animated("-walk-00"));
}

// Each bad value is tried on a fresh walker and a fresh sitter, so one value cannot affect the
// others.
TEST(PetAnimationPresenter, ANegativeOrNonFiniteStepIsIgnored) {
    for (double bad : {-0.1, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        PetAnimationPresenter presenter;
        presenter.apply(PetState::walking, false, false);
        presenter.advance(0.15);
        // The bad step returns false and leaves the walk on the frame reached by 0.15 s.
        EXPECT_FALSE(presenter.advance(bad));
        EXPECT_EQ(presenter.presentation(), animated("-walk-01"));
        PetAnimationPresenter sitter;
        sitter.apply(PetState::sitting, false, false);
        // 3.9 + 0.05 = 3.95 s keeps the sitter under the 4 s beat, which holds only if the bad
        // step added no idle time.
        sitter.advance(3.9);
        EXPECT_FALSE(sitter.advance(bad));
        sitter.advance(0.05);
        EXPECT_EQ(sitter.currentClipID(), Clips::idleID()) << "the bad step added no idle time";
    }
}

}  // namespace
}  // namespace glimmets

namespace glimmets {

// The time the presenter reports is never later than a change of what is drawn: a change within a
// step means the step covered the reported time (an early report only costs the clock a wake).
TEST(PetAnimationPresenter, NoChangeComesBeforeTheReportedTime) {
    // Each case lists the applies in order; the first apply flag is always false here.
    struct Case {
        const char* name;
        std::vector<std::pair<PetState, bool>> applied;  // state, click blink
        bool animates;
    };
    const std::vector<Case> cases{
        {"walking", {{PetState::walking, false}}, true},
        {"sitting through blinks and the routine", {{PetState::sitting, false}}, true},
        {"landing", {{PetState::flying, false}, {PetState::sitting, false}}, true},
        {"click blink", {{PetState::sitting, false}, {PetState::sitting, true}}, true},
        {"held", {{PetState::grabbed, false}}, false},
    };
    constexpr double frame = 1.0 / 60.0;
    for (const Case& c : cases) {
        PetAnimationPresenter presenter;
        for (const auto& [state, blink] : c.applied) presenter.apply(state, false, blink);
        int changes = 0;
        for (int i = 0; i < 60 * 20; ++i) {
            // The due time is read before the step so that it is compared against the step that
            // produced the change.
            const double due = presenter.secondsUntilChange();
            const Presentation before = presenter.presentation();
            const bool changed = presenter.advance(frame);
            // A change counts whether advance reports it or the drawn presentation differs
            // afterwards.
            if (changed || presenter.presentation() != before) {
                ++changes;
                // A change within this step requires the reported time to be no longer than the
                // step, with 1e-9 allowed for floating error.
                EXPECT_LE(due, frame + 1e-9) << c.name << " at frame " << i;
            }
        }
        // Animated cases must change more than twice in 20 s; the held case must report infinity,
        // so no wake is scheduled for it.
        if (c.animates) EXPECT_GT(changes, 2) << c.name;
        else EXPECT_EQ(presenter.secondsUntilChange(), std::numeric_limits<double>::infinity()) << c.name;
    }
}

}  // namespace glimmets
