// The listen-only observer over a fake key source, fake probes and scripted timers.

#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"

#include "Keyboard/KeyboardObservationSeam.h"
#include "ScopedTestApplication.h"

#include "KeyboardObserverTestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <variant>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Outcome = KeyboardObservationStartOutcome;
using Capability = KeyboardObservationCapability;
using Phase = KeyboardSemanticInputPhase;

// Grants listen access once it was asked for.
class GrantingAccessProbe final : public KeyboardObservationAccessProbing {
public:
    bool granted = false;
    int requests = 0;
    bool preflightListenAccessGranted() override { return granted; }
    bool requestListenAccess() override {
        ++requests;
        granted = true;
        return true;
    }
};

// What an observer handed out, in order.
struct Timeline {
    std::vector<std::variant<KeyboardSemanticInputEvent, KeyboardObservationSample>> entries;

    KeyboardObservationSampleHandler samples() {
        return [this](const KeyboardObservationSample& sample) { entries.emplace_back(sample); };
    }
    CGListenOnlyKeyboardObserver::SemanticInputHandler events() {
        return [this](const KeyboardSemanticInputEvent& event) { entries.emplace_back(event); };
    }
    std::vector<KeyboardObservationSample> allSamples() const {
        std::vector<KeyboardObservationSample> found;
        for (const auto& entry : entries) {
            if (const auto* sample = std::get_if<KeyboardObservationSample>(&entry)) found.push_back(*sample);
        }
        return found;
    }
    std::vector<KeyboardSemanticInputEvent> allEvents() const {
        std::vector<KeyboardSemanticInputEvent> found;
        for (const auto& entry : entries) {
            if (const auto* event = std::get_if<KeyboardSemanticInputEvent>(&entry)) found.push_back(*event);
        }
        return found;
    }
    // "E:down:a S:1/0 …": the order of events and samples, with the samples' press and release counts.
    std::string shape() const {
        std::string text;
        for (const auto& entry : entries) {
            if (!text.empty()) text += ' ';
            if (const auto* event = std::get_if<KeyboardSemanticInputEvent>(&entry)) {
                static const char* phases[] = {"down", "up", "repeat", "modifier"};
                text += std::string("E:") + phases[static_cast<int>(event->phase)] + ":" +
                        (event->keyID ? event->keyID->rawValue : "-");
            } else {
                const auto& sample = std::get<KeyboardObservationSample>(entry);
                text += "S:" + std::to_string(sample.pressCount) + "/" + std::to_string(sample.releaseCount);
            }
        }
        return text;
    }
};

struct ListenOnlyFixture {
    ScriptedKeyboardObserverWorld world;
    std::shared_ptr<FakeKeyboardObservationAccessProbe> access =
        std::make_shared<FakeKeyboardObservationAccessProbe>(true, true);
    std::shared_ptr<FakeKeyboardObservationSecureInputProbe> secure =
        std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);

    std::unique_ptr<CGListenOnlyKeyboardObserver> make() {
        auto observer = std::make_unique<CGListenOnlyKeyboardObserver>(world.environment());
        observer->accessProbe = access;
        observer->secureInputProbe = secure;
        return observer;
    }
};

}  // namespace

TEST(CGListenOnlyKeyboardObserver, StartOutcomesComeInOrderAndAFailedStartKeepsNoHandler) {
    struct Case {
        const char* name;
        bool product;
        bool secure;
        bool preflight;
        bool allowRequest;
        bool sourceAvailable;
        Outcome expected;
    };
    const Case cases[] = {
        {"everything fine", true, false, true, false, true, Outcome::started},
        {"product off wins over everything", false, true, false, false, false, Outcome::productDisabled},
        {"secure input before access", true, true, false, false, false, Outcome::secureInputActive},
        {"no access, no asking", true, false, false, false, true, Outcome::permissionUnavailable},
        {"asked and refused", true, false, false, true, true, Outcome::permissionUnavailable},
        {"no key source", true, false, true, false, false, Outcome::permissionUnavailable},
    };
    for (const Case& c : cases) {
        ListenOnlyFixture fixture;
        fixture.access->preflightGranted = c.preflight;
        fixture.access->requestGranted = false;
        fixture.secure->enabled = c.secure;
        fixture.world.source->available = c.sourceAvailable;
        auto observer = fixture.make();
        observer->productObservationEnabled = c.product;
        observer->allowListenAccessRequest = c.allowRequest;
        int delivered = 0;
        EXPECT_EQ(observer->start([&](const KeyboardObservationSample&) { ++delivered; }), c.expected) << c.name;
        const bool started = c.expected == Outcome::started;
        EXPECT_EQ(observer->isRunning(), started) << c.name;
        EXPECT_EQ(fixture.world.source->listenerCount(), started ? 1 : 0) << c.name;
        EXPECT_EQ(fixture.world.timers->activeCount(), started ? 1 : 0) << c.name;
        fixture.world.source->tap(LinuxKey::a);
        EXPECT_EQ(delivered, started ? 2 : 0) << c.name;
        // The probes are asked only as far as the order goes.
        if (!c.product) {
            EXPECT_EQ(fixture.secure->callCount(), 0) << c.name;
        }
        if (c.secure) {
            EXPECT_EQ(fixture.access->preflightCallCount(), 0) << c.name;
        }
        EXPECT_EQ(fixture.access->requestCallCount(), c.allowRequest && !c.preflight && !c.secure ? 1 : 0) << c.name;
    }

    // A running observer stays as it was, with its first handler.
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline first;
    Timeline second;
    ASSERT_EQ(observer->start(first.samples()), Outcome::started);
    fixture.world.source->press(LinuxKey::a);
    fixture.secure->enabled = true;  // not asked again while running
    EXPECT_EQ(observer->start(second.samples()), Outcome::alreadyObserving);
    fixture.world.source->release(LinuxKey::a);
    EXPECT_EQ(first.shape(), "S:1/0 S:1/1");
    EXPECT_TRUE(second.entries.empty());
    EXPECT_EQ(fixture.world.source->listenerCount(), 1);
}

TEST(CGListenOnlyKeyboardObserver, ListenAccessIsRequestedOncePerProcessAcrossObservers) {
    ListenOnlyFixture fixture;
    fixture.access->preflightGranted = false;
    fixture.access->requestGranted = false;

    auto notAllowed = fixture.make();
    EXPECT_EQ(notAllowed->start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_EQ(fixture.access->requestCallCount(), 0);
    EXPECT_FALSE(fixture.world.accessRequests->hasAttemptedListenAccessRequest);

    auto first = fixture.make();
    first->allowListenAccessRequest = true;
    EXPECT_EQ(first->start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_EQ(fixture.access->requestCallCount(), 1);
    EXPECT_TRUE(fixture.world.accessRequests->hasAttemptedListenAccessRequest);

    // Another observer of the same process, and the first one again: refused without asking.
    auto second = fixture.make();
    second->allowListenAccessRequest = true;
    EXPECT_EQ(second->start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_EQ(first->start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_EQ(fixture.access->requestCallCount(), 1);

    // A request that grants: the access is checked again, and the observer starts.
    ListenOnlyFixture granting;
    auto probe = std::make_shared<GrantingAccessProbe>();
    auto observer = granting.make();
    observer->accessProbe = probe;
    observer->allowListenAccessRequest = true;
    EXPECT_EQ(observer->start([](const auto&) {}), Outcome::started);
    EXPECT_EQ(probe->requests, 1);
}

TEST(CGListenOnlyKeyboardObserver, EachEdgeGivesItsSemanticEventFirstThenItsSample) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline timeline;
    observer->onSemanticInput = timeline.events();
    observer->semanticGeneration = KeyboardSemanticInputGeneration{7};
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);

    fixture.world.source->press(LinuxKey::a);
    fixture.world.timers->advance(0.08);
    fixture.world.source->release(LinuxKey::a);
    fixture.world.timers->advance(0.2);
    fixture.world.source->tap(LinuxKey::enter);
    EXPECT_EQ(timeline.shape(), "E:down:a S:1/0 E:up:a S:1/1 E:down:return S:2/1 E:up:return S:2/2");

    const auto events = timeline.allEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (KeyboardSemanticInputEvent{100.0, KeyboardKeyID::a, Phase::down, KeyboardKeyRole::character,
                                                     std::nullopt, KeyboardSemanticInputSourceMode::exact,
                                                     KeyboardSemanticInputGeneration{7}}));
    EXPECT_DOUBLE_EQ(events[1].monotonicTimestamp, 100.08);
    EXPECT_EQ(events[2].role, KeyboardKeyRole::return_);
    EXPECT_EQ(events[2].keyID, KeyboardKeyID::return_);

    const auto samples = timeline.allSamples();
    const KeyboardObservationSample& last = samples.back();
    EXPECT_EQ(last.eventCount, 4);
    EXPECT_EQ(last.capability, Capability::available);
    EXPECT_TRUE(last.hasOpaqueKeyIdentity);
    EXPECT_EQ(last.cadenceBuckets.from50to150ms, 1);    // a down to a up
    EXPECT_EQ(last.cadenceBuckets.from150to400ms, 1);   // a up to return down
    EXPECT_EQ(last.cadenceBuckets.under50ms, 1);        // return down to return up
}

TEST(CGListenOnlyKeyboardObserver, AHeldKeyGivesDownRepeatsAndUpEachWithASample) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline timeline;
    observer->onSemanticInput = timeline.events();
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);
    for (int i = 0; i < 3; ++i) fixture.world.source->press(LinuxKey::a);
    fixture.world.source->release(LinuxKey::a);
    EXPECT_EQ(timeline.shape(), "E:down:a S:1/0 E:repeat:a S:2/0 E:repeat:a S:3/0 E:up:a S:3/1");
}

TEST(CGListenOnlyKeyboardObserver, AKeyTheStageDoesNotKnowGivesAnEventOnlyThroughTheRemap) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline timeline;
    observer->onSemanticInput = timeline.events();
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);

    // Without a remap: the sample only.
    fixture.world.source->tap(LinuxKey::f1);
    EXPECT_EQ(timeline.shape(), "S:1/0 S:1/1");

    // With one: asked with the key's physical code; what it names becomes a character key.
    std::vector<std::uint16_t> asked;
    observer->remapUnsupportedPhysicalKey = [&](std::uint16_t code) -> std::optional<KeyboardKeyID> {
        asked.push_back(code);
        return code == 122 ? std::optional<KeyboardKeyID>(KeyboardKeyID("f1")) : std::nullopt;
    };
    timeline.entries.clear();
    fixture.world.source->tap(LinuxKey::f1);
    EXPECT_EQ(timeline.shape(), "E:down:f1 S:2/1 E:up:f1 S:2/2");
    EXPECT_EQ(timeline.allEvents()[0].role, KeyboardKeyRole::character);
    EXPECT_EQ(timeline.allEvents()[0].sourceMode, KeyboardSemanticInputSourceMode::exact);
    EXPECT_EQ(asked, (std::vector<std::uint16_t>{122, 122}));

    // A key outside the physical table is not offered to the remap; a mapped key never is.
    timeline.entries.clear();
    fixture.world.source->tap(LinuxKey::unknown);
    fixture.world.source->tap(LinuxKey::a);
    EXPECT_EQ(timeline.shape(), "S:3/2 S:3/3 E:down:a S:4/3 E:up:a S:4/4");
    EXPECT_EQ(asked.size(), 2u);

    // No events at all, and no remap, while nobody wants events.
    observer->onSemanticInput = nullptr;
    timeline.entries.clear();
    fixture.world.source->tap(LinuxKey::f1);
    fixture.world.source->tap(LinuxKey::a);
    EXPECT_EQ(timeline.shape(), "S:5/4 S:5/5 S:6/5 S:6/6");
    EXPECT_EQ(asked.size(), 2u);
}

TEST(CGListenOnlyKeyboardObserver, AModifierAloneGivesNeitherEventNorSample) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline timeline;
    observer->onSemanticInput = timeline.events();
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);
    for (const std::uint32_t modifier : {LinuxKey::leftShift, LinuxKey::leftControl, LinuxKey::leftAlt,
                                         LinuxKey::leftSuper, LinuxKey::capsLock}) {
        fixture.world.source->tap(modifier);
    }
    EXPECT_TRUE(timeline.entries.empty());
    // Shift held over a key: only the key.
    fixture.world.source->press(LinuxKey::leftShift);
    fixture.world.source->tap(LinuxKey::a);
    fixture.world.source->release(LinuxKey::leftShift);
    EXPECT_EQ(timeline.shape(), "E:down:a S:1/0 E:up:a S:1/1");
}

TEST(CGListenOnlyKeyboardObserver, ALostKeySourceDeliversOneSystemDisabledSampleAndStops) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    Timeline timeline;
    int systemDisabled = 0;
    int otherCallbacks = 0;
    observer->onSystemDisabled = [&] { ++systemDisabled; };
    observer->onPermissionRevoked = [&] { ++otherCallbacks; };
    observer->onSecureInputActive = [&] { ++otherCallbacks; };
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);
    fixture.world.source->tap(LinuxKey::a);
    fixture.world.source->loseSource();
    fixture.world.source->tap(LinuxKey::a);
    fixture.world.timers->advance(2);

    const auto samples = timeline.allSamples();
    ASSERT_EQ(samples.size(), 3u);
    KeyboardObservationSample expected = KeyboardObservationSample::cleared;
    expected.capability = Capability::systemDisabled;
    expected.wasDisabledBySystem = true;
    EXPECT_EQ(samples.back(), expected);
    EXPECT_EQ(systemDisabled, 1);
    EXPECT_EQ(otherCallbacks, 0);
    EXPECT_FALSE(observer->isRunning());
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);
    EXPECT_EQ(fixture.world.source->listenerCount(), 0);

    // It can start again; the owner sets the callbacks again first.
    EXPECT_FALSE(observer->onSystemDisabled);
    EXPECT_EQ(observer->start(timeline.samples()), Outcome::started);
}

TEST(CGListenOnlyKeyboardObserver, SecureInputOrLostAccessStopsItWithinHalfASecondWithOneCallback) {
    struct Case {
        const char* name;
        bool secure;
        bool accessLost;
        int expectedSecure;
        int expectedRevoked;
    };
    const Case cases[] = {
        {"secure input", true, false, 1, 0},
        {"access withdrawn", false, true, 0, 1},
        {"both: secure input first", true, true, 1, 0},
    };
    for (const Case& c : cases) {
        ListenOnlyFixture fixture;
        auto observer = fixture.make();
        Timeline timeline;
        int secure = 0;
        int revoked = 0;
        int systemDisabled = 0;
        observer->onSecureInputActive = [&] { ++secure; };
        observer->onPermissionRevoked = [&] { ++revoked; };
        observer->onSystemDisabled = [&] { ++systemDisabled; };
        ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);
        EXPECT_DOUBLE_EQ(fixture.world.timers->activeInterval(), 0.5) << c.name;
        fixture.world.timers->advance(1.0);  // all is well: nothing happens
        EXPECT_TRUE(observer->isRunning()) << c.name;

        fixture.secure->enabled = c.secure;
        fixture.access->preflightGranted = !c.accessLost;
        fixture.world.timers->advance(0.5);
        EXPECT_FALSE(observer->isRunning()) << c.name;
        fixture.world.timers->advance(2);
        fixture.world.source->tap(LinuxKey::a);
        EXPECT_EQ(secure, c.expectedSecure) << c.name;
        EXPECT_EQ(revoked, c.expectedRevoked) << c.name;
        EXPECT_EQ(systemDisabled, 0) << c.name;
        EXPECT_TRUE(timeline.entries.empty()) << c.name;  // no last sample on these paths
        EXPECT_EQ(fixture.world.source->listenerCount(), 0) << c.name;
        EXPECT_EQ(fixture.world.timers->activeCount(), 0) << c.name;
    }
}

TEST(CGListenOnlyKeyboardObserver, StopDropsEverythingAndASecondStopDoesNothing) {
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    // Stopping one that never ran keeps what the owner set.
    observer->onSystemDisabled = [] {};
    observer->stop();
    EXPECT_TRUE(observer->onSystemDisabled);

    Timeline timeline;
    int systemDisabled = 0;
    observer->onSemanticInput = timeline.events();
    observer->remapUnsupportedPhysicalKey = [](std::uint16_t) { return std::optional<KeyboardKeyID>(); };
    observer->onSystemDisabled = [&] { ++systemDisabled; };
    observer->onPermissionRevoked = [] {};
    observer->onSecureInputActive = [] {};
    ASSERT_EQ(observer->start(timeline.samples()), Outcome::started);
    fixture.world.source->tap(LinuxKey::a);
    observer->stop();
    EXPECT_FALSE(observer->onSemanticInput);
    EXPECT_FALSE(observer->remapUnsupportedPhysicalKey);
    EXPECT_FALSE(observer->onSystemDisabled);
    EXPECT_FALSE(observer->onPermissionRevoked);
    EXPECT_FALSE(observer->onSecureInputActive);
    EXPECT_EQ(fixture.world.source->listenerCount(), 0);
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);
    observer->stop();
    EXPECT_FALSE(observer->isRunning());

    // Counts start over with the next start.
    Timeline again;
    ASSERT_EQ(observer->start(again.samples()), Outcome::started);
    fixture.world.source->tap(LinuxKey::a);
    EXPECT_EQ(again.shape(), "S:1/0 S:1/1");
    fixture.world.source->loseSource();
    EXPECT_EQ(systemDisabled, 0);  // dropped by the stop
}

TEST(CGListenOnlyKeyboardObserver, AnObserverDestroyedWithoutStopDetachesAndCallsNothing) {
    ListenOnlyFixture fixture;
    int calls = 0;
    {
        auto observer = fixture.make();
        observer->onSemanticInput = [&](const auto&) { ++calls; };
        observer->onSystemDisabled = [&] { ++calls; };
        observer->onSecureInputActive = [&] { ++calls; };
        ASSERT_EQ(observer->start([&](const auto&) { ++calls; }), Outcome::started);
        fixture.world.source->tap(LinuxKey::a);
        EXPECT_EQ(calls, 4);
    }
    EXPECT_EQ(fixture.world.source->listenerCount(), 0);
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);
    fixture.secure->enabled = true;
    fixture.world.source->tap(LinuxKey::a);
    fixture.world.timers->advance(1);
    fixture.world.source->loseSource();
    EXPECT_EQ(calls, 4);
}

TEST(CGListenOnlyKeyboardObserver, ReceiversMayStopOrDestroyTheObserverWhileBeingCalled) {
    // Destroyed by the semantic event's receiver: the edge's sample goes nowhere.
    {
        ListenOnlyFixture fixture;
        auto observer = fixture.make();
        int samples = 0;
        int events = 0;
        observer->onSemanticInput = [&](const auto&) {
            ++events;
            observer.reset();
        };
        ASSERT_EQ(observer->start([&](const auto&) { ++samples; }), Outcome::started);
        fixture.world.source->tap(LinuxKey::a);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(samples, 0);
        EXPECT_EQ(fixture.world.source->listenerCount(), 0);
    }
    // Stopped by the sample's receiver, through the shared session it feeds.
    {
        ListenOnlyFixture fixture;
        auto session = KeyboardObservationSession::make();
        std::shared_ptr<CGListenOnlyKeyboardObserver> observer = fixture.make();
        std::vector<std::int64_t> seen;
        session->onSampleChanged = [&](const KeyboardObservationSample& sample) {
            seen.push_back(sample.eventCount);
            if (sample.eventCount == 2) session->stop();
        };
        ASSERT_EQ(session->start(observer, KeyboardObservationLifecycleCandidate::exactCG), Outcome::started);
        EXPECT_EQ(session->phase(), KeyboardObservationPhase::observing);
        observer.reset();  // the session holds it alone now
        fixture.world.source->tap(LinuxKey::a);
        fixture.world.source->tap(LinuxKey::a);
        EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
        EXPECT_EQ(session->phase(), KeyboardObservationPhase::idle);
        EXPECT_EQ(fixture.world.source->listenerCount(), 0);
    }
    // Destroyed by the lifecycle callback.
    {
        ListenOnlyFixture fixture;
        auto observer = fixture.make();
        int secure = 0;
        observer->onSecureInputActive = [&] {
            ++secure;
            observer.reset();
        };
        ASSERT_EQ(observer->start([](const auto&) {}), Outcome::started);
        fixture.secure->enabled = true;
        fixture.world.timers->advance(2);
        EXPECT_EQ(secure, 1);
        EXPECT_EQ(observer, nullptr);
    }
}

TEST(CGListenOnlyKeyboardObserver, EdgesFromAnotherThreadAreHandledOnTheMainThread) {
    ScopedTestApplication app;
    ListenOnlyFixture fixture;
    auto observer = fixture.make();
    std::vector<bool> onMain;
    observer->onSemanticInput = [&](const auto&) { onMain.push_back(QThread::currentThread() == qApp->thread()); };
    ASSERT_EQ(observer->start([&](const auto&) { onMain.push_back(QThread::currentThread() == qApp->thread()); }),
              Outcome::started);
    std::thread([&] { fixture.world.source->tap(LinuxKey::a); }).join();
    EXPECT_TRUE(onMain.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true, true}));

    // Queued edges of an observer that went are dropped.
    std::thread([&] { fixture.world.source->tap(LinuxKey::a); }).join();
    observer.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(onMain.size(), 4u);
}
