// Every pack the Marketplace shows a card for ships its icon, a crisp square at the collection
// icon's size, so no pack card stands on the grey placeholder.

#include "CollectionWindowTestSupport.h"

#include "Features/Collection/GlimmetMarketplaceView.h"
#include "Runtime/Rendering/ModulePNG.h"

#include "../../Characters/ShippedArtTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace glimmets {
namespace {

using namespace collectiontest;

struct GlimmetMarketplacePackIcons : testing::Test {
    // A widget application must exist, and art resolves from the shipped bundle so that icon
    // lookups see the real pack icons.
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        arttest::useShippedBundle();
    }

    // The pack sections of the Marketplace as the control centre builds them.
    std::vector<GlimmetCollectionSection> packSections(bool showUnpublished) {
        // A full controller with a recording shell is built so the Marketplace pane assembles its
        // shelf as the app does; only the pack sections of that shelf are returned.
        RecordingShell shell;
        GlimmetNotificationCenter notifications;
        GlimmetCollectionWindowController::Environment environment;
        environment.notifications = &notifications;
        environment.showUnpublished = showUnpublished;
        GlimmetCollectionWindowController controller(shell.callbacks(), shell.shell(), environment);
        controller.showMarketplacePane();
        return GlimmetMarketplacePresentation::packSections(controller.marketplaceShelf().sections());
    }
};

TEST_F(GlimmetMarketplacePackIcons, EveryShownPackShipsItsIcon) {
    // Both settings are checked, since the set of packs shown can differ when unpublished ones are
    // included.
    for (const bool showUnpublished : {false, true}) {
        const auto packs = packSections(showUnpublished);
        ASSERT_GE(packs.size(), 10u) << "the pack sections were not built";
        for (const GlimmetCollectionSection& section : packs) {
            SCOPED_TRACE(section.id);
            ASSERT_TRUE(section.headerIconStem.has_value());
            const std::string& stem = *section.headerIconStem;
            ASSERT_TRUE(ModulePNG::url(stem)) << section.title << " has no icon: add Art/pack-icons/" << stem
                                              << ".sprite (Art/README.md, \"Pack icons\")";
            const QImage icon = arttest::fileImage(stem);
            ASSERT_FALSE(icon.isNull()) << stem << " does not decode";
            EXPECT_EQ(icon.width(), icon.height()) << stem;
            EXPECT_TRUE(icon.width() == 20 || icon.width() == 40) << stem << " is " << icon.width() << " wide";
            int painted = 0;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    // Every pixel must be fully clear or fully opaque, which keeps the edges crisp
                    // at either size.
                    const int alpha = qAlpha(icon.pixel(x, y));
                    EXPECT_TRUE(alpha == 0 || alpha == 255) << stem << " has a soft pixel at " << x << "," << y;
                    if (alpha) ++painted;
                }
            }
            // At least a sixth of the square must be painted: a 20 × 20 icon needs 67 opaque
            // pixels, since 66 × 6 = 396 falls short of 400.
            EXPECT_GE(painted * 6, icon.width() * icon.height()) << stem << " paints too little of its square";
        }
    }
}

}  // namespace
}  // namespace glimmets
