/*
 * Checks two small policies: the shelf action shown for a content pack, and whether a species'
 * content is ready for spawning. The spawn gate takes the delivery class, or looks it up from a
 * species id. It then combines that class with whether the art is in the bundle or the cache, and
 * with a flag that forces cache-only sources. The enum parsers are also checked to be
 * case-sensitive.
 */
#include "Catalog/GlimmetContentPackReadiness.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Progress = GlimmetContentPackInstallProgress;
using Action = GlimmetContentPackShelfAction;
using Delivery = GlimmetContentDeliveryClass;

// A ready pack never shows an action. When not ready, an installing pack shows installing, and an
// idle or failed pack shows retry.
TEST(GlimmetContentPackShelfPolicy, ActionTable) {
    struct Case {
        bool ready;
        Progress progress;
        Action expected;
    };
    const std::vector<Case> cases = {
        {true, Progress::idle, Action::none},   {true, Progress::installing, Action::none},
        {true, Progress::failed, Action::none}, {false, Progress::installing, Action::installing},
        {false, Progress::idle, Action::retry}, {false, Progress::failed, Action::retry},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetContentPackShelfPolicy::action(c.ready, c.progress), c.expected)
            << c.ready << " " << toString(c.progress);
    }
}

// Built-in content is always ready. Other content is ready if it is in the cache, or if it is in
// the bundle and forceCacheOnly is false. Forcing cache-only therefore stops the bundle from
// counting.
TEST(GlimmetContentPackSpawnGate, ReadinessByDeliveryClass) {
    struct Case {
        Delivery delivery;
        bool bundle, cache, forceCacheOnly, expected;
    };
    const std::vector<Case> cases = {
        {Delivery::builtIn, false, false, false, true},       {Delivery::builtIn, false, false, true, true},
        {Delivery::downloadable, false, false, false, false}, {Delivery::downloadable, true, false, false, true},
        {Delivery::downloadable, true, false, true, false},   {Delivery::downloadable, false, true, true, true},
        {Delivery::downloadable, true, true, true, true},     {Delivery::unpublished, true, false, false, true},
        {Delivery::unpublished, true, false, true, false},    {Delivery::unpublished, false, true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetContentPackSpawnGate::isContentReady(c.delivery, c.bundle, c.cache, c.forceCacheOnly),
                  c.expected)
            << toString(c.delivery) << " bundle=" << c.bundle << " cache=" << c.cache << " force=" << c.forceCacheOnly;
    }
}

// The species-id form looks up the delivery class first. Paratrooper counts as built in, duve
// follows the downloadable rule, and zuva with no sources is not ready.
TEST(GlimmetContentPackSpawnGate, ReadinessBySpeciesId) {
    EXPECT_TRUE(GlimmetContentPackSpawnGate::isContentReady("paratrooper", false, false, true));
    EXPECT_FALSE(GlimmetContentPackSpawnGate::isContentReady("duve", true, false, true));
    EXPECT_TRUE(GlimmetContentPackSpawnGate::isContentReady("duve", false, true, true));
    EXPECT_FALSE(GlimmetContentPackSpawnGate::isContentReady("zuva", false, false, false));
    // Ids without a listing are ready only through the cache or the bundle.
    EXPECT_FALSE(GlimmetContentPackSpawnGate::isContentReady("riffsnap-poc", false, false, false));
    EXPECT_TRUE(GlimmetContentPackSpawnGate::isContentReady("riffsnap-poc", true, false, false));
    EXPECT_FALSE(GlimmetContentPackSpawnGate::isContentReady("riffsnap-poc", true, false, true));
    EXPECT_TRUE(GlimmetContentPackSpawnGate::isContentReady("riffsnap-poc", false, true, true));
    // A differently cased id finds no listing, so with no bundle and no cache it is not ready.
    EXPECT_FALSE(GlimmetContentPackSpawnGate::isContentReady("Paratrooper", false, false, false));
}

// Parsing is case-sensitive. "none" parses to Action::none, while an empty string gives nullopt.
TEST(GlimmetContentPackReadiness, RawValues) {
    EXPECT_EQ(glimmetContentPackInstallProgressFromString("installing"), Progress::installing);
    EXPECT_EQ(glimmetContentPackInstallProgressFromString("Installing"), std::nullopt);
    EXPECT_EQ(glimmetContentPackShelfActionFromString("retry"), Action::retry);
    EXPECT_EQ(glimmetContentPackShelfActionFromString("none"), Action::none);
    EXPECT_EQ(glimmetContentPackShelfActionFromString(""), std::nullopt);
    EXPECT_EQ(toString(Action::installing), "installing");
}
