/*
 * Checks PhotoModeSession from end to end over duve creatures spawned by PhotoModeFixture:
 * starting and following settings, focusing by click, freezing with and without the pose
 * inspector, unfreezing, menu actions and putting away, closing the panel, the application-wide
 * key filter and skipped frames. Each test calls session.start() and switches photo mode through
 * the fixture, whose writes post GlimmetSettings::didChange. Results are read from the
 * controllers' flags, the HUD label, the focus ring's child widget, the fixture's chrome log and
 * its posted notices.
 */
#include "PhotoModeTestSupport.h"

#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPhotoModeActions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Status texts the HUD shows with nothing focused, with Duve focused, and with Duve focused and
// frozen while the inspector is off.
const std::string idle = "Click Glimmet \u00B7 Freeze / \u2193 \u00B7 click next to freeze more \u00B7 Esc clears selection";
const std::string duveHighlighted = "Duve highlighted \u00B7 Freeze / \u2193 \u00B7 then click another to freeze more";
const std::string duveFrozen = "Duve frozen \u00B7 drag to place \u00B7 Unfreeze from menu or \u2193 \u00B7 Esc clear selection";

// Sends a left press and then a release at the centre of the creature's content view,
// synchronously through sendEvent; the release carries NoButton because no button stays held after
// it.
void pressOn(GlimmetWindowController& host) {
    QWidget* view = host.contentView();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
}

// A creature counts as ringed when its content view has a direct child widget with this object
// name.
bool hasRing(const GlimmetWindowController& host) {
    return host.contentView()->findChild<QWidget*>(QStringLiteral("glimmetPhotoFocusRing"), Qt::FindDirectChildrenOnly);
}

// Records the keys that reach it.
class KeyRecorder final : public QWidget {
public:
    // Key codes in arrival order; the tests clear it before each press, so an empty list
    // afterwards means the filter swallowed the key.
    std::vector<int> received;

protected:
    void keyPressEvent(QKeyEvent* event) override { received.push_back(event->key()); }
};

}  // namespace

TEST(PhotoModeSession, StartAppliesTheSettingsAndFollowsEveryChange) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    EXPECT_TRUE(f.session.isStarted());
    // Photo mode is off at start, and the panel is made only when it is first needed.
    EXPECT_EQ(f.session.hud(), nullptr) << "off at start: no panel yet";
    EXPECT_FALSE(f.session.isKeyFilterInstalled());
    // chrome logs each onChromeChanged value; start reports the chrome hidden once.
    EXPECT_EQ(f.chrome, std::vector<bool>{false});
    f.session.start();
    EXPECT_EQ(f.chrome, std::vector<bool>{false}) << "a second start does nothing";

    f.setPhotoMode(true);
    ASSERT_NE(f.session.hud(), nullptr);
    EXPECT_TRUE(f.session.hud()->window().isVisible());
    EXPECT_TRUE(f.session.isKeyFilterInstalled());
    EXPECT_EQ(f.hudText(), idle);
    ASSERT_FALSE(f.chrome.empty());
    EXPECT_TRUE(f.chrome.back());

    // Focus, freeze, focus again: with the inspector off, freezing drops the focus, so focus is
    // given back to reach a frozen and focused creature.
    f.session.focus(duve);
    f.session.toggleFreeze(duve);
    f.session.focus(duve);
    ASSERT_TRUE(duve.isPhotoPaused() && duve.isPhotoFocused());

    // Another setting changes: the panel comes back to its place and reports again.
    f.session.hud()->window().move(5, 500);
    // Any didChange, even one for an unrelated setting, makes the session report its chrome again
    // and place the panel anew.
    const std::size_t reports = f.chrome.size();
    f.set(GlimmetSettings::soundEnabledKey, false);
    EXPECT_GT(f.chrome.size(), reports);
    const QRect placed = f.session.hud()->window().frameGeometry();
    // With the area at x 0, y 30 and 1280 wide, the panel sits at x (1280 - width) / 2 and y 30 +
    // 24 = 54.
    EXPECT_EQ(placed.topLeft(), QPoint((1280 - placed.width()) / 2, 30 + 24));

    PhotoModeHUDController* panel = f.session.hud();
    // Off: the panel object is kept but hidden, the key filter is removed, and Duve loses its
    // freeze, its focus and its ring.
    f.setPhotoMode(false);
    EXPECT_EQ(f.session.hud(), panel) << "kept, hidden";
    EXPECT_FALSE(panel->window().isVisible());
    EXPECT_FALSE(f.session.isKeyFilterInstalled());
    EXPECT_FALSE(f.chrome.back());
    EXPECT_FALSE(duve.isPhotoPaused() || duve.isPhotoFocused() || hasRing(duve));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    EXPECT_FALSE(f.session.isFrozen(duve));
}

TEST(PhotoModeSession, AClickFocusesOneCreatureAtATimeAndRaisesThePanel) {
    PhotoModeFixture f;
    GlimmetWindowController& first = f.spawn();
    GlimmetWindowController& second = f.spawn();
    f.session.start();
    pressOn(first);
    EXPECT_FALSE(first.isPhotoFocused()) << "photo mode is off";

    f.setPhotoMode(true);
    // The panel is hidden and the log cleared, so the click's raising of the panel and its chrome
    // report can be seen.
    f.session.hud()->window().hide();
    f.chrome.clear();
    pressOn(first);
    EXPECT_EQ(f.session.focusedController(), &first);
    EXPECT_TRUE(first.isPhotoFocused() && hasRing(first));
    EXPECT_TRUE(f.session.hud()->window().isVisible()) << "the panel comes forward";
    EXPECT_FALSE(f.chrome.empty());
    EXPECT_EQ(f.hudText(), duveHighlighted);

    pressOn(second);
    EXPECT_EQ(f.session.focusedController(), &second);
    EXPECT_FALSE(first.isPhotoFocused() || hasRing(first));
    EXPECT_TRUE(second.isPhotoFocused() && hasRing(second));

    f.chrome.clear();
    // The chrome is reported again even though the focus does not change, as the cleared log
    // shows.
    pressOn(second);
    EXPECT_EQ(f.session.focusedController(), &second) << "pressing the focused one keeps it";
    EXPECT_FALSE(f.chrome.empty());

    // toggleFocus on the focused creature clears the focus and the ring; on another creature it
    // focuses that one. Both answer true while photo mode is on.
    EXPECT_TRUE(f.session.toggleFocus(second));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    EXPECT_FALSE(hasRing(second));
    EXPECT_EQ(f.hudText(), idle);
    EXPECT_TRUE(f.session.toggleFocus(first));
    EXPECT_EQ(f.session.focusedController(), &first);
}

TEST(PhotoModeSession, FreezingDropsTheFocusUnlessThePoseInspectorIsOn) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    // Both toggles answer false and change nothing while photo mode is off.
    EXPECT_FALSE(f.session.toggleFreeze(duve)) << "off";
    EXPECT_FALSE(f.session.toggleFocus(duve)) << "off";
    EXPECT_FALSE(duve.isPhotoPaused() || duve.isPhotoFocused());

    f.setPhotoMode(true);
    f.session.focus(duve);
    // With the inspector off, freezing drops the focus, so the HUD returns to the idle text until
    // Duve is focused again.
    EXPECT_TRUE(f.session.toggleFreeze(duve));
    EXPECT_TRUE(duve.isPhotoPaused() && f.session.isFrozen(duve));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    EXPECT_EQ(f.hudText(), idle);
    f.session.focus(duve);
    EXPECT_EQ(f.hudText(), duveFrozen);
    EXPECT_FALSE(duve.poseInspectorStem()) << "no inspection without the inspector";

    EXPECT_TRUE(f.session.toggleFreeze(duve));
    EXPECT_FALSE(duve.isPhotoPaused() || f.session.isFrozen(duve));
    EXPECT_EQ(f.hudText(), duveHighlighted);

    f.setPoseInspector(true);
    // With the inspector on, freezing keeps the focus and starts at the first of the fixture's two
    // stems, so the HUD reads pose 1/2.
    EXPECT_TRUE(f.session.toggleFreeze(duve));
    EXPECT_EQ(f.session.focusedController(), &duve) << "kept for stepping through the poses";
    EXPECT_EQ(duve.poseInspectorStem(), std::optional<std::string>("duve-idle"));
    EXPECT_EQ(f.hudText(), "Duve \u00B7 pose 1/2 \u00B7 duve-idle.png \u00B7 \u2190/\u2192 cycle \u00B7 Unfreeze / \u2193 \u00B7 Esc clear selection");

    f.setPoseInspector(false);
    EXPECT_FALSE(duve.poseInspectorStem()) << "the inspector off ends every inspection";
    EXPECT_EQ(f.hudText(), duveFrozen);
    f.setPoseInspector(true);
    EXPECT_EQ(duve.poseInspectorStem(), std::optional<std::string>("duve-idle")) << "on again: the first stem";
}

TEST(PhotoModeSession, UnfreezeAnswersWhetherTheCreatureWasFrozen) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    f.setPhotoMode(true);
    f.session.focus(duve);
    const std::string before = f.hudText();
    // Unfreezing a creature that is not frozen answers false and leaves the HUD text as it was.
    EXPECT_FALSE(f.session.unfreeze(duve));
    EXPECT_EQ(f.hudText(), before);

    f.session.toggleFreeze(duve);
    f.session.focus(duve);
    // The context menu's unfreeze reaches the session: the frozen set and the HUD are both
    // updated.
    duve.unfreezeFromContextMenu();
    EXPECT_FALSE(duve.isPhotoPaused() || f.session.isFrozen(duve));
    EXPECT_EQ(f.hudText(), duveHighlighted);
}

TEST(PhotoModeSession, MenuActionsAndPutAwayReachTheSession) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    f.setPhotoMode(true);
    // The controller's menu entry points reach the session's focus and its frozen set.
    duve.togglePhotoFocusFromContextMenu();
    EXPECT_EQ(f.session.focusedController(), &duve);
    duve.togglePhotoFreezeFromContextMenu();
    EXPECT_TRUE(f.session.isFrozen(duve));
    f.session.focus(duve);

    // Put away while frozen and focused: nothing of it stays with photo mode.
    duve.putAway();
    EXPECT_FALSE(f.session.isFrozen(duve));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    EXPECT_FALSE(hasRing(duve));
    EXPECT_EQ(f.hudText(), idle);

    GlimmetWindowController& next = f.spawn();
    EXPECT_NE(next.hostId(), duve.hostId());
    EXPECT_FALSE(f.session.isFrozen(next)) << "a new creature never starts frozen";
}

TEST(PhotoModeSession, ClosingThePanelSwitchesPhotoModeOff) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    f.setPhotoMode(true);
    f.session.focus(duve);
    f.session.toggleFreeze(duve);
    // Cleared so that only the notices posted by closing the panel are compared below.
    f.posted.clear();
    f.session.hud()->window().close();
    // Closing stores photoModeEnabled as false rather than leaving it to its default, posts
    // didChange exactly once, and photo mode then ends as if switched off.
    EXPECT_EQ(f.host.defaults.boolValue("desktopglimmets.settings.photoModeEnabled"), false);
    EXPECT_TRUE(f.host.defaults.contains("desktopglimmets.settings.photoModeEnabled"));
    EXPECT_EQ(f.posted, std::vector<std::string>{std::string(GlimmetSettings::didChange)});
    EXPECT_FALSE(duve.isPhotoPaused() || f.session.isFrozen(duve));
    EXPECT_FALSE(f.session.isKeyFilterInstalled());
    EXPECT_FALSE(f.chrome.back());
}

// Keys go through the application-wide filter before the widget they are sent to.
TEST(PhotoModeSession, KeysDriveFreezingStepsAndFocus) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    // A plain widget: key events sent to it meet the application-wide filter first, and whatever
    // gets through is recorded.
    KeyRecorder target;
    quint64 clock = 1;
    auto press = [&](int key, bool repeat = false) {
        target.received.clear();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(++clock);
        QCoreApplication::sendEvent(&target, &event);
        return target.received.empty();  // swallowed
    };

    for (int key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Escape, Qt::Key_A}) {
        EXPECT_FALSE(press(key)) << "off: passed on " << key;
    }
    f.setPhotoMode(true);
    // On, with nothing focused: Down and Escape are swallowed, while a letter still passes.
    EXPECT_TRUE(press(Qt::Key_Down)) << "nothing focused: swallowed";
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(f.hudText(), idle);
    EXPECT_FALSE(press(Qt::Key_A));

    f.session.focus(duve);
    EXPECT_FALSE(press(Qt::Key_Right)) << "not frozen: passed on";
    // Focused but not frozen: an arrow passes, a repeated Down is swallowed without freezing, and
    // a repeated letter is swallowed too.
    EXPECT_TRUE(press(Qt::Key_Down, true)) << "a repeat is swallowed";
    EXPECT_FALSE(duve.isPhotoPaused());
    EXPECT_TRUE(press(Qt::Key_A, true));

    f.setPoseInspector(true);
    // Inspector on: Down freezes, Right steps from duve-idle to duve-walk-00, a held repeat adds
    // no step, and Left returns to index 0.
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(duve.isPhotoPaused());
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(duve.poseInspectorStem(), std::optional<std::string>("duve-walk-00"));
    EXPECT_TRUE(press(Qt::Key_Right, true)) << "held down: one step only";
    EXPECT_EQ(duve.poseInspectorIndex(), 1);
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(duve.poseInspectorIndex(), 0);

    f.setPoseInspector(false);
    EXPECT_FALSE(press(Qt::Key_Left)) << "inspector off: passed on";
    // Escape only clears the focus; Duve stays frozen until it is focused again and Down is
    // pressed.
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    EXPECT_TRUE(duve.isPhotoPaused()) << "Escape never unfreezes";
    EXPECT_TRUE(press(Qt::Key_Down)) << "no focus: nothing to toggle";
    EXPECT_TRUE(duve.isPhotoPaused());

    f.session.focus(duve);
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_FALSE(duve.isPhotoPaused());

    // An open menu keeps its keys.
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(QPoint(10, 10));
    // With a popup menu active, the filter lets Down through to the widget and the freeze is not
    // toggled.
    ASSERT_TRUE(QApplication::activePopupWidget());
    EXPECT_FALSE(press(Qt::Key_Down));
    EXPECT_FALSE(duve.isPhotoPaused());
    menu.close();
}

TEST(PhotoModeSession, AFrozenCreatureSkipsItsFrames) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    // spawn builds a FallingModel, so the cast holds; airborne is set, and steps is compared
    // before and after the ticks.
    auto& model = dynamic_cast<FallingModel&>(duve.behavior());
    model.airborne = true;
    f.session.start();
    f.setPhotoMode(true);
    f.session.focus(duve);
    f.session.toggleFreeze(duve);
    const DesktopRect frozen = duve.panelFrame();
    const int steps = model.steps;
    // Ten ticks of 1/60 s each while frozen leave both steps and the panel frame unchanged.
    for (int frame = 0; frame < 10; ++frame) duve.displayClockTick(1.0 / 60);
    EXPECT_EQ(model.steps, steps);
    EXPECT_EQ(duve.panelFrame(), frozen) << "no fall while frozen";

    // After unfreezing, the same ten ticks raise steps.
    f.session.unfreeze(duve);
    for (int frame = 0; frame < 10; ++frame) duve.displayClockTick(1.0 / 60);
    EXPECT_GT(model.steps, steps);
}
