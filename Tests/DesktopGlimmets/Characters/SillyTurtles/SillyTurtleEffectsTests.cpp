/*
 * Checks the overlay effects that accompany Duvived's UFO beam and Didida's T-rex reveal.
 * TurtleDesk hosts a model with a BlockView, attaches the effect companion built from the
 * fixture's screens and a FakeResources, then places and shows the controller. Tests step the
 * model and call syncViewFromBehavior, after which the companion shows or hides its overlay panel.
 * FakeResources answers each admission request from a script and counts overlay leases, so tests
 * can check how often admission is asked and that the lease is freed when the effect ends. The
 * view tests render into transparent images and probe single pixels.
 */
#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DididaTrexEffect.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedUFOEffect.h"
#include "Characters/SillyTurtles/DuvivedUFOEffectLayout.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Outcome = GlimmetRuntimeAdmissionOutcome;
using Kind = GlimmetRuntimeResourceKind;

// Answers admission from a script (admit once the script runs out) and counts leases on a ledger of
// its own.
struct FakeResources final : GlimmetOverlayResources {
    // Leases go to a ledger owned by this fake, so overlays() sees only the leases this test's
    // companion took.
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(true);
    // Outcomes are handed out front first; once the queue is empty, every request is admitted.
    std::deque<Outcome> answers;
    int asked = 0;

    // Every request must equal the overlay admission request. asked counts every call, scripted or
    // not.
    Outcome evaluateAdmission(const GlimmetRuntimeAdmissionRequest& request) override {
        EXPECT_EQ(request, GlimmetOverlayAdmission::request);
        ++asked;
        if (answers.empty()) return Outcome::admit;
        const Outcome next = answers.front();
        answers.pop_front();
        return next;
    }
    std::shared_ptr<GlimmetRuntimeResourceLease> acquire(Kind kind) override { return ledger->acquire(kind); }
    // The number of overlay-panel leases held right now; it returns to 0 once the effect lets go.
    std::int64_t overlays() const { return ledger->snapshot().current(Kind::vfxOverlayPanel); }
};

// The constructor runs in order: controller made with the model, companion attached, frame applied
// at (600, 40), then shown. overlay() reaches the companion's panel.
template <class Model, class Companion>
struct TurtleDesk : HostFixture {
    FakeResources resources;
    Model* model = nullptr;
    Companion* companion = nullptr;
    std::shared_ptr<GlimmetWindowController> host;

    explicit TurtleDesk(std::unique_ptr<Model> made) {
        model = made.get();
        host = GlimmetWindowController::make(std::move(made), std::make_unique<BlockView>(), std::string("turtle"), 0,
                                             environment);
        auto attached = std::make_unique<Companion>(screens, resources);
        companion = attached.get();
        host->addCompanion(std::move(attached));
        host->applyFrame({600, 40}, host->preferredSize());
        host->show();
    }
    GlimmetOverlayPanel& overlay() { return companion->effect().panel(); }
    // Advances the model in fixed 0.05 s steps, about seconds / 0.05 of them (floating-point
    // accumulation can shift the count by one). It then syncs once, so the companion sees only the
    // final state.
    void step(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) model->step(0.05);
        host->syncViewFromBehavior();
    }
};

using DuvivedDesk = TurtleDesk<DuvivedModel, DuvivedUFOEffectCompanion>;
using DididaDesk = TurtleDesk<DididaModel, DididaTrexEffectCompanion>;

// The image is filled transparent first, so anything the view leaves unpainted reads as alpha 0,
// which anyPixel relies on.
QImage rendered(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}

// Returns true at the first pixel with nonzero alpha; an empty image gives false.
bool anyPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return true;
        }
    }
    return false;
}

// Phases of the T-rex beat, stepped in the model's own time.
void stepUntil(DididaModel& model, DididaTrexPhase phase) {
    // Steps at 1/60 s for at most 2000 steps, about 33 s of model time. If the phase is not
    // reached, the ASSERT ends only this helper, and the calling test keeps running.
    for (int i = 0; i < 2000 && model.trexPhase() != phase; ++i) model.step(1.0 / 60);
    ASSERT_EQ(model.trexPhase(), phase);
}

}  // namespace

// Nothing is asked before the beam starts. Once visible, the panel lets mouse events through,
// takes its frame from the layout helper, and the view's progress matches the model's. Moving the
// controller and syncing again keep one lease and one admission. After the beam ends, the lease is
// freed and activationAttempted resets, so a later beam is asked again.
TEST(DuvivedUFOEffect, TheSaucerShowsOverDuvivedForTheWholeBeamWithOneLease) {
    DuvivedDesk desk(std::make_unique<DuvivedModel>());
    desk.host->syncViewFromBehavior();
    EXPECT_FALSE(desk.overlay().isPanelVisible());
    EXPECT_EQ(desk.resources.asked, 0) << "nothing asked outside the beam";

    ASSERT_TRUE(desk.model->startAction(DuvivedAction::ufoTractorBeam));
    desk.step(1.0);
    ASSERT_TRUE(desk.overlay().isPanelVisible());
    EXPECT_TRUE(desk.overlay().ignoresMouseEvents());
    EXPECT_EQ(desk.overlay().frame(),
              DuvivedUFOEffectLayout::panelFrame(desk.host->panelFrame(), HostFixture::laptopScreenValue().visibleFrame));
    EXPECT_EQ(desk.overlay().frame().size(), (DesktopSize{168, 180}));
    EXPECT_NEAR(desk.companion->effect().view().progress(), desk.model->actionProgress(), 1e-9);
    EXPECT_FALSE(desk.companion->effect().view().useFallbackOnly());
    EXPECT_EQ(desk.resources.overlays(), 1);

    // Following every sync and frame write, asked once.
    desk.host->applyFrame({620, 40}, desk.host->preferredSize());
    EXPECT_EQ(desk.overlay().frame().midX(), desk.host->panelFrame().midX());
    desk.step(1.0);
    EXPECT_EQ(desk.resources.asked, 1);
    EXPECT_EQ(desk.resources.overlays(), 1);

    // This brings the total to four seconds of steps since the beam started.
    desk.step(2.0);  // past 3.7 s the beam is over
    EXPECT_NE(desk.model->state(), SillyTurtleState::action);
    EXPECT_FALSE(desk.overlay().isPanelVisible());
    EXPECT_EQ(desk.resources.overlays(), 0);
    EXPECT_FALSE(desk.companion->effect().admission().activationAttempted());
}

TEST(DuvivedUFOEffect, ARefusedBeamShowsNothingUntilDismissedAndADegradedOneDrawsTheVectorSaucer) {
    // For both refusals, the script answers the refusal first and then admitDegraded. Two syncs
    // within one appearance ask only once. Starting a new beam without dismissal still shows
    // nothing, while putAway followed by show dismisses the effect. The next sync therefore asks
    // again, gets admitDegraded and draws with the fallback only.
    for (const Outcome refused : {Outcome::deferUntilNextEligibleOpportunity, Outcome::denyForNow}) {
        DuvivedDesk desk(std::make_unique<DuvivedModel>());
        desk.resources.answers = {refused, Outcome::admitDegraded};
        ASSERT_TRUE(desk.model->startAction(DuvivedAction::ufoTractorBeam));
        desk.step(0.5);
        desk.step(0.5);
        EXPECT_FALSE(desk.overlay().isPanelVisible());
        EXPECT_EQ(desk.resources.asked, 1) << "no retry within the appearance";
        EXPECT_EQ(desk.resources.overlays(), 0);

        // A second beam right after: asked again only once the effect was dismissed in between.
        ASSERT_TRUE(desk.model->startAction(DuvivedAction::ufoTractorBeam));
        desk.host->syncViewFromBehavior();
        EXPECT_FALSE(desk.overlay().isPanelVisible());
        desk.host->putAway();
        desk.host->show();
        desk.host->syncViewFromBehavior();
        EXPECT_EQ(desk.resources.asked, 2);
        ASSERT_TRUE(desk.overlay().isPanelVisible());
        EXPECT_TRUE(desk.companion->effect().view().useFallbackOnly());
        EXPECT_EQ(desk.resources.overlays(), 1);
    }
}

TEST(DuvivedUFOEffect, PutAwaySuppressionReleaseAndAnotherModelDismissTheSaucer) {
    // Starts a beam and requires the saucer to be visible before each case dismisses it.
    const auto beaming = [](DuvivedDesk& desk) {
        ASSERT_TRUE(desk.model->startAction(DuvivedAction::ufoTractorBeam));
        desk.step(0.5);
        ASSERT_TRUE(desk.overlay().isPanelVisible());
    };
    {
        DuvivedDesk desk(std::make_unique<DuvivedModel>());
        beaming(desk);
        desk.host->putAway();
        EXPECT_FALSE(desk.overlay().isPanelVisible());
        EXPECT_EQ(desk.resources.overlays(), 0);
    }
    {
        DuvivedDesk desk(std::make_unique<DuvivedModel>());
        beaming(desk);
        // After suppressInteractionPresentation, a later sync keeps the saucer hidden and holds no
        // lease.
        desk.host->suppressInteractionPresentation();
        EXPECT_FALSE(desk.overlay().isPanelVisible());
        desk.host->syncViewFromBehavior();
        EXPECT_FALSE(desk.overlay().isPanelVisible()) << "hidden while an interaction presents him";
        EXPECT_EQ(desk.resources.overlays(), 0);
    }
    {
        DuvivedDesk desk(std::make_unique<DuvivedModel>());
        beaming(desk);
        auto& resources = desk.resources;
        // resources is a member of desk and outlives desk.host, so the count can still be read
        // after the controller is released.
        desk.host.reset();
        EXPECT_EQ(resources.overlays(), 0) << "released with its host";
    }
    {
        // The fixture makes a controller whose model is not a DuvivedModel. The effect is shown by
        // calling its sync directly, and the companion's own sync against that controller then
        // hides it and frees the lease.
        HostFixture fixture;
        FakeResources resources;
        auto made = fixture.make();
        DuvivedUFOEffectCompanion companion(fixture.screens, resources);
        made.controller->show();
        companion.effect().sync(true, 0.5, made.controller->panelFrame(), made.controller->panel());
        ASSERT_TRUE(companion.effect().panel().isPanelVisible());
        companion.sync(*made.controller);
        EXPECT_FALSE(companion.effect().panel().isPanelVisible()) << "not a Duvived";
        EXPECT_EQ(resources.overlays(), 0);
    }
}

// The view is sized to the overlay's 168 by 180 and drawn with the fallback only; at progress 0
// and 1 it paints nothing. The probes use x 84, the centre column.
TEST(DuvivedUFOEffect, TheViewDrawsNothingAtTheEndsAndTheBeamAndSaucerBetween) {
    ensureWidgetApplication();
    DuvivedUFOEffectView view;
    view.resize(168, 180);
    view.setUseFallbackOnly(true);
    for (const double ends : {0.0, 1.0}) {
        view.setProgress(ends);
        EXPECT_FALSE(anyPixel(rendered(view))) << ends;
    }
    view.setProgress(0.5);
    const QImage image = rendered(view);
    // The inner beam over the outer one, just above the feet line, is green.
    const QColor beam = image.pixelColor(84, 180 - 20);
    EXPECT_GT(beam.alpha(), 0);
    EXPECT_GT(beam.green(), beam.red());
    // The hull's grey at the saucer's left end, 60 points under the top edge less its bottom inset.
    const QColor hull = image.pixelColor(84 - 40, 60 - 10);
    EXPECT_EQ(hull.alpha(), 255);
    EXPECT_NEAR(hull.redF(), 0.54, 0.02);
    EXPECT_NEAR(hull.blueF(), 0.63, 0.02);
    // Nothing over the saucer.
    EXPECT_EQ(image.pixelColor(84, 5).alpha(), 0);
}

// He faces right, so the anchor sits 96 to the right of the panel's right edge, on its top line,
// at 56 by 40. The panel appears only at surprise, in emerge mode at 200 by 220, framed from the
// anchor. At flee it switches to chase, framed from his current panel and facing, under the same
// lease and admission. Offscreen horizontal positions are allowed while the chase runs.
TEST(DididaTrexEffect, TheTrexRisesAtAVirtualDigSiteThenChasesBehindDidida) {
    DididaDesk desk(std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, [] { return 0.9; }));
    desk.model->faceToward(1);
    ASSERT_TRUE(desk.model->startAction(DididaAction::trexReveal));
    desk.host->syncViewFromBehavior();
    ASSERT_EQ(desk.model->trexPhase(), DididaTrexPhase::dig);
    const DesktopRect panel = desk.host->panelFrame();
    ASSERT_TRUE(desk.model->digSiteAnchor());
    EXPECT_EQ(*desk.model->digSiteAnchor(), (DesktopRect{panel.maxX() + 96, panel.minY(), 56, 40}));
    EXPECT_FALSE(desk.overlay().isPanelVisible()) << "nothing while he digs";

    stepUntil(*desk.model, DididaTrexPhase::surprise);
    desk.host->syncViewFromBehavior();
    ASSERT_TRUE(desk.overlay().isPanelVisible());
    const DesktopRect visible = HostFixture::laptopScreenValue().visibleFrame;
    EXPECT_EQ(desk.overlay().frame(), DididaTrexEffectLayout::emergeFrame(*desk.model->digSiteAnchor(), visible, 1));
    EXPECT_EQ(desk.overlay().frame().size(), (DesktopSize{200, 220}));
    EXPECT_EQ(desk.companion->effect().view().mode(), DididaTrexEffectMode::emerge);
    EXPECT_EQ(desk.resources.overlays(), 1);

    stepUntil(*desk.model, DididaTrexPhase::flee);
    desk.host->syncViewFromBehavior();
    ASSERT_TRUE(desk.overlay().isPanelVisible());
    EXPECT_EQ(desk.companion->effect().view().mode(), DididaTrexEffectMode::chase);
    const DesktopRect now = desk.host->panelFrame();
    EXPECT_EQ(desk.overlay().frame(), DididaTrexEffectLayout::chaseFrame(now, desk.model->facing(), visible, 1));
    EXPECT_EQ(desk.resources.asked, 1) << "emerge and chase share one appearance";
    EXPECT_EQ(desk.resources.overlays(), 1);
    EXPECT_TRUE(desk.companion->allowsOffscreenHorizontal(*desk.host));
}

TEST(DididaTrexEffect, TheChaseEndsOnceTheTrexHasLeftAndDididaComesBackAtTheOtherEdge) {
    // Runs facing each way with an explicit dig-site rect. fled is read after the flee starts, and
    // the checks key on that direction.
    for (const double facing : {1.0, -1.0}) {
        DididaDesk desk(std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, [] { return 0.9; }));
        desk.model->faceToward(facing);
        ASSERT_TRUE(desk.model->startAction(DididaAction::trexReveal, DesktopRect{700, 40, 56, 40}));
        stepUntil(*desk.model, DididaTrexPhase::flee);
        desk.host->syncViewFromBehavior();
        ASSERT_TRUE(desk.overlay().isPanelVisible());
        const double fled = desk.model->facing();
        const DesktopSize size = desk.host->panelFrame().size();

        // He is past the edge, the T-rex still on screen: the chase goes on.
        const double past = fled > 0 ? 1280 + 20 : -size.width - 20;
        desk.host->applyFrame({past, 40}, desk.host->preferredSize());
        desk.host->syncViewFromBehavior();
        EXPECT_EQ(desk.model->trexPhase(), DididaTrexPhase::flee);
        EXPECT_EQ(desk.host->panelFrame().x, past) << "no bounce at the side";

        // Beyond this second position the flee must end: the overlay is hidden and its lease
        // freed. He reappears at the opposite edge, at x 0 after running right or at 1280 minus
        // his width after running left, with y kept.
        const double gone = fled > 0 ? 1280 + 214 + 1 : -size.width - 214 - 1;
        desk.host->applyFrame({gone, 40}, desk.host->preferredSize());
        desk.host->syncViewFromBehavior();
        EXPECT_NE(desk.model->trexPhase(), DididaTrexPhase::flee);
        EXPECT_FALSE(desk.overlay().isPanelVisible());
        EXPECT_EQ(desk.resources.overlays(), 0);
        EXPECT_EQ(desk.host->panelFrame().x, fled > 0 ? 0 : 1280 - size.width) << facing;
        EXPECT_EQ(desk.host->panelFrame().y, 40);
        EXPECT_FALSE(desk.companion->allowsOffscreenHorizontal(*desk.host));
    }
}

// The single scripted deferral answers the first surprise, and flee does not ask again. Once the
// watchdog returns the phase to inactive, the next reveal's surprise finds the script empty. That
// second request is admitted and the T-rex shows.
TEST(DididaTrexEffect, ADeferredTrexStaysHiddenForThatSurpriseAndShowsOnALaterOne) {
    DididaDesk desk(std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, [] { return 0.9; }));
    desk.resources.answers = {Outcome::deferUntilNextEligibleOpportunity};
    ASSERT_TRUE(desk.model->startAction(DididaAction::trexReveal));
    stepUntil(*desk.model, DididaTrexPhase::surprise);
    desk.host->syncViewFromBehavior();
    stepUntil(*desk.model, DididaTrexPhase::flee);
    desk.host->syncViewFromBehavior();
    EXPECT_FALSE(desk.overlay().isPanelVisible());
    EXPECT_EQ(desk.resources.asked, 1);
    stepUntil(*desk.model, DididaTrexPhase::inactive);  // the watchdog ends the flee
    desk.host->syncViewFromBehavior();
    ASSERT_TRUE(desk.model->startAction(DididaAction::trexReveal));
    stepUntil(*desk.model, DididaTrexPhase::surprise);
    desk.host->syncViewFromBehavior();
    EXPECT_TRUE(desk.overlay().isPanelVisible());
    EXPECT_EQ(desk.resources.asked, 2);
}

// The view is 200 by 220, with its centre column at x 100; the probes sit 30 points to either
// side, 110 above the bottom. The third argument of set flips the drawing, moving the arm bar to
// the left. The frame name is checked for emerge with 14 as the second argument, which does not
// appear as is in the name.
TEST(DididaTrexEffect, TheViewMirrorsForALeftwardDididaAndDrawsTheSkeletonWhenDegraded) {
    ensureWidgetApplication();
    DididaTrexEffectView view;
    view.resize(200, 220);
    view.setUseFallbackOnly(true);
    EXPECT_FALSE(anyPixel(rendered(view))) << "hidden draws nothing";
    view.set(DididaTrexEffectMode::chase, 2, 1);
    const QImage right = rendered(view);
    // The arm bar reaches right of the body when he faces right, left when mirrored.
    EXPECT_GT(qAlpha(right.pixel(100 + 30, 220 - 110)), 200);
    EXPECT_EQ(qAlpha(right.pixel(100 - 30, 220 - 110)), 0);
    view.set(DididaTrexEffectMode::chase, 2, -1);
    const QImage left = rendered(view);
    EXPECT_EQ(qAlpha(left.pixel(100 + 30, 220 - 110)), 0);
    EXPECT_GT(qAlpha(left.pixel(100 - 31, 220 - 110)), 200);
    view.set(DididaTrexEffectMode::emerge, 14, 1);
    EXPECT_EQ(view.frameName(), "didida-trex-reveal-11");
}
