// The prop host offscreen: panels per owner at their display frames, stale ones closed, the three
// modes, removal mode's rules, what unknown ids and late callbacks do, and that an unchanged sync
// touches nothing.

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../Catalog/CatalogTestSupport.h"
#include "WorldObjectTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

// Brings up the widget application before any member is built, since a base class is constructed
// ahead of the panels that need it.
struct WidgetApplication {
    WidgetApplication() { catalogtest::ensureWidgetApplication(); }
};

// Two owner panels sit at x 300 and x 600, and the host looks up sprites from the fake set; the
// vectors and counter record each callback the host or a removal mode fires.
struct WorldObjectHostFixture : WidgetApplication {
    FakeSprites sprites;
    GlimmetPanel vav{DesktopSize{104, 80}};
    GlimmetPanel zira{DesktopSize{104, 80}};
    // Built after sprites, whose lookup it is given, and held by pointer so a test can destroy it
    // early and check closures that outlive it.
    std::unique_ptr<GlimmetWorldObjectHost> host = std::make_unique<GlimmetWorldObjectHost>(sprites.lookup());
    std::vector<int> removed;
    int cancels = 0;
    std::vector<std::pair<int, DesktopPoint>> repositions;
    std::vector<int> activations;
    std::vector<int> userRemovals;

    WorldObjectHostFixture() {
        vav.setFrame({300, 100, 104, 80});
        zira.setFrame({600, 100, 104, 80});
        // Both owners are brought to the front, so the host has a stacking position to order their
        // props below.
        vav.orderFront();
        zira.orderFront();
        host->onUserReposition = [this](int id, DesktopPoint p) { repositions.emplace_back(id, p); };
        host->onUserActivate = [this](int id) { activations.push_back(id); };
        host->onUserRemove = [this](int id) { userRemovals.push_back(id); };
    }
    // The host goes first, in the body, because members are destroyed in reverse order and the
    // vectors its callbacks write to are declared after it; sending the deferred deletes then
    // frees its closed panels.
    ~WorldObjectHostFixture() {
        host.reset();
        // The panels go on the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Records each removed id and counts cancels; the result is false when the owner has no
    // panels, as a later test shows.
    bool beginRemoval(const std::string& owner) {
        return host->beginRemovalMode(
            owner, [this](int id) { removed.push_back(id); }, [this] { ++cancels; });
    }
    // Both helpers expect the id to have a live panel and view: at() fails on an unknown id, and
    // panel() is dereferenced unchecked.
    GlimmetWorldObjectView& view(int id) { return *host->views().at(id); }
    GlimmetPanel& panel(int id) { return *host->panel(id); }
};

enum class Mode { clickThrough, reposition, removal };

// The mode the panel and view are in, checked field by field.
void expectMode(WorldObjectHostFixture& f, int id, Mode mode, bool mugCallbacks = false) {
    SCOPED_TRACE("prop " + std::to_string(id));
    GlimmetPanel& panel = f.panel(id);
    GlimmetWorldObjectView& view = f.view(id);
    EXPECT_EQ(panel.ignoresMouseEvents(), mode == Mode::clickThrough);
    // Removal mode dims the panel to 0.88; the tolerance is half of one 8-bit alpha step, so
    // rounding in the stored opacity still passes.
    EXPECT_NEAR(panel.windowOpacity(), mode == Mode::removal ? 0.88 : 1.0, 0.5 / 255);
    EXPECT_EQ(view.isRemovalArmed(), mode == Mode::removal);
    EXPECT_EQ(view.allowsRepositionDrag, mode == Mode::reposition);
    // Only removal mode installs click and cancel closures, and only reposition mode a drag
    // closure; the activate and remove closures come only with the mug, which the caller states
    // through mugCallbacks.
    EXPECT_EQ(static_cast<bool>(view.onPrimaryClick), mode == Mode::removal);
    EXPECT_EQ(static_cast<bool>(view.onCancel), mode == Mode::removal);
    EXPECT_EQ(static_cast<bool>(view.onRepositionDrag), mode == Mode::reposition);
    EXPECT_EQ(static_cast<bool>(view.onUserActivate), mode == Mode::reposition && mugCallbacks);
    EXPECT_EQ(static_cast<bool>(view.onUserRemove), mode == Mode::reposition && mugCallbacks);
}

TEST(GlimmetWorldObjectHost, OnePanelPerPropOfTheSyncedOwnerAtItsDisplayFrame) {
    WorldObjectHostFixture f;
    const std::vector<GlimmetWorldObject> objects = {
        prop(1, K::puddle, {100, 50, 20, 10}),
        prop(2, K::food, {400, 60, 24, 18}, "zira"),
        prop(3, K::pebble, {200, 40, 24, 24}, "vav", 0),
    };
    // Only the synced owner's props get panels, so Zira's food is left out. At scale 2 a frame
    // doubles about its horizontal centre with y kept: the puddle {100, 50, 20, 10} becomes 40 by
    // 20 at x 100 - (40 - 20) / 2 = 90, and the pebble 48 by 48 at x 188.
    f.host->sync(objects, "vav", 2, f.vav);
    EXPECT_EQ(f.host->ownerById(), (std::map<int, std::string>{{1, "vav"}, {3, "vav"}}));
    EXPECT_EQ(f.host->kindById(), (std::map<int, K>{{1, K::puddle}, {3, K::pebble}}));
    EXPECT_EQ(f.panel(1).frame(), (DesktopRect{90, 50, 40, 20}));
    EXPECT_EQ(f.panel(3).frame(), (DesktopRect{188, 40, 48, 48}));
    EXPECT_EQ(f.view(1).size(), QSize(40, 20)) << "the view fills its panel";
    EXPECT_TRUE(f.panel(1).isPanelVisible());
    EXPECT_EQ(f.view(3).kind(), K::pebble);

    // Below scale 1 as at scale 1.
    f.host->sync(objects, "vav", 0.5, f.vav);
    // A scale of 0.5 leaves the frame exactly as listed instead of shrinking it.
    EXPECT_EQ(f.panel(1).frame(), (DesktopRect{100, 50, 20, 10}));

    // Zira's sync adds her food and leaves Vav's two props in place, three in all.
    f.host->sync(objects, "zira", 1, f.zira);
    EXPECT_EQ(f.host->ownerById().size(), 3u);

    // Vav's puddle is gone from the list: its panel closes, Zira's food stays.
    const QPointer<GlimmetPanel> puddle = f.host->panel(1);
    // A sync for Vav closes only Vav's props missing from the list; Zira's food in the list is
    // again ignored.
    f.host->sync({objects[1], objects[2]}, "vav", 1, f.vav);
    EXPECT_EQ(f.host->panel(1), nullptr);
    EXPECT_EQ(f.host->views().count(1), 0u);
    EXPECT_NE(f.host->panel(2), nullptr);
    EXPECT_NE(f.host->panel(3), nullptr);
    // The closed panel is deleted later, so the guarded pointer turns null only once deferred
    // deletes are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(puddle.isNull()) << "the closed panel is gone";

    // A variant and a kind change reach the view.
    auto fish = prop(4, K::littleFish, {0, 0, 48, 32});
    // The list now holds only the fish, so Vav's pebble closes on this sync.
    f.host->sync({fish}, "vav", 1, f.vav);
    // The same id synced again with variant 1 carries the variant to its view.
    fish.presentationVariant = 1;
    f.host->sync({fish}, "vav", 1, f.vav);
    EXPECT_EQ(f.view(4).presentationVariant(), 1);
    EXPECT_EQ(f.host->panel(3), nullptr);
}

TEST(GlimmetWorldObjectHost, EachKindGetsItsMode) {
    WorldObjectHostFixture f;
    f.host->sync({prop(1, K::puddle, {0, 0, 40, 20}), prop(2, K::pebble, {50, 0, 24, 24}),
                  prop(3, K::coffeeMug, {100, 0, 56, 64}), prop(4, K::hayBale, {200, 0, 36, 32})},
                 "vav", 1, f.vav);
    // Puddles let clicks through; pebbles, mugs and hay bales can be dragged, and only the mug
    // also gets activate and remove closures.
    expectMode(f, 1, Mode::clickThrough);
    expectMode(f, 2, Mode::reposition);
    expectMode(f, 3, Mode::reposition, true);
    expectMode(f, 4, Mode::reposition);

    // The views' closures reach the host's callbacks with the prop's id.
    f.view(2).onRepositionDrag({5, 6});
    f.view(3).onUserActivate();
    f.view(3).onUserRemove();
    ASSERT_EQ(f.repositions.size(), 1u);
    EXPECT_EQ(f.repositions.front().first, 2);
    EXPECT_EQ(f.repositions.front().second, (DesktopPoint{5, 6}));
    EXPECT_EQ(f.activations, std::vector<int>{3});
    EXPECT_EQ(f.userRemovals, std::vector<int>{3});
}

TEST(GlimmetWorldObjectHost, RemovalModeArmsTheOwnersPropsAndEndsAgain) {
    WorldObjectHostFixture f;
    const std::vector<GlimmetWorldObject> objects = {prop(1, K::puddle, {0, 0, 40, 20}),
                                                     prop(2, K::coffeeMug, {100, 0, 56, 64}),
                                                     prop(3, K::food, {400, 0, 24, 18}, "zira")};
    // Both owners' props exist before removal mode starts, so arming can be seen to skip Zira's
    // food.
    f.host->sync(objects, "vav", 1, f.vav);
    f.host->sync(objects, "zira", 1, f.zira);

    ASSERT_TRUE(f.beginRemoval("vav"));
    EXPECT_EQ(f.host->removalOwnerId(), "vav");
    // Arming covers each of the owner's props, the click-through puddle included.
    expectMode(f, 1, Mode::removal);
    expectMode(f, 2, Mode::removal);
    expectMode(f, 3, Mode::clickThrough);  // another owner's prop
    // A sync keeps the mode.
    f.host->sync(objects, "vav", 1, f.vav);
    expectMode(f, 2, Mode::removal);

    // A click on an armed prop reports its id to the removal callback; a cancel from any armed
    // view reaches the cancel callback.
    f.view(2).onPrimaryClick({1, 1});
    EXPECT_EQ(f.removed, std::vector<int>{2});
    f.view(1).onCancel();
    EXPECT_EQ(f.cancels, 1);

    // Starting it for another owner first ends Vav's.
    ASSERT_TRUE(f.beginRemoval("zira"));
    // Vav's props go back to their usual modes, the mug with its closures restored.
    expectMode(f, 1, Mode::clickThrough);
    expectMode(f, 2, Mode::reposition, true);
    expectMode(f, 3, Mode::removal);

    f.host->endRemovalMode();
    EXPECT_EQ(f.host->removalOwnerId(), std::nullopt);
    expectMode(f, 3, Mode::clickThrough);
    f.host->endRemovalMode();  // none active: nothing happens
    expectMode(f, 2, Mode::reposition, true);
}

TEST(GlimmetWorldObjectHost, BeginningRemovalModeForAnOwnerWithoutPanelsChangesNothing) {
    WorldObjectHostFixture f;
    f.host->sync({prop(1, K::puddle, {0, 0, 40, 20})}, "vav", 1, f.vav);
    ASSERT_TRUE(f.beginRemoval("vav"));
    // An owner without panels is refused, and Vav's running mode keeps its callbacks.
    EXPECT_FALSE(f.host->beginRemovalMode("zira", [](int) {}, [] {}));
    EXPECT_EQ(f.host->removalOwnerId(), "vav");
    expectMode(f, 1, Mode::removal);
    f.view(1).onPrimaryClick({0, 0});
    EXPECT_EQ(f.removed, std::vector<int>{1}) << "the first callbacks are still in force";
}

TEST(GlimmetWorldObjectHost, TheOwnersLastPropGoneEndsRemovalMode) {
    // Each case takes away Vav's last prop a different way, with a fresh fixture per case.
    struct Case { const char* name; std::function<void(WorldObjectHostFixture&)> takeAway; };
    const std::vector<Case> cases = {
        {"remove", [](WorldObjectHostFixture& f) { f.host->remove(1); f.host->remove(2); }},
        {"sync without them", [](WorldObjectHostFixture& f) { f.host->sync({}, "vav", 1, f.vav); }},
        {"dismiss the owner", [](WorldObjectHostFixture& f) { f.host->dismiss("vav"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldObjectHostFixture f;
        // This sync is for Vav, so Zira's food in its list is ignored; her own sync below creates
        // panel 5.
        f.host->sync({prop(1, K::puddle, {0, 0, 40, 20}), prop(2, K::pebble, {50, 0, 24, 24}),
                      prop(5, K::food, {400, 0, 24, 18}, "zira")},
                     "vav", 1, f.vav);
        f.host->sync({prop(5, K::food, {400, 0, 24, 18}, "zira")}, "zira", 1, f.zira);
        ASSERT_TRUE(f.beginRemoval("vav"));
        // Removing one of two props leaves removal mode on.
        f.host->remove(1);
        EXPECT_EQ(f.host->removalOwnerId(), "vav") << "one prop left";
        // In the remove case, remove(1) hits an id already gone and does nothing; removing 2 is
        // what ends the mode.
        c.takeAway(f);
        EXPECT_EQ(f.host->removalOwnerId(), std::nullopt);
        EXPECT_NE(f.host->panel(5), nullptr) << "other owners keep theirs";
        // Props that come later are not armed.
        f.host->sync({prop(6, K::puddle, {0, 0, 40, 20})}, "vav", 1, f.vav);
        expectMode(f, 6, Mode::clickThrough);
    }
}

TEST(GlimmetWorldObjectHost, UnknownIdsAndLateCallbacksDoNothing) {
    WorldObjectHostFixture f;
    f.host->sync({prop(1, K::pebble, {0, 0, 24, 24}), prop(2, K::puddle, {50, 0, 40, 20})}, "vav", 1, f.vav);
    // Unknown ids for remove, presentCoreFrame and dismiss are ignored, and both props remain.
    f.host->remove(99);
    f.host->presentCoreFrame(99, {1, 1, 1, 1}, 1);
    f.host->dismiss("nobody");
    EXPECT_EQ(f.host->ownerById().size(), 2u);

    ASSERT_TRUE(f.beginRemoval("vav"));
    // Copies of the armed closures, kept past endRemovalMode, must not reach the removal
    // callbacks.
    const auto lateClick = f.view(1).onPrimaryClick;
    const auto lateCancel = f.view(1).onCancel;
    f.host->endRemovalMode();
    lateClick({0, 0});
    lateCancel();
    EXPECT_TRUE(f.removed.empty());
    EXPECT_EQ(f.cancels, 0);

    // A removal click meant for Vav that arrives once Zira's props are armed does nothing either.
    f.host->sync({prop(3, K::food, {400, 0, 24, 18}, "zira")}, "zira", 1, f.zira);
    ASSERT_TRUE(f.beginRemoval("vav"));
    // Vav's click closure is copied while Vav is armed, then Zira's mode replaces Vav's; the stale
    // closure removes nothing.
    const auto vavClick = f.view(2).onPrimaryClick;
    ASSERT_TRUE(f.beginRemoval("zira"));
    vavClick({0, 0});
    EXPECT_TRUE(f.removed.empty());

    // Callbacks after the host is gone.
    const auto drag = f.view(1).onRepositionDrag;
    f.host.reset();
    drag({1, 1});
    EXPECT_TRUE(f.repositions.empty());
}

TEST(GlimmetWorldObjectHost, PresentCoreFrameMovesOnlyTheFrame) {
    WorldObjectHostFixture f;
    f.host->sync({prop(1, K::coffeeMug, {100, 50, 56, 64})}, "vav", 1, f.vav);
    // Scale 2 on {300, 40, 56, 64} gives 112 by 128 at x 300 - (112 - 56) / 2 = 272, y 40; the
    // mode and closures stay as sync set them.
    f.host->presentCoreFrame(1, {300, 40, 56, 64}, 2);
    EXPECT_EQ(f.panel(1).frame(), (DesktopRect{272, 40, 112, 128}));
    EXPECT_EQ(f.view(1).size(), QSize(112, 128));
    expectMode(f, 1, Mode::reposition, true);
}

TEST(GlimmetWorldObjectHost, AClickThatRemovesItsOwnPanelIsSafe) {
    WorldObjectHostFixture f;
    f.host->sync({prop(1, K::puddle, {0, 0, 40, 20}), prop(2, K::puddle, {60, 0, 40, 20})}, "vav", 1, f.vav);
    // As the coordinator answers a removal click: end removal mode, remove the prop, sync again.
    ASSERT_TRUE(f.host->beginRemovalMode(
        "vav",
        [&](int id) {
            f.host->endRemovalMode();
            f.host->remove(id);
            f.host->sync({prop(2, K::puddle, {60, 0, 40, 20})}, "vav", 1, f.vav);
            f.removed.push_back(id);
        },
        [] {}));
    GlimmetWorldObjectView& view = f.view(1);
    const QPointer<GlimmetWorldObjectView> watched = &view;
    // A real mouse press runs through the view's event handling, not just the closure.
    sendMouse(view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(f.removed, std::vector<int>{1});
    // The view is deleted only on the deferred-delete pass, so it outlives its own press handler.
    EXPECT_FALSE(watched.isNull()) << "kept while its press is handled";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // Prop 2 is a puddle, so with removal ended it is click-through again.
    expectMode(f, 2, Mode::clickThrough);
}

TEST(GlimmetWorldObjectHost, AnUnchangedSyncWritesNoFrameAndRepaintsNothing) {
    WorldObjectHostFixture f;
    std::vector<GlimmetWorldObject> objects;
    int id = 1;
    // One prop of every kind, spaced 20 apart in x, so each kind's view is covered.
    for (K kind : GlimmetWorldObjectKinds::allCases) {
        objects.push_back(prop(id, kind, {20.0 * id, 30, 30, 20}));
        ++id;
    }
    f.host->sync(objects, "vav", 1, f.vav);
    // Initial paints are flushed before the counts are taken, so only later repaints would change
    // them.
    QApplication::processEvents();
    std::vector<int> paints;
    for (const auto& [objectId, view] : f.host->views()) paints.push_back(view->paintCount());
    std::vector<std::uint64_t> stacking;
    for (const auto& object : objects) stacking.push_back(f.panel(object.id()).stackingChanges());

    // The metrics are global; consuming a snapshot first drops whatever earlier work was counted.
    GlimmetRuntimeMetrics::setEnabled(true);
    GlimmetRuntimeMetrics::consumeSnapshot(0);
    // Five identical syncs must write no frame, repaint no view and restack no panel.
    for (int i = 0; i < 5; ++i) f.host->sync(objects, "vav", 1, f.vav);
    QApplication::processEvents();
    auto snapshot = GlimmetRuntimeMetrics::consumeSnapshot(1);
    EXPECT_EQ(snapshot.panelFrameWrites, 0);
    EXPECT_EQ(snapshot.contentFrameWrites, 0);
    std::vector<int> paintsAfter;
    for (const auto& [objectId, view] : f.host->views()) paintsAfter.push_back(view->paintCount());
    EXPECT_EQ(paintsAfter, paints);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(f.panel(objects[i].id()).stackingChanges(), stacking[i]) << "not ordered again";
    }

    // A move counts one panel write, a new size one content write as well.
    objects[0].frame.x += 5;
    objects[1].frame.width += 2;
    f.host->sync(objects, "vav", 1, f.vav);
    snapshot = GlimmetRuntimeMetrics::consumeSnapshot(2);
    EXPECT_EQ(snapshot.panelFrameWrites, 2);
    EXPECT_EQ(snapshot.contentFrameWrites, 1);
    // Reset so the global metrics carry nothing into other tests.
    GlimmetRuntimeMetrics::reset();

    // The owner raised: its props are ordered below it again.
    f.vav.orderFront();
    f.host->sync(objects, "vav", 1, f.vav);
    // Raising the owner makes the next sync restack the first prop below it.
    EXPECT_GT(f.panel(1).stackingChanges(), stacking[0]);
}

}  // namespace
}  // namespace glimmets
