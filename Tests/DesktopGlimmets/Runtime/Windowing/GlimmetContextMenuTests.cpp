/*
 * Checks the default context menu the controller builds. It covers the shared tail's order and
 * which items appear for a model's capabilities or a species' resize profile, and species sections
 * placed ahead of the tail. It also covers ampersands shown as written, and the toggles for free
 * place, stand still, edge chill, lounge and drink. Put Away and the Size submenu, with its
 * presets and custom popover, are covered too. Each test spawns one controller in a fresh fixture
 * and builds the menu again after each change to read new checked states. Species sections are
 * registered globally and removed right after the menu is built.
 */
#include "ContextMenuTestSupport.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Windowing/GlimmetResizePopover.h"
#include "Runtime/Windowing/GlimmetUserResizeMenu.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Titles = std::vector<std::string>;
// The tests assume this species has a resize profile, so its menu carries Size; "no-such-species"
// has none.
constexpr const char* standardSpecies = "zira";  // registered with the standard resize profile

// Adds one controller and its menu helpers to HostFixture's environment, defaults, screens and
// notifications.
struct ContextMenuFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    // Not owning: the controller owns the model, so this pointer is valid only while controller
    // lives.
    FallingModel* model = nullptr;

    // Replaces any earlier controller. It returns the model the new controller now owns, typed as
    // Model so tests can reach its capability fields.
    template <class Model = FallingModel>
    Model& spawn(std::string species = standardSpecies) {
        auto made = std::make_unique<Model>();
        auto* raw = made.get();
        model = raw;
        controller = GlimmetWindowController::make(std::move(made), std::make_unique<BlockView>(), std::move(species), 0,
                                                   environment);
        controller->show();
        return *raw;
    }
    // Built anew on every call, so it reflects the model and settings at that moment.
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
    // Throws rather than returning null, so a test missing its Size item stops at once.
    QMenu& sizeMenu(const QMenu& menu) {
        QAction* size = menuItem(menu, "Size");
        if (!size || !size->menu()) throw std::runtime_error("no Size submenu");
        return *size->menu();
    }
    DesktopRect frame() const { return controller->panel().frame(); }
};

TEST(GlimmetContextMenu, TheSharedTailKeepsItsOrderAndShowsWhatTheCreatureCan) {
    {
        ContextMenuFixture f;
        f.spawn();
        // The separator reads "". A plain FallingModel gets only the tail: Free Place, Size, the
        // separator and Put Away.
        EXPECT_EQ(menuTitles(*f.menu()), (Titles{"Free Place", "Size", "", "Put Away"}));
    }
    {
        ContextMenuFixture f;
        // Info… appears only when the environment says it can open details for this species id.
        f.environment.canOpenCollectionDetails = [](std::string_view id) { return id == standardSpecies; };
        f.spawn<CapableModel>();
        EXPECT_EQ(menuTitles(*f.menu()), (Titles{"Chill left", "Chill right", "Free Place", "Stand still", "Size",
                                                 "Info\u2026", "", "Put Away"}));
    }
    {
        ContextMenuFixture f;
        // Without a resize profile the Size item is left out and the rest of the tail stays.
        f.spawn("no-such-species");  // no resize profile: no Size
        EXPECT_EQ(menuTitles(*f.menu()), (Titles{"Free Place", "", "Put Away"}));
    }
}

TEST(GlimmetContextMenu, ASpeciesSectionGoesBeforeTheTail) {
    ContextMenuFixture f;
    f.spawn();
    int chosen = 0;
    // The section is keyed by species id. Removing it right after building keeps later menus
    // plain, as the last check shows.
    GlimmetContextMenu::registerSpeciesSection(standardSpecies, [&](QMenu& menu, GlimmetWindowController& c) {
        GlimmetContextMenu::addCommand(menu, "Wave", c, [&](GlimmetWindowController&, const QAction*) { ++chosen; });
    });
    auto menu = f.menu();
    GlimmetContextMenu::removeSpeciesSection(standardSpecies);
    EXPECT_EQ(menuTitles(*menu), (Titles{"Wave", "Free Place", "Size", "", "Put Away"}));
    menuItem(*menu, "Wave")->trigger();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(menuTitles(*f.menu()).front(), "Free Place");
}

// After one pass, a second pass must change nothing. For "&&&", the pair is already literal and
// only the third ampersand is doubled, giving "&&&&".
TEST(GlimmetLiteralAmpersands, DoublesLoneAmpersandsOnlySoASecondPassChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Privacy & Data", "Privacy && Data"}, {"Salt && Pepper", "Salt && Pepper"}, {"&Open", "&&Open"},
        {"Tea &", "Tea &&"},                   {"&&&", "&&&&"},                     {"Plain", "Plain"},
    };
    for (const auto& [text, shown] : cases) {
        const QString once = glimmetLiteralAmpersands(QString::fromUtf8(text));
        EXPECT_EQ(once.toStdString(), shown) << text;
        EXPECT_EQ(glimmetLiteralAmpersands(once), once) << text;
        EXPECT_FALSE(glimmetHasMnemonic(once)) << text;
    }
    // A lone ampersand counts as a mnemonic before doubling; text with no ampersand has none.
    EXPECT_TRUE(glimmetHasMnemonic(QStringLiteral("Privacy & Data")));
    EXPECT_FALSE(glimmetHasMnemonic(QStringLiteral("Plain")));
}

// Qt would read a lone "&" as a mnemonic and show "Roar _Stomp"; every item and submenu keeps its
// ampersand as the species wrote it.
TEST(GlimmetContextMenu, AmpersandsInSpeciesItemsShowAsWritten) {
    ContextMenuFixture f;
    f.spawn();
    int chosen = 0;
    GlimmetContextMenu::registerSpeciesSection(standardSpecies, [&](QMenu& menu, GlimmetWindowController& c) {
        GlimmetContextMenu::addCommand(menu, "Roar & Stomp", c, [&](GlimmetWindowController&, const QAction*) { ++chosen; });
        QMenu* tricks = menu.addMenu(QStringLiteral("Tricks & Treats"));
        tricks->addAction(QStringLiteral("Salt && Pepper"));
    });
    auto menu = f.menu();
    GlimmetContextMenu::removeSpeciesSection(standardSpecies);
    std::vector<QString> shown;
    // Held in a std::function so the lambda can call itself for each submenu.
    const std::function<void(const QMenu&)> walk = [&](const QMenu& each) {
        for (QAction* item : each.actions()) {
            if (item->isSeparator()) continue;
            EXPECT_FALSE(glimmetHasMnemonic(item->text())) << item->text().toStdString();
            // Turning "&&" back into "&" gives the text the menu shows.
            shown.push_back(QString(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
            if (item->menu()) walk(*item->menu());
        }
    };
    walk(*menu);
    // The species items come first, so the first three shown texts are the command, the submenu
    // and its item.
    EXPECT_EQ(std::vector<QString>(shown.begin(), shown.begin() + 3),
              (std::vector<QString>{"Roar & Stomp", "Tricks & Treats", "Salt & Pepper"}));
    // The front action is the species command, which must still run its handler after its text was
    // changed.
    menu->actions().front()->trigger();
    EXPECT_EQ(chosen, 1);
}

TEST(GlimmetContextMenu, TogglesReflectAndFlipTheirState) {
    ContextMenuFixture f;
    auto& model = f.spawn<CapableModel>();
    int settingsPosts = 0;
    // Counts GlimmetSettings::didChange posts to tell a settings change from a change made only to
    // the model.
    f.notifications.addObserver(std::string(GlimmetSettings::didChange), [&](std::string_view, const void*) { ++settingsPosts; });

    auto menu = f.menu();
    EXPECT_FALSE(menuItem(*menu, "Free Place")->isChecked());
    EXPECT_FALSE(menuItem(*menu, "Stand still")->isChecked());
    menuItem(*menu, "Free Place")->trigger();
    menuItem(*menu, "Stand still")->trigger();
    EXPECT_TRUE(f.defaults.boolValue("desktopglimmets.settings.freePlaceEnabled"));
    // Only Free Place posts a settings change; Stand still changes the model alone.
    EXPECT_EQ(settingsPosts, 1);
    EXPECT_TRUE(model.standStill);

    menu = f.menu();
    EXPECT_TRUE(menuItem(*menu, "Free Place")->isChecked());
    EXPECT_TRUE(menuItem(*menu, "Stand still")->isChecked());
    menuItem(*menu, "Free Place")->trigger();
    EXPECT_FALSE(f.defaults.boolValue("desktopglimmets.settings.freePlaceEnabled"));
}

TEST(GlimmetContextMenu, EdgeChillChecksOneSideAndTheSameSideAgainClearsIt) {
    ContextMenuFixture f;
    auto& model = f.spawn<CapableModel>();
    auto menu = f.menu();
    EXPECT_FALSE(menuItem(*menu, "Chill left")->isChecked());
    EXPECT_FALSE(menuItem(*menu, "Chill right")->isChecked());
    // Choosing a side sets it, and choosing the same side again clears it to nullopt.
    menuItem(*menu, "Chill left")->trigger();
    EXPECT_EQ(model.chill, GlimmetEdgeSide::left);
    menu = f.menu();
    EXPECT_TRUE(menuItem(*menu, "Chill left")->isChecked());
    EXPECT_FALSE(menuItem(*menu, "Chill right")->isChecked());
    menuItem(*menu, "Chill left")->trigger();
    EXPECT_EQ(model.chill, std::nullopt);

    // Values other than -1 and 1, or not numbers, do nothing.
    for (const QVariant& bad : {QVariant(2), QVariant(0.5), QVariant(QStringLiteral("left")), QVariant()}) {
        // A fresh action per value, so only its data decides what the chooser does.
        QAction item;
        item.setData(bad);
        f.controller->chooseEdgeChillFromContextMenu(&item);
        EXPECT_EQ(model.chill, std::nullopt) << bad.toString().toStdString();
    }
    // A null action must be ignored.
    f.controller->chooseEdgeChillFromContextMenu(nullptr);
    EXPECT_EQ(model.chill, std::nullopt);
}

TEST(GlimmetContextMenu, LoungeAndDrinkComeForAnyModelWithTheCapabilityAndTheHostShowsTheResult) {
    ContextMenuFixture f;
    auto& model = f.spawn<LoungingModel>();
    // The view is a BlockView, whose applies count shows when the host pushes a new presentation.
    auto* view = dynamic_cast<BlockView*>(f.controller->contentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(menuTitles(*f.menu()), (Titles{"Lounge", "Drink", "Free Place", "Size", "", "Put Away"}));
    const int appliesBefore = view->applies;
    const DesktopRect before = f.frame();
    // Widening the view before the toggle lets the test see the panel resized to the new pose.
    view->size = {140, 80};  // the lounging pose is wider
    menuItem(*f.menu(), "Lounge")->trigger();
    EXPECT_TRUE(model.lounge);
    EXPECT_GT(view->applies, appliesBefore) << "the host shows the new pose";
    EXPECT_EQ(f.frame().width, 140) << "and sizes the panel for it";
    EXPECT_NEAR(f.frame().midX(), before.midX(), 1) << "keeping its bottom centre";
    EXPECT_EQ(f.frame().minY(), before.minY());
    auto menu = f.menu();
    EXPECT_TRUE(menuItem(*menu, "Lounge")->isChecked());
    menuItem(*menu, "Lounge")->trigger();
    EXPECT_FALSE(model.lounge);
    menuItem(*f.menu(), "Drink")->trigger();
    EXPECT_EQ(model.drinks, 1);
}

TEST(GlimmetContextMenu, PutAwayHidesTheCreatureSavesItsPlaceAndTellsTheShell) {
    ContextMenuFixture f;
    f.spawn();
    // Stands in for the shell's reference. Once f.controller is reset this is the last owner, and
    // the callback drops it while Put Away still runs.
    std::shared_ptr<GlimmetWindowController> held = f.controller;
    int told = 0;
    f.environment.didPutAwayFromMenu = [&](GlimmetWindowController& c) {
        ++told;
        EXPECT_EQ(&c, held.get());
        EXPECT_FALSE(c.panel().isPanelVisible());
        held.reset();  // the shell lets go while the command still runs
    };
    // Moving the creature makes the stored position differ from where it started.
    f.controller->nudgeFrame({200, 0});
    const DesktopRect frame = f.frame();
    auto menu = f.menu();
    f.controller.reset();
    menuItem(*menu, "Put Away")->trigger();
    EXPECT_EQ(told, 1);
    // The stored position is the frame's origin from before Put Away.
    EXPECT_EQ(GlimmetPositionStore(standardSpecies, f.defaults, f.screens).load(), (DesktopPoint{frame.x, frame.y}));
}

TEST(GlimmetUserResizeMenu, TheSizeSubmenuShowsTheCurrentPresetAndIsAddedOnce) {
    ContextMenuFixture f;
    // 1.25 is the scale the 2× preset stores, so 2× must show as checked and Reset as enabled.
    f.defaults.set(GlimmetUserScaleStore::key(standardSpecies), 1.25);
    f.spawn();
    auto menu = f.menu();
    // Appending Size to a menu that already has it must not add a second one.
    GlimmetUserResizeMenu::appendSizeIfSupported(*menu, *f.controller);
    EXPECT_EQ(std::ranges::count(menuTitles(*menu), std::string("Size")), 1);
    QMenu& size = f.sizeMenu(*menu);
    EXPECT_EQ(menuTitles(size), (Titles{"1\u00d7", "2\u00d7", "", "Custom\u2026", "Reset to 1\u00d7"}));
    EXPECT_FALSE(menuItem(size, "1\u00d7")->isChecked());
    EXPECT_TRUE(menuItem(size, "2\u00d7")->isChecked());
    EXPECT_TRUE(menuItem(size, "Reset to 1\u00d7")->isEnabled());
}

TEST(GlimmetUserResizeMenu, APresetResizesAroundTheFeetAndStoresTheScale) {
    ContextMenuFixture f;
    f.spawn();
    f.controller->nudgeFrame({300, 0});
    const DesktopRect before = f.frame();
    menuItem(f.sizeMenu(*f.menu()), "2\u00d7")->trigger();
    const DesktopRect after = f.frame();
    // The preset stores 1.25 and scales both sides by it. The bottom edge and horizontal centre
    // stay put.
    EXPECT_EQ(f.defaults.doubleValue(GlimmetUserScaleStore::key(standardSpecies)), 1.25);
    EXPECT_NEAR(after.width, before.width * 1.25, 1.0);
    EXPECT_NEAR(after.height, before.height * 1.25, 1.0);
    EXPECT_NEAR(after.midX(), before.midX(), 1.0);
    EXPECT_EQ(after.minY(), before.minY());

    // The reset brings it back to the size it had.
    menuItem(f.sizeMenu(*f.menu()), "Reset to 1\u00d7")->trigger();
    EXPECT_NEAR(f.frame().width, before.width, 1.0);
    EXPECT_NEAR(f.frame().midX(), before.midX(), 1.0);

    // A represented value that is not a number does nothing.
    QAction item;
    // Data that is a string, even "1.25", is ignored, as is a null action. The stored scale stays
    // at 1.0 from the reset.
    item.setData(QStringLiteral("1.25"));
    f.controller->applyUserResizePresetFromContextMenu(&item);
    f.controller->applyUserResizePresetFromContextMenu(nullptr);
    EXPECT_EQ(f.defaults.doubleValue(GlimmetUserScaleStore::key(standardSpecies)), 1.0);
}

TEST(GlimmetUserResizeMenu, ThePopoverResizesLiveAndOnlyOneIsOpen) {
    ContextMenuFixture f;
    f.spawn();
    const DesktopRect before = f.frame();
    menuItem(f.sizeMenu(*f.menu()), "Custom\u2026")->trigger();
    // QPointer becomes null once the popover is deleted, which shows whether it was replaced.
    QPointer<GlimmetResizePopover> first = GlimmetUserResizeMenu::activePopover();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->valueLabel().text(), "100%");
    // The slider counts in tenths of a percent: 750 to 2000 is 75% to 200%, and 1500 gives 150%
    // and a scale of 1.5.
    EXPECT_EQ(first->slider().minimum(), 750);
    EXPECT_EQ(first->slider().maximum(), 2000);

    first->slider().setValue(1500);
    EXPECT_EQ(first->valueLabel().text(), "150%");
    EXPECT_EQ(f.controller->resolvedUserDisplayScale(), 1.5);
    EXPECT_NEAR(f.frame().width, before.width * 1.5, 1.0);
    EXPECT_NEAR(f.frame().midX(), before.midX(), 1.0);
    EXPECT_EQ(f.frame().minY(), before.minY());

    // Presenting again must retire the first popover through deferred deletion. Posted
    // DeferredDelete events are flushed so first can be checked as null.
    GlimmetUserResizeMenu::presentCustomPopover(*f.controller);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(GlimmetUserResizeMenu::activePopover());
    // The replacement starts from the creature's current scale, not from 100%.
    EXPECT_EQ(GlimmetUserResizeMenu::activePopover()->valueLabel().text(), "150%");

    // A creature gone while its popover is open is ignored.
    f.controller.reset();
    GlimmetUserResizeMenu::activePopover()->slider().setValue(1000);
    GlimmetUserResizeMenu::activePopover()->close();
}

TEST(GlimmetContextMenu, ARightClickOnTheCreatureOpensItsMenu) {
    ContextMenuFixture f;
    f.spawn();
    QWindow* window = f.controller->panel().windowHandle();
    ASSERT_NE(window, nullptr);
    QWidget& view = *f.controller->contentView();
    // The view's centre is mapped into panel coordinates, because the event goes to the panel's
    // window.
    const QPointF local = view.mapTo(&f.controller->panel(), view.rect().center().toPointF());
    QMouseEvent press(QEvent::MouseButtonPress, local, window->mapToGlobal(local), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the popup is active as soon as this returns.
    QApplication::sendEvent(window, &press);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuTitles(*menu), (Titles{"Free Place", "Size", "", "Put Away"}));
    menu->close();

    // Without a host the view shows nothing.
    auto* content = f.controller->glimmetContentView();
    // With the delegate removed, presenting must return null. The delegate is restored so the
    // controller ends the test as it began.
    content->setGlimmetDelegate(nullptr);
    EXPECT_EQ(GlimmetContextMenu::presentDefaultMenu(*content, QPoint(10, 10)), nullptr);
    content->setGlimmetDelegate(f.controller.get());
}

}  // namespace
