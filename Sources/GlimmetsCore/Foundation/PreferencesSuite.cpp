/*
 * Implements the shared defaulting reads and observer bookkeeping of preference suites, and the
 * in-memory suite. Typed reads fetch through the virtual object and fall back to false, 0 or 0.0
 * when the key is absent or the value does not convert. In-memory writes update the map under its
 * mutex, release it, then call notifyChanged, which bumps the change count and calls a copy of the
 * observer list.
 */
#include "PreferencesSuite.h"

namespace glimmets {

bool PreferencesSuite::boolValue(std::string_view key) const {
    auto v = object(key);
    if (!v) return false;
    return v->boolValue().value_or(false);
}

std::int64_t PreferencesSuite::integerValue(std::string_view key) const {
    auto v = object(key);
    if (!v) return 0;
    return v->integerValue().value_or(0);
}

double PreferencesSuite::doubleValue(std::string_view key) const {
    auto v = object(key);
    if (!v) return 0.0;
    return v->numberValue().value_or(0.0);
}

std::optional<std::string> PreferencesSuite::stringValue(std::string_view key) const {
    auto v = object(key);
    if (!v) return std::nullopt;
    return v->stringValue();
}

PreferencesSuite::ObserverId PreferencesSuite::addObserver(Observer observer) {
    std::lock_guard lock(observerMutex_);
    // Ids start at 1 and only increase, so a removed observer's id is not handed out again.
    const ObserverId id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void PreferencesSuite::removeObserver(ObserverId id) {
    std::lock_guard lock(observerMutex_);
    observers_.erase(id);
}

void PreferencesSuite::notifyChanged(const std::string& key) {
    countChange();
    // Observers are copied under the lock and called after it is released, so an observer may add
    // or remove observers without deadlocking; one removed meanwhile may still get this call.
    std::vector<Observer> toCall;
    {
        std::lock_guard lock(observerMutex_);
        toCall.reserve(observers_.size());
        for (auto& [id, observer] : observers_) toCall.push_back(observer);
    }
    for (auto& observer : toCall) observer(key);
}

std::optional<PreferenceValue> InMemoryPreferencesSuite::object(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool InMemoryPreferencesSuite::set(std::string_view key, PreferenceValue value) {
    // A refused write (read-only suite or unstorable value) neither changes the map nor counts or
    // notifies.
    if (readOnly_ || !isStorableValue(value)) return false;
    {
        std::lock_guard lock(mutex_);
        values_.insert_or_assign(std::string(key), std::move(value));
    }
    notifyChanged(std::string(key));
    return true;
}

bool InMemoryPreferencesSuite::remove(std::string_view key) {
    if (readOnly_) return false;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        // Removing an absent key succeeds without counting a change or notifying.
        if (it == values_.end()) return true;
        values_.erase(it);
    }
    notifyChanged(std::string(key));
    return true;
}

std::map<std::string, PreferenceValue> InMemoryPreferencesSuite::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    // Copies into a map with the default comparator, since values_ uses a transparent comparator
    // for string_view lookups.
    return {values_.begin(), values_.end()};
}

void InMemoryPreferencesSuite::seed(std::string key, PreferenceValue value) {
    {
        std::lock_guard lock(mutex_);
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    // Counts the change so readers that cache by changeCount see it, without telling observers.
    countChange();
}

}  // namespace glimmets
