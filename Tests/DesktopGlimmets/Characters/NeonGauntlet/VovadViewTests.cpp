// Vovad's view and renderers: the renderer chosen by his idle art, the canvases and their fallbacks, the
// panel at both pixel scales and the user's size, copying the model and redrawing only on a change, the
// refit of his own-canvas states, the stem chains and their stand-ins, the placeholder mirrored once, the
// press that is a click, his "Objects" menu, and the art he ships.

#include "Characters/NeonGauntlet/VovadView.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using S = VovadState;

// Preference key under which the view keeps Vovad's user display scale; the size test writes,
// reads and removes it directly to watch what the view stores.
constexpr const char* scaleKey = "glimmet.user-display-scale.vovad";

// Wraps a suite owned by the test in a shared_ptr whose deleter does nothing, so the view can
// share it without ever freeing it; the suite must outlive every view built on it.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(&defaults, [](PreferencesSuite*) {});
}

// Hands the view the placeholder renderer directly, so these views never look up his art and
// behave the same whether or not a bundle is installed.
std::unique_ptr<VovadView> placeholderView(PreferencesSuite& defaults) {
    return std::make_unique<VovadView>(borrowed(defaults), std::make_unique<PlaceholderVovadRenderer>());
}

// A model with draws that never pass a chance and eyes that stay open.
std::unique_ptr<VovadModel> model() {
    return std::make_unique<VovadModel>(VovadTuning::standard(), [] { return 1.0; }, [] { return 1000.0; },
                                        [] { return 0.99; });
}

// Paints into a transparent premultiplied image the size of the panel, then converts to plain
// ARGB32 so pixel colours and whole-image equality compare unpremultiplied values; the default 104
// by 80 is the panel at pixel scale 1.
QImage draw(const VovadRenderer& renderer, const VovadPresentation& p, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Copies only the first count entries of the stem list, so a chain holds just the stems the
// renderer would try, in order.
std::vector<std::string> chain(const VovadPresentation& p) {
    const auto stems = PixelArtVovadRenderer::stems(p);
    return {stems.stems.begin(), stems.stems.begin() + stems.count};
}

// The renderer is fixed when the view is built: the first view sees vovad-idle and gets pixel art,
// the second is built while the bundle lacks that image and gets the placeholder.
TEST(VovadView, TheRendererIsChosenOnceByTheIdleArt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    InMemoryPreferencesSuite defaults;
    EXPECT_NE(dynamic_cast<const PixelArtVovadRenderer*>(&VovadView(borrowed(defaults)).renderer()), nullptr);
    arttest::ShippedBundleWithout bundle({"vovad-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderVovadRenderer*>(&VovadView(borrowed(defaults)).renderer()), nullptr);
}

TEST(PixelArtVovadRenderer, CanvasesAreMeasuredFromTheirImagesWithFixedFallbacks) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const QSizeF idle = PixelArtVovadRenderer::measuredCanvas("vovad-idle", {});
    ASSERT_FALSE(idle.isEmpty());
    // Idle, combat and the shared pose canvas all measure from vovad-idle, while grabbed and the
    // trash bin use canvases of their own.
    EXPECT_EQ(PixelArtVovadRenderer::sharedPoseCanvas(), idle);
    EXPECT_EQ(PixelArtVovadRenderer::poseCanvas(S::combat), idle);
    EXPECT_EQ(PixelArtVovadRenderer::poseCanvas(S::grabbed), PixelArtVovadRenderer::grabThrowPoseCanvas());
    EXPECT_EQ(PixelArtVovadRenderer::poseCanvas(S::trashBin), PixelArtVovadRenderer::trashBinPoseCanvas());
    EXPECT_EQ(PixelArtVovadRenderer::trashBinPoseCanvas(),
              PixelArtVovadRenderer::measuredCanvas("vovad-trashbin-01-ready", {}));
    // A missing image (a content pack may lack it) gives the fixed fallback.
    EXPECT_EQ(PixelArtVovadRenderer::measuredCanvas("vovad-missing-pose", {723, 776}), QSizeF(723, 776));
    EXPECT_EQ(PixelArtVovadRenderer::measuredCanvas("vovad-missing-pose", {742, 776}), QSizeF(742, 776));
    // The shared canvas's fallback walks the pose names, walk frames first.
    const auto& names = PixelArtVovadRenderer::poseNames();
    ASSERT_GE(names.size(), 58u);
    EXPECT_EQ(names.front(), "vovad-walk-00");
    EXPECT_EQ(names[6], "vovad-idle");
    EXPECT_EQ(names.back(), "vovad-trashbin-06-recovery");
}

TEST(NeonGauntletFighterView, ThePanelFillsTheHeightAndWidensOnlyForAWiderCanvas) {
    struct Case {
        QSizeF canvas;
        double pixelScale;
        DesktopSize panel;
    };
    // The height is fixed by the scale and the width widens only past the base. At scale 1 a 742
    // by 776 canvas brought to 80 high is about 76.5 wide, so the width stays 104, while a 200 by
    // 80 canvas needs 200. At scale 2 the height is 168 and the width follows the canvas: 742
    // times 168 over 776.
    for (const Case& c : {Case{{742, 776}, 2, {742.0 * 168 / 776, 168}}, Case{{742, 776}, 1, {104, 80}},
                          Case{{723, 776}, 1, {104, 80}}, Case{{200, 80}, 1, {200, 80}}, Case{{100, 100}, 2, {168, 168}}}) {
        const DesktopSize panel = NeonGauntletFighterView::fittedPanel(c.canvas, c.pixelScale);
        EXPECT_NEAR(panel.width, c.panel.width, 1e-9) << c.canvas.width() << " at " << c.pixelScale;
        EXPECT_NEAR(panel.height, c.panel.height, 1e-9);
    }
    // Works that case out to one decimal: 742 × 168 / 776 ≈ 160.6.
    EXPECT_NEAR(NeonGauntletFighterView::fittedPanel({742, 776}, 2).width, 160.6, 0.05);
}

TEST(VovadView, TheUsersSizeScalesThePanelIsClampedAndTinyChangesWriteNothing) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    // A stored 3.0 lies above the largest scale and reads back clamped to 2.
    defaults.set(scaleKey, 3.0);
    auto view = placeholderView(defaults);
    EXPECT_EQ(view->userDisplayScale(), 2);
    EXPECT_EQ(view->userResizeProfile(), GlimmetResizeProfile::standard());
    // Both sizes follow the scale: 80 × 2 = 160 high, and 104 by 80 doubled restores to 208 by
    // 160.
    EXPECT_EQ(view->preferredSize().height, 160);
    EXPECT_EQ(view->restorationSize(), (DesktopSize{208, 160}));
    // Below the smallest scale, 0.5 clamps to 0.75, and the clamped value, not the request, is
    // what gets stored.
    view->setUserDisplayScale(0.5);
    EXPECT_EQ(view->userDisplayScale(), 0.75);
    EXPECT_EQ(defaults.doubleValue(scaleKey), 0.75);
    view->setUserDisplayScale(3);
    EXPECT_EQ(defaults.doubleValue(scaleKey), 2);
    // With the key gone, the absence checked below proves the next call wrote nothing.
    defaults.remove(scaleKey);
    // Only 0.00005 away from the current 2, inside the tolerance, so the scale and the preferences
    // stay as they were.
    view->setUserDisplayScale(2 - 0.00005);
    EXPECT_FALSE(defaults.object(scaleKey).has_value()) << "a change within the tolerance writes nothing";
    EXPECT_EQ(view->userDisplayScale(), 2);
}

TEST(VovadView, ItCopiesHisModelAndRedrawsOnlyWhenWhatItShowsChanged) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    auto view = placeholderView(defaults);
    auto vovad = model();
    // A fresh idle model matches the view's starting presentation, so copying it redraws nothing.
    view->applyBehavior(*vovad);
    EXPECT_EQ(view->redrawCount(), 0) << "a new model shows what the view shows already";
    ASSERT_TRUE(vovad->beginFightControl(VovadCombatPose::point, -1));
    // The second apply of the unchanged model finds nothing new, so the pose change costs a single
    // redraw.
    view->applyBehavior(*vovad);
    view->applyBehavior(*vovad);
    EXPECT_EQ(view->redrawCount(), 1);
    EXPECT_EQ(view->presentation(), VovadPresentation::of(*vovad));
    EXPECT_EQ(view->presentation().combatPose, VovadCombatPose::point);
    vovad->setFacing(1);
    view->applyBehavior(*vovad);
    EXPECT_EQ(view->redrawCount(), 2) << "the facing alone redraws";
    testsupport::FallingModel other;
    view->applyBehavior(other);
    EXPECT_EQ(view->redrawCount(), 2) << "another creature's model is ignored";
}

TEST(VovadView, HisOwnCanvasStatesRefitTheHostAroundItsBottomCentre) {
    HostFixture fixture;
    auto made = std::make_unique<VovadView>(borrowed(fixture.defaults), std::make_unique<PlaceholderVovadRenderer>());
    VovadView* view = made.get();
    auto host = GlimmetWindowController::make(model(), std::move(made), std::string("vovad"), 0, fixture.environment);
    // The frame is read right after the origin is set, so it is the fitted frame the refits must
    // return to.
    host->setPanelOrigin({400, 40});
    const DesktopRect fitted = host->panel().frame();
    // Knock the panel off its fitted size, so that a refit shows.
    const auto disturb = [&] { host->applyFrame({fitted.minX() - 20, fitted.minY()}, {fitted.width + 40, fitted.height}); };
    disturb();
    auto grabbed = model();
    grabbed->grab();
    view->applyBehavior(*grabbed);
    EXPECT_NEAR(host->panel().frame().width, fitted.width, 1e-6) << "idle to grabbed refits";
    EXPECT_NEAR(host->panel().frame().midX(), fitted.midX(), 0.5);
    EXPECT_EQ(host->panel().frame().minY(), fitted.minY());
    disturb();
    auto binning = model();
    ASSERT_TRUE(binning->beginTrashBinSequence());
    // The view does not refit on this change, so the disturbed width, fitted plus 40, survives.
    view->applyBehavior(*binning);
    EXPECT_NEAR(host->panel().frame().width, fitted.width + 40, 1e-6) << "grabbed to trash bin does not";
    // A fresh model is idle again, back on the shared canvas, and that change refits.
    view->applyBehavior(*model());
    EXPECT_NEAR(host->panel().frame().width, fitted.width, 1e-6) << "trash bin to idle refits";
}

TEST(PixelArtVovadRenderer, EachStateHasItsStemThenItsStandInsThenTheIdle) {
    using V = std::vector<std::string>;
    struct Case {
        VovadPresentation p;
        V stems;
    };
    // Walk frames outside the range clamp to the ends: -3 names walk-00 and 9 names walk-05, the
    // last walk frame.
    VovadPresentation walk{.state = S::walking, .walkFrame = -3};
    VovadPresentation farWalk{.state = S::walking, .walkFrame = 9};
    VovadPresentation blink{.eyesClosed = true};
    VovadPresentation grabbed{.state = S::grabbed};
    // The low kick's recovery beat asks for the front-knee image first and falls back to the plain
    // low kick before the idle.
    VovadPresentation chamber{.state = S::lowKick, .lowKickBeat = VovadLowKickBeat::recovery};
    VovadPresentation lowContact{.state = S::lowKick, .lowKickBeat = VovadLowKickBeat::contact};
    VovadPresentation jab{.state = S::jab, .jabBeat = VovadJabBeat::contact};
    VovadPresentation baton{.state = S::baton, .batonBeat = VovadBatonBeat::recovery};
    // Closed eyes do not turn the landing into the blink image: the landing chain is the same as
    // with open eyes.
    VovadPresentation landing{.state = S::landing, .eyesClosed = true};
    for (const Case& c : {Case{walk, {"vovad-walk-00", "vovad-idle"}}, Case{farWalk, {"vovad-walk-05", "vovad-idle"}},
                          Case{blink, {"vovad-idle-blink", "vovad-idle"}},
                          Case{grabbed, {"vovad-grabbed", "vovad-grabbed-03-struggle", "vovad-idle"}},
                          Case{chamber, {"vovad-kick-low-front-knee", "vovad-kick-low", "vovad-idle"}},
                          Case{lowContact, {"vovad-kick-low", "vovad-idle"}},
                          Case{jab, {"vovad-combat-close-guard", "vovad-idle"}},
                          Case{baton, {"vovad-baton-06-recovery", "vovad-idle"}},
                          Case{landing, {"vovad-landing", "vovad-idle"}}}) {
        // The first stem is printed so a failure names its case.
        EXPECT_EQ(chain(c.p), c.stems) << c.stems.front();
    }
    // Every state's image is one the model would name.
    auto vovad = model();
    // Runs a real roundhouse for 0.2 s, four steps of 0.05 s, and checks that the renderer's first
    // stem is the one the model says it displays, keeping their names in step.
    ASSERT_TRUE(vovad->beginFightControl(VovadCombatPose::wideLowStance, 1));
    ASSERT_TRUE(vovad->fightRoundhouse());
    for (int i = 0; i < 4; ++i) vovad->step(0.05);
    EXPECT_EQ(chain(VovadPresentation::of(*vovad)).front(), vovad->displayedPoseStem());
}

TEST(PixelArtVovadRenderer, DrawsTheFirstReadyImageAndOtherwiseThePlaceholderMirroredOnce) {
    ensureWidgetApplication();
    std::vector<std::string> asked;
    const PixelArtVovadRenderer struggle([&](const std::string& stem) -> PixelArtImageRef {
        asked.push_back(stem);
        if (stem != "vovad-grabbed-03-struggle") return nullptr;
        QImage image(20, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return PixelArtImage::make(image);
    });
    const QImage held = draw(struggle, {.state = S::grabbed});
    // The lookup stops at the first ready image, so the idle at the end of the chain is never
    // asked for.
    EXPECT_EQ(asked, (std::vector<std::string>{"vovad-grabbed", "vovad-grabbed-03-struggle"}));
    // Column 52 is the middle of the 104 point target and row 79 its last row, so the image stands
    // on the bottom edge, centred.
    EXPECT_EQ(held.pixelColor(52, 79), QColor(Qt::red)) << "standing on the bottom edge, centred";
    // A pixel near the left edge stays clear, so the image is not stretched across the whole
    // width.
    EXPECT_EQ(held.pixelColor(2, 40).alpha(), 0);

    // A loader that never has an image drives the pixel-art renderer to its placeholder, compared
    // at both facings.
    const PixelArtVovadRenderer nothing([](const std::string&) { return PixelArtImageRef(); });
    const PlaceholderVovadRenderer placeholder;
    for (double facing : {1.0, -1.0}) {
        const VovadPresentation p{.facing = facing};
        EXPECT_EQ(draw(nothing, p), draw(placeholder, p)) << facing;
    }
    // Because the face is not symmetric, the two facings differ, so the loop above proves the
    // fallback applies the facing once and does not flip the placeholder's picture a second time.
    EXPECT_NE(draw(placeholder, {.facing = -1}), draw(placeholder, {.facing = 1})) << "the face is not symmetric";
    // The figure keeps its size in points: the head shows in a tall panel.
    const QSize tall(104, 168);
    // Closed eyes change the tall picture, which shows the head stays inside a 168 point panel.
    EXPECT_NE(draw(placeholder, {.eyesClosed = true}, tall), draw(placeholder, {}, tall));
    // In the placeholder a landing draws exactly as closed eyes do.
    EXPECT_EQ(draw(placeholder, {.state = S::landing}, tall), draw(placeholder, {.eyesClosed = true}, tall));
}

TEST(VovadView, APressThatNeverMovesFourPointsIsAClick) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    auto view = placeholderView(defaults);
    viewtest::RecordingHost host;
    view->setGlimmetDelegate(&host);
    // The cursor is moved along with each event point, so the press-to-move distance agrees
    // whichever of the two the view reads.
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    // Three points of travel stays under the four point threshold, so the release reports a click.
    viewtest::send(*view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    // Clears the recorded calls before the second press.
    host = {};
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    // Four points reaches the threshold, turning the press into a drag that begins, moves and
    // ends.
    QCursor::setPos(204, 300);
    viewtest::send(*view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
}

// Finds a submenu by its exact title and returns null when none matches.
QMenu* submenu(const QMenu& menu, const std::string& title) {
    for (QAction* action : menu.actions()) {
        if (action->text().toStdString() == title) return action->menu();
    }
    return nullptr;
}

// Lists a menu's items in order, with each separator shown as a dash.
std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

TEST(VovadView, ObjectsDropsHisTwoPropsWhileHeIsFree) {
    HostFixture fixture;
    // Installs a fake coordinator that records every placement query, placement and call made
    // while the menu is built and used.
    testsupport::InstalledCoordinator coordinator;
    auto made = std::make_unique<VovadView>(borrowed(fixture.defaults), std::make_unique<PlaceholderVovadRenderer>());
    auto host = GlimmetWindowController::make(model(), std::move(made), std::string("vovad"), 0, fixture.environment);
    host->show();
    auto menu = GlimmetContextMenu::makeDefaultMenu(*host);
    QMenu* objects = submenu(*menu, "Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(titles(*objects), (std::vector<std::string>{"Drop Beer Bottle", "Drop Trash Bin", "-",
                                                          "Remove One Object\u2026", "Remove My Objects"}));
    // Building the menu asks once per prop, in the order the items appear.
    ASSERT_EQ(coordinator.fake->canPlaceQueries.size(), 2u);
    EXPECT_EQ(coordinator.fake->canPlaceQueries[0].kind, GlimmetWorldObjectKind::beerBottle);
    EXPECT_EQ(coordinator.fake->canPlaceQueries[1].kind, GlimmetWorldObjectKind::trashBin);
    // The bottle's query requires an explicit screen point.
    EXPECT_TRUE(coordinator.fake->canPlaceQueries[0].requiresExplicitScreenPoint);
    EXPECT_TRUE(objects->actions()[0]->isEnabled());
    const auto afterObjects = titles(*menu);
    // The Objects submenu comes before the standard tail, whose last item is Put Away.
    EXPECT_EQ(afterObjects.back(), "Put Away") << "the standard tail closes the menu";

    // Dropping the bottle ends removal mode before placing, and places it for the user with no
    // screen point, near this host.
    objects->actions()[0]->trigger();
    EXPECT_EQ(coordinator.fake->calls, (std::vector<std::string>{"endRemovalMode", "place"}));
    ASSERT_EQ(coordinator.fake->placements.size(), 1u);
    EXPECT_EQ(coordinator.fake->placements[0].kind, GlimmetWorldObjectKind::beerBottle);
    EXPECT_EQ(coordinator.fake->placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_FALSE(coordinator.fake->placements[0].screenPoint.has_value());
    EXPECT_EQ(coordinator.fake->placements[0].near, host.get());

    // While the user drags him, every item in Objects is disabled.
    host->setUserDragging(true);
    auto dragged = GlimmetContextMenu::makeDefaultMenu(*host);
    for (QAction* item : submenu(*dragged, "Objects")->actions()) {
        if (!item->isSeparator()) { EXPECT_FALSE(item->isEnabled()) << item->text().toStdString(); }
    }
    host->setUserDragging(false);
    // With the coordinator refusing placement, Drop Trash Bin is built disabled.
    coordinator.fake->placeable = false;
    auto refused = GlimmetContextMenu::makeDefaultMenu(*host);
    EXPECT_FALSE(submenu(*refused, "Objects")->actions()[1]->isEnabled());
    // Puts the host away before the fixture ends.
    host->putAway();
}

TEST(VovadArt, EveryStemHisRendererAsksForShipsAndEachCanvasKeepsOneHeight) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const auto& names = PixelArtVovadRenderer::poseNames();
    std::set<std::string> stems(names.begin(), names.end());
    stems.insert("vovad-grabbed-03-struggle");
    EXPECT_EQ(stems.size(), 59u);
    // The collection icon must ship, but it is added after the count and skipped by the height
    // checks.
    stems.insert("vovad-collection-icon");
    const QSizeF shared = PixelArtVovadRenderer::measuredCanvas("vovad-idle", {});
    for (const auto& stem : stems) {
        const PixelArtImageRef image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        if (stem.ends_with("collection-icon")) continue;
        // Every pose image shares the idle canvas's height, so switching poses never rescales the
        // figure.
        EXPECT_EQ(image->height(), shared.height()) << stem;
        // Smooth scaling only ever shrinks: the art is larger than the tallest panel.
        EXPECT_GT(image->height(), 168 * 2) << stem;
    }
    // The overhead lift is wider than the shared canvas, which is why the trash bin has a canvas
    // of its own.
    EXPECT_GT(PixelArtVovadRenderer::measuredCanvas("vovad-trashbin-03-lift-overhead", {}).width(), shared.width());
}

}  // namespace
}  // namespace glimmets
