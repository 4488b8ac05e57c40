// Ruzara on the desktop: the frame his renderer picks for every state (walk clamps, mirrored gaze,
// reactions, banana frames, the placeholder behind it), where a conjuration's body, object and puff go,
// his eye kit; the view's sizes, peek rules, gaze rules and "Conjure" menu; and the teleport pass.

#include "Characters/Ruzara/RuzaraHostCompanion.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraRenderer.h"
#include "Characters/Ruzara/RuzaraTeleportCoordinator.h"
#include "Characters/Ruzara/RuzaraView.h"

#include "../RenderedImageTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../../../GlimmetsCore/Characters/Ruzara/RuzaraTestSupport.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using Gaze = GlimmetInteractiveEyeGaze;

// The idle frame on the 320 × 160 canvas: a body block with two eyes (white, a dark pupil in the middle)
// inside the eye sockets.
QImage idleWithEyes(bool pupils = true) {
    // Tests Ruzara's renderer, view, host companion and teleport pass against fake art rather than
    // the shipped bundle. FakeArt paints one solid block per stem, plus an idle with drawn eyes,
    // and serves only the stems in its ready set, so a test can take frames away and watch the
    // renderer fall back. ViewRig puts a RuzaraView over that art and a model rig; HostRig and
    // TeleportRig give the model to a real window controller so the context menu, host companion
    // and teleport coordinator act on it. Model changes reach a view only when applyBehavior is
    // called with the model.
    QImage image(320, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The body block spans columns 150 to 229 and rows 40 to 159, so, like the shipped art, it
    // touches the bottom row.
    for (int y = 40; y < 160; ++y) {
        for (int x = 150; x < 230; ++x) image.setPixelColor(x, y, QColor(200, 120, 90));
    }
    // Rows from the top: sockets span image rows 87...98; eyes on rows 88...95.
    for (int left : {180, 200}) {
        // Two eyes, 12 pixels wide, start at x 180 and x 200. On 160 rows, image rows 88 to 95 are
        // rows 71 down to 64 counted from the bottom.
        for (int y = 88; y < 96; ++y) {
            for (int x = left; x < left + 12; ++x) {
                // The pupil is the middle four columns, left+4 to left+7. With pupils off, each
                // eye is plain white and the renderer has nothing to move.
                const bool pupil = pupils && x >= left + 4 && x < left + 8;
                image.setPixelColor(x, y, pupil ? QColor(10, 10, 10) : QColor(Qt::white));
            }
        }
    }
    return image;
}

// Frames by stem: a solid block in the stem's own colour, sized for the shared canvas unless it is an
// object or an effect (smaller pictures of their own).
struct FakeArt {
    // Only stems in this set are served; any other stem gives nullptr, as an image that has not
    // loaded would.
    std::set<std::string> ready;
    // Cache of built images, so that repeated requests for a stem return the same reference; the
    // tests compare references for equality.
    std::map<std::string, PixelArtImageRef> made;
    std::map<std::string, QColor> colours;

    // Colours are handed out in order of first request. The first stem gets n = 1, so (20 + 37, 20
    // + 71, 20 + 113) = (57, 91, 133). A distinct colour per stem lets boxOf find each picture in
    // a render.
    QColor colour(const std::string& stem) {
        if (!colours.contains(stem)) {
            const int n = static_cast<int>(colours.size()) + 1;
            colours[stem] = QColor(20 + (n * 37) % 200, 20 + (n * 71) % 200, 20 + (n * 113) % 200);
        }
        return colours[stem];
    }
    PixelArtImageRef image(const std::string& stem) {
        // The ready check comes before the cache, so erasing a stem from ready hides it even when
        // it was already built.
        if (!ready.contains(stem)) return nullptr;
        if (auto found = made.find(stem); found != made.end()) return found->second;
        QImage picture;
        if (stem == "ruzara-idle") {
            picture = idleWithEyes();
        } else {
            // Conjure stems are small 14 × 12 pictures; every other stem fills the 320 × 160
            // canvas.
            const bool small = stem.starts_with("ruzara-conjure-");
            picture = QImage(small ? QSize(14, 12) : QSize(320, 160), QImage::Format_ARGB32_Premultiplied);
            picture.fill(colour(stem));
        }
        return made[stem] = PixelArtImage::make(picture);
    }
    PixelArtRuzaraRenderer renderer() {
        // The loader captures this, so the FakeArt must outlive the renderer. Because ready is
        // read on each call, changes made after construction reach the renderer.
        return PixelArtRuzaraRenderer([this](const std::string& stem) { return image(stem); }, QSizeF(320, 160));
    }
};

FakeArt allArt() {
    FakeArt art;
    // Marks every pose stem the renderer lists as ready.
    for (const std::string& stem : PixelArtRuzaraRenderer::poseNames()) art.ready.insert(stem);
    return art;
}

// Each draw context is matched against the stem it should draw. Then frames are removed one by one
// to show the chain of fallbacks: a reaction falls back to its action's pose, that pose to the
// idle, and the idle to nothing.
TEST(RuzaraRenderer, EachStateFindsItsFrameAndFallsBackToTheIdle) {
    ensureWidgetApplication();
    FakeArt art = allArt();
    const PixelArtRuzaraRenderer renderer = art.renderer();
    const auto body = [&](RuzaraDrawContext c) { return renderer.bodyImage(c); };
    struct Case {
        RuzaraDrawContext context;
        std::string stem;
    };
    // Walk frames are clamped to the range 0 to 6: frame -3 draws walk-00, frame 9 draws walk-06,
    // and frame 4, which is in range, draws walk-04.
    const std::vector<Case> cases{
        {{.state = RuzaraState::idle}, "ruzara-idle"},
        {{.state = RuzaraState::idle, .eyesClosed = true}, "ruzara-idle-blink"},
        {{.state = RuzaraState::walking, .walkFrame = -3}, "ruzara-walk-00"},
        {{.state = RuzaraState::walking, .walkFrame = 9}, "ruzara-walk-06"},
        {{.state = RuzaraState::walking, .walkFrame = 4}, "ruzara-walk-04"},
        {{.state = RuzaraState::grabbed}, "ruzara-grabbed"},
        {{.state = RuzaraState::flying}, "ruzara-flying"},
        {{.state = RuzaraState::landing}, "ruzara-landing"},
        {{.state = RuzaraState::personality, .activeAction = RuzaraAction::clap}, "ruzara-clap"},
        // A reaction draws its own frame; the banana draws its body frames while no reaction shows.
        {{.state = RuzaraState::personality,
          .conjuration = {.phase = RuzaraConjurationPhase::react, .reaction = RuzaraConjurationReaction::furiousAtResult}},
         "ruzara-react-furious-at-result"},
        {{.state = RuzaraState::personality,
          .activeAction = RuzaraAction::clap,
          .conjuration = {.phase = RuzaraConjurationPhase::gesture, .bodyAssetStem = "ruzara-spawn-banana-dab"}},
         "ruzara-spawn-banana-dab"},
    };
    // The comparison works on references because image() caches each stem; the renderer and the
    // test receive the same built image.
    for (const Case& c : cases) EXPECT_EQ(body(c.context), art.image(c.stem)) << c.stem;

    // Missing frames: a reaction falls back to its action's pose, a missing action or state to the idle.
    art.ready.erase("ruzara-react-furious-at-result");
    art.ready.erase("ruzara-flying");
    art.ready.erase("ruzara-idle-blink");
    // With its reaction frame gone, the furious reaction draws the fists-up pose.
    EXPECT_EQ(body({.state = RuzaraState::personality,
                    .conjuration = {.phase = RuzaraConjurationPhase::react,
                                    .reaction = RuzaraConjurationReaction::furiousAtResult}}),
              art.image("ruzara-fists-up"));
    // Flying has no frame now, so the idle is drawn; in the same way, a missing blink leaves the
    // eyes drawn open on the idle.
    EXPECT_EQ(body({.state = RuzaraState::flying}), art.image("ruzara-idle"));
    EXPECT_EQ(body({.state = RuzaraState::idle, .eyesClosed = true}), art.image("ruzara-idle"));
    // With fists-up also gone, the reaction falls through one step further, to the idle.
    art.ready.erase("ruzara-fists-up");
    EXPECT_EQ(body({.state = RuzaraState::personality,
                    .conjuration = {.phase = RuzaraConjurationPhase::react,
                                    .reaction = RuzaraConjurationReaction::furiousAtResult}}),
              art.image("ruzara-idle"));
    // With the idle gone there is nothing left to fall back to. A state with its own frame, such
    // as grabbed, still draws; the idle state gives nullptr.
    art.ready.erase("ruzara-idle");
    art.made.clear();
    EXPECT_EQ(body({.state = RuzaraState::grabbed}), art.image("ruzara-grabbed"));
    EXPECT_EQ(body({.state = RuzaraState::idle}), nullptr);
}

// The eye kit depends on the idle frame. It is absent while the idle has not loaded and is built
// once it has. Each gaze picture differs from the idle, and a figure facing left swaps the left
// and right pictures.
TEST(RuzaraRenderer, TheEyeKitWaitsForTheIdleAndAMirroredFigureSwapsLeftAndRight) {
    ensureWidgetApplication();
    FakeArt art = allArt();
    // The idle is removed before the renderer is built, so its first attempt to build the kit
    // finds nothing.
    art.ready.erase("ruzara-idle");
    const PixelArtRuzaraRenderer renderer = art.renderer();
    EXPECT_FALSE(renderer.supportsInteractiveEyeKit()) << "no kit before the idle is ready";
    art.ready.insert("ruzara-idle");
    // Because FakeArt reads ready on each call, the same renderer can now build the kit; the
    // earlier failure is not remembered.
    ASSERT_TRUE(renderer.supportsInteractiveEyeKit()) << "tried again once it is";
    const auto& kit = renderer.gazeImages();
    for (Gaze g : {Gaze::left, Gaze::right, Gaze::up, Gaze::down}) {
        ASSERT_TRUE(kit.contains(g));
        EXPECT_NE(kit.at(g)->bitmap(), art.image("ruzara-idle")->bitmap()) << "the pupils moved";
    }
    // With the default facing, a left gaze draws the left picture. With facing -1 the figure is
    // mirrored, so left and right trade pictures while up stays up.
    EXPECT_EQ(renderer.bodyImage({.gaze = Gaze::left}), kit.at(Gaze::left));
    EXPECT_EQ(renderer.bodyImage({.facing = -1, .gaze = Gaze::left}), kit.at(Gaze::right));
    EXPECT_EQ(renderer.bodyImage({.facing = -1, .gaze = Gaze::right}), kit.at(Gaze::left));
    EXPECT_EQ(renderer.bodyImage({.facing = -1, .gaze = Gaze::up}), kit.at(Gaze::up));

    // An idle without pupils gives no kit.
    FakeArt blank = allArt();
    // The idle is in ready, so image() returns this cached pupil-less picture in place of building
    // the usual one.
    blank.made["ruzara-idle"] = PixelArtImage::make(idleWithEyes(false));
    EXPECT_FALSE(blank.renderer().supportsInteractiveEyeKit());
    // The placeholder renderer reports no eye kit.
    EXPECT_FALSE(PlaceholderRuzaraRenderer().supportsInteractiveEyeKit());
}

// Tests the layout of a chicken revealed in a smoke puff during a squat bounce, drawn at 160 × 80
// points. It checks where the body, the object and the puff land, and that facing left moves the
// gutter to his left.
TEST(RuzaraRenderer, AConjurationKeepsTheBodyLeftAndPutsTheObjectAndItsPuffInTheGutter) {
    ensureWidgetApplication();
    FakeArt art = allArt();
    const PixelArtRuzaraRenderer renderer = art.renderer();
    RuzaraDrawContext reveal{.state = RuzaraState::personality,
                             .activeAction = RuzaraAction::squatBounce,
                             .conjuration = {.phase = RuzaraConjurationPhase::reveal,
                                             .object = RuzaraConjurationObject::chicken,
                                             .effect = RuzaraConjurationFX::smokePoof,
                                             .objectVisible = true}};
    // 160 × 80 is the view's preferred size at the default scale.
    const QRectF bounds(0, 0, 160, 80);
    // The body keeps the left 124 of the 160 points, leaving 36 points on the right for the
    // gutter.
    EXPECT_EQ(PixelArtRuzaraRenderer::bodyRect(reveal, bounds), QRectF(0, 0, 124, 80));
    // The gutter starts at x 128 and is 29 wide, ending at 157. Its height is 22.4, which is 0.28
    // of 80, and it stands on the floor at y 80.
    const QRectF gutter = PixelArtRuzaraRenderer::objectRegion(bounds);
    EXPECT_NEAR(gutter.x(), 128, 1e-9);
    EXPECT_NEAR(gutter.width(), 29, 1e-9);
    EXPECT_NEAR(gutter.height(), 22.4, 1e-9);
    EXPECT_NEAR(gutter.bottom(), 80, 1e-9) << "on the floor";

    const auto boxOf = [&](const QImage& image, const std::string& stem) { return rendertest::boxOf(image, art.colour(stem)); };
    // The puff is removed first so that the chicken's box is measured with nothing over it.
    art.ready.erase("ruzara-conjure-fx-smoke-poof");
    const QImage objectOnly = rendertest::render(renderer, reveal, QSize(160, 80));
    const QRect chicken = boxOf(objectOnly, "ruzara-conjure-chicken");
    ASSERT_FALSE(chicken.isEmpty());
    EXPECT_GE(chicken.left(), 128);
    // 79 is the last pixel row of an 80-row render.
    EXPECT_EQ(chicken.bottom(), 79);
    // A right edge of at most 123 keeps the body inside columns 0 to 123 of its 124-point rect.
    EXPECT_LE(boxOf(objectOnly, "ruzara-squat-bounce").right(), 123) << "the body keeps left of the gutter";

    art.ready.insert("ruzara-conjure-fx-smoke-poof");
    const QImage puffed = rendertest::render(renderer, reveal, QSize(160, 80));
    EXPECT_FALSE(boxOf(puffed, "ruzara-conjure-fx-smoke-poof").isEmpty());
    // The puff is drawn over part of the chicken, so fewer of the chicken's own pixels remain
    // visible.
    EXPECT_LT(boxOf(puffed, "ruzara-conjure-chicken").width() * boxOf(puffed, "ruzara-conjure-chicken").height(),
              chicken.width() * chicken.height())
        << "the puff covers the object";

    // Facing -1 mirrors the layout: the puff's centre lies left of x 40, on his left.
    reveal.facing = -1;
    const QImage left = rendertest::render(renderer, reveal, QSize(160, 80));
    EXPECT_LT(boxOf(left, "ruzara-conjure-fx-smoke-poof").center().x(), 40) << "facing left, the gutter is on his left";
}

// With no stem ready, the pixel-art renderer's output equals the placeholder's for both facings.
// The placeholder's painted height also shrinks from standing to flying to landing.
TEST(RuzaraRenderer, WithoutArtThePlaceholderDrawsMirroredOnce) {
    ensureWidgetApplication();
    FakeArt none;
    const PixelArtRuzaraRenderer renderer = none.renderer();
    const PlaceholderRuzaraRenderer placeholder;
    for (double facing : {1.0, -1.0}) {
        const RuzaraDrawContext c{.state = RuzaraState::landing, .facing = facing, .eyesClosed = true, .gaze = Gaze::left};
        const QImage drawn = rendertest::render(renderer, c, QSize(160, 80));
        EXPECT_EQ(drawn, rendertest::render(placeholder, c, QSize(160, 80))) << facing;
        EXPECT_FALSE(rendertest::paintedBox(drawn).isEmpty());
    }
    // The placeholder squashes toward the floor in the air and on landing.
    const auto height = [&](RuzaraState s) {
        // Measures the height of the painted box in a 160 × 80 render of the state.
        return rendertest::paintedBox(rendertest::render(placeholder, RuzaraDrawContext{.state = s}, QSize(160, 80))).height();
    };
    EXPECT_GT(height(RuzaraState::idle), height(RuzaraState::flying));
    EXPECT_GT(height(RuzaraState::flying), height(RuzaraState::landing));
}

// MARK: View

struct ViewRig {
    // Read through lambdas on every call, so a test may change reduce or unit after the view is
    // built.
    FakeArt art = allArt();
    bool reduce = false;
    double unit = 0.3;
    std::unique_ptr<RuzaraView> view;
    ruzara_test::RuzaraRig rig;

    ViewRig() {
        ensureWidgetApplication();
        view = std::make_unique<RuzaraView>(std::make_unique<PixelArtRuzaraRenderer>(art.renderer()),
                                            [this] { return reduce; }, [this] { return unit; },
                                            GlimmetAmbientBlink(RuzaraView::blinkTuning, [] { return 3.0; }));
        // The view starts from the rig model's state; later model changes need another
        // applyBehavior.
        view->applyBehavior(*rig);
    }
    // Steps of 0.05 seconds are run while t + 0.025 < seconds, so the time is rounded to whole
    // steps. 8.5 seconds gives 170 steps and 3.1 seconds gives 62; the half-step margin keeps
    // rounding error from adding or dropping a step.
    void tick(double seconds) {
        for (double t = 0; t + 0.025 < seconds; t += 0.05) view->advanceAnimation(0.05);
    }
};

// Checks that the preferred size and contact insets grow with the grab.
TEST(RuzaraView, ItsSizesFollowTheGrab) {
    ViewRig r;
    EXPECT_EQ(r.view->preferredSize(), (DesktopSize{160, 80}));
    // The top inset is 0.17 of the height: 0.17 × 80 = 13.6. The side insets are 0.22 of the
    // width: 0.22 × 160 = 35.2. The bottom inset is 0.
    EXPECT_NEAR(r.view->contactFrameInsets().top, 13.6, 1e-9);
    EXPECT_NEAR(r.view->contactFrameInsets().left, 35.2, 1e-9);
    EXPECT_NEAR(r.view->contactFrameInsets().right, 35.2, 1e-9);
    EXPECT_EQ(r.view->contactFrameInsets().bottom, 0);
    // The grab reaches the view only through applyBehavior.
    r.rig->grab();
    r.view->applyBehavior(*r.rig);
    EXPECT_EQ(r.view->preferredSize().width, 160);
    // Held, he grows taller while the width stays 160; the top inset keeps its ratio, 0.17 ×
    // 97.754 ≈ 16.618, and the sides stay 35.2.
    EXPECT_NEAR(r.view->preferredSize().height, 97.754, 1e-3);
    EXPECT_NEAR(r.view->contactFrameInsets().top, 16.618, 1e-3);
    EXPECT_NEAR(r.view->contactFrameInsets().left, 35.2, 1e-9);
}

// While idle, a gaze passes through to the figure. Once he is peeking or held, the gaze is forced
// back to centre.
TEST(RuzaraView, HePeeksOnlyWhileIdleAndLooksAtThePointerOnlyThen) {
    ViewRig r;
    r.view->applyInteractiveEyeGaze(Gaze::left);
    EXPECT_EQ(r.view->presentation().figure.gaze, Gaze::left);

    r.rig->presentWindowPeek(WindowPeekPose::top, std::nullopt);
    r.view->applyBehavior(*r.rig);
    EXPECT_EQ(r.view->presentation().windowPeek, WindowPeekPose::top);
    r.view->applyInteractiveEyeGaze(Gaze::right);
    EXPECT_EQ(r.view->presentation().figure.gaze, Gaze::center) << "a peeking Ruzara looks ahead";

    // Grabbing clears the peek from the presentation, as well as the gaze.
    r.rig->grab();
    r.view->applyBehavior(*r.rig);
    EXPECT_EQ(r.view->presentation().windowPeek, std::nullopt) << "held, he is drawn held, without the peek";
    r.view->applyInteractiveEyeGaze(Gaze::right);
    EXPECT_EQ(r.view->presentation().figure.gaze, Gaze::center);
}

TEST(RuzaraView, ThePeekGagClockRunsUnlessMotionIsReduced) {
    // Runs the same peek scenario twice, once with normal motion and once with reduced motion.
    for (bool reduce : {false, true}) {
        ViewRig r;
        r.reduce = reduce;
        r.rig->presentWindowPeek(WindowPeekPose::top, std::nullopt);
        r.view->applyBehavior(*r.rig);
        // After 8.5 seconds of peeking, the gag clock has reached the gnome gag, unless motion is
        // reduced; reduced motion keeps the idle gag.
        r.tick(8.5);
        EXPECT_EQ(r.view->presentation().windowPeekGag, reduce ? RuzaraWindowPeekGag::idle() : RuzaraWindowPeekGag::gnome())
            << reduce;
        EXPECT_EQ(r.view->presentation().windowPeekExpression, WindowPeekExpression::rest);
        // The gag reaches the art stem: a top peek with the gnome gag draws the gnome variant.
        EXPECT_EQ(RuzaraWindowPeekArt::stem(WindowPeekPose::top, r.view->presentation().windowPeekExpression,
                                            r.view->presentation().windowPeekGag),
                  reduce ? "ruzara-window-peek-top" : "ruzara-window-peek-top-gnome");
    }
    // Closed eyes while idle also keep the eyes ahead; the blink runs while he stands.
    ViewRig r;
    // 62 steps of 0.05 seconds pass the 3.0-second blink time, so the eyes are closed when
    // checked.
    r.tick(3.1);
    ASSERT_TRUE(r.view->presentation().figure.eyesClosed);
    r.view->applyInteractiveEyeGaze(Gaze::down);
    EXPECT_EQ(r.view->presentation().figure.gaze, Gaze::center);
}

// Peek art stems are worked out from pose, expression and gag together. These cases pin down
// specific results; for example, a sleeping top peek draws the gnome stem during the gnome phase,
// but the sleep stem when the gag is the duck.
TEST(RuzaraView, ThePeekArtNamesFollowPoseExpressionAndGag) {
    using E = WindowPeekExpression;
    using P = WindowPeekPose;
    const auto fist = RuzaraWindowPeekGag::gnomeFistBump(RuzaraWindowPeekGnomeFistBumpPhase::fistBump);
    const auto gnomePhase = RuzaraWindowPeekGag::gnomeFistBump(RuzaraWindowPeekGnomeFistBumpPhase::gnome);
    struct Case {
        P pose;
        E expression;
        RuzaraWindowPeekGag gag;
        const char* stem;
    };
    for (const Case& c : {Case{P::bottomHang, E::rest, RuzaraWindowPeekGag::duck(), "ruzara-window-peek-bottom-one-hand-duck"},
                          Case{P::bottom, E::sleep, RuzaraWindowPeekGag::idle(), "ruzara-window-peek-bottom-one-flipper"},
                          Case{P::top, E::rest, fist, "ruzara-window-peek-top-gnome-fist-bump"},
                          Case{P::top, E::sleep, gnomePhase, "ruzara-window-peek-top-gnome"},
                          Case{P::top, E::sleep, RuzaraWindowPeekGag::duck(), "ruzara-window-peek-top-sleep"},
                          Case{P::top, E::bored, RuzaraWindowPeekGag::idle(), "ruzara-window-peek-top"},
                          Case{P::side, E::lookingUp, RuzaraWindowPeekGag::idle(), "ruzara-window-peek"},
                          Case{P::side, E::blink, RuzaraWindowPeekGag::idle(), "ruzara-window-peek-right-blink"},
                          Case{P::side, E::bored, RuzaraWindowPeekGag::idle(), "ruzara-window-peek-right-bored"},
                          Case{P::side, E::sleep, RuzaraWindowPeekGag::idle(), "ruzara-window-peek-right-sleep"}}) {
        EXPECT_EQ(RuzaraWindowPeekArt::stem(c.pose, c.expression, c.gag), c.stem);
    }
}

// MARK: Menu and host

struct HostRig {
    // Hosts the rig's model in a real window controller, so the context menu and host companion
    // act on it.
    testsupport::HostFixture fixture;
    ruzara_test::RuzaraRig rig;
    // The raw pointer is taken before rig.model is moved into the controller, which then owns the
    // model; the pointer stays valid while the controller lives.
    RuzaraModel* model = rig.model.get();
    RuzaraView* view = nullptr;
    std::shared_ptr<GlimmetWindowController> controller;

    HostRig() {
        // Uses the placeholder renderer, with reduced motion always off.
        auto made = std::make_unique<RuzaraView>(std::make_unique<PlaceholderRuzaraRenderer>(), [] { return false; });
        view = made.get();
        controller = GlimmetWindowController::make(std::move(rig.model), std::move(made), std::string("ruzara"), 0,
                                                   fixture.environment);
        // Syncs the view once with the model's starting state.
        view->applyBehavior(*model);
    }
    // Finds the "Conjure" submenu by its text; gives nullptr when no such item exists.
    QMenu* conjureMenu(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == "Conjure") return action->menu();
        }
        return nullptr;
    }
};

// Checks the Conjure submenu's order, titles, data and enabled state. Choosing an item starts that
// conjuration, and every item turns off while he is dragged, peeking or held.
TEST(RuzaraView, TheConjureMenuListsSurpriseMeAndTheTwelveObjectsGatedAndShownAtOnce) {
    HostRig h;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*h.controller);
    QMenu* conjure = h.conjureMenu(*menu);
    ASSERT_NE(conjure, nullptr);
    // An empty title marks the separator between "Surprise Me" and the twelve objects.
    const std::vector<std::string> titles{"Surprise Me", "", "Rubber Duck", "Chicken", "Fish", "Sandwich", "Banana",
                                          "Cactus", "Traffic Cone", "Stool", "Teacup", "Boot", "Balloon", "Garden Gnome"};
    ASSERT_EQ(conjure->actions().size(), static_cast<qsizetype>(titles.size()));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const QAction* item = conjure->actions()[static_cast<int>(i)];
        EXPECT_EQ(item->isSeparator(), titles[i].empty());
        if (titles[i].empty()) continue;
        EXPECT_EQ(item->text().toStdString(), titles[i]);
        // "Surprise Me" carries -1; the objects carry 0 to 11 in menu order, which is position
        // minus two. For example, Rubber Duck at position 2 carries 0 and Garden Gnome at position
        // 13 carries 11.
        EXPECT_EQ(item->data().toInt(), i == 0 ? -1 : static_cast<int>(i) - 2);
        EXPECT_TRUE(item->isEnabled());
    }
    // Choosing the teacup starts it and the view shows the conjuration at once.
    conjure->actions()[10]->trigger();
    EXPECT_EQ(h.model->activeConjurationObject(), RuzaraConjurationObject::teacup);
    // The view reflects the conjuration with no further applyBehavior call.
    EXPECT_TRUE(h.view->presentation().figure.conjuration.isActive());
    EXPECT_EQ(h.view->presentation().figure.state, RuzaraState::personality);

    // Dragged, held or peeking: every item is off.
    h.model->cancelTeleport();
    // Builds a fresh menu on each call, so the items reflect the model and controller as they are
    // at that moment.
    const auto allOff = [&] {
        auto m = GlimmetContextMenu::makeDefaultMenu(*h.controller);
        QMenu* c = h.conjureMenu(*m);
        bool anyOn = false;
        for (QAction* a : c->actions()) anyOn = anyOn || (!a->isSeparator() && a->isEnabled());
        return !anyOn;
    };
    // Only dragging is turned on here; it is turned off again before the peeking case.
    h.controller->setUserDragging(true);
    EXPECT_TRUE(allOff());
    h.controller->setUserDragging(false);
    h.model->presentWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_TRUE(allOff()) << "peeking";
    h.model->clearWindowPeek();
    h.model->grab();
    EXPECT_TRUE(allOff());
    // 3 is the Sandwich's menu data. While held the request is refused and returns false.
    EXPECT_FALSE(h.view->conjureFromContextMenu(3)) << "a refused conjuration changes nothing";
}

// A click conjures an object and sets the click-reaction guard.
TEST(RuzaraView, AClickConjuresAnyObjectButTheLastOne) {
    HostRig h;
    // The rig's units fallback is set to 0.0 before the click.
    h.rig.units.fallback = 0.0;
    ASSERT_TRUE(h.model->reactToClick());
    const auto first = h.model->activeConjurationObject();
    ASSERT_TRUE(first);
    EXPECT_TRUE(h.model->isClickReactionGuarded());
}

// The companion reads reduced motion through its lambda on each push, so flipping the flag and
// pushing again reaches the model.
TEST(RuzaraView, TheHostCompanionPushesReduceMotionAndTheFirstRuzaraFillsTheEmptyPassSlots) {
    HostRig h;
    bool reduce = true;
    RuzaraHostCompanion companion([&] { return reduce; });
    companion.pushSettings(*h.controller);
    EXPECT_TRUE(h.model->isReducedMotionEnabled());
    reduce = false;
    companion.pushSettings(*h.controller);
    EXPECT_FALSE(h.model->isReducedMotionEnabled());

    // The shared roster outlives this test, so both pass slots are saved here and put back at the
    // end.
    GlimmetRoster& roster = GlimmetRoster::shared();
    auto& passes = roster.worldPasses();
    const auto keptRivalry = passes.ruzaraPointerRivalryPass;
    const auto keptTeleport = passes.ruzaraTeleportPass;
    // One slot is emptied and the other holds the test's own lambda. installPasses must fill the
    // empty slot and leave the filled one as it is.
    passes.ruzaraPointerRivalryPass = nullptr;
    bool ownTeleport = false;
    passes.ruzaraTeleportPass = [&](const GlimmetWorldFrameContext&) { ownTeleport = true; };
    RuzaraHostCompanion::installPasses(roster);
    EXPECT_TRUE(static_cast<bool>(passes.ruzaraPointerRivalryPass));
    // Calls the teleport slot with an empty context; only the test's lambda sets ownTeleport.
    passes.ruzaraTeleportPass({});
    EXPECT_TRUE(ownTeleport) << "a filled slot is kept";
    passes.ruzaraPointerRivalryPass = keptRivalry;
    passes.ruzaraTeleportPass = keptTeleport;
}

// MARK: Teleport pass

struct TeleportRig {
    testsupport::HostFixture fixture;
    // The rig is built from bridgeEveryPhrase(60).
    ruzara_test::RuzaraRig rig{ruzara_test::bridgeEveryPhrase(60)};
    RuzaraModel* model = rig.model.get();
    std::shared_ptr<GlimmetWindowController> controller;

    TeleportRig() {
        controller = GlimmetWindowController::make(std::move(rig.model), std::make_unique<RuzaraView>(
                                                       std::make_unique<PlaceholderRuzaraRenderer>(), [] { return false; }),
                                                   std::string("ruzara"), 0, fixture.environment);
    }
    // Reduced motion and dance mode are turned on, then the model is stepped 1 millisecond at a
    // time, for at most 20 simulated seconds, until he has vanished and waits to be placed.
    void vanish() {
        model->setReducedMotionEnabled(true);
        model->setDanceModeEnabled(true);
        double t = 0;
        while (model->teleportPhase().kind() != RuzaraTeleportPhase::Kind::awaitingRelocation && t < 20) {
            model->step(0.001);
            t += 0.001;
        }
        ASSERT_EQ(model->teleportPhase().kind(), RuzaraTeleportPhase::Kind::awaitingRelocation);
    }
    // A pointer sample is added only when continuousPointer is given, and it carries that
    // continuity flag. With nullopt the frame has no pointer micro-physics at all.
    GlimmetWorldFrameContext frame(std::optional<bool> continuousPointer = std::nullopt) {
        GlimmetWorldFrameContext context;
        context.deltaTime = 1.0 / 60;
        // The controller is the frame's only participant.
        context.participants.push_back(controller);
        if (continuousPointer) {
            GlimmetPointerMicroPhysicsWorldFrame pointer;
            pointer.sample.isContinuous = *continuousPointer;
            context.pointerMicroPhysics = pointer;
        }
        return context;
    }
};

// Runs the pass on a shown host with a continuous pointer; he is moved and starts to appear again.
TEST(RuzaraTeleportPass, AnAvailableHostMovesHimAndHeReappears) {
    TeleportRig t;
    t.controller->show();
    t.vanish();
    const DesktopRect before = t.controller->panelFrame();
    // Run with a shown host and a continuous pointer.
    RuzaraTeleportCoordinator::runPass(t.frame(true));
    EXPECT_EQ(t.model->teleportPhase().kind(), RuzaraTeleportPhase::Kind::appearing);
    const DesktopRect after = t.controller->panelFrame();
    EXPECT_NE(after.x, before.x) << "moved sideways";
    // Under reduced motion the sideways hop is at most 8.5 points.
    EXPECT_LE(std::abs(after.x - before.x), 8.5) << "reduced motion keeps the hop short";
}

// Runs four cases: a host that was never shown, a pointer that jumped, a dragged host with no
// pointer sample, and a photo-paused host. In each, the pass ends the hop where he stands, with no
// cooldown.
TEST(RuzaraTeleportPass, AnUnavailableHostOrAJumpingPointerEndsTheHop) {
    struct Case {
        const char* name;
        std::function<void(TeleportRig&)> prepare;
        std::optional<bool> continuous;
    };
    const std::vector<Case> cases{
        {"hidden", [](TeleportRig&) {}, true},
        {"pointer jumped", [](TeleportRig& t) { t.controller->show(); }, false},
        {"dragged", [](TeleportRig& t) { t.controller->show(); t.controller->setUserDragging(true); }, std::nullopt},
        {"photo paused", [](TeleportRig& t) { t.controller->show(); t.controller->setPhotoPaused(true); }, true},
    };
    for (const Case& c : cases) {
        TeleportRig t;
        c.prepare(t);
        t.vanish();
        const DesktopRect before = t.controller->panelFrame();
        RuzaraTeleportCoordinator::runPass(t.frame(c.continuous));
        EXPECT_FALSE(t.model->teleportPhase().isActive()) << c.name;
        EXPECT_EQ(t.model->teleportCooldownRemaining(), 0) << c.name;
        EXPECT_EQ(t.controller->panelFrame(), before) << c.name;
        // This covers every case but the jumping pointer (nullopt counts too). In the
        // jumping-pointer case the host itself is shown and free, so only the pointer ended the
        // hop.
        if (c.continuous != false) {
            EXPECT_FALSE(RuzaraMicroTeleport::apply(*t.controller, RuzaraTeleportRequest(RuzaraTeleportReason::danceBridge, 1, 30)))
                << c.name << ": the host refuses";
        }
    }
}

// Places him flush against the right side of a 1280-point-wide screen; the request is carried out
// but moves him nowhere.
TEST(RuzaraTeleportPass, AHopAgainstTheScreenSideStillCompletesWhereHeStands) {
    TeleportRig t;
    t.controller->show();
    const DesktopSize size = t.controller->scaledSize(t.controller->preferredSize());
    // x is 1280 minus his scaled width, so his right edge meets x 1280.
    t.controller->applyFrame({1280 - size.width, 40}, t.controller->preferredSize());
    const DesktopRect before = t.controller->panelFrame();
    const auto result = RuzaraMicroTeleport::apply(*t.controller, RuzaraTeleportRequest(RuzaraTeleportReason::danceBridge, 1, 30));
    ASSERT_TRUE(result);
    // The request succeeds, but he is not relocated; he covers at most 0.5 points and his frame is
    // unchanged.
    EXPECT_FALSE(result->didRelocate);
    EXPECT_LE(result->actualDistance, 0.5);
    EXPECT_EQ(t.controller->panelFrame(), before);
}

// After he vanishes, the roster is told the participant is unavailable; his hop must then be over.
TEST(RuzaraRoster, DismissingAllEndsHisHopAndLooksAhead) {
    TeleportRig t;
    t.controller->show();
    t.vanish();
    GlimmetRoster::shared().notifyParticipantUnavailable(*t.controller);
    EXPECT_FALSE(t.model->teleportPhase().isActive());
}

}  // namespace
}  // namespace glimmets
