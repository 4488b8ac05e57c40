// The street props' shipped sprites (Art/beer-bottle, Art/police-baton, Art/trash-bin, rendered by the
// build): every picture a prop's variant asks for is there and survives the loader untouched, is drawn
// at 2 points per art pixel of its panel, stands on the bottom edge unless it is in the air, differs in
// shape from the kind's other pictures, and the prop view draws it instead of its stand-in.

#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"
#include "WorldObjects/NeonGauntletPropVariants.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../../Runtime/WorldObjects/WorldObjectTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using K = GlimmetWorldObjectKind;

struct Picture {
    K kind;
    int variant;
    DesktopSize size;
    bool airborne;
};

std::vector<Picture> pictures() {
    std::vector<Picture> all;
    for (const auto v : NeonGauntletBeerBottleVariants::allCases) {
        all.push_back({K::beerBottle, rawValue(v), designSize(v), v == NeonGauntletBeerBottleVariant::flying});
    }
    for (const auto v : NeonGauntletPoliceBatonVariants::allCases) {
        all.push_back({K::policeBaton, rawValue(v), designSize(v), false});
    }
    for (const auto v : NeonGauntletTrashBinVariants::allCases) {
        all.push_back({K::trashBin, rawValue(v), designSize(v), v == NeonGauntletTrashBinVariant::airborne});
    }
    return all;
}

std::vector<std::string> stems() {
    std::vector<std::string> all;
    for (const Picture& p : pictures()) all.push_back(GlimmetWorldObjectArt::spriteStem(p.kind, p.variant));
    return all;
}

TEST(NeonGauntletPropArt, EveryVariantShipsAtTwoPointsPerPixelStandingOnTheFloorInItsOwnShape) {
    useShippedBundle();
    const auto all = pictures();
    for (const Picture& p : all) {
        const std::string stem = GlimmetWorldObjectArt::spriteStem(p.kind, p.variant);
        SCOPED_TRACE(stem);
        expectDecodesIntact(stem);
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), QSize(int(p.size.width / 2), int(p.size.height / 2)));
        if (!p.airborne) {
            EXPECT_EQ(paintedBox(image).bottom(), image.height() - 1);
        }
        for (const Picture& other : all) {
            if (other.kind != p.kind || other.variant <= p.variant) continue;
            EXPECT_NE(silhouette(image), silhouette(fileImage(GlimmetWorldObjectArt::spriteStem(other.kind, other.variant))))
                << "variant " << other.variant;
        }
    }
}

TEST(NeonGauntletPropArt, ThePropViewDrawsTheArtInsteadOfItsStandIn) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    const auto names = stems();
    PixelArt::preload(names);
    const std::set<QRgb> art = artColours(names);
    for (const Picture& p : pictures()) {
        const std::string stem = GlimmetWorldObjectArt::spriteStem(p.kind, p.variant);
        SCOPED_TRACE(stem);
        GlimmetWorldObjectView view;
        view.setKind(p.kind);
        view.setPresentationVariant(p.variant);
        view.resize(int(p.size.width), int(p.size.height));
        const QImage image = argb(testsupport::rendered(view));
        EXPECT_EQ(view.lastSpriteStem(), stem);
        EXPECT_FALSE(view.lastDrawUsedFallback());
        EXPECT_EQ(image, fileImage(stem).scaled(image.size())) << "each art pixel a 2 x 2 block";
        const ColourCount count = countColours(image, image.rect(), art, {});
        EXPECT_EQ(count.other, 0);
        EXPECT_GT(count.art, 20);
    }
    waitForBackgroundDecodes(names);
}

}  // namespace
}  // namespace glimmets
