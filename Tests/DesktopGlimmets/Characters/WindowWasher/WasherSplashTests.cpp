// The Window Washer on the desktop: the splash under the ledger's admission and its lease, the view that
// grows with his ladder, "Show ladder", and the stain seek that floats him to a Slime's stain and wipes it.

#include "Characters/Slime/SlimeStainCompanion.h"
#include "Characters/Slime/SlimeView.h"
#include "Characters/WindowWasher/WasherSplash.h"
#include "Characters/WindowWasher/WasherStainSeekCompanion.h"
#include "Characters/WindowWasher/WindowWasherView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Windowing/GlimmetOverlayAdmission.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using Outcome = GlimmetRuntimeAdmissionOutcome;
using Kind = GlimmetRuntimeResourceKind;
using State = WindowWasherState;

// Answers admission from a script (admit once it runs out) and counts leases on a ledger of its own.
struct FakeResources final : GlimmetOverlayResources {
    // Every lease goes through this ledger, so overlays() counts only the leases this fake handed
    // out.
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(true);
    std::deque<Outcome> answers;
    std::vector<GlimmetRuntimeAdmissionRequest> asked;

    // Records every request in order, then answers with the scripted outcomes front first. Once
    // the script is empty, every request is admitted.
    Outcome evaluateAdmission(const GlimmetRuntimeAdmissionRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) return Outcome::admit;
        const Outcome next = answers.front();
        answers.pop_front();
        return next;
    }
    std::shared_ptr<GlimmetRuntimeResourceLease> acquire(Kind kind) override { return ledger->acquire(kind); }
    // The number of overlay-panel leases currently held.
    std::int64_t overlays() const { return ledger->snapshot().current(Kind::vfxOverlayPanel); }
};

// Every stem lookup fails, so the splash draws with its vector shapes.
PixelArtImageRef noImage(const std::string&) { return nullptr; }

TEST(WasherSplash, PlaysOnlyWhenAdmittedDegradedIsTheVectorSplashAndTheLeaseIsHeldWhileItShows) {
    HostFixture fixture;
    auto parent = fixture.make();
    FakeResources resources;
    // The splash reads its clock through this variable, so the test moves time by assigning to
    // now.
    double now = 10;
    WasherSplash splash(&resources, [&] { return now; }, noImage);
    const DesktopRect stain{300, 200, 56, 36};
    // Both refusals leave nothing shown and no lease taken; each play still asks once, which gives
    // two requests.
    for (Outcome refused : {Outcome::denyForNow, Outcome::deferUntilNextEligibleOpportunity}) {
        resources.answers = {refused};
        splash.play(stain, parent.controller->panel());
        EXPECT_FALSE(splash.isShowing());
        EXPECT_FALSE(splash.holdsLease());
        EXPECT_EQ(resources.overlays(), 0);
    }
    ASSERT_EQ(resources.asked.size(), 2u);
    EXPECT_EQ(resources.asked[0], (GlimmetRuntimeAdmissionRequest{Kind::vfxOverlayPanel,
                                                                  GlimmetRuntimeAdmissionTrigger::activeInteractionCompletion,
                                                                  true}));
    // A degraded admission still shows, but with the fallback only.
    resources.answers = {Outcome::admitDegraded};
    splash.play(stain, parent.controller->panel());
    ASSERT_TRUE(splash.isShowing());
    EXPECT_TRUE(splash.view().useFallbackOnly());
    EXPECT_EQ(resources.overlays(), 1);
    EXPECT_TRUE(splash.panel().ignoresMouseEvents());
    // The square's side is 1.05 × 56 = 58.8, centred on (300 + 28, 200 + 18) = (328, 218).
    const DesktopRect square = splash.panel().frame();  // 1.05 × 56 on the stain's centre
    EXPECT_NEAR(square.width, 58.8, 1e-9);
    EXPECT_NEAR(square.height, 58.8, 1e-9);
    EXPECT_NEAR(square.midX(), 328, 1e-9);
    EXPECT_NEAR(square.midY(), 218, 1e-9);
    // A second play restarts it with a fresh lease; still one held.
    now = 10.3;
    splash.play({0, 0, 20, 10}, parent.controller->panel());
    EXPECT_FALSE(splash.view().useFallbackOnly());
    // For a 20 × 10 stain centred at (10, 5), the frame is 40 square rather than 1.05 × 20 = 21,
    // and it stays centred: (10 - 20, 5 - 20).
    EXPECT_EQ(splash.panel().frame(), (DesktopRect{-10, -15, 40, 40}));
    EXPECT_EQ(resources.overlays(), 1);
    // 0.24 s after the restart the progress is 0.5, which fits a 0.48 s run. By 0.5 s the splash
    // has ended.
    now = 10.3 + 0.24;
    splash.tick();
    EXPECT_NEAR(splash.view().progress(), 0.5, 1e-9);
    EXPECT_TRUE(splash.isShowing());
    now = 10.3 + 0.5;
    splash.tick();
    EXPECT_FALSE(splash.isShowing());
    EXPECT_EQ(resources.overlays(), 0) << "released when it goes";
}

TEST(WasherSplash, BurstsSettlesAndFades) {
    // The burst grows from 0.55 to 1.05 by progress 0.22. It then settles by 0.12 over the
    // remaining 0.78, down to 0.9564 at 1.
    EXPECT_DOUBLE_EQ(WasherSplashView::sizeFactor(0), 0.55);
    EXPECT_DOUBLE_EQ(WasherSplashView::sizeFactor(0.22), 1.05);
    EXPECT_NEAR(WasherSplashView::sizeFactor(1), 1.05 - 0.12 * 0.78, 1e-12);
    // Fully opaque at 0.7, fully transparent at 1.
    EXPECT_DOUBLE_EQ(WasherSplashView::alpha(0.7), 1);
    EXPECT_DOUBLE_EQ(WasherSplashView::alpha(1), 0);
    HostFixture fixture;
    WasherSplashView view(noImage);
    // A 60 × 60 view, so (30, 30) is its centre pixel.
    view.resize(60, 60);
    view.setProgress(0.3);
    const QImage drawn = viewtest::render(view);
    EXPECT_GT(drawn.pixelColor(30, 30).alpha(), 200) << "the vector splash's centre";
    view.setProgress(1);
    EXPECT_EQ(viewtest::render(view).pixelColor(30, 30).alpha(), 0) << "faded out";
}

TEST(WindowWasherView, GrowsByItsLadderAndPicksHimUpAtThePress) {
    HostFixture fixture;
    WindowWasherTuning quick;
    // Fixed idle and walk durations make the run to deploying short and the same every time.
    quick.idleMin = quick.idleMax = 0.05;
    quick.walkMin = quick.walkMax = 1;
    quick.ladderFractions = {0.5};
    WindowWasherModel washer(quick);
    WindowWasherView view(std::make_unique<PlaceholderWindowWasherRenderer>());
    view.applyBehavior(washer);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    washer.land();
    // With the 0.5 fraction and an 800-point window, the ladder is 400 points, so the view becomes
    // 80 + 400 = 480 tall.
    washer.noteWindowHeight(800);
    while (washer.state() != State::deploying) washer.step(0.05);
    view.applyBehavior(washer);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 480})) << "a 400-pt ladder";
    // Applies the model after every step; the view height must stay 480 for every climbing step.
    while (washer.state() == State::deploying || washer.state() == State::climbing) {
        washer.step(0.05);
        view.applyBehavior(washer);
        if (washer.state() == State::climbing) {
            ASSERT_EQ(view.preferredSize(), (DesktopSize{104, 480}));
        }
    }
    EXPECT_EQ(washer.state(), State::descending);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80})) << "the ride begins";
    // The top inset is 0.17 × 80 = 13.6, computed from the shrunk height.
    EXPECT_EQ(view.contactFrameInsets().top, 0.17 * 80);
    // The press picks him up at once.
    viewtest::RecordingHost recording;
    view.setGlimmetDelegate(&recording);
    viewtest::send(view, QEvent::MouseButtonPress, {300, 300});
    viewtest::send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "released"}));
    // Cleared because recording is destroyed before the view.
    view.setGlimmetDelegate(nullptr);
}

TEST(WindowWasherView, ShowLadderFlipsTheSettingAndTheModel) {
    HostFixture fixture;
    auto model = std::make_unique<WindowWasherModel>();
    WindowWasherModel* washer = model.get();
    auto host = GlimmetWindowController::make(std::move(model),
                                              std::make_unique<WindowWasherView>(std::make_unique<PlaceholderWindowWasherRenderer>()),
                                              std::string("washer"), 0, fixture.environment);
    // With no stored value the setting reads as on. The first toggle writes the key and turns the
    // model's ladder off.
    EXPECT_TRUE(fixture.environment.settings().washerShowLadderEnabled()) << "absent is on";
    WindowWasherView::toggleShowLadder(*host);
    EXPECT_FALSE(fixture.environment.settings().washerShowLadderEnabled());
    EXPECT_TRUE(fixture.defaults.object("desktopglimmets.settings.washer.showLadderEnabled").has_value());
    EXPECT_FALSE(washer->isLadderEnabled());
    WindowWasherView::toggleShowLadder(*host);
    EXPECT_TRUE(washer->isLadderEnabled());
}

// A Slime with stains and a washer on one desk: the washer's seek, wipe and splash.
struct WipeDesk : HostFixture {
    // Declared first, so it is destroyed after both controllers and the seek companion that hold
    // its address.
    FakeResources resources;
    SlimeModel* slime = nullptr;
    WindowWasherModel* washer = nullptr;
    std::shared_ptr<GlimmetWindowController> slimeHost;
    std::shared_ptr<GlimmetWindowController> washerHost;
    WasherStainSeekCompanion* seek = nullptr;

    WipeDesk() {
        auto s = std::make_unique<SlimeModel>();
        slime = s.get();
        slimeHost = GlimmetWindowController::make(std::move(s), std::make_unique<SlimeView>(std::make_unique<PlaceholderSlimeRenderer>()),
                                                  std::string("slime"), 0, environment);
        // Attaches the stain companion to the slime's controller; splatAt later reaches it through
        // companion().
        SlimeStainCompanion::of(*slimeHost);
        auto w = std::make_unique<WindowWasherModel>();
        washer = w.get();
        washerHost = GlimmetWindowController::make(std::move(w),
                                                   std::make_unique<WindowWasherView>(std::make_unique<PlaceholderWindowWasherRenderer>()),
                                                   std::string("washer"), 0, environment);
        seek = &WasherStainSeekCompanion::of(*washerHost, &resources);
        // The roster lists both controllers, so the seek can find the slime's stains.
        environment.roster.allControllers = [this] {
            return std::vector<GlimmetWindowController*>{slimeHost.get(), washerHost.get()};
        };
        slimeHost->show();
        washerHost->show();
    }

    void splatAt(DesktopPoint origin) {
        slimeHost->setPanelOrigin(origin);
        // A release with zero velocity, then 10 × 0.02 = 0.2 s of falling. The frame pass records
        // the stain at the origin before the slime lands.
        slime->release({});
        for (int i = 0; i < 10; ++i) slime->step(0.02);
        slimeHost->companion<SlimeStainCompanion>()->afterFramePass(*slimeHost, origin, {104, 80});
        slime->land();
    }
};

TEST(WasherStainSeek, FloatsToTheNearestStainAt96PointsASecondThenWipesItWithASplash) {
    WipeDesk desk;
    desk.washerHost->setPanelOrigin({100, 40});
    desk.washer->land();
    // With no stains, the seek needs no realtime steps and leaves movement to the model.
    EXPECT_FALSE(desk.seek->requiresRealtimeStep(*desk.washerHost)) << "no stains";
    EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), std::nullopt) << "he steps normally";
    desk.splatAt({900, 500});
    // The washer is at (100, 40), so the stain splatted at (500, 100) is nearer than the one at
    // (900, 500).
    desk.splatAt({500, 100});
    ASSERT_EQ(desk.slime->stains().size(), 2u);
    EXPECT_TRUE(desk.seek->requiresRealtimeStep(*desk.washerHost));
    // Toward the nearer stain (the second), straight, 96 × 0.05 pt this tick.
    const auto step = desk.seek->movementOverride(*desk.washerHost, 0.05);
    ASSERT_TRUE(step);
    // The step is 96 × 0.05 = 4.8 points long. It points right because the stain lies to the
    // right, so the washer faces 1.
    EXPECT_NEAR(std::hypot(step->x, step->y), 4.8, 1e-9);
    EXPECT_GT(step->x, 0);
    EXPECT_EQ(desk.washer->facing(), 1);
    // Within reach of the stain the wipe starts: he stays still, the splash plays over the stain.
    const DesktopRect stain = desk.slime->stains()[1].frame;
    // Centres the 104-wide washer on the stain (midX - 52), 10 points past its maxY, within reach
    // of the wipe.
    desk.washerHost->setPanelOrigin({stain.midX() - 52, stain.maxY() + 10});
    EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), (DesktopPoint{}));
    EXPECT_TRUE(desk.washer->isCleaningSplat());
    EXPECT_EQ(desk.seek->pendingWipe(), stain);
    EXPECT_TRUE(desk.seek->splash().isShowing());
    EXPECT_TRUE(desk.seek->requiresRealtimeStep(*desk.washerHost));
    // The wipe takes 0.48 s; then that stain is gone, the other stays, and he drops to the floor.
    int ticks = 0;
    // The limit of 50 stops the loop if the wipe never ends.
    while (desk.washer->isCleaningSplat() && ticks < 50) {
        EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), (DesktopPoint{}));
        ++ticks;
    }
    // Nine ticks of 0.05 s give 0.45 s, short of 0.48 s; the tenth reaches 0.5 s and ends the
    // wipe.
    EXPECT_EQ(ticks, 10);
    ASSERT_EQ(desk.slime->stains().size(), 1u);
    // The first splat (id 0) remains; the wiped one was the second.
    EXPECT_EQ(desk.slime->stains()[0].id, 0);
    EXPECT_EQ(desk.slimeHost->companion<SlimeStainCompanion>()->stains().count(), 1u) << "its panel closed";
    EXPECT_EQ(desk.washer->state(), State::flying) << "left above the floor, he falls";
    EXPECT_FALSE(desk.seek->requiresRealtimeStep(*desk.washerHost)) << "not while airborne";
    EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), std::nullopt);
}

TEST(WasherStainSeek, AWasherInTheAirOrHeldNeitherSeeksNorSplashes) {
    WipeDesk desk;
    desk.splatAt({900, 500});
    // Held and then released into the air: both states get no movement override and start no
    // clean.
    desk.washer->grab();
    EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), std::nullopt);
    desk.washer->release({});
    EXPECT_EQ(desk.seek->movementOverride(*desk.washerHost, 0.05), std::nullopt);
    EXPECT_FALSE(desk.washer->beginSplatClean());
    EXPECT_FALSE(desk.seek->splash().isShowing());
    // No admission was asked, so no splash was even considered.
    EXPECT_TRUE(desk.resources.asked.empty());
}

}  // namespace
}  // namespace glimmets
