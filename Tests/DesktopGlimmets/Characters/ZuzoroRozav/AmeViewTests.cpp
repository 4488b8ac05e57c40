/*
 * Tests Vav's view (AmeView) and the pixel renderer behind it: which renderer is chosen from the
 * bundle, the placeholder's shapes, where beat frames and cropped frames land, the idle standing
 * in for missing walk frames, the background decoding that starts on the first draw, and the
 * Actions and Objects menus with their enable rules. Several tests point the bundle root at a
 * temporary directory and must call useShippedBundle before they return, so the tests after them
 * find the shipped art again. AmeHostFixture puts a model and view under a window controller for
 * the tests that need a host.
 */
#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/ZuzoroRozav/AmeView.h"

#include "../ShippedArtTestSupport.h"
#include "WorldObjectMenuTestSupport.h"
#include "TemporaryDirectory.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using testsupport::InstalledCoordinator;

// The same 104 x 80 transparent render as the art tests use, so pixel positions match the
// expectations below.
QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return arttest::argb(image);
}

// What a pixel renderer made from the bundle decodes in the background.
std::vector<std::string> backgroundStems() {
    // The stems a bundle-backed pixel renderer decodes in the background: every beat frame plus
    // the idle. Tests wait on these so no decode outlives them.
    std::vector<std::string> stems = AmeActions::allFrameStems();
    stems.push_back("ame-idle");
    return stems;
}

ZuzoroRozavPresentation beat(AmeAction action, int frame, ZuzoroRozavState state = ZuzoroRozavState::action) {
    return {.state = state, .action = static_cast<int>(action), .actionFrame = frame};
}

struct AmeHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    AmeModel* model = nullptr;
    AmeView* view = nullptr;

    AmeHostFixture() {
        // The model's random source returns 0.0 and the view uses the placeholder, so nothing
        // loads sprites; the controller owns both, and the raw pointers stay valid only while it
        // lives.
        auto made = std::make_unique<AmeModel>(AmeTuning(), 1, nullptr, [] { return 0.0; });
        auto madeView = std::make_unique<AmeView>(std::make_unique<PlaceholderAmeRenderer>(),
                                                  GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("ame"), -94,
                                                   environment);
    }

    static std::vector<std::string> titles(const QList<QAction*>& items) {
        std::vector<std::string> out;
        for (QAction* item : items) out.push_back(item->text().toStdString());
        return out;
    }
    // Builds fresh menu items under a local owner and reads their enabled flags before the owner
    // goes out of scope.
    std::vector<bool> enabled(bool objects) {
        QObject owner;
        std::vector<bool> out;
        for (QAction* item : objects ? view->objectMenuItems(&owner) : view->actionMenuItems(&owner)) {
            out.push_back(item->isEnabled());
        }
        return out;
    }
};

TEST(AmeView, DesignSizeInsetsAndRendererByTheSprites) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    AmeView view;
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{13.600000000000001, 22.88, 0, 22.88}));
    EXPECT_EQ(view.action(), AmeAction::courtesy);
    EXPECT_EQ(view.presentation().actionFrame, 0);
    EXPECT_NE(dynamic_cast<const PixelArtAmeRenderer*>(&view.renderer()), nullptr);
    // The shipped bundle's background decodes finish before the bundle root is switched away.
    arttest::waitForBackgroundDecodes(backgroundStems());
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    // With an empty bundle root the view chooses the placeholder.
    EXPECT_NE(dynamic_cast<const PlaceholderAmeRenderer*>(AmeView::chooseRenderer().get()), nullptr);
    arttest::useShippedBundle();

    // Another model shows by its flags with Vav's first beat fields.
    struct Faller : testsupport::FallingModel {
        // The foreign model's presentation gives all false and zero.
        GlimmetPresentation presentation() const override { return {false, false, 0}; }
    } faller;
    faller.airborne = true;
    view.applyBehavior(faller);
    EXPECT_EQ(view.presentation().state, AmeState::flying);
    // The action and frame stay at her first beat, courtesy frame 0, whatever the foreign model
    // reports.
    EXPECT_EQ(view.action(), AmeAction::courtesy);
    EXPECT_EQ(view.presentation().actionFrame, 0);
}

TEST(AmeView, PlaceholderDrawsVavsOwnShapes) {
    ensureWidgetApplication();
    const PlaceholderAmeRenderer renderer;
    const QColor body = QColor::fromRgbF(0.12f, 0.18f, 0.3f), hat = QColor::fromRgbF(0.24f, 0.48f, 0.72f);
    EXPECT_EQ(renderer.colours(), (std::vector<QColor>{body, hat, QColor(Qt::white)}));
    const QImage open = render(renderer, {});
    // Widget y grows downwards: b spans x 30...74 and y 10...70; the hat oval spans y 18...30.
    EXPECT_EQ(open.pixelColor(52, 50).rgb(), body.rgb());
    EXPECT_EQ(open.pixelColor(52, 25).rgb(), hat.rgb());
    EXPECT_EQ(open.pixelColor(31, 60).rgb(), body.rgb()) << "inset 30, not Duve's 28";
    // One column outside the body inset the panel is still transparent.
    EXPECT_EQ(open.pixelColor(29, 60).alpha(), 0);
    EXPECT_EQ(open.pixelColor(52, 60).rgb(), body.rgb()) << "no sash";
    // The two white eyes sit at x 47 and 57 on row 37; closing them paints that row in the body
    // colour.
    EXPECT_EQ(open.pixelColor(47, 37).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(open.pixelColor(57, 37).rgb(), QColor(Qt::white).rgb());
    ZuzoroRozavPresentation closed;
    closed.eyesClosed = true;
    EXPECT_EQ(render(renderer, closed).pixelColor(47, 37).rgb(), body.rgb());

    // The pixel renderer with no sprites at all draws exactly these shapes, in every state.
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    // The evict empties the store, so frames cached from the shipped bundle cannot answer the
    // renderer's lookups.
    PixelArtStore::shared().evictForMemoryPressure(true);
    const PixelArtAmeRenderer pixels([](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(pixels.actionImages().empty());
    // Without sprites the pixel renderer's output matches the placeholder pixel for pixel, even
    // for a resting beat.
    EXPECT_EQ(render(pixels, {}), open);
    EXPECT_EQ(render(pixels, beat(AmeAction::rest, 2, ZuzoroRozavState::resting)), open);
    arttest::useShippedBundle();
}

TEST(AmeView, BeatFramesOnTheCanvasAtCanvasScaleOthersCroppedAtTheRegistrationScale) {
    ensureWidgetApplication();
    // A frame painted whole, and one whose visible pixels are a 70 x 84 box inside a 141 x 168 drawing.
    const auto solid = [](QSize size, QRect painted) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = painted.top(); y <= painted.bottom(); ++y) {
            for (int x = painted.left(); x <= painted.right(); ++x) image.setPixel(x, y, qRgb(200, 40, 40));
        }
        return image;
    };
    // Courtesy is whole on the 140 x 168 canvas; awareness is a 141-wide drawing with only a 70 x
    // 84 box painted; extended sword has only its first frame.
    const PixelArtAmeRenderer renderer([&](const std::string& stem) -> std::optional<QImage> {
        if (stem.starts_with("ame-courtesy")) return solid({140, 168}, QRect(0, 0, 140, 168));
        if (stem.starts_with("ame-awareness")) return solid({141, 168}, QRect(10, 20, 70, 84));
        if (stem == "ame-idle") return solid({140, 168}, QRect(0, 0, 140, 168));
        if (stem == "ame-extended-sword-00") return solid({140, 168}, QRect(0, 0, 140, 168));
        return std::nullopt;
    });
    EXPECT_TRUE(renderer.usesInjectedLoader());
    // All four courtesy frames load.
    EXPECT_EQ(renderer.actionImages().at(AmeAction::courtesy).size(), 4u);
    EXPECT_EQ(renderer.actionImages().at(AmeAction::extendedSword).size(), 1u) << "incomplete frames: idle alone";
    // A frame index past the end gives the last courtesy frame.
    EXPECT_EQ(renderer.actionImage(AmeAction::courtesy, 9), renderer.actionImages().at(AmeAction::courtesy).back());
    EXPECT_EQ(PixelArtAmeRenderer::rawRegistrationScale(), 1) << "the build ships no scale reference";

    // Canvas scale: 168 points high fill the 80-point rectangle, 140 wide become 66.7, centred.
    EXPECT_EQ(arttest::paintedBox(render(renderer, beat(AmeAction::courtesy, 0))), QRect(19, 0, 66, 80));
    // Owner-cropped: the 70 x 84 visible box at the same scale, centred, on the bottom edge.
    EXPECT_EQ(arttest::paintedBox(render(renderer, beat(AmeAction::awareness, 1))), QRect(QPoint(35, 40), QPoint(68, 79)));

    // A missing reference, or one with zero height, gives a scale of 1.
    EXPECT_EQ(PixelArtAmeRenderer::registrationScale(std::nullopt, QSizeF(52, 40)), 1);
    EXPECT_EQ(PixelArtAmeRenderer::registrationScale(QSizeF(100, 0), QSizeF(52, 40)), 1);
    // A 480-high reference in a 40-high target gives 40/480, even though 52/400 would allow more;
    // a reference shorter than its target gives 1, though 70 is wider than 52.
    EXPECT_DOUBLE_EQ(PixelArtAmeRenderer::registrationScale(QSizeF(400, 480), QSizeF(52, 40)), 40.0 / 480);
    EXPECT_DOUBLE_EQ(PixelArtAmeRenderer::registrationScale(QSizeF(70, 84), QSizeF(52, 120)), 1);
}

TEST(AmeView, WithoutLargeArtWalkFramesFourAndFiveShowTheIdle) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    // A bundle with the small frames only.
    testsupport::TemporaryDirectory small;
    // The five still frames and the small walk frames are copied to a temporary root, with no
    // large art; ASSERT stops the test if a shipped stem is missing.
    std::vector<std::string> stems{"ame-idle", "ame-idle-blink", "ame-grabbed", "ame-flying", "ame-landing"};
    for (const auto& walk : PixelArtAmeRenderer::smallWalkNames()) stems.push_back(walk);
    for (const auto& stem : stems) {
        ASSERT_TRUE(ModulePNG::url(stem)) << stem;
        std::filesystem::copy_file(*ModulePNG::url(stem), small.path() / (stem + ".png"));
    }
    ModulePNG::useBundleRoot(small.path());
    // The evict drops any large frames cached earlier, and the preload decodes the small ones
    // before drawing.
    PixelArtStore::shared().evictForMemoryPressure(true);
    PixelArt::preload(stems);
    const PixelArtAmeRenderer renderer([](const std::string&) { return std::nullopt; });
    const QImage idle = render(renderer, {});
    // The reference is the small idle pinned by the feet on the 140 x 168 canvas, drawn with no
    // interpolation and no mirroring flags.
    const QImage idleAlone = arttest::argb([&] {
        QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PixelArt::draw(painter, PixelArt::image("ame-idle")->bitmap(), QRectF(0, 0, 104, 80), PixelArt::Pin::feet,
                       QSizeF(140, 168), false, false, PixelArt::Interpolation::none);
        return image;
    }());
    EXPECT_EQ(idle, idleAlone) << "the small idle at canvas scale";
    for (int frame = 0; frame < 6; ++frame) {
        const QImage walking = render(renderer, {.state = ZuzoroRozavState::walking, .walkFrame = frame});
        // Only walk frames 0 to 3 have small drawings; frames 4 and 5 fall back to the idle.
        if (frame < 4) {
            EXPECT_NE(walking, idle) << frame;
        } else {
            EXPECT_EQ(walking, idle) << frame;
        }
    }
    // Puts the shipped bundle back for the tests that follow.
    arttest::useShippedBundle();
}

TEST(AmeView, BeatStemsAreDecodedInTheBackgroundFromTheFirstDraw) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    PixelArtStore& store = PixelArtStore::shared();
    store.evictForMemoryPressure(true);
    // The store starts empty, so every byte counted below comes from this renderer's draw.
    ASSERT_EQ(store.cachedBytes(), 0);
    const PixelArtAmeRenderer renderer;
    EXPECT_FALSE(renderer.usesInjectedLoader());
    render(renderer, {});
    // Every beat frame and the idle, 140 x 168 each, though only the idle was drawn.
    const std::int64_t expected = (AmeActions::allFrameStems().size() + 1) * 140 * 168 * 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Events are pumped while waiting, so decode completions are delivered; the 20 s deadline only
    // bounds a failing run.
    while (store.cachedBytes() < expected && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(store.cachedBytes(), expected);
    arttest::waitForBackgroundDecodes(backgroundStems());
}

TEST(AmeView, ActionsAndObjectsSubmenus) {
    AmeHostFixture fixture;
    QWidget parent;
    EXPECT_EQ(AmeHostFixture::titles(fixture.view->actionsMenu(&parent)->actions()),
              (std::vector<std::string>{"Courtesy", "Umbrella Beat", "Rest Here", "Extended Sword", "Awareness"}));
    QMenu* objects = fixture.view->objectsMenu(&parent);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->title(), "Objects");
    // Her own items, then the shared ones that remove her props (a separator first).
    EXPECT_EQ(AmeHostFixture::titles(objects->actions()),
              (std::vector<std::string>{"Place Puddle", "Drop Leaf", "", "Remove One Object\u2026", "Remove My Objects"}));

    // Actions: enabled in idle, walking, every rest phase and a beat; not grabbed, flying or landing.
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, true));
    // The context-menu rest updates the view at once, without waiting for a model step.
    fixture.view->restFromContextMenu();
    ASSERT_EQ(fixture.model->state(), AmeState::restEntering);
    EXPECT_EQ(fixture.view->presentation().state, AmeState::restEntering) << "shown at once";
    EXPECT_EQ(fixture.view->action(), AmeAction::rest);
    EXPECT_EQ(fixture.view->presentation().actionFrame, 0);
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, true));
    // Ten steps of 0.05 s, half a second, carry her from entering into resting.
    for (int i = 0; i < 10; ++i) fixture.model->step(0.05);
    ASSERT_EQ(fixture.model->state(), AmeState::resting);
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, true));
    fixture.view->courtesyFromContextMenu();
    EXPECT_EQ(fixture.model->action(), AmeAction::courtesy);
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, true));
    // Grabbed, then flying after release, then landing: each of these disables all five actions.
    fixture.model->grab();
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, false));
    fixture.model->release({0, 0});
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, false));
    fixture.model->land();
    EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, false));
    // Half a second of steps after landing returns her to idle.
    for (int i = 0; i < 10; ++i) fixture.model->step(0.05);
    ASSERT_EQ(fixture.model->state(), AmeState::idle);

    // Objects: disabled while the roster has no world-object coordinator, whatever the state.
    EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, false));
    // Without a coordinator the call does nothing and must not fail.
    fixture.view->placePuddleFromContextMenu();  // nothing to call: nothing happens
    {
        // A fake coordinator is installed for this block only; after it the objects are disabled
        // again.
        InstalledCoordinator installed;
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, true));
        fixture.model->grab();
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, true)) << "the model's state does not matter";
        fixture.model->release({0, 0});
        fixture.model->land();
        // The user's drag through the controller disables the objects, though the model's state
        // does not.
        fixture.controller->setUserDragging(true);
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, false));
        fixture.controller->setUserDragging(false);

        QObject owner;
        const auto items = fixture.view->objectMenuItems(&owner);
        items[0]->trigger();
        items[1]->trigger();
        const auto& fake = *installed.fake;
        // Each item ends removal mode before it places its object.
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"endRemovalMode", "place", "endRemovalMode", "place"}));
        ASSERT_EQ(fake.placements.size(), 2u);
        EXPECT_EQ(fake.placements[0].kind, GlimmetWorldObjectKind::puddle);
        EXPECT_EQ(fake.placements[0].near, fixture.controller.get());
        EXPECT_EQ(fake.placements[0].origin, GlimmetWorldObjectOrigin::user);
        // The placement is made near the controller, with no screen point given.
        EXPECT_EQ(fake.placements[0].screenPoint, std::nullopt);
        EXPECT_EQ(fake.placements[1].kind, GlimmetWorldObjectKind::leaf);

        // Held by a magnet, both menus are disabled; the hold is cleared before the coordinator
        // leaves scope.
        MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(true);
        EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, false));
        EXPECT_EQ(fixture.enabled(false), std::vector<bool>(5, false));
        MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(false);
    }
    EXPECT_EQ(fixture.enabled(true), std::vector<bool>(2, false));
}

TEST(AmeView, TheDefaultMenuCarriesActionsThenObjectsAndAClickBows) {
    AmeHostFixture fixture;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Actions");
    EXPECT_EQ(menu->actions()[1]->text(), "Objects");
    ASSERT_NE(menu->actions()[1]->menu(), nullptr);
    // Five entries: her two items, the separator and the two shared removal items.
    EXPECT_EQ(menu->actions()[1]->menu()->actions().size(), 5);

    // A click without a drag starts the courtesy beat, and the view shows it at once.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_EQ(fixture.model->state(), AmeState::action);
    EXPECT_EQ(fixture.model->action(), AmeAction::courtesy);
    EXPECT_EQ(fixture.view->presentation().state, AmeState::action) << "the host refreshes the view";
    EXPECT_EQ(fixture.view->action(), AmeAction::courtesy);
}

}  // namespace
}  // namespace glimmets
