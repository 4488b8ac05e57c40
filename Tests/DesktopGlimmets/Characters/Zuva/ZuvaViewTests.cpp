// Zuva's view, renderers, menu and shipped art: the vector alien and its colours, the sprite looked up
// by state with its fall-backs, the layout of still poses, ray frames and walk cells, the blink, the
// click, the shared menu, and the art for every stem the renderer asks for.

#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Characters/Zuva/ZuvaView.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using S = ZuvaState;

// Draws one presentation into a fresh, fully transparent ARGB image, with the whole image as the
// target rectangle; the default 104 × 80 matches the view's preferred size checked in the click
// test. The painter is ended before the image is returned, so all drawing has landed.
QImage render(const ZuvaRenderer& renderer, const ZuvaPresentation& p, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

// A pixel matches only when it is fully opaque and each channel is within 2 of the colour. The
// tolerance absorbs small rounding, but a semi-transparent edge pixel never counts.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// Arguments run state, walk frame, ray frame, smug, eyes closed, facing. The ray frame lands in
// glimmifyFrame, and a facing of -1 asks for the mirrored figure.
ZuvaPresentation shown(S state, int walkFrame = 0, int rayFrame = 0, bool smug = false, bool eyesClosed = false,
                       double facing = 1) {
    ZuvaPresentation p;
    p.state = state;
    p.walkFrame = walkFrame;
    p.glimmifyFrame = rayFrame;
    p.isSmug = smug;
    p.eyesClosed = eyesClosed;
    p.facing = facing;
    return p;
}

// The eight named stems plus one ray stem per glimmifier frame. The tests use this list to preload
// art, to check that every file ships, and to collect the art's colours.
std::vector<std::string> shippedStems() {
    std::vector<std::string> stems{"zuva-idle",    "zuva-idle-blink", "zuva-grabbed",    "zuva-flying",
                                   "zuva-landing", "zuva-smug",       "zuva-walk-sheet", "zuva-top-hat"};
    for (int frame = 0; frame < ZuvaGlimmifier::frameCount; ++frame) stems.push_back(ZuvaGlimmifier::stem(frame));
    return stems;
}

// Each sampled point lies inside the inset box: the head near its top, the suit low on the left,
// the ray gun at x 76 near the right edge, and the two eyes on row 33. Column 10 lies left of the
// box and must stay clear.
TEST(ZuvaPlaceholder, AGreenHeadedAlienInADarkSuitWithAPurpleRayGun) {
    ensureWidgetApplication();
    const PlaceholderZuvaRenderer renderer;
    const auto colours = PlaceholderZuvaRenderer::palette();
    // b is the rectangle inset by 24 × 10: x 24 … 80, y 10 … 70.
    const QImage open = render(renderer, {});
    EXPECT_TRUE(near(open.pixel(52, 20), colours.head));
    EXPECT_TRUE(near(open.pixel(40, 48), colours.suit));
    EXPECT_TRUE(near(open.pixel(76, 39), colours.rayGun));
    EXPECT_TRUE(near(open.pixel(45, 33), colours.eyes));
    EXPECT_TRUE(near(open.pixel(58, 33), colours.eyes));
    EXPECT_EQ(qAlpha(open.pixel(10, 40)), 0);
    // With the eyes shut, the two eye pixels must no longer match the eye colour.
    const QImage shut = render(renderer, shown(S::idle, 0, 0, false, true));
    EXPECT_FALSE(near(shut.pixel(45, 33), colours.eyes)) << "no eyes at all while they are shut";
    EXPECT_FALSE(near(shut.pixel(58, 33), colours.eyes));
    // State, smugness and frames do not change it; facing left mirrors it.
    EXPECT_EQ(render(renderer, shown(S::glimmifying, 3, 5, true)), open);
    // Mirroring maps column x to 103 − x in a 104-wide image, so the ray gun at x 76 reappears at
    // x 27.
    EXPECT_TRUE(near(render(renderer, shown(S::idle, 0, 0, false, false, -1)).pixel(103 - 76, 39), colours.rayGun));
}

TEST(ZuvaPixelArt, TheImageByStateWithItsFallBacks) {
    struct Row {
        ZuvaPresentation p;
        PixelArtZuvaRenderer::Lookup lookup;
    };
    // Walk frames clamp to the sheet's cells: 40 becomes 20 and −3 becomes 0, giving cells 0 … 20.
    // A ray frame past the last shipped one, such as 12, still asks for zuva-ray-07.
    const Row rows[] = {
        {shown(S::idle), {"zuva-idle", std::nullopt}},
        {shown(S::idle, 0, 0, false, true), {"zuva-idle-blink", std::nullopt}},
        {shown(S::walking, 7), {"zuva-walk-sheet", 7}},
        {shown(S::walking, 40), {"zuva-walk-sheet", 20}},
        {shown(S::walking, -3), {"zuva-walk-sheet", 0}},
        {shown(S::grabbed), {"zuva-grabbed", std::nullopt}},
        {shown(S::flying), {"zuva-flying", std::nullopt}},
        {shown(S::landing), {"zuva-landing", std::nullopt}},
        {shown(S::glimmifying, 0, 5), {"zuva-ray-05", std::nullopt}},
        {shown(S::glimmifying, 0, 12), {"zuva-ray-07", std::nullopt}},
    };
    // The lookup depends only on the presentation, so it is checked before any art is loaded. The
    // expected stem is streamed so a failing row names itself.
    for (const Row& r : rows) EXPECT_EQ(PixelArtZuvaRenderer::lookup(r.p), r.lookup) << r.lookup.stem;

    ensureWidgetApplication();
    useShippedBundle();
    PixelArt::preload(shippedStems());
    // The sheet is cut as a 5 × 5 grid, so 260 × 200 gives 52 × 40 cells. Walk cell 3 is requested
    // up front so that readyCellImage below finds it already decoded.
    PixelArt::cellImage("zuva-walk-sheet", 5, 5, 3);
    const auto bitmapOf = [](const ZuvaPresentation& p) { return PixelArtZuvaRenderer::image(p)->bitmap(); };
    // The smug still wins over a walking pose, but not over a glimmifying shot, which keeps its
    // ray frame.
    EXPECT_EQ(bitmapOf(shown(S::walking, 3, 0, true)), PixelArt::readyImage("zuva-smug")->bitmap())
        << "smug over walking";
    EXPECT_EQ(bitmapOf(shown(S::glimmifying, 0, 4, true)), PixelArt::readyImage("zuva-ray-04")->bitmap())
        << "not over a shot";
    EXPECT_EQ(bitmapOf(shown(S::walking, 3)), PixelArt::readyCellImage("zuva-walk-sheet", 5, 5, 3)->bitmap());
}

TEST(ZuvaPixelArt, WithoutAnyImageItDrawsThePlaceholderAndChoosesItWithoutTheFourPoses) {
    ensureWidgetApplication();
    // Pointing the bundle at an empty temporary folder, then evicting the shared store, leaves no
    // image for the renderer to find.
    QTemporaryDir empty;
    ModulePNG::useBundleRoot(empty.path().toStdString());
    PixelArtStore::shared().evictForMemoryPressure(true);
    EXPECT_NE(dynamic_cast<const PlaceholderZuvaRenderer*>(ZuvaView::chooseRenderer().get()), nullptr);
    const PixelArtZuvaRenderer pixelArt;
    // With no art at all, the pixel-art renderer's output is pixel for pixel the placeholder's.
    EXPECT_EQ(render(pixelArt, {}), render(PlaceholderZuvaRenderer{}, {})) << "the vector alien stands in";
    // Restoring the shipped bundle makes chooseRenderer pick the pixel art again.
    useShippedBundle();
    EXPECT_NE(dynamic_cast<const PixelArtZuvaRenderer*>(ZuvaView::chooseRenderer().get()), nullptr);
}

TEST(ZuvaPixelArt, SmallPanelsCropLargePanelsShareTheCanvasAndWalkCellsArePinned) {
    ensureWidgetApplication();
    useShippedBundle();
    PixelArt::preload(shippedStems());
    // Every walk cell is requested so that walkLayout, checked below, can be computed from all of
    // them.
    for (int frame = 0; frame < ZuvaTuning::walkFrameCount; ++frame) PixelArt::cellImage("zuva-walk-sheet", 5, 5, frame);
    const PixelArtZuvaRenderer renderer;
    // Small: the opaque figure fitted into the art bounds, standing on the panel's floor.
    const QImage idle = render(renderer, {});
    const QRect box = paintedBox(idle);
    // Row 79 is the last row of the 80-high panel, so the figure stands on the floor.
    EXPECT_EQ(box.bottom(), 79);
    // The art bounds take 70/97 of the panel height: 80 × 70 / 97 ≈ 57.7, so the cropped figure is
    // at least 57 rows high.
    EXPECT_GE(box.height(), 57) << "the cropped figure fills the 70/97 art height";
    // Art bounds from 167.5 points up: the pose canvas fills their height, standing on their bottom.
    const QRectF tall(10, 20, 240, 200);
    for (const ZuvaPresentation& p : {shown(S::landing), shown(S::glimmifying, 0, 6)}) {
        const QRectF placed = PixelArtZuvaRenderer::destination(*PixelArtZuvaRenderer::image(p), p.state, tall);
        EXPECT_DOUBLE_EQ(placed.bottom(), tall.bottom());
        EXPECT_DOUBLE_EQ(placed.height(), 200);
        EXPECT_DOUBLE_EQ(placed.center().x(), tall.center().x());
    }
    // The walk cells keep one foot line and body size once all 21 are ready.
    ASSERT_TRUE(PixelArtZuvaRenderer::walkLayout().has_value());
    // Collects each frame's lowest painted row. The set equals {79} only if all the cells share
    // one foot line.
    std::set<int> feet;
    for (int frame = 0; frame < ZuvaTuning::walkFrameCount; ++frame) {
        feet.insert(paintedBox(render(renderer, shown(S::walking, frame))).bottom());
    }
    EXPECT_EQ(feet, (std::set<int>{79}));
    // Waits for the decodes this test started, so they do not run on into later tests.
    waitForAllBackgroundDecodes();
}

struct ZuvaHostFixture : HostFixture {
    ZuvaModel* model = nullptr;
    ZuvaView* view = nullptr;
    std::shared_ptr<GlimmetWindowController> controller;

    ZuvaHostFixture() {
        auto made = std::make_unique<ZuvaModel>(ZuvaTuning::catalogue(), 1.0);
        auto madeView = std::make_unique<ZuvaView>(std::make_unique<PlaceholderZuvaRenderer>());
        // The raw pointers are taken before the unique_ptrs are moved into the controller. They
        // stay usable for as long as the controller owns the objects.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("zuva"), -60,
                                                   environment);
    }
};

TEST(ZuvaView, AClickMakesItSmugTheBlinkRestsMeanwhileAndTheMenuIsTheSharedTail) {
    ZuvaHostFixture fixture;
    EXPECT_EQ(fixture.view->preferredSize(), (DesktopSize{104, 80}));
    // The click goes through the controller, which marks the model smug and pushes the change to
    // the view at once.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_TRUE(fixture.model->isSmug());
    EXPECT_TRUE(fixture.view->presentation().isSmug) << "the view is synced at once";
    // 200 ticks of 0.05 s is ten seconds of animation, and still no blink shows while she is smug.
    for (int i = 0; i < 200; ++i) fixture.view->advanceAnimation(0.05);
    EXPECT_FALSE(fixture.view->presentation().eyesClosed) << "no blink while smug";

    // The default menu's titles equal the standard tail's, so Zuva adds no items of her own.
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    QMenu tail;
    GlimmetContextMenu::appendStandardTail(tail, *fixture.controller);
    std::vector<std::string> titles, tailTitles;
    for (QAction* item : menu->actions()) titles.push_back(item->text().toStdString());
    for (QAction* item : tail.actions()) tailTitles.push_back(item->text().toStdString());
    EXPECT_EQ(titles, tailTitles);
}

TEST(ZuvaView, TheBlinkShutsTheEyesOnlyWhileIdle) {
    ensureWidgetApplication();
    ZuvaView view(std::make_unique<PlaceholderZuvaRenderer>(), GlimmetAmbientBlink({0.1, 0.1, 0.5}));
    ZuvaModel model(ZuvaTuning::catalogue(), 1.0);
    view.applyBehavior(model);
    bool closed = false;
    // At most ten ticks of 0.05 s, half a second in all. The loop stops at the first tick that
    // returns true while the presentation shows shut eyes.
    for (int i = 0; i < 10 && !closed; ++i) closed = view.advanceAnimation(0.05) && view.presentation().eyesClosed;
    EXPECT_TRUE(closed);
    // Releasing the model puts it in flight. Once the view picks up that state, the eyes are open
    // even if a blink was under way.
    model.release({0, 100});
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, S::flying);
    EXPECT_FALSE(view.presentation().eyesClosed);
}

TEST(ZuvaView, TheCatalogueMakesZuvaWithItsTuning) {
    ensureWidgetApplication();
    // The registry's makers are invoked directly. The model must carry the catalogue tuning, and
    // the view maker must make a ZuvaView.
    auto made = GlimmetCreatureMakerRegistry::shared().behaviorMaker("zuva")();
    auto* model = dynamic_cast<ZuvaModel*>(made.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), ZuvaTuning::catalogue());
    EXPECT_NE(dynamic_cast<ZuvaView*>(GlimmetCreatureMakerRegistry::shared().viewMaker("zuva")().get()), nullptr);
}

TEST(ZuvaArt, EveryStemTheRendererAsksForShipsWithDistinctPosesAndNotThePlaceholderColours) {
    ensureWidgetApplication();
    useShippedBundle();
    for (const std::string& stem : shippedStems()) {
        const QImage image = fileImage(stem);
        ASSERT_FALSE(image.isNull()) << stem;
        if (stem == "zuva-walk-sheet") {
            // 260 × 200 is the 5 × 5 sheet of 52 × 40 cells. The top hat's size is not checked,
            // and the flying pose alone may leave the bottom row empty.
            EXPECT_EQ(image.size(), QSize(260, 200));
        } else if (stem != "zuva-top-hat") {
            EXPECT_EQ(image.size(), QSize(52, 40)) << stem;
            if (stem != "zuva-flying") { EXPECT_EQ(paintedBox(image).bottom(), 39) << stem << ": feet on the bottom row"; }
        }
    }
    // Each pose becomes a mask of its non-transparent pixels. Six distinct masks in the set mean
    // no two poses share a silhouette.
    std::set<std::vector<bool>> silhouettes;
    for (const char* pose : {"zuva-idle", "zuva-grabbed", "zuva-flying", "zuva-landing", "zuva-smug", "zuva-ray-01"}) {
        const QImage image = fileImage(pose);
        std::vector<bool> mask;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) mask.push_back(qAlpha(image.pixel(x, y)) != 0);
        silhouettes.insert(mask);
    }
    EXPECT_EQ(silhouettes.size(), 6u);
    const auto colours = PlaceholderZuvaRenderer::palette();
    const std::set<QRgb> art = artColours(shippedStems());
    // None of the placeholder's head, suit or ray-gun colours may appear anywhere in the shipped
    // art.
    for (const QColor& placeholder : {colours.head, colours.suit, colours.rayGun}) {
        EXPECT_FALSE(art.contains(placeholder.rgba())) << placeholder.name().toStdString();
    }
}

}  // namespace
}  // namespace glimmets
