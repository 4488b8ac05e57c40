// The context menus of Doveva, Radov, Duvived, Didida and Doredu offscreen: their order, titles and
// represented values, when their items are enabled, and what choosing one does in the model or asks of
// the world-object coordinator.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DididaView.h"
#include "Characters/SillyTurtles/DoreduModel.h"
#include "Characters/SillyTurtles/DoreduView.h"
#include "Characters/SillyTurtles/DovevaModel.h"
#include "Characters/SillyTurtles/DovevaView.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedView.h"
#include "Characters/SillyTurtles/RadovModel.h"
#include "Characters/SillyTurtles/RadovView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using State = SillyTurtleState;
using Titles = std::vector<std::string>;

// Returns a random source that yields the same value on every call, so the models' random choices
// are repeatable; every factory below passes 0.9.
UnitRandom always(double value) {
    return [value] { return value; };
}

// Lists the item texts in menu order, writing "-" for each separator so tests can check where
// separators fall. For example, Doveva's Objects submenu gives six drop titles, then "-", then the
// two removal titles: nine entries.
std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> all;
    for (QAction* item : menu.actions()) all.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return all;
}

// Returns the submenu of the first item whose text equals the title. It returns nullptr when no
// item matches or the matching item has no submenu, so callers that dereference the result rely on
// the title being present.
QMenu* submenu(const QMenu& menu, const std::string& title) {
    for (QAction* item : menu.actions()) {
        if (item->text().toStdString() == title) return item->menu();
    }
    return nullptr;
}

// Collects each item's data as a string and skips separators, so the list is shorter than titles()
// whenever a separator exists: Doveva's Objects gives eight payloads for nine titles. Integer data
// comes out as its decimal text, and items without data give "".
std::vector<std::string> payloads(const QMenu& menu) {
    std::vector<std::string> all;
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator()) all.push_back(item->data().toString().toStdString());
    }
    return all;
}

// 1 when every item of the submenus is enabled, 0 when none is, -1 when mixed.
int allEnabled(const QMenu& menu, std::initializer_list<const char*> submenus) {
    // Counts enabled and disabled non-separator items across all named submenus. A missing submenu
    // returns -2 at once. With no items at all, off stays 0 and the result is 1.
    int on = 0, off = 0;
    for (const char* title : submenus) {
        QMenu* sub = submenu(menu, title);
        if (!sub) return -2;
        for (QAction* item : sub->actions()) {
            if (!item->isSeparator()) (item->isEnabled() ? on : off)++;
        }
    }
    return off == 0 ? 1 : on == 0 ? 0 : -1;
}

// Builds a controller around one turtle. The model and view are made here, and their raw pointers
// are kept before ownership moves into the controller, so tests can drive the model and read the
// view afterward.
template <class Model, class View, class Renderer>
struct TurtleHost : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    Model* model = nullptr;
    View* view = nullptr;

    TurtleHost(std::unique_ptr<Model> made, const char* id) {
        model = made.get();
        auto madeView = std::make_unique<View>(std::make_unique<Renderer>());
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string(id), -134, environment);
    }
    // Each call builds a fresh default menu from the controller's current state, so tests call it
    // again after changing state instead of reusing an older menu.
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
};

using DovevaHost = TurtleHost<DovevaModel, DovevaView, PlaceholderDovevaRenderer>;
using RadovHost = TurtleHost<RadovModel, RadovView, PlaceholderRadovRenderer>;
using DoreduHost = TurtleHost<DoreduModel, DoreduView, PlaceholderDoreduRenderer>;
using DuvivedHost = TurtleHost<DuvivedModel, DuvivedView, PlaceholderDuvivedRenderer>;
using DididaHost = TurtleHost<DididaModel, DididaView, PlaceholderDididaRenderer>;

// Each factory fixes every random source at 0.9 through always() and passes the turtle's id to the
// controller; the nullptr arguments are passed as they stand.
DovevaHost doveva() { return {std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), nullptr, always(0.9), always(0.9)), "doveva"}; }
RadovHost radov() { return {std::make_unique<RadovModel>(SillyTurtleTunings::radov(), always(0.9)), "radov"}; }
DoreduHost doredu() { return {std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), nullptr, always(0.9), always(0.9)), "doredu"}; }
DuvivedHost duvived() { return {std::make_unique<DuvivedModel>(SillyTurtleTunings::duvived(), always(0.9)), "duvived"}; }
DididaHost didida() { return {std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, always(0.9)), "didida"}; }

// The shared end of each Objects submenu: a separator, then the two removal items, which carry no
// data and so show as "" in payloads().
const Titles objectTail{"-", "Remove One Object\u2026", "Remove My Objects"};

// Appends tail to a copy of head; head is taken by value, so the caller's list is left untouched.
Titles with(Titles head, const Titles& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Checks that the menu starts with exactly head, has at least one more item and ends with "Put
// Away". Each head title that opens a submenu must give that submenu the same title. The last
// entry of head must be the walking toggle, because it is read by index and must be checkable and
// start unchecked.
void expectTopAndTail(const QMenu& menu, const Titles& head) {
    const Titles top = titles(menu);
    ASSERT_GT(top.size(), head.size());
    // The cast gives the iterator offset a signed type; the assertion above guarantees that head
    // fits inside top.
    EXPECT_EQ(Titles(top.begin(), top.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(top.back(), "Put Away");
    for (const std::string& title : head) {
        if (QMenu* sub = submenu(menu, title)) {
            EXPECT_EQ(sub->title().toStdString(), title);
        }
    }
    // The toggle is the last item of the turtle's own.
    QAction* toggle = menu.actions()[static_cast<long>(head.size()) - 1];
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());
}

// Walks the five turtles in turn, each in its own scope with a trace label so a failure names the
// turtle. Titles fix the display order and payloads fix the values the handlers will parse. Radov
// has no Objects submenu, and Duvived's action items carry no data at all.
TEST(SillyTurtleContextMenu, EachTurtleListsItsSubmenusItemsAndWalkingToggleInOrder) {
    {
        SCOPED_TRACE("Doveva");
        auto host = doveva();
        auto menu = host.menu();
        expectTopAndTail(*menu, {"Actions", "Reading", "Book Reaction", "Objects", "Walk reading aloud"});
        EXPECT_EQ(titles(*submenu(*menu, "Actions")),
                  (Titles{"Adjusting Glasses", "Aha Moment", "Carrying Stack", "Confused", "Lying Down Reading", "Reading",
                          "Thinking", "Turning Page"}));
        EXPECT_EQ(payloads(*submenu(*menu, "Actions")),
                  (Titles{"adjustingGlasses", "ahaMoment", "carryingStack", "confused", "lyingDownReading", "reading",
                          "thinking", "turningPage"}));
        EXPECT_EQ(payloads(*submenu(*menu, "Reading")),
                  (Titles{"calmReading", "confusedReader", "deepFocus", "excitedDiscovery", "pageTurn"}));
        EXPECT_EQ(titles(*submenu(*menu, "Book Reaction")),
                  (Titles{"Reach for Book", "Book Opening", "Book Closing", "Book Overhead", "Book Drop"}));
        EXPECT_EQ(titles(*submenu(*menu, "Objects")),
                  with({"Drop Open Book", "Drop Red Book", "Drop Small Stack", "Drop Bookmark", "Drop Glasses",
                        "Drop Tall Stack"},
                       objectTail));
        // Object payloads are catalogue numbers, not positions. The separator is skipped and the
        // two removal items give "". The next line requires the first payload to be stored as an
        // int, not a string.
        EXPECT_EQ(payloads(*submenu(*menu, "Objects")), (Titles{"0", "1", "4", "5", "6", "7", "", ""}));
        EXPECT_EQ(submenu(*menu, "Objects")->actions()[0]->data().typeId(), QMetaType::Int);
    }
    {
        SCOPED_TRACE("Radov");
        auto host = radov();
        auto menu = host.menu();
        expectTopAndTail(*menu, {"Actions", "Comedy", "Walk monologuing"});
        EXPECT_EQ(titles(*submenu(*menu, "Actions")),
                  (Titles{"Mask Reveal", "Cape Flourish", "Dramatic Point", "Big Ta-Da", "Deep Bow", "Curtain Call",
                          "Quillmont", "Solo Spotlight"}));
        EXPECT_EQ(payloads(*submenu(*menu, "Comedy")),
                  (Titles{"tripOnCape", "tangledCape", "maskSlips", "maskMixUp", "lostInScript"}));
        EXPECT_EQ(submenu(*menu, "Objects"), nullptr);
    }
    {
        SCOPED_TRACE("Duvived");
        auto host = duvived();
        auto menu = host.menu();
        expectTopAndTail(*menu, {"Actions", "Objects", "Walk mumbling"});
        EXPECT_EQ(titles(*submenu(*menu, "Actions")), (Titles{"Study Map", "Suspicious Glance", "Frantic Investigation",
                                                              "Conspiracy Confirmed", "UFO Tractor Beam"}));
        // All five of Duvived's items carry empty data, so choosing one cannot depend on a payload
        // parser.
        EXPECT_EQ(payloads(*submenu(*menu, "Actions")), Titles(5, "")) << "his items carry nothing";
        EXPECT_EQ(titles(*submenu(*menu, "Objects")), with({"Drop Clue Note"}, objectTail));
    }
    {
        SCOPED_TRACE("Didida");
        auto host = didida();
        auto menu = host.menu();
        expectTopAndTail(*menu, {"Actions", "Objects", "Walk field notes"});
        EXPECT_EQ(titles(*submenu(*menu, "Actions")), (Titles{"T-Rex Reveal", "Inspect Closely", "Dusty Sneeze",
                                                              "Wrong Dig Spot", "Found Treasure", "Mission Accomplished"}));
        EXPECT_EQ(payloads(*submenu(*menu, "Actions"))[0], "trexReveal");
        EXPECT_EQ(titles(*submenu(*menu, "Objects")), with({"Drop Dig Site"}, objectTail));
    }
    {
        SCOPED_TRACE("Doredu");
        auto host = doredu();
        auto menu = host.menu();
        expectTopAndTail(*menu, {"Actions", "Objects", "Walk route chatter"});
        EXPECT_EQ(titles(*submenu(*menu, "Actions")), (Titles{"Deliver Mail", "Deliver Package", "Sort Mail",
                                                              "Wrong Address", "Dog Chase", "Take a Break"}));
        EXPECT_EQ(payloads(*submenu(*menu, "Actions")),
                  (Titles{"deliverMailbox", "carryPackage", "sortMail", "deliveryWrongAddress", "chasedByDog", "takeABreak"}));
        EXPECT_EQ(titles(*submenu(*menu, "Objects")),
                  with({"Drop Mailbox", "Drop Mail Sack", "Drop Letter Stack", "Drop Small Package",
                        "Drop Oversized Package", "Drop Delivery Cart", "Drop Fire Hydrant"},
                       objectTail));
        // Doredu's catalogue numbers are not in ascending order; the list follows the menu's
        // order.
        EXPECT_EQ(payloads(*submenu(*menu, "Objects")), (Titles{"0", "2", "4", "7", "8", "3", "11", "", ""}));
    }
}

// Radov's menu is Actions, Comedy, then the toggle, so index 2 is the toggle. A new menu is built
// after the first trigger because the check state is read from the model when a menu is made.
TEST(SillyTurtleContextMenu, TheWalkingToggleTurnsTheModelsWalkingSpeechOnAndOff) {
    auto host = radov();
    auto menu = host.menu();
    menu->actions()[2]->trigger();
    EXPECT_TRUE(host.model->isWalkingSpeechEnabled());
    auto again = host.menu();
    EXPECT_TRUE(again->actions()[2]->isChecked());
    again->actions()[2]->trigger();
    EXPECT_FALSE(host.model->isWalkingSpeechEnabled());
}

// Each gate is switched on and back off before the next one, so each zero result comes from a
// single gate. Once an action has started, grab and then release keep everything disabled.
TEST(SillyTurtleContextMenu, ActionsAreOfferedOnlyWhileTheTurtleIsFreeAndMayAct) {
    // Doveva (and so Radov and Doredu, on the same template): idle or walking and free.
    auto host = doveva();
    const auto actions = [&] { return allEnabled(*host.menu(), {"Actions", "Reading", "Book Reaction"}); };
    EXPECT_EQ(actions(), 1);
    host.controller->setUserDragging(true);
    EXPECT_EQ(actions(), 0);
    host.controller->setUserDragging(false);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(actions(), 0);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    host.controller->setPhotoPaused(true);
    EXPECT_EQ(actions(), 0);
    host.controller->setPhotoPaused(false);
    ASSERT_TRUE(host.model->startAction(DovevaAction::thinking));
    EXPECT_EQ(actions(), 0) << "acting";
    host.model->grab();
    EXPECT_EQ(actions(), 0);
    host.model->release({});
    EXPECT_EQ(actions(), 0) << "flying";

    // Duvived may change his action mid-way.
    auto d = duvived();
    // Duvived's Actions stay enabled while he is mid-action, but photo pause still disables them.
    ASSERT_TRUE(d.model->startAction(DuvivedAction::studyMap));
    EXPECT_EQ(allEnabled(*d.menu(), {"Actions"}), 1);
    d.controller->setPhotoPaused(true);
    EXPECT_EQ(allEnabled(*d.menu(), {"Actions"}), 0);

    // Didida asks his model, which refuses while a T-rex phase runs.
    auto t = didida();
    EXPECT_EQ(allEnabled(*t.menu(), {"Actions"}), 1);
    // Didida's enabled state follows his model, so starting the T-rex reveal disables every
    // action.
    ASSERT_TRUE(t.model->startAction(DididaAction::trexReveal));
    EXPECT_EQ(allEnabled(*t.menu(), {"Actions"}), 0);
}

// The first part checks one accepted menu choice and one refusal while acting. The rest reuses one
// loose QAction, changing only its data, to feed payloads straight into each view's handler.
TEST(SillyTurtleContextMenu, ChoosingAnActionStartsItOnceAndABadPayloadOrAGateChangesNothing) {
    auto host = radov();
    auto menu = host.menu();
    // Comedy item 1 is tangledCape. The view's presentation must change within the same call,
    // without a sync.
    submenu(*menu, "Comedy")->actions()[1]->trigger();
    EXPECT_EQ(host.model->state(), State::action);
    EXPECT_EQ(host.model->action(), RadovAction::tangledCape);
    EXPECT_EQ(host.view->presentation().state, State::action) << "shown at once";
    submenu(*menu, "Actions")->actions()[0]->trigger();
    EXPECT_EQ(host.model->action(), RadovAction::tangledCape) << "the model refuses while acting";

    auto other = radov();
    QAction bad(QStringLiteral("x"));
    // A name that no Radov action has, an int and an empty QVariant must each be ignored, leaving
    // the model idle; the null sender that follows is ignored as well.
    for (const QVariant& payload : {QVariant(QStringLiteral("standingOvationX")), QVariant(3), QVariant()}) {
        bad.setData(payload);
        other.view->manualActionFromContextMenu(&bad);
        EXPECT_EQ(other.model->state(), State::idle);
    }
    other.view->manualActionFromContextMenu(nullptr);
    bad.setData(QStringLiteral("deepBow"));
    // A valid name is refused while the magnet holds him and accepted as soon as it lets go.
    MagnetHoldCompanion::of(*other.controller).setHeldByMagnet(true);
    other.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(other.model->state(), State::idle) << "held by the magnet";
    MagnetHoldCompanion::of(*other.controller).setHeldByMagnet(false);
    other.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(other.model->action(), RadovAction::deepBow);

    // A Doveva action name means nothing to Doredu.
    auto mail = doredu();
    // Names are looked up per turtle: Doveva's "pageTurn" is not a Doredu action, while "sortMail"
    // is.
    bad.setData(QStringLiteral("pageTurn"));
    mail.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(mail.model->state(), State::idle);
    bad.setData(QStringLiteral("sortMail"));
    mail.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(mail.model->action(), DoreduAction::sortMail);

    auto reader = doveva();
    bad.setData(QStringLiteral("deepFocus"));
    // Photo pause refuses a valid Doveva payload as well.
    reader.controller->setPhotoPaused(true);
    reader.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(reader.model->state(), State::idle) << "paused by photo mode";
}

// Index 4 is UFO Tractor Beam and index 0 is Study Map; the second choice replaces the first while
// the model is still acting. These handlers take no payload, so the direct call passes nullptr,
// and dragging still blocks it.
TEST(SillyTurtleContextMenu, DuvivedsFixedItemsStartTheirActionsEvenMidAction) {
    auto host = duvived();
    auto menu = host.menu();
    submenu(*menu, "Actions")->actions()[4]->trigger();
    EXPECT_EQ(host.model->state(), State::action);
    EXPECT_EQ(host.model->action(), DuvivedAction::ufoTractorBeam);
    auto again = host.menu();
    submenu(*again, "Actions")->actions()[0]->trigger();
    EXPECT_EQ(host.model->action(), DuvivedAction::studyMap);
    host.controller->setUserDragging(true);
    host.view->suspiciousGlanceFromContextMenu(nullptr);
    EXPECT_EQ(host.model->action(), DuvivedAction::studyMap) << "dragged";
}

// Each case traces the expected rect from a panel at x 300 with width 104, so its right edge is
// 404. Facing right at scale 1 gives x 404 + 96 = 500; facing left gives 300 − 96 − 56 = 148. The
// gap doubles at scale 2 but stays 96 below scale 1, while y follows the panel and the 56 by 40
// size never changes.
TEST(SillyTurtleContextMenu, TheTrexRevealDigSiteLiesOnThePanelsFloorBeyondTheSideHeFaces) {
    struct Case {
        const char* name;
        double facing;
        double scale;
        DesktopRect expected;
    };
    const DesktopRect panel{300, 40, 104, 80};
    const Case cases[] = {
        {"facing right", 1, 1, {404 + 96, 40, 56, 40}},
        {"facing left", -1, 1, {300 - 96 - 56, 40, 56, 40}},
        {"facing right at scale 2", 1, 2, {404 + 192, 40, 56, 40}},
        {"facing left at scale 2", -1, 2, {300 - 192 - 56, 40, 56, 40}},
        {"a scale below 1 keeps 96", 1, 0.5, {404 + 96, 40, 56, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DididaView::trexRevealAnchor(panel, c.facing, c.scale), c.expected);
    }

    // From the menu, with the stored pixel scale and the panel he stands in.
    auto host = didida();
    // The pixel scale is set before the menu is built. Triggering Actions item 0 (T-Rex Reveal)
    // must start the dig phase and store the anchor computed from the controller's panel frame,
    // his facing and that scale.
    host.environment.settings().setPixelScale(2);
    auto menu = host.menu();
    submenu(*menu, "Actions")->actions()[0]->trigger();
    EXPECT_EQ(host.model->trexPhase(), DididaTrexPhase::dig);
    const double scale = host.environment.settings().pixelScale();
    EXPECT_EQ(scale, 2);
    ASSERT_TRUE(host.model->digSiteAnchor());
    EXPECT_EQ(*host.model->digSiteAnchor(),
              DididaView::trexRevealAnchor(host.controller->panelFrame(), host.model->facing(), scale));
    EXPECT_EQ(host.model->digSiteAnchor()->y, host.controller->panelFrame().y);

    // Any other action goes without an anchor.
    auto other = didida();
    // Actions item 2 is Dusty Sneeze, which must leave the anchor empty.
    submenu(*other.menu(), "Actions")->actions()[2]->trigger();
    EXPECT_EQ(other.model->action(), DididaAction::dustySneeze);
    EXPECT_FALSE(other.model->digSiteAnchor());
}

// The fake coordinator records queries, calls and placements. Building the menu asks it once
// whether a clue note can be placed near this controller, with an explicit screen point required.
// Triggering must end removal mode before placing, with user origin and no screen point.
TEST(SillyTurtleContextMenu, ClueNoteAndDigSiteAreAskedOfAndPlacedByTheCoordinatorAsTheUsers) {
    testsupport::InstalledCoordinator installed;
    auto& fake = *installed.fake;
    auto host = duvived();
    auto menu = host.menu();
    QAction* clue = submenu(*menu, "Objects")->actions()[0];
    EXPECT_TRUE(clue->isEnabled());
    ASSERT_EQ(fake.canPlaceQueries.size(), 1u);
    EXPECT_EQ(fake.canPlaceQueries[0].kind, GlimmetWorldObjectKind::clueNote);
    EXPECT_EQ(fake.canPlaceQueries[0].near, host.controller.get());
    EXPECT_TRUE(fake.canPlaceQueries[0].requiresExplicitScreenPoint);
    clue->trigger();
    EXPECT_EQ(fake.calls, (Titles{"endRemovalMode", "place"}));
    ASSERT_EQ(fake.placements.size(), 1u);
    EXPECT_EQ(fake.placements[0].kind, GlimmetWorldObjectKind::clueNote);
    EXPECT_EQ(fake.placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_FALSE(fake.placements[0].screenPoint);

    // Either the coordinator refusing or the user dragging disables the item. placeable is
    // restored first, so only dragging applies to the second check.
    fake.placeable = false;
    EXPECT_FALSE(submenu(*host.menu(), "Objects")->actions()[0]->isEnabled());
    fake.placeable = true;
    host.controller->setUserDragging(true);
    EXPECT_FALSE(submenu(*host.menu(), "Objects")->actions()[0]->isEnabled());

    auto digger = didida();
    // The fake's records are cleared so that index 0 refers only to Didida's query and placement.
    fake.canPlaceQueries.clear();
    fake.placements.clear();
    QAction* site = submenu(*digger.menu(), "Objects")->actions()[0];
    EXPECT_TRUE(site->isEnabled());
    EXPECT_EQ(fake.canPlaceQueries.at(0).kind, GlimmetWorldObjectKind::digSite);
    digger.controller->setPhotoPaused(true);
    // The handler is called with nullptr; unlike actions, the placement goes ahead under photo
    // pause.
    digger.view->dropDigSiteFromContextMenu(nullptr);
    ASSERT_EQ(fake.placements.size(), 1u) << "photo mode does not hold props back";
    EXPECT_EQ(fake.placements[0].kind, GlimmetWorldObjectKind::digSite);
    EXPECT_EQ(fake.placements[0].near, digger.controller.get());
}

// Doveva's menu is built before the coordinator is installed, so every Objects item, the removal
// items included, is disabled.
TEST(SillyTurtleContextMenu, CataloguePropsNeedTheApplicationsCoordinatorAndIgnoreBadPayloads) {
    // Without the application's coordinator no catalogue prop can be dropped.
    auto host = doveva();
    EXPECT_EQ(allEnabled(*host.menu(), {"Objects"}), 0);

    testsupport::InstalledCoordinator installed;
    QAction item(QStringLiteral("Drop Mailbox"));
    auto mail = doredu();
    // The payload must be an int in range: the string "0", 12, -1 and an empty QVariant are each
    // dropped before any coordinator call.
    for (const QVariant& payload : {QVariant(QStringLiteral("0")), QVariant(12), QVariant(-1), QVariant()}) {
        item.setData(payload);
        mail.view->dropMailPropFromContextMenu(&item);
    }
    EXPECT_TRUE(installed.fake->calls.empty());
    // A valid number ends removal mode, and no "place" call is recorded.
    item.setData(0);
    mail.view->dropMailPropFromContextMenu(&item);
    EXPECT_EQ(installed.fake->calls, (Titles{"endRemovalMode"})) << "the generic placement is not used";
    // The same item is handed to Doveva's view: 8 is refused, and 7 ends removal mode once more.
    item.setData(8);
    host.view->dropLibraryPropFromContextMenu(&item);
    EXPECT_EQ(installed.fake->calls, (Titles{"endRemovalMode"})) << "Doveva's props end at 7";
    item.setData(7);
    host.view->dropLibraryPropFromContextMenu(&item);
    EXPECT_EQ(installed.fake->calls, (Titles{"endRemovalMode", "endRemovalMode"}));
}

// A view that was never given to a controller must ignore a valid payload, present no menu, and
// return from the dig-site handler without effect.
TEST(SillyTurtleContextMenu, AViewWithoutAHostOffersNothingAndDoesNothing) {
    testsupport::ensureWidgetApplication();
    RadovView view(std::make_unique<PlaceholderRadovRenderer>());
    QAction item(QStringLiteral("Deep Bow"));
    item.setData(QStringLiteral("deepBow"));
    view.manualActionFromContextMenu(&item);
    EXPECT_EQ(GlimmetContextMenu::presentDefaultMenu(view, QPoint(10, 10)), nullptr);
    DididaView digger(std::make_unique<PlaceholderDididaRenderer>());
    digger.dropDigSiteFromContextMenu(nullptr);
}

}  // namespace
}  // namespace glimmets
