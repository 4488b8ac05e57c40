#pragma once

#include "JsonNesting.h"
#include "PreferenceValue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A named store of preferences (the standard suite, an application-group suite, the managed domain).
// Reads of absent keys follow the usual defaults: false, 0, 0.0, no string.
class PreferencesSuite {
public:
    using ObserverId = std::uint64_t;
    using Observer = std::function<void(const std::string& key)>;

    virtual ~PreferencesSuite() = default;

    virtual std::string suiteName() const = 0;
    virtual std::optional<PreferenceValue> object(std::string_view key) const = 0;
    // Returns false when the suite refuses the write (read-only suite, a value that is not storable, or
    // the store could not be saved).
    virtual bool set(std::string_view key, PreferenceValue value) = 0;
    virtual bool remove(std::string_view key) = 0;
    // Snapshot of every key and value.
    virtual std::map<std::string, PreferenceValue> dictionaryRepresentation() const = 0;
    virtual bool isReadOnly() const { return false; }

    bool contains(std::string_view key) const { return object(key).has_value(); }
    bool boolValue(std::string_view key) const;
    std::int64_t integerValue(std::string_view key) const;
    double doubleValue(std::string_view key) const;
    std::optional<std::string> stringValue(std::string_view key) const;

    // Observers hear the key after every change made through this suite object.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);
    // The changes made through this suite object so far: what was read while it stays the same is still
    // what a read would give, so a reader that reads every frame may keep it.
    std::uint64_t changeCount() const { return changeCount_.load(std::memory_order_acquire); }

    // What every suite stores: finite numbers, nested within the document's limit (the document's own
    // object is one level), so that what is written reads back.
    static bool isStorableValue(const PreferenceValue& value) { return value.isStorable(kJsonMaximumNesting - 1); }

protected:
    // Counts the change and tells the observers.
    void notifyChanged(const std::string& key);
    // Counts a change that observers are not told of.
    void countChange() { changeCount_.fetch_add(1, std::memory_order_acq_rel); }

private:
    std::atomic<std::uint64_t> changeCount_{0};
    mutable std::mutex observerMutex_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextObserverId_ = 1;
};

// Suite held in memory only: the default for tests and for suites that cannot be stored.
class InMemoryPreferencesSuite final : public PreferencesSuite {
public:
    explicit InMemoryPreferencesSuite(std::string name = "memory", bool readOnly = false)
        : name_(std::move(name)), readOnly_(readOnly) {}

    std::string suiteName() const override { return name_; }
    std::optional<PreferenceValue> object(std::string_view key) const override;
    bool set(std::string_view key, PreferenceValue value) override;
    bool remove(std::string_view key) override;
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override;
    bool isReadOnly() const override { return readOnly_; }

    // Seeds values regardless of read-only (managed suites in tests).
    void seed(std::string key, PreferenceValue value);

private:
    std::string name_;
    bool readOnly_;
    mutable std::mutex mutex_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace glimmets
