// The Raridoz Ova's shipped sprites (Art/raridoz-ova, rendered by the build): every frame its renderer
// asks for is there and survives the loader on one canvas that fills the 156 × 96 panel at 2x; the poses
// differ, the ride frame is the parked kart with Vuzi added above it, a view made with them uses the
// pixel-art renderer, and none of the placeholder's colours is used.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/RezorErarovud/RaridozOvaView.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;

namespace {

const std::vector<std::string> stems{"raridoz-ova-idle", "raridoz-ova-grabbed", "raridoz-ova-flying",
                                     "raridoz-ova-landing", "raridoz-ova-ride"};

}  // namespace

TEST(RaridozOvaArt, EveryFrameShipsDecodesIntactAndFillsThePanelAtTwice) {
    useShippedBundle();
    for (const auto& stem : stems) {
        expectDecodesIntact(stem);
        EXPECT_EQ(fileImage(stem).size(), QSize(78, 48)) << stem;
        EXPECT_EQ(paintedBox(fileImage(stem)).bottom(), 47) << stem << " stands on the bottom row";
    }
    testsupport::ensureWidgetApplication();
    RaridozOvaView view;
    EXPECT_NE(dynamic_cast<const PixelArtRaridozOvaRenderer*>(&view.renderer()), nullptr);
}

TEST(RaridozOvaArt, PosesDifferAndTheRideAddsVuziInTheCockpit) {
    useShippedBundle();
    std::vector<Silhouette> shapes;
    for (const auto& stem : stems) shapes.push_back(silhouette(fileImage(stem)));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_FALSE(shapes[i].empty()) << stems[i];
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_FALSE(shapes[i] == shapes[j]) << stems[i] << " / " << stems[j];
    }
    // Below the cockpit's rim the ride frame is the parked kart; Vuzi shows above it, inside the cockpit's
    // window (from 0.15 to 0.7 of the width when facing right).
    const QImage idle = fileImage("raridoz-ova-idle"), ride = fileImage("raridoz-ova-ride");
    int added = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 78; ++x) {
            if (y >= 24) {
                EXPECT_EQ(idle.pixel(x, y), ride.pixel(x, y)) << x << ", " << y;
            } else if (qAlpha(ride.pixel(x, y)) != 0 && ride.pixel(x, y) != idle.pixel(x, y)) {
                ++added;
                EXPECT_GE(x, 0.15 * 78) << y;
                EXPECT_LE(x, 0.7 * 78) << y;
            }
        }
    }
    EXPECT_GT(added, 200);
}

TEST(RaridozOvaArt, NoneOfThePlaceholdersColours) {
    useShippedBundle();
    const std::set<QRgb> art = artColours(stems);
    const auto palette = PlaceholderRaridozOvaRenderer::palette();
    for (const QColor& colour : {palette.body, palette.wheels, palette.passengerHead}) {
        EXPECT_FALSE(art.contains(colour.rgb() & 0xffffff)) << std::hex << colour.rgb();
    }
    EXPECT_GE(art.size(), 16u);
}
