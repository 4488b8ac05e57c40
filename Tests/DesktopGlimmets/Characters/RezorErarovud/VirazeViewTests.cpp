// Viraze's view, renderers and menu: the placeholder and its hat, the sprite stems and the hat sheet's
// cells with their fallbacks, the vector hat only without hat art, the peek images, the blinks, the
// redraw rule, the click, and the menu.

#include "Characters/RezorErarovud/VirazeGlimmifierHat.h"
#include "Characters/RezorErarovud/VirazeView.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using S = VirazeState;

// Draws into a transparent 104 × 80 image, twice the 52 × 40 frame, and ends the painter before
// returning the image.
QImage render(const VirazeRenderer& renderer, const VirazePresentation& p) {
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, 104, 80));
    painter.end();
    return image;
}

// Resizes the view before capturing so its paint fills exactly the image.
QImage grabView(QWidget& view) {
    view.resize(104, 80);
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Requires an opaque pixel within 2 of each channel, so antialiased edge pixels never match.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// The defaults give an open-eyed, hatless presentation at walk frame 0 with no sway, for whatever
// state is passed.
VirazePresentation shown(S state, int walkFrame = 0, bool eyesClosed = false, bool hat = false, double shift = 0) {
    VirazePresentation p;
    p.state = state;
    p.walkFrame = walkFrame;
    p.eyesClosed = eyesClosed;
    p.showGlimmifierHat = hat;
    p.glimmifierShift = shift;
    return p;
}

// A bundle folder of the shipped Viraze frames named, plus extra images.
struct PartialBundle {
    QTemporaryDir folder;
    explicit PartialBundle(std::initializer_list<const char*> stems) {
        // The shipped bundle must be active first so that fileImage reads the real frames being
        // copied.
        useShippedBundle();
        const QString sprites = folder.path() + "/Sprites/viraze";
        // The sprites folder is created before any image is saved into it.
        QDir().mkpath(sprites);
        for (const char* stem : stems) EXPECT_TRUE(fileImage(stem).save(sprites + "/" + stem + ".png"));
    }
    void add(const char* stem, const QImage& image) const {
        EXPECT_TRUE(image.save(folder.path() + "/Sprites/viraze/" + stem + ".png"));
    }
    // The image store is evicted so that images cached from an earlier bundle cannot answer for
    // this folder.
    void use() const {
        ModulePNG::useBundleRoot(folder.path().toStdString());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
};

// The colour that the pixel checks expect for the vector hat's crown and brim.
const QColor felt = QColor::fromRgbF(0.16, 0.10, 0.24);

TEST(VirazePlaceholder, AVectorPenguinThatRocksSquashesAndWearsTheVectorHat) {
    ensureWidgetApplication();
    QTemporaryDir empty;
    // Pointing the bundle at an empty folder means no hat art is found, so the placeholder's own
    // vector hat is tested.
    ModulePNG::useBundleRoot(empty.path().toStdString());
    const PlaceholderVirazeRenderer renderer;
    const auto colours = PlaceholderVirazeRenderer::palette();
    // b is the rectangle inset by 22 × 12: x 22 … 82, y 12 … 68 (mid 52, 40).
    const QImage open = render(renderer, {});
    EXPECT_TRUE(near(open.pixel(52, 33), colours.beak));
    EXPECT_TRUE(near(open.pixel(52, 55), colours.belly));
    EXPECT_TRUE(near(open.pixel(28, 40), colours.body));
    EXPECT_TRUE(near(open.pixel(41, 27), colours.eyes));
    EXPECT_TRUE(near(open.pixel(63, 27), colours.eyes));
    EXPECT_EQ(qAlpha(open.pixel(10, 40)), 0);
    const QImage shut = render(renderer, shown(S::idle, 0, true));
    EXPECT_FALSE(near(shut.pixel(41, 28), colours.eyes)) << "closed: strokes, not dots";
    EXPECT_TRUE(near(shut.pixel(42, 26), colours.eyes));
    EXPECT_NE(render(renderer, shown(S::walking, 0)), render(renderer, shown(S::walking, 1))) << "the walk rocks";
    EXPECT_EQ(PlaceholderVirazeRenderer::squash(S::landing), 0.78);
    EXPECT_EQ(PlaceholderVirazeRenderer::squash(S::controlled), 1);
    // At 0.78 the body's top drops well below y 12, so y 14 is left transparent.
    EXPECT_EQ(qAlpha(render(renderer, shown(S::landing)).pixel(52, 14)), 0) << "landing squashes";

    // The hat sits on the body's top (y 12), shifted with the sway.
    const QImage hat = render(renderer, shown(S::idle, 0, false, true));
    EXPECT_TRUE(near(hat.pixel(52, 5), felt)) << "the crown above the head";
    EXPECT_TRUE(near(hat.pixel(41, 12), felt)) << "the brim";
    EXPECT_EQ(qAlpha(open.pixel(52, 5)), 0);
    // With a shift of 2, the painted box is exactly the unshifted one moved 2 pixels right.
    EXPECT_EQ(paintedBox(render(renderer, shown(S::idle, 0, false, true, 2))), paintedBox(hat).translated(2, 0))
        << "the whole figure shifts by the sway";
    // Restores the shipped bundle for the tests that follow.
    useShippedBundle();
}

TEST(VirazePixelArt, StemsAndHatCellsByState) {
    struct Row {
        VirazePresentation p;
        std::vector<std::string> stems;
        int cell;
    };
    // Stems are listed in the order they are tried, each falling back to the idle art. Hat cells
    // run idle 0, blink 1, walk 2 + frame, flying 6, landing 7, grabbed 8.
    for (const Row& r : {Row{shown(S::idle), {"viraze-idle"}, 0},
                         Row{shown(S::idle, 0, true), {"viraze-idle-blink", "viraze-idle"}, 1},
                         Row{shown(S::controlled, 0, true), {"viraze-idle-blink", "viraze-idle"}, 1},
                         Row{shown(S::walking, 0), {"viraze-walk-00", "viraze-idle"}, 2},
                         Row{shown(S::walking, 3), {"viraze-walk-03", "viraze-idle"}, 5},
                         Row{shown(S::walking, 7), {"viraze-walk-03", "viraze-idle"}, 5},
                         Row{shown(S::flying), {"viraze-flying", "viraze-idle"}, 6},
                         Row{shown(S::landing), {"viraze-landing", "viraze-idle"}, 7},
                         Row{shown(S::grabbed), {"viraze-grabbed-hand", "viraze-grabbed", "viraze-idle"}, 8}}) {
        EXPECT_EQ(PixelArtVirazeRenderer::bodyStems(r.p), r.stems);
        EXPECT_EQ(PixelArtVirazeRenderer::hatCell(r.p), r.cell);
    }
    EXPECT_EQ(VirazeView::peekStem(WindowPeekPose::bottomHang), "viraze-window-peek-bottom-one-flipper");
    EXPECT_EQ(VirazeView::peekStem(WindowPeekPose::side), "viraze-window-peek");
}

TEST(VirazePixelArt, AMissingWalkFrameShowsTheIdleArtAndTheVectorHatOnlyWithoutHatArt) {
    ensureWidgetApplication();
    PartialBundle bundle{"viraze-idle", "viraze-grabbed-hand", "viraze-flying", "viraze-landing"};
    bundle.use();
    // The four body images given are enough for the pixel-art renderer to be chosen even without
    // walk frames.
    EXPECT_NE(dynamic_cast<const PixelArtVirazeRenderer*>(VirazeView::chooseRenderer().get()), nullptr)
        << "the four body images suffice";
    PixelArt::preload({"viraze-idle", "viraze-walk-02"});
    const PixelArtVirazeRenderer renderer;
    // The bundle is switched to the shipped one only to read the idle file for comparison, then
    // switched back before drawing.
    useShippedBundle();
    const QImage idle = fileImage("viraze-idle").scaled(104, 80);
    bundle.use();
    PixelArt::preload({"viraze-idle"});
    // walk-02 is missing, so the first fallback in bodyStems, the idle art, is drawn whole.
    EXPECT_EQ(render(renderer, shown(S::walking, 2)), idle) << "no walk frame: the idle art";

    // Neither hat image: the vector hat on the head, at 699/776 of the art's height.
    const QImage hat = render(renderer, shown(S::idle, 0, false, true));
    const double headTop = 80 - VirazeGlimmifierHat::headTopFraction * 80;
    EXPECT_TRUE(near(hat.pixel(52, static_cast<int>(headTop) - 1), felt)) << "the crown just above the head";
    // A row four pixels above the head top falls in the hat's band colour.
    EXPECT_TRUE(near(hat.pixel(52, static_cast<int>(headTop) - 4), QColor::fromRgbF(0.93, 0.22, 0.72))) << "its band";
    // With Zuva's hat image the overlay wears it: no vector hat.
    bundle.add("zuva-top-hat", QImage(8, 8, QImage::Format_ARGB32));
    bundle.use();
    PixelArt::preload({"viraze-idle"});
    EXPECT_EQ(render(renderer, shown(S::idle, 0, false, true)), idle);
    useShippedBundle();
}

TEST(VirazePixelArt, TheHatSheetIsCutInTheBackgroundAndMeanwhileNoHatIsDrawn) {
    ensureWidgetApplication();
    PartialBundle bundle{"viraze-idle", "viraze-grabbed-hand", "viraze-flying", "viraze-landing"};
    // A 3 × 3 sheet whose cells are flat colours, cell n with red n × 20.
    QImage sheet(156, 120, QImage::Format_ARGB32);
    for (int cell = 0; cell < 9; ++cell) {
        QPainter painter(&sheet);
        painter.fillRect(QRect(cell % 3 * 52, cell / 3 * 40, 52, 40), QColor(cell * 20 + 10, 40, 90));
    }
    bundle.add("viraze-glimmifier-hat-sheet", sheet);
    bundle.use();
    PixelArt::preload({"viraze-idle"});
    const PixelArtVirazeRenderer renderer;
    useShippedBundle();
    const QImage idle = fileImage("viraze-idle").scaled(104, 80);
    bundle.use();
    PixelArt::preload({"viraze-idle"});
    // Until the sheet is cut into cells, no hat is drawn at all.
    EXPECT_EQ(render(renderer, shown(S::idle, 0, false, true)), idle) << "not cut yet: the idle art, no hat at all";
    // Polls for up to 20 s, processing events, until cell 6 is cut.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!PixelArt::readyCellImage("viraze-glimmifier-hat-sheet", 3, 3, 6) && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const QImage flying = render(renderer, shown(S::flying, 0, false, true));
    EXPECT_EQ(qRed(flying.pixel(52, 40)), 6 * 20 + 10) << "cell 6 while flying";
    // Walk frame 1 uses cell 2 + 1 = 3, which has red 70.
    EXPECT_EQ(qRed(render(renderer, shown(S::walking, 1, false, true)).pixel(52, 40)), 3 * 20 + 10);
    // Closed eyes use cell 1, which has red 30.
    EXPECT_EQ(qRed(render(renderer, shown(S::idle, 0, true, true)).pixel(52, 40)), 1 * 20 + 10);
    // With the hat off, flying and idle both draw the body alone, so the two renders match.
    EXPECT_EQ(render(renderer, shown(S::flying)), render(renderer, shown(S::idle))) << "without the hat the sheet is not used";
    useShippedBundle();
}

TEST(VirazeView, OnePeekImagePerPoseAndTheRendererWhileItIsNotReady) {
    ensureWidgetApplication();
    useShippedBundle();
    PixelArt::preload({"viraze-window-peek-top", "viraze-idle"});
    VirazeView view(std::make_unique<PixelArtVirazeRenderer>());
    VirazeModel model(VirazeTuning::catalogue(), 1);
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    view.applyBehavior(model);
    const QImage top = grabView(view);
    // The top peek frame was preloaded, so its art is drawn at once with the figure's lowest row
    // on row 79.
    EXPECT_EQ(paintedBox(top).bottom(), 79) << "over a top edge the figure's lowest row meets the view's bottom";
    EXPECT_FALSE(view.presentation().eyesClosed);

    model.stickWindowPeek(WindowPeekPose::bottom, -1);
    view.applyBehavior(model);
    const QImage notReady = grabView(view);
    // The bottom frame is not decoded yet, so the renderer draws the idle art, mirrored for facing
    // −1.
    EXPECT_EQ(notReady, fileImage("viraze-idle").scaled(104, 80).mirrored(true, false)) << "the renderer at the peek position";
    waitForBackgroundDecodes({"viraze-window-peek-bottom"});
    // Once the frame is decoded, the hanging figure's top row meets row 0.
    EXPECT_EQ(paintedBox(grabView(view)).top(), 0) << "hanging: the top row meets the view's top";
}

TEST(VirazeView, BlinksWhileIdleOnlyAndTheClickBlinkKeepsTheEyesShut) {
    ensureWidgetApplication();
    VirazeView view(std::make_unique<PlaceholderVirazeRenderer>(),
                    GlimmetAmbientBlink(VirazeView::blinkTuning, [] { return 0.1; }));
    VirazeModel model(VirazeTuning::catalogue(), 1);
    view.applyBehavior(model);
    // With the blink opening after 0.1 s, a 0.2 s step closes the eyes, a 0.01 s step changes
    // nothing, and the next 0.2 s step opens them again.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed) << "the ambient blink";
    EXPECT_FALSE(view.advanceAnimation(0.01));
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_FALSE(view.presentation().eyesClosed);

    // The click blink shuts the eyes whatever the ambient blink does.
    ASSERT_TRUE(model.beginClickBlink());
    view.applyBehavior(model);
    EXPECT_TRUE(view.presentation().eyesClosed);
    view.advanceAnimation(0.2);
    view.advanceAnimation(0.2);
    // Two ambient steps of 0.2 s each leave the eyes shut.
    EXPECT_TRUE(view.presentation().eyesClosed);

    // No blink outside idle, nor while peeking.
    VirazeModel flying(VirazeTuning::catalogue(), 1);
    // Releasing with no velocity puts the model in flying, where no blink runs.
    flying.release({0, 0});
    view.applyBehavior(flying);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(view.advanceAnimation(0.2));
    VirazeModel peeking(VirazeTuning::catalogue(), 1);
    peeking.stickWindowPeek(WindowPeekPose::side, std::nullopt);
    view.applyBehavior(peeking);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(view.advanceAnimation(0.2));
}

TEST(VirazeView, CopiesTheModelWithItsHatAndSwayAndRepaintsOnlyOnChange) {
    ensureWidgetApplication();
    VirazeView view(std::make_unique<PlaceholderVirazeRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    // The view's left contact inset is 22.88 within 1e-9.
    EXPECT_NEAR(view.contactFrameInsets().left, 22.88, 1e-9);
    VirazeModel model(VirazeTuning::catalogue(), -1);
    // Forty steps of 0.05 s, 2 s of model time, leave this model walking, as the check below
    // confirms.
    for (int i = 0; i < 40; ++i) model.step(0.05);
    ASSERT_TRUE(model.applyGlimmifierTopHat(180, false));
    model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, S::walking);
    EXPECT_EQ(view.presentation().facing, -1);
    EXPECT_TRUE(view.presentation().showGlimmifierHat);
    EXPECT_DOUBLE_EQ(view.presentation().glimmifierShift, model.glimmifierVirazeShift());
    const auto before = view.presentation();
    view.applyBehavior(model);
    // Applying an unchanged model leaves the presentation equal to the previous one.
    EXPECT_EQ(view.presentation(), before);
}

struct VirazeHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    VirazeModel* model = nullptr;
    VirazeView* view = nullptr;

    VirazeHostFixture() {
        auto made = std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1);
        auto madeView = std::make_unique<VirazeView>(std::make_unique<PlaceholderVirazeRenderer>());
        model = made.get();
        view = madeView.get();
        // The controller takes ownership of both objects; the raw pointers kept above remain valid
        // only while it lives.
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("viraze"), -160,
                                                   environment);
    }
};

TEST(VirazeView, AClickBlinksAFreeVirazeAndTheMenuHasAttachThenObjects) {
    VirazeHostFixture fixture;
    // A click without a drag starts the click blink on a free Viraze.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_TRUE(fixture.model->eyesClosed());
    // The view is updated during the click itself, without waiting for a step.
    EXPECT_TRUE(fixture.view->presentation().eyesClosed) << "the view is synced at once";

    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    std::vector<std::string> titles;
    for (QAction* item : menu->actions()) titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    ASSERT_GE(titles.size(), 4u);
    // Attach, Joyride and Objects are the first three items, and Put Away comes last.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
              (std::vector<std::string>{"Attach", "Joyride", "Objects"}));
    EXPECT_EQ(titles.back(), "Put Away");
}

TEST(VirazeView, TheCatalogueMakesVirazeWithItsTuning) {
    ensureWidgetApplication();
    auto made = GlimmetCreatureMakerRegistry::shared().behaviorMaker("viraze")();
    auto* model = dynamic_cast<VirazeModel*>(made.get());
    ASSERT_NE(model, nullptr);
    // The catalogue's maker builds the model with the catalogue tuning.
    EXPECT_EQ(model->tuning(), VirazeTuning::catalogue());
    EXPECT_NE(dynamic_cast<VirazeView*>(GlimmetCreatureMakerRegistry::shared().viewMaker("viraze")().get()), nullptr);
}

}  // namespace
}  // namespace glimmets
