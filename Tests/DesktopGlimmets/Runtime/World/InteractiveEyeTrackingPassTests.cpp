// The eyes of a creature whose view follows the pointer, on a real creature host connected to the
// application's world as the launch connects it: the gaze follows the pointer every frame and looks
// straight ahead while the creature is dragged.

#include "Foundation/PreferencesSuite.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../Windowing/WindowingTestSupport.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// A creature that is interested in the pointer, as the one species with following eyes is.
class PointerWatchingModel : public FallingModel {
public:
    bool usesPointerMicroPhysics() const override { return true; }
};

// The smallest view whose eyes follow the pointer: it remembers every gaze it is given.
class EyeView : public BlockView, public GlimmetInteractiveEyeTracking {
public:
    bool supportsKit = true;
    std::vector<GlimmetInteractiveEyeGaze> gazes;
    bool supportsInteractiveEyeKit() const override { return supportsKit; }
    void applyInteractiveEyeGaze(GlimmetInteractiveEyeGaze gaze) override { gazes.push_back(gaze); }
};

struct LaunchedWorld {
    bool applicationReady = (ensureWidgetApplication(), true);  // before the screens are read
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};

    LaunchedWorld() { connectToSharedWorld(environment); }  // as the application's launch does

    struct Made {
        std::shared_ptr<GlimmetWindowController> controller;
        EyeView* view;
    };
    Made spawn(const std::string& id, DesktopPoint origin) {
        auto view = std::make_unique<EyeView>();
        Made made{nullptr, view.get()};
        made.controller = GlimmetWindowController::make(std::make_unique<PointerWatchingModel>(), std::move(view), id, 0,
                                                        environment);
        made.controller->applyFrame(origin, made.controller->preferredSize());
        made.controller->show();
        return made;
    }

    // The pointer at a desktop point, then one frame of the clock.
    void frameWithPointerAt(DesktopPoint point) {
        QCursor::setPos(QtGlimmetScreenSource::desktopSpace().toQt(point).toPoint());
        clock.fireFrame();
    }
};

}  // namespace

TEST(InteractiveEyeTrackingPass, TheGazeFollowsThePointerAndLooksAheadWhileDragged) {
    LaunchedWorld world;
    const double floor = world.screens.mainScreen()->visibleFrame.minY();
    auto creature = world.spawn("eye-watcher", {200, floor});
    const DesktopRect frame = creature.controller->panel().frame();
    ASSERT_EQ(frame, (DesktopRect{200, floor, 104, 80}));
    // The eyes sit at 53 % of the width and 70 % of the height of the panel.
    const DesktopPoint eyes{frame.x + 0.53 * frame.width, frame.y + 0.7 * frame.height};

    struct Case {
        const char* name;
        DesktopPoint pointer;
        GlimmetInteractiveEyeGaze expected;
    };
    const std::vector<Case> cases = {
        {"right", {eyes.x + 60, eyes.y + 10}, GlimmetInteractiveEyeGaze::right},
        {"left", {eyes.x - 60, eyes.y - 10}, GlimmetInteractiveEyeGaze::left},
        {"above", {eyes.x + 5, eyes.y + 80}, GlimmetInteractiveEyeGaze::up},
        {"below", {eyes.x - 5, eyes.y - 40}, GlimmetInteractiveEyeGaze::down},
        {"in the dead zone", {eyes.x + 6, eyes.y + 6}, GlimmetInteractiveEyeGaze::center},
        {"out of reach", {eyes.x + 200, eyes.y}, GlimmetInteractiveEyeGaze::center},
    };
    for (const auto& c : cases) {
        const std::size_t before = creature.view->gazes.size();
        world.frameWithPointerAt(c.pointer);
        ASSERT_EQ(creature.view->gazes.size(), before + 1) << c.name << ": one gaze every frame";
        EXPECT_EQ(creature.view->gazes.back(), c.expected) << c.name;
    }

    // Dragged, it looks straight ahead every frame wherever the pointer is.
    creature.controller->setUserDragging(true);
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
        const std::size_t before = creature.view->gazes.size();
        world.frameWithPointerAt({eyes.x + 60, eyes.y});
        ASSERT_EQ(creature.view->gazes.size(), before + 1);
        EXPECT_EQ(creature.view->gazes.back(), GlimmetInteractiveEyeGaze::center);
    }
    creature.controller->setUserDragging(false);
    world.frameWithPointerAt({eyes.x - 60, eyes.y});
    EXPECT_EQ(creature.view->gazes.back(), GlimmetInteractiveEyeGaze::left);
}

TEST(InteractiveEyeTrackingPass, AViewWithoutGazeArtIsLeftAlone) {
    LaunchedWorld world;
    const double floor = world.screens.mainScreen()->visibleFrame.minY();
    auto creature = world.spawn("eye-watcher-plain", {200, floor});
    creature.view->supportsKit = false;
    world.frameWithPointerAt({260, floor + 60});
    world.frameWithPointerAt({150, floor + 60});
    EXPECT_TRUE(creature.view->gazes.empty());
}
