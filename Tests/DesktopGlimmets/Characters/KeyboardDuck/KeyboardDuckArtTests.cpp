// The duck's shipped sprites (Art/keyboard-duck, rendered by the build): every sheet the view and the
// stage's shipping art ask for is there and survives the loader untouched, the poses differ, every
// pose is drawn at one scale, and the view draws them in the art's colours, none of the stand-in's.

#include "../ShippedArtTestSupport.h"
#include "Characters/KeyboardDuck/KeyboardDuckGlimmetView.h"
#include "Characters/KeyboardDuck/KeyboardDuckPlaceholderRenderer.h"
#include "Keyboard/Stage/KeyboardDuckShippingArtPolicy.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "KeyboardDuckTestSupport.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace arttest;
using State = KeyboardDuckGlimmetState;
using Pose = KeyboardDuckReactionPose;

// Copies the sprite choice's desktop stems into owned strings so that callers get a plain vector
// they can merge and iterate.
std::vector<std::string> desktopStems() {
    const auto& stems = KeyboardDuckSpriteChoice::desktopStems();
    return {stems.begin(), stems.end()};
}

// The desktop sheets and every sheet the stage's shipped actions resolve to.
std::vector<std::string> everyStem() {
    // A set removes duplicates, so a stem that is both a desktop sheet and an action's fallback is
    // counted and checked once, and the returned vector comes out sorted.
    std::set<std::string> stems;
    for (const auto& stem : desktopStems()) stems.insert(stem);
    for (const auto& definition : KeyboardDuckActionLibrary::all()) {
        // The production stem is optional: an action without production art adds only its fallback
        // sheet.
        if (definition.binding.productionStem) stems.insert(*definition.binding.productionStem);
        stems.insert(definition.binding.fallbackStem);
    }
    return {stems.begin(), stems.end()};
}

// Masking with 0xffffff drops the alpha byte, so colours compare by RGB alone whatever their
// opacity, the same way the art's colours are compared against them.
std::set<QRgb> placeholderColours() {
    return {KeyboardDuckPlaceholderRenderer::bodyColour().rgb() & 0xffffff,
            KeyboardDuckPlaceholderRenderer::wingColour().rgb() & 0xffffff,
            KeyboardDuckPlaceholderRenderer::billColour().rgb() & 0xffffff,
            KeyboardDuckPlaceholderRenderer::eyeColour().rgb() & 0xffffff};
}

TEST(KeyboardDuckArt, EverySheetTheDuckAsksForShipsAndDecodesIntact) {
    useShippedBundle();
    const std::vector<std::string> stems = everyStem();
    // Counts distinct stems after merging, so any new action or desktop sheet with a stem not
    // already present moves this number.
    EXPECT_EQ(stems.size(), 19u);
    for (const auto& stem : stems) expectDecodesIntact(stem);
    // Shipped, the stage draws every action with its production art.
    const auto exists = [](std::string_view stem) { return ModulePNG::hasResource(std::string(stem)); };
    for (const auto& definition : KeyboardDuckActionLibrary::all()) {
        const auto resolution = KeyboardDuckShippingArtPolicy::resolve(definition.id, exists);
        // A fallback is expected exactly when the action has no production stem; an action that
        // names one must resolve to it, since its resource ships.
        EXPECT_EQ(resolution.usedFallback, !definition.binding.productionStem) << toString(definition.id);
    }
}

TEST(KeyboardDuckArt, PosesHaveTheirOwnSilhouettesAndTheBlinkOnlyClosesTheEyes) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : everyStem()) {
        const QImage image = fileImage(stem);
        EXPECT_FALSE(silhouette(image).empty()) << stem;
        // The blink is left out of the distinctness check because it deliberately shares the idle
        // outline; that pair is checked on its own below.
        if (stem == "keyboard-duck-idle-blink") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Compares every unordered pair once, so with n poses there are n(n-1)/2 checks and any
        // two identical outlines fail with both names.
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("keyboard-duck-idle");
    const QImage closed = fileImage("keyboard-duck-idle-blink");
    // Same outline but different pixels means the blink changes only the duck's interior.
    EXPECT_EQ(silhouette(open), silhouette(closed));
    EXPECT_NE(open, closed);
}

TEST(KeyboardDuckArt, EveryPoseIsDrawnAtTwiceItsSizeWithTheFeetOnTheBottom) {
    useShippedBundle();
    for (const auto& stem : everyStem()) {
        const QImage image = fileImage(stem);
        // Every sheet is 52 x 40, so the view's 104 x 80 box draws each one at exactly twice its
        // size.
        EXPECT_EQ(image.size(), QSize(52, 40)) << stem;
        const QRect box = paintedBox(image);
        // Trimmed and fitted into 104 x 80: 40 rows high, or 52 columns wide, is exactly 2x.
        EXPECT_TRUE(box.height() == 40 || (box.width() == 52 && box.height() <= 40)) << stem;
        EXPECT_LE(box.width(), 52) << stem;
        // Row 39 is the last row of a 40-row sheet, so the feet touch the bottom edge.
        EXPECT_EQ(box.bottom(), 39) << stem;
    }
    // The poses a standing duck holds, and its moods, are full height: a measured height does not
    // depend on the pose it was measured in.
    for (const char* stem : {"keyboard-duck-idle", "keyboard-duck-planted-squash-bob", "keyboard-duck-delete-annoy-peck",
                             "keyboard-duck-return-whap", "keyboard-duck-space-both-wing-slam",
                             "keyboard-duck-escape-recoil-hide", "keyboard-duck-modifier-serious"}) {
        EXPECT_EQ(paintedBox(fileImage(stem)).height(), 40) << stem;
    }
}

TEST(KeyboardDuckArt, TheViewDrawsTheArtInItsColoursAndTheStandInWithoutIt) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const std::vector<std::string> stems = everyStem();
    const std::set<QRgb> art = artColours(stems);
    const std::set<QRgb> placeholder = placeholderColours();
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;
    // Preloading makes every sheet ready, so the view draws art on its first apply instead of
    // falling back to the shape duck.
    PixelArt::preload(stems);

    struct Case {
        const char* name;
        std::function<void(KeyboardDuckGlimmetModel&)> setUp;
        const char* sheet;
    };
    const Case cases[] = {
        {"walking", [](auto&) {}, "keyboard-duck-wander-00"},
        {"grabbed", [](auto& m) { m.grab(); }, "keyboard-duck-grabbed"},
        {"flying", [](auto& m) { m.leaveSupport(); }, "keyboard-duck-flying"},
        {"landing", [](auto& m) { m.leaveSupport(); m.land(); }, "keyboard-duck-landing"},
        {"standing still", [](auto& m) { m.setStandStillEnabled(true); }, "keyboard-duck-idle-blink"},
        {"slam", [](auto& m) { m.setReactionPose(Pose::spaceBothWingSlam); }, "keyboard-duck-space-both-wing-slam"},
        {"whap", [](auto& m) { m.setReactionPose(Pose::returnWhap); }, "keyboard-duck-return-whap"},
        {"peck", [](auto& m) { m.setReactionPose(Pose::deleteAnnoyPeck); }, "keyboard-duck-delete-annoy-peck"},
        {"squash", [](auto& m) { m.setReactionPose(Pose::plantedSquashBob); }, "keyboard-duck-planted-squash-bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps one case's setup from leaking into the next.
        KeyboardDuckGlimmetModel model;
        c.setUp(model);
        KeyboardDuckGlimmetView view;
        // 104 x 80 is twice a 52 x 40 sheet, a whole scale, which is what lets the blended-pixel
        // check below expect zero.
        view.resize(104, 80);
        view.applyBehavior(model);
        EXPECT_EQ(view.sheetName(), c.sheet);
        const QImage image = ducktest::grab(view);
        const ColourCount count = countColours(image, image.rect(), art, placeholder);
        EXPECT_GT(count.art, 1500);
        EXPECT_EQ(count.banned, 0);
        EXPECT_EQ(count.other, 0) << "drawn at a whole scale: no blended pixels";
    }

    // Without the art the stand-in draws.
    testsupport::TemporaryDirectory empty;
    // An empty bundle root plus evicting the shared store leaves no art at all; without the
    // eviction, images already cached could still be drawn.
    ModulePNG::useBundleRoot(empty.path());
    PixelArtStore::shared().evictForMemoryPressure(true);
    KeyboardDuckGlimmetModel model;
    KeyboardDuckGlimmetView view;
    view.resize(104, 80);
    view.applyBehavior(model);
    EXPECT_EQ(view.sheetName(), "keyboard-duck-wander") << "no frames: the single walking sheet is asked for";
    const QImage image = ducktest::grab(view);
    EXPECT_GT(ducktest::countColour(image, KeyboardDuckPlaceholderRenderer::bodyColour()), 800);
    // Restores the shipped bundle so tests that run later in the same process see the art again.
    useShippedBundle();
}

}  // namespace
}  // namespace glimmets
