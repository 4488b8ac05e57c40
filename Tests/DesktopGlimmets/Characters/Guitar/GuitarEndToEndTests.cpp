// The Guitar on a real display clock and panel, made by its registration (the catalogue does not list
// it): its body shows in the art's colours, "Start" from its menu pulses the strings at once and lights
// coloured bands on the neck after the 3 s countdown, and putting the panel away ends the show. Runs
// only under a virtual X display (Tests/EndToEnd/guitar_performance.sh).

#include "Characters/Guitar/GuitarView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "TemporaryDirectory.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

namespace glimmets {
namespace {

using namespace testsupport;

// Grabs the screen area under a panel frame. The frame is turned from desktop coordinates into
// Qt's through the primary screen's geometry. Window 0 grabs from the whole screen. The result is
// converted to RGB32 so colour checks see opaque pixels only.
QImage screenPixels(const DesktopRect& frame) {
    const QRect area = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(frame).toRect();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Counts each pixel for which `matches` holds, row by row. An empty image gives 0.
int countPixels(const QImage& image, const std::function<bool(QColor)>& matches) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += matches(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Matches when every channel lies within 6 of the fixed colour, so small differences from scaling
// or colour conversion still count.
bool isFeltRed(QColor c) { return std::abs(c.red() - 0xc8) <= 6 && std::abs(c.green() - 0x32) <= 6 && std::abs(c.blue() - 0x3c) <= 6; }
// Pixels that turned green or yellow since the picture before the show: much more green than before,
// and far more green than blue (unlike the bone-white hands, the cream pickguard and the faint white
// countdown strings).
int litPixels(const QImage& now, const QImage& before) {
    // Only the overlap of the two grabs is scanned, so grabs of different sizes never read past
    // either image.
    int count = 0;
    for (int y = 0; y < std::min(now.height(), before.height()); ++y) {
        for (int x = 0; x < std::min(now.width(), before.width()); ++x) {
            const QColor c = now.pixelColor(x, y);
            // Both tests must hold. A pixel whose green rises from 30 to 120 with blue at 20
            // counts (90 > 50 and 100 > 80). A white pixel has green minus blue of 0 and never
            // counts.
            count += c.green() - before.pixelColor(x, y).green() > 50 && c.green() - c.blue() > 80 ? 1 : 0;
        }
    }
    return count;
}

struct GuitarLaunch : HostLaunch {
    using HostLaunch::HostLaunch;
    // Points at the view while the controller owns it; filled by spawnFromRegistration.
    GuitarView* view = nullptr;

    // Builds the Guitar from the registry's makers, then waits in turn for an exposed window, a
    // landing on the floor and the body's art. Failed ASSERTs here only return from this function,
    // so every caller checks HasFatalFailure afterwards.
    void spawnFromRegistration() {
        const auto& makers = GlimmetCreatureMakerRegistry::shared();
        const GlimmetBehaviorMaker makeBehavior = makers.behaviorMaker("guitar");
        const GlimmetViewMaker makeView = makers.viewMaker("guitar");
        ASSERT_TRUE(makeBehavior && makeView) << "the Guitar is registered";
        auto made = makeView();
        // The pointer is taken before `made` is moved into the controller, because the unique_ptr
        // is empty after the move.
        view = dynamic_cast<GuitarView*>(made.get());
        ASSERT_NE(view, nullptr);
        controller = GlimmetWindowController::make(makeBehavior(), std::move(made), std::string(GuitarIdentity::speciesID),
                                                   GuitarIdentity::defaultXOffset, environment);
        controller->show();
        ASSERT_TRUE(runUntil(
            [&] {
                QWindow* window = controller->panel().windowHandle();
                return window && window->isExposed();
            },
            20000));
        model<GuitarModel>().leaveSupport();  // dropped where it was spawned, it lands on the floor
        ASSERT_TRUE(runUntil([&] { return model<GuitarModel>().state() == GuitarState::idle && frame().y == floor(); },
                             20000))
            << "it stands on the floor";
        // Until readyImage has the body stem, a screen grab could show no body.
        ASSERT_TRUE(runUntil([] { return PixelArt::readyImage(GuitarView::bodyStem) != nullptr; }, 20000));
    }

    // Makes a fresh default menu and triggers the item whose text matches exactly. A disabled or
    // missing item fails fatally, which again only leaves this function.
    void choose(const QString& text) {
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                return;
            }
        }
        FAIL() << "no item " << text.toStdString();
    }
};

TEST(GuitarEndToEndX11, ItsBodyShowsInTheArtsColours) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    GuitarLaunch launch(folder / "standard.json");
    launch.spawnFromRegistration();
    // Stops here if spawnFromRegistration hit a fatal failure, since its ASSERTs could not end the
    // test.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(launch.frame().width, 80);
    EXPECT_EQ(launch.frame().height, 120);
    int red = 0;
    // Grabs again until more than 400 felt-red pixels show, because the first composited frames
    // may not yet hold the body. `red` keeps the last count for the message.
    EXPECT_TRUE(launch.runUntil([&] { return (red = countPixels(screenPixels(launch.frame()), isFeltRed)) > 400; }, 15000))
        << red << " felt red pixels";
    launch.controller.reset();
}

TEST(GuitarEndToEndX11, StartPulsesTheStringsThenLightsBandsAndPuttingAwayEndsTheShow) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    TemporaryDirectory folder;
    GuitarLaunch launch(folder / "standard.json");
    launch.spawnFromRegistration();
    ASSERT_FALSE(HasFatalFailure());
    auto& model = launch.model<GuitarModel>();
    // The baseline that litPixels compares later grabs with, taken before any show begins.
    const QImage before = screenPixels(launch.frame());

    launch.choose("Start");
    ASSERT_FALSE(HasFatalFailure());
    // The model enters preparing as soon as Start is triggered. The view only follows once a frame
    // syncs it, hence the wait on the next line.
    EXPECT_EQ(model.performancePhase(), VisualPerformanceSessionPhase::preparing);
    ASSERT_TRUE(launch.runUntil([&] { return launch.view->sessionPhase() == VisualPerformanceSessionPhase::preparing; }));
    const auto countdown = launch.view->overlay();
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->preparingStrings) << "the strings pulse at once";
    // The hands' frames arrive from the loader a few frames later.
    EXPECT_TRUE(launch.runUntil(
        [&] {
            const auto shown = launch.view->overlay();
            return shown && shown->strumStem && shown->fretHand;
        },
        2500))
        << "the hands show during the countdown";
    // The resting stem is checked only if a strumming hand showed at all, so a slow loader does
    // not fail this check twice.
    if (const auto shown = launch.view->overlay(); shown && shown->strumStem) {
        EXPECT_STREQ(shown->strumStem, GuitarView::strumDownStem) << "the strumming hand rests";
    }

    int lit = 0;
    // The 3 s countdown plus drawing on a loaded display can take long, hence 25 s. The phase in
    // the message shows where a stalled run stopped.
    ASSERT_TRUE(launch.runUntil([&] { return (lit = litPixels(screenPixels(launch.frame()), before)) > 10; }, 25000))
        << "coloured bands light on the neck after the countdown; phase "
        << static_cast<int>(model.performancePhase());
    EXPECT_EQ(model.performancePhase(), VisualPerformanceSessionPhase::active);

    launch.controller->putAway();
    // Putting the panel away cancels the run with the putAway reason; showing it again then
    // returns the show to idle.
    EXPECT_TRUE(launch.runUntil([&] { return model.performancePhase() == VisualPerformanceSessionPhase::cancelled; }, 10000));
    EXPECT_EQ(model.performanceRuntime().session().lastInterruptionReason(), VisualPerformanceInterruptionReason::putAway);
    launch.controller->show();
    EXPECT_TRUE(launch.runUntil([&] { return model.performancePhase() == VisualPerformanceSessionPhase::idle; }, 10000))
        << "shown again, the show is back to idle";
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
