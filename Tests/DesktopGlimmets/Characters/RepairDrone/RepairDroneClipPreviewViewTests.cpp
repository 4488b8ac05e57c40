// The repair drone's view and its host: size and scaling, what it copies from the model and when it
// redraws, the hover lift and the frame placement, the magenta stand-in, the press that becomes a drag
// after 4 points, the click that starts a lens scan, its menu and its accessibility element.

#include "Characters/RepairDrone/RepairDroneClipPreviewClips.h"
#include "Characters/RepairDrone/RepairDroneClipPreviewView.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using arttest::paintedBox;
using viewtest::RecordingHost;
using viewtest::render;
using viewtest::send;
using State = RepairDroneClipPreviewState;

// Images of one colour by stem; a stem not listed is not decoded yet.
struct FakeImages {
    std::map<std::string, PixelArtImageRef> images;
    // Every stem asked for is recorded in order, found or not.
    std::vector<std::string> asked;
    void add(const std::string& stem, QSize size, QColor colour = Qt::darkCyan) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        images[stem] = PixelArtImage::make(image);
    }
    RepairDroneClipPreviewView::ReadyImage lookup() {
        // The lambda captures this, so the FakeImages must outlive any view given the lookup.
        return [this](const std::string& stem) -> PixelArtImageRef {
            asked.push_back(stem);
            const auto found = images.find(stem);
            return found == images.end() ? nullptr : found->second;
        };
    }
};

std::unique_ptr<RepairDroneClipPreviewModel> restingDrone(double firstGap = 100) {
    return std::make_unique<RepairDroneClipPreviewModel>([] { return 100.0; }, firstGap,
                                                         std::vector<RepairDroneIdleActivity>{});
}

// The model stepped to a given hover phase (idle all along).
std::unique_ptr<RepairDroneClipPreviewModel> droneAtPhase(double phase) {
    auto drone = restingDrone();
    // The hover phase is reached by stepping the idle model for phase × period seconds.
    double left = phase * RepairDroneClipPreviewClips::hoverPeriod;
    // Steps are 0.05 s, with a shorter last one. The 1e-9 bound stops a rounding remainder from
    // adding an extra step.
    while (left > 1e-9) {
        drone->step(std::min(0.05, left));
        left -= 0.05;
    }
    return drone;
}

TEST(RepairDroneClipPreviewView, IsOneTwentyEightByOneFortyFourScaledUniformlyWithBodyInsets) {
    ensureWidgetApplication();
    const RepairDroneClipPreviewView view;
    // 128 × 144 is the 128 × 128 canvas plus 16 points of room to hover.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{128, 144}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{128, 144}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    // No scale override is given, so the shared pixel scale applies unchanged.
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::nullopt);
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 24.48 = 0.17 × 144 at the top and 28.16 = 0.22 × 128 at each side.
    EXPECT_DOUBLE_EQ(insets.top, 24.48);
    EXPECT_DOUBLE_EQ(insets.left, 28.16);
    EXPECT_DOUBLE_EQ(insets.bottom, 0);
    EXPECT_DOUBLE_EQ(insets.right, 28.16);
    EXPECT_EQ(view.state(), State::idle);
    EXPECT_EQ(view.frameID(), "repair-drone-idle");
}

TEST(RepairDroneClipPreviewView, CopiesTheDroneAndRedrawsEveryFrameOnlyWhileHovering) {
    ensureWidgetApplication();
    RepairDroneClipPreviewView view;
    testsupport::StubGlimmetBehavior foreign;
    foreign.airborne = true;
    // An airborne model of another type leaves the view idle.
    view.applyBehavior(foreign);
    EXPECT_EQ(view.state(), State::idle);  // other models are ignored

    auto drone = restingDrone();
    // After 0.05 s of idling, the copied hover phase is already above zero.
    drone->step(0.05);
    view.applyBehavior(*drone);
    const double phase = view.hoverPhase();
    EXPECT_GT(phase, 0);
    drone->step(0.05);
    view.applyBehavior(*drone);
    EXPECT_GT(view.hoverPhase(), phase);  // hovering: a new picture every frame

    // A grab leaves idle, so the phase and lift both drop to zero with the frame switch.
    drone->grab();
    view.applyBehavior(*drone);
    EXPECT_EQ(view.state(), State::grabbed);
    EXPECT_EQ(view.frameID(), "repair-drone-grabbed");
    EXPECT_EQ(view.hoverPhase(), 0);
    EXPECT_EQ(view.hoverLift(), 0);
}

// The frame stands on a 128 × 128 canvas that floats 8 s + 8 s · sin(2π · phase) above the bottom.
TEST(RepairDroneClipPreviewView, TheHoverLiftsTheCanvasBetweenZeroAndSixteenPointsAtScale) {
    ensureWidgetApplication();
    FakeImages images;
    images.add("repair-drone-idle", {128, 128});
    struct Case {
        double phase, width, lift;
    };
    // Lift = scale × (8 + 8 sin 2π·phase), with scale = width / 128. Phase 0.25 gives 16 and 0.75
    // gives 0. At width 256 the scale is 2, so 0.25 gives 32.
    for (const Case c : {Case{0.25, 128, 16}, Case{0.75, 128, 0}, Case{0, 128, 8}, Case{0.25, 256, 32}}) {
        RepairDroneClipPreviewView view(images.lookup());
        // The height keeps the 128 : 144 ratio at each width.
        view.resize(static_cast<int>(c.width), static_cast<int>(c.width * 144 / 128));
        view.applyBehavior(*droneAtPhase(c.phase));
        EXPECT_NEAR(view.hoverLift(), c.lift, 1e-6) << c.phase;
        const QRect box = paintedBox(render(view));
        EXPECT_EQ(box.width(), static_cast<int>(c.width)) << c.phase;
        EXPECT_EQ(box.height(), static_cast<int>(c.width)) << c.phase;
        // The gap under the painted box equals the lift rounded to whole pixels.
        EXPECT_EQ(view.height() - 1 - box.bottom(), static_cast<int>(std::lround(c.lift))) << c.phase;
    }
}

TEST(RepairDroneClipPreviewView, ANarrowFrameKeepsTheCanvasHeightAndIsCentred) {
    ensureWidgetApplication();
    FakeImages images;
    images.add("repair-drone-landing", {64, 128});
    RepairDroneClipPreviewView view(images.lookup());
    view.resize(128, 144);
    auto drone = restingDrone();
    // Release then land puts the drone in landing, a state without hover.
    drone->release({0, 0});
    drone->land();
    view.applyBehavior(*drone);
    // The 64-wide frame is centred, (128 − 64) / 2 = 32, and sits on the bottom, 144 − 128 = 16.
    EXPECT_EQ(paintedBox(render(view)), QRect(32, 16, 64, 128));  // no lift outside idle
}

TEST(RepairDroneClipPreviewView, AFrameNotDecodedYetIsAMagentaCardNamingIt) {
    ensureWidgetApplication();
    FakeImages images;
    RepairDroneClipPreviewView view(images.lookup());
    view.resize(128, 144);
    const QImage drawn = render(view);
    // Drawing asks only for the idle stem, and only once.
    EXPECT_EQ(images.asked, std::vector<std::string>{"repair-drone-idle"});
    int magenta = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) magenta += drawn.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
    }
    // More than 90 % of the pixels are magenta but not all of them.
    EXPECT_GT(magenta, drawn.width() * drawn.height() * 9 / 10);
    EXPECT_LT(magenta, drawn.width() * drawn.height()) << "the text is drawn on it";
}

TEST(RepairDroneClipPreviewView, APressDragsAfterFourPointsAndAReleaseWithoutOneIsAClick) {
    ensureWidgetApplication();
    RepairDroneClipPreviewView view;
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {100, 100});
    // A move of (2, 1) stays under the 4-point gate, so the release is a click.
    send(view, QEvent::MouseMove, {102, 101});
    send(view, QEvent::MouseButtonRelease, {102, 101});
    EXPECT_EQ(host.calls, std::vector<std::string>{"clicked"});

    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {100, 100});
    // A 6-point move passes the gate, giving began and dragged. The release then reports released.
    send(view, QEvent::MouseMove, {106, 100});
    send(view, QEvent::MouseButtonRelease, {110, 100});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
}

TEST(RepairDroneClipPreviewView, AssistiveTechnologySeesAnImageNamedRepairDrone) {
    ensureWidgetApplication();
    RepairDroneClipPreviewView view;
    // Qt is asked for the view's accessibility interface, which must exist.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Repair Drone");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Space-pack repair drone. Rests and hovers; occasionally runs a repair-arm beat. Drag to grab, throw to "
              "fly.");
}

struct RepairDroneHost : testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    RepairDroneClipPreviewModel* model = nullptr;
    RepairDroneClipPreviewView* view = nullptr;

    RepairDroneHost() {
        auto made = restingDrone();
        auto madeView = std::make_unique<RepairDroneClipPreviewView>();
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("repair-drone"),
                                                   80, environment);
    }
};

// A click shows the lens scan at once; a refused one (during a clip) leaves the view alone.
TEST(RepairDroneClipPreviewHost, AClickStartsTheLensScanAndARefusedOneSkipsTheSync) {
    RepairDroneHost host;
    EXPECT_FALSE(host.controller->isPreviewSession());
    // The click starts the scan in the model, and the view shows its first lens frame at once.
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_EQ(host.model->idleActivity(), RepairDroneIdleActivity::scanning);
    EXPECT_EQ(host.view->frameID(), "repair-drone-lens-00");

    // Seven 0.05 s steps reach 0.35 s, where the model shows the second lens frame.
    for (int i = 0; i < 7; ++i) host.model->step(0.05);  // 0.35 s: the second lens frame
    ASSERT_EQ(host.model->frameID(), "repair-drone-lens-01");
    // The click during the running clip is refused. The view still shows lens-00, so nothing was
    // copied after it.
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_EQ(host.view->frameID(), "repair-drone-lens-00") << "a refused scan is not copied into the view";
}

TEST(RepairDroneClipPreviewHost, TheMenuIsTheSharedTailAlone) {
    RepairDroneHost host;
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    QMenu tail;
    GlimmetContextMenu::appendStandardTail(tail, *host.controller);
    EXPECT_EQ(testsupport::menuTitles(*menu), testsupport::menuTitles(tail));
    // Unlike the prototypes, the drone's menu has no "Stand still".
    EXPECT_EQ(testsupport::menuItem(*menu, "Stand still"), nullptr);
}

// The catalogue makes the drone by any of its names with its own model and view, and warms its frames.
TEST(RepairDroneClipPreviewRegistration, TheCatalogueMakesItAndPreloadsItsFrames) {
    ensureWidgetApplication();
    // The longer name resolves to the "repair-drone" id.
    const auto definition = GlimmetCatalog::constructibleDefinition("space-repair-drone");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->id, "repair-drone");
    const auto model = definition->makeBehavior();
    const auto* drone = dynamic_cast<RepairDroneClipPreviewModel*>(model.get());
    ASSERT_NE(drone, nullptr);
    // The catalogue's drone rests 2 s between beats, and its beats are scanning and repairing in
    // that order.
    EXPECT_EQ(drone->restGap(), 2.0);
    EXPECT_EQ(drone->personalityBeats(),
              (std::vector{RepairDroneIdleActivity::scanning, RepairDroneIdleActivity::repairing}));
    EXPECT_NE(dynamic_cast<RepairDroneClipPreviewView*>(definition->makeView().get()), nullptr);
    // The preload list for the drone is exactly every resource name its clips use.
    EXPECT_EQ(GlimmetCreatureMakerRegistry::shared().preloadResourceNames("repair-drone"),
              RepairDroneClipPreviewClips::allResourceNames());
}

}  // namespace
}  // namespace glimmets
