// The Banana Tree's view and renderers: the press that picks it up at once, the figure it keeps and when it
// redraws, its accessible element, the pick and idle frames and their fallbacks, the placeholder, the
// shared menu and the registration.

#include "Characters/BananaTree/BananaTreeView.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::send;
using Phase = BananaTreePickupPhase;
using S = BananaTreeState;

// Renders one state and phase into a transparent image the size of the tree's 104 × 112 view,
// returned unpremultiplied for colour and box checks.
QImage render(const BananaTreeRenderer& renderer, S state, const Phase& phase, QSize size = {104, 112}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, phase, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(BananaTreeView, ThePressPicksItUpAtOnceAndNeverClicks) {
    testsupport::HostFixture fixture;
    auto made = std::make_unique<BananaTreeView>(std::make_unique<PlaceholderBananaTreeRenderer>());
    // The raw pointer is kept because the unique pointer is moved into the controller, which then
    // owns the view.
    BananaTreeView* view = made.get();
    auto host = GlimmetWindowController::make(std::make_unique<BananaTreeModel>(), std::move(made),
                                              std::string(BananaTreeModel::speciesID), 0, fixture.environment);
    RecordingHost recording;
    view->setGlimmetDelegate(&recording);
    send(*view, QEvent::MouseButtonPress, {300, 300});
    // The pickup is reported as soon as the button goes down, not after any movement.
    EXPECT_EQ(recording.calls, std::vector<std::string>{"began"}) << "at mouse-down";
    send(*view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "released"})) << "never a click";
    EXPECT_EQ(recording.points.front(), GlimmetPointerSource::desktopPoint({300, 300}));
    // A release without movement still reports a velocity, with an x of zero.
    ASSERT_TRUE(recording.velocity);
    EXPECT_NEAR(recording.velocity->x, 0, 1e-9);
    recording.calls.clear();
    send(*view, QEvent::MouseButtonPress, {300, 300});
    // A move of a single point already reports a drag, unlike the owl's 4-point threshold.
    send(*view, QEvent::MouseMove, {301, 300});
    send(*view, QEvent::MouseButtonRelease, {301, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "dragged", "released"})) << "no threshold";
}

TEST(BananaTreeView, Is104By112AndRedrawsOnlyWhenTheStateOrThePhaseChanges) {
    ensureWidgetApplication();
    struct Counting final : BananaTreeRenderer {
        int* draws;
        explicit Counting(int* d) : draws(d) {}
        // Counts calls to draw, so the test sees each repaint the view asks for.
        void draw(QPainter&, S, const Phase&, const QRectF&) const override { ++*draws; }
    };
    int draws = 0;
    BananaTreeView view(std::make_unique<Counting>(&draws));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 112}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 112}));
    view.resize(104, 112);
    view.show();
    // Several rounds of event processing let pending paint events run before the count is read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    int before = draws;
    BananaTreeModel tree;
    // A new model is idle with its phase available, the view's starting figure, so applying it
    // causes no repaint.
    view.applyBehavior(tree);
    settle();
    EXPECT_EQ(draws, before) << "idle and available, as it started";
    tree.reserve(3);
    // Applying the same reserved figure twice before the events run still yields only one more
    // draw.
    view.applyBehavior(tree);
    view.applyBehavior(tree);
    settle();
    EXPECT_EQ(draws, before + 1);
    EXPECT_EQ(view.figure(), (BananaTreeView::Figure{S::idle, Phase::reserved(3)}));
    before = draws;
    // A phase change with the state unchanged also causes a repaint.
    tree.beginPickBeat(4);
    view.applyBehavior(tree);
    settle();
    EXPECT_EQ(draws, before + 1) << "another Monkey's pick beat is a change too";
    tree.grab();
    view.applyBehavior(tree);
    // Grabbing changes the state and keeps the pick-beat phase.
    EXPECT_EQ(view.figure(), (BananaTreeView::Figure{S::grabbed, Phase::pickBeat(4)}));
}

TEST(BananaTreeView, ShowsAnotherModelByItsPostureAlone) {
    ensureWidgetApplication();
    BananaTreeView view(std::make_unique<PlaceholderBananaTreeRenderer>());
    BananaTreeModel tree;
    // completePickup leaves the phase at cooldown, which the other model's posture does not
    // replace.
    tree.completePickup();
    view.applyBehavior(tree);
    struct Posed final : testsupport::FallingModel {
        bool landing = false;
        GlimmetPresentation presentation() const override { return {false, landing, landing ? 1.0 : 0.0}; }
    } other;
    other.airborne = true;
    other.landing = true;
    // A model that is not a tree is shown by its generic presentation; airborne wins over landing,
    // so the figure is flying.
    view.applyBehavior(other);
    EXPECT_EQ(view.figure(), (BananaTreeView::Figure{S::flying, Phase::cooldown()})) << "airborne first; the phase stays";
    other.airborne = false;
    // Once it is no longer airborne, the landing presentation is shown as idle.
    view.applyBehavior(other);
    EXPECT_EQ(view.figure().state, S::idle);
    other.landing = false;
    // With neither airborne nor landing, the figure this presentation gives is grabbed.
    view.applyBehavior(other);
    EXPECT_EQ(view.figure().state, S::grabbed);
}

TEST(BananaTreeView, IsAnImageElementNamedBananaTreeWithItsHelp) {
    ensureWidgetApplication();
    BananaTreeView view(std::make_unique<PlaceholderBananaTreeRenderer>());
    EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
    // The accessible element is looked up through Qt's accessibility registry for this widget.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Banana Tree");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Placeable banana source. Monkeys on the same screen reserve pickups from the nearest tree.");
}

TEST(BananaTreeView, TheIdleFrameAloneChoosesThePixelArt) {
    ensureWidgetApplication();
    const auto pixelArt = [](std::set<std::string> present) {
        // chooseRenderer is given a predicate for which stems exist; only the idle frame's
        // presence decides.
        const auto renderer = BananaTreeView::chooseRenderer([&](const std::string& stem) { return present.contains(stem); });
        return dynamic_cast<const PixelArtBananaTreeRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt({"banana-tree-idle"}));
    EXPECT_FALSE(pixelArt({"banana-tree-pick"}));
    EXPECT_FALSE(pixelArt({}));
}

TEST(PixelArtBananaTreeRenderer, ThePickFrameDuringAPickBeatElseIdleElseThePlaceholderFittedOnTheBottom) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    const auto paint = [&](const std::string& stem, QColor colour) {
        QImage image(52, 56, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Fills rows 28..55 and columns 0..25 of the 52 × 56 frame.
        painter.fillRect(QRect(0, 28, 26, 28), colour);  // its lower left quarter
        painter.end();
        images[stem] = PixelArtImage::make(image);
    };
    // The renderer reads the map at draw time, so the erase and clear below change what it finds.
    PixelArtBananaTreeRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor idle(1, 2, 3), pick(4, 5, 6);
    paint("banana-tree-idle", idle);
    paint("banana-tree-pick", pick);
    // At scale 2 the frame fills 104 × 112, and its lower-left quarter lands at (0, 56) sized 52 ×
    // 56.
    const QRect lowerLeft(0, 56, 52, 56);
    EXPECT_EQ(rendertest::boxOf(render(renderer, S::idle, Phase::pickBeat(1)), pick), lowerLeft);
    EXPECT_EQ(rendertest::boxOf(render(renderer, S::grabbed, Phase::pickBeat(1)), pick), lowerLeft) << "held too";
    // Outside a pick beat the idle frame is drawn, and flying uses it too.
    for (const Phase& phase : {Phase::available(), Phase::reserved(1), Phase::cooldown()}) {
        EXPECT_EQ(rendertest::boxOf(render(renderer, S::idle, phase), idle), lowerLeft);
    }
    EXPECT_EQ(rendertest::boxOf(render(renderer, S::flying, Phase::available()), idle), lowerLeft);
    // A wider rectangle: fitted by its height, centred, standing on the bottom edge.
    EXPECT_EQ(rendertest::boxOf(render(renderer, S::idle, Phase::available(), {208, 112}), idle), QRect(52, 56, 52, 56));
    images.erase("banana-tree-pick");
    // A pick beat without the pick frame shows the idle frame.
    EXPECT_EQ(rendertest::boxOf(render(renderer, S::idle, Phase::pickBeat(1)), idle), lowerLeft) << "pick not ready";
    images.clear();
    // With no frames at all the output is the placeholder's, whatever the phase.
    EXPECT_EQ(render(renderer, S::idle, Phase::pickBeat(1)),
              render(PlaceholderBananaTreeRenderer(), S::idle, Phase::available()));
}

TEST(PlaceholderBananaTreeRenderer, AGreenBlockInset30By10WithAYellowOvalInset36InEveryStateAndPhase) {
    ensureWidgetApplication();
    const QImage image = render(PlaceholderBananaTreeRenderer(), S::idle, Phase::available());
    const QRect yellow = rendertest::boxOf(image, PlaceholderBananaTreeRenderer::yellow());
    const QRect green = rendertest::boxOf(image, PlaceholderBananaTreeRenderer::green());
    // Inset 30 from each side gives 104 − 60 = 44 wide, and inset 10 from top and bottom gives 112
    // − 20 = 92 tall.
    EXPECT_EQ(green, QRect(30, 10, 44, 92));
    EXPECT_NEAR(yellow.left(), 36, 1);
    // The right edge is inclusive: 104 − 36 − 1 = 67, and the bottom is 112 − 36 − 1 = 75.
    EXPECT_NEAR(yellow.right(), 67, 1);
    EXPECT_NEAR(yellow.top(), 36, 1);
    EXPECT_NEAR(yellow.bottom(), 75, 1);
    EXPECT_EQ(rendertest::paintedBox(image), green) << "nothing outside the block";
    for (const S state : {S::grabbed, S::flying, S::landing}) {
        // The placeholder ignores state and phase, so every combination gives the same image.
        EXPECT_EQ(render(PlaceholderBananaTreeRenderer(), state, Phase::pickBeat(2)), image);
    }
}

TEST(BananaTreeRegistration, TheCatalogueMakesTheTreeWithItsTuningAndTheSharedMenuAlone) {
    testsupport::HostFixture fixture;
    // The catalogue's definition for the tree makes both the model and the view.
    const auto definition = GlimmetCatalog::constructibleDefinition("banana-tree");
    ASSERT_TRUE(definition);
    auto behavior = definition->makeBehavior();
    const auto* model = dynamic_cast<BananaTreeModel*>(behavior.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), (BananaTreeTuning{.gravity = -1700, .landingDuration = 0.35, .airDragPerSecond = 0.02,
                                                 .pickupCooldownDuration = 2}));
    auto view = definition->makeView();
    EXPECT_NE(dynamic_cast<BananaTreeView*>(view.get()), nullptr);
    auto tree = GlimmetWindowController::make(std::move(behavior), std::move(view), std::string("banana-tree"), 0,
                                              fixture.environment);
    // A plain falling creature supplies the shared menu to compare against.
    auto other = fixture.make("faller");
    const auto treeMenu = GlimmetContextMenu::makeDefaultMenu(*tree);
    const auto otherMenu = GlimmetContextMenu::makeDefaultMenu(*other.controller);
    // The tree may be resized ("Size", shared by every resizable species); otherwise its menu is the
    // plain shared one.
    std::vector<std::string> titles = testsupport::menuTitles(*treeMenu);
    // std::erase returns how many items it removed, so exactly one "Size" item is required.
    EXPECT_EQ(std::erase(titles, "Size"), 1u);
    EXPECT_EQ(titles, testsupport::menuTitles(*otherMenu)) << "no items of its own";
}

}  // namespace
}  // namespace glimmets
