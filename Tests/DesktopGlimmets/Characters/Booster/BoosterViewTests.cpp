// Rirarez's view and host: the stem of each state, which poses are mirrored, the layout's size, what is
// drawn while art is still decoding, redraws only on change, the press that becomes a drag at 4 points,
// the click blink, his menu with the spring toy, and his registration.

#include "Characters/Booster/BoosterMenu.h"
#include "Characters/Booster/BoosterView.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/World/RecordingCreatureStage.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::render;
using viewtest::send;
using P = BoosterView::Presentation;
using S = BoosterState;
using Side = GlimmetEdgeSide;

// The two colours fill opposite halves of each fake image, so one sampled pixel shows whether a
// pose was drawn mirrored.
const QColor leftColour(200, 30, 30);
const QColor rightColour(30, 30, 200);

// Images by stem, each painted half in one colour and half in the other; a stem not listed is not decoded.
struct FakeImages {
    // Keyed by stem; a lookup of any stem not in the map answers null, as undecoded art would.
    std::map<std::string, PixelArtImageRef> images;
    // Makes a 40 × 40 image whose columns 0 to 19 are leftColour and 20 to 39 rightColour; adding
    // a stem twice replaces its image.
    void add(const std::string& stem) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(rightColour);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 20; ++x) image.setPixelColor(x, y, leftColour);
        }
        images[stem] = PixelArtImage::make(image);
    }
    BoosterView::ReadyImage lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            const auto found = images.find(stem);
            return found == images.end() ? nullptr : found->second;
        };
    }
};

// Every stem answers a null image, so a view given this always has nothing decoded to draw.
BoosterView::ReadyImage noImages() {
    return [](const std::string&) { return PixelArtImageRef(); };
}

// One 40 × 40 idle rect on a 40 × 40 canvas; static, so the reference handed to each view's layout
// callback stays valid.
const BoosterPoseLayout& squareLayout() {
    static const BoosterPoseLayout layout{{{"booster-idle", {0, 0, 40, 40}}}, DesktopSize{40, 40}};
    return layout;
}

// Each case pairs a presentation (state, facing, blinking, walk frame, edge side) with the stem it
// must draw. The table shows the rules: a blink shows the idle-blink stem when idle or walking.
// Walk frames are clamped into 00 to 05, so 9 draws walk-05 and -2 draws walk-00. An edge rest
// with no side takes it from the facing: -1 gives the right rest and 1 the left. The grabbed and
// controlled poses ignore the blink.
TEST(BoosterView, EachStateDrawsItsStem) {
    struct Case {
        P presentation;
        const char* stem;
    };
    const Case cases[] = {
        {P{S::idle, 1, false, 0, {}}, "booster-idle"},
        {P{S::idle, 1, true, 0, {}}, "booster-idle-blink"},
        {P{S::walking, -1, true, 3, {}}, "booster-idle-blink"},
        {P{S::walking, 1, false, 3, {}}, "booster-walk-03"},
        {P{S::walking, 1, false, 9, {}}, "booster-walk-05"},
        {P{S::walking, 1, false, -2, {}}, "booster-walk-00"},
        {P{S::edgeChill, 1, true, 0, Side::right}, "booster-edge-chill-right"},
        {P{S::edgeChill, 1, false, 0, Side::left}, "booster-edge-chill-left"},
        {P{S::edgeChill, -1, false, 0, {}}, "booster-edge-chill-right"},
        {P{S::edgeChill, 1, false, 0, {}}, "booster-edge-chill-left"},
        {P{S::grabbed, 1, true, 0, {}}, "booster-grabbed"},
        {P{S::flying, 1, false, 0, {}}, "booster-flying"},
        {P{S::landing, 1, false, 0, {}}, "booster-landing"},
        {P{S::controlled, 1, true, 0, {}}, "booster-idle"},
    };
    // The expected stem is streamed so that a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(BoosterView::stem(c.presentation), c.stem) << c.stem;
}

// Walking and flying mirror only at facing -1; an edge rest facing left is still drawn unmirrored.
TEST(BoosterView, OnlyPosesAwayFromAnEdgeRestAreMirroredWhenFacingLeft) {
    EXPECT_TRUE(BoosterView::isMirrored(P{S::walking, -1, false, 0, {}}));
    EXPECT_TRUE(BoosterView::isMirrored(P{S::flying, -1, false, 0, {}}));
    EXPECT_FALSE(BoosterView::isMirrored(P{S::walking, 1, false, 0, {}}));
    EXPECT_FALSE(BoosterView::isMirrored(P{S::edgeChill, -1, false, 0, Side::right}));

    // Drawn: a model that drew a left facing shows the art's left half on the right.
    ensureWidgetApplication();
    FakeImages images;
    images.add("booster-idle");
    images.add("booster-edge-chill-right");
    // Only the idle and the right edge rest are decoded here, so the left rest must fall back.
    BoosterView view(images.lookup(), []() -> const BoosterPoseLayout& { return squareLayout(); });
    view.resize(40, 40);
    BoosterModel model({}, [] { return 0.1; });
    view.applyBehavior(model);
    // x 5 lies in the art's left half; finding rightColour there shows the freshly built model's
    // pose was drawn mirrored, i.e. facing left.
    EXPECT_EQ(render(view).pixelColor(5, 20), rightColour) << "mirrored";
    // Advances the model 40 × 0.05 = 2 s before the boundary hit.
    for (int i = 0; i < 40; ++i) model.step(0.05);
    model.hitHorizontalBoundary();  // a left rest, facing right: not mirrored either way
    model.faceToward(-1);
    view.applyBehavior(model);
    // Stops here if the state is not an edge rest, since the two checks below depend on it.
    ASSERT_EQ(view.presentation().state, S::edgeChill);
    EXPECT_EQ(view.drawnStem(), "booster-idle") << "the left rest is not decoded: the idle stands in";
    EXPECT_EQ(render(view).pixelColor(5, 20), leftColour);
}

// The view's preferred and restoration sizes both come straight from the layout's canvas, with no
// uniform pixel scale.
TEST(BoosterView, ItsSizeIsTheLayoutsCanvas) {
    ensureWidgetApplication();
    static const BoosterPoseLayout wide{{}, DesktopSize{120, 90}};
    BoosterView view(noImages(), []() -> const BoosterPoseLayout& { return wide; });
    EXPECT_EQ(view.preferredSize(), (DesktopSize{120, 90}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{120, 90}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    // Without any idle art the process's layout is the 104 × 80 box.
    arttest::ShippedBundleWithout noIdle({"booster-idle"});
    EXPECT_EQ(BoosterPoseRegistration::buildLayout([](const std::string& stem) {
                  const auto image = PixelArt::image(stem);
                  return image ? image->bitmap() : QImage();
              }).canvasSize,
              (DesktopSize{104, 80}));
}

TEST(BoosterView, WithoutDecodedArtAStandInWithALightBlueHeadIsDrawn) {
    ensureWidgetApplication();
    FakeImages images;
    BoosterView view(images.lookup(), []() -> const BoosterPoseLayout& { return squareLayout(); });
    // Drawn at 104 × 80 though the layout's canvas is 40 × 40.
    view.resize(104, 80);
    EXPECT_EQ(view.drawnStem(), std::nullopt);
    const QImage drawn = render(view);
    int head = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.alpha() == 255 && BoosterPoseRegistration::isHeadPixel(c.red(), c.green(), c.blue())) ++head;
        }
    }
    EXPECT_GT(head, 200);
    // No applyBehavior is needed: drawnStem consults the lookup each time, so newly added art is
    // picked up at once.
    images.add("booster-idle");
    EXPECT_EQ(view.drawnStem(), "booster-idle");
}

// The view keeps its own copy of a Booster model's presentation and ignores any other behaviour.
TEST(BoosterView, CopiesOnlyABoosterModelAndOnlyWhatChanged) {
    ensureWidgetApplication();
    BoosterView view(noImages(), []() -> const BoosterPoseLayout& { return squareLayout(); });
    BoosterModel model({}, [] { return 0.9; });
    model.beginClickBlink();
    view.applyBehavior(model);
    // The blink is copied into the presentation while the state stays idle, facing 1.
    EXPECT_EQ(view.presentation(), (P{S::idle, 1, true, 0, {}}));
    model.setEdgeChill(Side::left);
    view.applyBehavior(model);
    // Choosing the left rest sets the walking state, facing -1, with the edge side left; the blink
    // stays set.
    EXPECT_EQ(view.presentation(), (P{S::walking, -1, true, 0, Side::left}));
    // Overrides every behaviour method with a no-op, so it is a valid behaviour but not a
    // BoosterModel.
    struct NotABooster : GlimmetBehavior {
        bool isAirborne() const override { return false; }
        bool isHeld() const override { return false; }
        bool wantsGroundMotion() const override { return false; }
        bool isParachuteVisible() const override { return false; }
        GlimmetPresentation presentation() const override { return {}; }
        void grab() override {}
        void release(DesktopPoint) override {}
        DesktopPoint step(double) override { return {}; }
        void hitHorizontalBoundary() override {}
        void hitCeiling() override {}
        void land() override {}
    } notABooster;
    view.applyBehavior(notABooster);
    // The presentation is unchanged by the foreign behaviour.
    EXPECT_EQ(view.presentation(), (P{S::walking, -1, true, 0, Side::left}));
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets every paint reach the widget after being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Shown and flushed before the filter goes on, so the first paint is not counted.
TEST(BoosterView, RepaintsOnlyWhenADrawnValueChanges) {
    ensureWidgetApplication();
    FakeImages images;
    images.add("booster-idle");
    BoosterView view(images.lookup(), []() -> const BoosterPoseLayout& { return squareLayout(); });
    view.resize(40, 40);
    view.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    view.installEventFilter(&counter);
    BoosterModel model({}, [] { return 0.9; });
    for (int i = 0; i < 5; ++i) {
        model.step(0.05);  // idle clock only: nothing drawn changes
        view.applyBehavior(model);
        QCoreApplication::processEvents();
    }
    // Five applications with nothing drawn changed scheduled no paint.
    EXPECT_EQ(counter.paints, 0);
    model.beginClickBlink();
    view.applyBehavior(model);
    QCoreApplication::processEvents();
    // The blink changes the drawn stem, so exactly one paint follows.
    EXPECT_EQ(counter.paints, 1);
    // The counter is declared after the view and so destroyed first; the filter is taken off
    // before that.
    view.removeEventFilter(&counter);
}

// A move of 3 points ends as a click; one of 5 points becomes a drag reported as began, dragged,
// released.
TEST(BoosterView, APressUnderFourPointsIsAClickAndFartherADrag) {
    ensureWidgetApplication();
    BoosterView view(noImages(), []() -> const BoosterPoseLayout& { return squareLayout(); });
    RecordingHost host;
    // The recording host lists the names of the delegate calls it receives, in order.
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {100, 100});
    send(view, QEvent::MouseMove, {103, 100});
    send(view, QEvent::MouseButtonRelease, {103, 100});
    EXPECT_EQ(host.calls, std::vector<std::string>{"clicked"});
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {100, 100});
    send(view, QEvent::MouseMove, {105, 100});
    send(view, QEvent::MouseButtonRelease, {108, 100});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
}

// Keeps raw pointers to the model and view before their ownership moves into the controller; they
// stay valid while the controller lives.
struct BoosterHost : testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    BoosterModel* model = nullptr;
    BoosterView* view = nullptr;

    BoosterHost() {
        auto made = std::make_unique<BoosterModel>(BoosterTuning{}, [] { return 0.9; });
        auto madeView = std::make_unique<BoosterView>();
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("booster"), -107,
                                                   environment);
    }
};

// The controller's click handler blinks the model and copies the result into the view in the same
// call.
TEST(BoosterHost, AClickBlinksHimAndTheViewShowsIt) {
    BoosterHost host;
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_TRUE(host.model->isBlinking());
    EXPECT_TRUE(host.view->presentation().isBlinking);
    host.model->grab();
    host.model->release({});
    // After a grab and a release, a click leaves him not blinking.
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_FALSE(host.model->isBlinking()) << "no blink in flight";
}

// The expected titles are five Booster items followed by whatever the standard tail holds, built
// from a separate QMenu rather than spelled out.
TEST(BoosterHost, HisMenuOffersTheRocketTheSpringToyAndTheEdgeChoiceBeforeTheTail) {
    BoosterHost host;
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    QMenu tail;
    GlimmetContextMenu::appendStandardTail(tail, *host.controller);
    std::vector<std::string> expected{"Spawn rocket ship", "Rocket flight", "Deploy spring toy", "Chill left",
                                      "Chill right"};
    for (const auto& title : testsupport::menuTitles(tail)) expected.push_back(title);
    EXPECT_EQ(testsupport::menuTitles(*menu), expected);

    // Choosing the right rest records the choice and sets him walking.
    testsupport::menuItem(*menu, "Chill right")->trigger();
    EXPECT_EQ(host.model->chosenEdgeChill(), Side::right);
    EXPECT_EQ(host.model->state(), S::walking);

    auto stage = std::make_shared<testsupport::RecordingCreatureStage>();
    // The roster holds only a weak pointer, so the stage stays reachable only while this test owns
    // it.
    GlimmetRoster::shared().setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>(stage));
    testsupport::menuItem(*menu, "Deploy spring toy")->trigger();
    // The spring toy is asked of the stage by its stem, once.
    EXPECT_EQ(stage->asked, std::vector<std::string>{"booster-spring"});
    stage.reset();
    BoosterMenu::deployBoosterSpringFromContextMenu(*host.controller);  // no application to ask: nothing
}

// The catalogue's definition must build a BoosterModel with exactly these tuning values and a
// BoosterView.
TEST(BoosterRegistration, TheCatalogueMakesHimWithHisTuningAndPreloadsHisThirteenPoses) {
    ensureWidgetApplication();
    const auto definition = GlimmetCatalog::constructibleDefinition("booster");
    ASSERT_TRUE(definition);
    const auto made = definition->makeBehavior();
    const auto* model = dynamic_cast<BoosterModel*>(made.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), BoosterTuning(-1700, 42, 1.6, 0.32, 0.02, 0.4, 0.12, 180));
    EXPECT_NE(dynamic_cast<BoosterView*>(definition->makeView().get()), nullptr);
    // The registered stems are copied into a vector so they can be compared, in order, with the
    // preload list.
    const std::vector<std::string> stems(BoosterPoseRegistration::stems.begin(), BoosterPoseRegistration::stems.end());
    EXPECT_EQ(GlimmetCreatureMakerRegistry::shared().preloadResourceNames("booster"), stems);
    // Waits for the preloads begun by the registry so no decode is still running when the test
    // ends.
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
