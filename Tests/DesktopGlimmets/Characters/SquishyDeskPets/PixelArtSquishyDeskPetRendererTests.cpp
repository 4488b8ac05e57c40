/*
 * Checks how the squishy desk pets' pixel-art renderer picks and places a pose. A pose falls back
 * first to the blink picture (for the squeeze, and for idle while blinking), then to the idle
 * picture, and when no picture loads, to the orange placeholder oval. Each picture is drawn at the
 * canvas scale standing on the floor: a 52 × 40 picture fills 104 × 80, a square one is centred,
 * and facing left mirrors it. A view keeps the renderer it chose when it was built, and every
 * member's shipped poses must differ from one another and never use the oval's orange.
 */
#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetView.h"
#include "SquishyRendererTestSupport.h"

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using State = SquishyDeskPetState;

using squishytest::render;
using squishytest::TestBundle;

bool isPlaceholderOrange(QRgb pixel) {
    // The alpha byte is masked off, so any opaque pixel whose RGB equals the oval's orange counts.
    return qAlpha(pixel) == 255 && (pixel & 0xffffff) == (PlaceholderSquishyDeskPetRenderer::orange().rgb() & 0xffffff);
}

TEST(PixelArtSquishyDeskPetRenderer, PosesFallBackToTheBlinkThenTheIdle) {
    using R = PixelArtSquishyDeskPetRenderer;
    EXPECT_EQ(R::poseStems("dumpling", State::idle, false), (std::vector<std::string>{"dumpling-idle"}));
    // Only idle and squeezed add the blink picture to their chain; grabbed, flying and landing go
    // straight from their own pose to idle, even when blink is set.
    EXPECT_EQ(R::poseStems("dumpling", State::idle, true),
              (std::vector<std::string>{"dumpling-idle-blink", "dumpling-idle"}));
    EXPECT_EQ(R::poseStems("dumpling", State::squeezed, true),
              (std::vector<std::string>{"dumpling-squeeze", "dumpling-idle-blink", "dumpling-idle"}));
    EXPECT_EQ(R::poseStems("pudge", State::grabbed, false), (std::vector<std::string>{"pudge-grabbed", "pudge-idle"}));
    EXPECT_EQ(R::poseStems("pudge", State::flying, true), (std::vector<std::string>{"pudge-flying", "pudge-idle"}));
    EXPECT_EQ(R::poseStems("pudge", State::landing, false), (std::vector<std::string>{"pudge-landing", "pudge-idle"}));
}

TEST(PixelArtSquishyDeskPetRenderer, ASqueezeWithoutItsPoseShowsTheBlinkThenTheIdleThenTheOval) {
    TestBundle bundle("squishtest-a", {{"-idle", Qt::green}, {"-idle-blink", Qt::blue}}, {52, 40});
    PixelArtSquishyDeskPetRenderer renderer("squishtest-a");
    // With no squeeze picture, the squeezed state shows the blue blink picture ahead of the green
    // idle.
    EXPECT_EQ(render(renderer, State::squeezed).pixel(52, 40), QColor(Qt::blue).rgb());
    // Idle without blinking skips the blink picture and shows green.
    EXPECT_EQ(render(renderer, State::idle, 1, false).pixel(52, 40), QColor(Qt::green).rgb());

    TestBundle idleOnly("squishtest-b", {{"-idle", Qt::green}}, {52, 40});
    PixelArtSquishyDeskPetRenderer idleRenderer("squishtest-b");
    EXPECT_EQ(render(idleRenderer, State::squeezed).pixel(52, 40), QColor(Qt::green).rgb());

    TestBundle none("squishtest-c", {}, {52, 40});
    PixelArtSquishyDeskPetRenderer bare("squishtest-c");
    // With no pictures at all, the chain ends at the placeholder oval.
    EXPECT_TRUE(isPlaceholderOrange(render(bare, State::squeezed).pixel(52, 40)));
}

TEST(PixelArtSquishyDeskPetRenderer, PosesStandOnTheFloorAtTheCanvasScale) {
    {
        TestBundle bundle("squishtest-d", {{"-idle", Qt::green}}, {52, 40});
        const QImage drawn = render(PixelArtSquishyDeskPetRenderer("squishtest-d"), State::idle);
        // 52 × 40 scaled by 2 fills 104 × 80 exactly.
        EXPECT_EQ(arttest::paintedBox(drawn), QRect(0, 0, 104, 80));
    }
    TestBundle square("squishtest-e", {{"-idle", Qt::green}}, {40, 40});
    const QImage drawn = render(PixelArtSquishyDeskPetRenderer("squishtest-e"), State::idle);
    // A 40 × 40 picture at scale 2 is 80 × 80, centred by (104 − 80) / 2 = 12 on each side and
    // standing on the floor.
    EXPECT_EQ(arttest::paintedBox(drawn), QRect(12, 0, 80, 80));
    EXPECT_EQ(PixelArtSquishyDeskPetRenderer::sharedPoseCanvas("squishtest-e"), QSizeF(40, 40));
}

TEST(PixelArtSquishyDeskPetRenderer, FacingLeftMirrorsThePose) {
    testsupport::ensureWidgetApplication();
    testsupport::TemporaryDirectory folder;
    QImage half(52, 40, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    // Only the left 10 columns are opaque, so a mirrored pose shows clearly on the other side.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 10; ++x) half.setPixelColor(x, y, Qt::red);
    }
    testsupport::writeImage(folder / "squishtest-f-idle.png", half);
    ModulePNG::useBundleRoot(folder.path());
    // Cached images are dropped so the store decodes the new folder's file instead of a cached
    // image.
    PixelArtStore::shared().evictForMemoryPressure(true);
    // Asked for up front so the image is decoded before the renderer draws.
    PixelArt::image("squishtest-f-idle");
    PixelArtSquishyDeskPetRenderer renderer("squishtest-f");
    EXPECT_EQ(arttest::paintedBox(render(renderer, State::idle, 1)), QRect(0, 0, 20, 80));
    // Mirrored, the 20-point strip (10 columns × 2) moves to the right edge: 104 − 20 = 84.
    EXPECT_EQ(arttest::paintedBox(render(renderer, State::idle, -1)), QRect(84, 0, 20, 80));
    // Puts the shipped bundle back for the tests that follow.
    arttest::useShippedBundle();
}

TEST(PlaceholderSquishyDeskPetRenderer, DrawsTheSameOrangeOvalWhateverThePose) {
    testsupport::ensureWidgetApplication();
    PlaceholderSquishyDeskPetRenderer placeholder;
    const QImage idle = render(placeholder, State::idle);
    // Inset 18 and 12 from the 104 x 80 rect; the rasteriser may leave the oval's flat top row empty.
    const QRect box = arttest::paintedBox(idle);
    EXPECT_EQ(box.left(), 18);
    // 85 = 104 − 18 − 1 and 67 = 80 − 12 − 1: the insets hold on the right and at the bottom too.
    EXPECT_EQ(box.right(), 85);
    EXPECT_NEAR(box.top(), 12, 1);
    EXPECT_EQ(box.bottom(), 67);
    EXPECT_TRUE(isPlaceholderOrange(idle.pixel(52, 40)));
    // The squeezed, left-facing, blinking pose gives the same image as idle.
    EXPECT_EQ(render(placeholder, State::squeezed, -1, true), idle);
    EXPECT_EQ(render(placeholder, State::flying), idle);
}

TEST(SquishyDeskPetView, AViewMadeWithoutItsIdleArtKeepsThePlaceholder) {
    testsupport::ensureWidgetApplication();
    std::unique_ptr<DumplingView> view;
    {
        // The idle picture is hidden only inside this scope, while the view is built.
        arttest::ShippedBundleWithout without({"dumpling-idle"});
        view = std::make_unique<DumplingView>(std::make_shared<InMemoryPreferencesSuite>());
    }
    // The art is back, the view keeps what it chose.
    EXPECT_NE(dynamic_cast<const PlaceholderSquishyDeskPetRenderer*>(&view->renderer()), nullptr);
    DumplingView later(std::make_shared<InMemoryPreferencesSuite>());
    EXPECT_NE(dynamic_cast<const PixelArtSquishyDeskPetRenderer*>(&later.renderer()), nullptr);
}

// The shipped art: every pose of every member, never the placeholder's orange, each pose its own outline.
TEST(SquishyDeskPetsArt, EveryMemberShipsDistinctPosesInItsOwnColours) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    // For each member: every stem must decode intact at 52 × 40. The blink picture is left out of
    // the outlines, which must all differ pairwise, and it is instead checked to differ from the
    // idle picture pixel for pixel.
    for (const SquishyDeskPetMember& member : squishyDeskPetMembers) {
        const std::string prefix(member.speciesID);
        std::vector<arttest::Silhouette> outlines;
        for (const std::string& stem : PixelArtSquishyDeskPetRenderer::allStems(prefix)) {
            const QImage image = arttest::fileImage(stem);
            ASSERT_FALSE(image.isNull()) << stem;
            EXPECT_EQ(image.size(), QSize(52, 40)) << stem;
            arttest::expectDecodesIntact(stem);
            if (!stem.ends_with("-idle-blink")) outlines.push_back(arttest::silhouette(image));
        }
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            for (std::size_t j = i + 1; j < outlines.size(); ++j) EXPECT_NE(outlines[i], outlines[j]) << prefix << " poses " << i << " and " << j;
        }
        EXPECT_NE(arttest::fileImage(prefix + "-idle-blink"), arttest::fileImage(prefix + "-idle")) << prefix;
        const std::set<QRgb> colours = arttest::artColours(PixelArtSquishyDeskPetRenderer::allStems(prefix));
        // The orange is masked to its RGB so it can be compared with the colour set.
        EXPECT_FALSE(colours.contains(PlaceholderSquishyDeskPetRenderer::orange().rgb() & 0xffffff)) << prefix;
    }
}

// The view draws the art, not the oval, once the idle is decoded.
TEST(SquishyDeskPetsArt, TheViewDrawsTheShippedIdle) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    for (const SquishyDeskPetMember& member : squishyDeskPetMembers) {
        const std::string prefix(member.speciesID);
        // The idle picture is decoded before the renderer is made, so it draws the art and not the
        // oval.
        PixelArt::image(prefix + "-idle");
        PixelArtSquishyDeskPetRenderer renderer(prefix);
        const QImage drawn = render(renderer, State::idle);
        const arttest::ColourCount count =
            arttest::countColours(drawn, drawn.rect(), arttest::artColours({prefix + "-idle"}),
                                  {PlaceholderSquishyDeskPetRenderer::orange().rgb() & 0xffffff});
        // More than 2000 pixels are in the idle's own colours, with none in any other colour or in
        // the orange.
        EXPECT_GT(count.art, 2000) << prefix;
        EXPECT_EQ(count.other, 0) << prefix;
        EXPECT_EQ(count.banned, 0) << prefix;
    }
}

}  // namespace
}  // namespace glimmets
