// The plain walkers on a real display clock and panel, spawned by id from the application's catalogue:
// each stands on the floor in a 104 x 80 panel, walks, and shows its pixel art on screen; a real click on
// walking Beaker stops it for its blink and it walks on the same way. Runs only under a virtual X display
// (Tests/EndToEnd/walkers_on_the_desktop.sh): the walks take seconds of real time, and the pointer is the
// X server's (xdotool). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last screen capture.

#include "Characters/Beaker/BeakerView.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Grok/GrokView.h"

#include "TemporaryDirectory.h"
#include "WalkerEndToEndSupport.h"

namespace glimmets {
namespace {

using namespace testsupport;
using namespace walkere2e;

constexpr DesktopSize walkerSize{104, 80};

struct Walker {
    const char* id;
    WalkerArtStems stems;
    std::vector<QColor> placeholderColours;
};

std::vector<Walker> walkers() {
    return {{"beaker", PixelArtBeakerRenderer::artStems(),
             {PlaceholderBeakerRenderer::beakerBody(), PlaceholderBeakerRenderer::mouth()}},
            {"crumpet", PixelArtCrumpetRenderer::artStems(),
             {PlaceholderCrumpetRenderer::crumpetBody(), PlaceholderBeakerRenderer::mouth()}},
            {"caffeinated-chibi", PixelArtCaffeinatedChibiRenderer::artStems(),
             {PlaceholderCaffeinatedChibiRenderer::body(), PlaceholderCaffeinatedChibiRenderer::cup(),
              PlaceholderCaffeinatedChibiRenderer::coffee()}},
            {"grok", PixelArtGrokRenderer::artStems(),
             {PlaceholderGrokRenderer::body(), PlaceholderGrokRenderer::band()}}};
}

TEST(WalkersEndToEndX11, EachStandsOnTheFloorWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const auto& walker : walkers()) {
        SCOPED_TRACE(walker.id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), walker.id);
        auto& model = dynamic_cast<WalkerModel&>(launch.controller->behavior());
        dropOntoTheFloorAndWalk(launch, model, walkerSize);
        showsItsArt(launch, walker.stems.allStems(), walker.placeholderColours, 1200);
        launch.controller.reset();
    }
}

TEST(WalkersEndToEndX11, AClickOnWalkingBeakerStopsItBrieflyAndItWalksOnTheSameWay) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "beaker");
    auto& model = launch.model<BeakerModel>();
    dropOntoTheFloorAndWalk(launch, model, walkerSize);
    const double facing = model.facing();
    const double x = launch.frame().x;
    xdotoolClick({launch.frame().midX(), launch.frame().y + 30});
    ASSERT_TRUE(launch.runUntil([&] { return model.eyesClosed(); }, 3000));
    EXPECT_EQ(model.state(), WalkerState::idle);
    QElapsedTimer stopped;
    stopped.start();
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 3000));
    // 0.16 s of model time, stepped as an idle creature (0.05 s per 0.1 s host step).
    EXPECT_LT(stopped.elapsed(), 1500);
    EXPECT_EQ(model.facing(), facing) << "it walks on the same way";
    const double resumedX = launch.frame().x;
    EXPECT_NEAR(resumedX, x, 4) << "it stood still through the blink";
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - resumedX) > 4; }, 4000));
    if (model.facing() == facing) {
        EXPECT_GT((launch.frame().x - resumedX) * facing, 0);
    }
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
