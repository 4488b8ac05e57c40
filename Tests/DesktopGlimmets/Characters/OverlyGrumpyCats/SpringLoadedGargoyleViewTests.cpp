// The stone gargoyles in their view on the offscreen platform: the statue hover and the shared stare, the
// frame each moment draws, pose registration, the stone seat and hover rectangles, Munch's bug, the stone
// dust and the shipped art.

#include "Characters/OverlyGrumpyCats/GrumblePoseRegistration.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGargoyleStatueWatch.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGargoyleStoneArt.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpAmbientAnimations.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpReviewArt.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <set>

namespace glimmets {
namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;
// The six gargoyle identities that the art test walks. Crankles is not among them, and the tests
// here and in the view tests use it as the non-gargoyle case, which has no stone hit rectangle.
constexpr Identity gargoyles[] = {Identity::grumble, Identity::stretch, Identity::munch,
                                  Identity::roamer,  Identity::shimmy,  Identity::scratch};

// Every ambient, shimmy and living-stone delay is set to 10000 seconds, so a few simulated seconds
// never start a scene. A test that wants one scene overrides a single field, as
// EachMomentDrawsItsOwnFrame does with munchAmbient = 1. The chained assignment gives all five
// fields the same lambda.
SpringLoadedGrumpDelays calm() {
    SpringLoadedGrumpDelays delays;
    delays.springLoadedShimmy = delays.grumbleAmbient = delays.munchAmbient = delays.scratchAmbient =
        delays.livingStoneMicro = [] { return 10000.0; };
    return delays;
}

// One gargoyle model and its view, driven by a clock the test owns. The model's clock lambda
// captures this, so the model always reads this Statue's own time field, and step() moves both
// forward together.
struct Statue {
    double time = 100;
    SpringLoadedGrumpModel model;
    std::unique_ptr<SpringLoadedGrumpView> view;
    // The model is initialised before the body runs. The body then ensures the widget application
    // and the shipped art bundle before the view is made, because the view is created only after
    // both exist. The view takes the model as its behaviour and is sized to its own preferred
    // size, rounded to whole pixels.
    explicit Statue(Identity identity, SpringLoadedGrumpDelays delays = calm())
        : model(identity, [this] { return time; }, std::move(delays)) {
        catalogtest::ensureWidgetApplication();
        arttest::useShippedBundle();
        view = std::make_unique<SpringLoadedGrumpView>();
        view->applyBehavior(model);
        const DesktopSize s = view->preferredSize();
        view->resize(qRound(s.width), qRound(s.height));
    }
    // The view is destroyed first, while the model it was applied to still exists.
    ~Statue() { view.reset(); }
    // The view's whole area in design points, with its origin at 0,0. The review-art hit
    // rectangles are computed against this rectangle.
    DesktopRect layout() const {
        const DesktopSize s = view->preferredSize();
        return DesktopRect{0, 0, s.width, s.height};
    }
    // Maps a design point (y up) to widget coordinates (y down): scale by presentationScale, then
    // flip y against the widget height. For example, with k = 2 and height 552, design (10, 20)
    // maps to (20, 512).
    QPointF at(DesktopPoint design) const {
        const double k = view->presentationScale();
        return QPointF(design.x * k, view->height() - design.y * k);
    }
    // A bare pointer move with no button held, delivered synchronously. This is how the view
    // learns about hover in these tests.
    void move(QPointF local) {
        QMouseEvent event(QEvent::MouseMove, local, local, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // Advances both the test clock and the model in 1/60 s ticks until the requested seconds are
    // used up. The 1e-9 bound keeps the leftover floating-point error from adding an extra tick,
    // so step(1.1) runs 66 ticks. Only the model is stepped here; the view's advanceAnimation is
    // not called.
    void step(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 1.0 / 60) {
            time += 1.0 / 60;
            model.step(1.0 / 60);
        }
    }
};

// hoverCount is a static count shared by the whole process. SetUp refuses to start a test while
// any hover is counted, and TearDown fails a test that leaves one behind, so one test's stare
// cannot leak into the next.
class SpringLoadedGargoyleView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0); }
    void TearDown() override { EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0) << "a stare left stuck"; }
};

TEST_F(SpringLoadedGargoyleView, HoveringOneStatueMakesBothStareAndLeavingRestoresThem) {
    Statue grumble(Identity::grumble);
    Statue stretch(Identity::stretch);
    // The hit rectangle for grumble, with a zero spring offset. Dereferencing is valid here
    // because gargoyles get a rectangle, while crankles gets an empty optional.
    const DesktopRect hit = *SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::grumble, grumble.layout(), {});
    // Design point (2, 2) is a layout corner outside the statue's hit rectangle.
    grumble.move(grumble.at({2, 2}));
    EXPECT_FALSE(grumble.view->isPointerOverGargoyleArt()) << "a corner outside the statue";
    // This precondition makes the later surprised check prove that grumble's stare reached
    // stretch, rather than stretch already looking surprised.
    ASSERT_NE(stretch.model.displayedExpression(), Expression::surprised);

    // Pointing at the middle of grumble's hit rectangle starts the shared stare. The hovered
    // statue draws its surprised statue frame, while the watching one draws its curious statue
    // frame.
    grumble.move(grumble.at({hit.midX(), hit.midY()}));
    EXPECT_TRUE(grumble.view->isPointerOverGargoyleArt());
    EXPECT_EQ(grumble.model.displayedExpression(), Expression::surprised);
    EXPECT_EQ(stretch.model.displayedExpression(), Expression::surprised);
    EXPECT_EQ(grumble.view->characterStem(), "grumble-statue-surprised");
    EXPECT_EQ(stretch.view->characterStem(), "stretch-statue-curious");
    // The watching view asks for a redraw even though no pointer event reached it.
    EXPECT_TRUE(stretch.view->advanceAnimation(1.0 / 60)) << "a watching statue redraws";
    // A second move that stays inside the rectangle does not register a second hover; the count
    // stays at 1.
    grumble.move(grumble.at({hit.midX() + 1, hit.midY()}));
    EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 1);

    // Leaving grumble's rectangle ends the stare on both statues, and stretch returns to its idle
    // stem.
    grumble.move(grumble.at({2, 2}));
    EXPECT_FALSE(grumble.view->isPointerOverGargoyleArt());
    EXPECT_NE(grumble.model.displayedExpression(), Expression::surprised);
    EXPECT_NE(stretch.model.displayedExpression(), Expression::surprised);
    EXPECT_EQ(stretch.view->characterStem(), "stretch-idle");
}

// There are four ways for a hovered view to stop hovering: being hidden, taking another gargoyle's
// model, taking a cat's model, or being destroyed. Each way must bring hoverCount back to 0 and
// clear the model's hover flag.
TEST_F(SpringLoadedGargoyleView, EveryWayOutOfTheViewEndsItsStare) {
    enum class Way { hide, modelSwap, otherBehaviour, destruction };
    for (Way way : {Way::hide, Way::modelSwap, Way::otherBehaviour, Way::destruction}) {
        // All objects are rebuilt on each pass, so every way starts from a fresh hover.
        Statue scratch(Identity::scratch);
        // A munch model frozen at time 0 with calm delays, used for the model-swap case. The
        // crankles model below uses the default delays.
        SpringLoadedGrumpModel other(Identity::munch, [] { return 0.0; }, calm());
        SpringLoadedGrumpModel cat(Identity::crankles, [] { return 0.0; });
        const DesktopRect hit = *SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::scratch, scratch.layout(), {});
        // The view is shown first, so that hide() in the hide case is a real change of state.
        scratch.view->show();
        scratch.move(scratch.at({hit.midX(), hit.midY()}));
        // This ASSERT stops the whole test if the hover never registered. Without it, the
        // zero-count check below would pass without testing anything.
        ASSERT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 1);
        switch (way) {
        case Way::hide:
            scratch.view->hide();
            break;
        case Way::modelSwap:
            scratch.view->applyBehavior(other);
            break;
        case Way::otherBehaviour:
            scratch.view->applyBehavior(cat);
            break;
        case Way::destruction:
            scratch.view.reset();
            break;
        }
        // The way is streamed as an integer, so a failure names which exit left the stare behind.
        EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0) << static_cast<int>(way);
        EXPECT_FALSE(scratch.model.stoneEyesObservationHovering());
        if (scratch.view) {
            EXPECT_FALSE(scratch.view->isPointerOverGargoyleArt());
            scratch.view->applyBehavior(cat);
        }
    }
}

TEST_F(SpringLoadedGargoyleView, EachMomentDrawsItsOwnFrame) {
    SpringLoadedGrumpDelays delays = calm();
    // Munch's ambient is due after one second, while every other delay stays calm.
    delays.munchAmbient = [] { return 1.0; };
    Statue munch(Identity::munch, delays);
    EXPECT_EQ(munch.view->characterStem(), "munch-idle");
    // 1.1 s passes the 1.0 s delay, so the bug-devotion scene has started and is showing its first
    // frame.
    munch.step(1.1);
    ASSERT_TRUE(munch.model.isMunchAmbientPlaying());
    EXPECT_EQ(munch.view->characterStem(), "munch-bug-devotion-notice-bug");
    // Eight more seconds in, the stem follows the scene to its chew-reset frame. The stem comes
    // from the model's scene, not from a clock of the view's own.
    munch.step(8);
    EXPECT_EQ(munch.view->characterStem(), "munch-bug-devotion-chew-reset");

    SpringLoadedGrumpDelays dance = calm();
    dance.springLoadedShimmy = [] { return 1.0; };
    Statue shimmy(Identity::shimmy, dance);
    shimmy.step(1.1);
    ASSERT_TRUE(shimmy.model.isShimmyAmbientPlaying());
    // The hover flag is set on the model directly, without a pointer event. The shimmy dance frame
    // still wins over the statue stem.
    shimmy.model.setStoneEyesObservationHovering(true);
    EXPECT_EQ(shimmy.view->characterStem(), "shimmy-secret-01-happy-kick") << "the dance goes on under the stare";
    // The flag is cleared again before the statues are destroyed.
    shimmy.model.setStoneEyesObservationHovering(false);
}

TEST_F(SpringLoadedGargoyleView, EveryGargoyleShipsItsArtAndAMissingSeatMakesItUnavailable) {
    // Created only for its constructor: it ensures the widget application and the shipped bundle
    // for the checks below.
    Statue any(Identity::grumble);
    for (Identity gargoyle : gargoyles) {
        EXPECT_TRUE(SpringLoadedGrumpReviewArt::isAvailable(gargoyle)) << toString(gargoyle);
        // The set holds the raw pixel bytes of each face. Two faces with identical images collapse
        // into one entry, so six entries mean six distinct pictures.
        std::set<QByteArray> faces;
        for (Expression face : {Expression::idle, Expression::happy, Expression::curious, Expression::surprised,
                                Expression::angry, Expression::sleepy}) {
            const std::string stem = SpringLoadedGrumpReviewArt::stem(face, gargoyle);
            arttest::expectDecodesIntact(stem);
            const QImage image = arttest::fileImage(stem);
            faces.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        EXPECT_EQ(faces.size(), 6u) << toString(gargoyle) << ": every face of its own";
        // Gargoyles have a stone seat stem and a statue stem, so both optionals are dereferenced.
        arttest::expectDecodesIntact(std::string(*SpringLoadedGrumpReviewArt::stoneSeatStem(gargoyle)));
        arttest::expectDecodesIntact(std::string(*SpringLoadedGrumpReviewArt::statueStem(gargoyle)));
    }
    // Gathers every ambient frame stem: all grumble and scratch routines, plus munch's bug
    // devotion and shimmy's secret dance. Each stem must decode intact.
    std::vector<std::string_view> frames;
    for (GrumbleAmbientAnimation scene : GrumbleAmbient::roster) {
        for (auto stem : GrumbleAmbient::frameStems(scene)) frames.push_back(stem);
    }
    for (ScratchAmbientAnimation routine : ScratchAmbient::roster) {
        for (auto stem : ScratchAmbient::frameStems(routine)) frames.push_back(stem);
    }
    for (auto stem : MunchAmbient::frameStems(MunchAmbientAnimation::bugDevotion)) frames.push_back(stem);
    for (auto stem : ShimmyAmbient::frameStems(ShimmyAmbientAnimation::secretDance)) frames.push_back(stem);
    for (std::string_view stem : frames) arttest::expectDecodesIntact(std::string(stem));

    // A bundle holding everything of Stretch but its stone seat.
    testsupport::TemporaryDirectory folder;
    // locate returns a variant, and the ASSERT holds only when it contains a ResourceBundle.
    const auto located = ResourceBundle::locate("GlimmetsFamily_DesktopGlimmets");
    ASSERT_TRUE(std::holds_alternative<ResourceBundle>(located));
    const QString shipped = QString::fromStdString(std::get<ResourceBundle>(located).root().string());
    // Copies both the stretch sprite folder and the shared family folder. Only files starting with
    // stretch-stone-seat are skipped, so the seat is the one missing piece.
    for (const char* species : {"stretch", "overly-grumpy-cats"}) {
        QDir source(shipped + "/Sprites/" + species);
        QDir().mkpath(QString::fromStdString((folder / "Sprites" / species).string()));
        for (const QString& file : source.entryList(QDir::Files)) {
            if (file.startsWith("stretch-stone-seat")) continue;
            QFile::copy(source.filePath(file), QString::fromStdString((folder / "Sprites" / species).string()) + "/" + file);
        }
    }
    // Art now comes from the copied folder, where stretch lacks only its stone seat, so stretch
    // reports that it is not available.
    ModulePNG::useBundleRoot(folder.path());
    EXPECT_FALSE(SpringLoadedGrumpReviewArt::isAvailable(Identity::stretch));
    // Points art back at the shipped bundle for the tests that follow.
    arttest::useShippedBundle();
}

// Each pose, placed by bodyRect against its identity's idle image, must keep r's width and stand
// within one design point of where the idle stands.
TEST_F(SpringLoadedGargoyleView, EveryShippedPoseSitsWhereItsIdleSits) {
    Statue any(Identity::grumble);
    const DesktopRect r{100, 40, 80, 84};
    // Where the figure's lowest painted row lands, in design points (y up).
    const auto feet = [](const DesktopRect& rect, const QImage& image) {
        // paintedBox().bottom() + 1 is the number of rows from the top through the lowest painted
        // row. One minus its share of the image height is the feet height, measured up from
        // rect.minY. Example: a 100-row image whose lowest painted row is 79, placed in r, gives
        // 40 + 84 × 0.2 = 56.8.
        return rect.minY() + rect.height * (1 - (arttest::paintedBox(image).bottom() + 1.0) / image.height());
    };
    // For each identity: all its ambient frames. The loop below then adds six expression stems and
    // the statue stem.
    const std::pair<Identity, std::vector<std::string_view>> poses[] = {
        {Identity::grumble, [] {
             std::vector<std::string_view> stems;
             for (GrumbleAmbientAnimation scene : GrumbleAmbient::roster) {
                 for (auto stem : GrumbleAmbient::frameStems(scene)) stems.push_back(stem);
             }
             return stems;
         }()},
        {Identity::scratch, [] {
             std::vector<std::string_view> stems;
             for (ScratchAmbientAnimation routine : ScratchAmbient::roster) {
                 for (auto stem : ScratchAmbient::frameStems(routine)) stems.push_back(stem);
             }
             return stems;
         }()},
        {Identity::munch, MunchAmbient::frameStems(MunchAmbientAnimation::bugDevotion)},
        {Identity::shimmy, ShimmyAmbient::frameStems(ShimmyAmbientAnimation::secretDance)},
    };
    for (const auto& [identity, ambient] : poses) {
        // Copied into strings because the face and statue stems are appended as std::string.
        std::vector<std::string> stems(ambient.begin(), ambient.end());
        for (Expression face : {Expression::happy, Expression::curious, Expression::surprised, Expression::angry,
                                Expression::sleepy, Expression::blink}) {
            stems.push_back(SpringLoadedGrumpReviewArt::stem(face, identity));
        }
        stems.emplace_back(*SpringLoadedGrumpReviewArt::statueStem(identity));
        const std::string idle(SpringLoadedGrumpReviewArt::idleStem(identity));
        const QImage reference = arttest::fileImage(idle);
        for (const std::string& stem : stems) {
            const QImage image = arttest::fileImage(stem);
            const DesktopRect placed = GrumblePoseRegistration::bodyRect(identity, stem, image, &reference, r);
            // Equal width means the pose is drawn at the idle's scale.
            EXPECT_NEAR(placed.width, r.width, 1e-9) << stem << " is drawn scaled against " << idle;
            EXPECT_NEAR(feet(placed, image), feet(r, reference), 1.0) << stem << " does not stand where " << idle << " stands";
        }
    }
    // Roamer is placed by fixed fractions: its statue too stands where its poses stand, at their size.
    const QImage pose = arttest::fileImage("roamer-idle");
    const QImage statue = arttest::fileImage("roamer-statue-curious");
    const DesktopRect posed = GrumblePoseRegistration::bodyRect(Identity::roamer, "roamer-idle", pose, nullptr, r);
    const DesktopRect stared = GrumblePoseRegistration::bodyRect(Identity::roamer, "roamer-statue-curious", statue, nullptr, r);
    EXPECT_NEAR(feet(stared, statue), feet(posed, pose), 1.0);
    EXPECT_NEAR(stared.height / statue.height(), posed.height / pose.height(), 0.01) << "one art pixel, one size";
}

TEST_F(SpringLoadedGargoyleView, TheHoverRectangleCoversStatueAndSeatAndFollowsTheSpring) {
    Statue stretch(Identity::stretch);
    const DesktopRect layout = stretch.layout();
    // The saved seat for "stretch", or the built-in one if none is saved. The view uses the same
    // seat to place the cat at rest.
    const SpringLoadedGrumpSeat seat = SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn("stretch");
    const auto placement = SpringLoadedGrumpPlacement::rest(layout, seat);
    const DesktopRect character = SpringLoadedGrumpPlacement::characterOnSeat(placement.catRect, seat);
    const DesktopRect stone = SpringLoadedGrumpReviewArt::stoneSeatRect(Identity::stretch, placement.catRect);
    // The stone seat is 1.1 times the cat rectangle's width, half as tall as it is wide, and
    // centred under the cat.
    EXPECT_NEAR(stone.width, 1.1 * placement.catRect.width, 1e-9);
    EXPECT_NEAR(stone.height, stone.width / 2, 1e-9);
    EXPECT_NEAR(stone.midX(), placement.catRect.midX(), 1e-9);
    // This pins the formula for the stone's bottom edge exactly, constants included, so any change
    // to the seat placement shows up here.
    EXPECT_NEAR(stone.minY(),
                placement.catRect.minY() + 0.09723261032161555 * placement.catRect.height + 14 +
                    0.2818489289740699 * stone.height - stone.height,
                1e-9);
    const DesktopRect grumbleStone = SpringLoadedGrumpReviewArt::stoneSeatRect(Identity::grumble, placement.catRect);
    EXPECT_LT(grumbleStone.minY(), stone.minY()) << "Grumble sits a little lower in its seat box";

    const DesktopRect hit = *SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::stretch, layout, {});
    // The hit rectangle is the union of the character and stone rectangles, padded by 5 design
    // points on the minX, minY and maxY sides that are checked.
    EXPECT_NEAR(hit.minX(), std::min(character.minX(), stone.minX()) - 5, 1e-9);
    EXPECT_NEAR(hit.maxY(), std::max(character.maxY(), stone.maxY()) + 5, 1e-9);
    EXPECT_NEAR(hit.minY(), std::min(character.minY(), stone.minY()) - 5, 1e-9);
    // A spring offset of (7, -3) shifts the whole hit rectangle by exactly that amount, so the
    // hover area follows the bouncing statue.
    const DesktopRect moved = *SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::stretch, layout, {7, -3});
    EXPECT_NEAR(moved.x, hit.x + 7, 1e-9);
    EXPECT_NEAR(moved.y, hit.y - 3, 1e-9);
}

// A test image: transparent, with an opaque block.
QImage block(int width, int height, QRect opaque) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Both QRect bounds are inclusive: QRect(4, 6, 10, 16) fills columns 4 to 13 and rows 6 to 21.
    for (int y = opaque.top(); y <= opaque.bottom(); ++y) {
        for (int x = opaque.left(); x <= opaque.right(); ++x) image.setPixel(x, y, qRgba(90, 90, 90, 255));
    }
    return image;
}

TEST(GrumblePoseRegistration, MeasuresTheOpaqueBoxAndItsTopBand) {
    const auto m = GrumblePoseRegistration::measure(block(20, 30, QRect(4, 6, 10, 16)));
    // 8.5 is the midpoint of the opaque columns 4 to 13, and 6 is the first opaque row.
    EXPECT_EQ(m, (GrumblePoseRegistration::Metrics{20, 30, 10, 16, 8.5, 6, 8.5}));
    QImage foot = block(20, 30, QRect(4, 6, 10, 16));
    // The top row is cleared and then only column 13 is put back. The top band's centre then lies
    // far right of the box centre.
    for (int x = 4; x <= 13; ++x) foot.setPixel(x, 6, qRgba(0, 0, 0, 0));
    foot.setPixel(13, 6, qRgba(90, 90, 90, 255));  // the first row holds one pixel at the right
    const auto band = GrumblePoseRegistration::measure(foot);
    EXPECT_NE(band.footCenterX, band.centerX);
    // A pixel at alpha 127 is not opaque; nothing opaque measures the canvas.
    QImage faint(12, 8, QImage::Format_ARGB32);
    // Every pixel has alpha 127, which does not count as opaque. With nothing opaque, the
    // measurement falls back to the full 12×8 canvas, with centre 6 and top 0.
    faint.fill(qRgba(0, 0, 0, 127));
    EXPECT_EQ(GrumblePoseRegistration::measure(faint), (GrumblePoseRegistration::Metrics{12, 8, 12, 8, 6, 0, 6}));
    // A null image measures as 1×1 with centre 0.5, so later divisions never see a zero size.
    EXPECT_EQ(GrumblePoseRegistration::measure(QImage()), (GrumblePoseRegistration::Metrics{1, 1, 1, 1, 0.5, 0, 0.5}));
}

TEST(GrumblePoseRegistration, LinesPosesUpWithTheReference) {
    // The references are measured under the shipped idle stems, which other tests may have measured
    // on the shipped art.
    GrumblePoseRegistration::forgetMeasurements();
    const DesktopRect r{100, 40, 80, 84};
    const QImage reference = block(40, 42, QRect(10, 8, 20, 30));
    // The reference itself, the cats and an unready reference: unchanged.
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::grumble, "grumble-idle", reference, &reference, r), r);
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::crankles, "crankles-angry", reference, &reference, r), r);
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::stretch, "stretch-angry", reference, &reference, r), r);
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::munch, "munch-test-unready", reference, nullptr, r), r);

    // Munch height-matched: a pose half as tall is drawn twice as large.
    const QImage half = block(40, 42, QRect(10, 23, 20, 15));
    const DesktopRect tall = GrumblePoseRegistration::bodyRect(Identity::munch, "munch-test-half", half, &reference, r);
    EXPECT_NEAR(tall.width, 2 * r.width, 1e-9);
    EXPECT_NEAR(tall.height, 2 * r.height, 1e-9);
    // Both images span columns 10 to 29, with centre 19.5. The pose's centre column is placed at
    // the reference's centre column, scaled to each rectangle's own width.
    EXPECT_NEAR(tall.x, r.minX() + r.width * (19.5 / 40) - tall.width * (19.5 / 40), 1e-9);
    // Vertically, the pose's top row 23 is placed where the reference's top row 8 falls in r.
    EXPECT_NEAR(tall.y, r.minY() + r.height * (8.0 / 42) - tall.height * (23.0 / 42), 1e-9);

    // Grumble width-matched once the pose is far wider than the reference.
    const QImage wide = block(40, 42, QRect(0, 8, 40, 15));
    const DesktopRect w = GrumblePoseRegistration::bodyRect(Identity::grumble, "grumble-test-wide", wide, &reference, r);
    EXPECT_NEAR(w.width, (20.0 / 40) / (40.0 / 40) * r.width, 1e-9);
    // Only 10 columns wide but 15 rows tall, this pose is matched by height and drawn at twice r's
    // height.
    const QImage slim = block(40, 42, QRect(10, 8, 10, 15));
    const DesktopRect h = GrumblePoseRegistration::bodyRect(Identity::grumble, "grumble-test-slim", slim, &reference, r);
    EXPECT_NEAR(h.height, 2 * r.height, 1e-9) << "not wider than 1.25 times: height-matched";

    // Shimmy's secret dance: foot centre instead of the box's centre, and 16 lower.
    QImage dance = block(40, 42, QRect(6, 8, 24, 30));
    for (int x = 6; x <= 29; ++x) dance.setPixel(x, 8, qRgba(0, 0, 0, 0));
    for (int x = 20; x <= 29; ++x) dance.setPixel(x, 8, qRgba(90, 90, 90, 255));
    const auto q = GrumblePoseRegistration::measure(reference);
    const auto p = GrumblePoseRegistration::measure(dance);
    const DesktopRect d = GrumblePoseRegistration::bodyRect(Identity::shimmy, "shimmy-secret-test", dance, &reference, r);
    EXPECT_NEAR(d.x, r.minX() + r.width * q.footCenterX / 40 - d.width * p.footCenterX / 40, 1e-9);
    // The same image under a stem without the secret-dance prefix gets plain placement. The secret
    // dance is then 16 points lower and shifted sideways by the foot-centre alignment.
    const DesktopRect plain = GrumblePoseRegistration::bodyRect(Identity::shimmy, "shimmy-test", dance, &reference, r);
    EXPECT_NEAR(d.y, plain.y - 16, 1e-9);
    EXPECT_NE(d.x, plain.x);

    // An unmeasurable pose leaves the rectangle alone.
    const QImage line = block(40, 42, QRect(10, 20, 20, 1));
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::scratch, "scratch-test-line", line, &reference, r), r);

    // Roamer by fixed fractions, the statue by its own.
    const DesktopRect roamer = GrumblePoseRegistration::bodyRect(Identity::roamer, "roamer-idle", line, nullptr, r);
    const double k = 0.8272251308900523 / 0.7158203125;
    EXPECT_NEAR(roamer.width, k * r.width, 1e-9);
    EXPECT_NEAR(roamer.x, r.minX() + 0.5025510204081632 * r.width - 0.48486328125 * roamer.width, 1e-9);
    EXPECT_NEAR(roamer.y, r.minY() + 0.09723261032161555 * r.height - 0.1748046875 * roamer.height, 1e-9);
    const DesktopRect statue = GrumblePoseRegistration::bodyRect(Identity::roamer, "roamer-statue-curious", line, nullptr, r);
    EXPECT_NEAR(statue.height, 0.8272251308900523 / 0.8349282296650717 * r.height, 1e-9);
}

TEST(GrumblePoseRegistration, MeasuresEachStemOnce) {
    const QImage reference = block(40, 42, QRect(10, 8, 20, 30));
    const QImage pose = block(40, 42, QRect(10, 10, 20, 28));
    const DesktopRect r{0, 0, 80, 84};
    // The first call measures "scratch-test-once" and stores the result. cached records the size
    // of the boredGargoyle cache afterwards.
    GrumblePoseRegistration::bodyRect(Identity::scratch, "scratch-test-once", pose, &reference, r);
    const std::size_t cached = GrumblePoseRegistration::cachedCount(GrumblePoseRegistration::Cache::boredGargoyle);
    const QImage other = block(40, 42, QRect(0, 0, 40, 42));
    // The stem was measured already: a different image under it gives the same rectangle.
    EXPECT_EQ(GrumblePoseRegistration::bodyRect(Identity::scratch, "scratch-test-once", other, &reference, r),
              GrumblePoseRegistration::bodyRect(Identity::scratch, "scratch-test-once", pose, &reference, r));
    // Neither later call adds a cache entry.
    EXPECT_EQ(GrumblePoseRegistration::cachedCount(GrumblePoseRegistration::Cache::boredGargoyle), cached);
}

// A 60×60 transparent canvas. The painter is ended before the image is returned, so all drawing
// has been applied.
QImage paintOnto(const std::function<void(QPainter&)>& draw) {
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

// Counts pixels with any alpha at all, so faint antialiased edges count too.
int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return painted;
}

TEST(SpringLoadedGargoyleStoneArt, DustFadesOutAndAStrongPuffHasFiveMotes) {
    using SpringLoadedGargoyleStoneArt::dustMoteCount;
    // The mote count is zero when the first value is 1.0 or the second is 0.0. At {0.2, 0.7} it
    // reaches five, and just under 0.7 it drops to three.
    EXPECT_EQ(dustMoteCount({1.0, 0.7}), 0);
    EXPECT_EQ(dustMoteCount({0.2, 0.0}), 0);
    EXPECT_EQ(dustMoteCount({0.2, 0.7}), 5);
    EXPECT_EQ(dustMoteCount({0.2, 0.69}), 3);
    const DesktopRect seat{10, 10, 40, 20};
    // Drawing with first value 1.0 paints nothing, while 0.1 with a strong second value leaves
    // visible dust inside the 60×60 canvas.
    EXPECT_EQ(paintedPixels(paintOnto([&](QPainter& p) { SpringLoadedGargoyleStoneArt::drawStoneDust(p, {1.0, 0.8}, seat); })), 0);
    const QImage puff = paintOnto([&](QPainter& p) { SpringLoadedGargoyleStoneArt::drawStoneDust(p, {0.1, 0.8}, seat); });
    EXPECT_GT(paintedPixels(puff), 0);
}

TEST(SpringLoadedGargoyleStoneArt, TheBugBuzzDrawsItsPathWingsAndDarkBody) {
    const DesktopRect body{0, 0, 60, 60};
    const QImage bug = paintOnto([&](QPainter& p) {
        // The buzz at fractional position (0.5, 0.5) in a 60×60 body puts its centre at pixel (30,
        // 30). Pixel (26, 30), four pixels to the left, falls on a wing.
        SpringLoadedGargoyleStoneArt::drawBugBuzz(p, MunchBugBuzz{{0.5, 0.5}, {0, 0}, 0.5}, body);
    });
    const QColor centre = QColor::fromRgba(bug.pixel(30, 30));
    EXPECT_LT(centre.redF(), 0.2) << "a dark body over the pale wings";
    EXPECT_LT(centre.greenF(), 0.2);
    EXPECT_GT(centre.alphaF(), 0.85);
    const QColor wing = QColor::fromRgba(bug.pixel(26, 30));
    EXPECT_GT(wing.redF(), 0.7) << "pale wings beside the body";
}

}  // namespace
}  // namespace glimmets
