/*
 * Gives the process one clock in seconds: the installed source when one is set, otherwise the
 * steady clock.
 */
#include "Foundation/GlimmetMonotonicClock.h"

#include <chrono>
#include <utility>

namespace glimmets {

namespace {

GlimmetMonotonicClock::Source& installedSource() {
    // A function-local static, so the source exists on first use.
    static GlimmetMonotonicClock::Source source;
    return source;
}

}  // namespace

double GlimmetMonotonicClock::now() {
    // An empty std::function tests false, so installing an empty source falls back to the steady
    // clock.
    if (const Source& source = installedSource()) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void GlimmetMonotonicClock::installSource(Source source) { installedSource() = std::move(source); }

}  // namespace glimmets
