#pragma once

#include <functional>

namespace glimmets {

// The one clock of performance go times and reconciles: uptime in seconds, never going backwards and
// untouched by changes of the wall clock. The app installs the source its views time throws with, at
// launch and before anything reads; until then, and after installing an empty source, it is the
// steady clock.
class GlimmetMonotonicClock {
public:
    GlimmetMonotonicClock() = delete;

    using Source = std::function<double()>;

    static double now();
    static void installSource(Source source);
};

}  // namespace glimmets
