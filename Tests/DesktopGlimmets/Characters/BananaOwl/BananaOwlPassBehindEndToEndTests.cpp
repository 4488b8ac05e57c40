// The cake gag with the application's roster, display clock, catalogue and art: a Banana Owl with Stand
// Still on raises its armed cake after two clicks, another creature's panel moved into it smashes the cake
// (impact, face in cake, cake on its head with the piece on the floor), and a click cleans it. Offscreen in
// the unit run; on a virtual X display from Tests/EndToEnd/banana_owl_on_the_desktop.sh.

#include "Characters/BananaOwl/BananaOwlModel.h"
#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"
#include "Characters/BananaOwl/BananaOwlView.h"
#include "Hosting/GlimmetStandStillControlling.h"

#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// The desk with Stand Still on for every creature made, so that only the gag moves them.
struct OwlDesk : CatalogueDesk {
    GlimmetWindowController& spawnStill(std::string_view id, DesktopPoint origin) {
        GlimmetWindowController& made = spawn(id, origin);
        if (auto* still = dynamic_cast<GlimmetStandStillControlling*>(&made.behavior())) still->setStandStillEnabled(true);
        return made;
    }
};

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

}  // namespace

TEST(BananaOwlPassBehindEndToEnd, TwoClicksRaiseTheCakeAPanelMovedInSmashesItAndAClickCleansIt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    OwlDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& owlHost = desk.spawnStill("banana-owl", {visible.x + 420, visible.y});
    GlimmetWindowController& other = desk.spawnStill("octopus", {visible.x + 60, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(owlHost) && isExposed(other); }));
    ASSERT_NE(BananaOwlPassBehindCoordinator::installed(desk.roster), nullptr) << "the owl brings its coordinator";
    auto& owl = dynamic_cast<BananaOwlModel&>(owlHost.behavior());
    auto& view = dynamic_cast<BananaOwlView&>(*owlHost.glimmetContentView());
    ASSERT_TRUE(desk.runUntil([&] { return owl.state() == BananaOwlState::idle; }));

    click(owlHost);
    EXPECT_EQ(view.presentation().state, BananaOwlState::blinkSmile);
    ASSERT_TRUE(desk.runUntil([&] { return owl.birthdayProgress() == BananaOwlBirthdayProgress::awaitingCakePresent; }));
    click(owlHost);
    ASSERT_TRUE(owl.isSmashArmed());
    EXPECT_EQ(view.presentation().state, BananaOwlState::presentingCake);
    // The other creature far away leaves the cake alone for a while.
    EXPECT_FALSE(desk.runUntil([&] { return !owl.isSmashArmed(); }, 300));

    const DesktopRect owlFrame = owlHost.panel().frame();
    other.applyFrame({owlFrame.x - 50, owlFrame.y}, other.preferredSize());
    ASSERT_TRUE(desk.runUntil([&] { return owl.state() == BananaOwlState::cakeImpact; }, 2000)) << "no smash";
    ASSERT_TRUE(desk.runUntil([&] { return view.presentation().state == BananaOwlState::faceInCake; }, 3000));
    ASSERT_TRUE(desk.runUntil([&] { return view.presentation().state == BananaOwlState::cakeOnHead; }, 3000));
    EXPECT_EQ(view.presentation().cakePiece.phase, BananaOwlCakePiecePhase::landed);

    click(owlHost);
    EXPECT_EQ(owl.state(), BananaOwlState::idle);
    EXPECT_EQ(owl.birthdayProgress(), BananaOwlBirthdayProgress::awaitingBlinkSmile);
    EXPECT_EQ(view.presentation().cakePiece.phase, BananaOwlCakePiecePhase::inactive);
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace glimmets
