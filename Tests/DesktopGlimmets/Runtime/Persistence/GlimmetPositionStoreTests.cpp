/*
 * Tests GlimmetPositionStore against in-memory preferences and a fake screen list. Save writes x
 * and y under both the desktopglimmets and macgrommles prefixes. Load takes each coordinate from
 * either prefix and from older per-species names. restoredOrigin keeps a saved place only while it
 * fits the current screens, and otherwise picks a start position by species.
 */
#include "Runtime/Persistence/GlimmetPositionStore.h"

#include "../Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct PositionStoreTest : ::testing::Test {
    InMemoryPreferencesSuite defaults;
    FakeScreens screens{{laptopScreen()}};
    // A fresh store per call, so each load reads from defaults rather than from state kept by an
    // earlier store object.
    GlimmetPositionStore store(const std::string& id) { return GlimmetPositionStore(id, defaults, screens); }
};

}  // namespace

TEST_F(PositionStoreTest, SaveWritesBothCoordinatesUnderBothPrefixes) {
    store("zira").save({120.5, 40});
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 4u);
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.zira.origin.x"), 120.5);
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.zira.origin.y"), 40);
    EXPECT_EQ(defaults.doubleValue("macgrommles.zira.origin.x"), 120.5);
    EXPECT_EQ(defaults.doubleValue("macgrommles.zira.origin.y"), 40);
    EXPECT_EQ(store("zira").load(), (DesktopPoint{120.5, 40}));
}

TEST_F(PositionStoreTest, APlaceThatIsNotAPointKeepsTheLastGoodOne) {
    store("zira").save({120.5, 40});
    // NaN or an infinity in either axis: save must leave the stored point as it was.
    for (const DesktopPoint bad : {DesktopPoint{std::nan(""), 7}, DesktopPoint{7, INFINITY}, DesktopPoint{-INFINITY, 7}}) {
        store("zira").save(bad);
        EXPECT_EQ(store("zira").load(), (DesktopPoint{120.5, 40})) << bad.x << "," << bad.y;
    }
}

TEST_F(PositionStoreTest, LoadNeedsBothCoordinatesAndFindsOlderKeys) {
    defaults.set("desktopglimmets.zira.origin.x", 5.0);
    // Only x is present, so load gives nothing; once y appears under the other prefix, the two
    // coordinates combine.
    EXPECT_FALSE(store("zira").load());
    defaults.set("macgrommles.zira.origin.y", 6.0);
    EXPECT_EQ(store("zira").load(), (DesktopPoint{5, 6}));

    defaults.set("macgrommles.grommle.origin.x", 7.0);
    defaults.set("macgrommles.grommle.origin.y", 8.0);
    // paratrooper reads the grommle keys and pets-marmalade the pet keys, while hopper has no
    // older name and loads nothing.
    EXPECT_EQ(store("paratrooper").load(), (DesktopPoint{7, 8}));
    EXPECT_FALSE(store("hopper").load());

    defaults.set("desktopglimmets.pet.origin.x", 9.0);
    defaults.set("desktopglimmets.pet.origin.y", 10.0);
    EXPECT_EQ(store("pets-marmalade").load(), (DesktopPoint{9, 10}));
}

TEST_F(PositionStoreTest, RestoredOriginFallsBackToTheFloorWhenTheSavedPlaceIsOffScreen) {
    const DesktopSize size{104, 80};
    store("zira").save({120, 40});
    EXPECT_EQ(store("zira").restoredOrigin(size, 30), (DesktopPoint{120, 40}));
    // The screen it was saved on went away: now only a small screen elsewhere.
    screens.setScreens({{{2000, 0, 600, 400}, {2000, 0, 600, 400}}});
    // The fallback centres the 104-wide creature on the 600-wide screen and adds the offset: 2000
    // + 300 − 52 + 30 = 2278, with y at 96.
    EXPECT_EQ(store("zira").restoredOrigin(size, 30), (DesktopPoint{2000 + 300 - 52 + 30, 96}));
    screens.setScreens({});
    // With no screens at all the origin is the zero point.
    EXPECT_EQ(store("zira").restoredOrigin(size, 30), (DesktopPoint{0, 0}));
}

TEST_F(PositionStoreTest, WallAndWindowStarts) {
    const DesktopSize size{100, 100};
    // Climber: kept only against a vertical edge (24-point slop), else the bottom-right corner.
    store("climber").save({30, 200});
    // x = 30 lies farther than the slop from the edge, so it is replaced by (1180, 40); x = 20
    // lies within it and is kept.
    EXPECT_EQ(store("climber").restoredOrigin(size, 0), (DesktopPoint{1180, 40}));
    store("climber").save({20, 200});
    EXPECT_EQ(store("climber").restoredOrigin(size, 0), (DesktopPoint{20, 200}));
    // Screen walker without a saved place: top-left, 24 below the top.
    EXPECT_EQ(store("screenwalker").restoredOrigin(size, 0), (DesktopPoint{0, 776 - 100 - 24}));
    // Window washer without a saved place: centred plus the offset, 8 below the top.
    EXPECT_EQ(store("washer").restoredOrigin(size, 10), (DesktopPoint{640 - 50 + 10, 776 - 100 - 8}));
}
