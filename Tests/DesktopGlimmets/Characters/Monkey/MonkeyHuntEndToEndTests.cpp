// The banana hunt with the application's roster, display clock, catalogue and art, driven by a stand-in
// for the hunt's act with one tree on the floor: a real Monkey host walks to the tree, picks, carries the
// banana to the nearer top corner, climbs to the perch origin and eats; a click then drops the banana and
// a click-through "My Buhnana!" window stands 8 points beside the panel for about 2 s before it climbs
// down to the floor origin. Offscreen in the unit run; on a virtual X display from
// Tests/EndToEnd/monkey_on_the_desktop.sh.

#include "Characters/Monkey/MonkeySpeechBubbleOverlay.h"
#include "Characters/Monkey/MonkeyView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "MonkeyHuntTestDriver.h"

#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;
using Kind = MonkeyHuntPhase::Kind;

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

// A press and a release in place on the creature's view.
void click(GlimmetWindowController& c) {
    QWidget& view = *c.glimmetContentView();
    const QPointF centre = view.mapToGlobal(QPointF(view.width() / 2.0, view.height() / 2.0));
    viewtest::send(view, QEvent::MouseButtonPress, centre);
    viewtest::send(view, QEvent::MouseButtonRelease, centre);
}

// Fills the hunt's slot for the test and empties it again.
struct DriverInSlot {
    GlimmetRoster& roster;
    std::shared_ptr<monkeytest::MonkeyHuntTestDriver> driver;
    DriverInSlot(GlimmetRoster& roster, std::shared_ptr<monkeytest::MonkeyHuntTestDriver> made)
        : roster(roster), driver(std::move(made)) {
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::monkeyBananaTree, driver);
    }
    ~DriverInSlot() { roster.setCoordinator(GlimmetInteractionCoordinatorSlot::monkeyBananaTree, nullptr); }
};

}  // namespace

TEST(MonkeyHuntEndToEnd, ItHuntsToThePerchAndAClickWhileItEatsShowsMyBuhnanaBesideItBeforeItClimbsDown) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& host = desk.spawn("monkey", {visible.maxX() - 104 - 160, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(host); }));
    auto& monkey = dynamic_cast<MonkeyModel&>(host.behavior());
    ASSERT_NE(dynamic_cast<MonkeyView*>(host.glimmetContentView()), nullptr);
    auto made = std::make_shared<monkeytest::MonkeyHuntTestDriver>(visible.maxX() - 140, visible);
    made->speedScale = 6;
    DriverInSlot slot(desk.roster, made);

    // Through the phases, each seen in its order, to the meal on the perch.
    std::vector<Kind> seen;
    const auto reaches = [&](Kind wanted) {
        return desk.runUntil([&] {
            const Kind now = monkey.huntPhase().kind;
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            return now == wanted;
        }, 20000);
    };
    const auto story = [&] {
        std::string told;
        for (Kind k : seen) told += std::to_string(static_cast<int>(k)) + " ";
        const DesktopRect f = host.panelFrame();
        return told + "state " + std::to_string(static_cast<int>(monkey.state())) + " at " + std::to_string(f.x) + "," +
               std::to_string(f.y) + " ticks " + std::to_string(made->ticks);
    };
    ASSERT_TRUE(reaches(Kind::eating)) << "phases seen: " << story();
    const std::vector<Kind> expected{Kind::walkingToTree, Kind::pickingBanana, Kind::walkingToEdge, Kind::climbing};
    std::size_t next = 0;
    for (Kind k : seen) {
        if (next < expected.size() && k == expected[next]) ++next;
    }
    EXPECT_EQ(next, expected.size()) << "every phase of the way up, in order";
    EXPECT_EQ(monkey.selectedCorner(), MonkeyPerchCorner::topRight);
    const DesktopRect perched = host.panelFrame();
    EXPECT_EQ(perched.origin(), (DesktopPoint{visible.maxX() - 8 - 104, visible.maxY() - 80})) << "the perch origin";
    auto* companion = host.companion<GlimmetSpeechBubbleCompanion>();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->overlay(), nullptr);
    // It stays perched and eats as long as it is left alone.
    EXPECT_FALSE(desk.runUntil([&] { return !monkey.isEating(); }, 500));
    EXPECT_EQ(host.panelFrame(), perched);

    made->grantsTree = false;  // one hunt is enough
    click(host);
    ASSERT_TRUE(desk.runUntil([&] { return monkey.isReacting(); }, 2000)) << "the click is taken up";
    EXPECT_EQ(monkey.reactionSessionID(), 1u);
    ASSERT_TRUE(desk.runUntil([&] { return monkey.speechBubble() == MonkeySpeechBubbleState::myBuhnana; }, 5000));
    auto* overlay = dynamic_cast<MonkeySpeechBubbleOverlay*>(companion->overlay());
    ASSERT_NE(overlay, nullptr);
    QElapsedTimer shownFor;
    shownFor.start();
    EXPECT_TRUE(overlay->panel().isPanelVisible());
    EXPECT_EQ(overlay->bubbleView().text(), "My Buhnana!");
    EXPECT_TRUE(overlay->overlayPanel().ignoresMouseEvents()) << "click-through";
    const DesktopRect bubble = overlay->panel().frame();
    EXPECT_EQ(bubble.maxX(), perched.minX() - 8) << "8 points beside the panel";
    EXPECT_EQ(bubble.maxY(), visible.maxY() - 8);

    ASSERT_TRUE(desk.runUntil([&] { return !overlay->panel().isPanelVisible(); }, 8000));
    const double seconds = shownFor.elapsed() / 1000.0;
    EXPECT_GT(seconds, 1.6);
    EXPECT_LT(seconds, 7.0);
    EXPECT_FALSE(monkey.isReacting());

    ASSERT_TRUE(desk.runUntil([&] { return monkey.isDescending(); }, 2000));
    ASSERT_TRUE(desk.runUntil([&] { return !monkey.isDescending(); }, 20000));
    EXPECT_EQ(host.panelFrame().origin(), (DesktopPoint{visible.maxX() - 8 - 104, visible.y})) << "the floor origin";
    EXPECT_FALSE(monkey.hasBanana());
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace glimmets
