/*
 * Checks the goats' views hosted in real window controllers. The tests cover panel size from the
 * pixel scale, the pose canvas and the per-goat user scale, and how that scale is clamped, stored
 * and applied about the bottom centre. They also cover Earl's panel growing for his grumpy canvas,
 * walks and faints holding until a prepared clip is ready or has failed, and redraws happening
 * only on change or on this goat's clip notification. The remaining tests cover clip leases held
 * only while shown, and clicks and the shared context menu. The Goats fixture gives each view
 * borrowed preferences, fake art, a prepared-clip store whose lanes run only when the test calls
 * runAll, and a private notification centre the tests post to directly.
 */
#include "Characters/SillyBillies/SillyBillyView.h"

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/SillyBillies/SillyBillyPreparedClips.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QMenu>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace glimmets {
namespace {

using Kind = SillyBillyClipPreparation::Kind;
using testsupport::HostFixture;

// The aliasing constructor with an empty owner points at defaults without owning them, so nothing
// is deleted when the last copy goes. The fixture's defaults must outlive every view.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

// Art the test hands out: a 52 × 40 pose canvas and Earl's grumpy set.
struct FakeArt {
    // Earl's grumpy set, returned by reference for every beat set, so tests can swap it between
    // views.
    std::vector<PixelArtImageRef> grumpy;
    // Stills and clips are never ready here; only the beat set and the 52 × 40 pose canvas carry
    // data.
    SillyBillyFrameSource source() {
        return {
            .named = [](const std::string&) { return PixelArtImageRef(); },
            .clip = [](std::string_view, Kind, int) { return PixelArtImageRef(); },
            .beatFrames = [this](SillyBillyBeatSet) -> const std::vector<PixelArtImageRef>& { return grumpy; },
            .poseCanvas = [](const SillyBillyLook&) { return QSizeF(52, 40); },
        };
    }
};

// A prepared-clip store whose only sheet, Nibbles' walk, cannot be decoded; its preparations run by hand.
struct FakeClips {
    // Shared with the store, so queued preparations run only when the test calls runAll.
    std::shared_ptr<testsupport::ManualLanes> lanes = std::make_shared<testsupport::ManualLanes>();
    std::unique_ptr<SillyBillyPreparedClips> store;
    FakeClips() {
        SillyBillyPreparedClips::Options options;
        // Decode always fails, and only Nibbles' walk reports a resource. Preparing that walk and
        // running the lanes therefore marks it failed.
        options.decode = [](const std::string&) { return std::optional<QImage>(); };
        options.hasResource = [](const std::string& stem) { return stem == "sb-nibbles-walk"; };
        options.lanes = lanes;
        options.memoryPressureReport.reset();
        store = std::make_unique<SillyBillyPreparedClips>(std::move(options));
    }
};

struct Goats : HostFixture {
    FakeArt art;
    FakeClips clips;
    GlimmetNotificationCenter clipNews;

    SillyBillyView::Services services() {
        return {.defaults = borrowed(defaults), .frames = art.source(), .clips = clips.store.get(), .hasArt = true,
                .notifications = &clipNews};
    }
    // Builds the view from the services and hands its raw pointer back through view. The model and
    // view then go to a controller that owns both.
    template <class View, class Model>
    std::shared_ptr<GlimmetWindowController> host(std::unique_ptr<Model> model, View*& view, const char* id) {
        auto made = std::make_unique<View>(services());
        view = made.get();
        return GlimmetWindowController::make(std::move(model), std::move(made), std::string(id), 167, environment);
    }
};

// Runs the event loop until the condition holds, for at most ten seconds.
bool waitForClips(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The first callable always returns 1.0, and every wait range gets grumpyWait.
EarlModel scriptedEarl(double grumpyWait) {
    return EarlModel(EarlTuning::standard(), [] { return 1.0; }, [grumpyWait](SillyBillyWaitRange) { return grumpyWait; });
}

// Restoration size is 104 × 80 times the user scale, whatever the pixel scale. Preferred size is
// the pixel-scale size times the user scale, e.g. 140 × 168 × 1.5 = 210 × 252.
TEST(SillyBillyView, PanelsFollowThePixelScaleTheCanvasAndTheUserScale) {
    Goats goats;
    struct Case {
        double pixelScale, userScale;
        DesktopSize nibbles;
    };
    for (const Case& c : {Case{2, 1, {140, 168}}, Case{1, 1, {104, 80}}, Case{2, 1.5, {210, 252}}, Case{1, 1.25, {130, 100}}}) {
        goats.defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        goats.defaults.set("glimmet.user-display-scale.sb-nibbles", c.userScale);
        NibblesView nibbles(goats.services());
        EXPECT_EQ(nibbles.preferredSize(), c.nibbles) << c.pixelScale << " " << c.userScale;
        EXPECT_EQ(nibbles.restorationSize(), (DesktopSize{104, 80}) * c.userScale);
        EXPECT_TRUE(nibbles.usesUniformPixelScale());
        EXPECT_EQ(nibbles.uniformPixelScaleOverride(), std::optional<double>(1.0));
    }
    // A pose canvas wider than the panel's aspect widens the panel, a narrower one does not.
    goats.defaults.set("desktopglimmets.settings.pixelScale", 1.0);
    goats.defaults.set("glimmet.user-display-scale.sb-tippy", 1.0);
    auto wide = goats.services();
    // An 80 × 40 canvas has aspect 2, wider than 104 / 80 = 1.3, so the panel widens to 2 × 80 =
    // 160 at height 80. A 30 × 40 canvas leaves 104 × 80.
    wide.frames->poseCanvas = [](const SillyBillyLook&) { return QSizeF(80, 40); };
    EXPECT_EQ(TippyView(wide).preferredSize(), (DesktopSize{160, 80}));
    auto narrow = goats.services();
    narrow.frames->poseCanvas = [](const SillyBillyLook&) { return QSizeF(30, 40); };
    EXPECT_EQ(TippyView(narrow).preferredSize(), (DesktopSize{104, 80}));
}

TEST(SillyBillyView, TheUserScaleIsClampedStoredUnprefixedAndResizesAboutTheBottomCentre) {
    Goats goats;
    PlonkView* view = nullptr;
    auto controller = goats.host(std::make_unique<PlonkModel>(), view, "sb-plonk");
    GlimmetPanel& panel = controller->panel();
    const DesktopRect before = panel.frame();
    ASSERT_EQ((DesktopSize{before.width, before.height}), (DesktopSize{104, 80}));

    // 5 clamps to 2.0. The stored key is the species id appended to the plain prefix, and the 104
    // × 80 panel doubles to 208 × 160 while keeping midX and minY.
    view->setUserDisplayScale(5);
    EXPECT_EQ(view->userDisplayScale(), 2.0);
    EXPECT_EQ(goats.defaults.doubleValue("glimmet.user-display-scale.sb-plonk"), 2.0);
    const DesktopRect after = panel.frame();
    EXPECT_EQ((DesktopSize{after.width, after.height}), (DesktopSize{208, 160}));
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());

    // 0.5 clamps up to 0.75.
    view->setUserDisplayScale(0.5);
    EXPECT_EQ(goats.defaults.doubleValue("glimmet.user-display-scale.sb-plonk"), 0.75);
    const auto keys = goats.defaults.dictionaryRepresentation();
    const DesktopRect settled = panel.frame();
    // A change this small from the stored 0.75 writes no preference and leaves the frame as it
    // was.
    view->setUserDisplayScale(0.75 + 0.00005);
    EXPECT_EQ(goats.defaults.dictionaryRepresentation(), keys);
    EXPECT_EQ(panel.frame(), settled);
}

TEST(SillyBillyView, EarlsPanelGrowsForHisScowlAndShrinksBack) {
    Goats goats;
    goats.defaults.set("desktopglimmets.settings.pixelScale", 1.0);
    goats.art.grumpy = {PixelArtImage::make(QImage(70, 48, QImage::Format_ARGB32_Premultiplied))};
    EarlView* view = nullptr;
    auto made = std::make_unique<EarlModel>(scriptedEarl(0.2));
    EarlModel* earl = made.get();
    auto controller = goats.host(std::move(made), view, "sb-earl");
    GlimmetPanel& panel = controller->panel();
    const DesktopRect before = panel.frame();
    ASSERT_EQ((DesktopSize{before.width, before.height}), (DesktopSize{104, 80}));
    // With grumpyWait 0.2, Earl turns grumpy within five 0.05 s steps.
    for (int i = 0; i < 5 && earl->state() != EarlState::grumpy; ++i) earl->step(0.05);
    ASSERT_EQ(earl->state(), EarlState::grumpy);
    view->applyBehavior(*earl);
    const DesktopRect grown = panel.frame();
    // The 70 × 48 grumpy canvas doubles to 140 × 96, as the 52 × 40 pose canvas doubles to 104 ×
    // 80. The panel keeps its midX and minY.
    EXPECT_EQ((DesktopSize{grown.width, grown.height}), (DesktopSize{140, 96}));
    EXPECT_NEAR(grown.midX(), before.midX(), 0.5);
    EXPECT_EQ(grown.minY(), before.minY());
    // Steps for up to 5 s until the grumpy state ends, then the panel returns to its first frame.
    for (int i = 0; i < 100 && earl->state() == EarlState::grumpy; ++i) earl->step(0.05);
    view->applyBehavior(*earl);
    EXPECT_EQ(panel.frame(), before);

    // A canvas that changes the panel by half a point or less refreshes nothing.
    goats.art.grumpy = {PixelArtImage::make(QImage(52, 40, QImage::Format_ARGB32_Premultiplied))};
    auto quiet = std::make_unique<EarlModel>(scriptedEarl(0.2));
    EarlModel* second = quiet.get();
    EarlView* secondView = nullptr;
    auto other = goats.host(std::move(quiet), secondView, "sb-earl");
    const DesktopRect start = other->panel().frame();
    for (int i = 0; i < 5 && second->state() != EarlState::grumpy; ++i) second->step(0.05);
    secondView->applyBehavior(*second);
    EXPECT_EQ(other->panel().frame(), start);
}

TEST(SillyBillyView, WalksAndFaintsWaitForTheirClipsUnlessTheClipFailed) {
    Goats goats;
    NibblesView view(goats.services());
    // Every wait is 1e9 s, so walking is the only change that comes within 60 steps.
    NibblesModel nibbles(NibblesTuning::standard(), [] { return 1.0; }, [](SillyBillyWaitRange) { return 1e9; });
    for (int i = 0; i < 60 && nibbles.state() != NibblesState::walking; ++i) nibbles.step(0.05);
    ASSERT_EQ(nibbles.state(), NibblesState::walking);
    view.applyBehavior(nibbles);
    // The walk clip is not ready, so the view holds the model's clip-start gate and a step moves
    // nothing.
    EXPECT_TRUE(nibbles.clipStartGate().isHeld);
    EXPECT_EQ(nibbles.step(0.05), (DesktopPoint{}));

    // The walk's preparation fails (no sheet): the hold is released for good.
    goats.clips.store->frame("sb-nibbles", Kind::walk, 0);
    // The frame request queues the walk preparation, and runAll runs it. The failure arrives
    // through the event loop, hence waitForClips.
    goats.clips.lanes->runAll();
    ASSERT_TRUE(waitForClips([&] { return goats.clips.store->isFailed("sb-nibbles", Kind::walk); }));
    view.applyBehavior(nibbles);
    EXPECT_FALSE(nibbles.clipStartGate().isHeld);
    // Released for good, the walk moves right (x > 0).
    EXPECT_GT(nibbles.step(0.05).x, 0);

    // The faint's clip is neither ready nor failed: the faint holds at frame 0.
    nibbles.beginClickFaint();
    view.applyBehavior(nibbles);
    EXPECT_TRUE(nibbles.clipStartGate().isHeld);
    // Three seconds of steps still leave Nibbles fainting while the gate holds.
    for (int i = 0; i < 60; ++i) nibbles.step(0.05);
    EXPECT_EQ(nibbles.state(), NibblesState::fainting);

    // Another goat's model is not shown.
    const SillyBillyPose shown = view.pose();
    EarlModel earl;
    earl.grab();
    // A NibblesView ignores an Earl model, so its pose is unchanged.
    view.applyBehavior(earl);
    EXPECT_EQ(view.pose(), shown);
}

TEST(SillyBillyView, OnlyChangesRedrawAndAReadyClipRedrawsItsOwnGoat) {
    Goats goats;
    PlonkView plonk(goats.services());
    TippyView tippy(goats.services());
    PlonkModel model(PlonkTuning::standard(), [] { return 1.0; });
    // Applying an unchanged model requests no redraw. The grab changes the pose and requests one,
    // and repeating the same state requests none.
    plonk.applyBehavior(model);
    EXPECT_EQ(plonk.redrawRequests(), 0);
    model.grab();
    plonk.applyBehavior(model);
    plonk.applyBehavior(model);
    EXPECT_EQ(plonk.redrawRequests(), 1);

    plonk.show();
    tippy.show();
    const int plonkBefore = plonk.redrawRequests(), tippyBefore = tippy.redrawRequests();
    const std::string speciesID = "sb-plonk";
    // A shown view listens for didPrepare and redraws only when the posted species id is its own.
    goats.clipNews.post(SillyBillyPreparedClips::didPrepareNotification, &speciesID);
    EXPECT_EQ(plonk.redrawRequests(), plonkBefore + 1);
    EXPECT_EQ(tippy.redrawRequests(), tippyBefore);
}

TEST(SillyBillyView, ClipsAreLeasedOnlyWhileShown) {
    Goats goats;
    {
        // A view that is never shown never takes a lease.
        StumpsView never(goats.services());
        EXPECT_FALSE(never.holdsClipLease());
    }
    StumpsView view(goats.services());
    view.show();
    EXPECT_TRUE(view.holdsClipLease());
    // Showing twice still holds a single lease, and hiding gives it up.
    view.show();
    EXPECT_TRUE(view.holdsClipLease());
    view.hide();
    EXPECT_FALSE(view.holdsClipLease());
    const std::string speciesID = "sb-stumps";
    const int before = view.redrawRequests();
    goats.clipNews.post(SillyBillyPreparedClips::didPrepareNotification, &speciesID);
    EXPECT_EQ(view.redrawRequests(), before) << "hidden, it no longer listens";
}

TEST(SillyBillyView, AClickFaintsTheGoatAndTheMenuIsTheSharedOne) {
    Goats goats;
    TippyView* view = nullptr;
    auto made = std::make_unique<TippyModel>(TippyTuning::standard(), [] { return 1.0; },
                                             [](SillyBillyWaitRange) { return 1e9; });
    TippyModel* tippy = made.get();
    auto controller = goats.host(std::move(made), view, "sb-tippy");
    // A click without a drag faints Tippy, and the view's pose follows at once.
    controller->glimmetViewDidClickWithoutDrag(*view);
    EXPECT_EQ(tippy->state(), TippyState::fainting);
    EXPECT_EQ(view->pose().phase, SillyBillyPhase::fainting);

    // The goats use the shared default menu, which includes "Stand still" and "Size".
    auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(testsupport::menuItem(*menu, "Stand still"), nullptr);
    EXPECT_NE(testsupport::menuItem(*menu, "Size"), nullptr);
}

}  // namespace
}  // namespace glimmets
