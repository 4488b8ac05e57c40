#pragma once

#include "Characters/Bobbleheads/BobbleheadTypingActivityHub.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <functional>
#include <memory>
#include <string_view>

namespace glimmets {

class CGEventSourceActivityKeyboardObserver;

// The one typing hub of every bobblehead and the observers it runs: a fresh activity observer (key
// counts only, never which key) for each start attempt, whose secure-input notice interrupts the hub.
// Where typing cannot be observed (no X server, a Wayland session) the toys go on without it: the hub
// retries at most once a second and the first failure is logged once. Main thread only.
namespace BobbleheadTypingActivity {

inline constexpr double retryInterval = 1;

struct Setup {
    // The observers' key source, timers and clock; missing pieces are the application's.
    KeyboardObserverEnvironment observation;
    // The hub's clock; none means the system's monotonic uptime.
    std::function<double()> clock;
    // Called with each new observer before it starts (tests give it probes of their own).
    std::function<void(CGEventSourceActivityKeyboardObserver&)> prepareObserver;
    // One log line of the "VodizadaBobblehead" component; none means the application's log.
    std::function<void(std::string_view message)> log;
};

// The application's hub, made on first use and kept for the whole run.
BobbleheadTypingActivityHub& hub();
// A hub made the way the application's is.
std::unique_ptr<BobbleheadTypingActivityHub> makeHub(Setup setup = {});

}  // namespace BobbleheadTypingActivity

}  // namespace glimmets
