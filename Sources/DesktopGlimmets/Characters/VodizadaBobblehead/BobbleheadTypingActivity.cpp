/*
 * Builds the typing-activity hub shared by the bobbleheads. `makeHub` fills in a default log and
 * clock and gives the hub a factory that makes a fresh keyboard activity observer for each start.
 * It also gives the hub a report callback that logs only the first failed start. `hub()` makes the
 * application's instance through `makeHub`, releases it from its owner and never deletes it.
 */
#include "BobbleheadTypingActivity.h"

#include "Foundation/Log.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"

#include <string>
#include <utility>

namespace glimmets::BobbleheadTypingActivity {

BobbleheadTypingActivityHub& hub() {
    // Never destroyed: the toys untrack themselves as they are put away.
    static BobbleheadTypingActivityHub* const shared = makeHub().release();
    return *shared;
}

std::unique_ptr<BobbleheadTypingActivityHub> makeHub(Setup setup) {
    const KeyboardObserverEnvironment observation = setup.observation.completed();
    auto log = setup.log ? std::move(setup.log)
                         : std::function<void(std::string_view)>(
                               [](std::string_view message) { logLine("VodizadaBobblehead", message); });
    // With no clock given, the hub reads the system uptime from the pointer source.
    auto clock = setup.clock ? std::move(setup.clock) : std::function<double()>(&GlimmetPointerSource::systemUptime);

    // The factory needs the hub it feeds; the hub owns the factory, so it is reached through a slot
    // filled right after.
    auto slot = std::make_shared<BobbleheadTypingActivityHub*>(nullptr);
    // The observer's secure-input callback reads the hub through the shared slot. Until the slot
    // is filled, that callback does nothing.
    auto makeObserver = [observation, slot, prepare = std::move(setup.prepareObserver)] {
        auto observer = std::make_shared<CGEventSourceActivityKeyboardObserver>(observation);
        observer->onSecureInputActive = [slot] {
            if (*slot) (*slot)->noteObservationInterrupted();
        };
        if (prepare) prepare(*observer);
        return std::shared_ptr<KeyboardInputObserving>(std::move(observer));
    };
    auto logged = std::make_shared<bool>(false);
    // `logged` is shared by every copy of this callback, so at most one line is logged for the
    // whole hub. A successful start neither logs nor resets the flag.
    auto report = [log = std::move(log), logged](KeyboardObservationStartOutcome outcome) {
        if (outcome == KeyboardObservationStartOutcome::started || *logged) return;
        *logged = true;
        log("typing observation for bobbleheads unavailable (" + std::string(toString(outcome)) +
            "); retried at most once a second");
    };
    auto made = std::make_unique<BobbleheadTypingActivityHub>(std::move(makeObserver), std::move(clock), retryInterval,
                                                              std::move(report));
    *slot = made.get();
    return made;
}

}  // namespace glimmets::BobbleheadTypingActivity
