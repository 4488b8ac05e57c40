/*
 * Holds the process-wide hooks behind one mutex. shared() returns a copy of the shared_ptr, so a
 * caller keeps its hooks alive even if setShared replaces them meanwhile.
 */
#include "GlimmetAnimationRuntimeHooks.h"

#include <mutex>

namespace glimmets {

namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<GlimmetAnimationRuntimeHooks>& sharedHooks() {
    static std::shared_ptr<GlimmetAnimationRuntimeHooks> hooks;
    return hooks;
}
}  // namespace

std::shared_ptr<GlimmetAnimationRuntimeHooks> GlimmetAnimationRuntimeHooks::shared() {
    std::lock_guard lock(sharedMutex());
    return sharedHooks();
}

void GlimmetAnimationRuntimeHooks::setShared(std::shared_ptr<GlimmetAnimationRuntimeHooks> hooks) {
    std::lock_guard lock(sharedMutex());
    sharedHooks() = std::move(hooks);
}

}  // namespace glimmets
