// The bottom-edge puppets' views: the renderer chosen from the shipped art, the gag's grown size and its
// fallbacks, the panel growing about its bottom centre, the blink, the pixel-scale override, the press
// (micro-scene, 4-point gate, click), the placeholder's squash, and a real puppet on the host's dock.

#include "Characters/Puppets/BottomEdgePuppetHostCompanion.h"
#include "Characters/Puppets/BottomEdgePuppetView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Rendering/PixelArtStore.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using viewtest::RecordingHost;
using viewtest::RecordingScenes;
using viewtest::send;
using State = BottomEdgePuppetState;

// A blink that opens for 0.1 s, so a frame of 0.2 s shuts the eyes.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(BottomEdgePuppetView::blinkTuning, [] { return 0.1; }); }

// Draws nothing; the tests look at what the view hands it.
struct SilentRenderer : BottomEdgePuppetRenderer {
    // All drawing parameters are ignored; only the view's sizing, state and events matter to these
    // tests.
    void draw(QPainter&, State, double, bool, const std::string&, const QRectF&) const override {}
};

// The facing, the clock phases and the patrol's draws: a long first pause.
UnitRandom steadyRandom() {
    // A constant draw makes every run of a puppet repeat exactly.
    return [] { return 0.99; };
}

// A resource folder holding only the given stems, each an opaque image of the given size.
struct FakeArt {
    // The temporary folder holds the PNGs only for this object's lifetime.
    testsupport::TemporaryDirectory folder;
    explicit FakeArt(const std::vector<std::pair<std::string, QSize>>& images) {
        // Each stem is written as "<stem>.png", filled with one opaque colour, so every pixel
        // counts toward its size.
        for (const auto& [stem, size] : images) {
            QImage image(size, QImage::Format_ARGB32);
            image.fill(QColor(40, 160, 90));
            image.save(QString::fromStdString((folder / (stem + ".png")).string()));
        }
        // Repoints the bundle root at the folder, then asks the shared store to evict, so images
        // cached from the previous bundle are not reused.
        ModulePNG::useBundleRoot(folder.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
    // Restoring the shipped bundle on destruction keeps later tests on the real art.
    ~FakeArt() { arttest::useShippedBundle(); }
};

struct BottomEdgePuppetViewTest : testing::Test {
    void SetUp() override {
        testsupport::ensureWidgetApplication();
        // Each test starts from the shipped bundle, whatever an earlier test left behind.
        arttest::useShippedBundle();
    }
};

// A host with a real puppet and its view.
template <class Model>
struct PuppetHost : HostFixture {
    Model* model = nullptr;
    BottomEdgePuppetView* view = nullptr;
    std::shared_ptr<GlimmetWindowController> controller;

    // The silent renderer is the default, so host tests check sizes and frames without painting
    // anything.
    explicit PuppetHost(std::unique_ptr<BottomEdgePuppetRenderer> renderer = std::make_unique<SilentRenderer>()) {
        auto made = std::make_unique<Model>(BottomEdgePuppetTuning::catalogue(), steadyRandom());
        auto madeView = std::make_unique<BottomEdgePuppetSpeciesView<Model>>(std::move(renderer), quickBlink());
        // The raw pointers are kept before ownership moves into the controller.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("puppet"), 0,
                                                   environment);
        // The companion is attached before show() so the panel is managed from its first frame.
        BottomEdgePuppetHostCompanion::attachTo(*controller);  // as the puppets' registration does
        controller->show();
    }
    DesktopRect frame() const { return controller->panel().frame(); }
    // Each tick advances the clock by 1/60 s, so ticks(60) is one second.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) controller->displayClockTick(1.0 / 60);
    }
};

// The six species each get the pixel-art renderer while all their poses ship.
TEST_F(BottomEdgePuppetViewTest, TheArtRendererOnlyWhenTheFourPosesShip) {
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&PrincessDazovovView().renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&ProfessorScribblesView().renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&RexTapeView().renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&SirLudwigView().renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&CaptainCrayonView().renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&GhostieView().renderer()), nullptr);
    // Removing princess-dazovov-landing for this scope drops only the princess to the placeholder;
    // Sir Ludwig keeps the art renderer.
    arttest::ShippedBundleWithout without({"princess-dazovov-landing"});
    PrincessDazovovView view;
    EXPECT_NE(dynamic_cast<const PlaceholderBottomEdgePuppetRenderer*>(&view.renderer()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtBottomEdgePuppetRenderer*>(&SirLudwigView().renderer()), nullptr);
}

TEST_F(BottomEdgePuppetViewTest, TheShippedGagArtGrowsEachCharacterToItsFallbackSize) {
    // The art is drawn on the grids the fallback sizes imply, so both agree.
    for (const BottomEdgePuppetLook* look :
         {&BottomEdgePuppetLooks::princessDazovov(), &BottomEdgePuppetLooks::professorScribbles(),
          &BottomEdgePuppetLooks::rexTape(), &BottomEdgePuppetLooks::sirLudwig()}) {
        // For these four the measured size equals the fallback.
        EXPECT_EQ(BottomEdgePuppetView::reactionCharacterSize(*look), look->fallbackReactionSize) << look->speciesID;
    }
    // Ghostie's last boo frame spreads its arms on a 72-pixel canvas: 144 points against the idle's 112.
    EXPECT_EQ(BottomEdgePuppetView::reactionCharacterSize(BottomEdgePuppetLooks::ghostie()), (DesktopSize{144, 168}));
}

TEST_F(BottomEdgePuppetViewTest, TheReactionSizeScalesTheReferenceAgainstTheIdleAndFallsBack) {
    struct Case {
        const char* name;
        const BottomEdgePuppetLook& look;
        std::vector<std::pair<std::string, QSize>> images;
        DesktopSize expected;
    };
    const auto& princess = BottomEdgePuppetLooks::princessDazovov();
    const auto& rex = BottomEdgePuppetLooks::rexTape();
    const auto& ludwig = BottomEdgePuppetLooks::sirLudwig();
    const auto& professor = BottomEdgePuppetLooks::professorScribbles();
    const QSize idle(56, 84);
    // Each side is 112 × 168 scaled by reference over idle, rounded up and never below 112 × 168.
    // For example, 57 × 97 against 56 × 84 gives 114 × 194. With no idle or no reference, the
    // look's fallback is used: 136 × 200 for the professor, 154 × 168 for rex.
    const std::vector<Case> cases{
        {"twice as wide", princess, {{"princess-dazovov-idle", idle}, {"princess-dazovov-click-reaction-05", {112, 84}}}, {224, 168}},
        {"same size", princess, {{"princess-dazovov-idle", idle}, {"princess-dazovov-click-reaction-05", idle}}, {112, 168}},
        {"never smaller", princess, {{"princess-dazovov-idle", idle}, {"princess-dazovov-click-reaction-05", {20, 30}}}, {112, 168}},
        {"rounded up", princess, {{"princess-dazovov-idle", idle}, {"princess-dazovov-click-reaction-05", {57, 97}}}, {114, 194}},
        {"width only", rex, {{"rex-tape-idle", idle}, {"rex-tape-reaction", {77, 20}}}, {154, 168}},
        {"first reference wins", ludwig,
         {{"sir-ludwig-idle", idle}, {"sir-ludwig-sword-swing-03", {70, 84}}, {"sir-ludwig-sword-swing-05", {84, 84}}},
         {140, 168}},
        {"second reference", ludwig, {{"sir-ludwig-idle", idle}, {"sir-ludwig-sword-swing-05", {84, 84}}}, {168, 168}},
        {"no reference", professor, {{"professor-scribbles-idle", idle}}, {136, 200}},
        {"no idle", professor, {{"professor-scribbles-bright-idea-00", {100, 100}}}, {136, 200}},
        {"no idle for rex", rex, {{"rex-tape-reaction", {100, 100}}}, {154, 168}},
        {"ghostie's boo", BottomEdgePuppetLooks::ghostie(), {{"ghostie-idle", {100, 150}}, {"ghostie-boo-05", {130, 150}}},
         {146, 168}},
    };
    for (const Case& c : cases) {
        // A fresh FakeArt per case replaces the bundle and restores the shipped one when the
        // iteration ends.
        FakeArt art(c.images);
        EXPECT_EQ(BottomEdgePuppetView::reactionCharacterSize(c.look), c.expected) << c.name;
    }
}

TEST_F(BottomEdgePuppetViewTest, AClickGrowsThePanelAboutItsBottomCentreAndShrinksItWhenTheGagEnds) {
    PuppetHost<PrincessDazovovModel> host;
    // The floor is the bottom of the laptop screen's visible frame.
    const double floorY = HostFixture::laptopScreenValue().visibleFrame.minY();
    host.controller->refreshOnscreenSizePreservingBottomCenter();  // docks it
    // The resting panel is 120 × 180: the 112 × 168 character with 4 points each side and 6 above
    // and below.
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{120, 180}));
    const DesktopRect before = host.frame();
    // Docked, the panel sinks 56.4 = 0.3 × 168 + 6 points below the floor.
    EXPECT_EQ(before.y, std::round(floorY - 56.4));
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    ASSERT_TRUE(host.model->isClickReacting());
    // The shipped gag is 114 × 194, which the same margins grow to 122 × 206.
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{122, 206}));
    const DesktopRect grown = host.frame();
    EXPECT_EQ(grown.height, 206);
    EXPECT_NEAR(grown.midX(), before.midX(), 1) << "grown about its centre";
    // The dock hides the same share of the taller panel.
    EXPECT_NEAR(grown.minY(), floorY - (0.3 * 168 + 6) * 206 / 180, 1);
    // 180 ticks is three seconds of clock.
    host.ticks(3 * 60);
    EXPECT_TRUE(host.model->isClickReacting()) << "three seconds in";
    // Twenty more ticks end the gag, and the panel returns to its old size and place.
    host.ticks(20);
    EXPECT_FALSE(host.model->isClickReacting());
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{120, 180}));
    EXPECT_EQ(host.frame().height, 180);
    // The same y shows the shrink is about the bottom edge, as the grow was.
    EXPECT_EQ(host.frame().y, before.y);
    EXPECT_NEAR(host.frame().midX(), before.midX(), 1);
}

TEST_F(BottomEdgePuppetViewTest, GhostiesBooGrowsThePanelWhileCaptainCrayonsBurstKeepsItsSize) {
    {
        FakeArt art({{"ghostie-idle", {100, 150}}, {"ghostie-boo-05", {130, 150}}});
        PuppetHost<GhostieModel> host;
        host.controller->glimmetViewDidClickWithoutDrag(*host.view);
        ASSERT_TRUE(host.model->isClickReacting());
        // The fake boo gives 130 / 100 × 112 = 145.6, rounded up to 146, plus the 8-point margin:
        // 154.
        EXPECT_EQ(host.view->preferredSize(), (DesktopSize{154, 180}));
        EXPECT_EQ(host.frame().width, 154);
        // 200 ticks is about 3.33 s, past the boo's end.
        host.ticks(3 * 60 + 20);
        EXPECT_FALSE(host.model->isClickReacting()) << "the boo lasts 3.1 s";
        EXPECT_EQ(host.view->preferredSize(), (DesktopSize{120, 180}));
    }
    {
        // Last: a stem found missing stays missing for the process.
        FakeArt art({{"ghostie-idle", {100, 150}}});
        PuppetHost<GhostieModel> host;
        host.controller->glimmetViewDidClickWithoutDrag(*host.view);
        EXPECT_EQ(host.view->preferredSize(), (DesktopSize{152, 186})) << "without its last boo frame";
    }
    // Captain Crayon runs on the shipped art again, since both FakeArts are gone by now.
    PuppetHost<CaptainCrayonModel> crayon;
    const DesktopRect before = crayon.frame();
    crayon.controller->glimmetViewDidClickWithoutDrag(*crayon.view);
    ASSERT_TRUE(crayon.model->isClickReacting());
    EXPECT_EQ(crayon.view->preferredSize(), (DesktopSize{120, 180}));
    EXPECT_EQ(crayon.frame().size(), before.size());
    // The burst starts at its first frame without growing the panel.
    EXPECT_EQ(crayon.view->presentation().clickReactionFrame, 0);
}

TEST_F(BottomEdgePuppetViewTest, RexTapesChompGrowsOnlyTheWidth) {
    PuppetHost<RexTapeModel> host;
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    ASSERT_TRUE(host.model->isClickChomping());
    // 162 × 180 is rex's 154 × 168 plus the margins, so only the width grows.
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{162, 180}));
}

TEST_F(BottomEdgePuppetViewTest, TheEyesBlinkOnlyWhileHomedWithoutAGag) {
    PuppetHost<SirLudwigModel> host;
    BottomEdgePuppetView& view = *host.view;
    view.applyBehavior(*host.model);
    // The blink opens for 0.1 s, so one 0.2 s step both reports a change and closes the eyes.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.eyesClosed());
    view.advanceAnimation(0.2);  // open again
    ASSERT_FALSE(view.eyesClosed());

    struct Case {
        const char* name;
        std::function<void(BottomEdgePuppetModel&)> enter;
    };
    // Each case leaves a fresh model somewhere other than homed without a gag. Five 0.2 s steps,
    // one second, must then never close the eyes.
    for (const Case& c : std::vector<Case>{{"gag", [](auto& m) { m.beginClickReaction(); }},
                                           {"grabbed", [](auto& m) { m.grab(); }},
                                           {"flying", [](auto& m) { m.release({10, 0}); }},
                                           {"landing", [](auto& m) { m.release({10, 0}), m.land(); }}}) {
        // A new model and view per case keeps one case's state from carrying into the next.
        SirLudwigModel model(BottomEdgePuppetTuning::catalogue(), steadyRandom());
        SirLudwigView puppet(std::make_unique<SilentRenderer>(), quickBlink());
        c.enter(model);
        puppet.applyBehavior(model);
        for (int i = 0; i < 5; ++i) {
            puppet.advanceAnimation(0.2);
            EXPECT_FALSE(puppet.eyesClosed()) << c.name;
        }
    }
}

TEST_F(BottomEdgePuppetViewTest, TheLargePixelScaleGrowsThePuppetByOnePointThreeFive) {
    PuppetHost<ProfessorScribblesModel> host;
    EXPECT_TRUE(host.view->usesUniformPixelScale());
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
    // The override is read from the settings each time, so changing the stored scale changes it
    // without reapplying anything.
    GlimmetSettings(host.defaults).setPixelScale(2);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.35);
    GlimmetSettings(host.defaults).setPixelScale(1);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
}

TEST_F(BottomEdgePuppetViewTest, AnotherPuppetsModelIsShownOnlyByItsFlags) {
    PrincessDazovovView view(std::make_unique<SilentRenderer>(), quickBlink());
    SirLudwigModel other(BottomEdgePuppetTuning::catalogue(), steadyRandom());
    // Sir Ludwig's gag is begun on a freshly made model, which counts as settled.
    other.beginClickReaction();
    view.applyBehavior(other);
    // A settled creature reads as landing, whatever its own state.
    EXPECT_EQ(view.presentation().state, State::landing);
    EXPECT_FALSE(view.presentation().clickReacting) << "another species' gag is not ours";
    // Release with any velocity makes the model airborne, shown as flying.
    other.release({0, 0});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::flying);
    // Grabbed is neither settled nor airborne, so the flags give the edge idle.
    other.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::edgeIdle) << "neither settled nor airborne";
}

TEST_F(BottomEdgePuppetViewTest, APressTellsARunningMicroSceneAndAStillReleaseIsAClickForTheHost) {
    PuppetHost<PrincessDazovovModel> host;
    // With no micro-scene coordinator registered, the press has no one to tell and the still
    // release becomes a click.
    send(*host.view, QEvent::MouseButtonPress, {300, 300});  // no micro-scene: nothing to tell
    send(*host.view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_TRUE(host.model->isClickReacting()) << "the click reached the model through the host";
    auto scenes = std::make_shared<RecordingScenes>();
    // The coordinator is present only for the press and removed before the release. So the single
    // record below was made at press time.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    send(*host.view, QEvent::MouseButtonPress, {300, 300});
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    send(*host.view, QEvent::MouseButtonRelease, {300, 300});
    ASSERT_EQ(scenes->manipulated.size(), 1u);
    EXPECT_EQ(scenes->manipulated[0], host.controller.get());
}

TEST_F(BottomEdgePuppetViewTest, TheDragBeginsAtThePressAnchorFourPointsOn) {
    PrincessDazovovView view(std::make_unique<SilentRenderer>(), quickBlink());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {300, 300});
    // A move of 3 points stays below the 4-point gate, so no call is made.
    send(view, QEvent::MouseMove, {303, 300});
    EXPECT_TRUE(host.calls.empty()) << "3 points is still a press";
    // At 4 points "began" and "dragged" arrive together.
    send(view, QEvent::MouseMove, {304, 300});
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    // The first point is the press anchor and the second is the current one, 4 points apart.
    EXPECT_EQ(host.points[1].x - host.points[0].x, 4) << "the drag begins at the anchor";
    send(view, QEvent::MouseButtonRelease, {304, 300});
    EXPECT_EQ(host.calls.back(), "released");
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {300, 300});
    // A 1-point move then a release is a click, with no began or released.
    send(view, QEvent::MouseButtonRelease, {301, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
}

// The painted rows of the placeholder in a state.
int paintedHeight(State state) {
    QImage image(120, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        PlaceholderBottomEdgePuppetRenderer(BottomEdgePuppetLooks::sirLudwig())
            .draw(painter, state, 1, false, "", QRectF(4, 6, 112, 168));
    }
    // The premultiplied canvas is converted before its painted box is measured.
    return arttest::paintedBox(image.convertToFormat(QImage::Format_ARGB32)).height();
}

TEST_F(BottomEdgePuppetViewTest, ThePlaceholderSquashesALandingPuppetAboutItsBottom) {
    const int standing = paintedHeight(State::edgeIdle);
    // A standing figure over 120 rows makes the 2-row tolerance small against the ratios checked
    // below.
    EXPECT_GT(standing, 120);
    // Landing squashes to 78 % and grabbed to 90 %, while returning draws at full height.
    EXPECT_NEAR(paintedHeight(State::landing), standing * 0.78, 2);
    EXPECT_NEAR(paintedHeight(State::grabbed), standing * 0.9, 2);
    EXPECT_EQ(paintedHeight(State::returning), standing);
}

TEST_F(BottomEdgePuppetViewTest, AThrownPuppetLandsSinksAndArrivesOnceHalfHiddenInTheEdge) {
    PuppetHost<PrincessDazovovModel> host;
    const double floorY = HostFixture::laptopScreenValue().visibleFrame.minY();
    // The panel starts in mid-air at (400, 300).
    host.controller->applyFrame({400, 300}, host.controller->preferredSize());
    // It is dropped with no velocity.
    host.model->release({0, 0});
    int landed = 0;
    // Up to 600 ticks (10 s) are allowed for the fall, counting each tick spent landing.
    for (int i = 0; i < 600 && host.model->state() != State::returning; ++i) {
        host.ticks(1);
        if (host.model->state() == State::landing) ++landed;
    }
    ASSERT_EQ(host.model->state(), State::returning);
    EXPECT_GT(landed, 0);
    // When returning begins, the panel still stands on the floor, not yet sunk into it.
    EXPECT_GE(host.frame().y, floorY - 1) << "it stood on the floor first";
    // The sink then runs until the model reports it is homed.
    for (int i = 0; i < 600 && !host.model->isBottomEdgeHomed(); ++i) host.ticks(1);
    ASSERT_TRUE(host.model->isBottomEdgeHomed());
    // It ends at the docked y, 56.4 points below the floor.
    EXPECT_EQ(host.frame().y, std::round(floorY - 56.4));
    // Two more seconds leave it docked and in place.
    host.ticks(120);
    EXPECT_TRUE(host.model->isBottomEdgeHomed());
    EXPECT_EQ(host.frame().y, std::round(floorY - 56.4)) << "it stays there";
}

}  // namespace
}  // namespace glimmets
