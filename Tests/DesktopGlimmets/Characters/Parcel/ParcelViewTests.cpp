// Parcel on the desktop: the model's answers to its host, the catalogue's tuning, the view's fixed answers
// and what it copies, the interaction pictures placed by their anchor and never mirrored, the walk cell
// cut from the sheet and mirrored for a left-facing box, the pose pictures with their second and last
// choices, the placeholder, and the gated press that reports a click.

#include "Characters/Parcel/ParcelModel.h"
#include "Characters/Parcel/ParcelView.h"

#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::boxOf;
using testsupport::ensureWidgetApplication;

ParcelModel parcel() {
    return ParcelModel({}, [] { return 1.0; }, [] { return 100.0; });
}

// Each channel is kept in 20–219, so no stem's colour is black. That keeps every fill apart from
// the black marker columns the tests search for.
QColor colourOf(const std::string& stem) {
    const std::size_t h = std::hash<std::string>{}(stem);
    return QColor(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20, static_cast<int>(h / 40000 % 200) + 20);
}

// Pictures by stem: poses 66 × 40 filled with their colour; interaction pictures 330 × 250 filled with
// theirs but for a white 4 × 4 square whose top-left corner is the anchor, and a black column on the
// left edge; the walk sheet's six 362 × 724 cells each in a colour of their own, a black column at
// each cell's left edge.
ParcelArt::ReadyImage pictures(std::set<std::string> stems) {
    // The stem set is captured by value. A stem outside it yields null, which the renderer and
    // view treat as a picture that is not ready, so they fall back.
    return [stems](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        if (stem == ParcelArt::walkSheetStem) {
            // Each cell gets its own colour and a 40-pixel black column at its left edge. A
            // rendered black box then shows where the cell's left edge landed and whether it was
            // mirrored.
            QImage sheet(362 * 6, 724, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&sheet);
            for (int cell = 0; cell < 6; ++cell) {
                painter.fillRect(362 * cell, 0, 362, 724, colourOf("cell " + std::to_string(cell)));
                painter.fillRect(362 * cell, 0, 40, 724, Qt::black);
            }
            painter.end();
            return PixelArtImage::make(sheet);
        }
        if (stem.starts_with("parcel-interaction-")) {
            // An interaction picture is 330 × 250 with a 20-pixel black column on its left.
            // Finding that column tells placement and mirroring apart.
            QImage image(330, 250, QImage::Format_ARGB32_Premultiplied);
            image.fill(colourOf(stem));
            QPainter painter(&image);
            painter.fillRect(0, 0, 20, 250, Qt::black);
            painter.end();
            return PixelArtImage::make(image);
        }
        // Every other stem is treated as a 66 × 40 pose filled with its own colour.
        QImage image(66, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(colourOf(stem));
        return PixelArtImage::make(image);
    };
}

// Erasing entries from this full set is how the tests simulate missing pictures.
std::set<std::string> everyStem() { return {ParcelArt::allStems().begin(), ParcelArt::allStems().end()}; }

QImage render(ParcelView& view) {
    // 132 × 80 is the preferred size, so pixel (66, 40) is the centre of the bounds in every
    // probe.
    view.resize(132, 80);
    return viewtest::render(view);
}

std::unique_ptr<ParcelView> viewWith(std::set<std::string> stems) {
    // The renderer, for poses, and the view, for the pictures it draws itself, look up from the
    // same stem set. Both therefore see the same pictures missing.
    return std::make_unique<ParcelView>(std::make_unique<PixelArtParcelRenderer>(pictures(stems), QSizeF(66, 40)),
                                        pictures(stems));
}

TEST(ParcelModelHosting, ItAnswersItsHostAsAWalkingBox) {
    ParcelModel model = parcel();
    // This follows one box through its host-facing life: resting, the click expression, grab,
    // magnet drop, ceiling, landing and settling into a walk.
    EXPECT_FALSE(model.isAirborne());
    EXPECT_FALSE(model.isHeld());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_FALSE(model.usesPointerMicroPhysics());
    ASSERT_TRUE(model.beginClickExpression());
    EXPECT_EQ(model.parcelState(), ParcelState::expressing);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);

    model.grab();
    EXPECT_TRUE(model.isHeld());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // While held, the simulation runs as realtime rather than idle.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.dropFromMagnet();
    EXPECT_TRUE(model.isAirborne());
    // A magnet drop leaves the box airborne with no velocity at all, so it starts its fall from
    // rest.
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // Falling, a ceiling changes nothing; rising, it stops the climb.
    model.step(0.05);
    // The copy is taken after one falling step, so the hitCeiling call is the only difference
    // between the two models.
    ParcelModel twin = model;
    model.hitCeiling();
    // Equal results after one more step show the ceiling changed nothing while falling.
    EXPECT_EQ(model.step(0.05), twin.step(0.05));
    model.grab();
    // A release velocity of (30, 400) sends the box climbing. After the ceiling the vertical part
    // is zeroed, but the sideways drift is kept.
    model.release({30, 400});
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0) << "rising, a ceiling stops the climb";
    EXPECT_GT(model.velocity().x, 0);
    model.land();
    EXPECT_EQ(model.parcelState(), ParcelState::landing);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // Up to 200 steps of 0.05, or 10 seconds, for the landing and the idle that follows to hand
    // over to walking. The loop stops at the first walking step.
    for (int i = 0; i < 200 && model.parcelState() != ParcelState::walking; ++i) model.step(0.05);
    ASSERT_EQ(model.parcelState(), ParcelState::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // Stand-still is a switch over wantsGroundMotion, even in the middle of a walk.
    model.setStandStillEnabled(true);
    EXPECT_FALSE(model.wantsGroundMotion());
}

TEST(ParcelModelHosting, ADragTurnsItTowardTheSignOfTheDirectionAndZeroChangesNothing) {
    ParcelModel model = parcel();
    ASSERT_EQ(model.facing(), 1);
    // A zero direction keeps the last facing; only the sign of a non-zero value counts, so -3 and
    // 0.5 act like -1 and 1.
    model.faceToward(0);
    EXPECT_EQ(model.facing(), 1);
    model.faceToward(-3);
    EXPECT_EQ(model.facing(), -1);
    model.faceToward(0.5);
    EXPECT_EQ(model.facing(), 1);
}

TEST(ParcelView, TheCatalogueMakesItWithItsTuningAndTheViewGivesItsFixedAnswers) {
    ensureWidgetApplication();
    auto behavior = GlimmetCreatureMakerRegistry::shared().behaviorMaker("parcel")();
    auto* model = dynamic_cast<ParcelModel*>(behavior.get());
    ASSERT_NE(model, nullptr);
    const ParcelTuning t = model->tuning();
    // Fields are listed in one order on both sides, so a mismatch shows which tuning value moved.
    EXPECT_EQ((std::vector<double>{t.gravity, t.walkSpeed, t.idleDuration, t.walkDuration, t.expressDuration,
                                   t.landingDuration, t.airDragPerSecond}),
              (std::vector<double>{-1700, 28, 2.2, 3.0, 0.55, 0.28, 0.02}));
    auto made = GlimmetCreatureMakerRegistry::shared().viewMaker("parcel")();
    auto* view = dynamic_cast<ParcelView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->preferredSize(), (DesktopSize{132, 80}));
    EXPECT_EQ(view->restorationSize(), (DesktopSize{132, 80}));
    EXPECT_FALSE(view->usesUniformPixelScale());
    EXPECT_FALSE(view->uniformPixelScaleOverride());
    const GlimmetEdgeInsets insets = view->contactFrameInsets();
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 29.04, 1e-9);
    EXPECT_NEAR(insets.right, 29.04, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    // The view takes blinking from the model's presentation, so it must not be an animation ticker
    // itself.
    EXPECT_EQ(dynamic_cast<GlimmetAnimationTicking*>(view), nullptr) << "the model blinks, not the view";
}

TEST(ParcelView, ItCopiesTheFiveValuesOfAParcelModelAndNothingOfAnother) {
    ensureWidgetApplication();
    auto view = viewWith(everyStem());
    testsupport::FallingModel other;
    other.airborne = true;
    // A FallingModel is not a ParcelModel, so the view ignores it and keeps its default
    // presentation.
    view->applyBehavior(other);
    EXPECT_EQ(view->presentation(), ParcelPresentation{});
    ParcelModel model = parcel();
    model.faceToward(-1);
    ASSERT_TRUE(model.beginClickExpression());
    view->applyBehavior(model);
    // The five copied values are pose, state, an integer, the facing (-1 here after faceToward)
    // and a flag.
    EXPECT_EQ(view->presentation(), (ParcelPresentation{ParcelExpression::happy, ParcelState::expressing, 0, -1, false}));
    model.grab();
    view->applyBehavior(model);
    // Grabbing changes the state but keeps the pose the click set.
    EXPECT_EQ(view->presentation().pose, ParcelExpression::happy);
    EXPECT_EQ(view->presentation().state, ParcelState::grabbed);
}

TEST(ParcelView, InteractionPicturesStandOnTheirAnchorUnmirroredAndFallBackToTheirPose) {
    ensureWidgetApplication();
    // In 132 × 80 a grabbed box is drawn at u = 80 / 204 with its point (165.5, 239) on the bottom centre.
    const double u = 80.0 / 204;
    // At 132 × 80, u ≈ 0.392. The 330 × 250 picture shrinks to about 129.4 × 98.0. It is shifted
    // so the anchor lands on the bottom centre (66, 80), which puts its left at 66 − 64.90 ≈ 1.10
    // and its top at 80 − 93.73 ≈ −13.73.
    const QRectF placed = ParcelArt::interactionRect({330, 250}, {165.5, 239}, QRectF(0, 0, 132, 80));
    EXPECT_NEAR(placed.left() + 165.5 * u, 66, 1e-9);
    EXPECT_NEAR(placed.top() + 239 * u, 80, 1e-9);
    EXPECT_NEAR(placed.width(), 330 * u, 1e-9);
    EXPECT_NEAR(placed.height(), 250 * u, 1e-9);
    // A 460 × 204 rectangle: the height still rules (u = 1).
    EXPECT_NEAR(ParcelArt::interactionRect({330, 250}, {165.5, 239}, QRectF(0, 0, 460, 204)).left(), 230 - 165.5, 1e-9);

    ParcelModel model = parcel();
    model.faceToward(-1);
    model.grab();
    auto view = viewWith(everyStem());
    view->applyBehavior(model);
    const QImage grabbed = render(*view);
    // The black column marks the picture's left edge. Had the picture been mirrored for the left
    // facing, the column would sit near x 130 instead.
    const QRect black = boxOf(grabbed, Qt::black);
    EXPECT_NEAR(black.left(), 66 - 165.5 * u, 1) << "not mirrored though facing left";
    EXPECT_EQ(grabbed.pixelColor(66, 40), colourOf("parcel-interaction-grabbed"));

    struct Fallback {
        std::set<std::string> missing;
        const char* shown;
    };
    // A zero-velocity release leaves the box flying, and the flying chain is interaction-flying,
    // then parcel-working, then parcel-flying, then parcel-idle.
    model.release({0, 0});  // flying
    // Each case removes one more picture from the front of that chain, and the centre pixel must
    // show the next one.
    for (const Fallback& f : {Fallback{{"parcel-interaction-flying"}, "parcel-working"},
                              Fallback{{"parcel-interaction-flying", "parcel-working"}, "parcel-flying"},
                              Fallback{{"parcel-interaction-flying", "parcel-working", "parcel-flying"}, "parcel-idle"}}) {
        std::set<std::string> stems = everyStem();
        for (const auto& gone : f.missing) stems.erase(gone);
        auto partial = viewWith(stems);
        partial->applyBehavior(model);
        EXPECT_EQ(render(*partial).pixelColor(66, 40), colourOf(f.shown)) << f.shown;
    }
    // Idle with the eyes open draws the idle pose; shut, the blink picture, or the idle without it.
    ParcelModel blinking({}, [] { return 1.0; }, [] { return 0.6; });
    auto idle = viewWith(everyStem());
    idle->applyBehavior(blinking);
    EXPECT_EQ(render(*idle).pixelColor(66, 40), colourOf("parcel-idle"));
    // At most 40 steps of 0.05, or 2 seconds, are allowed for the blink to begin with the 0.6
    // callback. ASSERT stops the test if it never does.
    for (int i = 0; i < 40 && !blinking.isBlinking(); ++i) blinking.step(0.05);
    ASSERT_TRUE(blinking.isBlinking());
    idle->applyBehavior(blinking);
    // A blinking idle box draws the interaction blink picture, not a pose.
    EXPECT_EQ(render(*idle).pixelColor(66, 40), colourOf("parcel-interaction-blink"));
    std::set<std::string> noBlink = everyStem();
    noBlink.erase("parcel-interaction-blink");
    auto withoutBlink = viewWith(noBlink);
    withoutBlink->applyBehavior(blinking);
    EXPECT_EQ(render(*withoutBlink).pixelColor(66, 40), colourOf("parcel-idle"));
}

TEST(ParcelView, TheWalkCellComesFromTheSheetBelowTheFloorAndMirrorsForALeftFacingBox) {
    ensureWidgetApplication();
    const QRectF cell = ParcelArt::walkCellRect(QRectF(0, 0, 132, 80));
    EXPECT_NEAR(cell.width(), 60.33, 0.01);
    EXPECT_NEAR(cell.height(), 120.67, 0.01);
    EXPECT_NEAR(cell.bottom(), 80 + 24, 1e-9) << "the cell starts 24 points below the floor";
    EXPECT_NEAR(cell.center().x(), 66, 1e-9);

    ParcelModel model = parcel();
    // Up to 400 steps of 0.02 (8 seconds) to reach walking frame 2. Small steps keep the loop from
    // skipping past that frame.
    for (int i = 0; i < 400 && !(model.parcelState() == ParcelState::walking && model.walkFrame() == 2); ++i) {
        model.step(0.02);
    }
    ASSERT_EQ(model.parcelState(), ParcelState::walking);
    ASSERT_EQ(model.walkFrame(), 2);
    auto view = viewWith(everyStem());
    view->applyBehavior(model);
    const QImage right = render(*view);
    // The centre shows cell 2's own colour, so the frame number chooses the sheet cell.
    EXPECT_EQ(right.pixelColor(66, 40), colourOf("cell 2"));
    const QRect black = boxOf(right, Qt::black);
    // The cell's left edge, and with it the black column, sits half a cell left of the centre: 66
    // − 30.17 ≈ 35.8.
    EXPECT_NEAR(black.left(), 66 - 30.17, 1);
    model.faceToward(-1);
    view->applyBehavior(model);
    const QRect mirrored = boxOf(render(*view), Qt::black);
    // Mirrored, the column moves to the right edge, near 96.2. The wider tolerance allows for
    // rounding of the flipped edge.
    EXPECT_NEAR(mirrored.right(), 66 + 30.17, 1.5) << "the cell's left edge is on the right";

    // Without the sheet a walking box shows its idle pose.
    std::set<std::string> noSheet = everyStem();
    // With no sheet, the walking box falls back to the idle pose rather than drawing nothing.
    noSheet.erase(ParcelArt::walkSheetStem);
    auto plain = viewWith(noSheet);
    plain->applyBehavior(model);
    EXPECT_EQ(render(*plain).pixelColor(66, 40), colourOf("parcel-idle"));
}

TEST(PixelArtParcelRenderer, PosesFillTheHeightWithTheirSecondAndLastChoicesThenThePlaceholder) {
    ensureWidgetApplication();
    struct Case {
        std::optional<ParcelExpression> pose;
        std::vector<const char*> choices;
    };
    using E = ParcelExpression;
    const Case cases[] = {
        {std::nullopt, {"parcel-idle"}},
        {E::happy, {"parcel-happy", "parcel-grabbed", "parcel-idle"}},
        {E::sad, {"parcel-sad", "parcel-landing", "parcel-idle"}},
        {E::sleep, {"parcel-sleep", "parcel-idle-blink", "parcel-idle"}},
        {E::working, {"parcel-working", "parcel-flying", "parcel-idle"}},
    };
    const QImage placeholder = rendertest::render(PlaceholderParcelRenderer(), std::optional<E>{}, QSize(132, 80));
    for (const Case& c : cases) {
        // The listed order is the renderer's order of preference: own pose, then the second
        // choice, then parcel-idle.
        const std::vector<const char*> listed = ParcelArt::poseChoices(c.pose);
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.end()),
                  std::vector<std::string>(c.choices.begin(), c.choices.end()));
        std::set<std::string> stems(c.choices.begin(), c.choices.end());
        // The set starts with every choice, and each pass erases the one just drawn. The next pass
        // must therefore show the following choice, down to the idle.
        for (const char* choice : c.choices) {
            const PixelArtParcelRenderer renderer(pictures(stems), QSizeF(66, 40));
            const QImage drawn = rendertest::render(renderer, c.pose, QSize(132, 80));
            EXPECT_EQ(drawn.pixelColor(66, 40), colourOf(choice)) << choice;
            // Each pose is 66 × 40 and is drawn into 132 × 80 at exactly twice its size, so it
            // fills the whole bounds.
            EXPECT_EQ(rendertest::paintedBox(drawn), QRect(0, 0, 132, 80)) << "the canvas fills the height";
            stems.erase(choice);
        }
        // With no pictures at all, every pose draws exactly the placeholder's image.
        EXPECT_EQ(rendertest::render(PixelArtParcelRenderer(pictures({}), QSizeF(66, 40)), c.pose, QSize(132, 80)),
                  placeholder);
    }
    // The placeholder: a box inset 22 × 10, outlined in black; the pose does not change it.
    EXPECT_EQ(rendertest::paintedBox(placeholder), QRect(22, 10, 89, 61));
    // Both sides go through rgba() so that the float-built colour and the pixel are compared as
    // the same 32-bit value.
    EXPECT_EQ(placeholder.pixelColor(66, 40).rgba(), QColor::fromRgbF(0.72f, 0.55f, 0.32f).rgba());
    EXPECT_EQ(placeholder.pixelColor(22, 40), QColor(Qt::black));
    EXPECT_EQ(rendertest::render(PlaceholderParcelRenderer(), std::optional(E::sad), QSize(132, 80)), placeholder);
}

TEST(ParcelView, APressBecomesADragFourPointsOutAndAReleaseBeforeThatIsAClick) {
    ensureWidgetApplication();
    auto view = viewWith(everyStem());
    viewtest::RecordingHost host;
    view->setGlimmetDelegate(&host);
    auto scenes = std::make_shared<viewtest::RecordingScenes>();
    // A recording micro-scene coordinator is installed so the last check can show that the press
    // never reaches it.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    // The cursor is moved along with each event so that any cursor reading agrees with the event
    // position.
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(202, 300);
    // A 2-point move stays under the 4-point drag threshold, so the release is reported as a
    // click.
    viewtest::send(*view, QEvent::MouseMove, QPointF(202, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(202, 300));
    EXPECT_EQ(host.calls, std::vector<std::string>{"clicked"});
    host.calls.clear();
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    EXPECT_TRUE(host.calls.empty()) << "nothing at the press";
    QCursor::setPos(205, 300);
    // 5 points crosses the threshold. Nothing was reported at the press, so began, dragged and
    // released all arrive after it.
    viewtest::send(*view, QEvent::MouseMove, QPointF(205, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(205, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    // The coordinator is cleared so that later tests do not share this recorder.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    EXPECT_TRUE(scenes->manipulated.empty()) << "a micro-scene hears nothing from Parcel's press";
}

}  // namespace
}  // namespace glimmets
