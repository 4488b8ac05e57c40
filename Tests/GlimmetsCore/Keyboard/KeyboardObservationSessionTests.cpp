/*
 * Tests the keyboard observation session, which owns at most one observer and moves through
 * lifecycle phases. A session is made as a shared object. Its start passes the observer a handler
 * that holds the session only weakly, and samples reach onSampleChanged only while the session is
 * observing under the current work generation. A failed start, stop, teardown or loss mark stops
 * the observer, drops the subscriber and clears the sample to a labelled capability. Each of these
 * also raises the generation, which invalidates work tokens and handlers from earlier observers.
 * The shared host session follows the same rules.
 */
#include "Keyboard/FakeKeyboardInputObserver.h"
#include "Keyboard/KeyboardObservationSeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace glimmets;
using Phase = KeyboardObservationPhase;
using Candidate = KeyboardObservationLifecycleCandidate;
using Capability = KeyboardObservationCapability;
using Outcome = KeyboardObservationStartOutcome;
using Fallback = KeyboardObservationFallbackEligibility;
using Event = KeyboardObservationLifecycleEvent;
using Signals = KeyboardObservationEnvironmentSignals;

namespace {

// Both fallbacks together, the set several failure rows expect.
const Fallback both{Fallback::activitySync, Fallback::autoplay};
constexpr Signals good{true, true, false, false};

// Builds a sample shaped like one an observer delivers, with its capability already available, so
// it equals what the session stores after passing it on.
KeyboardObservationSample typed(std::int64_t presses) {
    KeyboardObservationSample sample = KeyboardObservationSample::cleared;
    sample.pressCount = presses;
    sample.eventCount = presses;
    sample.capability = Capability::available;
    return sample;
}

// Remembers what reached the subscriber.
struct Subscriber {
    std::vector<KeyboardObservationSample> received;
    KeyboardObservationSampleHandler handler() {
        return [this](const KeyboardObservationSample& sample) { received.push_back(sample); };
    }
};

// Delivers one sample from inside start(), as an observer may while it installs itself.
class DeliversWhileStarting final : public KeyboardInputObserving {
public:
    // Calls the handler before start returns, while the session is still inside start.
    Outcome start(KeyboardObservationSampleHandler delivering) override {
        handler = std::move(delivering);
        handler(typed(1));
        return Outcome::started;
    }
    void stop() override { handler = nullptr; }
    KeyboardObservationSampleHandler handler;
};

// Keeps its handler after stop(), like an event already on its way when the observer stopped.
class LateDelivery final : public KeyboardInputObserving {
public:
    Outcome start(KeyboardObservationSampleHandler delivering) override {
        handler = std::move(delivering);
        return Outcome::started;
    }
    // Unlike the fake observer, stop here keeps the handler, so a test can still call it after the
    // observer has been stopped.
    void stop() override { ++stops; }
    KeyboardObservationSampleHandler handler;
    int stops = 0;
};

struct Started {
    std::shared_ptr<KeyboardObservationSession> session;
    std::shared_ptr<FakeKeyboardInputObserver> observer;
};

// Makes a session, installs the subscriber and starts it with a default fake observer, expecting
// the start to succeed. The generated session and observer are returned together.
Started observing(Subscriber& subscriber, Candidate candidate = Candidate::exactCG) {
    Started s{KeyboardObservationSession::make(), std::make_shared<FakeKeyboardInputObserver>()};
    s.session->onSampleChanged = subscriber.handler();
    EXPECT_EQ(s.session->start(s.observer, candidate), Outcome::started);
    return s;
}

}  // namespace

TEST(KeyboardObservationSession, NewSessionIsIdle) {
    const auto session = KeyboardObservationSession::make();
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(session->sample(), KeyboardObservationSample::cleared);
    EXPECT_EQ(session->fallbackEligibility(), Fallback::none);
    EXPECT_EQ(session->lifecycleCandidate(), Candidate::exactCG);
    EXPECT_FALSE(session->hasAttemptedAccessRequest());
    EXPECT_FALSE(session->wasObservingBeforeSecureInput());
    EXPECT_FALSE(session->onSampleChanged);
    EXPECT_EQ(session->workGeneration(), 0u);
}

TEST(KeyboardObservationSession, StartOutcomeTable) {
    struct Row {
        Outcome outcome;
        Candidate candidate;
        Phase phase;
        bool observerKept;
        Capability capability;
        bool disabledBySystem;
        Fallback fallback;
        bool subscriberKept;
        std::uint64_t generationStep;
    };
    // Only a start that succeeds keeps the observer and leaves the generation unchanged. Every
    // other outcome raises it by one, and every failure except alreadyObserving drops the
    // subscriber. The fallback set depends on both the phase and the candidate.
    const Row rows[] = {
        {Outcome::started, Candidate::exactCG, Phase::observing, true, Capability::available, false, Fallback::none,
         true, 0},
        {Outcome::started, Candidate::activity, Phase::observing, true, Capability::available, false, Fallback::none,
         true, 0},
        {Outcome::alreadyObserving, Candidate::exactCG, Phase::idle, false, Capability::unknown, false, Fallback::none,
         true, 1},
        {Outcome::permissionUnavailable, Candidate::exactCG, Phase::permissionUnavailable, false,
         Capability::permissionUnavailable, false, both, false, 1},
        {Outcome::permissionUnavailable, Candidate::activity, Phase::permissionUnavailable, false,
         Capability::permissionUnavailable, false, Fallback::autoplay, false, 1},
        {Outcome::systemDisabled, Candidate::exactCG, Phase::systemDisabled, false, Capability::systemDisabled, true,
         both, false, 1},
        {Outcome::systemDisabled, Candidate::activity, Phase::systemDisabled, false, Capability::systemDisabled, true,
         Fallback::autoplay, false, 1},
        {Outcome::productDisabled, Candidate::exactCG, Phase::productDisabled, false, Capability::permissionDenied,
         false, Fallback::autoplay, false, 1},
        {Outcome::productDisabled, Candidate::activity, Phase::productDisabled, false, Capability::permissionDenied,
         false, Fallback::autoplay, false, 1},
        {Outcome::secureInputActive, Candidate::exactCG, Phase::secureInputActive, false,
         Capability::secureInputActive, false, both, false, 1},
        {Outcome::secureInputActive, Candidate::activity, Phase::secureInputActive, false,
         Capability::secureInputActive, false, both, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "outcome " << int(row.outcome) << " candidate " << int(row.candidate));
        const auto session = KeyboardObservationSession::make();
        session->applyLifecycle(Event::stop(), good);  // a clear, so that the generation is not 0
        const auto generation = session->workGeneration();
        auto observer = std::make_shared<FakeKeyboardInputObserver>();
        observer->startOutcome = row.outcome;
        Subscriber subscriber;
        session->onSampleChanged = subscriber.handler();

        EXPECT_EQ(session->start(observer, row.candidate), row.outcome);
        EXPECT_EQ(session->phase(), row.phase);
        EXPECT_EQ(session->lifecycleCandidate(), row.candidate);
        EXPECT_EQ(observer->startCount(), 1);
        EXPECT_EQ(observer->stopCount(), row.observerKept ? 0 : 1);
        // A use count of 2 means the session holds a reference alongside the test's own.
        EXPECT_EQ(observer.use_count(), row.observerKept ? 2 : 1);
        KeyboardObservationSample expected = KeyboardObservationSample::cleared;
        expected.capability = row.capability;
        expected.wasDisabledBySystem = row.disabledBySystem;
        EXPECT_EQ(session->sample(), expected);
        EXPECT_EQ(session->fallbackEligibility(), row.fallback);
        // The session's fallback must match the lifecycle machine's table for the same phase and
        // candidate.
        EXPECT_EQ(session->fallbackEligibility(), KeyboardObservationLifecycleMachine::fallback(row.phase, row.candidate));
        EXPECT_EQ(static_cast<bool>(session->onSampleChanged), row.subscriberKept);
        EXPECT_EQ(session->workGeneration(), generation + row.generationStep);
    }
}

TEST(KeyboardObservationSession, StartWhileStartingOrObservingChangesNothing) {
    Subscriber subscriber;
    auto [session, first] = observing(subscriber);
    first->emit(typed(3));
    const auto generation = session->workGeneration();
    const auto second = std::make_shared<FakeKeyboardInputObserver>();

    // A second start is refused before the new observer is touched: it is not started and not
    // kept. The running observer, the sample and the generation all stay as they were.
    EXPECT_EQ(session->start(second, Candidate::activity), Outcome::alreadyObserving);
    EXPECT_EQ(second->startCount(), 0);
    EXPECT_EQ(second.use_count(), 1);  // not kept
    EXPECT_EQ(session->phase(), Phase::observing);
    EXPECT_EQ(session->lifecycleCandidate(), Candidate::exactCG);
    EXPECT_EQ(session->sample(), typed(3));
    EXPECT_EQ(session->workGeneration(), generation);
    EXPECT_TRUE(first->isRunning());

    // `starting` counts as observing for a start, too.
    const auto pending = KeyboardObservationSession::make();
    KeyboardObservationEnvironmentSignals ungranted{true, false, false, false};
    // These signals leave the exact candidate in the starting phase, which a start treats the same
    // as observing.
    pending->applyLifecycle(Event::startAttempt(true), ungranted);
    ASSERT_EQ(pending->phase(), Phase::starting);
    EXPECT_EQ(pending->start(second, Candidate::exactCG), Outcome::alreadyObserving);
    EXPECT_EQ(second->startCount(), 0);
}

TEST(KeyboardObservationSession, SampleDeliveredInsideStartIsDroppedAndLaterOnesPassOn) {
    const auto session = KeyboardObservationSession::make();
    Subscriber subscriber;
    session->onSampleChanged = subscriber.handler();
    const auto observer = std::make_shared<DeliversWhileStarting>();

    // The sample delivered inside start never reaches the subscriber and is not stored. The
    // session keeps only the cleared sample, now marked available.
    EXPECT_EQ(session->start(observer, Candidate::activity), Outcome::started);
    EXPECT_TRUE(subscriber.received.empty());
    KeyboardObservationSample expected = KeyboardObservationSample::cleared;
    expected.capability = Capability::available;  // unknown becomes available on a start
    EXPECT_EQ(session->sample(), expected);

    observer->handler(typed(2));
    ASSERT_EQ(subscriber.received.size(), 1u);
    EXPECT_EQ(subscriber.received[0], typed(2));
    EXPECT_EQ(session->sample(), typed(2));
}

TEST(KeyboardObservationSession, SamplesOfAnEarlierObserverAreDroppedAfterStop) {
    const auto session = KeyboardObservationSession::make();
    Subscriber subscriber;
    const auto old = std::make_shared<LateDelivery>();
    session->onSampleChanged = subscriber.handler();
    ASSERT_EQ(session->start(old, Candidate::exactCG), Outcome::started);
    // The stop calls the old observer's stop once, but that observer still keeps its handler.
    session->stop();
    EXPECT_EQ(old->stops, 1);

    const auto current = std::make_shared<FakeKeyboardInputObserver>();
    // A stop drops the subscriber, so it has to be installed again before the next start.
    session->onSampleChanged = subscriber.handler();
    ASSERT_EQ(session->start(current, Candidate::activity), Outcome::started);
    old->handler(typed(9));  // still observing, but an older generation
    EXPECT_TRUE(subscriber.received.empty());
    EXPECT_EQ(session->sample().pressCount, 0);

    current->emit(typed(1));
    ASSERT_EQ(subscriber.received.size(), 1u);
    EXPECT_EQ(subscriber.received[0], typed(1));
}

TEST(KeyboardObservationSession, LossesWhileObservingClearAndLabel) {
    struct Row {
        const char* name;
        void (*mark)(KeyboardObservationSession&);
        Phase phase;
        Capability capability;
        bool disabledBySystem;
        bool wasObservingBeforeSecureInput;
    };
    const Row rows[] = {
        {"revoked", [](KeyboardObservationSession& s) { s.markPermissionRevoked(); }, Phase::permissionRevoked,
         Capability::permissionDenied, false, false},
        {"system disabled", [](KeyboardObservationSession& s) { s.markSystemDisabled(); }, Phase::systemDisabled,
         Capability::systemDisabled, true, false},
        {"secure input", [](KeyboardObservationSession& s) { s.markSecureInputActive(); }, Phase::secureInputActive,
         Capability::secureInputActive, false, true},
        {"product off", [](KeyboardObservationSession& s) { s.applyLifecycle(Event::setProductEnabled(false), good); },
         Phase::productDisabled, Capability::permissionDenied, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Subscriber subscriber;
        auto [session, observer] = observing(subscriber);
        observer->emit(typed(4));
        const auto generation = session->workGeneration();

        // Each loss stops the observer once, releases its handler, drops the subscriber, clears
        // the sample to the row's capability and raises the generation by one.
        row.mark(*session);
        EXPECT_EQ(session->phase(), row.phase);
        EXPECT_EQ(observer->stopCount(), 1);
        EXPECT_FALSE(observer->retainsHandler());
        EXPECT_FALSE(session->onSampleChanged);
        KeyboardObservationSample expected = KeyboardObservationSample::cleared;
        expected.capability = row.capability;
        expected.wasDisabledBySystem = row.disabledBySystem;
        EXPECT_EQ(session->sample(), expected);
        EXPECT_EQ(session->fallbackEligibility(), KeyboardObservationLifecycleMachine::fallback(row.phase,
                                                                                                 Candidate::exactCG));
        EXPECT_EQ(session->workGeneration(), generation + 1);
        // Of all the losses, only secure input records that observing was under way.
        EXPECT_EQ(session->wasObservingBeforeSecureInput(), row.wasObservingBeforeSecureInput);
    }
}

TEST(KeyboardObservationSession, MarksDoNothingOutsideObserving) {
    const auto session = KeyboardObservationSession::make();
    // Outside observing, every mark leaves the phase, the generation and the sample untouched.
    session->markSystemDisabled();
    session->markPermissionRevoked();
    session->markSecureInputActive();
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(session->workGeneration(), 0u);
    EXPECT_EQ(session->sample(), KeyboardObservationSample::cleared);

    Subscriber subscriber;
    auto [revoked, observer] = observing(subscriber);
    revoked->markPermissionRevoked();
    const auto generation = revoked->workGeneration();
    revoked->markSystemDisabled();  // no longer observing
    EXPECT_EQ(revoked->phase(), Phase::permissionRevoked);
    EXPECT_EQ(revoked->workGeneration(), generation);
}

TEST(KeyboardObservationSession, SecureInputEndingMayResumeButRestartsNothing) {
    Subscriber subscriber;
    auto [session, observer] = observing(subscriber);
    observer->emit(typed(2));
    session->markSecureInputActive();
    ASSERT_EQ(session->phase(), Phase::secureInputActive);
    EXPECT_TRUE(session->wasObservingBeforeSecureInput());

    // The end of secure input returns to idle, clears the flag and reports that observing may
    // resume. It does not start the observer again: the start count stays at 1.
    const auto transition = session->markSecureInputEnded(good);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(transition.mayResumeObserving);
    EXPECT_EQ(session->sample(), KeyboardObservationSample::cleared);
    EXPECT_EQ(session->fallbackEligibility(), Fallback::none);
    EXPECT_FALSE(session->wasObservingBeforeSecureInput());
    EXPECT_EQ(observer->startCount(), 1);
    EXPECT_FALSE(observer->isRunning());
    EXPECT_EQ(subscriber.received.size(), 1u);

    // Secure input that began while not observing: nothing to resume.
    const auto idle = KeyboardObservationSession::make();
    // Here secure input begins while the session is idle, so the flag is never set and there is
    // nothing to resume.
    idle->applyLifecycle(Event::secureInputBegan(), {true, true, true, false});
    EXPECT_FALSE(idle->markSecureInputEnded(good).mayResumeObserving);
}

TEST(KeyboardObservationSession, StopEndsInIdleAndStopInIdleCallsNoObserver) {
    Subscriber subscriber;
    auto [session, observer] = observing(subscriber);
    observer->emit(typed(1));
    const auto generation = session->workGeneration();
    session->stop();
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(observer->stopCount(), 1);
    EXPECT_EQ(observer.use_count(), 1);
    EXPECT_EQ(session->sample(), KeyboardObservationSample::cleared);
    EXPECT_FALSE(session->onSampleChanged);
    EXPECT_EQ(session->fallbackEligibility(), Fallback::none);
    EXPECT_EQ(session->workGeneration(), generation + 1);

    session->onSampleChanged = subscriber.handler();
    // A stop in idle does not call the observer again and does not raise the generation, but it
    // still drops the subscriber.
    session->stop();
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(observer->stopCount(), 1);
    EXPECT_FALSE(session->onSampleChanged);
    EXPECT_EQ(session->workGeneration(), generation + 1);
}

TEST(KeyboardObservationSession, TeardownEndsInIdleAndKeepsTheRequestAndCandidate) {
    const auto session = KeyboardObservationSession::make();
    const auto activity = std::make_shared<FakeKeyboardInputObserver>();
    ASSERT_EQ(session->start(activity, Candidate::activity), Outcome::started);
    session->stop();
    session->applyLifecycle(Event::startAttempt(true), {true, false, false, false});  // activity: observing
    EXPECT_EQ(session->phase(), Phase::observing);
    session->teardown();
    EXPECT_EQ(session->lifecycleCandidate(), Candidate::activity);

    // The exact candidate asks once; a teardown in between does not make it ask again.
    const auto exact = KeyboardObservationSession::make();
    // For the exact candidate, a start attempt leaves the session in starting and records that
    // access was requested.
    exact->applyLifecycle(Event::startAttempt(true), {true, false, false, false});
    ASSERT_EQ(exact->phase(), Phase::starting);
    ASSERT_TRUE(exact->hasAttemptedAccessRequest());
    exact->teardown();
    EXPECT_EQ(exact->phase(), Phase::idle);
    EXPECT_TRUE(exact->hasAttemptedAccessRequest());
    // Teardown keeps the request flag, so a later start attempt does not offer to ask for access
    // again.
    EXPECT_FALSE(exact->applyLifecycle(Event::startAttempt(true), {true, false, false, false}).mayRequestAccess);

    Subscriber subscriber;
    auto [running, observer] = observing(subscriber);
    running->markSecureInputActive();
    // Teardown from secure input returns to idle, clears the secure-input flag and does not stop
    // the already stopped observer a second time.
    running->teardown();
    EXPECT_EQ(running->phase(), Phase::idle);
    EXPECT_FALSE(running->wasObservingBeforeSecureInput());
    EXPECT_FALSE(running->onSampleChanged);
    EXPECT_EQ(running->fallbackEligibility(), Fallback::none);
    EXPECT_EQ(observer->stopCount(), 1);
}

TEST(KeyboardObservationSession, ObserverHoldsTheSessionOnlyWeakly) {
    Subscriber subscriber;
    auto [session, observer] = observing(subscriber);
    const std::weak_ptr<KeyboardObservationSession> weak = session;
    // Dropping the test's only strong pointer destroys the session, even though the observer still
    // holds its handler.
    session.reset();
    EXPECT_TRUE(weak.expired());  // the observer's handler did not keep it alive
    ASSERT_TRUE(observer->retainsHandler());
    observer->emit(typed(1));  // a late callback after the session is gone does nothing
    EXPECT_TRUE(subscriber.received.empty());
}

TEST(KeyboardObservationSession, SubscriberMayStopTheSessionFromItsCallback) {
    const auto session = KeyboardObservationSession::make();
    const auto observer = std::make_shared<FakeKeyboardInputObserver>();
    int calls = 0;
    // The subscriber tears down the session from inside its own callback. The sample it received
    // stays valid after the session clears its own.
    session->onSampleChanged = [&calls, &session](const KeyboardObservationSample& sample) {
        ++calls;
        session->teardown();
        EXPECT_EQ(sample.pressCount, 5);  // the argument outlives the clear
    };
    ASSERT_EQ(session->start(observer, Candidate::exactCG), Outcome::started);
    observer->emit(typed(5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(observer->isRunning());
    // After the teardown the observer is no longer running, so this emit never reaches the
    // subscriber.
    observer->emit(typed(6));
    EXPECT_EQ(calls, 1);
}

TEST(KeyboardObservationSession, WorkTokenIsValidOnlyForTheCurrentObservingGeneration) {
    const auto session = KeyboardObservationSession::make();
    // A token is valid only when its generation is the current one and the session is observing.
    EXPECT_FALSE(session->isValid({session->workGeneration()}));  // idle
    Subscriber subscriber;
    auto [running, observer] = observing(subscriber);
    const KeyboardObservationWorkToken token{running->workGeneration()};
    EXPECT_TRUE(running->isValid(token));
    EXPECT_FALSE(running->isValid({token.generation + 1}));
    running->markSecureInputActive();
    EXPECT_FALSE(running->isValid(token));
    EXPECT_FALSE(running->isValid({running->workGeneration()}));  // current, but not observing
}

TEST(KeyboardObservationSession, WithoutAnObserverAStartFailsAsSystemDisabled) {
    const auto session = KeyboardObservationSession::make();
    // A null observer makes the start fail as systemDisabled. For the activity candidate the
    // fallback is then autoplay only.
    EXPECT_EQ(session->start(nullptr, Candidate::activity), Outcome::systemDisabled);
    EXPECT_EQ(session->phase(), Phase::systemDisabled);
    EXPECT_EQ(session->fallbackEligibility(), Fallback::autoplay);
}

TEST(KeyboardObservationHost, SharedSessionTearsDownToIdleWithoutObserverOrSubscriber) {
    // Every call returns the same session object. The test ends with a teardown that leaves it
    // idle, with no observer or subscriber.
    auto& session = KeyboardObservationHost::session();
    EXPECT_EQ(&session, &KeyboardObservationHost::session());
    const auto observer = std::make_shared<FakeKeyboardInputObserver>();
    Subscriber subscriber;
    session.onSampleChanged = subscriber.handler();
    ASSERT_EQ(session.start(observer, Candidate::exactCG), Outcome::started);
    observer->emit(typed(1));
    EXPECT_EQ(subscriber.received.size(), 1u);

    session.teardown();
    EXPECT_EQ(session.phase(), Phase::idle);
    EXPECT_FALSE(observer->isRunning());
    EXPECT_EQ(observer->stopCount(), 1);
    EXPECT_EQ(observer.use_count(), 1);
    EXPECT_FALSE(session.onSampleChanged);
    observer->emit(typed(2));
    EXPECT_EQ(subscriber.received.size(), 1u);
}
