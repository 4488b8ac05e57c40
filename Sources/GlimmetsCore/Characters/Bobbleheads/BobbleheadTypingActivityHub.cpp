/*
 * Keeps one keyboard observation session running while any registered model still exists, and
 * turns rises in its press count into typing stimuli for those models. `track` and `untrack` edit
 * the client list and then call `refresh`, which drops expired clients, stops the session when
 * none are left, and otherwise starts it if it is not already starting or observing and the retry
 * interval has passed since the last attempt. Samples reach `handle` through the session's
 * callback. `stopObserving` resets the press baseline and the retry clock;
 * `noteObservationInterrupted` then stamps the clock so the next start waits a full interval.
 */
#include "BobbleheadTypingActivityHub.h"

#include "BobbleheadReactiveInput.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "VodizadaBobbleheadModel.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace glimmets {

namespace {

// The same owner: the model's lifetime token, never its address.
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    // Two weak pointers share an owner when neither orders before the other; this compares control
    // blocks and still works after expiry, where `lock()` would give null.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

BobbleheadTypingActivityHub::BobbleheadTypingActivityHub(ObserverFactory makeObserver, Clock clock,
                                                         double retryInterval, StartReport reportStart)
    : makeObserver_(std::move(makeObserver)),
      clock_(std::move(clock)),
      retryInterval_(retryInterval),
      reportStart_(std::move(reportStart)),
      session_(KeyboardObservationSession::make()),
      lastStartAttempt_(-std::numeric_limits<double>::infinity()) {}

// Stopping clears the session's handler, which holds a raw `this`.
BobbleheadTypingActivityHub::~BobbleheadTypingActivityHub() { stopObserving(); }

std::size_t BobbleheadTypingActivityHub::trackedCount() const {
    // Expired entries stay in the list until the next `refresh`, so only live ones are counted.
    return static_cast<std::size_t>(
        std::count_if(clients_.begin(), clients_.end(), [](const Client& c) { return !c.lifetime.expired(); }));
}

bool BobbleheadTypingActivityHub::isTracking(const VodizadaBobbleheadModel& model) const {
    const std::weak_ptr<const void> lifetime = model.lifetime();
    return std::any_of(clients_.begin(), clients_.end(),
                       [&](const Client& c) { return !c.lifetime.expired() && sameOwner(c.lifetime, lifetime); });
}

std::vector<BobbleheadTypingActivityHub::Client>::iterator BobbleheadTypingActivityHub::find(
    const VodizadaBobbleheadModel& model) {
    const std::weak_ptr<const void> lifetime = model.lifetime();
    return std::find_if(clients_.begin(), clients_.end(),
                        [&](const Client& c) { return sameOwner(c.lifetime, lifetime); });
}

void BobbleheadTypingActivityHub::track(VodizadaBobbleheadModel& model) {
    // Other species return here without touching the list or calling `refresh`.
    if (model.definition().speciesID != TinyKaijuBobbleheadIdentity::vodizadaSpeciesID) return;
    if (auto found = find(model); found != clients_.end()) {
        // Same lifetime owner: the entry is reused and only its pointer replaced, so
        // re-registering allocates nothing.
        found->model = &model;
    } else {
        clients_.push_back(Client{model.lifetime(), &model});
    }
    // `refresh` runs even on re-registration, which makes any `track` a chance to retry a failed
    // start.
    refresh();
}

void BobbleheadTypingActivityHub::untrack(const VodizadaBobbleheadModel& model) {
    // Untracking an unknown model changes nothing, but `refresh` still runs and may stop or retry.
    if (auto found = find(model); found != clients_.end()) clients_.erase(found);
    refresh();
}

void BobbleheadTypingActivityHub::refresh() {
    // Purging first lets a list holding only expired entries count as empty.
    std::erase_if(clients_, [](const Client& c) { return c.lifetime.expired(); });
    if (clients_.empty()) {
        stopObserving();
        return;
    }
    const KeyboardObservationPhase phase = session_->phase();
    if (phase == KeyboardObservationPhase::starting || phase == KeyboardObservationPhase::observing) return;
    const double now = clock_();
    // Example: with a 5 s interval and the last attempt at 10 s, a refresh at 13 s returns here;
    // one at 15 s or later tries again.
    if (now - lastStartAttempt_ < retryInterval_) return;

    // Stamped before the attempt, so a failed start also waits a full interval.
    lastStartAttempt_ = now;
    std::shared_ptr<KeyboardInputObserving> observer = makeObserver_ ? makeObserver_() : nullptr;
    // The handler holds `alive_` weakly; once the hub is destroyed the pointer expires and a late
    // sample is dropped before `this` is used.
    const std::weak_ptr<int> alive = alive_;
    session_->onSampleChanged = [this, alive](const KeyboardObservationSample& sample) {
        if (alive.expired()) return;
        handle(sample);
    };
    const KeyboardObservationStartOutcome outcome =
        session_->start(std::move(observer), KeyboardObservationLifecycleCandidate::activity);
    // A session that did not start keeps no handler that points back at the hub.
    if (outcome != KeyboardObservationStartOutcome::started) session_->onSampleChanged = nullptr;
    lastStartOutcome_ = outcome;
    if (reportStart_) reportStart_(outcome);
}

void BobbleheadTypingActivityHub::stopObserving() {
    if (session_->phase() != KeyboardObservationPhase::idle) session_->stop();
    session_->onSampleChanged = nullptr;
    // The next session's first sample only sets a baseline instead of counting everything pressed
    // before it.
    hasBaseline_ = false;
    lastPressCount_ = 0;
    lastStartAttempt_ = -std::numeric_limits<double>::infinity();
}

void BobbleheadTypingActivityHub::noteObservationInterrupted() {
    stopObserving();
    // Overrides the minus-infinity reset from `stopObserving`, so the next start waits the retry
    // interval.
    lastStartAttempt_ = clock_();
}

void BobbleheadTypingActivityHub::handle(const KeyboardObservationSample& sample) {
    // Only counts from an observer that never knew which key it heard.
    if (sample.capability != KeyboardObservationCapability::available || sample.hasOpaqueKeyIdentity) return;
    // The first sample only sets the baseline, so a large starting count produces no burst of
    // typing.
    if (!hasBaseline_) {
        lastPressCount_ = sample.pressCount;
        hasBaseline_ = true;
        return;
    }
    if (sample.pressCount < lastPressCount_) {
        // The observer's count started over.
        lastPressCount_ = sample.pressCount;
        return;
    }
    // Example: a baseline of 10 and a sample of 13 give a delta of 3, sent as 3 presses.
    const std::int64_t delta = sample.pressCount - lastPressCount_;
    lastPressCount_ = sample.pressCount;
    if (delta == 0) return;
    // A delta larger than `int` can hold is capped at `INT_MAX`.
    const int presses = static_cast<int>(std::min<std::int64_t>(delta, std::numeric_limits<int>::max()));
    const BobbleheadReactiveStimulus stimulus =
        BobbleheadReactiveStimulus::typing(BobbleheadTypingIntensity::intensity(presses));
    // By index: a model's answer never changes the list, but a stale entry is skipped.
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        // Expired entries are skipped here, never erased; erasing happens only in `refresh`.
        if (clients_[i].lifetime.expired()) continue;
        clients_[i].model->receiveReactiveStimulus(stimulus);
    }
}

}  // namespace glimmets
