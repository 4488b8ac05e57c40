// The bobblehead art the build renders from Art/ (every desk toy and the shared spring): every layer the
// layered renderer asks for ships and loads untouched, each layer is its drawing at eight times, the faces
// differ, and the app draws the toys in their art's colours.

#include "BobbleheadTestSupport.h"

#include "../ShippedArtTestSupport.h"
#include "Characters/VodizadaBobblehead/LayeredVodizadaBobbleheadRenderer.h"
#include "Characters/VodizadaBobblehead/PlaceholderVodizadaBobbleheadRenderer.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace bobbleheadtest;

// Built once on first use, as pointers into the catalogue's desktop species, so every test goes
// over the same list in the same order.
const std::vector<const BobbleheadDefinition*>& drawnSpecies() {
    static const std::vector<const BobbleheadDefinition*> species = [] {
        std::vector<const BobbleheadDefinition*> all;
        for (const auto& d : BobbleheadDefinition::allDesktop()) all.push_back(&d);
        return all;
    }();
    return species;
}

// The layers the layered renderer draws, each once.
std::vector<std::string> drawnStems(const BobbleheadDefinition& d) {
    // A set, because the required layers and the expression heads can name the same stem, and each
    // should be checked once.
    std::set<std::string> stems;
    for (const auto& stem : d.requiredLayerStems()) stems.insert(stem);
    for (const auto& stem : d.expressionHeadStems()) stems.insert(stem);
    return {stems.begin(), stems.end()};
}

// "ruzara-bobble-head-angry" → "ruzara-bobble-grid-head-angry"; the spring's drawing is "bobble-spring-grid".
std::string gridStem(const std::string& stem) {
    // The spring has no species prefix, so it is mapped directly.
    if (stem == "bobble-spring") return "bobble-spring-grid";
    const auto at = stem.find("-bobble-");
    // Eight is the length of "-bobble-". For "ruzara-bobble-head-angry" the match is at 6, giving
    // "ruzara" + "-bobble-grid-" + "head-angry".
    return stem.substr(0, at) + "-bobble-grid-" + stem.substr(at + 8);
}

TEST(VodizadaBobbleheadArt, EveryLayerShipsLoadsUntouchedAndIsItsDrawingAtEightTimes) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    for (const BobbleheadDefinition* d : drawnSpecies()) {
        EXPECT_TRUE(LayeredVodizadaBobbleheadRenderer::assetsAvailable(*d)) << d->speciesID;
        for (const auto& stem : drawnStems(*d)) {
            arttest::expectDecodesIntact(stem);
            const QImage drawn = arttest::fileImage(stem);
            const QImage grid = arttest::fileImage(gridStem(stem));
            ASSERT_FALSE(grid.isNull()) << stem;
            // QImage::scaled uses fast nearest-pixel scaling by default, so the shipped layer must
            // be the grid drawing with each pixel blown up to an 8-by-8 block.
            EXPECT_EQ(drawn, grid.scaled(grid.size() * 8)) << stem;
            if (stem != "bobble-spring") {
                // 480 by 672 is a grid of 60 by 84 scaled eight times.
                EXPECT_EQ(drawn.size(), QSize(480, 672)) << stem << ": the saved seats' frame";
            }
        }
    }
    EXPECT_EQ(drawnSpecies().size(), 40u);
}

TEST(VodizadaBobbleheadArt, EachFaceDiffersFromTheNeutralHeadOnTheSameOutline) {
    arttest::useShippedBundle();
    for (const BobbleheadDefinition* d : drawnSpecies()) {
        const QImage neutral = arttest::fileImage(d->headNeutralStem);
        // A stem that serves two expressions (the craft-stick toys' surprise is also their anger) is one face.
        const auto heads = d->expressionHeadStems();
        const std::set<std::string> stems(heads.begin(), heads.end());
        std::set<std::string> faces;
        for (const auto& stem : d->expressionHeadStems()) {
            // The neutral head and any stem already seen are skipped, so each distinct face is
            // compared once.
            if (stem == d->headNeutralStem || !faces.insert(stem).second) continue;
            const QImage face = arttest::fileImage(stem);
            EXPECT_NE(face, neutral) << stem;
            EXPECT_EQ(arttest::silhouette(face), arttest::silhouette(neutral)) << stem << ": only the face changes";
        }
        // Every distinct expression stem except the neutral one must have been compared, which
        // holds only if the neutral head is among the expression stems.
        EXPECT_EQ(faces.size(), stems.size() - 1) << d->speciesID;
        EXPECT_GE(faces.size(), 3u) << d->speciesID;
    }
}

TEST(VodizadaBobbleheadArt, TheAppDrawsTheToysInTheirArtsColours) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    const LayeredVodizadaBobbleheadRenderer renderer;
    for (const BobbleheadDefinition* d : drawnSpecies()) {
        std::vector<std::string> stems = drawnStems(*d);
        // Loading the layers first means the layered renderer draws the art, not its placeholder
        // fallback.
        PixelArt::preload(stems);
        const std::set<QRgb> art = arttest::artColours(stems);
        std::set<QRgb> placeholder{PlaceholderVodizadaBobbleheadRenderer::bodyColour(*d).rgb() & 0xffffff};
        for (auto e : {VodizadaBobbleheadExpression::neutral, VodizadaBobbleheadExpression::dizzy}) {
            placeholder.insert(PlaceholderVodizadaBobbleheadRenderer::headColour(*d, e).rgb() & 0xffffff);
        }
        // No placeholder colour may also be an art colour, or a placeholder pixel could be counted
        // as art below.
        for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << d->speciesID << std::hex << colour;
        for (auto e : {VodizadaBobbleheadExpression::neutral, VodizadaBobbleheadExpression::surprised,
                       VodizadaBobbleheadExpression::sleeping}) {
            const QImage frame = renderFrame(renderer, *d, e, 1, BobbleheadPose::resting());
            const auto seen = arttest::countColours(frame, frame.rect(), art, placeholder);
            // Each frame is 236 by 228 pixels, about 53,800 in all, so more than 5000 art pixels
            // shows the art was really drawn.
            EXPECT_GT(seen.art, 5000) << d->speciesID << " " << int(e);
            EXPECT_EQ(seen.banned, 0) << d->speciesID;
            // Pixels that are neither art colours nor placeholder colours come from blending, and
            // they must stay under a quarter of the art pixels.
            EXPECT_GT(seen.art, 4 * seen.other) << d->speciesID << ": drawn crisp, few blended pixels";
        }
    }
}

TEST(VodizadaBobbleheadArt, AColdCacheDrawsThePlaceholderAndDecodesInTheBackground) {
    testsupport::ensureWidgetApplication();
    // Clearing the decoded frames makes the cache cold, so the first draw finds nothing decoded.
    arttest::useShippedBundle();  // forgets every decoded frame
    const auto& ruzara = BobbleheadDefinition::ruzara();
    const LayeredVodizadaBobbleheadRenderer layered;
    const PlaceholderVodizadaBobbleheadRenderer placeholder;
    const auto frame = [&](const VodizadaBobbleheadRenderer& r) {
        return renderFrame(r, ruzara, VodizadaBobbleheadExpression::neutral, 1, BobbleheadPose::resting());
    };
    // With nothing decoded, the layered renderer must draw exactly the placeholder's frame instead
    // of blocking on the decode.
    EXPECT_EQ(frame(layered), frame(placeholder)) << "nothing was waited for";
    // The decodes that the first draw started must finish before the layered frame can differ.
    arttest::waitForBackgroundDecodes(drawnStems(ruzara));
    EXPECT_NE(frame(layered), frame(placeholder)) << "the decodes the draw asked for arrived";
}

}  // namespace
}  // namespace glimmets
