// The Grandson on a real display clock and panel, spawned from the application's catalogue: a real click
// on him standing on the floor shows his pleased pose, and the rare-life host's check-noticed offer puts
// him into his mischief, which leaves one occurrence in the harmless-mischief log. Runs only under a
// virtual X display (Tests/EndToEnd/grandson_on_the_desktop.sh): the pointer is the X server's (xdotool).

#include "Characters/Grandson/GrandsonView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "World/HarmlessMischiefLog.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QWindow>

namespace glimmets {
namespace {

using namespace testsupport;

// Moves the X pointer to the point and clicks; false when xdotool failed.
bool pressAndReleaseAt(DesktopPoint at) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click", "1", "mousemove",
                              "5", "5"});
    return xdotool.waitForStarted() && xdotool.waitForFinished(8000) && xdotool.exitCode() == 0;
}

// Spawned and standing on the floor, calm.
GrandsonModel& standingGrandson(HostLaunch& launch) {
    launch.spawn(GlimmetCatalog::shared(), "grandson");
    auto& model = launch.model<GrandsonModel>();
    EXPECT_TRUE(launch.runUntil(
        [&] {
            QWindow* window = launch.controller->panel().windowHandle();
            return window && window->isExposed();
        },
        20000));
    model.leaveSupport();
    EXPECT_TRUE(launch.runUntil(
        [&] { return GrandsonModel::isGroundedCalm(model.state()) && launch.frame().y == launch.floor(); }, 20000));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    return model;
}

TEST(GrandsonEndToEndX11, ARealClickOnHimShowsHisPleasedPose) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    GrandsonModel& model = standingGrandson(launch);
    ASSERT_FALSE(HasFatalFailure());
    auto& view = dynamic_cast<GrandsonView&>(*launch.controller->contentView());
    ASSERT_NE(dynamic_cast<const PixelArtGrandsonRenderer*>(&view.renderer()), nullptr) << "his art is installed";
    // A busy server may take a click late: each try waits up to 5 s before clicking again.
    bool pleased = false;
    for (int attempt = 0; attempt < 3 && !pleased; ++attempt) {
        if (!GrandsonModel::isGroundedCalm(model.state())) {
            launch.runUntil([&] { return GrandsonModel::isGroundedCalm(model.state()); }, 10000);
        }
        // On his shirt, 30 points above his feet.
        ASSERT_TRUE(pressAndReleaseAt({launch.frame().midX(), launch.frame().y + 30}));
        pleased = launch.runUntil([&] { return view.figure().state == GrandsonState::pleased; }, 5000);
    }
    ASSERT_TRUE(pleased) << "state " << static_cast<int>(model.state());
    const auto chain = PixelArtGrandsonRenderer::stems(view.figure());
    EXPECT_STREQ(chain.stems[0], "grandson-pleased");
    EXPECT_TRUE(launch.runUntil([] { return PixelArt::readyImage("grandson-pleased") != nullptr; }, 10000))
        << "the pleased pose is drawn from its own sprite";
    EXPECT_TRUE(launch.runUntil([&] { return view.figure().state != GrandsonState::pleased; }, 15000))
        << "the pleased beat ends";
    launch.controller.reset();
}

TEST(GrandsonEndToEndX11, TheRareLifeOfferPutsHimIntoHisMischiefWhichIsLoggedOnce) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    HarmlessMischiefLog::reset();
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    GrandsonModel& model = standingGrandson(launch);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(model.autonomousRareLifeOffersEnabled());

    RareLifeAmbientEventHost rareLife;
    const GlimmetWorldFrameContext window{RareLifeAmbientEventDirector::defaultDecisionInterval, {launch.controller},
                                          std::nullopt};
    bool started = false;
    for (int pass = 0; pass < 20 && !started; ++pass) {
        launch.runUntil([&] { return model.canOfferCheckNoticed(); }, 10000);
        rareLife.runPass(window);
        started = rareLife.director().lastOutcome().kind == RareLifeDecisionOutcome::Kind::started;
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(rareLife.director().lastOutcome().eventID, "grandson.checkNoticed");
    EXPECT_EQ(model.state(), GrandsonState::checkNoticed);
    EXPECT_TRUE(model.hasInFlightMischiefAttempt());

    const GlimmetWorldFrameContext frame{1.0 / 60, {launch.controller}, std::nullopt};
    ASSERT_TRUE(launch.runUntil(
        [&] {
            rareLife.runPass(frame);
            return rareLife.liveSessionEventIDs().empty();
        },
        15000));
    EXPECT_NE(model.state(), GrandsonState::checkNoticed);
    EXPECT_EQ(rareLife.completedSessionCount(), 1u);
    const auto occurrences = HarmlessMischiefLog::recordedOccurrences();
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences[0].actorInstanceID, model.instanceID());
    EXPECT_EQ(occurrences[0].category, HarmlessMischiefCategory::checkIfNoticed);
    ASSERT_TRUE(occurrences[0].context.has_value());
    EXPECT_EQ(occurrences[0].context->tag, "grandson.checkNoticed");
    launch.controller.reset();
    HarmlessMischiefLog::reset();
}

}  // namespace
}  // namespace glimmets
