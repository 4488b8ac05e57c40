// The dino costumes' one view and renderers over their five looks: size and renderer choice, the frame
// drawn, the sway's turn, mirroring, the spring that follows the window, the eyes, and the press.

#include "Characters/DinoCostumes/DinoCostumeView.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../Walker/WalkerTestSupport.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {
namespace {

using namespace walkertest;
using testsupport::ensureWidgetApplication;
using State = WalkerState;

// Builds the view subclass that matches the costume and passes it the renderer, the blink and the
// window-origin source. The defaults are a null renderer, a blink using the walker's tuning and an
// empty origin source. It returns nullptr only for a value outside the five listed costumes.
std::unique_ptr<DinoCostumeView> viewOf(DinoCostume costume, std::unique_ptr<DinoCostumeRenderer> renderer = nullptr,
                                        GlimmetAmbientBlink blink = GlimmetAmbientBlink(WalkerView::blinkTuning),
                                        DinoCostumeView::WindowOrigin origin = {}) {
    switch (costume) {
    case DinoCostume::hatchling:
        return std::make_unique<DinoHatchlingCostumeView>(std::move(renderer), std::move(blink), std::move(origin));
    case DinoCostume::longNeck:
        return std::make_unique<DinoLongNeckCostumeView>(std::move(renderer), std::move(blink), std::move(origin));
    case DinoCostume::raptor:
        return std::make_unique<DinoRaptorCostumeView>(std::move(renderer), std::move(blink), std::move(origin));
    case DinoCostume::triceraTots:
        return std::make_unique<DinoTriceraTotsView>(std::move(renderer), std::move(blink), std::move(origin));
    case DinoCostume::rexy:
        return std::make_unique<DinoRexyView>(std::move(renderer), std::move(blink), std::move(origin));
    }
    return nullptr;
}

// Each costume model gets its own row's tuning and the same callable, which always returns 0.9.
// The models are created here and handed back for the tests to step by hand.
std::unique_ptr<DinoCostumeModel> modelOf(DinoCostume costume) {
    const auto right = [] { return 0.9; };
    switch (costume) {
    case DinoCostume::hatchling: return std::make_unique<DinoHatchlingCostumeModel>(DinoHatchlingCostumeModel::row().tuning, right);
    case DinoCostume::longNeck: return std::make_unique<DinoLongNeckCostumeModel>(DinoLongNeckCostumeModel::row().tuning, right);
    case DinoCostume::raptor: return std::make_unique<DinoRaptorCostumeModel>(DinoRaptorCostumeModel::row().tuning, right);
    case DinoCostume::triceraTots: return std::make_unique<DinoTriceraTotsModel>(DinoTriceraTotsModel::row().tuning, right);
    case DinoCostume::rexy: return std::make_unique<DinoRexyModel>(DinoRexyModel::row().tuning, right);
    }
    return nullptr;
}

std::unique_ptr<DinoCostumeRenderer> placeholder(DinoCostume costume) {
    return std::make_unique<PlaceholderDinoCostumeRenderer>(DinoCostumeLook::of(costume));
}

// The look's size is truncated to whole pixels, which sets both the canvas and the target
// rectangle in draw.
QSize sizeOf(const DinoCostumeLook& look) {
    return {static_cast<int>(look.size.width), static_cast<int>(look.size.height)};
}

// Paints one frame onto a fully transparent canvas the size of the look. The result is converted
// to plain ARGB32, so the images and colours compared below all share one unpremultiplied format.
QImage draw(const DinoCostumeRenderer& renderer, const DinoCostumeLook& look, const WalkerPresentation& presentation,
            DinoSway sway = {}) {
    QImage image(sizeOf(look), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, sway, QRectF(QPointF(0, 0), QSizeF(sizeOf(look))));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Pixels that differ between two images of one size.
int differing(const QImage& a, const QImage& b) {
    // b is read at a's coordinates, so b must be at least as large as a.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// Every frame of the look painted by the fake, each its own colour.
struct FakeFrames {
    // The fake art is filled with every stem the look asks for, and colourOf gives each stem a
    // distinct colour, so a drawn pixel shows which frame was used.
    FakeWalkerArt fake;
    std::vector<std::string> stems;
    explicit FakeFrames(const DinoCostumeLook& look) : stems(look.artStems().allStems()) { fake.addAll(stems); }
    QColor colour(const std::string& stem) const { return FakeWalkerArt::colourOf(stems, stem); }
};

TEST(DinoCostumeView, EachCostumeHasItsSizeAndPixelArtOnlyWithItsFourStateFrames) {
    ensureWidgetApplication();
    // sizes is indexed by the costume's enumerator value, so its order has to follow the
    // enumeration: hatchling, longNeck, raptor, triceraTots, rexy.
    const DesktopSize sizes[] = {{104, 120}, {104, 156}, {112, 140}, {120, 124}, {112, 136}};
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        const std::string id(look.definition().speciesID);
        SCOPED_TRACE(id);
        auto view = viewOf(look.costume, placeholder(look.costume));
        EXPECT_EQ(view->preferredSize(), sizes[static_cast<int>(look.costume)]);
        EXPECT_FALSE(view->usesUniformPixelScale());
        // The view is not resizable by the user, but it does tick animation, because the sway and
        // the blink are advanced per frame.
        EXPECT_EQ(dynamic_cast<GlimmetUserResizable*>(view.get()), nullptr);
        EXPECT_EQ(dynamic_cast<GlimmetAnimationTicking*>(view.get()), view.get());

        FakeFrames frames(look);
        // With every stem present, the pixel-art renderer is chosen.
        EXPECT_NE(dynamic_cast<PixelArtDinoCostumeRenderer*>(chooseDinoCostumeRenderer(look, frames.fake.art).get()),
                  nullptr);
        // Removing any one of the four state frames is enough to drop back to the placeholder.
        for (const char* state : {"-idle", "-grabbed", "-flying", "-landing"}) {
            FakeFrames missing(look);
            missing.fake.frames.erase(id + state);
            EXPECT_NE(dynamic_cast<PlaceholderDinoCostumeRenderer*>(
                          chooseDinoCostumeRenderer(look, missing.fake.art).get()),
                      nullptr)
                << state;
        }
        // A missing walk frame does not block pixel art, because the choice checks only the state
        // frames.
        FakeFrames noWalk(look);
        noWalk.fake.frames.erase(id + "-walk-01");
        EXPECT_NE(dynamic_cast<PixelArtDinoCostumeRenderer*>(chooseDinoCostumeRenderer(look, noWalk.fake.art).get()),
                  nullptr)
            << "walk frames are not asked";
    }
}

TEST(PixelArtDinoCostumeRenderer, DrawsTheStatesFrameClampsTheWalkFrameAndFallsBackToIdle) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        const std::string id(look.definition().speciesID);
        SCOPED_TRACE(id);
        FakeFrames frames(look);
        PixelArtDinoCostumeRenderer renderer(look, frames.fake.art);
        // A frame counts as shown when at least one drawn pixel has that stem's unique colour.
        const auto shows = [&](const WalkerPresentation& presentation, const std::string& stem) {
            return countOf(draw(renderer, look, presentation), frames.colour(stem)) > 0;
        };
        // The long neck has walk frames 00 to 05 and the others 00 to 03, so a requested frame of
        // 7 clamps to the last and −1 clamps to 00.
        const std::string last = look.costume == DinoCostume::longNeck ? "05" : "03";
        EXPECT_TRUE(shows(shown(State::walking, 1, false, 7), id + "-walk-" + last));
        EXPECT_TRUE(shows(shown(State::walking, 1, false, -1), id + "-walk-00"));
        EXPECT_TRUE(shows(shown(State::walking, 1, true, 2), id + "-walk-02")) << "eyes do not choose a walk frame";
        EXPECT_TRUE(shows(shown(State::idle, 1, true), id + "-idle-blink"));
        EXPECT_TRUE(shows(shown(State::idle), id + "-idle"));
        EXPECT_TRUE(shows(shown(State::grabbed), id + "-grabbed"));
        EXPECT_TRUE(shows(shown(State::flying), id + "-flying"));
        EXPECT_TRUE(shows(shown(State::landing), id + "-landing"));
        // Once the fake no longer has walk-02, or flying is marked not ready, the renderer draws
        // the idle frame in its place.
        frames.fake.frames.erase(id + "-walk-02");
        EXPECT_TRUE(shows(shown(State::walking, 1, false, 2), id + "-idle")) << "a missing walk frame draws idle";
        frames.fake.notReady.insert(id + "-flying");
        EXPECT_TRUE(shows(shown(State::flying), id + "-idle"));
    }
}

TEST(PixelArtDinoCostumeRenderer, TurnsAboutThePivotOnlyPastTheThresholdAndTheNeckByItsShares) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        FakeFrames frames(look);
        PixelArtDinoCostumeRenderer art(look, frames.fake.art);
        PlaceholderDinoCostumeRenderer stand(look);
        const WalkerPresentation idle = shown(State::idle);
        const QImage still = draw(art, look, idle);
        // A sway of 0.0005 lies at the threshold and leaves the image pixel-identical, while 0.3
        // visibly turns it.
        EXPECT_EQ(draw(art, look, idle, {0.0005, 0}), still) << "at the threshold nothing turns";
        const QImage turned = draw(art, look, idle, {0.3, 0});
        EXPECT_NE(turned, still);
        if (look.costume == DinoCostume::longNeck) {
            EXPECT_EQ(draw(art, look, idle, {0.2, 0.4}), draw(art, look, idle, {0.42, 0}));
            EXPECT_EQ(draw(stand, look, idle, {0.2, 0.4}), draw(stand, look, idle, {0.4, 0}));
        } else {
            EXPECT_EQ(draw(art, look, idle, {0.2, 0.4}), draw(art, look, idle, {0.2, 0}))
                << "a one-link costume has no child";
        }
    }
}

TEST(PixelArtDinoCostumeRenderer, ALeftFacingDinoIsMirroredOnceWithItsSwayAndItsStandIn) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        FakeFrames frames(look);
        PixelArtDinoCostumeRenderer art(look, frames.fake.art);
        const DinoSway sway{0.2, 0.1};
        const QImage right = draw(art, look, shown(State::walking, 1, false, 1), sway);
        // Both images use the same sway and walk frame, so facing is the only difference between
        // them.
        const QImage left = draw(art, look, shown(State::walking, -1, false, 1), sway);
        // A turned frame at a scale that is not whole is sampled pixel by pixel: its edges may round the
        // other way, but nothing like the whole figure standing elsewhere.
        const int unmirrored = differing(left, right);
        // Unmirrored, more than 400 pixels differ; once the right-facing image is flipped
        // horizontally, fewer than a fifth of that many remain, which leaves room for rounding at
        // the edges of the turned frame.
        EXPECT_GT(unmirrored, 400);
        EXPECT_LT(differing(left, right.mirrored(true, false)), unmirrored / 5);
        // Nothing decoded yet: the stand-in, mirrored as the stand-in itself mirrors.
        for (const auto& stem : frames.stems) frames.fake.notReady.insert(stem);
        PlaceholderDinoCostumeRenderer stand(look);
        const WalkerPresentation leftShut = shown(State::idle, -1, true);
        EXPECT_EQ(draw(art, look, leftShut, sway), draw(stand, look, leftShut, sway));
        EXPECT_NE(draw(stand, look, leftShut, sway), draw(stand, look, shown(State::idle, 1, true), sway));
    }
}

TEST(PlaceholderDinoCostumeRenderer, BodyAndPartInTheirHuesAndClosedEyesWhereTheCostumeHasThem) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        PlaceholderDinoCostumeRenderer stand(look);
        const QImage open = draw(stand, look, shown(State::idle));
        const QRect body = boxOf(open, look.body.fill.colour());
        // The body's bounding box starts bodyInset.width from the left and ends bodyInset.height
        // above the bottom; the − 1 turns the height into the last pixel row.
        EXPECT_EQ(body.left(), look.bodyInset.width);
        EXPECT_EQ(body.bottom(), look.size.height - look.bodyInset.height - 1);
        EXPECT_GT(countOf(open, look.part.fill.colour()), 0);
        // Black pixels appear with the eyes closed only in costumes that define
        // closedEyesAboveMiddle, and never appear with the eyes open.
        const int black = countOf(draw(stand, look, shown(State::idle, 1, true)), Qt::black);
        EXPECT_EQ(black > 0, look.closedEyesAboveMiddle.has_value());
        EXPECT_EQ(countOf(open, Qt::black), 0);
    }
}

TEST(DinoCostumeView, AWindowJerkedSidewaysSwaysAndSettlesBackAndLeavingAWindowResets) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        std::optional<DesktopPoint> origin = DesktopPoint{100, 100};
        // Eyes that stay open, so that only the sway reports a change.
        auto view = viewOf(look.costume, placeholder(look.costume),
                           GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 1e9; }),
                           [&origin] { return origin; });
        const double rest = look.definition().secondaryMotionProfile.restAngle;
        const DinoSway atRest = view->sway();
        EXPECT_EQ(atRest.parent, rest);
        // The first origin seen is taken as the starting point and not as movement, so nothing
        // swings yet.
        EXPECT_FALSE(view->advanceAnimation(1.0 / 60)) << "entering the window starts no swing";
        // Moving the window 200 points sideways between frames gives the spring a sudden jerk.
        origin->x += 200;
        double largest = 0;
        for (int i = 0; i < 30; ++i) {
            view->advanceAnimation(1.0 / 60);
            largest = std::max(largest, std::abs(look.artAngle(view->sway()) - look.artAngle(atRest)));
        }
        EXPECT_GT(largest, DinoCostumeRenderer::minimumDrawnAngle);
        EXPECT_EQ(view->shownSway(), view->sway()) << "what is drawn follows";
        int frames = 0;
        while (view->advanceAnimation(1.0 / 60) && frames < 3000) ++frames;
        EXPECT_LT(frames, 3000) << "it settles";
        EXPECT_NEAR(view->sway().parent, rest, 0.01);

        // Swinging, then the view leaves its window: back to rest at once.
        origin->x -= 200;
        for (int i = 0; i < 5; ++i) view->advanceAnimation(1.0 / 60);
        ASSERT_NE(view->sway(), atRest);
        // Losing the window origin puts the sway straight back to rest, without easing.
        origin.reset();
        view->advanceAnimation(1.0 / 60);
        EXPECT_EQ(view->sway(), atRest);
        // Entering a window far away is no movement.
        origin = DesktopPoint{5000, -300};
        EXPECT_FALSE(view->advanceAnimation(1.0 / 60));
        EXPECT_EQ(view->sway(), atRest);
    }
}

TEST(DinoCostumeView, AmbientBlinkOnlyInIdleAndTheClickBlinkWins) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        auto view = viewOf(look.costume, placeholder(look.costume),
                           GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 0.1; }),
                           [] { return std::optional<DesktopPoint>(DesktopPoint{0, 0}); });
        auto model = modelOf(look.costume);
        while (model->state() != State::walking) model->step(0.05);
        for (int i = 0; i < 3; ++i) model->step(0.05);
        view->applyBehavior(*model);
        EXPECT_EQ(view->presentation().state, State::walking);
        view->advanceAnimation(0.2);
        EXPECT_FALSE(view->presentation().eyesClosed) << "no ambient blink while walking";
        // A click blink switches the model to idle with its eyes closed; four 0.05 s steps later
        // it is walking again with its eyes open.
        ASSERT_TRUE(model->beginClickBlink());
        view->applyBehavior(*model);
        EXPECT_TRUE(view->presentation().eyesClosed) << "the click blink shows at once";
        EXPECT_EQ(view->presentation().state, State::idle);
        for (int i = 0; i < 4; ++i) model->step(0.05);
        view->applyBehavior(*model);
        EXPECT_EQ(view->presentation().state, State::walking);
        EXPECT_FALSE(view->presentation().eyesClosed);

        // Once the dino stands still it is idle, and the same 0.2 s advance now brings the ambient
        // blink.
        model->setStandStillEnabled(true);
        view->applyBehavior(*model);
        view->advanceAnimation(0.2);
        EXPECT_TRUE(view->presentation().eyesClosed) << "the ambient blink in idle";

        // Another costume's model is another creature: the facing stays, the state follows its flags.
        auto other = modelOf(look.costume == DinoCostume::rexy ? DinoCostume::hatchling : DinoCostume::rexy);
        // The release speed points left, yet the facing shown stays 1.
        other->release({-50, 100});
        view->applyBehavior(*other);
        EXPECT_EQ(view->presentation().state, State::flying);
        EXPECT_EQ(view->presentation().facing, 1);
    }
}

TEST(DinoCostumeView, UnderFourPointsAPressIsAClickAndAMicroSceneHearsOfThePress) {
    ensureWidgetApplication();
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        SCOPED_TRACE(std::string(look.definition().speciesID));
        testsupport::HostFixture fixture;
        auto made = viewOf(look.costume, placeholder(look.costume));
        DinoCostumeView* view = made.get();
        auto model = modelOf(look.costume);
        DinoCostumeModel* dino = model.get();
        // The controller takes ownership of both model and view, so the raw pointers kept above
        // are used to reach them afterwards.
        auto controller = GlimmetWindowController::make(std::move(model), std::move(made),
                                                        std::string(look.definition().speciesID), -95,
                                                        fixture.environment);
        // No micro-scene: the click still blinks.
        viewtest::send(*view, QEvent::MouseButtonPress, {300, 300});
        viewtest::send(*view, QEvent::MouseMove, {303, 300});
        viewtest::send(*view, QEvent::MouseButtonRelease, {303, 300});
        EXPECT_TRUE(dino->eyesClosed());
        EXPECT_TRUE(view->presentation().eyesClosed) << "in the same frame";

        auto scenes = std::make_shared<viewtest::RecordingScenes>();
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
        viewtest::send(*view, QEvent::MouseButtonPress, {300, 300});
        // The recorder is copied at the press, so this shows that the press itself reported this
        // controller exactly once.
        const auto atPress = scenes->manipulated;
        viewtest::send(*view, QEvent::MouseMove, {304, 300});
        EXPECT_EQ(dino->state(), State::grabbed) << "four points is a drag";
        viewtest::send(*view, QEvent::MouseButtonRelease, {304, 300});
        // The roster is shared, so the recording coordinator is removed here to keep it from
        // hearing presses in later tests.
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
        ASSERT_EQ(atPress.size(), 1u);
        EXPECT_EQ(atPress[0], controller.get());
        // The later move and release add no further entries.
        EXPECT_EQ(scenes->manipulated.size(), 1u);
    }
}

}  // namespace
}  // namespace glimmets
