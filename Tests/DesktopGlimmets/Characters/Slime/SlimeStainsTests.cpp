// The Slime on the desktop: one click-through stain panel per stain, just below the Slime; the limit that
// closes only the oldest panel; put-away; two clicks that clear the stains at once; a short press that is
// a click and never reaches the host; and the fallback splat's seed.

#include "Characters/Slime/SlimeStainCompanion.h"
#include "Characters/Slime/SlimeStains.h"
#include "Characters/Slime/SlimeView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using viewtest::RecordingHost;
using viewtest::send;

// No picture is ready: the stains draw their fallback splat.
PixelArtImageRef noImage(const std::string&) { return nullptr; }

// Each stain is 56 × 36 at y 300 with x = 100 + 70 × id: id 1 gives x 170, id 101 gives x 7170.
std::vector<SlimeStain> stainsAt(std::initializer_list<int> ids) {
    std::vector<SlimeStain> out;
    for (int id : ids) out.push_back({id, {100.0 + 70 * id, 300, 56, 36}});
    return out;
}

struct SlimeDesk : HostFixture {
    SlimeModel* model = nullptr;
    SlimeView* view = nullptr;
    SlimeStainCompanion* stains = nullptr;
    std::shared_ptr<GlimmetWindowController> host;

    // The raw pointers to the model, view and companion are kept before ownership moves into the
    // controller; the companion is looked up on the host that was built.
    SlimeDesk() {
        auto made = std::make_unique<SlimeModel>();
        model = made.get();
        auto madeView = std::make_unique<SlimeView>(std::make_unique<PlaceholderSlimeRenderer>());
        view = madeView.get();
        host = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("slime"), 0, environment);
        stains = &SlimeStainCompanion::of(*host);
        host->show();
    }

    // A throw that splats after 0.2 s of flight, with the host's commit after each tick.
    void splatAt(DesktopPoint origin) {
        // The origin is set before the throw so the host frame is already in place when the stain
        // is laid.
        host->setPanelOrigin(origin);
        model->grab();
        model->release({0, 0});
        // Ten ticks of 0.02 s make the 0.2 s of flight; afterFramePass runs after each tick, as
        // the host's commit would.
        for (int i = 0; i < 10; ++i) {
            model->step(0.02);
            stains->afterFramePass(*host, origin, {104, 80});
        }
        // Landing ends the flight so the next throw starts from the ground.
        model->land();
    }
};

TEST(SlimeStains, OnePanelPerStainClickThroughAndJustBelowTheSlime) {
    SlimeDesk desk;
    desk.splatAt({200, 400});
    ASSERT_EQ(desk.model->stains().size(), 1u);
    const SlimeStains& shown = desk.stains->stains();
    ASSERT_EQ(shown.count(), 1u);
    const GlimmetOverlayPanel* panel = shown.panel(0);
    ASSERT_NE(panel, nullptr);
    const DesktopRect body = desk.host->panelFrame();
    // 28 is half the 56-point width, so the stain is centred under the body and its minY is the
    // body's minY.
    EXPECT_EQ(panel->frame(), (DesktopRect{body.midX() - 28, body.minY(), 56, 36})) << "hanging from the body";
    EXPECT_TRUE(panel->isPanelVisible());
    EXPECT_TRUE(panel->ignoresMouseEvents()) << "clicks reach what lies below";
    EXPECT_TRUE(panel->isFloatingLevel());
    // The first stain has id 0 and its view is seeded with that id.
    EXPECT_EQ(shown.view(0)->seed(), 0);
    // Put away, every stain panel closes.
    desk.host->putAway();
    EXPECT_EQ(shown.count(), 0u);
}

TEST(SlimeStains, TheThirteenthSplatClosesOnlyTheOldestPanelAndTheOthersStay) {
    SlimeDesk desk;
    std::map<int, const GlimmetOverlayPanel*> before;
    // Twelve splats fill the limit; the thirteenth must evict only id 0.
    for (int i = 0; i < 12; ++i) desk.splatAt({100.0 + 60 * i, 500});
    for (int id = 0; id < 12; ++id) before[id] = desk.stains->stains().panel(id);
    desk.splatAt({900, 300});
    const SlimeStains& shown = desk.stains->stains();
    ASSERT_EQ(shown.count(), 12u);
    EXPECT_EQ(shown.panel(0), nullptr) << "the oldest went";
    // Each survivor keeps the same panel object, so no panel is rebuilt when one is evicted.
    for (int id = 1; id < 12; ++id) EXPECT_EQ(shown.panel(id), before[id]) << "kept its panel: " << id;
    ASSERT_NE(shown.panel(12), nullptr);
}

TEST(SlimeStains, SyncScalesAboutTheBottomCentreAndAnEmptyListClosesAll) {
    HostFixture fixture;
    SlimeStains stains(noImage);
    const auto list = stainsAt({1, 101});
    stains.sync(list, 2, nullptr);
    ASSERT_EQ(stains.count(), 2u);
    // At scale 2 the 56 × 36 frame becomes 112 × 72 while the bottom centre stays fixed: midX 170
    // + 28 = 198, so minX = 198 − 56 = 142, and minY stays 300.
    EXPECT_EQ(stains.panel(1)->frame(), (DesktopRect{170 + 28 - 56, 300, 112, 72}));
    stains.sync(list, 0.5, nullptr);
    // A scale below 1 is drawn at 1, so the frame equals the listed frame.
    EXPECT_EQ(stains.panel(1)->frame(), list[0].frame) << "below 1 is drawn at 1";
    // The same list again: the same panels, nothing moved.
    const GlimmetOverlayPanel* first = stains.panel(1);
    stains.sync(list, 0.5, nullptr);
    EXPECT_EQ(stains.panel(1), first);
    // An empty list closes every panel.
    stains.sync({}, 1, nullptr);
    EXPECT_EQ(stains.count(), 0u);
    EXPECT_EQ(stains.panel(1), nullptr);
}

TEST(SlimeStains, IdsAHundredApartShareTheFallbackShape) {
    // Ids 1 and 101 give the same share, so the fallback shape repeats every hundred ids.
    EXPECT_DOUBLE_EQ(SlimeStainView::shapeShare(1), 0.31);
    EXPECT_DOUBLE_EQ(SlimeStainView::shapeShare(101), 0.31);
    EXPECT_DOUBLE_EQ(SlimeStainView::shapeShare(4), 0.24);
    HostFixture fixture;
    SlimeStainView a(1, noImage);
    SlimeStainView b(101, noImage);
    // Both views are sized to the stain's 56 × 36 before they are rendered.
    for (QWidget* v : {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b)}) v->resize(56, 36);
    const QImage ia = viewtest::render(a);
    EXPECT_EQ(ia, viewtest::render(b));
    const QColor middle = ia.pixelColor(28, 18);
    EXPECT_NEAR(middle.alpha(), 217, 2) << "the splat's middle is painted, a little see-through";
    // Green above twice the red shows the splat is green.
    EXPECT_GT(middle.green(), 2 * middle.red());
    EXPECT_EQ(ia.pixelColor(0, 0).alpha(), 0) << "its corner is not";
}

TEST(SlimeStains, ClickClickClearsThePanelsAtOnceAndNeverReachesTheHost) {
    SlimeDesk desk;
    desk.splatAt({200, 400});
    desk.splatAt({500, 400});
    ASSERT_EQ(desk.stains->stains().count(), 2u);
    RecordingHost recording;
    desk.view->setGlimmetDelegate(&recording);
    // Press, move and release: a move under 4 points counts as a click, and 4 or more starts a
    // drag.
    auto click = [&](QPointF at, QPointF to) {
        send(*desk.view, QEvent::MouseButtonPress, at);
        send(*desk.view, QEvent::MouseMove, to);
        send(*desk.view, QEvent::MouseButtonRelease, to);
    };
    // A move of 3 points stays a click.
    click({300, 300}, {303, 300});  // under 4 pt: a click
    EXPECT_TRUE(recording.calls.empty()) << "a click never reaches the host";
    EXPECT_EQ(desk.model->pokeCount(), 1);
    // A 6-point move between the two clicks starts a drag and must break the pair.
    click({300, 300}, {300, 306});  // a drag between the clicks
    EXPECT_EQ(recording.calls.front(), "began");
    EXPECT_EQ(desk.stains->stains().count(), 2u);
    // The drag's effect on the model is applied by hand here.
    desk.model->grab();  // what the host does with the drag
    desk.model->release({});
    desk.model->land();
    click({300, 300}, {300, 300});
    EXPECT_EQ(desk.stains->stains().count(), 2u) << "click, drag, click";
    click({300, 300}, {300, 300});
    // Two clicks in a row clear the model's stains, and the panels close in the same call, without
    // waiting for a frame pass.
    EXPECT_TRUE(desk.model->stains().empty()) << "click, click";
    EXPECT_EQ(desk.stains->stains().count(), 0u) << "the panels close at once, the Slime standing still";
    // The recording host is a local that is destroyed before the desk, so the view must stop
    // pointing at it.
    desk.view->setGlimmetDelegate(nullptr);
}

}  // namespace
}  // namespace glimmets
