/*
 * Tests BiscuitView, its pixel renderer and its panel sizing against fake art and a prepared-clip
 * store whose decoder always returns nothing. FakeArt hands frames out through lambdas that
 * capture it, so art the test changes after a view exists is what the view sees next; setting
 * walkCanvas alone changes preferredSize. Barn puts those fakes, the host fixture's defaults and a
 * notification centre together, and host() wraps a model and view in a window controller. Tests
 * push quietBiscuit models with stepUntil or direct calls, sync the view with applyBehavior, then
 * check sizes, the clip-start gate, redraw counts and drawn colours.
 */
#include "Characters/SillyBillies/BiscuitView.h"

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/SillyBillies/SillyBillyPreparedClips.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

namespace glimmets {
namespace {

using Kind = SillyBillyClipPreparation::Kind;
using testsupport::HostFixture;

// The aliasing constructor with an empty owner gives a pointer to defaults that owns nothing, so
// no view ever deletes it; defaults must outlive every view built from it.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

// The size sets the canvas aspect the view measures, and the colour lets a test tell which image
// was drawn.
PixelArtImageRef solid(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return PixelArtImage::make(std::move(image));
}

// Biscuit's art as the test hands it out: images by stem, the snoot set, a 52 × 40 pose canvas and
// the walk clip's first-frame canvas once it is "prepared".
struct FakeArt {
    // A stem missing from the map yields a null ref, which is how a test withholds a state's
    // image.
    std::map<std::string, PixelArtImageRef> named;
    std::vector<PixelArtImageRef> snoot;
    // Empty stands for the walk clip not yet prepared; a test sets it to simulate preparation.
    std::optional<QSize> walkCanvas;
    // Every lambda captures this, so the FakeArt must outlive any view or renderer holding the
    // source. The clip lookup always answers null and the pose canvas is always 52 × 40.
    SillyBillyFrameSource source() {
        return {
            .named = [this](const std::string& stem) {
                auto found = named.find(stem);
                return found == named.end() ? PixelArtImageRef() : found->second;
            },
            .clip = [](std::string_view, Kind, int) { return PixelArtImageRef(); },
            .beatFrames = [this](SillyBillyBeatSet) -> const std::vector<PixelArtImageRef>& { return snoot; },
            .poseCanvas = [](const SillyBillyLook&) { return QSizeF(52, 40); },
            .clipCanvas = [this](std::string_view, Kind kind) {
                // Only the walk kind reports a canvas; every other kind reads as unknown.
                return kind == Kind::walk ? walkCanvas : std::nullopt;
            },
        };
    }
};

// A prepared-clip store whose sheets cannot be decoded; its preparations run by hand.
struct FakeClips {
    // Shared with the store, so the test decides when queued preparation runs by calling runAll.
    std::shared_ptr<testsupport::ManualLanes> lanes = std::make_shared<testsupport::ManualLanes>();
    std::unique_ptr<SillyBillyPreparedClips> store;
    FakeClips() {
        SillyBillyPreparedClips::Options options;
        // With decoding always empty, any preparation that runs cannot produce frames, which the
        // walk test relies on to reach a failed clip.
        options.decode = [](const std::string&) { return std::optional<QImage>(); };
        // Only Biscuit's walk sheet is reported as existing.
        options.hasResource = [](const std::string& stem) { return stem == "sb-biscuit-walk"; };
        options.lanes = lanes;
        options.memoryPressureReport.reset();
        store = std::make_unique<SillyBillyPreparedClips>(std::move(options));
    }
};

// clipNews is handed to views as their notification centre, so posting on it simulates the clip
// store announcing a prepared clip.
struct Barn : HostFixture {
    FakeArt art;
    FakeClips clips;
    GlimmetNotificationCenter clipNews;

    // Pixel scale 1 makes the idle panel 104 × 80, the base the later size checks scale from.
    Barn() { defaults.set("desktopglimmets.settings.pixelScale", 1.0); }
    SillyBillyView::Services services(bool hasArt = true) {
        return {.defaults = borrowed(defaults), .frames = art.source(), .clips = clips.store.get(), .hasArt = hasArt,
                .notifications = &clipNews};
    }
    // The raw view pointer is taken before ownership moves into the controller; it stays valid
    // only while the returned controller lives.
    std::shared_ptr<GlimmetWindowController> host(std::unique_ptr<BiscuitModel> model, BiscuitView*& view) {
        auto made = std::make_unique<BiscuitView>(services());
        view = made.get();
        return GlimmetWindowController::make(std::move(model), std::move(made), "sb-biscuit", 166, environment);
    }
};

// Snoot intervals of 1e9 seconds keep snoots from happening unless snootAt is lowered, and the
// blink intervals keep the pose from blinking. The model's supplied function always returns 1.0,
// so runs repeat exactly.
BiscuitModel quietBiscuit(double snootAt = 1e9) {
    BiscuitTuning tuning = BiscuitTuning::standard();
    tuning.firstSnootInterval = tuning.snootInterval = snootAt;
    tuning.ambientBlink = {1e9, 1e9, 0.2};
    return BiscuitModel(tuning, [] { return 1.0; });
}

// At most 400 steps of 0.05, twenty seconds of model time. The ASSERT only returns from this
// helper, so the caller carries on after a failure.
void stepUntil(BiscuitModel& model, BiscuitState state) {
    for (int i = 0; i < 400 && model.state() != state; ++i) model.step(0.05);
    ASSERT_EQ(model.state(), state);
}

DesktopSize sizeOf(const DesktopRect& rect) { return {rect.width, rect.height}; }

// Idle at pixel scale 2: 168 × 52 / 40 = 218.4 wide; user scale 1.25 makes that 273 × 210. At
// pixel scale 1 the panel is 104 × 80, or 78 × 60 at 0.75. The restoration size ignores pixel
// scale and is 104 × 80 times the user scale.
TEST(BiscuitView, ThePanelFollowsThePixelScaleTheUserScaleAndTheShownStatesCanvas) {
    Barn barn;
    struct Case {
        double pixelScale, userScale;
        DesktopSize idle;
    };
    // At pixel scale 2 the 140 × 168 base is widened for the 52 × 40 canvas's aspect.
    for (const Case& c : {Case{2, 1, {218.4, 168}}, Case{1, 1, {104, 80}}, Case{2, 1.25, {273, 210}}, Case{1, 0.75, {78, 60}}}) {
        barn.defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        barn.defaults.set("glimmet.user-display-scale.sb-biscuit", c.userScale);
        BiscuitView view(barn.services());
        EXPECT_NEAR(view.preferredSize().width, c.idle.width, 1e-9) << c.pixelScale << " " << c.userScale;
        EXPECT_NEAR(view.preferredSize().height, c.idle.height, 1e-9) << c.pixelScale << " " << c.userScale;
        EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}) * c.userScale);
    }
    // Back to scale 1 so the state sizes below are measured against 104 × 80.
    barn.defaults.set("desktopglimmets.settings.pixelScale", 1.0);
    barn.defaults.set("glimmet.user-display-scale.sb-biscuit", 1.0);

    // Each state's canvas against the 52 × 40 reference: a wide blink widens idle, faint and bale hop;
    // a tall snoot frame heightens the snoot; the walk follows its clip once known.
    barn.art.named["sb-biscuit-idle-blink"] = solid(78, 40, Qt::red);
    // Fifty rows against 40 make the grabbed panel 80 × 50 / 40 = 100 tall.
    barn.art.named["sb-biscuit-grabbed"] = solid(52, 50, Qt::red);
    barn.art.snoot = {solid(52, 50, Qt::red)};
    BiscuitView view(barn.services());
    // A 0.2 s snoot interval lets stepUntil reach snooting quickly.
    BiscuitModel model = quietBiscuit(0.2);
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{156, 80})) << "idle, as wide as the blink";
    stepUntil(model, BiscuitState::snooting);
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 100})) << "snooting";
    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 100})) << "grabbed";
    // No flying image is named, so the panel returns to the 52 × 40 reference size.
    model.release({});
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80})) << "flying, its image not ready";

    BiscuitModel walker = quietBiscuit();
    stepUntil(walker, BiscuitState::walking);
    view.applyBehavior(walker);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80})) << "walking, clip unknown";
    // No applyBehavior is needed: the source reads walkCanvas live, and 48 rows give 80 × 48 / 40
    // = 96.
    barn.art.walkCanvas = QSize(52, 48);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 96})) << "walking, clip prepared";
}

TEST(BiscuitView, WalksAndFaintsWaitForTheirClipsUnlessTheClipFailed) {
    Barn barn;
    BiscuitView view(barn.services());
    BiscuitModel biscuit = quietBiscuit();
    view.applyBehavior(biscuit);
    EXPECT_FALSE(biscuit.clipStartGate().isHeld) << "idle holds nothing";
    stepUntil(biscuit, BiscuitState::walking);
    view.applyBehavior(biscuit);
    EXPECT_TRUE(biscuit.clipStartGate().isHeld);
    // While the gate holds, a step moves the goat nowhere and the walk frame stays 0.
    EXPECT_EQ(biscuit.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(biscuit.walkFrame(), 0);

    // The walk's preparation fails: the hold is released at the next sync.
    barn.clips.store->frame("sb-biscuit", Kind::walk, 0);
    barn.clips.lanes->runAll();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!barn.clips.store->isFailed("sb-biscuit", Kind::walk) && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(barn.clips.store->isFailed("sb-biscuit", Kind::walk));
    // Syncing after the failure releases the gate, so the next step moves right.
    view.applyBehavior(biscuit);
    EXPECT_FALSE(biscuit.clipStartGate().isHeld);
    EXPECT_GT(biscuit.step(0.05).x, 0);

    // The faint's clip is neither ready nor failed: the faint stays at frame 0.
    biscuit.beginClickFaint();
    view.applyBehavior(biscuit);
    EXPECT_TRUE(biscuit.clipStartGate().isHeld);
    // Four seconds of model time with the faint's clip never prepared.
    for (int i = 0; i < 80; ++i) biscuit.step(0.05);
    EXPECT_EQ(biscuit.state(), BiscuitState::fainting);
    EXPECT_EQ(biscuit.faintFrame(), 0);

    // Another goat's model is not shown.
    const SillyBillyPose shown = view.pose();
    // A different character's model is passed to Biscuit's view; the pose it showed must not
    // change.
    EarlModel earl;
    earl.grab();
    view.applyBehavior(earl);
    EXPECT_EQ(view.pose(), shown);
}

TEST(BiscuitView, AReadyClipRedrawsBiscuitAndResizesHerPanelOnlyWhileSheWalks) {
    Barn barn;
    BiscuitView* view = nullptr;
    auto made = std::make_unique<BiscuitModel>(quietBiscuit());
    BiscuitModel* biscuit = made.get();
    auto controller = barn.host(std::move(made), view);
    // The panel is put on screen before the size refresh is checked.
    controller->panel().orderFront();
    const std::string mine = "sb-biscuit", other = "sb-earl";

    int redraws = view->redrawRequests(), resizes = view->sizeRefreshRequests();
    // The notification's object is a character stem; only "sb-biscuit" counts as Biscuit's clip.
    barn.clipNews.post(SillyBillyPreparedClips::didPrepareNotification, &other);
    EXPECT_EQ(view->redrawRequests(), redraws) << "another goat's clip";
    barn.clipNews.post(SillyBillyPreparedClips::didPrepareNotification, &mine);
    EXPECT_EQ(view->redrawRequests(), redraws + 1);
    EXPECT_EQ(view->sizeRefreshRequests(), resizes) << "idle: no resize";

    stepUntil(*biscuit, BiscuitState::walking);
    view->applyBehavior(*biscuit);
    // Captured while the walk clip is unknown, at 104 × 80.
    const DesktopRect before = controller->panel().frame();
    barn.art.walkCanvas = QSize(52, 48);
    redraws = view->redrawRequests();
    resizes = view->sizeRefreshRequests();
    barn.clipNews.post(SillyBillyPreparedClips::didPrepareNotification, &mine);
    EXPECT_EQ(view->redrawRequests(), redraws + 1);
    EXPECT_EQ(view->sizeRefreshRequests(), resizes + 1);
    const DesktopRect after = controller->panel().frame();
    EXPECT_EQ(sizeOf(after), (DesktopSize{104, 96}));
    // The resize keeps the panel's horizontal centre and its minY edge, and grows it only in
    // height.
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
}

TEST(BiscuitView, TheUserScaleIsClampedAndStoredUnderBiscuitsKey) {
    Barn barn;
    BiscuitView* view = nullptr;
    auto controller = barn.host(std::make_unique<BiscuitModel>(quietBiscuit()), view);
    const DesktopRect before = controller->panel().frame();
    ASSERT_EQ(sizeOf(before), (DesktopSize{104, 80}));
    // 104 × 80 times 1.25 gives 130 × 100.
    view->setUserDisplayScale(1.25);
    EXPECT_EQ(barn.defaults.doubleValue("glimmet.user-display-scale.sb-biscuit"), 1.25);
    EXPECT_EQ(sizeOf(controller->panel().frame()), (DesktopSize{130, 100}));
    EXPECT_EQ(controller->panel().frame().minY(), before.minY());
    // 0.5 is below the lower bound and is stored as 0.75.
    view->setUserDisplayScale(0.5);
    EXPECT_EQ(view->userDisplayScale(), 0.75);
    const DesktopRect settled = controller->panel().frame();
    // A value 0.00005 under the bound clamps to the same 0.75, so the panel frame does not move.
    view->setUserDisplayScale(0.75 - 0.00005);
    EXPECT_EQ(controller->panel().frame(), settled);
    EXPECT_EQ(view->userResizeProfile().maximumScale, 2.0);

    // With no host the scale is still stored; a hay bale goes nowhere.
    BiscuitView loose(barn.services());
    loose.setUserDisplayScale(1.5);
    EXPECT_EQ(barn.defaults.doubleValue("glimmet.user-display-scale.sb-biscuit"), 1.5);
    loose.dropHayBale();
}

// The colour at the middle of the drawn figure.
QColor drawnColour(const SillyBillyRenderer& renderer, const SillyBillyPose& pose) {
    // Same 104 × 80 size as the idle panel. The painter is ended before the pixel is read, and
    // point (52, 60) lies inside every solid image the tests draw.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, pose, QRectF(0, 0, 104, 80));
    painter.end();
    return image.pixelColor(52, 60);
}

TEST(BiscuitView, TheRendererDrawsEachStatesImageFallingBackToIdleThenTheOval) {
    const auto app = testsupport::makeTestApplication();
    FakeArt art;
    art.named["sb-biscuit-idle"] = solid(52, 40, QColor(10, 20, 30));
    art.named["sb-biscuit-bale-perch"] = solid(52, 40, QColor(200, 0, 0));
    art.named["sb-biscuit-bale-descend"] = solid(52, 40, QColor(0, 200, 0));
    art.snoot = {solid(52, 40, QColor(0, 0, 200)), solid(52, 40, QColor(0, 100, 100))};
    // The renderer keeps the source, so clearing art later changes what it draws.
    PixelBiscuitRenderer renderer(SillyBillyLooks::biscuit(), art.source());
    struct Case {
        int phase, beatFrame;
        QColor colour;
    };
    const int snooting = static_cast<int>(BiscuitState::snooting), baling = static_cast<int>(BiscuitState::baling);
    // Snoot beat frames 0 and 1 pick the matching snoot image, and 5 lies past the two and gets
    // idle. For the bale, 2 gives the perch image, 3 and 9 the descent, and 0 idle.
    for (const Case& c : {Case{snooting, 0, QColor(0, 0, 200)}, Case{snooting, 1, QColor(0, 100, 100)},
                          Case{snooting, 5, QColor(10, 20, 30)}, Case{baling, 2, QColor(200, 0, 0)},
                          Case{baling, 3, QColor(0, 200, 0)}, Case{baling, 9, QColor(0, 200, 0)},
                          Case{baling, 0, QColor(10, 20, 30)}}) {
        SillyBillyPose pose;
        pose.phase = c.phase;
        pose.beatFrame = c.beatFrame;
        EXPECT_EQ(drawnColour(renderer, pose), c.colour) << c.phase << " " << c.beatFrame;
    }

    // No snoot frames: the idle frame. No idle frame either: Biscuit's own oval.
    art.snoot.clear();
    SillyBillyPose snoot;
    snoot.phase = snooting;
    EXPECT_EQ(drawnColour(renderer, snoot), QColor(10, 20, 30));
    art.named.clear();
    // rgb() drops alpha, so only the 8-bit colour channels of the oval are compared.
    const QColor oval = QColor::fromRgbF(0.72f, 0.48f, 0.28f);
    EXPECT_EQ(drawnColour(renderer, snoot).rgb(), oval.rgb());
    // The placeholder renderer, built with no frame source, draws the same oval.
    EXPECT_EQ(drawnColour(PlaceholderBiscuitRenderer(SillyBillyLooks::biscuit()), snoot).rgb(), oval.rgb());
}

}  // namespace
}  // namespace glimmets
