/*
 * Checks the pudgy view and its two renderers: how the panel is fitted to the art canvas, the
 * pixel scale and the user display scale, which models the view will show, and how the pixel-art
 * renderer falls back to the blink pose or the cream oval. Each case puts art in place with a
 * TestBundle or the shipped bundle before it builds a view, because the view reads the art when it
 * is measured and drawn. The later cases host a pudgy in a window controller to check the press,
 * squeeze and drag, a resize, and the saved position. The last cases check the catalogue entries
 * and the shipped art files.
 */
#include "Characters/TuckitPudgies/TuckitPudgiesView.h"

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../SquishyDeskPets/SquishyRendererTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <stdexcept>

namespace glimmets {
namespace {

using State = TuckitPudgiesState;
using testsupport::HostFixture;
using viewtest::send;
using squishytest::render;
using squishytest::TestBundle;

// The aliasing constructor with an empty owner gives a shared_ptr that never deletes, so the view
// borrows a suite that lives on the test's stack. The suite must outlive the view, which holds for
// each test's locals here.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

// The placeholder's fill as a QRgb, so it compares directly with pixels read from rendered images.
QRgb cream() { return PlaceholderTuckitPudgiesRenderer::cream().rgb(); }

// The panel takes the reference height and, when the art is wider than the reference panel at that
// height, the art's width.
TEST(TuckitPudgiesView, ThePanelIsAsWideAsTheArtNeeds) {
    // canvas is the art size in pixels, pixelScale is the stored setting and fitted is the
    // expected panel before the user display scale.
    struct Case {
        QSize canvas;
        double pixelScale;
        DesktopSize fitted;
    };
    // The width follows the art's aspect at the panel height: 168 × 60/48 = 210, 168 × 40/48 = 140
    // and 80 × 64/40 = 128. At 80 high, 80 × 60/48 = 100 falls below 104, so the 104 width holds.
    for (const Case& c : {Case{{60, 48}, 2, {210, 168}}, Case{{60, 48}, 1, {104, 80}}, Case{{64, 40}, 1, {128, 80}},
                          Case{{40, 48}, 2, {140, 168}}}) {
        TestBundle bundle("crumbs", {{"-idle", Qt::green}}, c.canvas);
        InMemoryPreferencesSuite defaults;
        // Both keys are read by the view through the borrowed suite, so they must be set before
        // the view is built.
        defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        defaults.set("glimmet.user-display-scale.crumbs", 1.25);
        TuckitPudgiesView view("crumbs", borrowed(defaults));
        EXPECT_EQ(view.fittedPanel(), c.fitted) << c.canvas.width() << " at " << c.pixelScale;
        // The user display scale of 1.25 multiplies the fitted panel, for example 104 × 80 becomes
        // 130 × 100.
        EXPECT_EQ(view.preferredSize(), c.fitted * 1.25);
        EXPECT_EQ(view.restorationSize(), (DesktopSize{130, 100})) << "the restoration size ignores the art";
    }
    // Without any art the canvas is 104 x 80.
    TestBundle none("crumbs", {}, {52, 40});
    InMemoryPreferencesSuite defaults;
    EXPECT_EQ(TuckitPudgiesView("crumbs", borrowed(defaults)).fittedPanel(), (DesktopSize{104, 80}));
}

TEST(TuckitPudgiesView, ContactInsetsFollowTheFittedSize) {
    TestBundle bundle("button", {{"-idle", Qt::green}}, {52, 40});
    InMemoryPreferencesSuite defaults;
    defaults.set("glimmet.user-display-scale.button", 1.25);
    TuckitPudgiesView view("button", borrowed(defaults));
    // With no pixel-scale key the 52 × 40 canvas fits 104 × 80, and 1.25 of that is 130 × 100.
    ASSERT_EQ(view.preferredSize(), (DesktopSize{130, 100}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // The top inset is 0.17 of the height and the sides are 0.22 of the width: 0.17 × 100 = 17 and
    // 0.22 × 130 = 28.6.
    EXPECT_NEAR(insets.top, 17, 1e-9);
    EXPECT_NEAR(insets.left, 28.6, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_NEAR(insets.right, 28.6, 1e-9);
    EXPECT_TRUE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::optional<double>(1.0));
    EXPECT_EQ(view.userResizeProfile(), GlimmetResizeProfile::standard());
}

TEST(TuckitPudgiesView, OnlyTheSixIdsMakeAView) {
    testsupport::ensureWidgetApplication();
    // Any id outside the six throws std::invalid_argument, including a capitalised one and the
    // empty string.
    for (const char* other : {"pudge", "Button", ""}) {
        EXPECT_THROW(TuckitPudgiesView(other, std::make_shared<InMemoryPreferencesSuite>()), std::invalid_argument)
            << other;
    }
}

TEST(TuckitPudgiesView, OnlyAModelOfItsOwnSpeciesIsShown) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    TuckitPudgiesView view("velvet", borrowed(defaults));
    // Neither a pudgy of another species nor a DumplingModel changes the presentation or counts a
    // redraw, even though both are grabbed.
    TuckitPudgiesModel bramble("bramble");
    bramble.grab();
    view.applyBehavior(bramble);
    EXPECT_EQ(view.presentation(), SquishyDeskPetView::Presentation{});
    EXPECT_EQ(view.presentationRedraws(), 0);
    DumplingModel dumpling;
    dumpling.grab();
    view.applyBehavior(dumpling);
    EXPECT_EQ(view.presentationRedraws(), 0);

    TuckitPudgiesModel velvet("velvet");
    velvet.grab();
    view.applyBehavior(velvet);
    EXPECT_EQ(view.presentation().state, State::grabbed);
    EXPECT_EQ(view.presentationRedraws(), 1);
}

TEST(PixelArtTuckitPudgiesRenderer, ASqueezeWithoutItsPoseShowsTheBlink) {
    TestBundle bundle("thimble", {{"-idle", Qt::green}, {"-idle-blink", Qt::blue}}, {52, 40});
    PixelArtTuckitPudgiesRenderer renderer("thimble");
    // There is no "-squeeze" art here, so a squeeze with the blink flag set draws the
    // "-idle-blink" frame. Flying, also without its own art, draws the idle frame.
    EXPECT_EQ(render(renderer, State::squeezed, 1, true).pixel(52, 40), QColor(Qt::blue).rgb());
    EXPECT_EQ(render(renderer, State::idle).pixel(52, 40), QColor(Qt::green).rgb());
    EXPECT_EQ(render(renderer, State::flying).pixel(52, 40), QColor(Qt::green).rgb());
}

// The art is asked for at every draw: a view made before its pack was installed shows the pack's art
// afterwards, in a panel as wide as that art needs.
TEST(PixelArtTuckitPudgiesRenderer, ArtThatArrivesLaterShowsWithoutANewCreature) {
    TestBundle none("taffy", {}, {52, 40});
    // The view is built before any art exists, so it starts on the cream oval and the 104 × 80
    // panel.
    auto view = std::make_unique<TuckitPudgiesView>("taffy", std::make_shared<InMemoryPreferencesSuite>());
    EXPECT_EQ(render(view->renderer(), State::idle).pixel(52, 40), cream());
    EXPECT_EQ(view->fittedPanel(), (DesktopSize{104, 80}));

    auto packs = std::make_shared<testsupport::FakeContentPackStore>();
    // The scoped store is in place only for this test, and the pack's 64 × 40 idle image fits a
    // 128 × 80 panel, twice the canvas.
    testsupport::ScopedContentPackStore installed(packs);
    const std::filesystem::path file = none.folder / "pack-taffy-idle.png";
    testsupport::writeImage(file, testsupport::filledImage(64, 40, Qt::green));
    packs->install("taffy-idle", file);
    PixelArt::image("taffy-idle");  // decoded now, as the drawing's lookups never wait
    EXPECT_EQ(view->fittedPanel(), (DesktopSize{128, 80}));
    // Drawn at the new 128 × 80 size, the green fills the whole box, so the renderer used the
    // pack's canvas and not the earlier 52 × 40 one.
    const QImage drawn = render(view->renderer(), State::idle, 1, false, {128, 80});
    EXPECT_EQ(drawn.pixel(64, 40), QColor(Qt::green).rgb());
    EXPECT_EQ(arttest::paintedBox(drawn), QRect(0, 0, 128, 80)) << "drawn on the new art's canvas";
}

TEST(PixelArtTuckitPudgiesRenderer, WithoutTheIdleArtEveryPoseIsTheCreamOval) {
    // Both the squeeze art and the flying art are ignored when "-idle" is missing, and every pose
    // falls back to the oval.
    TestBundle bundle("bramble", {{"-squeeze", Qt::red}, {"-flying", Qt::red}}, {52, 40});
    PixelArtTuckitPudgiesRenderer renderer("bramble");
    EXPECT_EQ(render(renderer, State::squeezed, 1, true).pixel(52, 40), cream());
    EXPECT_EQ(render(renderer, State::flying).pixel(52, 40), cream());
}

TEST(PlaceholderTuckitPudgiesRenderer, DrawsACreamOvalInsetFromThePanelMirroredWithTheFacing) {
    testsupport::ensureWidgetApplication();
    EXPECT_EQ(PlaceholderTuckitPudgiesRenderer::cream(), QColor::fromRgbF(0.95f, 0.88f, 0.72f, 1.0f));
    PlaceholderTuckitPudgiesRenderer placeholder;
    // At 130 × 80 the oval spans columns 18 through 111 and rows near 12 through 67, with cream at
    // the centre.
    const QImage right = render(placeholder, State::idle, 1, false, {130, 80});
    const QRect box = arttest::paintedBox(right);
    EXPECT_EQ(box.left(), 18);
    EXPECT_EQ(box.right(), 111);
    EXPECT_NEAR(box.top(), 12, 1);
    EXPECT_EQ(box.bottom(), 67);
    EXPECT_EQ(right.pixel(65, 40), cream());
    // Facing left while squeezed gives the very same image, so neither the mirroring nor the
    // squeeze changes this symmetric oval.
    EXPECT_EQ(render(placeholder, State::squeezed, -1, true, {130, 80}), right);
}

// A pudgy hosted by a window controller on the fixture's screen, made as the catalogue makes it.
struct HostedPudgy : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    TuckitPudgiesModel* model = nullptr;
    TuckitPudgiesView* view = nullptr;

    explicit HostedPudgy(std::string_view id) {
        arttest::useShippedBundle();
        // The random source always returns 3.0. The fixed offset of 166 is the one the catalogue
        // gives the first of the six.
        auto made = std::make_unique<TuckitPudgiesModel>(id, TuckitPudgiesTuning::catalogue(), [] { return 3.0; });
        auto shown = std::make_unique<TuckitPudgiesView>(id, borrowed(defaults));
        model = made.get();
        view = shown.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), std::string(id), 166, environment);
    }
};

TEST(TuckitPudgiesView, AHeldPressSquishesInPlaceAndADragGrabs) {
    HostedPudgy pudgy("button");
    const DesktopRect before = pudgy.controller->panel().frame();
    const QPointF at(400, 300);
    send(*pudgy.view, QEvent::MouseButtonPress, at);
    EXPECT_EQ(pudgy.model->state(), State::squeezed);
    EXPECT_EQ(pudgy.view->presentation().state, State::squeezed) << "shown at once";
    // A 3-point move stays below the drag threshold, so the release ends the squeeze in place,
    // with no drag and the panel unmoved.
    send(*pudgy.view, QEvent::MouseMove, at + QPointF(3, 0));
    send(*pudgy.view, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(pudgy.model->state(), State::idle);
    EXPECT_FALSE(pudgy.controller->isUserDragging());
    EXPECT_EQ(pudgy.controller->panel().frame(), before);

    send(*pudgy.view, QEvent::MouseButtonPress, at);
    // A 4-point move turns the held press into a grab and a user drag at once.
    send(*pudgy.view, QEvent::MouseMove, at + QPointF(4, 0));
    EXPECT_EQ(pudgy.model->state(), State::grabbed);
    EXPECT_TRUE(pudgy.controller->isUserDragging());
    send(*pudgy.view, QEvent::MouseMove, at + QPointF(40, -30));
    // Releasing at a point away from the last move throws the pudgy, so it is no longer grabbed.
    send(*pudgy.view, QEvent::MouseButtonRelease, at + QPointF(60, -40));
    EXPECT_FALSE(pudgy.controller->isUserDragging());
    EXPECT_NE(pudgy.model->state(), State::grabbed);
}

// The ferret loaf's wider art widens its panel; a new size keeps the bottom centre and is stored
// under its own id.
TEST(TuckitPudgiesView, ResizingTheWideLoafKeepsItsProportionsAndBottomCentre) {
    HostedPudgy pudgy("taffy");
    GlimmetPanel& panel = pudgy.controller->panel();
    const DesktopRect before = panel.frame();
    ASSERT_EQ((DesktopSize{before.width, before.height}), (DesktopSize{128, 80}));
    // The requested 3 is stored and reported as 2, and the 128 × 80 panel doubles to 256 × 160
    // about its bottom centre.
    pudgy.view->setUserDisplayScale(3);
    EXPECT_EQ(pudgy.view->userDisplayScale(), 2);
    EXPECT_EQ(pudgy.defaults.doubleValue("glimmet.user-display-scale.taffy"), 2.0);
    const DesktopRect after = panel.frame();
    EXPECT_EQ((DesktopSize{after.width, after.height}), (DesktopSize{256, 160}));
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
    // The position store keyed by "taffy" holds the new frame's origin, so the resize saved the
    // moved panel.
    const auto saved = GlimmetPositionStore("taffy", pudgy.defaults, pudgy.screens).load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (DesktopPoint{after.x, after.y}));

    const auto keysBefore = pudgy.defaults.dictionaryRepresentation();
    // A value this close to the current 2 leaves every stored preference as it was.
    pudgy.view->setUserDisplayScale(2.00005);
    EXPECT_EQ(pudgy.defaults.dictionaryRepresentation(), keysBefore);
}

// The catalogue makes each of the six from the line's ids: its own model, falling to the floor, and
// the one view class of its species.
TEST(TuckitPudgiesView, TheCatalogueMakesEachOfTheSix) {
    testsupport::ensureWidgetApplication();
    // Offsets rise by one from 166 in the order of speciesIDs.
    int offset = 166;
    for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
        const auto definition = GlimmetCatalog::constructibleDefinition(id);
        ASSERT_TRUE(definition) << id;
        EXPECT_EQ(definition->defaultXOffset, offset++) << id;
        const auto behavior = definition->makeBehavior();
        auto* model = dynamic_cast<TuckitPudgiesModel*>(behavior.get());
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->speciesID(), id);
        EXPECT_EQ(model->state(), State::flying) << "a new pudgy comes down to the floor first";
        const auto made = definition->makeView();
        auto* view = dynamic_cast<TuckitPudgiesView*>(made.get());
        ASSERT_NE(view, nullptr) << id;
        EXPECT_EQ(view->speciesID(), id);
    }
}

// The shipped art: every pose of each of the six on one canvas, each pose its own outline, and none of
// the placeholder's cream.
TEST(TuckitPudgiesArt, EachOfTheSixShipsDistinctPosesOnOneCanvas) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
        const std::string prefix(id);
        const QSize canvas = arttest::fileImage(prefix + "-idle").size();
        // Every shipped canvas is 40 high and at least 52 wide, and every pose of a species shares
        // its idle canvas.
        EXPECT_EQ(canvas.height(), 40) << prefix;
        EXPECT_GE(canvas.width(), 52) << prefix;
        std::vector<arttest::Silhouette> outlines;
        for (const std::string& stem : PixelArtSquishyDeskPetRenderer::allStems(prefix)) {
            const QImage image = arttest::fileImage(stem);
            ASSERT_FALSE(image.isNull()) << stem;
            EXPECT_EQ(image.size(), canvas) << stem;
            arttest::expectDecodesIntact(stem);
            // The blink frame is left out of the outline comparison, and the check after the loop
            // only asks that its pixels differ from idle.
            if (!stem.ends_with("-idle-blink")) outlines.push_back(arttest::silhouette(image));
        }
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            for (std::size_t j = i + 1; j < outlines.size(); ++j) EXPECT_NE(outlines[i], outlines[j]) << prefix << " poses " << i << " and " << j;
        }
        EXPECT_NE(arttest::fileImage(prefix + "-idle-blink"), arttest::fileImage(prefix + "-idle")) << prefix;
        const std::set<QRgb> colours = arttest::artColours(PixelArtSquishyDeskPetRenderer::allStems(prefix));
        // The mask keeps only the red, green and blue bytes of the placeholder's colour, so an
        // opaque cream pixel in any pose would be found.
        EXPECT_FALSE(colours.contains(cream() & 0xffffff)) << prefix;
    }
    EXPECT_EQ(arttest::fileImage("taffy-idle").size(), QSize(64, 40)) << "the loaf is longer";
}

}  // namespace
}  // namespace glimmets
