// Ruzara's shipped art: every frame his renderer asks for on the one 320 × 160 canvas standing on the
// bottom row, his eyes where the gaze sockets look for them, poses that read apart, and every peek
// picture, object and effect present.

#include "Characters/Ruzara/RuzaraRenderer.h"
#include "Characters/Ruzara/RuzaraView.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;

// Checks the shipped Ruzara art loaded through the test bundle. Each pose stem the renderer lists
// must load; all but the conjured objects and effects must sit on a 320 × 160 canvas whose painted
// pixels reach row 159. The eye kit's four gaze pictures may differ from the centre picture only
// inside the eye sockets. Chosen poses and all walk frames must have outlines that differ from one
// another. Every test first makes sure a widget application exists, then selects the shipped
// bundle before any image is read.
TEST(RuzaraArt, EveryFrameIsOnTheCanvasStandingOnTheFloor) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    for (const std::string& stem : PixelArtRuzaraRenderer::poseNames()) {
        const QImage frame = fileImage(stem);
        ASSERT_FALSE(frame.isNull()) << stem;
        // Conjure stems still had to load (the assertion above), but they skip the canvas size and
        // floor checks.
        if (stem.starts_with("ruzara-conjure-")) continue;  // objects and effects have sizes of their own
        EXPECT_EQ(frame.size(), QSize(320, 160)) << stem;
        // These two effect stems are the only full-canvas frames allowed to float; for the rest, a
        // painted box ending at 159 means the last of the 160 rows is touched.
        if (stem != "ruzara-fx-levitate" && stem != "ruzara-fx-portal-lift") {
            EXPECT_EQ(paintedBox(frame).bottom(), 159) << stem << " stands on the bottom row";
        }
    }
    for (const std::string& stem : RuzaraWindowPeekArt::allStems()) EXPECT_FALSE(fileImage(stem).isNull()) << stem;
    EXPECT_EQ(PixelArtRuzaraRenderer::sharedPoseCanvas(), QSizeF(320, 160));
}

TEST(RuzaraArt, HisIdleEyesSitInTheSocketsAndTurnFourWays) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    // The renderer loads through PixelArt::image, so its eye kit is built from the same shipped
    // bundle selected above.
    const PixelArtRuzaraRenderer renderer([](const std::string& stem) { return PixelArt::image(stem); });
    ASSERT_TRUE(renderer.supportsInteractiveEyeKit());
    const QImage idle = renderer.gazeImages().at(GlimmetInteractiveEyeGaze::center)->bitmap();
    for (auto gaze : {GlimmetInteractiveEyeGaze::left, GlimmetInteractiveEyeGaze::right, GlimmetInteractiveEyeGaze::up,
                      GlimmetInteractiveEyeGaze::down}) {
        // The turned picture is converted to the idle's format so that pixel() compares values of
        // the same kind.
        const QImage turned = renderer.gazeImages().at(gaze)->bitmap().convertToFormat(idle.format());
        // Only pixels inside the sockets change.
        for (int y = 0; y < idle.height(); ++y) {
            for (int x = 0; x < idle.width(); ++x) {
                if (turned.pixel(x, y) == idle.pixel(x, y)) continue;
                // Sockets are given in rows counted up from the bottom; on a 160-row picture,
                // image row 150 is row 9 from the bottom.
                const int fromBottom = idle.height() - 1 - y;
                const bool inSocket = std::ranges::any_of(PixelArtRuzaraRenderer::eyeSockets(), [&](const auto& s) {
                    return x >= s.x0 && x <= s.x1 && fromBottom >= s.y0 && fromBottom <= s.y1;
                });
                ASSERT_TRUE(inSocket) << "pixel " << x << "," << y << " changed outside the sockets";
            }
        }
    }
    // Building the kit may start image decodes on other threads; they are awaited so none outlives
    // the test.
    waitForAllBackgroundDecodes();
}

TEST(RuzaraArt, PosesReadApart) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const auto outline = [](const std::string& stem) { return silhouette(fileImage(stem)); };
    const Silhouette idle = outline("ruzara-idle");
    EXPECT_EQ(outline("ruzara-idle-blink"), idle) << "the blink shares the idle's outline";
    for (const char* stem : {"ruzara-grabbed", "ruzara-flying", "ruzara-landing", "ruzara-fists-up", "ruzara-point",
                             "ruzara-react-confused-at-result", "ruzara-spawn-banana-dab"}) {
        EXPECT_NE(outline(stem), idle) << stem;
    }
    // The seven walk frames, 0 to 6, are compared once per pair: 21 pairs in all.
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            EXPECT_NE(outline(PixelArtRuzaraRenderer::walkStem(a)), outline(PixelArtRuzaraRenderer::walkStem(b)))
                << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace glimmets
