// The props of the Silly Turtles and the tiny kaiju on a virtual X display
// (Tests/EndToEnd/turtle_and_kaiju_props.sh), with the application's coordinator and the families it
// installs, prop panels, roster and display clock around stand-in creatures (doubles of the models):
// a "vodizada" gets its 56 × 64 mug on its floor line; a real click on the mug starts the double's mug
// mayhem, the mug's drawing shakes a point left and right inside its panel, and the panel is gone once
// the action is over; another mug goes by "Remove Object" from its right-click menu. A "didida" that
// meets its 56 × 40 dig site is moved to the stand-off spot beside it. Skipped in the offscreen unit run.

#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"

#include "../../Characters/SillyTurtles/SillyTurtlePropDoubles.h"
#include "../../Characters/TinyKaiju/TinyKaijuDeskPropDoubles.h"
#include "../Interaction/DragTestSupport.h"
#include "../Windowing/ContextMenuTestSupport.h"
#include "../Windowing/WindowingLaunchSupport.h"
#include "WorldObjectTestKeys.h"
#include "WorldObjectDeskTestSupport.h"
#include "X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
namespace C = WorldObjectTestKeys;
using Vodizada = VodizadaDouble<DraggableModel>;
using Didida = DididaDouble<DraggableModel>;

// The real pointer: moves there and clicks a button (1 left, 3 right) through the X server.
bool xdotoolClick(DesktopPoint at, int button) {
    const QPoint q = desktopSpace().toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click",
                              QString::number(button)});
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

bool registerDoubles() {
    static const bool registered = GlimmetWorldObjectModelClasses::registerClass<Vodizada>(C::vodizada) &&
                                   GlimmetWorldObjectModelClasses::registerClass<Didida>(C::didida);
    return registered;
}

struct PropDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster;
    std::shared_ptr<GlimmetWorldObjectCoordinator> coordinator;
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    PropDesk()
        : roster(GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                             GlimmetDisplayClock::systemEnvironment().uptime,
                                             [] { return std::uint64_t{1}; }},
                                            GlimmetDisplayClock::systemEnvironment().uptime},
                 hub) {
        registerDoubles();
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        coordinator = GlimmetWorldObjectCoordinator::make(environment);
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
    }
    ~PropDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A stand-in creature on the floor of the screen, 60 × 80, stepping every frame.
    template <class Model>
    GlimmetWindowController& creature(const std::string& storeId, double x, Model*& model) {
        auto made = std::make_unique<Model>();
        made->useDefaultActivity = false;
        made->activity = GlimmetActivityClass::realtime;
        model = made.get();
        auto view = std::make_unique<PressableBlockView>();
        view->size = {60, 80};
        creatures.push_back(GlimmetWindowController::make(std::move(made), std::move(view), storeId, 0, environment));
        GlimmetWindowController& c = *creatures.back();
        c.applyFrame({visible().x + x, visible().y}, c.preferredSize());
        c.show();
        return c;
    }
    GlimmetWorldObjectHost& host() { return dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host()); }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
    int newestId() const { return coordinator->objects().rbegin()->first; }
};

bool serverShows(GlimmetPanel* panel, X11OtherClient& other, const DesktopRect& frame) {
    const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(panel);
    return other.isMapped(idOf(*panel)) && server && *server == qtRect(frame);
}

bool takesPresses(GlimmetPanel* panel) {
    const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(panel);
    return shape && !shape->empty();
}

// What the view draws, on a transparent image of its size.
QImage drawing(GlimmetWorldObjectView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels sideways a drawing lies from the resting one (right is positive): the shift within two
// pixels that matches every pixel away from the edges; 99 when none does.
int sidewaysShift(const QImage& rest, const QImage& now) {
    for (int shift = -2; shift <= 2; ++shift) {
        bool matches = true;
        for (int y = 0; y < now.height() && matches; ++y) {
            for (int x = 2; x < now.width() - 2 && matches; ++x) matches = now.pixel(x, y) == rest.pixel(x - shift, y);
        }
        if (matches) return shift;
    }
    return 99;
}

}  // namespace

TEST(GlimmetTurtleAndKaijuPropsX11, AClickedMugShakesThroughTheMayhemAndGoesAndAnotherGoesByItsMenu) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    PropDesk desk;
    Vodizada* model = nullptr;
    GlimmetWindowController& vodizada = desk.creature("vodizada", 300, model);
    ASSERT_TRUE(spinUntil([&] { return isShown(vodizada); }));
    const DesktopRect owner = vodizada.panel().frame();

    // The mug: 56 × 64, 150 points ahead of his centre, on his floor line.
    ASSERT_TRUE(desk.coordinator->place(K::coffeeMug, vodizada, GlimmetWorldObjectOrigin::user, std::nullopt));
    const int id = desk.newestId();
    const DesktopRect expected{owner.midX() + 150 - 28, owner.minY(), 56, 64};
    EXPECT_EQ(desk.coordinator->object(id)->frame, expected);
    GlimmetPanel* mug = desk.host().panel(id);
    ASSERT_NE(mug, nullptr);
    const xcb_window_t mugWindow = idOf(*mug);
    ASSERT_TRUE(spinUntil([&] { return serverShows(mug, other, expected) && takesPresses(mug); }));
    GlimmetWorldObjectView* view = desk.host().views().at(id);
    ASSERT_TRUE(spinUntil([&] { return view->paintCount() > 0 && !view->lastDrawUsedFallback(); }))
        << "the mug's sprite is drawn";
    EXPECT_EQ(view->lastSpriteStem(), "vodizada-coffee-mug");
    const QImage resting = drawing(*view);

    // A real click on the mug, 230 points from him: his mayhem starts at once.
    ASSERT_TRUE(xdotoolClick({expected.minX() + 20, expected.minY() + 24}, 1));
    ASSERT_TRUE(spinUntil([&] { return !model->started.empty(); }));
    EXPECT_EQ(model->started, (std::vector<VodizadaAction>{VodizadaAction::mugMayhem}));

    // While it shakes, the view shows variants 1 and 2: its drawing a point left of rest, then a point right.
    std::map<int, int> shiftByVariant;
    ASSERT_TRUE(spinUntil(
        [&] {
            const int variant = view->presentationVariant();
            if ((variant == 1 || variant == 2) && !shiftByVariant.contains(variant)) {
                shiftByVariant[variant] = sidewaysShift(resting, drawing(*view));
            }
            return shiftByVariant.size() == 2;
        },
        4000));
    EXPECT_EQ(shiftByVariant[1], -1);
    EXPECT_EQ(shiftByVariant[2], 1);

    // Gone after the action.
    ASSERT_TRUE(spinUntil([&] { return !desk.coordinator->object(id) && !other.isMapped(mugWindow); }, 8000));
    EXPECT_NE(model->stateValue, TinyKaijuState::action);
    EXPECT_EQ(desk.host().panel(id), nullptr);

    // Another mug goes by "Remove Object" from its right-click menu.
    ASSERT_TRUE(desk.coordinator->place(K::coffeeMug, vodizada, GlimmetWorldObjectOrigin::user, std::nullopt));
    const int second = desk.newestId();
    GlimmetPanel* another = desk.host().panel(second);
    ASSERT_NE(another, nullptr);
    const xcb_window_t anotherWindow = idOf(*another);
    ASSERT_TRUE(spinUntil([&] { return serverShows(another, other, expected) && takesPresses(another); }));
    ASSERT_TRUE(xdotoolClick({expected.minX() + 20, expected.minY() + 24}, 3));
    ASSERT_TRUE(spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(menuTitles(*menu), (std::vector<std::string>{"Remove Object"}));
    QAction* remove = menuItem(*menu, "Remove Object");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    menu->close();
    EXPECT_EQ(desk.coordinator->object(second), nullptr);
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(anotherWindow); }));
    EXPECT_EQ(model->started.size(), 1u) << "no mayhem for a removed mug";
}

TEST(GlimmetTurtleAndKaijuPropsX11, ADididaMeetingHisDigSiteIsMovedToTheStandOffSpotBesideIt) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    PropDesk desk;
    Didida* model = nullptr;
    GlimmetWindowController& didida = desk.creature("didida", 400, model);
    ASSERT_TRUE(spinUntil([&] { return isShown(didida); }));
    const DesktopRect owner = didida.panel().frame();

    // His 56 × 40 site, 40 points ahead of him on his floor line: within his reach of 96.
    ASSERT_TRUE(desk.coordinator->place(K::digSite, didida, GlimmetWorldObjectOrigin::user,
                                        DesktopPoint{owner.maxX() + 40 + 28, owner.minY() + 30}));
    const int id = desk.newestId();
    const DesktopRect site{owner.maxX() + 40, owner.minY(), 56, 40};
    EXPECT_EQ(desk.coordinator->object(id)->frame, site);
    GlimmetPanel* dig = desk.host().panel(id);
    ASSERT_NE(dig, nullptr);

    // He is put 96 points short of its near edge, facing it, and digs there.
    const DesktopRect standOff{site.minX() - 96 - owner.width, owner.minY(), owner.width, owner.height};
    ASSERT_TRUE(spinUntil([&] { return model->excavations == 1 && serverShows(&didida.panel(), other, standOff); }))
        << "he stands at " << didida.panel().frame().x;
    EXPECT_EQ(didida.panel().frame(), standOff);
    EXPECT_EQ(model->anchor, site);
    EXPECT_TRUE(desk.coordinator->isHandled(id, "didida"));
    // The site stays while he digs.
    EXPECT_TRUE(spinUntil([&] { return serverShows(dig, other, site); }));
    model->phase = DididaTrexPhase::surprise;
    EXPECT_TRUE(spinUntil([&] { return !desk.coordinator->object(id); })) << "cleared once the T-rex bursts out";
}

}  // namespace glimmets
