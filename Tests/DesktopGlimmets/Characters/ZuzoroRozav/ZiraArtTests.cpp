// Zira's shipped sprites (Art/zira, rendered by the build): every small frame and every large frame the
// renderer prefers is there and survives the loader untouched, the poses differ, the large art is the
// small art at ten times, the dangling frames fill the panel's height at exactly twice, and the view
// the app makes draws them crisply in the art's colours, never the placeholder's.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/ZuzoroRozav/ZiraView.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;
using namespace glimmets::testsupport;

namespace {

// Every presentation the view can hand its renderer, one per drawn frame.
std::vector<ZuzoroRozavPresentation> everyPresentation() {
    std::vector<ZuzoroRozavPresentation> all;
    for (bool closed : {false, true}) all.push_back({.state = ZiraState::idle, .eyesClosed = closed});
    for (auto state : {ZiraState::flying, ZiraState::landing}) all.push_back({.state = state});
    for (int frame = 0; frame < ZuzoroRozavTuning::walkFrameCount; ++frame) {
        all.push_back({.state = ZiraState::walking, .walkFrame = frame});
    }
    for (int frame = 0; frame < ZiraTuning::grabbedFrameCount; ++frame) {
        all.push_back({.state = ZiraState::grabbed, .grabbedFrame = frame});
    }
    for (ZiraAction action : ZiraActions::allCases) {
        const ZiraState state = action == ZiraAction::sleep ? ZiraState::sleeping : ZiraState::action;
        all.push_back({.state = state, .action = static_cast<int>(action), .actionFrame = 0});
    }
    return all;
}

bool isGrabbed(const ZuzoroRozavPresentation& p) { return p.state == ZiraState::grabbed; }

std::vector<std::string> smallStems() {
    const PixelArtZiraRenderer renderer;
    std::set<std::string> stems(PixelArtZiraRenderer::poseNames().begin(), PixelArtZiraRenderer::poseNames().end());
    for (const auto& p : everyPresentation()) stems.insert(renderer.smallStem(p));
    return {stems.begin(), stems.end()};
}

// The first large stem of every presentation but the held ones.
std::vector<std::string> largeStems() {
    const PixelArtZiraRenderer renderer;
    std::set<std::string> stems;
    for (const auto& p : everyPresentation()) {
        if (!isGrabbed(p)) stems.insert(renderer.largeStems(p).front());
    }
    return {stems.begin(), stems.end()};
}

// "zira-400-walk-03-pixel" → "zira-walk-03"; "zira-400-blink-pixel" → "zira-idle-blink";
// "zira-400-personality-watchful" → "zira-personality-watchful".
std::string smallStemOf(const std::string& large) {
    std::string pose = large.substr(std::string("zira-400-").size());
    if (pose.ends_with("-pixel")) pose.resize(pose.size() - std::string("-pixel").size());
    return pose == "blink" ? "zira-idle-blink" : "zira-" + pose;
}

QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return argb(image);
}

}  // namespace

TEST(ZiraArt, EveryFrameTheRendererPrefersShipsAndDecodesIntact) {
    useShippedBundle();
    // Idle, blink, flying, landing, the grabbed pose, six walk, four dangling, five personality, eating, sleep.
    EXPECT_EQ(smallStems().size(), 22u);
    EXPECT_EQ(largeStems().size(), 17u);
    for (const auto& stem : smallStems()) expectDecodesIntact(stem);
    for (const auto& stem : largeStems()) expectDecodesIntact(stem);
    // Large art would win over the dangling frames: the held pose has none, under either name.
    EXPECT_FALSE(ModulePNG::url("zira-400-grabbed-pixel"));
    EXPECT_FALSE(ModulePNG::url("zira-400-grabbed"));
}

TEST(ZiraArt, OneCanvasDistinctPosesAndABlinkThatOnlyClosesTheEyes) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : smallStems()) {
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), QSize(52, 40)) << stem << ": one canvas for every frame";
        EXPECT_FALSE(silhouette(image).empty()) << stem;
        if (stem == "zira-idle-blink" || stem == "zira-grabbed") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("zira-idle"), closed = fileImage("zira-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    EXPECT_NE(open, closed);
    EXPECT_EQ(fileImage("zira-grabbed"), fileImage("zira-grabbed-00")) << "the held pose stands in for a dangling frame";
}

TEST(ZiraArt, LargeArtIsTheSmallArtAtTenTimes) {
    useShippedBundle();
    for (const auto& large : largeStems()) {
        const QImage small = fileImage(smallStemOf(large));
        ASSERT_FALSE(small.isNull()) << large;
        EXPECT_EQ(fileImage(large), small.scaled(small.size() * 10)) << large;
    }
}

TEST(ZiraArt, TheAppPicksThePixelArtAndDrawsItCrispAtTwice) {
    ensureWidgetApplication();
    useShippedBundle();
    ZiraView view;
    EXPECT_NE(dynamic_cast<const PixelArtZiraRenderer*>(&view.renderer()), nullptr);

    std::vector<std::string> all = smallStems();
    for (const auto& stem : largeStems()) all.push_back(stem);
    PixelArt::preload(all);  // decoded now, so the draws below find every frame ready
    const std::set<QRgb> art = artColours(smallStems());
    std::set<QRgb> placeholder;
    for (const QColor& colour : PlaceholderZiraRenderer().colours()) placeholder.insert(colour.rgb() & 0xffffff);
    placeholder.erase(0xffffff);  // the placeholder's white eyes
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    // The large art, smoothly scaled by a fifth, lands on the 2x grid of the small art. The dangling
    // frames are small art, cropped to their 40 rows and so drawn at exactly 2x as well.
    const PixelArtZiraRenderer renderer;
    for (const auto& p : everyPresentation()) {
        const std::string stem = renderer.smallStem(p);
        const QImage drawn = render(renderer, p);
        const ColourCount count = countColours(drawn, QRect(0, 0, 104, 80), art, placeholder);
        EXPECT_EQ(count.banned, 0) << stem;
        EXPECT_EQ(count.other, 0) << stem << ": crisp";
        EXPECT_GT(count.art, 900) << stem;
        if (isGrabbed(p)) {
            EXPECT_EQ(paintedBox(drawn).height(), 80) << stem;
            EXPECT_EQ(paintedBox(drawn).width(), paintedBox(fileImage(stem)).width() * 2) << stem;
        } else {
            const QImage small = fileImage(stem);
            EXPECT_EQ(drawn, small.scaled(small.size() * 2)) << stem;
        }
    }
    ZuzoroRozavPresentation left;
    left.facing = -1;
    const QImage idle = fileImage("zira-idle");
    EXPECT_EQ(render(renderer, left), idle.scaled(idle.size() * 2).mirrored(true, false)) << "facing left";
}
