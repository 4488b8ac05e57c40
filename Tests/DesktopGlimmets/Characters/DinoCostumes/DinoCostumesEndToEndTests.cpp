// The five dino costumes on a real display clock and panel, spawned by id from the application's
// catalogue: each stands on the floor at its size, walks, and shows its pixel art on screen; a real click
// on a walking one stops it for its blink and it walks on. Runs only under a virtual X display
// (Tests/EndToEnd/dino_costumes_art_and_click.sh). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep
// the last screen capture.

#include "Characters/DinoCostumes/DinoCostumeView.h"
#include "TemporaryDirectory.h"

#include "../Walker/WalkerEndToEndSupport.h"

namespace glimmets {
namespace {

using namespace testsupport;
using namespace walkere2e;

// Idle is stepped every 0.1 s and counts 0.05 s: the Long-Neck's 2.6 s takes about 5.2 s. The waits
// are long for a busy machine.
void dropOntoTheFloorAndWalk(HostLaunch& launch, DinoCostumeModel& model, const DinoCostumeLook& look) {
    walkere2e::dropOntoTheFloorAndWalk(launch, model, look.size, 20000, 10000, 15000);
}

void showsItsArt(HostLaunch& launch, const DinoCostumeLook& look) {
    walkere2e::showsItsArt(launch, look.artStems().allStems(), {look.body.fill.colour(), look.part.fill.colour()},
                           2000, 15000);
}

TEST(DinoCostumesEndToEndX11, EachStandsOnTheFloorAtItsSizeWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        const std::string id(look.definition().speciesID);
        SCOPED_TRACE(id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), id);
        auto& model = dynamic_cast<DinoCostumeModel&>(launch.controller->behavior());
        dropOntoTheFloorAndWalk(launch, model, look);
        showsItsArt(launch, look);
        launch.controller.reset();
    }
}

TEST(DinoCostumesEndToEndX11, AClickOnAWalkingDinoStopsItBrieflyAndItWalksOn) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    const DinoCostumeLook& look = DinoCostumeLook::of(DinoCostume::hatchling);
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), std::string(look.definition().speciesID));
    auto& model = dynamic_cast<DinoCostumeModel&>(launch.controller->behavior());
    dropOntoTheFloorAndWalk(launch, model, look);
    // The blink is short (0.16 s of model time); on a busy machine the look may come late, so the
    // stop is caught by the state the click leaves (idle with the eyes shut) and retried if missed.
    bool stopped = false;
    for (int attempt = 0; attempt < 3 && !stopped; ++attempt) {
        ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 10000));
        xdotoolClick({launch.frame().midX(), launch.frame().y + look.size.height / 2});
        stopped = launch.runUntil([&] { return model.eyesClosed(); }, 3000);
    }
    ASSERT_TRUE(stopped) << "a click on the walking dino shuts its eyes";
    EXPECT_EQ(model.state(), WalkerState::idle) << "and stops it";
    const double x = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 5000)) << "it walks on";
    EXPECT_NEAR(launch.frame().x, x, 4) << "it stood still through the blink";
    const double resumedX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - resumedX) > 4; }, 10000));
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
