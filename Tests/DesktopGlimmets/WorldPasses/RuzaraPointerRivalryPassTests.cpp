// The pointer rivalry pass over real hosts: which creatures it feeds, the body frame it measures the
// pointer against, and when it has the host redraw.

#include "../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraPointerRivalryCoordinator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using P = RuzaraPointerRivalryPhase;
using R = GlimmetPointerRelation;

// A 100 × 80 design whose body leaves 20 on top, 10 on the left and 30 on the right; counts its syncs.
class InsetBodyView final : public GlimmetContentView {
public:
    // Bumped by each applyBehavior call; run() reads the difference across one pass as the number
    // of syncs.
    int applies = 0;

    DesktopSize preferredSize() const override { return {100, 80}; }
    // Read as top, left, bottom, right, as bodyCentre uses them: 10 + 30 come off the width and 20
    // + 0 off the height.
    GlimmetEdgeInsets contactFrameInsets() const override { return {20, 10, 0, 30}; }
    void applyBehavior(const GlimmetBehavior&) override { ++applies; }
};

class RuzaraPointerRivalryPass : public testing::Test {
protected:
    RuzaraPointerRivalryPass() {
        auto model = std::make_unique<RuzaraModel>(RuzaraTuning(), 1.0, nullptr, [] { return 0.99; });
        auto view = std::make_unique<InsetBodyView>();
        ruzara = model.get();
        view_ = view.get();
        // ruzara and view_ are taken before the unique pointers move into the controller, so the
        // tests can still inspect the model and count the view's syncs.
        host = GlimmetWindowController::make(std::move(model), std::move(view), std::string("ruzara"), 0,
                                             fixture.environment);
        // Twice the design size, so the insets count double.
        host->applyFrame({300, 40}, {200, 160});
        // A second host that is not a Ruzara; the pass gets it too and must leave its view alone.
        other = fixture.make("faller", 200);
    }

    // The body's centre: the panel less the insets scaled to the panel's size.
    DesktopPoint bodyCentre() const {
        // If the panel keeps the 200 × 160 frame at (300, 40) applied above: sx = sy = 2, x = 300
        // + 20 + (200 − 80) / 2 = 380 and y = 40 + (160 − 40) / 2 = 100.
        const DesktopRect panel = host->panelFrame();
        const double sx = panel.width / 100;
        const double sy = panel.height / 80;
        return {panel.x + 10 * sx + (panel.width - 40 * sx) / 2, panel.y + (panel.height - 20 * sy) / 2};
    }

    // Puts the pointer at offset from the body's centre and gives both hosts the same relation;
    // crossed lists both hosts in contactCrossings.
    GlimmetPointerMicroPhysicsWorldFrame pointerFrame(DesktopPoint offset, DesktopPoint velocity, R relation,
                                                      bool continuous = true, bool crossed = false) const {
        const DesktopPoint at = bodyCentre() + offset;
        GlimmetPointerMicroPhysicsWorldFrame frame;
        // A continuous sample gets a previous point one 60 Hz tick back along the velocity, so
        // velocity (−5000, 0) puts it about 83 to the right; a discontinuous one has none, which
        // the tests use as a jump.
        frame.sample = GlimmetPointerMicroPhysicsSample(at, continuous ? std::optional(at - velocity / 60.0) : std::nullopt,
                                                        1.0 / 60, velocity, continuous, 1);
        frame.relations[host->participantId()] = relation;
        frame.relations[other.controller->participantId()] = relation;
        if (crossed) {
            frame.contactCrossings.insert(host->participantId());
            frame.contactCrossings.insert(other.controller->participantId());
        }
        return frame;
    }

    GlimmetWorldFrameContext context(std::optional<GlimmetPointerMicroPhysicsWorldFrame> frame) const {
        // One 60 Hz step over both hosts, with the non-Ruzara listed first.
        return {1.0 / 60, {other.controller, host}, std::move(frame)};
    }

    // Runs the pass; how many times the Ruzara's view was synced.
    int run(const GlimmetWorldFrameContext& c) {
        const int before = view_->applies;
        RuzaraPointerRivalryCoordinator::runPass(c);
        return view_->applies - before;
    }

    HostFixture fixture;
    RuzaraModel* ruzara = nullptr;
    InsetBodyView* view_ = nullptr;
    std::shared_ptr<GlimmetWindowController> host;
    HostFixture::Made other;
};

TEST_F(RuzaraPointerRivalryPass, FeedsOnlyRuzarasTheFrameNames) {
    // With the panel at the design size, scaled and unscaled insets would agree and the later
    // checks could not tell them apart.
    ASSERT_NE(host->panelFrame().width, 100) << "the panel must differ from the design size";
    const int otherApplies = other.view->applies;
    struct Case {
        std::string name;
        std::function<GlimmetWorldFrameContext()> context;
    };
    const Case cases[] = {
        {"no pointer frame", [&] { return context(std::nullopt); }},
        {"no relations",
         [&] {
             auto frame = pointerFrame({40, 0}, {}, R::near);
             frame.relations.clear();
             return context(frame);
         }},
        {"not among the relations",
         [&] {
             auto frame = pointerFrame({40, 0}, {}, R::near);
             frame.relations.erase(host->participantId());
             return context(frame);
         }},
    };
    // Each case lacks a relation for the Ruzara, so the pass must neither sync its view nor move
    // its gaze off centre.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.context()), 0);
        EXPECT_EQ(ruzara->gaze(), GlimmetInteractiveEyeGaze::center);
    }
    // Only once the frame names the host does the Ruzara react: one sync and a gaze to the right
    // for a pointer 40 to his right.
    EXPECT_EQ(run(context(pointerFrame({40, 0}, {}, R::near))), 1);
    EXPECT_EQ(ruzara->gaze(), GlimmetInteractiveEyeGaze::right);
    EXPECT_EQ(other.view->applies, otherApplies) << "the falling block is no Ruzara";
}

TEST_F(RuzaraPointerRivalryPass, MeasuresThePointerFromTheScaledBody) {
    // 30 right of the scaled body's centre; the unscaled insets would put it within the dead zone.
    struct Case {
        DesktopPoint offset;
        GlimmetInteractiveEyeGaze gaze;
    };
    // Positive y counts as up: {0, 30} must give up and {0, −30} down.
    for (const Case& c : {Case{{30, 0}, GlimmetInteractiveEyeGaze::right}, Case{{0, 30}, GlimmetInteractiveEyeGaze::up},
                          Case{{-30, 0}, GlimmetInteractiveEyeGaze::left},
                          Case{{0, -30}, GlimmetInteractiveEyeGaze::down}}) {
        run(context(pointerFrame(c.offset, {}, R::near)));
        EXPECT_EQ(ruzara->gaze(), c.gaze) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(RuzaraPointerRivalryPass, SyncsOnlyWhenTheModelHasNews) {
    EXPECT_EQ(run(context(pointerFrame({40, 0}, {}, R::near))), 1);
    // At +41 the gaze is still right, so the model has nothing new and the pass skips the sync.
    EXPECT_EQ(run(context(pointerFrame({41, 0}, {}, R::near))), 0) << "nothing new to show";
    EXPECT_EQ(run(context(pointerFrame({10, 0}, {-5000, 0}, R::contact, true, false))), 1) << "closer, no swipe";
    EXPECT_EQ(ruzara->pointerRivalryPhase(), P::clear);

    // The same leftward swipe, now crossing his contact boundary, makes a hard contact that leaves
    // him dizzy.
    EXPECT_EQ(run(context(pointerFrame({-10, 0}, {-5000, 0}, R::contact, true, true))), 1);
    EXPECT_EQ(ruzara->pointerRivalryPhase(), P::hardContact);
    EXPECT_EQ(ruzara->activeAction(), RuzaraAction::dizzy);
}

TEST_F(RuzaraPointerRivalryPass, AJumpingPointerEndsARunningRivalryOnce) {
    // Discontinuous and crossed: the pointer jumped, so no rivalry starts and nothing is synced.
    EXPECT_EQ(run(context(pointerFrame({-10, 0}, {3000, 0}, R::contact, false, true))), 0)
        << "a jump through him is no swipe";
    EXPECT_EQ(ruzara->pointerRivalryPhase(), P::clear);

    // Continuous at 3000 gives a soft contact where 5000 above gave a hard one.
    run(context(pointerFrame({-10, 0}, {3000, 0}, R::contact, true, true)));
    ASSERT_EQ(ruzara->pointerRivalryPhase(), P::softContact);
    // A jump while in contact ends the rivalry: one sync back to clear, idle and a centred gaze; a
    // second jump finds nothing to end and syncs nothing.
    EXPECT_EQ(run(context(pointerFrame({-10, 0}, {}, R::contact, false))), 1);
    EXPECT_EQ(ruzara->pointerRivalryPhase(), P::clear);
    EXPECT_EQ(ruzara->state(), RuzaraState::idle);
    EXPECT_EQ(ruzara->gaze(), GlimmetInteractiveEyeGaze::center);
    EXPECT_EQ(run(context(pointerFrame({-10, 0}, {}, R::contact, false))), 0);
}

}  // namespace
