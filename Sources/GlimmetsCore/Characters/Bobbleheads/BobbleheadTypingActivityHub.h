#pragma once

#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardObservationSeam.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class VodizadaBobbleheadModel;

// One keyboard observation shared by every bobblehead that reacts to typing. Models register with
// `track` and leave with `untrack`; the hub holds them weakly (a model that goes away is dropped and
// never called), observes while at least one is left and stops when the last one goes. Each new
// sample's rise in key presses becomes a typing intensity that every registered model receives (a model
// whose switch is off declines it). Only the species whose head comes off registers; other toys are
// ignored.
//
// A start that fails, and an interruption the observer reports, are retried no sooner than the retry
// interval later, on a later `track` or `untrack` (the hub has no timer of its own). The hub sees press
// counts only: no key, code or text ever reaches it. Main thread only.
class BobbleheadTypingActivityHub {
public:
    using ObserverFactory = std::function<std::shared_ptr<KeyboardInputObserving>()>;
    using Clock = std::function<double()>;
    // Told the outcome of every start attempt.
    using StartReport = std::function<void(KeyboardObservationStartOutcome)>;

    // `makeObserver` makes a fresh observer for each start attempt; `clock` reads monotonic seconds.
    BobbleheadTypingActivityHub(ObserverFactory makeObserver, Clock clock, double retryInterval,
                                StartReport reportStart = nullptr);
    ~BobbleheadTypingActivityHub();
    BobbleheadTypingActivityHub(const BobbleheadTypingActivityHub&) = delete;
    BobbleheadTypingActivityHub& operator=(const BobbleheadTypingActivityHub&) = delete;

    bool isObserving() const { return session_->phase() == KeyboardObservationPhase::observing; }
    const KeyboardObservationSession& session() const { return *session_; }
    // The outcome of the latest start attempt; none before the first.
    std::optional<KeyboardObservationStartOutcome> lastStartOutcome() const { return lastStartOutcome_; }
    // Registered models that still exist.
    std::size_t trackedCount() const;
    bool isTracking(const VodizadaBobbleheadModel& model) const;

    // Registers (or registers again) a model of the head-pop species and observes if it does not yet.
    // Registering a model that is already registered allocates nothing.
    void track(VodizadaBobbleheadModel& model);
    void untrack(const VodizadaBobbleheadModel& model);
    // The observer stopped because typing became private (secure input): observation stops and waits
    // the retry interval before it starts again.
    void noteObservationInterrupted();

private:
    struct Client {
        std::weak_ptr<const void> lifetime;
        VodizadaBobbleheadModel* model = nullptr;  // valid while `lifetime` has not expired
    };

    std::vector<Client>::iterator find(const VodizadaBobbleheadModel& model);
    void refresh();
    void stopObserving();
    void handle(const KeyboardObservationSample& sample);

    ObserverFactory makeObserver_;
    Clock clock_;
    double retryInterval_;
    StartReport reportStart_;
    std::shared_ptr<KeyboardObservationSession> session_;
    std::vector<Client> clients_;
    std::int64_t lastPressCount_ = 0;
    bool hasBaseline_ = false;
    double lastStartAttempt_;
    std::optional<KeyboardObservationStartOutcome> lastStartOutcome_;
    // Held weakly by the sample handler, so that a late sample after the hub is gone is dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace glimmets
