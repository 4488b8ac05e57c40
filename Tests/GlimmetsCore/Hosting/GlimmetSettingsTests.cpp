/*
 * Checks that GlimmetSettings reads each value from a preferences suite under a canonical key,
 * with a legacy key as fallback. It also checks that the activity mode source caches its answer
 * until the suite reports a change, and that the notification center delivers by name. Every case
 * builds its own in-memory suite, so stored values never carry over.
 */
#include "Hosting/GlimmetNotificationCenter.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetSettings.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetSettings, PixelScaleIsOneOrTwoFromANumberWithLegacyFallback) {
    struct Case {
        const char* name;
        std::optional<PreferenceValue> canonical;
        std::optional<PreferenceValue> legacy;
        double expected;
    };
    // A number of 1.5 or more gives 2 and anything less gives 1, and an integer counts as a
    // number. Text or a boolean falls back to 1, and a canonical value wins over the legacy one
    // even when it is smaller.
    const Case cases[] = {
        {"absent", {}, {}, 1},
        {"1.49", PreferenceValue(1.49), {}, 1},
        {"1.5", PreferenceValue(1.5), {}, 2},
        {"integer 3", PreferenceValue(3), {}, 2},
        {"text", PreferenceValue("2"), {}, 1},
        {"boolean", PreferenceValue(true), {}, 1},
        {"legacy only", {}, PreferenceValue(2.0), 2},
        {"canonical wins", PreferenceValue(1.0), PreferenceValue(2.0), 1},
    };
    for (const auto& c : cases) {
        InMemoryPreferencesSuite suite;
        if (c.canonical) suite.set("desktopglimmets.settings.pixelScale", *c.canonical);
        if (c.legacy) suite.set("macgrommles.settings.pixelScale", *c.legacy);
        EXPECT_EQ(GlimmetSettings(suite).pixelScale(), c.expected) << c.name;
    }
}

TEST(GlimmetSettings, DefaultsOfTheBooleanSettings) {
    InMemoryPreferencesSuite suite;
    GlimmetSettings settings(suite);
    EXPECT_TRUE(settings.alwaysOnTop());
    EXPECT_FALSE(settings.groundGravityEnabled());
    EXPECT_FALSE(settings.freePlaceEnabled());
    // Values set after the settings object was made are seen. Legacy keys stand in for alwaysOnTop
    // and ground gravity, but not for free place.
    suite.set("macgrommles.settings.alwaysOnTop", false);
    suite.set("macgrommles.settings.groundGravityEnabled", true);
    suite.set("macgrommles.settings.freePlaceEnabled", true);  // no legacy key for free place
    EXPECT_FALSE(settings.alwaysOnTop());
    EXPECT_TRUE(settings.groundGravityEnabled());
    EXPECT_FALSE(settings.freePlaceEnabled());
}

TEST(GlimmetSettings, TheActivityModeSourceReadsThePreferencesAgainOnlyAfterTheyChanged) {
    // Counts the reads that reach the stored values.
    class CountingSuite final : public PreferencesSuite {
    public:
        std::string suiteName() const override { return "counting"; }
        std::optional<PreferenceValue> object(std::string_view key) const override {
            ++reads;
            return inner.object(key);
        }
        bool set(std::string_view key, PreferenceValue value) override {
            inner.set(key, std::move(value));
            notifyChanged(std::string(key));
            return true;
        }
        bool remove(std::string_view key) override {
            inner.remove(key);
            notifyChanged(std::string(key));
            return true;
        }
        std::map<std::string, PreferenceValue> dictionaryRepresentation() const override {
            return inner.dictionaryRepresentation();
        }
        InMemoryPreferencesSuite inner;
        mutable int reads = 0;
    } suite;
    const auto mode = GlimmetSettings::activityModeSource(suite);

    EXPECT_EQ(mode(), GlimmetActivityMode::normal);
    // One look costs some reads; sixty more looks with no change must add none.
    const int readsForOneLook = suite.reads;
    ASSERT_GT(readsForOneLook, 0);
    for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(mode(), GlimmetActivityMode::normal);
    EXPECT_EQ(suite.reads, readsForOneLook) << "unchanged preferences are not read again";

    // A write through a separate settings object reaches the source only through the suite's
    // change notification.
    GlimmetSettings(suite).setActivityMode(GlimmetActivityMode::playful);
    EXPECT_EQ(mode(), GlimmetActivityMode::playful) << "a change is seen at the next ask";
    suite.remove("desktopglimmets.settings.activityMode");
    EXPECT_EQ(mode(), GlimmetActivityMode::normal);
    // A fresh source has no cached answer and reads the suite for itself.
    EXPECT_EQ(GlimmetSettings::activityModeSource(suite)(), GlimmetActivityMode::normal) << "each source reads for itself";
}

TEST(GlimmetNotificationCenter, DeliversByNameWithTheObjectAndStopsAfterRemoval) {
    GlimmetNotificationCenter center;
    int heard = 0;
    const void* object = nullptr;
    // The returned token is what removeObserver needs to stop delivery.
    auto token = center.addObserver("a", [&](std::string_view, const void* o) {
        ++heard;
        object = o;
    });
    center.post("b");
    int marker = 0;
    center.post("a", &marker);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(object, &marker);
    center.removeObserver(token);
    center.post("a");
    EXPECT_EQ(heard, 1);
}
