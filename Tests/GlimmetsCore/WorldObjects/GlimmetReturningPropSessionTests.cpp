/*
 * Exercises GlimmetReturningPropSession, a timed state machine that flies a thrown prop out to a
 * near-miss point, back past a target disk and home to its owner. Tests drive it with tick(dt) and
 * read phase, elapsed time, progress and samples. Inputs choose contact, the five phase durations,
 * an optional path, an optional frozen playfield that fits the path, and whether the return anchor
 * follows owner reports. The last test runs a whole throw at 60 Hz through ownership, session and
 * presentation driver in the order a host would.
 */
#include "WorldObjects/GlimmetReturningPropOwnership.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace glimmets;
using Phase = GlimmetReturningPropSessionPhase;
using Policy = GlimmetReturningPropReturnAnchorPolicy;
namespace Geometry = GlimmetReturningPropGeometry;

namespace {

// Phase durations in seconds, in flight order as the tests use them: 0.3 outbound, 0.1 near miss,
// 0.9 returning, 0.2 optional contact pause and 0.3 owner return. The tick counts below are worked
// from these.
constexpr GlimmetReturningPropSessionTuning tuning{0.3, 0.1, 0.9, 0.2, 0.3};

// Thrown right past a target at (300, 0) with contact radius 24; the turning point 40 pt above it
// keeps the outbound leg clear. Straight down from there the return leg enters the disk at a fifth
// of its length.
const GlimmetReturningPropPath throughTarget{{0, 0}, {300, 40}, {300, 0}, 24, {300, -40}};
// Back the way it came: never near the target.
const GlimmetReturningPropPath pastTarget{{0, 0}, {300, 40}, {300, 0}, 24, {0, 0}};

// Builds inputs with a fixed identity, the shared tuning and a snapshot return anchor. No
// playfield is set, so the path is flown as given.
GlimmetReturningPropSessionInputs inputs(std::optional<GlimmetReturningPropPath> path, bool contact = true,
                                         GlimmetReturningPropSessionTuning timing = tuning) {
    GlimmetReturningPropSessionInputs in;
    in.identity = {"flight-1", "abuela", std::string("grandson")};
    in.contactEnabled = contact;
    in.tuning = timing;
    in.path = path;
    in.returnAnchorPolicy = Policy::fixedSnapshot;
    return in;
}

// Ticks until the phase changes (at most `limit` ticks) and returns how many ticks it took.
int ticksUntilPhaseChanges(GlimmetReturningPropSession& session, double dt, int limit = 1000) {
    const Phase start = session.phase();
    for (int i = 1; i <= limit; ++i) {
        if (session.tick(dt).phase != start) return i;
    }
    // -1 means the phase never changed within the limit.
    return -1;
}

// Every phase the session passes through, ticking at dt until it ends.
std::vector<Phase> phasesFlown(GlimmetReturningPropSession& session, double dt) {
    std::vector<Phase> phases{session.phase()};
    // The 10000-tick cap ends the loop even if the session never becomes terminal.
    for (int i = 0; i < 10000 && !session.isTerminal(); ++i) {
        const Phase p = session.tick(dt).phase;
        if (p != phases.back()) phases.push_back(p);
    }
    return phases;
}

}  // namespace

TEST(GlimmetReturningPropSession, CreationFitsThePathOnlyWithAPlayfield) {
    GlimmetReturningPropSession loose(inputs(throughTarget));
    EXPECT_EQ(loose.effectivePath(), throughTarget);
    EXPECT_EQ(loose.pathConstraint(), std::nullopt);
    // Without a playfield there is no constraint, and the path is flown exactly as authored.
    EXPECT_EQ(loose.resolvedNearMiss(), throughTarget.resolvedNearMiss());

    auto in = inputs(throughTarget);
    in.playfield = GlimmetReturningPropFrozenPlayfield(PlayfieldBounds{{-500, -500, 1000, 1000}});
    in.authoredArcAmplitude = 12;
    GlimmetReturningPropSession fitted(in);
    ASSERT_TRUE(fitted.pathConstraint());
    // With a playfield the session stores what constrainPath returns for the bounds, the 24 pt
    // contact radius and the authored arc amplitude, then flies that path instead.
    EXPECT_EQ(fitted.pathConstraint(), Geometry::constrainPath(throughTarget, {-500, -500, 1000, 1000}, 24, 12));
    EXPECT_EQ(fitted.effectivePath(), fitted.pathConstraint()->path);
    EXPECT_EQ(fitted.resolvedNearMiss(), fitted.pathConstraint()->path.resolvedNearMiss());
    EXPECT_EQ(fitted.arcAmplitude(), fitted.pathConstraint()->arcAmplitude);

    const auto start = fitted.sample();
    // Before any tick the sample sits at the launch point in outbound, with nothing reported.
    EXPECT_EQ(start, (GlimmetReturningPropSessionSample{Phase::outbound, 0, throughTarget.launch, false, false}));
}

TEST(GlimmetReturningPropSession, DeltaTimeIsClampedAndZeroChangesNothing) {
    GlimmetReturningPropSession session(inputs(throughTarget));
    // A 0.2 s step is clamped to 0.05 s.
    session.tick(0.2);
    EXPECT_DOUBLE_EQ(session.elapsed(), 0.05);
    const auto before = session.sample();
    // Zero, negative and NaN steps leave both the elapsed time and the sample untouched.
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(session.tick(dt), before);
        EXPECT_DOUBLE_EQ(session.elapsed(), 0.05);
    }
}

TEST(GlimmetReturningPropSession, PhasesChangeOncePerTickAndDropTheOvershoot) {
    GlimmetReturningPropSession session(inputs(throughTarget));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(session.tick(0.05).phase, Phase::outbound);
    const auto sixth = session.tick(0.05);
    EXPECT_EQ(sixth.phase, Phase::nearMiss);
    // Six 0.05 s ticks reach the 0.3 s outbound duration. The new phase starts at progress 0, at
    // the near-miss point.
    EXPECT_EQ(sixth.progress, 0);
    EXPECT_EQ(sixth.position, throughTarget.nearMiss);

    // A 0.12 s outbound ends on the third 0.05 s tick, at 0.15 s.
    auto shortOut = inputs(throughTarget, true, {0.12, 0.1, 0.9, 0.2, 0.3});
    GlimmetReturningPropSession overshoot(shortOut);
    EXPECT_EQ(ticksUntilPhaseChanges(overshoot, 0.05), 3);
    EXPECT_EQ(overshoot.elapsed(), 0);  // 0.03 s past the end are dropped

    // Durations of 0 end at the next tick with time, one phase per tick.
    struct Case { bool contact; std::vector<Phase> phases; };
    const std::vector<Case> cases = {
        {false, {Phase::nearMiss, Phase::returning, Phase::ownerReturn, Phase::complete}},
        {true, {Phase::nearMiss, Phase::returning, Phase::optionalContact, Phase::ownerReturn, Phase::complete}},
    };
    for (const Case& c : cases) {
        // With no path, zero durations and the negative returning duration each end on the next
        // tick that carries time, so the session moves one phase per tick. Enabling contact adds
        // the optionalContact pause.
        GlimmetReturningPropSession instant(inputs(std::nullopt, c.contact, {0, 0, -1, 0, 0}));
        for (Phase expected : c.phases) EXPECT_EQ(instant.tick(0.001).phase, expected) << c.contact;
    }
}

TEST(GlimmetReturningPropSession, ContactHurriesTheRestOfTheReturn) {
    GlimmetReturningPropSession session(inputs(throughTarget));
    ticksUntilPhaseChanges(session, 0.05);
    ticksUntilPhaseChanges(session, 0.05);
    ASSERT_EQ(session.phase(), Phase::returning);
    // Going straight down from y 40 to -40 over 0.9 s, the prop is at y 26.7 after 0.15 s. That is
    // still outside the 24 pt disk, so the first three ticks report nothing.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(session.tick(0.05).contactOccurred);
    const auto contact = session.tick(0.05);  // 0.2 s in, the prop is 22.2 pt from the centre
    EXPECT_TRUE(contact.contactOccurred);
    EXPECT_EQ(contact.phase, Phase::returning);
    // On contact, elapsed jumps to 0.9 - 0.24 = 0.66, so only 0.24 s of the return remains.
    EXPECT_NEAR(session.elapsed(), 0.66, 1e-12);
    EXPECT_NEAR(contact.progress, 0.66 / 0.9, 1e-12);
    EXPECT_EQ(ticksUntilPhaseChanges(session, 0.05), 5);  // 0.24 s later, on the next frame boundary
    EXPECT_EQ(session.phase(), Phase::ownerReturn);       // no pause for contact

    // With less than 0.24 s left there is nothing to hurry.
    GlimmetReturningPropSession late(inputs(throughTarget, true, {0.3, 0.1, 0.3, 0.2, 0.3}));
    ticksUntilPhaseChanges(late, 0.05);
    ticksUntilPhaseChanges(late, 0.05);
    while (!late.tick(0.05).contactOccurred) {}
    EXPECT_NEAR(late.elapsed(), 0.1, 1e-12);  // 13.3 pt from the centre on the second tick
}

TEST(GlimmetReturningPropSession, ContactRulesOnTheWayBack) {
    struct Case { const char* name; GlimmetReturningPropPath path; bool contact; double returning;
                  std::vector<Phase> phases; bool contactAtEnd; };
    // Each case lists the phases flown at 0.05 s ticks. Without contact the optionalContact pause
    // is skipped. A path that never nears the target pauses there and reports contact only as the
    // pause ends. A leg crossed in a single tick is checked at its end and goes straight to
    // ownerReturn, even when only the end point lies in the disk.
    const std::vector<Case> cases = {
        {"contact off", throughTarget, false, 0.9,
         {Phase::outbound, Phase::nearMiss, Phase::returning, Phase::ownerReturn, Phase::complete}, false},
        {"never near", pastTarget, true, 0.9,
         {Phase::outbound, Phase::nearMiss, Phase::returning, Phase::optionalContact, Phase::ownerReturn,
          Phase::complete}, true},
        // One tick covers the whole return leg: the leg is checked when it ends.
        {"stepped over", throughTarget, true, 0.05,
         {Phase::outbound, Phase::nearMiss, Phase::returning, Phase::ownerReturn, Phase::complete}, true},
        {"stepped over at the end", {{0, 0}, {300, 400}, {300, 0}, 24, {300, -10}}, true, 0.05,
         {Phase::outbound, Phase::nearMiss, Phase::returning, Phase::ownerReturn, Phase::complete}, true},
    };
    for (const Case& c : cases) {
        GlimmetReturningPropSession session(inputs(c.path, c.contact, {0.3, 0.1, c.returning, 0.2, 0.3}));
        std::vector<Phase> phases{session.phase()};
        std::optional<Phase> firstContactPhase;
        while (!session.isTerminal()) {
            const auto s = session.tick(0.05);
            if (s.phase != phases.back()) phases.push_back(s.phase);
            if (s.contactOccurred && !firstContactPhase) firstContactPhase = s.phase;
        }
        EXPECT_EQ(phases, c.phases) << c.name;
        EXPECT_EQ(session.didFireContact(), c.contactAtEnd) << c.name;
        if (c.contactAtEnd) {
            EXPECT_EQ(firstContactPhase, Phase::ownerReturn) << c.name;
        }
        // Every case ends with the catch completed, whether or not contact fired.
        EXPECT_TRUE(session.didCatchComplete()) << c.name;
    }
}

TEST(GlimmetReturningPropSession, ReturnAnchorFollowsTheLiveOwnerOnlyWhenAsked) {
    auto in = inputs(pastTarget);
    in.playfield = GlimmetReturningPropFrozenPlayfield(DesktopRect{-500, -500, 1000, 1000});
    in.returnAnchorPolicy = Policy::followLiveOwner;
    GlimmetReturningPropSession live(in);
    live.updateLiveOwnerReturn({-900, 800});
    // With a playfield the report is clamped into the playfield inset by 24 on each side: -900
    // becomes -500 + 24 = -476, and 800 becomes 500 - 24 = 476.
    EXPECT_EQ(live.liveOwnerReturn(), (DesktopPoint{-476, 476}));
    live.updateLiveOwnerReturn({10, 20});
    EXPECT_EQ(live.returnTarget(), (DesktopPoint{10, 20}));

    in.returnAnchorPolicy = Policy::fixedSnapshot;
    GlimmetReturningPropSession fixed(in);
    fixed.updateLiveOwnerReturn({10, 20});
    EXPECT_EQ(fixed.liveOwnerReturn(), std::nullopt);
    // A fixed snapshot ignores reports and aims at the fitted path's owner point.
    EXPECT_EQ(fixed.returnTarget(), fixed.effectivePath()->ownerReturn);

    // Both fly back to their own anchor.
    for (GlimmetReturningPropSession* session : {&live, &fixed}) {
        while (session->phase() != Phase::ownerReturn) session->tick(0.05);
    }
    // During ownerReturn each sample sits at its own session's anchor.
    EXPECT_EQ(live.sample().position, (DesktopPoint{10, 20}));
    EXPECT_EQ(fixed.sample().position, fixed.effectivePath()->ownerReturn);

    // Without a playfield the report is kept as it is; after the end it is ignored.
    auto loose = inputs(pastTarget);
    loose.returnAnchorPolicy = Policy::followLiveOwner;
    GlimmetReturningPropSession unclamped(loose);
    unclamped.updateLiveOwnerReturn({-900, 800});
    EXPECT_EQ(unclamped.liveOwnerReturn(), (DesktopPoint{-900, 800}));
    unclamped.cancel();
    unclamped.updateLiveOwnerReturn({1, 1});
    // After cancel() the last report stays as it was.
    EXPECT_EQ(unclamped.liveOwnerReturn(), (DesktopPoint{-900, 800}));
}

TEST(GlimmetReturningPropSession, WithoutAPathTheFlightRunsOnTimersAtTheOrigin) {
    GlimmetReturningPropSession session(inputs(std::nullopt));
    EXPECT_EQ(session.effectivePath(), std::nullopt);
    EXPECT_EQ(session.resolvedNearMiss(), std::nullopt);
    // With no path, the outbound leg is reported as clear of contact.
    EXPECT_TRUE(session.outboundClearsContact());
    session.updateLiveOwnerReturn({5, 5});  // fixed snapshot: ignored
    // With no path to test, the flight still passes through the optionalContact pause, as a path
    // that never nears the target does.
    EXPECT_EQ(phasesFlown(session, 0.05), (std::vector<Phase>{Phase::outbound, Phase::nearMiss, Phase::returning,
                                                             Phase::optionalContact, Phase::ownerReturn,
                                                             Phase::complete}));
    // The final sample reports contact and a completed catch at the origin, with progress 1.
    EXPECT_EQ(session.sample(), (GlimmetReturningPropSessionSample{Phase::complete, 1, {0, 0}, true, true}));
}

TEST(GlimmetReturningPropSession, TerminalPhasesNeverChange) {
    GlimmetReturningPropSession early(inputs(throughTarget));
    early.tick(0.05);
    early.complete();
    EXPECT_EQ(early.phase(), Phase::complete);
    EXPECT_FALSE(early.didCatchComplete());  // completed before the owner could catch it

    GlimmetReturningPropSession caught(inputs(throughTarget));
    while (caught.phase() != Phase::ownerReturn) caught.tick(0.05);
    caught.tick(0.05);
    caught.complete();
    // complete() called from ownerReturn counts as a catch and resets elapsed to 0.
    EXPECT_EQ(caught.elapsed(), 0);
    EXPECT_TRUE(caught.didCatchComplete());

    GlimmetReturningPropSession cancelled(inputs(throughTarget));
    cancelled.tick(0.05);
    cancelled.notifyOwnerInvalidated();
    // Invalidating the owner cancels the flight: progress 1, position at the owner return point,
    // and both flags false.
    EXPECT_EQ(cancelled.sample(),
              (GlimmetReturningPropSessionSample{Phase::cancelled, 1, throughTarget.ownerReturn, false, false}));

    // Once a phase is terminal, tick, cancel, notifyOwnerInvalidated and complete all leave the
    // sample unchanged.
    for (GlimmetReturningPropSession* session : {&early, &caught, &cancelled}) {
        const auto before = session->sample();
        session->tick(0.05);
        session->cancel();
        session->notifyOwnerInvalidated();
        session->complete();
        EXPECT_EQ(session->sample(), before);
        EXPECT_TRUE(session->isTerminal());
    }
}

TEST(GlimmetReturningPropSession, BeginRestartsTheSameFittedFlight) {
    auto in = inputs(throughTarget);
    in.playfield = GlimmetReturningPropFrozenPlayfield(DesktopRect{-500, -500, 1000, 1000});
    in.returnAnchorPolicy = Policy::followLiveOwner;
    in.authoredArcAmplitude = 12;
    GlimmetReturningPropSession session(in);
    const auto constraint = session.pathConstraint();
    session.updateLiveOwnerReturn({3, 3});
    const auto firstFlight = phasesFlown(session, 0.05);
    const bool firstContact = session.didFireContact();
    ASSERT_TRUE(session.isTerminal());

    session.begin();
    EXPECT_EQ(session.phase(), Phase::outbound);
    EXPECT_EQ(session.elapsed(), 0);
    EXPECT_FALSE(session.didFireContact());
    EXPECT_FALSE(session.didCatchComplete());
    // begin() forgets the live owner report, so the report is sent again below before the second
    // flight.
    EXPECT_EQ(session.liveOwnerReturn(), std::nullopt);
    // The fitted path is kept, so the replay flies the same phases with the same contact outcome.
    EXPECT_EQ(session.pathConstraint(), constraint);
    EXPECT_EQ(session.sample().position, session.effectivePath()->launch);
    session.updateLiveOwnerReturn({3, 3});
    EXPECT_EQ(phasesFlown(session, 0.05), firstFlight);
    EXPECT_EQ(session.didFireContact(), firstContact);
    EXPECT_TRUE(session.didCatchComplete());
}

// A sandal-like throw across a 1440 x 900 screen at 60 Hz: out past the target, a pause beside it,
// back with a bow that grazes the target, the catch. Every frame goes through the presentation
// driver as the host would show it.
TEST(GlimmetReturningPropSession, WholeThrowAt60HzTravelsVisiblyAndHidesForTheCatch) {
    const DesktopRect screen{0, 0, 1440, 900};
    const DesktopPoint hand{248, 152.8};  // the thrower's catching point
    const DesktopPoint target{700, 148};
    // The path runs from the hand past (760, 178), with a 40 pt contact disk around the target,
    // and back to the hand.
    const GlimmetReturningPropPath path{hand, {760, 178}, target, 40, hand};

    GlimmetReturningPropOwnership ownership;
    const GlimmetReturningPropSessionIdentity identity{"throw-1", "abuela", std::string("grandson")};
    // The flight is claimed in ownership before it starts and released by session id at the end.
    ASSERT_TRUE(ownership.tryClaim(identity));

    GlimmetReturningPropSessionInputs in;
    in.identity = identity;
    in.contactEnabled = true;
    // 0.45 s out, 0.12 s near miss, 0.6 s back, a 0.15 s optional pause and a 0.3 s owner return.
    in.tuning = {0.45, 0.12, 0.6, 0.15, 0.3};
    in.path = path;
    in.returnAnchorPolicy = Policy::followLiveOwner;
    in.playfield = GlimmetReturningPropFrozenPlayfield(PlayfieldBounds{screen});
    in.authoredArcAmplitude = 36;
    GlimmetReturningPropSession session(in);
    session.begin();
    // The whole path fits the screen, so the authored 36 pt arc is kept.
    ASSERT_TRUE(session.pathConstraint()->isFullyContained);
    ASSERT_EQ(session.pathConstraint()->arcAmplitude, 36);
    EXPECT_TRUE(session.outboundClearsContact());

    // The driver is built with rate 0 and then set to 12 rad/s, so the expected angle is frame ×
    // dt × 12 until contact.
    GlimmetReturningPropPresentationDriver driver(0);
    driver.setSpinRadiansPerSecond(12);
    driver.attach();

    const double dt = 1.0 / 60;
    // Every sampled position must stay inside the screen inset by 24 on each side, the same inset
    // the clamp test shows.
    const DesktopRect inner = Geometry::insetPlayfield(screen, 24);
    std::vector<Phase> phases{session.phase()};
    int frame = 0;
    std::optional<int> nearMissFrame, contactFrame, catchFrame;
    std::optional<double> angleAtContact;
    int hiddenReturningFrames = 0;
    double previousAngle = -1;
    // The 600-frame cap, 10 s at 60 Hz, stops a session that never ends.
    while (!session.isTerminal() && frame < 600) {
        ++frame;
        session.updateLiveOwnerReturn(hand);
        const GlimmetReturningPropSessionSample s = session.tick(dt);
        // The driver gets the post-tick sample with the same dt, so its spin time keeps pace with
        // the session.
        const GlimmetReturningPropPresentationSample shown = driver.tick(session.sample(), dt);
        if (s.phase != phases.back()) phases.push_back(s.phase);
        SCOPED_TRACE(testing::Message() << "frame " << frame << " phase " << static_cast<int>(s.phase)
                                        << " progress " << s.progress);

        EXPECT_EQ(shown.position, s.position);
        EXPECT_GE(s.position.x, inner.x);
        EXPECT_LT(s.position.x, inner.x + inner.width);
        EXPECT_GE(s.position.y, inner.y);
        EXPECT_LT(s.position.y, inner.y + inner.height);

        if (s.phase == Phase::nearMiss && !nearMissFrame) nearMissFrame = frame;
        if (s.contactOccurred && !contactFrame) {
            contactFrame = frame;
            angleAtContact = shown.rotationRadians;
        }
        // Mirrors the presentation rule that hides the prop once contact has happened and return
        // progress reaches 0.92, and adds the later phases.
        const bool catching = s.phase == Phase::optionalContact || s.phase == Phase::ownerReturn ||
                              (s.phase == Phase::returning && s.contactOccurred && s.progress >= 0.92);
        if (catching && !catchFrame) catchFrame = frame;

        switch (s.phase) {
        case Phase::outbound:
            // The fallthrough makes outbound frames also run the near-miss visibility and spin
            // checks.
            EXPECT_GT(Geometry::distance(s.position, target), 40);  // the way out always misses
            [[fallthrough]];
        case Phase::nearMiss:
            EXPECT_TRUE(shown.isVisible);
            EXPECT_EQ(shown.frameKind, GlimmetReturningPropFrameKind::travel);
            EXPECT_NEAR(shown.rotationRadians, frame * dt * 12, 1e-9);  // spinning
            break;
        case Phase::returning:
            // Returning stays visible in the travel frame until contact and 0.92 progress both
            // hold, then hides under catchSupport.
            EXPECT_EQ(shown.isVisible, !(s.contactOccurred && s.progress >= 0.92));
            if (!shown.isVisible) ++hiddenReturningFrames;
            EXPECT_EQ(shown.frameKind, shown.isVisible ? GlimmetReturningPropFrameKind::travel
                                                       : GlimmetReturningPropFrameKind::catchSupport);
            break;
        case Phase::ownerReturn:
        case Phase::complete:
            EXPECT_FALSE(shown.isVisible);
            EXPECT_EQ(shown.frameKind, GlimmetReturningPropFrameKind::catchSupport);
            EXPECT_EQ(s.position, hand);
            break;
        case Phase::optionalContact:
        case Phase::cancelled:
            ADD_FAILURE() << "a throw that grazes the target neither pauses for contact nor is cancelled";
            break;
        }
        // Once contact is reported, the angle stays exactly where it froze.
        if (angleAtContact && s.contactOccurred) {
            EXPECT_EQ(shown.rotationRadians, *angleAtContact);
        }
        // The angle never decreases, whether it is frozen or spinning.
        EXPECT_GE(shown.rotationRadians, previousAngle);
        previousAngle = shown.rotationRadians;
    }

    EXPECT_EQ(phases, (std::vector<Phase>{Phase::outbound, Phase::nearMiss, Phase::returning, Phase::ownerReturn,
                                          Phase::complete}));
    ASSERT_TRUE(nearMissFrame && contactFrame && catchFrame);
    // 0.45 s at 60 Hz is 27 frames. The change shows on the next frame, within the tolerance of 1.
    EXPECT_NEAR(*nearMissFrame, 28, 1);  // 0.45 s
    EXPECT_LT(*nearMissFrame, *contactFrame);
    EXPECT_LT(*contactFrame, *catchFrame);
    // (0.24 + 0.3) × 60 = 32.4, which truncates to 32, plus 3 frames of slack.
    EXPECT_LE(frame - *contactFrame, static_cast<int>((0.24 + 0.3) * 60) + 3);  // hurried home after contact
    EXPECT_GT(hiddenReturningFrames, 0);  // the last 8% of the leg already belongs to the catch
    EXPECT_TRUE(session.sample().catchCompleted);
    EXPECT_TRUE(session.sample().contactOccurred);

    // The thrower ends the flight.
    ownership.release(identity.sessionId);
    driver.clear();
    EXPECT_FALSE(ownership.hasActiveOwnership());
    // After clear() the driver returns the cleared sample whatever the session reports.
    EXPECT_EQ(driver.tick(session.sample(), dt), GlimmetReturningPropPresentationSample::cleared());
}
