/*
 * Tests ObservationSampler, the state machine that decides when to take an observation sample. It
 * starts disabled, enable moves it to baseline and baselineTaken to idle. Notes of pointer,
 * geometry and contact activity move it to faster states, and sampleIfDue both reports whether a
 * sample is due and advances the state. The tests check due times and state changes as time is
 * passed in.
 */
#include "Sensing/ObservationSampler.h"

#include <gtest/gtest.h>

using namespace glimmets;
using State = ObservationActivityState;

namespace {

// Enabled and past its baseline at `t`: idle, due at t + 1.
ObservationSampler idleAt(double t) {
    ObservationSampler sampler;
    // enable returns true only when it leaves the disabled state.
    EXPECT_TRUE(sampler.enable(t));
    sampler.baselineTaken(t);
    return sampler;
}

}  // namespace

// Disabled and baseline have no interval, so they are never due. Idle samples every 1.0 s and
// every active or settling state every 0.1 s.
TEST(ObservationSampler, PolicyIntervalsByState) {
    const auto policy = ObservationSamplingPolicy::current();
    EXPECT_EQ(policy, (ObservationSamplingPolicy{1.0, 0.1, 0.4}));
    EXPECT_FALSE(policy.interval(State::disabled));
    EXPECT_FALSE(policy.interval(State::baseline));
    EXPECT_EQ(policy.interval(State::idle), 1.0);
    for (const State s : {State::pointerActive, State::geometryActive, State::contactActive, State::settling}) {
        EXPECT_EQ(policy.interval(s), 0.1);
    }
}

// While disabled, sampleIfDue is false and baselineTaken is ignored. A second enable returns false
// and leaves the sampler equal to its copy. Baseline is never due, even with a geometry change,
// and disable returns the sampler to a default-constructed one.
TEST(ObservationSampler, EnableBaselineAndDisable) {
    ObservationSampler sampler;
    EXPECT_EQ(sampler.state(), State::disabled);
    EXPECT_FALSE(sampler.sampleIfDue(5, true));
    sampler.baselineTaken(5);
    EXPECT_EQ(sampler.state(), State::disabled) << "a baseline outside baseline does nothing";

    EXPECT_TRUE(sampler.enable(10));
    const ObservationSampler enabled = sampler;
    EXPECT_FALSE(sampler.enable(11));
    EXPECT_EQ(sampler, enabled) << "a second enable changes nothing";
    EXPECT_FALSE(sampler.sampleIfDue(1000, false)) << "never due in baseline";
    EXPECT_FALSE(sampler.sampleIfDue(1000, true));
    EXPECT_EQ(sampler.state(), State::baseline);

    sampler.disable();
    EXPECT_EQ(sampler, ObservationSampler{});
}

// A late check takes one sample and counts the next due time from that check, without catching up
// the missed slots: 103.5 gives 104.5.
TEST(ObservationSampler, IdleCadenceIsOncePerSecond) {
    ObservationSampler sampler = idleAt(100);
    EXPECT_EQ(sampler.state(), State::idle);
    EXPECT_EQ(sampler.nextDue(), 101);
    EXPECT_FALSE(sampler.sampleIfDue(100.95, false));
    EXPECT_TRUE(sampler.sampleIfDue(101.0, false));
    EXPECT_EQ(sampler.nextDue(), 102);
    // A late check samples once and counts from then.
    EXPECT_TRUE(sampler.sampleIfDue(103.5, false));
    EXPECT_EQ(sampler.nextDue(), 104.5);
}

// A note can only move the due time earlier. From idle (due 101), a change at 100.5 gives 100.6. A
// sampler already due at 100.55 keeps 100.55, because 100.6 would be later.
TEST(ObservationSampler, ActivityOnlyBringsTheDueTimeEarlier) {
    ObservationSampler sampler = idleAt(100);
    sampler.noteGeometryChanged(100.5);
    EXPECT_EQ(sampler.state(), State::geometryActive);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 100.6);

    ObservationSampler early = idleAt(99.55);  // due at 100.55
    early.noteGeometryChanged(100.5);
    EXPECT_DOUBLE_EQ(*early.nextDue(), 100.55);
}

// Passing a geometry change to sampleIfDue at 200 is not a due sample, but it switches to
// geometryActive, due at 200.1. It then samples every 0.1 s. At 200.5, once quiet, it goes idle
// and the next due time is a full second later, at 201.5.
TEST(ObservationSampler, AGeometryRunEndsIdleAfterAQuietSettlingPeriod) {
    ObservationSampler sampler = idleAt(200);
    EXPECT_FALSE(sampler.sampleIfDue(200, true));
    EXPECT_EQ(sampler.state(), State::geometryActive);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 200.1);
    for (const double t : {200.1, 200.2, 200.3, 200.4}) {
        EXPECT_TRUE(sampler.sampleIfDue(t, false)) << t;
        EXPECT_EQ(sampler.state(), State::geometryActive) << t;
    }
    EXPECT_TRUE(sampler.sampleIfDue(200.5, false)) << "the due time 200.5 was reached";
    EXPECT_EQ(sampler.state(), State::idle);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 201.5);
}

// A pressed pointer with no drags goes idle by itself. The check at 10.7 is not due (10.75) but
// still switches to idle, and the idle due time counts from that check: 10.7 + 1 = 11.7. A release
// that arrives after this is ignored.
TEST(ObservationSampler, APressedPointerGoesQuietOnItsOwnAndTheLateReleaseIsIgnored) {
    ObservationSampler sampler = idleAt(10);
    sampler.notePointerDown(10.2);
    EXPECT_EQ(sampler.state(), State::pointerActive);
    EXPECT_TRUE(sampler.sampleIfDue(10.3, false));  // the first quiet check, and due
    EXPECT_FALSE(sampler.sampleIfDue(10.35, false));
    EXPECT_TRUE(sampler.sampleIfDue(10.65, false));  // due 10.4; next 10.75
    EXPECT_FALSE(sampler.sampleIfDue(10.7, false)) << "quiet for 0.4 s with no sample due";
    EXPECT_EQ(sampler.state(), State::idle);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 11.7);
    sampler.notePointerUp(10.8);
    EXPECT_EQ(sampler.state(), State::idle);
}

// The release enters settling and keeps the pending due time of 10.1. At 10.5 the geometry change
// takes over, and since 10.2 had passed the call samples, with the next due 10.5 + 0.1. The quiet
// run goes idle at 10.45, due at 11.45.
TEST(ObservationSampler, PointerUpSettlesAndReturnsToIdleAtTheFirstDueSampleAfterTheSettlingPeriod) {
    ObservationSampler sampler = idleAt(10);
    sampler.notePointerDown(10.0);
    sampler.notePointerUp(10.05);
    EXPECT_EQ(sampler.state(), State::settling);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 10.1);
    EXPECT_TRUE(sampler.sampleIfDue(10.1, false));
    EXPECT_EQ(sampler.state(), State::settling);
    EXPECT_TRUE(sampler.sampleIfDue(10.5, true)) << "a geometry change takes over; 10.2 was due";
    EXPECT_EQ(sampler.state(), State::geometryActive);
    EXPECT_DOUBLE_EQ(*sampler.nextDue(), 10.6);

    ObservationSampler quiet = idleAt(10);
    quiet.notePointerDown(10.0);
    quiet.notePointerUp(10.0);
    EXPECT_TRUE(quiet.sampleIfDue(10.1, false));
    EXPECT_TRUE(quiet.sampleIfDue(10.45, false));
    EXPECT_EQ(quiet.state(), State::idle);
    EXPECT_DOUBLE_EQ(*quiet.nextDue(), 11.45);
}

// Sampler equality covers the whole state, so each EXPECT_EQ proves a note was ignored. Pointer
// notes are ignored during geometry and contact activity, a pointer release or contact end is
// ignored while idle, and every note is ignored during baseline.
TEST(ObservationSampler, NotesThatDoNotApplyChangeNothing) {
    ObservationSampler geometry = idleAt(1);
    geometry.noteGeometryChanged(1.2);
    ObservationSampler before = geometry;
    geometry.notePointerDown(1.3);
    geometry.notePointerDrag(1.3);
    EXPECT_EQ(geometry, before) << "pointer during geometry";

    ObservationSampler contact = idleAt(1);
    contact.noteContact(true, 1.2);
    EXPECT_TRUE(contact.createsContact());
    before = contact;
    contact.notePointerDown(1.3);
    EXPECT_EQ(contact, before) << "pointer during contact";

    ObservationSampler idle = idleAt(1);
    before = idle;
    idle.notePointerUp(1.5);
    idle.noteContact(false, 1.5);
    EXPECT_EQ(idle, before);

    ObservationSampler baseline;
    baseline.enable(0);
    before = baseline;
    baseline.noteGeometryChanged(1);
    baseline.noteContact(true, 1);
    baseline.notePointerDown(1);
    EXPECT_EQ(baseline, before);
}

// Contact never times out: about 17 quiet checks leave it active. Ending contact moves to settling
// and clears createsContact. A geometry change during contact also clears createsContact, and
// after disable it stays false.
TEST(ObservationSampler, ContactHoldsUntilItEndsOrGeometryChanges) {
    ObservationSampler sampler = idleAt(1);
    sampler.noteContact(true, 1.2);
    EXPECT_EQ(sampler.state(), State::contactActive);
    // Contact does not go quiet on its own.
    for (double t = 1.3; t < 3; t += 0.1) sampler.sampleIfDue(t, false);
    EXPECT_TRUE(sampler.createsContact());
    sampler.noteContact(false, 3.0);
    EXPECT_EQ(sampler.state(), State::settling);
    EXPECT_FALSE(sampler.createsContact());

    ObservationSampler moved = idleAt(1);
    moved.noteContact(true, 1.2);
    moved.sampleIfDue(1.25, true);
    EXPECT_FALSE(moved.createsContact());
    moved.noteContact(true, 1.3);
    moved.disable();
    EXPECT_FALSE(moved.createsContact());
}
