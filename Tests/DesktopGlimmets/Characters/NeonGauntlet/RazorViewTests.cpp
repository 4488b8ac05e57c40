// Razor's view and renderers: the renderer chosen by his idle art, his canvases and their fallbacks, his
// stored size, copying the model and redrawing only on a change, the refit around his own-canvas states,
// the stem chains down to the placeholder, his three drops in "Objects", and the art he ships.

#include "Characters/NeonGauntlet/RazorView.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using S = RazorState;

// Tests for Razor's view and renderers, driven through GoogleTest on Qt widgets and images. The
// helpers build a view that shares stack-owned in-memory preferences, a model with fixed chance
// and timing callbacks, an offscreen render of any renderer, and the fallback stem chain for a
// presentation. Tests that create images, menus or widgets call ensureWidgetApplication first.
// Tests that read real art call useShippedBundle, and ShippedBundleWithout hides the named stems
// from the views built after it. The host tests wrap the view in a GlimmetWindowController from a
// HostFixture, so that a presentation change can move the panel frame. scaleKey is Razor's own
// preference key for his display scale.
constexpr const char* scaleKey = "glimmet.user-display-scale.razor";

// The no-op deleter lets the view hold the preferences like any shared owner without ever deleting
// the stack object, so the suite must outlive every view made from it.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(&defaults, [](PreferencesSuite*) {});
}

// Injecting the placeholder renderer keeps these views independent of whichever art bundle is
// loaded.
std::unique_ptr<RazorView> placeholderView(PreferencesSuite& defaults) {
    return std::make_unique<RazorView>(borrowed(defaults), std::make_unique<PlaceholderRazorRenderer>());
}

// A model with draws that never pass a chance and eyes that stay open.
std::unique_ptr<RazorModel> model() {
    // Fixed return values make every model in this file follow the same path on each run.
    return std::make_unique<RazorModel>(RazorTuning::standard(), [] { return 1.0; }, [] { return 1000.0; },
                                        [] { return 0.99; });
}

// The target rectangle fills the whole image, so pixel positions map straight onto the canvas. The
// painter is ended before conversion so all drawing is flushed. Converting to non-premultiplied
// ARGB32 lets pixelColor and image equality compare plain colours.
QImage draw(const RazorRenderer& renderer, const RazorPresentation& p, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::vector<std::string> chain(const RazorPresentation& p) {
    // stems() returns a fixed-size array and a count, and only the first count entries are
    // meaningful.
    const auto stems = PixelArtRazorRenderer::stems(p);
    return {stems.stems.begin(), stems.stems.begin() + stems.count};
}

// Each stem in the fallback test gets a different flat colour, so one sampled pixel shows which
// stem was drawn.
PixelArtImageRef solid(QColor colour) {
    QImage image(20, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return PixelArtImage::make(image);
}

// Each view is a temporary, and only the dynamic type of its renderer is inspected. With
// razor-idle hidden, a freshly built view gets the placeholder.
TEST(RazorView, TheRendererIsChosenOnceByTheIdleArt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    InMemoryPreferencesSuite defaults;
    EXPECT_NE(dynamic_cast<const PixelArtRazorRenderer*>(&RazorView(borrowed(defaults)).renderer()), nullptr);
    arttest::ShippedBundleWithout bundle({"razor-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderRazorRenderer*>(&RazorView(borrowed(defaults)).renderer()), nullptr);
}

TEST(PixelArtRazorRenderer, TheBinAndTheSearchStandOnCanvasesOfTheirOwn) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const QSizeF idle = NeonGauntletFighterArt::measuredCanvas("razor-idle", {});
    ASSERT_FALSE(idle.isEmpty());
    EXPECT_EQ(PixelArtRazorRenderer::sharedPoseCanvas(), idle);
    // These six states all reuse the idle canvas, while trashBin and trashSearch take the measured
    // canvas of their first "ready" frame.
    for (S state : {S::idle, S::grabbed, S::combat, S::beer, S::baton, S::knockdown}) {
        EXPECT_EQ(PixelArtRazorRenderer::poseCanvas(state), idle) << static_cast<int>(state);
        EXPECT_FALSE(PixelArtRazorRenderer::hasOwnCanvas(state));
    }
    EXPECT_EQ(PixelArtRazorRenderer::poseCanvas(S::trashBin),
              NeonGauntletFighterArt::measuredCanvas("razor-trashbin-01-ready", {}));
    EXPECT_EQ(PixelArtRazorRenderer::poseCanvas(S::trashSearch),
              NeonGauntletFighterArt::measuredCanvas("razor-trash-01-ready", {}));
    // The search canvas is wider than the shared one, which is why entering or leaving it must
    // refit the host.
    EXPECT_GT(PixelArtRazorRenderer::trashSearchPoseCanvas().width(), idle.width());
    // The pose names: walk frames, the fixed five, then the rosters and sequences in order.
    const auto& names = PixelArtRazorRenderer::poseNames();
    // front() and names[6] give six walk frames at indices 0 to 5, the fixed five at 6 to 10 (idle
    // through landing), and the rosters from 11 on.
    EXPECT_EQ(names.size(), 57u);
    EXPECT_EQ(names.front(), "razor-walk-00");
    EXPECT_EQ(names[6], "razor-idle");
    EXPECT_EQ(names[10], "razor-landing");
    EXPECT_EQ(names[11], "razor-ambient-idle");
    EXPECT_EQ(names.back(), "razor-trash-06-step-away");
}

TEST(RazorView, HisStoredSizeScalesThePanelAndIsClamped) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    defaults.set(scaleKey, 0.5);
    auto view = placeholderView(defaults);
    // A stored 0.5 is clamped up to 0.75, giving 0.75 × 104 = 78 by 0.75 × 80 = 60.
    EXPECT_EQ(view->userDisplayScale(), 0.75);
    EXPECT_EQ(view->restorationSize(), (DesktopSize{78, 60}));
    EXPECT_EQ(view->preferredSize().height, 60);
    view->setUserDisplayScale(3);
    // A request of 3 is clamped down to 2 before it is stored, so the height becomes 80 × 2 = 160.
    EXPECT_EQ(defaults.doubleValue(scaleKey), 2);
    EXPECT_EQ(view->preferredSize().height, 160);
    defaults.remove(scaleKey);
    // The view still holds 2 after the key is removed, so 1.99995 counts as no change and the
    // missing key stays missing.
    view->setUserDisplayScale(2 - 0.00005);
    EXPECT_FALSE(defaults.object(scaleKey).has_value()) << "a change within the tolerance writes nothing";
    // The scale is stored per creature, and another creature's key is left untouched.
    EXPECT_FALSE(defaults.object("glimmet.user-display-scale.vovad").has_value());
}

TEST(RazorView, ItCopiesHisModelAndRedrawsOnlyWhenWhatItShowsChanged) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    auto view = placeholderView(defaults);
    auto razor = model();
    view->applyBehavior(*razor);
    // The placeholder view starts with the same presentation a fresh model produces, so no redraw
    // happens.
    EXPECT_EQ(view->redrawCount(), 0) << "a new model shows what the view shows already";
    ASSERT_TRUE(razor->beginBeerBottleCatchSequence(-1));
    // Applying the same changed model twice must redraw only once. The catch sequence started with
    // -1 also carries that facing into the presentation.
    view->applyBehavior(*razor);
    view->applyBehavior(*razor);
    EXPECT_EQ(view->redrawCount(), 1);
    EXPECT_EQ(view->presentation(), RazorPresentation::of(*razor));
    EXPECT_EQ(view->presentation().beerBeat, RazorBeerBeat::inspect);
    EXPECT_EQ(view->presentation().facing, -1);
    razor->setFacing(1);
    view->applyBehavior(*razor);
    EXPECT_EQ(view->redrawCount(), 2) << "the facing alone redraws";
    testsupport::FallingModel other;
    // A model of a different creature type leaves both the presentation and the redraw count
    // unchanged.
    view->applyBehavior(other);
    EXPECT_EQ(view->redrawCount(), 2) << "another creature's model is ignored";
}

TEST(RazorView, HisOwnCanvasStatesRefitTheHostAroundItsBottomCentre) {
    HostFixture fixture;
    auto made = std::make_unique<RazorView>(borrowed(fixture.defaults), std::make_unique<PlaceholderRazorRenderer>());
    RazorView* view = made.get();
    auto host = GlimmetWindowController::make(model(), std::move(made), std::string("razor"), 0, fixture.environment);
    host->setPanelOrigin({400, 40});
    const DesktopRect fitted = host->panel().frame();
    // disturb widens the frame by 40 and shifts it left by 20, so the centre stays put and only
    // the width shows whether a refit happened.
    const auto disturb = [&] { host->applyFrame({fitted.minX() - 20, fitted.minY()}, {fitted.width + 40, fitted.height}); };
    const auto refitted = [&] { return std::abs(host->panel().frame().width - fitted.width) < 1e-6; };

    disturb();
    auto searching = model();
    ASSERT_TRUE(searching->beginTrashSearchSequence());
    view->applyBehavior(*searching);
    EXPECT_TRUE(refitted()) << "idle to trash search refits";
    // The refit keeps the frame's horizontal centre and its minY from before the disturbance.
    EXPECT_NEAR(host->panel().frame().midX(), fitted.midX(), 0.5);
    EXPECT_EQ(host->panel().frame().minY(), fitted.minY());
    disturb();
    auto binning = model();
    ASSERT_TRUE(binning->beginTrashBinSequence());
    view->applyBehavior(*binning);
    // Both trash states have canvases of their own, so moving between them leaves the disturbed
    // frame as it is.
    EXPECT_FALSE(refitted()) << "trash search to trash bin does not";
    // Going back to the search state puts a trash canvas in place again, so the next combat
    // transition has a canvas change to refit on.
    view->applyBehavior(*searching);
    auto guarding = model();
    ASSERT_TRUE(guarding->beginFightControl(RazorCombatPose::highBlock, 1));
    view->applyBehavior(*guarding);
    EXPECT_TRUE(refitted()) << "trash search to combat refits";
    disturb();
    auto grabbed = model();
    grabbed->grab();
    view->applyBehavior(*grabbed);
    // Combat to grabbed stays on the shared canvas, so the frame keeps its disturbed width.
    EXPECT_FALSE(refitted()) << "his grab has no canvas of its own";
}

TEST(PixelArtRazorRenderer, EachStateHasItsStemThenItsStandInsThenTheIdle) {
    using V = std::vector<std::string>;
    struct Case {
        RazorPresentation p;
        V stems;
    };
    // A default presentation is idle, so eyesClosed alone selects the blink. Walk frames outside
    // range land on the nearest end: -3 gives walk-00 and 9 gives walk-05. Landing ignores closed
    // eyes, and flying alone tries the grab before the idle.
    for (const Case& c :
         {Case{{.state = S::walking, .walkFrame = -3}, {"razor-walk-00", "razor-idle"}},
          Case{{.state = S::walking, .walkFrame = 9}, {"razor-walk-05", "razor-idle"}},
          Case{{.eyesClosed = true}, {"razor-idle-blink", "razor-idle"}},
          Case{{.state = S::flying}, {"razor-flying", "razor-grabbed", "razor-idle"}},
          Case{{.state = S::grabbed}, {"razor-grabbed", "razor-idle"}},
          Case{{.state = S::landing, .eyesClosed = true}, {"razor-landing", "razor-idle"}},
          Case{{.state = S::combat, .combatPose = RazorCombatPose::handsGuard}, {"razor-combat-guard", "razor-idle"}},
          Case{{.state = S::kick, .kickBeat = RazorKickBeat::recovery}, {"razor-kick-recover", "razor-idle"}},
          Case{{.state = S::knockdown, .knockdownBeat = RazorKnockdownBeat::getUp}, {"razor-knock-05-get-up", "razor-idle"}},
          Case{{.state = S::trashBin, .trashBinBeat = RazorTrashBinBeat::hoist}, {"razor-trashbin-04-hoist", "razor-idle"}},
          Case{{.state = S::trashSearch, .trashSearchBeat = RazorTrashSearchBeat::stepAway},
               {"razor-trash-06-step-away", "razor-idle"}}}) {
        EXPECT_EQ(chain(c.p), c.stems) << c.stems.front();
    }
    // Every state's image is the one the model names.
    auto razor = model();
    ASSERT_TRUE(razor->beginBeerBottleCatchSequence(1));
    // Nine steps of 0.05 advance 0.45 seconds into the catch, which reaches the drink beat.
    for (int i = 0; i < 9; ++i) razor->step(0.05);
    EXPECT_EQ(razor->beerBeat(), RazorBeerBeat::drink);
    EXPECT_EQ(chain(RazorPresentation::of(*razor)).front(), razor->displayedPoseStem());
}

TEST(PixelArtRazorRenderer, AFlightFallsBackToTheGrabThenTheIdleThenThePlaceholderMirroredOnce) {
    ensureWidgetApplication();
    const RazorPresentation flying{.state = S::flying};
    struct Case {
        std::set<std::string> ready;
        QColor seen;
    };
    const std::map<std::string, QColor> colours{
        {"razor-flying", Qt::red}, {"razor-grabbed", Qt::green}, {"razor-idle", Qt::blue}};
    // Each case makes fewer stems ready, so the colour seen shows how far down the chain the
    // renderer fell.
    for (const Case& c : {Case{{"razor-flying", "razor-grabbed", "razor-idle"}, Qt::red},
                          Case{{"razor-grabbed", "razor-idle"}, Qt::green}, Case{{"razor-idle"}, Qt::blue}}) {
        const PixelArtRazorRenderer renderer([&](const std::string& stem) -> PixelArtImageRef {
            return c.ready.contains(stem) ? solid(colours.at(stem)) : nullptr;
        });
        const QImage image = draw(renderer, flying);
        // On the default 104×80 canvas, (52, 79) is the bottom row at the horizontal centre.
        EXPECT_EQ(image.pixelColor(52, 79), c.seen) << "standing on the bottom edge, centred";
        // A pixel near the left edge stays transparent, so the 20×40 art is not stretched across
        // the full width.
        EXPECT_EQ(image.pixelColor(2, 40).alpha(), 0);
    }
    // With no art at all, the pixel-art renderer must match the placeholder for both facings. A
    // second mirroring would make the -1 images differ.
    const PixelArtRazorRenderer nothing([](const std::string&) { return PixelArtImageRef(); });
    const PlaceholderRazorRenderer placeholder;
    for (double facing : {1.0, -1.0}) {
        const RazorPresentation p{.state = S::flying, .facing = facing};
        EXPECT_EQ(draw(nothing, p), draw(placeholder, p)) << facing;
    }
    EXPECT_NE(draw(placeholder, {.facing = -1}), draw(placeholder, {.facing = 1})) << "the stripe is on one side";
    // The taller 104×168 canvas gives room for the placeholder's details, such as the eyes.
    const QSize tall(104, 168);
    EXPECT_NE(draw(placeholder, {.eyesClosed = true}, tall), draw(placeholder, {}, tall));
    EXPECT_EQ(draw(placeholder, {.state = S::landing}, tall), draw(placeholder, {.eyesClosed = true}, tall));
    // Near-black body, white patch and red stripe.
    const QImage figure = draw(placeholder, {}, tall);
    // The samples are the patch at (52, 106), the stripe at (68, 120) and the body at (40, 138).
    // name() compares only the RGB hex, so alpha and premultiplication rounding do not matter.
    EXPECT_EQ(figure.pixelColor(52, 168 - 18 - 36 - 8).name(), QColor::fromRgbF(0.92f, 0.92f, 0.92f).name());
    EXPECT_EQ(figure.pixelColor(52 + 16, 168 - 18 - 30).name(), QColor::fromRgbF(0.95f, 0.12f, 0.22f).name());
    EXPECT_EQ(figure.pixelColor(52 - 12, 168 - 30).name(), QColor::fromRgbF(0.18f, 0.18f, 0.18f).name());
}

// The first action whose text matches exactly is used, and null is returned when none matches.
QMenu* submenu(const QMenu& menu, const std::string& title) {
    for (QAction* action : menu.actions()) {
        if (action->text().toStdString() == title) return action->menu();
    }
    return nullptr;
}

std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> texts;
    // Separators are recorded as "-", so separator positions can be checked along with the titles.
    for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

TEST(RazorView, ObjectsDropsHisThreePropsWhileHeIsFree) {
    HostFixture fixture;
    testsupport::InstalledCoordinator coordinator;
    auto made = std::make_unique<RazorView>(borrowed(fixture.defaults), std::make_unique<PlaceholderRazorRenderer>());
    auto host = GlimmetWindowController::make(model(), std::move(made), std::string("razor"), 0, fixture.environment);
    host->show();
    auto menu = GlimmetContextMenu::makeDefaultMenu(*host);
    QMenu* objects = submenu(*menu, "Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(titles(*objects), (std::vector<std::string>{"Drop Beer Bottle", "Drop Police Baton", "Drop Trash Bin",
                                                          "-", "Remove One Object\u2026", "Remove My Objects"}));
    // Building the menu asks the coordinator once for each of the three drop items, in menu order.
    ASSERT_EQ(coordinator.fake->canPlaceQueries.size(), 3u);
    EXPECT_EQ(coordinator.fake->canPlaceQueries[1].kind, GlimmetWorldObjectKind::policeBaton);
    EXPECT_TRUE(coordinator.fake->canPlaceQueries[1].requiresExplicitScreenPoint);
    // Triggering the baton item leaves removal mode before placing, and places a single
    // user-origin baton near this host.
    objects->actions()[1]->trigger();
    EXPECT_EQ(coordinator.fake->calls, (std::vector<std::string>{"endRemovalMode", "place"}));
    ASSERT_EQ(coordinator.fake->placements.size(), 1u);
    EXPECT_EQ(coordinator.fake->placements[0].kind, GlimmetWorldObjectKind::policeBaton);
    EXPECT_EQ(coordinator.fake->placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_EQ(coordinator.fake->placements[0].near, host.get());

    // While the user drags him, every drop and removal item is built disabled.
    host->setUserDragging(true);
    auto dragged = GlimmetContextMenu::makeDefaultMenu(*host);
    for (QAction* item : submenu(*dragged, "Objects")->actions()) {
        if (!item->isSeparator()) { EXPECT_FALSE(item->isEnabled()) << item->text().toStdString(); }
    }
    // putAway lets the host shut down before the fixture and coordinator are destroyed.
    host->putAway();
}

TEST(RazorArt, EveryStemShipsEachCanvasKeepsOneHeightAndNoTwoPosesAreTheSame) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const auto& names = PixelArtRazorRenderer::poseNames();
    const QSizeF shared = NeonGauntletFighterArt::measuredCanvas("razor-idle", {});
    std::map<std::string, QImage> images;
    for (const auto& stem : names) {
        const PixelArtImageRef image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        EXPECT_EQ(image->height(), shared.height()) << stem;
        // Every pose is taller than 336 = 168 × 2.
        EXPECT_GT(image->height(), 168 * 2) << stem << ": the art is only ever scaled down";
        images[stem] = image->bitmap();
    }
    ASSERT_TRUE(PixelArt::image("razor-collection-icon"));
    // Each pair of poses is compared once. The idle and blink pair is left out here and checked
    // last with its own message.
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            if (a->first == "razor-idle" && b->first == "razor-idle-blink") continue;
            if (a->first == "razor-idle-blink" && b->first == "razor-idle") continue;
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
        }
    }
    EXPECT_NE(images["razor-idle"], images["razor-idle-blink"]) << "the blink shuts the eyes";
}

}  // namespace
}  // namespace glimmets
