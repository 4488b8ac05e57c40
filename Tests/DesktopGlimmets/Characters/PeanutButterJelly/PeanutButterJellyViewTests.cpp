// The sandwiches' views: the frame each presentation shows, which model a view takes, mirroring, the
// repaint rule, the canvas lock from 168 points, the idle frame standing in for a missing one, the image
// cache, the accessibility names, the "Combine" and "Separate" items and their way to the sandwich
// coordinator, and the shipped art.

#include "Characters/PeanutButterJelly/PeanutButterJellyContextMenu.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyMenuRequests.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;
using Kind = PeanutButterJellyStandaloneKind;
using Pose = PeanutButterJellyPairPose;
using Combined = PeanutButterJellyCombinedState;
using Phase = PeanutButterJellySeparationPhase;

// A frame per stem: a body in the stem's own colour with a white column on its right, so mirroring shows.
struct FakeFrames {
    // Stems the lookup can find; any other stem gets nullptr, which the views treat as a missing
    // frame.
    std::set<std::string> present;
    // A 26 × 20 frame fits a 104 × 80 view exactly at a scale of 4, which the pixel checks below
    // rely on.
    QSize size{26, 20};
    // Counts every call per stem, misses included; the cache test reads these counts to tell a
    // kept frame from one looked for again.
    std::map<std::string, int> lookups;

    // The lambda captures this, so the FakeFrames must outlive any view given the lookup. Each
    // found stem builds a fresh image on every call.
    PeanutButterJellyFrameView::ImageLookup lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            ++lookups[stem];
            if (!present.contains(stem)) return nullptr;
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // The red channel is 30 plus the hash mod 200, so it lies in 30..229 and the body is
            // never white.
            image.fill(QColor(30 + static_cast<int>(std::hash<std::string>{}(stem) % 200), 90, 140));
            // The white column is at x = 25. Scaled by 4 into a 104-wide view it covers x
            // 100..103, or x 0..3 once mirrored.
            for (int y = 0; y < size.height(); ++y) image.setPixelColor(size.width() - 1, y, Qt::white);
            return PixelArtImage::make(image);
        };
    }
};

// Builds a model of the given kind with no optional argument and two constant callbacks, so each
// call gives the same starting model.
PeanutButterJellyStandaloneModel standalone(Kind kind) {
    return PeanutButterJellyStandaloneModel(kind, std::nullopt, [] { return 1.0; }, [] { return 100.0; });
}

// stem() is static, so the mapping is checked without building a view or model.
TEST(PeanutButterJellyViews, EachPresentationShowsItsFrameAndAPairPoseDecidesWhateverTheState) {
    using P = PeanutButterJellyCombinedView::Presentation;
    const std::string c = "peanut-butter-jelly-combo";
    // Per the rows, the last flag turns idle into the viraze frame but leaves grabbed alone. The
    // number picks the waddle frame. A separation before its sag phase shows idle, and the
    // complete phase reuses the break frame.
    const std::pair<P, std::string> combined[] = {
        {{Combined::idle, Phase::none, 0, false}, c + "-idle"},
        {{Combined::idle, Phase::none, 0, true}, c + "-viraze"},
        {{Combined::waddling, Phase::none, 0, false}, c + "-waddle-00"},
        {{Combined::waddling, Phase::none, 1, false}, c + "-waddle-01"},
        {{Combined::grabbed, Phase::none, 1, true}, c + "-grabbed"},
        {{Combined::flying, Phase::none, 0, false}, c + "-flying"},
        {{Combined::landing, Phase::none, 0, false}, c + "-landing"},
        {{Combined::clickJiggle, Phase::none, 0, false}, c + "-click"},
        {{Combined::separating, Phase::none, 0, false}, c + "-idle"},
        {{Combined::separating, Phase::sag, 0, false}, c + "-separate-sag"},
        {{Combined::separating, Phase::breakSeam, 0, false}, c + "-separate-break"},
        {{Combined::separating, Phase::complete, 0, false}, c + "-separate-break"},
    };
    for (const auto& [presentation, stem] : combined) EXPECT_EQ(PeanutButterJellyCombinedView::stem(presentation), stem);

    using S = PeanutButterJellyStandaloneState;
    using Q = PeanutButterJellyStandaloneView::Presentation;
    // Per the rows, a pair pose wins over the state, as flying with approach shows approach.
    // Walking has no frame of its own and shows idle. The blink flag changes only the idle frame.
    const std::tuple<Kind, Q, std::string> single[] = {
        {Kind::peanutButter, {S::idle, Pose::none, 1, false}, "peanut-butter-idle"},
        {Kind::peanutButter, {S::idle, Pose::none, 1, true}, "peanut-butter-idle-blink"},
        {Kind::jelly, {S::walking, Pose::none, -1, false}, "jelly-idle"},
        {Kind::jelly, {S::grabbed, Pose::none, 1, false}, "jelly-grabbed"},
        {Kind::jelly, {S::flying, Pose::none, 1, false}, "jelly-flying"},
        {Kind::jelly, {S::landing, Pose::none, 1, false}, "jelly-landing"},
        {Kind::jelly, {S::walking, Pose::notice, -1, false}, "jelly-notice"},
        {Kind::peanutButter, {S::flying, Pose::approach, 1, true}, "peanut-butter-approach"},
        {Kind::peanutButter, {S::idle, Pose::reach, 1, true}, "peanut-butter-reach"},
        {Kind::jelly, {S::grabbed, Pose::fingertipTouch, -1, false}, "jelly-fingertip-touch"},
    };
    for (const auto& [kind, presentation, stem] : single) {
        EXPECT_EQ(PeanutButterJellyStandaloneView::stem(kind, presentation), stem);
    }
}

TEST(PeanutButterJellyViews, AStandaloneViewTakesOnlyItsOwnKindAndMirrorsOnlyUnposedFramesFacingLeft) {
    ensureWidgetApplication();
    FakeFrames frames;
    // Only idle and reach exist, so both the mirrored idle and the unmirrored pose draw real
    // frames.
    frames.present = {"jelly-idle", "jelly-reach"};
    PeanutButterJellyStandaloneView view(Kind::jelly, frames.lookup());
    view.resize(104, 80);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));

    // A grabbed model of the other kind would change the presentation if it were taken, so an
    // unchanged default shows it was ignored.
    PeanutButterJellyStandaloneModel peanutButter = standalone(Kind::peanutButter);
    peanutButter.grab();
    view.applyBehavior(peanutButter);
    EXPECT_EQ(view.presentation(), PeanutButterJellyStandaloneView::Presentation{}) << "the other kind is ignored";
    // A model of another creature entirely is ignored as well.
    testsupport::FallingModel other;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), PeanutButterJellyStandaloneView::Presentation{});

    PeanutButterJellyStandaloneModel jelly = standalone(Kind::jelly);
    // The right-facing render is the baseline, taken before the model turns.
    const QImage facingRight = viewtest::render(view);
    jelly.faceToward(-1);
    view.applyBehavior(jelly);
    ASSERT_LT(view.presentation().facing, 0);
    // mirrored(true, false) flips horizontally only, so the whole render must equal the baseline
    // flipped left to right.
    EXPECT_EQ(viewtest::render(view), facingRight.mirrored(true, false)) << "the idle frame mirrors facing left";
    // setPairPose reports whether the pose was taken; a false result would make the rest of the
    // test meaningless.
    ASSERT_TRUE(jelly.setPairPose(Pose::reach, -1));
    view.applyBehavior(jelly);
    EXPECT_EQ(view.frameStem(), "jelly-reach");
    const QImage reach = viewtest::render(view);
    // Pixel (103, 40) is the right edge at mid height. It is white only if the white column stayed
    // at x 100..103, so the pose was not mirrored even though the sandwich faces left.
    EXPECT_EQ(qAlpha(reach.pixel(103, 40)), 255);
    EXPECT_EQ(QColor(reach.pixel(103, 40)), QColor(Qt::white)) << "a pair pose is drawn as stored";
}

TEST(PeanutButterJellyViews, AHeldSandwichRepaintsOnEveryApplyAnIdleOneOnlyOnAChange) {
    ensureWidgetApplication();
    // Counts both update requests and paints, and returns false so the view still receives every
    // event.
    struct Counter : QObject {
        int updates = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) ++updates;
            return false;
        }
    };
    FakeFrames frames;
    frames.present = {"peanut-butter-idle", "peanut-butter-grabbed"};
    PeanutButterJellyStandaloneView view(Kind::peanutButter, frames.lookup());
    view.resize(104, 80);
    // The view must be shown, or no update request or paint is delivered to count.
    view.show();
    Counter counter;
    view.installEventFilter(&counter);
    // Five passes of up to 10 ms each flush pending update and paint events before the count is
    // read or reset.
    auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // Settling first keeps the paints from showing the view out of the count.
    settle();
    PeanutButterJellyStandaloneModel model = standalone(Kind::peanutButter);
    view.applyBehavior(model);
    // The count starts after the first apply, which may change the presentation. It then covers
    // only a second apply with the model unchanged.
    counter.updates = 0;
    view.applyBehavior(model);
    settle();
    EXPECT_EQ(counter.updates, 0) << "idle with nothing changed";
    model.grab();
    view.applyBehavior(model);
    settle();
    // The reset comes after the grab's own apply has settled, so any update counted comes from
    // re-applying an unchanged held model.
    counter.updates = 0;
    view.applyBehavior(model);
    settle();
    EXPECT_GT(counter.updates, 0) << "held, every apply repaints";
}

TEST(PeanutButterJellyViews, FromHundredSixtyEightPointsTheFrameIsLaidOutAgainstTheDesignCanvas) {
    ensureWidgetApplication();
    FakeFrames frames;
    // The combined view needs only its idle frame for this layout test; jelly-idle serves the
    // standalone view below.
    frames.present = {"peanut-butter-jelly-combo-idle", "jelly-idle"};
    PeanutButterJellyCombinedView combined(frames.lookup());
    combined.resize(140, 168);
    // The expected height comes from the layout helper given the art size, the combined view's
    // {140, 100} canvas and the view's size.
    const DesktopSize locked = GlimmetPoseLayout::lockCanvasHeight({26, 20}, {140, 100}, {140, 168});
    QRect box = paintedBox(viewtest::render(combined));
    EXPECT_EQ(box.height(), std::lround(locked.height));
    // The frame stands on the bottom edge: row 167 is the last of 168.
    EXPECT_EQ(box.bottom(), 167);
    combined.resize(140, 167);
    box = paintedBox(viewtest::render(combined));
    // One point lower the canvas lock is off, and the frame is fitted to the full width.
    EXPECT_EQ(box.width(), 140) << "at 167 points the frame is simply fitted";
    // 140 × 20 / 26 ≈ 107.7, which rounds to 108 rows.
    EXPECT_EQ(box.height(), std::lround(140.0 * 20 / 26));

    PeanutButterJellyStandaloneView jelly(Kind::jelly, frames.lookup());
    jelly.resize(140, 168);
    // The standalone view uses a {120, 90} canvas where the combined view uses {140, 100}.
    const DesktopSize standaloneLocked = GlimmetPoseLayout::lockCanvasHeight({26, 20}, {120, 90}, {140, 168});
    EXPECT_EQ(paintedBox(viewtest::render(jelly)).height(), std::lround(standaloneLocked.height));
}

TEST(PeanutButterJellyViews, AMissingFrameDrawsTheIdleFrameAndFramesAreLoadedOnceEach) {
    ensureWidgetApplication();
    FakeFrames frames;
    frames.present = {"peanut-butter-jelly-combo-idle", "peanut-butter-jelly-combo-waddle-00"};
    PeanutButterJellyCombinedView view(frames.lookup());
    view.resize(104, 80);
    PeanutButterJellyCombinedModel model;
    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.drawnStem(), "peanut-butter-jelly-combo-idle") << "the missing grab shows the idle frame";
    EXPECT_FALSE(paintedBox(viewtest::render(view)).isEmpty());
    // The grabbed frame's lookups are snapshot before another render to show a miss is not cached.
    const int grabLookups = frames.lookups["peanut-butter-jelly-combo-grabbed"];
    viewtest::render(view);
    EXPECT_GT(frames.lookups["peanut-butter-jelly-combo-grabbed"], grabLookups) << "a missing frame is looked for again";
    // Several renders have run, yet the idle frame was looked up exactly once.
    EXPECT_EQ(frames.lookups["peanut-butter-jelly-combo-idle"], 1) << "a found frame is kept";

    // A lookup that finds nothing leaves even the idle frame missing.
    FakeFrames none;
    PeanutButterJellyCombinedView empty(none.lookup());
    empty.resize(104, 80);
    EXPECT_EQ(empty.drawnStem(), "");
    EXPECT_TRUE(paintedBox(viewtest::render(empty)).isEmpty()) << "nothing at all without the idle frame";
}

TEST(PeanutButterJellyViews, EachViewIsAnImageNamedAfterItsSandwich) {
    ensureWidgetApplication();
    // These views get no lookup, so only the accessibility setup is under test here.
    PeanutButterJellyCombinedView combined;
    PeanutButterJellyStandaloneView peanutButter(Kind::peanutButter);
    PeanutButterJellyStandaloneView jelly(Kind::jelly);
    for (auto [view, name] : {std::pair<QWidget*, QString>{&combined, "Peanut Butter and Jelly"},
                              {&peanutButter, "Peanut Butter"}, {&jelly, "Jelly"}}) {
        EXPECT_TRUE(GlimmetImageAccessible::isInstalled(*view));
        EXPECT_EQ(view->accessibleName(), name);
    }
}

// A sandwich coordinator that answers "Combine" as told and records the requests.
struct FakeSandwichCoordinator final : GlimmetInteractionCoordinator, PeanutButterJellyMenuRequests {
    // This value is what canRequestActiveCombine answers for any view.
    bool canCombine = true;
    // Holds entries such as "combine jelly" or "separate <id>", using the controller's position
    // store id.
    std::vector<std::string> requests;
    // The size of the live list passed with the last combine request.
    std::size_t participants = 0;
    // The interaction-coordinator overrides are inert; only the menu-request side matters to these
    // tests.
    bool handles(const GlimmetInteractionParticipant&) override { return false; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}
    bool canRequestActiveCombine(const PeanutButterJellyStandaloneView&) override { return canCombine; }
    void requestCombine(GlimmetWindowController& from, const GlimmetRoster::ParticipantList& live) override {
        requests.push_back("combine " + from.positionStoreId());
        participants = live.size();
    }
    void requestSeparation(GlimmetWindowController& from) override {
        requests.push_back("separate " + from.positionStoreId());
    }
};

// Installs the fake in the shared roster's sandwich slot for the holder's lifetime and clears it
// on destruction. This keeps the slot empty for later tests.
struct SlotFilled {
    std::shared_ptr<FakeSandwichCoordinator> coordinator = std::make_shared<FakeSandwichCoordinator>();
    SlotFilled() { GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::peanutButterJelly, coordinator); }
    ~SlotFilled() { GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::peanutButterJelly, nullptr); }
};

// Returns the first action whose text matches exactly, or nullptr.
QAction* item(QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

TEST(PeanutButterJellyMenus, CombineIsOfferedWhileTheCoordinatorCanPairAndAsksItWithEveryLiveCreature) {
    testsupport::HostFixture fixture;
    // The store id "jelly" is what the recorded request must carry.
    auto controller = GlimmetWindowController::make(std::make_unique<PeanutButterJellyStandaloneModel>(Kind::jelly),
                                                    std::make_unique<PeanutButterJellyStandaloneView>(Kind::jelly),
                                                    std::string("jelly"), 0, fixture.environment);
    {
        // Scoped so that this menu, built while no coordinator is installed, is gone before the
        // slot is filled.
        QMenu menu;
        PeanutButterJellyContextMenu::appendStandaloneItems(menu, *controller);
        QAction* combine = item(menu, "Combine");
        ASSERT_NE(combine, nullptr);
        EXPECT_FALSE(combine->isEnabled()) << "no sandwich coordinator runs";
        combine->trigger();  // does nothing without one
    }
    // Each later menu is built with the fake installed, so Combine's enabled state follows the
    // fake's answer.
    SlotFilled slot;
    for (bool can : {false, true}) {
        slot.coordinator->canCombine = can;
        QMenu menu;
        PeanutButterJellyContextMenu::appendStandaloneItems(menu, *controller);
        EXPECT_EQ(item(menu, "Combine")->isEnabled(), can);
    }
    QMenu menu;
    PeanutButterJellyContextMenu::appendStandaloneItems(menu, *controller);
    item(menu, "Combine")->trigger();
    // Exactly one request proves the earlier trigger without a coordinator recorded nothing.
    EXPECT_EQ(slot.coordinator->requests, std::vector<std::string>{"combine jelly"});
    // The live list passed along is the roster's full controller list.
    EXPECT_EQ(slot.coordinator->participants, GlimmetRoster::shared().allControllers().size());
}

TEST(PeanutButterJellyMenus, SeparateIsEnabledOnlyIdleWaddlingOrJigglingAndReachesTheCoordinator) {
    testsupport::HostFixture fixture;
    auto owned = std::make_unique<PeanutButterJellyCombinedModel>(PeanutButterJellyCombinedTuning{}, [] { return 1.0; });
    // A reference is kept before ownership moves into the controller, so the test can still drive
    // the model.
    PeanutButterJellyCombinedModel& model = *owned;
    auto controller = GlimmetWindowController::make(std::move(owned), std::make_unique<PeanutButterJellyCombinedView>(),
                                                    std::string("peanut-butter-jelly-combo"), 0, fixture.environment);
    // Builds a fresh menu per call, so the result reflects the model's state at that moment; a
    // missing item counts as disabled.
    auto separateEnabled = [&] {
        QMenu menu;
        PeanutButterJellyContextMenu::appendCombinedItems(menu, *controller);
        QAction* separate = item(menu, "Separate");
        return separate && separate->isEnabled();
    };
    EXPECT_TRUE(separateEnabled()) << "idle";
    ASSERT_TRUE(model.beginClickJiggle());
    EXPECT_TRUE(separateEnabled()) << "jiggling";
    while (model.state() != Combined::waddling) model.step(0.05);
    // The model is stepped in 0.05 s steps from the jiggle until it reaches waddling, so the loop
    // above depends on that transition happening.
    EXPECT_TRUE(separateEnabled()) << "waddling";
    model.grab();
    EXPECT_FALSE(separateEnabled()) << "grabbed";
    model.release({300, 300});
    EXPECT_FALSE(separateEnabled()) << "flying";
    model.land();
    ASSERT_EQ(model.state(), Combined::landing);
    EXPECT_FALSE(separateEnabled()) << "landing";
    while (model.state() == Combined::landing) model.step(0.05);
    // The model is first stepped out of landing, since separation is begun from the state that
    // follows.
    ASSERT_TRUE(model.beginSeparation());
    EXPECT_FALSE(separateEnabled()) << "separating";

    // Chosen with no coordinator nothing happens; with one it is asked to split this sandwich.
    auto* view = dynamic_cast<PeanutButterJellyCombinedView*>(controller->glimmetContentView());
    ASSERT_NE(view, nullptr);
    // No coordinator is installed yet, so this call must record nothing.
    view->separateFromContextMenu();
    SlotFilled slot;
    view->separateFromContextMenu();
    // The direct call reaches the coordinator even though the model is already separating and the
    // menu item is disabled.
    EXPECT_EQ(slot.coordinator->requests, std::vector<std::string>{"separate peanut-butter-jelly-combo"});
}

// The shipped art: every frame either view can show, each 40 art pixels high or 52 wide (two points an
// art pixel in the 104 × 80 panel), with poses of their own outline.
TEST(PeanutButterJellyArt, EveryFrameTheViewsShowShipsAtOneScale) {
    ensureWidgetApplication();
    // From here on PixelArt::image reads the shipped bundle rather than fakes.
    arttest::useShippedBundle();
    // Maps each species id to every stem its view can show, plus its collection icon.
    std::map<std::string, std::vector<std::string>> species;
    for (Kind kind : {Kind::peanutButter, Kind::jelly}) {
        for (const char* suffix : {"-idle", "-idle-blink", "-grabbed", "-flying", "-landing", "-notice", "-approach",
                                   "-reach", "-fingertip-touch", "-collection-icon"}) {
            species[std::string(speciesID(kind))].push_back(std::string(speciesID(kind)) + suffix);
        }
    }
    for (const char* suffix : {"-idle", "-viraze", "-waddle-00", "-waddle-01", "-grabbed", "-flying", "-landing", "-click",
                               "-separate-sag", "-separate-break", "-collection-icon"}) {
        species["peanut-butter-jelly-combo"].push_back("peanut-butter-jelly-combo" + std::string(suffix));
    }
    for (const auto& [id, stems] : species) {
        std::map<std::string, arttest::Silhouette> outlines;
        for (const std::string& stem : stems) {
            const PixelArtImageRef image = PixelArt::image(stem);
            ASSERT_TRUE(image) << stem;
            arttest::expectDecodesIntact(stem);
            // Collection icons are checked only for presence and decoding, not for size or
            // outline.
            if (stem.ends_with("-collection-icon")) continue;
            // A 52 × 40 frame at two points per art pixel fills the 104 × 80 panel. Either
            // dimension matching is enough.
            EXPECT_TRUE(image->height() == 40 || image->width() == 52)
                << stem << " is " << image->width() << " x " << image->height();
            outlines[stem] = arttest::silhouette(image->bitmap());
        }
        // Each pose has its own outline; the blink shares the idle's.
        for (const auto& [a, outlineA] : outlines) {
            for (const auto& [b, outlineB] : outlines) {
                // Checks each unordered pair once. The idle and idle-blink pair is skipped because
                // the blink shares the idle's outline.
                if (a >= b || b == a + "-blink") continue;
                EXPECT_NE(outlineA, outlineB) << a << " and " << b << " share one outline";
            }
        }
    }
    // A view made without a lookup draws its sandwich from the bundle.
    PeanutButterJellyStandaloneView jelly(Kind::jelly);
    jelly.resize(104, 80);
    const QImage shown = viewtest::render(jelly);
    // More than 2000 pixels in jelly-idle's own colours show the shipped idle frame was actually
    // drawn.
    EXPECT_GT(arttest::countColours(shown, shown.rect(), arttest::artColours({"jelly-idle"}), {}).art, 2000);
}

}  // namespace
}  // namespace glimmets
