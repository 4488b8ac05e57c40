/*
 * Holds each creature service in a function-local static, created on first use whatever the order
 * of static initialisation. The setters replace a slot and put a default in place of null, so the
 * getters never return null. The activity policy is read through a lambda that looks up the
 * current source at each call.
 */
#include "Runtime/Catalog/GlimmetCreatureServices.h"

#include <chrono>

namespace glimmets::GlimmetCreatureServices {

namespace {

// Drops every event but still reports the current system time, truncated to microseconds.
class DiscardingAchievementSink final : public AchievementSink {
public:
    void record(AchievementSemanticEvent) override {}
    AchievementDate now() const override {
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    }
};

std::shared_ptr<AchievementSink>& slot() {
    static std::shared_ptr<AchievementSink> sink = std::make_shared<DiscardingAchievementSink>();
    return sink;
}

std::function<GlimmetActivityMode()>& activityModeSlot() {
    static std::function<GlimmetActivityMode()> source;
    return source;
}

std::shared_ptr<PreferencesSuite>& preferencesSlot() {
    static std::shared_ptr<PreferencesSuite> defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
    return defaults;
}

}  // namespace

void setAchievementSink(std::shared_ptr<AchievementSink> sink) {
    // A null sink falls back to a new discarding sink.
    slot() = sink ? std::move(sink) : std::make_shared<DiscardingAchievementSink>();
}

std::shared_ptr<AchievementSink> achievementSink() { return slot(); }

void setActivityModeSource(std::function<GlimmetActivityMode()> source) { activityModeSlot() = std::move(source); }

std::function<GlimmetActivityPolicy()> activityPolicySource() {
    // The lambda captures nothing and reads the slot on each call, so a source set after it was
    // handed out still takes effect; with no source the mode is normal.
    return [] {
        const auto& source = activityModeSlot();
        return GlimmetActivityPolicy::forMode(source ? source() : GlimmetActivityMode::normal);
    };
}

void setStandardPreferences(std::shared_ptr<PreferencesSuite> defaults) {
    // Null gives a new in-memory suite named "standard", not any suite set earlier.
    preferencesSlot() = defaults ? std::move(defaults) : std::make_shared<InMemoryPreferencesSuite>("standard");
}

std::shared_ptr<PreferencesSuite> standardPreferences() { return preferencesSlot(); }

}  // namespace glimmets::GlimmetCreatureServices
