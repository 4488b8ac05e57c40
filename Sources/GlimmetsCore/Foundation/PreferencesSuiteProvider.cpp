/*
 * Implements the in-memory provider: the standard suite and the read-only managed suite are made
 * once at construction. Named suites are made on first request and cached, so later requests for
 * the same name return the same object.
 */
#include "PreferencesSuiteProvider.h"

namespace glimmets {

InMemoryPreferencesSuiteProvider::InMemoryPreferencesSuiteProvider(std::set<std::string> refusedNames)
    : refused_(std::move(refusedNames)),
      standard_(std::make_shared<InMemoryPreferencesSuite>("standard")),
      managed_(std::make_shared<InMemoryPreferencesSuite>("managed", /*readOnly=*/true)) {}

std::shared_ptr<PreferencesSuite> InMemoryPreferencesSuiteProvider::suiteNamed(const std::string& name) {
    // Empty and refused names return null before the lock is taken and are never cached.
    if (name.empty() || refused_.count(name)) return nullptr;
    std::lock_guard lock(mutex_);
    auto& slot = named_[name];
    if (!slot) slot = std::make_shared<InMemoryPreferencesSuite>(name);
    return slot;
}

}  // namespace glimmets
