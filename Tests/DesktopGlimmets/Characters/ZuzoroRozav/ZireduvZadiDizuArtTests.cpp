// The shipped sprites of Zireduv, Zadi and Dizu (Art/zireduv, Art/zadi, Art/dizu, rendered by the
// build): every small and large frame their renderers ask for is there and survives the loader
// untouched, the poses differ, the large art is the small art at ten times, and the views the app
// makes draw them crisply at twice in the art's colours, never the placeholder's.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/ZuzoroRozav/DizuView.h"
#include "Characters/ZuzoroRozav/ZadiView.h"
#include "Characters/ZuzoroRozav/ZireduvView.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace glimmets;
using namespace glimmets::arttest;
using namespace glimmets::testsupport;

namespace {

struct ShippedSpecies {
    std::string id;
    int beats;     // the species' actions, in case order
    int longPose;  // the one drawn in the resting state
    // One row per shipped species, so every test runs the same checks over all three and the
    // species differ only in these values.
    std::function<std::unique_ptr<ZuzoroRozavPixelArtRenderer>()> makePixels;
    std::function<std::unique_ptr<ZuzoroRozavPlaceholderRenderer>()> makePlaceholder;
    // The view's own choice of renderer, made against whichever bundle is in use when it is
    // called; the pixel and placeholder makers build their renderer unconditionally.
    std::function<std::unique_ptr<ZuzoroRozavRenderer>()> chooseRenderer;
    // The number of distinct stems both the small and the large list must reduce to; it falls by
    // one from row to row as beats falls by one.
    std::size_t smallCount;
};

const std::vector<ShippedSpecies>& shipped() {
    // A function-local static, so it is built once on first use and shared by every test.
    static const std::vector<ShippedSpecies> all{
        {"zireduv", 8, static_cast<int>(ZireduvAction::rest), [] { return std::make_unique<PixelArtZireduvRenderer>(); },
         [] { return std::make_unique<PlaceholderZireduvRenderer>(); }, &ZireduvView::chooseRenderer, 19},
        {"zadi", 7, static_cast<int>(ZadiAction::sleep), [] { return std::make_unique<PixelArtZadiRenderer>(); },
         [] { return std::make_unique<PlaceholderZadiRenderer>(); }, &ZadiView::chooseRenderer, 18},
        {"dizu", 6, static_cast<int>(DizuAction::sleep), [] { return std::make_unique<PixelArtDizuRenderer>(); },
         [] { return std::make_unique<PlaceholderDizuRenderer>(); }, &DizuView::chooseRenderer, 17},
    };
    return all;
}

// Every presentation the view can hand its renderer, one per drawn frame.
std::vector<ZuzoroRozavPresentation> everyPresentation(const ShippedSpecies& s) {
    std::vector<ZuzoroRozavPresentation> all;
    // Idle is the only state drawn twice, with the eyes open and shut, which gives the idle and
    // idle-blink frames.
    for (bool closed : {false, true}) all.push_back({.state = ZuzoroRozavState::idle, .eyesClosed = closed});
    for (auto state : {ZuzoroRozavState::grabbed, ZuzoroRozavState::flying, ZuzoroRozavState::landing}) {
        all.push_back({.state = state});
    }
    for (int frame = 0; frame < ZuzoroRozavTuning::walkFrameCount; ++frame) {
        all.push_back({.state = ZuzoroRozavState::walking, .walkFrame = frame});
    }
    for (int action = 0; action < s.beats; ++action) {
        // The long pose is presented in the resting state, as the view shows it, so its stem is
        // looked up by the same path as at run time; every other beat is an action at frame 0.
        const auto state = action == s.longPose ? ZuzoroRozavState::resting : ZuzoroRozavState::action;
        all.push_back({.state = state, .action = action, .actionFrame = 0});
    }
    return all;
}

std::vector<std::string> smallStems(const ShippedSpecies& s) {
    const auto renderer = s.makePixels();
    std::vector<std::string> stems;
    // Stems stay in presentation order with duplicates kept, so index i of this list and of
    // largeStems belong to the same presentation; the ten-times test pairs them by index.
    for (const auto& p : everyPresentation(s)) stems.push_back(renderer->smallStem(p));
    return stems;
}

std::vector<std::string> largeStems(const ShippedSpecies& s) {
    const auto renderer = s.makePixels();
    std::vector<std::string> stems;
    // Only the first large stem is kept; the view tests expect exactly one per presentation.
    for (const auto& p : everyPresentation(s)) stems.push_back(renderer->largeStems(p).front());
    return stems;
}

QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    // 104 by 80 is the 52 by 40 small canvas doubled, the view's preferred size; the canvas starts
    // transparent so untouched pixels stay empty.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return argb(image);
}

std::set<QRgb> placeholderColours(const ShippedSpecies& s) {
    std::set<QRgb> colours;
    // Masking with 0xffffff drops alpha, so placeholder colours compare as plain RGB with the art
    // colours.
    for (const QColor& colour : s.makePlaceholder()->colours()) colours.insert(colour.rgb() & 0xffffff);
    colours.erase(0xffffff);  // white eyes and masks
    colours.erase(0x000000);  // black eyes
    // What is left are the placeholder's own body colours, which no pixel of the drawn art may
    // show.
    return colours;
}

}  // namespace

TEST(ZireduvZadiDizuArt, EveryFrameTheRenderersAskForShipsAndDecodesIntact) {
    useShippedBundle();
    for (const auto& s : shipped()) {
        SCOPED_TRACE(s.id);
        const auto small = smallStems(s), large = largeStems(s);
        // Several presentations could share a stem, so counts are taken over the distinct stems.
        EXPECT_EQ(std::set<std::string>(small.begin(), small.end()).size(), s.smallCount);
        EXPECT_EQ(std::set<std::string>(large.begin(), large.end()).size(), s.smallCount);
        for (const auto& stem : small) expectDecodesIntact(stem);
        for (const auto& stem : large) expectDecodesIntact(stem);
    }
}

TEST(ZireduvZadiDizuArt, OneCanvasDistinctPosesAndABlinkThatOnlyClosesTheEyes) {
    useShippedBundle();
    for (const auto& s : shipped()) {
        SCOPED_TRACE(s.id);
        std::vector<std::string> poses;
        std::vector<Silhouette> shapes;
        for (const auto& stem : smallStems(s)) {
            const QImage image = fileImage(stem);
            // Every frame shares one 52 by 40 canvas, so poses can be swapped without the figure
            // jumping.
            EXPECT_EQ(image.size(), QSize(52, 40)) << stem << ": one canvas for every frame";
            EXPECT_FALSE(silhouette(image).empty()) << stem;
            EXPECT_EQ(paintedBox(image).bottom(), 39) << stem << ": feet on the bottom row";
            // The blink is left out of the pairwise check because it must share the idle
            // silhouette; that is tested below instead.
            if (stem == s.id + "-idle-blink") continue;
            poses.push_back(stem);
            shapes.push_back(silhouette(image));
        }
        // Every pair of remaining poses must differ in outline alone, so two poses cannot differ
        // only in colour.
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
            }
        }
        const QImage open = fileImage(s.id + "-idle"), closed = fileImage(s.id + "-idle-blink");
        EXPECT_EQ(silhouette(open), silhouette(closed));
        // Same outline but different pixels: the blink changes only what lies inside the figure.
        EXPECT_NE(open, closed);
    }
}

TEST(ZireduvZadiDizuArt, LargeArtIsTheSmallArtAtTenTimes) {
    useShippedBundle();
    for (const auto& s : shipped()) {
        const auto small = smallStems(s), large = largeStems(s);
        for (std::size_t i = 0; i < small.size(); ++i) {
            const QImage frame = fileImage(small[i]);
            ASSERT_FALSE(frame.isNull()) << small[i];
            // QImage::scaled defaults to ignoring aspect ratio with fast (nearest-neighbour)
            // transformation, so each small pixel becomes a 10 by 10 block and 52 by 40 becomes
            // 520 by 400.
            EXPECT_EQ(fileImage(large[i]), frame.scaled(frame.size() * 10)) << large[i];
        }
    }
}

TEST(ZireduvZadiDizuArt, TheAppPicksThePixelArtAndDrawsItCrispAtTwice) {
    ensureWidgetApplication();
    useShippedBundle();
    for (const auto& s : shipped()) {
        SCOPED_TRACE(s.id);
        // With the shipped bundle the view must pick pixel art, not the placeholder.
        EXPECT_NE(dynamic_cast<const ZuzoroRozavPixelArtRenderer*>(s.chooseRenderer().get()), nullptr);
        std::vector<std::string> all = smallStems(s);
        for (const auto& stem : largeStems(s)) all.push_back(stem);
        PixelArt::preload(all);  // decoded now, so the draws below find every frame ready
        // Colours come from the small frames only; the large art equals them scaled without
        // blending, so it adds none.
        const std::set<QRgb> art = artColours(smallStems(s));
        const std::set<QRgb> placeholder = placeholderColours(s);
        // The two sets must be disjoint, or a placeholder pixel in a drawing could not be told
        // from an art pixel.
        for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

        // The large art, smoothly scaled by a fifth, lands on the 2x grid of the small art.
        const auto renderer = s.makePixels();
        for (const auto& p : everyPresentation(s)) {
            const std::string stem = renderer->smallStem(p);
            const QImage drawn = render(*renderer, p);
            const ColourCount count = countColours(drawn, QRect(0, 0, 104, 80), art, placeholder);
            EXPECT_EQ(count.banned, 0) << stem;
            EXPECT_EQ(count.other, 0) << stem << ": crisp";
            // More than 900 art pixels out of 104 × 80 = 8320, so a draw that leaves the canvas
            // mostly empty fails.
            EXPECT_GT(count.art, 900) << stem;
            const QImage small = fileImage(stem);
            // The draw must equal the small frame doubled without blending: 520 by 400 shrunk by a
            // fifth is 104 by 80, the same grid as 52 by 40 doubled.
            EXPECT_EQ(drawn, small.scaled(small.size() * 2)) << stem;
        }
        ZuzoroRozavPresentation left;
        // Everything else stays at the defaults, which the other rows show as idle with open eyes;
        // only facing is set to -1.
        left.facing = -1;
        const QImage idle = fileImage(s.id + "-idle");
        // mirrored(true, false) flips horizontally only, so facing left is the idle frame
        // reflected about the vertical centre line.
        EXPECT_EQ(render(*renderer, left), idle.scaled(idle.size() * 2).mirrored(true, false)) << "facing left";
    }
}
