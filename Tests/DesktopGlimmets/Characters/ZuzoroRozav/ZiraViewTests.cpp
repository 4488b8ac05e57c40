/*
 * Tests Zira's view and renderers without a display: the design size and insets, the placeholder's
 * painted shapes, which sprite stems the pixel renderer asks for and in what order it falls back,
 * the dangling frames, and the Actions and Objects menus. Art tests either swap the PNG bundle
 * root for an empty folder or a MadeUpBundle, where each frame has a colour of its own so shownIn
 * can tell which file was drawn, and they call useShippedBundle at the end so later tests see the
 * shipped art again. ZiraHostFixture wires a model and a placeholder view through a window
 * controller, so menu triggers and view refreshes take the same path through the host as they do
 * in the app.
 */
#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/ZuzoroRozav/ZiraView.h"

#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"
#include "WorldObjectMenuTestSupport.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using testsupport::InstalledCoordinator;

// Draws one presentation into a transparent 104×80 image and converts it with argb, so images can
// be compared pixel for pixel. The rect defaults to the whole image.
QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation,
              QRectF rect = QRectF(0, 0, 104, 80)) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, rect);
    painter.end();
    return arttest::argb(image);
}

// What PixelArt draws for one frame: smooth and fitted whole (the large art's way), or crisp with its
// visible pixels cropped and fitted (the small art's way below the shared canvas height).
QImage drawn(const std::string& stem, bool smooth) {
    // Builds the expected result of one frame directly through PixelArt, as a reference the
    // renderer's output must equal exactly.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PixelArtImageRef frame = PixelArt::image(stem);
    // Only the crisp way crops the frame down to its visible pixels before fitting; the smooth way
    // fits the whole canvas, margins included.
    if (!smooth) frame = PixelArt::opaqueCropped(frame, 0, 13);
    // The two ways share every argument except the interpolation: high for smooth, none for crisp.
    PixelArt::draw(painter, frame->bitmap(), QRectF(0, 0, 104, 80), PixelArt::Pin::feet, std::nullopt, true, false,
                   smooth ? PixelArt::Interpolation::high : PixelArt::Interpolation::none);
    painter.end();
    return arttest::argb(image);
}

// A presentation with the given state and action at frame 0. The action defaults to watchful, so
// callers that only need a state still get a valid action.
ZuzoroRozavPresentation showing(ZiraState state, ZiraAction action = ZiraAction::watchful) {
    return {.state = state, .action = static_cast<int>(action), .actionFrame = 0};
}

// A bundle of made-up frames: each a figure in a colour of its own over a transparent margin, in
// stripes that smooth scaling blends at their edges; loaded before drawing so every frame is ready.
struct MadeUpBundle {
    // Frames are written into this folder and live only as long as the bundle does.
    testsupport::TemporaryDirectory folder;
    // Maps each stem to its own colour. Because it is an ordered map, use() and shownIn visit
    // stems in name order.
    std::map<std::string, QRgb> colours;

    // The figure starts a quarter of the way down and spans the middle half of the width. At 52×40
    // that is rows 10 to 39 and columns 13 to 38. Columns alternate between the frame's colour (x
    // / band odd) and dark grey.
    void add(const std::string& stem, QRgb colour, QSize size = QSize(52, 40)) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // At 520 wide the band is 40 pixels, so the large frames have the same stripes at ten
        // times the size.
        const int band = size.width() / 13;  // 4 pixels at 52 wide
        for (int y = size.height() / 4; y < size.height(); ++y) {
            for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x) {
                image.setPixel(x, y, (x / band) % 2 ? colour : qRgb(20, 20, 20));
            }
        }
        // On failure the ASSERT returns from add, and the stem is then never recorded in colours.
        ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / (stem + ".png")).string())));
        colours[stem] = colour;
    }
    void use() {
        // The module now looks up frames in this folder.
        ModulePNG::useBundleRoot(folder.path());
        // Eviction drops frames decoded from the previous bundle, so a frame that has the same
        // stem here cannot be served from the cache.
        PixelArtStore::shared().evictForMemoryPressure(true);
        std::vector<std::string> stems;
        // Preloads every added stem so that draws find them decoded, rather than drawing a
        // fallback while decoding is still pending.
        for (const auto& [stem, colour] : colours) stems.push_back(stem);
        PixelArt::preload(stems);
    }
    // The made-up frame whose colour shows most in the image.
    std::string shownIn(const QImage& image) const {
        // Returns an empty string when no frame's colour appears at all. On a tie the stem that
        // comes first by name wins, because only a strictly larger count replaces the best.
        std::string best;
        int bestCount = 0;
        for (const auto& [stem, colour] : colours) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                // Pixels are compared with the alpha byte masked off, so premultiplied edges with
                // a matching colour still count.
                for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
            }
            if (count > bestCount) {
                best = stem;
                bestCount = count;
            }
        }
        return best;
    }
};

// A host-wired Zira for the menu and click tests. model and view are raw pointers into objects the
// controller owns.
struct ZiraHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    ZiraModel* model = nullptr;
    ZiraView* view = nullptr;

    ZiraHostFixture() {
        auto made = std::make_unique<ZiraModel>(ZiraTuning(), 1, nullptr, [] { return 0.0; });
        // A placeholder renderer keeps these tests independent of which art is installed.
        auto madeView = std::make_unique<ZiraView>(std::make_unique<PlaceholderZiraRenderer>(),
                                                   GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
        // Pointers are taken before ownership moves into the controller. They stay valid only
        // while controller lives.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("zira"), -93,
                                                   environment);
    }

    static std::vector<std::string> titles(const QList<QAction*>& items) {
        std::vector<std::string> out;
        for (QAction* item : items) out.push_back(item->text().toStdString());
        return out;
    }
    // Builds the object items or the action items under a local owner, which deletes them when the
    // function returns, so only their enabled flags come out.
    std::vector<bool> enabled(bool objects) {
        QObject owner;
        std::vector<bool> out;
        for (QAction* item : objects ? view->objectMenuItems(&owner) : view->actionMenuItems(&owner)) {
            out.push_back(item->isEnabled());
        }
        return out;
    }
};

TEST(ZiraView, DesignSizeRendererByTheSpritesAndFirstPresentation) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    ZiraView view;
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{13.600000000000001, 22.88, 0, 22.88}));
    EXPECT_EQ(view.action(), ZiraAction::watchful);
    EXPECT_EQ(view.presentation().actionFrame, 0);
    EXPECT_EQ(view.grabbedFrame(), 0);
    EXPECT_NE(dynamic_cast<const PixelArtZiraRenderer*>(&view.renderer()), nullptr) << "the build ships Zira's art";
    // With an empty bundle root, chooseRenderer finds no sprites and picks the placeholder. The
    // shipped bundle is restored straight after.
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    EXPECT_NE(dynamic_cast<const PlaceholderZiraRenderer*>(ZiraView::chooseRenderer().get()), nullptr);
    arttest::useShippedBundle();

    // Another model shows by its flags with Zira's first beat fields.
    struct Faller : testsupport::FallingModel {
        GlimmetPresentation presentation() const override { return {false, false, 0}; }
    } faller;
    // Airborne alone is enough to make the view show flying.
    faller.airborne = true;
    view.applyBehavior(faller);
    EXPECT_EQ(view.presentation().state, ZiraState::flying);
    EXPECT_EQ(view.action(), ZiraAction::watchful);
    EXPECT_EQ(view.grabbedFrame(), 0);
}

TEST(ZiraView, PlaceholderDrawsZirasOwnShapes) {
    ensureWidgetApplication();
    const PlaceholderZiraRenderer renderer;
    const QColor body = QColor::fromRgbF(0.55f, 0.38f, 0.28f), scarf = QColor::fromRgbF(0.72f, 0.18f, 0.2f),
                 hair = QColor::fromRgbF(0.15f, 0.12f, 0.1f);
    // The colours list is in painting order, with white last. Art tests use it to build their
    // placeholder colour set.
    EXPECT_EQ(renderer.colours(), (std::vector<QColor>{body, scarf, hair, QColor(Qt::white)}));
    // Widget y grows downwards: b spans x 28...76 and y 10...70. The scarf oval spans x 48...70 and
    // y 14...32 (from mid y + 8 upwards), under the hair oval at x 36...68, y 16...38; the eyes sit at
    // y 40...44.
    const QImage open = render(renderer, {});
    // Sample points are chosen inside the regions described above, so each one hits exactly one
    // shape.
    EXPECT_EQ(open.pixelColor(40, 60).rgb(), body.rgb());
    // Column 29 is inside the body's left edge at 28, and column 27 is just outside it, so it must
    // be transparent.
    EXPECT_EQ(open.pixelColor(29, 60).rgb(), body.rgb()) << "inset 28";
    EXPECT_EQ(open.pixelColor(27, 60).alpha(), 0);
    EXPECT_EQ(open.pixelColor(67, 20).rgb(), scarf.rgb());
    EXPECT_EQ(open.pixelColor(64, 17).rgb(), scarf.rgb()) << "above the hair";
    EXPECT_EQ(open.pixelColor(52, 27).rgb(), hair.rgb()) << "the hair is painted over the scarf";
    EXPECT_EQ(open.pixelColor(48, 42).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(open.pixelColor(58, 42).rgb(), QColor(Qt::white).rgb());
    ZuzoroRozavPresentation closed;
    closed.eyesClosed = true;
    // With the eyes closed, the eye pixel shows the body colour instead of white.
    EXPECT_EQ(render(renderer, closed).pixelColor(48, 42).rgb(), body.rgb());
    ZuzoroRozavPresentation left;
    left.facing = -1;
    const QImage mirrored = render(renderer, left);
    // Mirroring maps column x to column 103 − x in a 104-wide image. For example, the scarf sample
    // at 67 moves to 36.
    EXPECT_EQ(mirrored.pixelColor(103 - 67, 20).rgb(), scarf.rgb()) << "mirrored about the middle";
    EXPECT_EQ(mirrored.pixelColor(103 - 48, 42).rgb(), QColor(Qt::white).rgb());
    // The scarf's old column now falls on the body.
    EXPECT_EQ(mirrored.pixelColor(67, 20).rgb(), body.rgb());

    // The pixel renderer with no sprites at all draws exactly these shapes, in every state.
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    // Eviction ensures the pixel renderer really finds nothing, instead of reusing frames decoded
    // earlier.
    PixelArtStore::shared().evictForMemoryPressure(true);
    const PixelArtZiraRenderer pixels;
    // Sleeping and grabbed presentations also give the placeholder's idle image, so a missing
    // sprite never leaves the panel blank.
    EXPECT_EQ(render(pixels, {}), open);
    EXPECT_EQ(render(pixels, showing(ZiraState::sleeping, ZiraAction::sleep)), open);
    EXPECT_EQ(render(pixels, {.state = ZiraState::grabbed, .grabbedFrame = 2}), open);
    arttest::useShippedBundle();
}

TEST(ZiraView, TheStemsTheRendererLooksFor) {
    const PixelArtZiraRenderer renderer;
    struct Row {
        ZuzoroRozavPresentation presentation;
        std::string small;
        std::vector<std::string> large;
    };
    // walkFrame is zero-based but the stems are one-based (0 gives walk-01). A grabbedFrame past
    // the last, such as 9, is held at 03. Walk frames fall back to the small stem rather than a
    // plain 400 name. Sleep and eating have only a -pixel large name, and personality poses have
    // only a plain one.
    const Row rows[] = {
        {{}, "zira-idle", {"zira-400-idle-pixel", "zira-400-idle"}},
        {{.eyesClosed = true}, "zira-idle-blink", {"zira-400-blink-pixel", "zira-400-blink"}},
        {{.state = ZiraState::walking, .walkFrame = 0}, "zira-walk-01", {"zira-400-walk-01-pixel", "zira-walk-01"}},
        {{.state = ZiraState::walking, .walkFrame = 5}, "zira-walk-06", {"zira-400-walk-06-pixel", "zira-walk-06"}},
        {{.state = ZiraState::grabbed, .grabbedFrame = 0}, "zira-grabbed-00", {"zira-400-grabbed-pixel", "zira-400-grabbed"}},
        {{.state = ZiraState::grabbed, .grabbedFrame = 3}, "zira-grabbed-03", {"zira-400-grabbed-pixel", "zira-400-grabbed"}},
        {{.state = ZiraState::grabbed, .grabbedFrame = 9}, "zira-grabbed-03", {"zira-400-grabbed-pixel", "zira-400-grabbed"}},
        {{.state = ZiraState::flying}, "zira-flying", {"zira-400-flying-pixel", "zira-400-flying"}},
        {{.state = ZiraState::landing}, "zira-landing", {"zira-400-landing-pixel", "zira-400-landing"}},
        {showing(ZiraState::sleeping, ZiraAction::sleep), "zira-sleep", {"zira-400-sleep-pixel"}},
        {showing(ZiraState::action, ZiraAction::watchful), "zira-personality-watchful", {"zira-400-personality-watchful"}},
        {showing(ZiraState::action, ZiraAction::armsFolded), "zira-personality-arms-folded",
         {"zira-400-personality-arms-folded"}},
        {showing(ZiraState::action, ZiraAction::handOnHilt), "zira-personality-hand-on-hilt",
         {"zira-400-personality-hand-on-hilt"}},
        {showing(ZiraState::action, ZiraAction::chinScratch), "zira-personality-chin-scratch",
         {"zira-400-personality-chin-scratch"}},
        {showing(ZiraState::action, ZiraAction::stoicLookaway), "zira-personality-stoic-lookaway",
         {"zira-400-personality-stoic-lookaway"}},
        {showing(ZiraState::action, ZiraAction::eating), "zira-eating", {"zira-400-eating-pixel"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(renderer.smallStem(row.presentation), row.small);
        EXPECT_EQ(renderer.largeStems(row.presentation), row.large) << row.small;
    }
    // poseNames lists the held pose and all four dangling frames, so all of them are loaded and
    // checked even though a presentation names only one at a time.
    EXPECT_EQ(PixelArtZiraRenderer::poseNames(),
              (std::vector<std::string>{"zira-idle", "zira-idle-blink", "zira-grabbed", "zira-grabbed-00",
                                        "zira-grabbed-01", "zira-grabbed-02", "zira-grabbed-03", "zira-flying",
                                        "zira-landing"}));
}

// Each presentation tests one step of the lookup order: landing has both large names and the
// -pixel one wins; idle has only the plain large name; flying has only small art; eating has
// nothing at all and falls back to the idle base.
TEST(ZiraView, LargeArtFirstThenItsNameWithoutPixelThenTheSmallArt) {
    ensureWidgetApplication();
    MadeUpBundle bundle;
    bundle.add("zira-idle", qRgb(200, 60, 40));
    bundle.add("zira-400-idle", qRgb(40, 160, 60), QSize(520, 400));
    bundle.add("zira-400-landing-pixel", qRgb(40, 60, 200), QSize(520, 400));
    bundle.add("zira-400-landing", qRgb(200, 200, 40), QSize(520, 400));
    bundle.add("zira-flying", qRgb(120, 40, 160));
    bundle.use();
    const PixelArtZiraRenderer renderer;
    EXPECT_EQ(bundle.shownIn(render(renderer, {.state = ZiraState::landing})), "zira-400-landing-pixel");
    EXPECT_EQ(bundle.shownIn(render(renderer, {})), "zira-400-idle") << "no -pixel idle: its older name";
    EXPECT_EQ(render(renderer, {}), drawn("zira-400-idle", true)) << "drawn smooth and fitted";
    EXPECT_EQ(bundle.shownIn(render(renderer, {.state = ZiraState::flying})), "zira-flying") << "no large flying";
    EXPECT_EQ(render(renderer, {.state = ZiraState::flying}), drawn("zira-flying", false)) << "crisp, cropped";
    // Because the eating pose is missing entirely, the base pose is drawn rather than nothing.
    EXPECT_EQ(bundle.shownIn(render(renderer, showing(ZiraState::action, ZiraAction::eating))), "zira-idle")
        << "a missing beat pose falls back to the base";
    arttest::useShippedBundle();
}

TEST(ZiraView, WithOnlySmallArtTheWalkIsDrawnSmoothAndFittedWhileTheIdleIsCrisp) {
    ensureWidgetApplication();
    MadeUpBundle bundle;
    bundle.add("zira-idle", qRgb(200, 60, 40));
    const QRgb walkColours[] = {qRgb(30, 90, 200), qRgb(30, 200, 90), qRgb(150, 110, 30),
                                qRgb(90, 30, 200), qRgb(200, 200, 30), qRgb(30, 200, 200)};
    for (int frame = 0; frame < 6; ++frame) bundle.add(PixelArtZiraRenderer::walkStems()[frame], walkColours[frame]);
    bundle.use();
    const PixelArtZiraRenderer renderer;
    // The only colours the crisp idle can contain. Any blended pixel would count as other.
    const std::set<QRgb> source{qRgb(20, 20, 20) & 0xffffff, qRgb(200, 60, 40) & 0xffffff};

    const QImage idle = render(renderer, {});
    EXPECT_EQ(idle, drawn("zira-idle", false));
    EXPECT_EQ(arttest::countColours(idle, idle.rect(), source, {}).other, 0) << "crisp: no blended pixel";
    for (int frame = 0; frame < 6; ++frame) {
        // Rebuilds the one-based stem name, so shownIn also checks that walkStems lists the frames
        // in order.
        const std::string stem = "zira-walk-0" + std::to_string(frame + 1);
        const QImage walking = render(renderer, {.state = ZiraState::walking, .walkFrame = frame});
        EXPECT_EQ(bundle.shownIn(walking), stem) << frame;
        EXPECT_EQ(walking, drawn(stem, true)) << frame << ": smooth, the whole frame fitted";
        // The crisp reference must differ from the smooth one; otherwise the previous check would
        // not tell the two ways apart.
        EXPECT_NE(walking, drawn(stem, false)) << frame;
        const arttest::ColourCount count = arttest::countColours(walking, walking.rect(),
                                                       {qRgb(20, 20, 20) & 0xffffff, walkColours[frame] & 0xffffff}, {});
        // Smoothing mixes the grey and coloured stripes at their edges, which produces colours in
        // neither set.
        EXPECT_GT(count.other, 0) << frame << ": smoothing blends neighbouring pixels";
    }
    arttest::useShippedBundle();
}

TEST(ZiraView, AMissingDanglingFrameShowsTheGrabbedPose) {
    ensureWidgetApplication();
    MadeUpBundle bundle;
    bundle.add("zira-idle", qRgb(200, 60, 40));
    bundle.add("zira-grabbed", qRgb(40, 160, 60));
    bundle.add("zira-grabbed-00", qRgb(30, 90, 200));
    bundle.add("zira-grabbed-01", qRgb(200, 200, 30));
    bundle.add("zira-grabbed-03", qRgb(30, 200, 200));
    bundle.use();
    const PixelArtZiraRenderer renderer;
    // Frame 02 is missing from the bundle, so frame 2 shows the held pose instead.
    const std::string shown[] = {"zira-grabbed-00", "zira-grabbed-01", "zira-grabbed", "zira-grabbed-03"};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(bundle.shownIn(render(renderer, {.state = ZiraState::grabbed, .grabbedFrame = frame})), shown[frame])
            << frame;
    }
    arttest::useShippedBundle();
}

TEST(ZiraView, TheViewShowsTheDanglingFrameTheNapAndABeatAtOnce) {
    ZiraHostFixture fixture;
    fixture.model->grab();
    // Three steps of 0.05 s (0.15 s held) move the dangling on to frame 1, and three more (0.3 s)
    // to frame 2, as the checks below show.
    for (int i = 0; i < 3; ++i) fixture.model->step(0.05);
    fixture.view->applyBehavior(*fixture.model);
    EXPECT_EQ(fixture.view->presentation().state, ZiraState::grabbed);
    EXPECT_EQ(fixture.view->grabbedFrame(), 1);
    for (int i = 0; i < 3; ++i) fixture.model->step(0.05);
    fixture.view->applyBehavior(*fixture.model);
    EXPECT_EQ(fixture.view->grabbedFrame(), 2);
    fixture.model->release({0, 0});
    fixture.model->land();
    // After release and landing, ten steps later the view reports frame 0 again, so the next grab
    // starts from the first dangling frame.
    for (int i = 0; i < 10; ++i) fixture.model->step(0.05);
    fixture.view->applyBehavior(*fixture.model);
    EXPECT_EQ(fixture.view->grabbedFrame(), 0);

    // "Sleep Here" and "Eat" from the Actions submenu show at once.
    fixture.view->actionFromContextMenu(6);
    EXPECT_EQ(fixture.model->state(), ZiraState::sleeping);
    EXPECT_EQ(fixture.view->presentation().state, ZiraState::sleeping);
    EXPECT_EQ(fixture.view->action(), ZiraAction::sleep);
    fixture.view->actionFromContextMenu(5);
    EXPECT_EQ(fixture.model->action(), ZiraAction::eating);
    EXPECT_EQ(fixture.view->presentation().state, ZiraState::action);
    EXPECT_EQ(fixture.view->action(), ZiraAction::eating);
    // Tag 7 is past the seven items and changes nothing.
    fixture.view->actionFromContextMenu(7);  // no such item
    EXPECT_EQ(fixture.model->action(), ZiraAction::eating);
}

TEST(ZiraView, ActionsAndObjectsSubmenus) {
    ZiraHostFixture fixture;
    QWidget parent;
    EXPECT_EQ(ZiraHostFixture::titles(fixture.view->actionsMenu(&parent)->actions()),
              (std::vector<std::string>{"Watchful", "Arms Folded", "Hand on Hilt", "Chin Scratch", "Look Away", "Eat",
                                        "Sleep Here"}));
    {
        QObject owner;
        const auto items = fixture.view->actionMenuItems(&owner);
        // Each item's data is its position, and that position is the tag actionFromContextMenu
        // takes.
        ASSERT_EQ(items.size(), 7u);
        for (int tag = 0; tag < 7; ++tag) EXPECT_EQ(items[static_cast<std::size_t>(tag)]->data().toInt(), tag);
    }
    QMenu* objects = fixture.view->objectsMenu(&parent);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->title(), "Objects");
    // The empty title is the separator between placing and removing.
    EXPECT_EQ(ZiraHostFixture::titles(objects->actions()),
              (std::vector<std::string>{"Place Food", "", "Remove One Object\u2026", "Remove My Objects"}));

    // Actions: enabled in idle, asleep and in a beat; not grabbed, flying or landing.
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(7, true));
    // Starting sleep must succeed for the next check to test the asleep case.
    ASSERT_TRUE(fixture.model->startAction(ZiraAction::sleep));
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(7, true)) << "while he sleeps";
    fixture.model->grab();
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(7, false));
    fixture.model->release({0, 0});
    // After release he is airborne, and actions stay disabled while flying.
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(7, false));

    // Place Food: disabled while the roster has no world-object coordinator; with one, enabled while he
    // flies, disabled while he is dragged or held by the magnet.
    EXPECT_EQ(fixture.enabled(true), std::vector<bool>{false});
    // Without a coordinator this call must do nothing, rather than reach for a missing roster
    // slot.
    fixture.view->placeFoodFromContextMenu();  // nothing to call: nothing happens
    {
        // The coordinator is installed only for this block; when the block ends, its destructor
        // clears the roster slot.
        InstalledCoordinator installed;
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>{true}) << "while he flies";
        // A user drag disables Place Food and all seven actions.
        fixture.controller->setUserDragging(true);
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>{false});
        EXPECT_EQ(fixture.enabled(false), std::vector<bool>(7, false));
        fixture.controller->setUserDragging(false);
        // Being held by the magnet disables Place Food on its own, without a user drag.
        MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(true);
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>{false});
        MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(false);

        QObject owner;
        // Triggering Place Food first ends any removal mode and then places food. The participant
        // passed is the controller itself, the origin is the user, and no screen point is given.
        fixture.view->objectMenuItems(&owner)[0]->trigger();
        const auto& fake = *installed.fake;
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"endRemovalMode", "place"}));
        ASSERT_EQ(fake.placements.size(), 1u);
        EXPECT_EQ(fake.placements[0].kind, GlimmetWorldObjectKind::food);
        EXPECT_EQ(fake.placements[0].near, fixture.controller.get());
        EXPECT_EQ(fake.placements[0].origin, GlimmetWorldObjectOrigin::user);
        EXPECT_EQ(fake.placements[0].screenPoint, std::nullopt);
    }
}

TEST(ZiraView, TheDefaultMenuCarriesActionsThenObjectsAndAClickWakesHimWithHandOnHilt) {
    ZiraHostFixture fixture;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    // Actions must come first and Objects second, ahead of any items the default menu adds after
    // them.
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Actions");
    ASSERT_NE(menu->actions()[0]->menu(), nullptr);
    EXPECT_EQ(menu->actions()[0]->menu()->actions().size(), 7);
    EXPECT_EQ(menu->actions()[1]->text(), "Objects");

    ASSERT_TRUE(fixture.model->startAction(ZiraAction::sleep));
    // A plain click on the sleeping Zira goes through the controller, wakes him into the
    // hand-on-hilt beat, and the host refreshes the view, so the view reports the new action at
    // once.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_EQ(fixture.model->state(), ZiraState::action);
    EXPECT_EQ(fixture.model->action(), ZiraAction::handOnHilt);
    EXPECT_EQ(fixture.view->action(), ZiraAction::handOnHilt) << "the host refreshes the view";
}

}  // namespace
}  // namespace glimmets
