/*
 * Exercises the hub that shares one keyboard observation among tracked bobblehead models. The Hub
 * fixture gives it a factory that hands out fake observers, a clock the test sets by hand, a wait
 * of 1 and a sink that records each start outcome. Tests call track, untrack and
 * noteObservationInterrupted, and feed samples through the newest fake observer. They then check
 * which models were nudged and by how much, how many observers were made, and when observation
 * stops, waits or starts again. The press count grows from sample to sample, and the hub grades
 * the difference between two samples into a nudge.
 */
#include "Characters/Bobbleheads/BobbleheadTypingActivityHub.h"

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Keyboard/FakeKeyboardInputObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Outcome = KeyboardObservationStartOutcome;

// A hub over fake observers on a hand-driven clock; every observer it made is kept for the test.
struct Hub {
    // Read by the hub through the clock callback below; tests move it forward by hand to cross the
    // one-second wait that the retry and interruption tests measure.
    double time = 10;
    // Copied into the next observer the factory makes, so a test sets it before a track to script
    // a failed or a successful start.
    Outcome nextOutcome = Outcome::started;
    // Every observer the factory handed out, in order; its size counts the starts the hub tried.
    std::vector<std::shared_ptr<FakeKeyboardInputObserver>> made;
    // The outcomes the hub reported through its sink, in the order the starts happened.
    std::vector<Outcome> reported;
    // The lambdas capture this, so a Hub must stay where it was built; a copied Hub would leave
    // its hub calling back into the original.
    BobbleheadTypingActivityHub hub{[this] {
                                        auto observer = std::make_shared<FakeKeyboardInputObserver>();
                                        observer->startOutcome = nextOutcome;
                                        made.push_back(observer);
                                        return observer;
                                    },
                                    [this] { return time; }, 1,
                                    [this](Outcome outcome) { reported.push_back(outcome); }};

    // The newest observer, the only one a test still drives; calling it before any track has made
    // an observer is undefined, because back() is called on an empty vector.
    FakeKeyboardInputObserver& observer() { return *made.back(); }
    // Builds a sample from the cleared one with a running press count, and an event count of twice
    // the presses. Unavailable capability (secure input) or an opaque key identity yields a sample
    // that the tests show the hub ignores.
    void type(std::int64_t presses, bool available = true, bool opaque = false) {
        KeyboardObservationSample sample = KeyboardObservationSample::cleared;
        sample.pressCount = presses;
        sample.eventCount = presses * 2;
        sample.capability = available ? KeyboardObservationCapability::available
                                      : KeyboardObservationCapability::secureInputActive;
        sample.hasOpaqueKeyIdentity = opaque;
        // Goes only to the newest observer, so samples never come from an observer the hub has
        // already dropped.
        observer().emit(sample);
    }
};

// The hub only starts observing for the Vodizada definition, and it only nudges models whose
// typing reaction is on.
std::unique_ptr<VodizadaBobbleheadModel> vodizada(bool reactToTyping = true) {
    auto model = std::make_unique<VodizadaBobbleheadModel>(BobbleheadDefinition::vodizada());
    model->setReactToTypingEnabled(reactToTyping);
    return model;
}

// Typing nudges push the head sideways only, so the horizontal rig speed adds up every nudge
// received since rest.
double headSpeed(const VodizadaBobbleheadModel& model) { return model.bobbleRig().velocityX(); }

// A model of another species is not tracked even with typing on, and tracking the same model twice
// makes neither a second observer nor a second entry.
TEST(BobbleheadTypingActivityHub, OnlyTheVodizadaBobbleheadRegistersAndStartsObserving) {
    Hub h;
    VodizadaBobbleheadModel ruzara(BobbleheadDefinition::ruzara());
    ruzara.setReactToTypingEnabled(true);
    h.hub.track(ruzara);
    EXPECT_TRUE(h.made.empty());
    EXPECT_EQ(h.hub.trackedCount(), 0u);
    EXPECT_FALSE(h.hub.isObserving());

    auto toy = vodizada();
    h.hub.track(*toy);
    ASSERT_EQ(h.made.size(), 1u);
    EXPECT_TRUE(h.hub.isObserving());
    EXPECT_TRUE(h.observer().isRunning());
    EXPECT_EQ(h.hub.lastStartOutcome(), Outcome::started);
    EXPECT_EQ(h.reported, std::vector<Outcome>{Outcome::started});
    EXPECT_EQ(h.hub.session().lifecycleCandidate(), KeyboardObservationLifecycleCandidate::activity);
    h.hub.track(*toy);
    EXPECT_EQ(h.made.size(), 1u) << "tracked again, nothing new starts";
    EXPECT_EQ(h.hub.trackedCount(), 1u);
    EXPECT_TRUE(h.hub.isTracking(*toy));
}

// The hub grades by the presses since the previous sample: 40 to 41 is one press (32.5), 41 to 44
// is three (71.5) and 44 to 51 is seven (130). Only the rapid and frenzy nudges add stress, giving
// 0.125 + 0.375.
TEST(BobbleheadTypingActivityHub, PressesSinceTheLastSampleGradeTheNudge) {
    Hub h;
    auto toy = vodizada();
    h.hub.track(*toy);
    h.type(40);
    EXPECT_FALSE(toy->isBobbleAwake()) << "the first sample only sets the baseline";
    h.type(41);
    EXPECT_DOUBLE_EQ(headSpeed(*toy), 32.5) << "one press: active";
    h.type(44);
    EXPECT_DOUBLE_EQ(headSpeed(*toy), 32.5 + 71.5) << "three: rapid";
    h.type(51);
    EXPECT_DOUBLE_EQ(headSpeed(*toy), 32.5 + 71.5 + 130) << "seven: frenzy";
    EXPECT_DOUBLE_EQ(toy->agitation().energy, 0.125 + 0.375);

    // The same count again, a count that fell (the observer started over) and samples that are not
    // plain counts change nothing; counting goes on from the new base.
    const BobbleheadRig before = toy->bobbleRig();
    h.type(51);
    h.type(3);
    h.type(90, false);
    h.type(90, true, true);
    EXPECT_EQ(toy->bobbleRig(), before);
    // The fallen count of 3 became the base and the ignored samples at 90 did not move it, so 4 is
    // one press and adds one active nudge.
    h.type(4);
    EXPECT_DOUBLE_EQ(headSpeed(*toy), before.velocityX() + 32.5);
}

// One observer feeds every tracked model. Going from 0 to 5 presses grades as frenzy and gives
// 130, the same speed as the seven-press case.
TEST(BobbleheadTypingActivityHub, OnlyModelsWithTypingOnAreNudged) {
    Hub h;
    auto on = vodizada(true);
    auto off = vodizada(false);
    h.hub.track(*on);
    h.hub.track(*off);
    EXPECT_EQ(h.hub.trackedCount(), 2u);
    EXPECT_EQ(h.made.size(), 1u) << "one observation for all";
    h.type(0);
    h.type(5);
    EXPECT_DOUBLE_EQ(headSpeed(*on), 130);
    EXPECT_FALSE(off->isBobbleAwake());
}

// A start that does not report started still uses up a factory call. Until a full interval has
// passed since then, neither track nor untrack makes another observer.
TEST(BobbleheadTypingActivityHub, AFailedStartIsRetriedAfterTheIntervalNotBefore) {
    Hub h;
    h.nextOutcome = Outcome::permissionUnavailable;
    auto toy = vodizada();
    h.hub.track(*toy);
    ASSERT_EQ(h.made.size(), 1u);
    EXPECT_FALSE(h.hub.isObserving());
    EXPECT_EQ(h.hub.lastStartOutcome(), Outcome::permissionUnavailable);
    EXPECT_FALSE(h.hub.session().onSampleChanged) << "no handler is left behind";
    h.time += 0.99;
    h.hub.track(*toy);
    // Untracking a temporary model that was never tracked still makes the hub refresh, and even
    // that refresh must not retry early.
    h.hub.untrack(VodizadaBobbleheadModel(BobbleheadDefinition::vodizada()));
    EXPECT_EQ(h.made.size(), 1u);
    h.time += 0.01;
    h.nextOutcome = Outcome::started;
    h.hub.track(*toy);
    EXPECT_EQ(h.made.size(), 2u);
    EXPECT_TRUE(h.hub.isObserving());
    // The sink hears every attempt, the failed one first.
    EXPECT_EQ(h.reported, (std::vector<Outcome>{Outcome::permissionUnavailable, Outcome::started}));
}

// Only the last untrack stops observation and returns the session to idle. A stop is not a
// failure, so the next track starts right away.
TEST(BobbleheadTypingActivityHub, TheLastUntrackStopsAndTheNextTrackStartsAtOnce) {
    Hub h;
    auto a = vodizada();
    auto b = vodizada();
    h.hub.track(*a);
    h.hub.track(*b);
    h.type(1);
    h.hub.untrack(*a);
    EXPECT_TRUE(h.hub.isObserving());
    h.hub.untrack(*b);
    EXPECT_FALSE(h.hub.isObserving());
    EXPECT_FALSE(h.observer().isRunning());
    EXPECT_EQ(h.hub.session().phase(), KeyboardObservationPhase::idle);

    h.hub.track(*a);
    ASSERT_EQ(h.made.size(), 2u) << "no wait after a stop";
    EXPECT_TRUE(h.hub.isObserving());
    h.type(100);
    // The sample at 100 only sets the baseline for the new observer, so the old count of 1 does
    // not turn it into 99 presses.
    EXPECT_FALSE(a->isBobbleAwake()) << "a new observation starts from a new baseline";
    h.type(101);
    EXPECT_TRUE(a->isBobbleAwake());
}

// After an interruption, a restart waits the full interval measured from the interruption: 0.5 s
// later nothing starts, and 1.0 s later a second observer is made.
TEST(BobbleheadTypingActivityHub, AnInterruptionWaitsTheIntervalBeforeObservingAgain) {
    Hub h;
    auto toy = vodizada();
    h.hub.track(*toy);
    h.type(1);
    h.hub.noteObservationInterrupted();
    EXPECT_FALSE(h.hub.isObserving());
    EXPECT_FALSE(h.observer().isRunning());
    h.time += 0.5;
    h.hub.track(*toy);
    EXPECT_EQ(h.made.size(), 1u);
    h.time += 0.5;
    h.hub.track(*toy);
    EXPECT_EQ(h.made.size(), 2u);
    h.type(7);
    EXPECT_FALSE(toy->isBobbleAwake()) << "the old baseline went with the interruption";
}

// Once a model is destroyed it drops out of the tracked count and gets no more calls. The
// remaining model still gets the two-press nudge (0 to 2, rapid, 71.5).
TEST(BobbleheadTypingActivityHub, ModelsAreHeldWeaklyAndAGoneOneIsNeverCalled) {
    Hub h;
    auto stays = vodizada();
    auto goes = vodizada();
    h.hub.track(*stays);
    h.hub.track(*goes);
    h.type(0);
    goes.reset();
    EXPECT_EQ(h.hub.trackedCount(), 1u);
    h.type(2);
    EXPECT_DOUBLE_EQ(headSpeed(*stays), 71.5);

    // The last one gone without untrack: the next refresh drops it and stops observing.
    stays.reset();
    VodizadaBobbleheadModel stranger(BobbleheadDefinition::vodizada());
    // Untracking a model that was never tracked makes the hub refresh; the refresh drops the
    // destroyed last model, and with no models left observing stops.
    h.hub.untrack(stranger);
    EXPECT_FALSE(h.hub.isObserving());
    EXPECT_EQ(h.hub.trackedCount(), 0u);
}

// This hub gets no outcome sink, and its factory keeps the observer in a variable outside the
// block so that it outlives the hub.
TEST(BobbleheadTypingActivityHub, ASampleAfterTheHubIsGoneGoesNowhere) {
    std::shared_ptr<FakeKeyboardInputObserver> observer;
    auto toy = vodizada();
    {
        BobbleheadTypingActivityHub hub([&] { return observer = std::make_shared<FakeKeyboardInputObserver>(); },
                                        [] { return 0.0; }, 1);
        hub.track(*toy);
        ASSERT_TRUE(observer->isRunning());
    }
    // Destroying the hub stops the observer it started, even though the observer object lives on.
    EXPECT_FALSE(observer->isRunning()) << "the hub stops what it started";
    KeyboardObservationSample sample = KeyboardObservationSample::cleared;
    sample.capability = KeyboardObservationCapability::available;
    sample.pressCount = 9;
    observer->emit(sample);
    EXPECT_FALSE(toy->isBobbleAwake());
}

}  // namespace
}  // namespace glimmets
