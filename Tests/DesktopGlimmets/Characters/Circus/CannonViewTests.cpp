// The cannon's view: which press is a click and which reaches the host, redraws only on a change, the
// sprite per presentation, mirroring, the placeholder's barrel, dot and tint, its accessible element and
// its menu.

#include "Characters/Circus/CannonLaunchOffering.h"
#include "Characters/Circus/CannonView.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::send;
using Shot = CannonSemanticState;

// Builds a presentation that faces right (the trailing 1). It names a payload species only when
// payload is set, so the barrel and dot checks below can change one field at a time.
CannonPresentation presentationOf(CannonState placement, Shot shot = Shot::idle, bool payload = false) {
    return {placement, shot, payload, payload ? std::optional<std::string>("ball") : std::nullopt, 1};
}

// A fresh model marked loaded with the given species. "ball" stands for any creature other than
// the clown.
CannonModel loadedCannon(const std::string& species = "ball") {
    CannonModel cannon;
    cannon.markLoaded(species);
    return cannon;
}

// The view takes ownership of its renderer, so the draw count lives in the test's own int. The
// renderer only increments it through the pointer, so the test can read it afterwards.
struct CountingRenderer final : CannonRenderer {
    int* draws;
    explicit CountingRenderer(int* counter) : draws(counter) {}
    void draw(QPainter&, const CannonPresentation&, const QRectF&) const override { ++*draws; }
};

// A still press or one that travels 3 points is a click, and it reaches the host only for a loaded
// cannon that is not already firing. Travelling 4 points turns the press into a drag even on an
// empty cannon.
TEST(CannonView, APressUnderFourPointsIsAClickThatReachesTheHostOnlyWhenLoadedAndStanding) {
    ensureWidgetApplication();
    struct Case {
        const char* name;
        std::function<CannonModel()> model;
        double travel;
        std::vector<std::string> heard;
    };
    // Each case builds its model fresh, so a fired cannon never leaks into the next case.
    const std::vector<Case> cases{
        {"empty, still", [] { return CannonModel(); }, 0, {}},
        {"loaded, 3 points", [] { return loadedCannon(); }, 3, {"clicked"}},
        {"loaded, 4 points", [] { return loadedCannon(); }, 4, {"began", "dragged", "released"}},
        {"firing, still",
         [] {
             CannonModel c = loadedCannon();
             // The first click intent starts the shot, so the view's later click finds a cannon
             // that no longer takes one and tells the host nothing.
             c.registerClickIntent();
             return c;
         },
         0, {}},
        {"empty, 4 points", [] { return CannonModel(); }, 4, {"began", "dragged", "released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannonView view(std::make_unique<PlaceholderCannonRenderer>());
        RecordingHost host;
        view.setGlimmetDelegate(&host);
        view.applyBehavior(c.model());
        send(view, QEvent::MouseButtonPress, {300, 300});
        // A still case sends no move at all, so the release comes straight after the press.
        if (c.travel > 0) send(view, QEvent::MouseMove, {300 + c.travel, 300});
        send(view, QEvent::MouseButtonRelease, {300 + c.travel, 300});
        EXPECT_EQ(host.calls, c.heard);
        // Only for a drag: its first reported point is the press point mapped to the desktop, not
        // where the pointer ended.
        if (!c.heard.empty() && c.heard.front() == "began") {
            EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint({300, 300})) << "from the press point";
        }
    }
    // Another model's view never fires.
    CannonView view(std::make_unique<PlaceholderCannonRenderer>());
    view.applyBehavior(loadedCannon());
    ASSERT_TRUE(view.acceptsClick());
    // A model that is not a cannon replaces the loaded one. The click acceptance follows the
    // latest model rather than sticking from the earlier one.
    testsupport::FallingModel other;
    view.applyBehavior(other);
    EXPECT_FALSE(view.acceptsClick());
}

// Eight fast moves of 100 points each (x = 110, 210, …, 810) and a release at 1000 would throw
// hard. The speed handed to the host must still be at most 520.
TEST(CannonView, ThrowsGentlyCappedAt520) {
    ensureWidgetApplication();
    CannonView view(std::make_unique<PlaceholderCannonRenderer>());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {100, 300});
    for (int x = 110; x <= 900; x += 100) send(view, QEvent::MouseMove, {double(x), 300});
    send(view, QEvent::MouseButtonRelease, {1000, 300});
    ASSERT_TRUE(host.velocity);
    // The tiny tolerance lets a velocity scaled exactly to the cap pass despite rounding.
    EXPECT_LE(std::hypot(host.velocity->x, host.velocity->y), 520 + 1e-9);
}

TEST(CannonView, RedrawsOnlyWhenThePresentationChangesAndTakesAnotherModelsPlacement) {
    ensureWidgetApplication();
    int draws = 0;
    CannonView view(std::make_unique<CountingRenderer>(&draws));
    // The view is sized to its preferred 104 × 80, checked at the end, so its paints use the same
    // frame.
    view.resize(104, 80);
    view.show();
    // Paint events are queued, so several passes of the event loop let each pending redraw happen
    // before the count is read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    // The count after the first show is the baseline, so only redraws caused by the models below
    // are measured.
    const int before = draws;
    CannonModel cannon = loadedCannon("clown");
    // The same model applied twice changes the presentation once, so exactly one extra draw is
    // expected.
    view.applyBehavior(cannon);
    view.applyBehavior(cannon);
    settle();
    EXPECT_EQ(draws, before + 1);
    EXPECT_EQ(view.presentation(), cannon.stagePresentation());
    testsupport::FallingModel other;
    other.airborne = true;
    // An airborne non-cannon model only maps to the flying placement. The shot and payload stay as
    // the cannon last left them.
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().placementState, CannonState::flying);
    EXPECT_EQ(view.presentation().payloadSpeciesId, "clown") << "only the placement changes";
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
}

TEST(CannonView, IsAnImageElementNamedCannonWithItsHelp) {
    ensureWidgetApplication();
    CannonView view(std::make_unique<PlaceholderCannonRenderer>());
    EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Cannon");
    EXPECT_TRUE(element->text(QAccessible::Description).startsWith("Circus human-cannonball launcher. Drag to carry;"));
}

// The picker is asked which stems exist. The pixel-art renderer is kept only when all three cannon
// pictures answer yes; with two of them the choice falls elsewhere.
TEST(CannonView, KeepsThePixelArtRendererOnlyWithAllThreePictures) {
    ensureWidgetApplication();
    const auto pixelArt = [](std::set<std::string> present) {
        // Answers true only if every stem asked for is in the given set.
        const auto renderer = CannonView::chooseRenderer([&](std::span<const std::string> stems) {
            return std::all_of(stems.begin(), stems.end(), [&](const std::string& s) { return present.contains(s); });
        });
        return dynamic_cast<const PixelArtCannonRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt({"circus-cannon-aimed", "circus-cannon-clown-loaded", "circus-cannon-glimmet-loaded"}));
    EXPECT_FALSE(pixelArt({"circus-cannon-aimed", "circus-cannon-clown-loaded"}));
}

// Fake art keyed by stem, filled by paint and read by the renderer it makes.
struct FakeCannonArt {
    std::map<std::string, PixelArtImageRef> images;
    // A picture whose left half is painted in its own colour, so its side shows mirroring.
    void paint(const std::string& stem, QColor colour) {
        // Each picture is 52 × 40 with only its left 26 columns coloured. Drawn at 104 × 80 it is
        // scaled twice, so an unmirrored picture fills x 0–51 and a mirrored one x 52–103.
        QImage image(QSize(52, 40), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 26, 40), colour);
        painter.end();
        images[stem] = PixelArtImage::make(image);
    }
    // The lookup reads the map through this at draw time, so later edits to images (see the erase
    // below) change what is drawn. The art must outlive the renderer, and an absent stem gives
    // nullptr.
    PixelArtCannonRenderer renderer() {
        return PixelArtCannonRenderer([this](const std::string& stem) {
            const auto found = images.find(stem);
            return found == images.end() ? nullptr : found->second;
        });
    }
};

TEST(PixelArtCannonRenderer, TheClownOrAnyCreatureLoadedElseAimingMirroredWhenFacingLeft) {
    ensureWidgetApplication();
    FakeCannonArt art;
    // Three distinct colours let boxOf tell which of the three pictures was drawn.
    const QColor aimed(1, 2, 3), clown(4, 5, 6), creature(7, 8, 9);
    art.paint("circus-cannon-aimed", aimed);
    art.paint("circus-cannon-clown-loaded", clown);
    art.paint("circus-cannon-glimmet-loaded", creature);
    const PixelArtCannonRenderer renderer = art.renderer();
    const auto drawn = [&](const CannonPresentation& p, QColor colour) {
        return rendertest::boxOf(rendertest::render(renderer, p, QSize(104, 80)), colour);
    };
    // Where the coloured half lands: left when facing right, right when mirrored.
    const QRect left(0, 0, 52, 80), right(52, 0, 52, 80);
    struct Case {
        const char* name;
        CannonPresentation presentation;
        QColor colour;
    };
    // A loaded clown shows the clown picture and any other loaded creature the creature picture.
    // Empty, aimed, firing and recoil all show the aimed picture even with the clown aboard.
    const std::vector<Case> cases{
        {"clown", loadedCannon("clown").stagePresentation(), clown},
        {"ball", loadedCannon("ball").stagePresentation(), creature},
        {"empty", CannonModel().stagePresentation(), aimed},
        {"aimed", {CannonState::idle, Shot::aimed, true, "clown", 1}, aimed},
        {"firing", {CannonState::idle, Shot::firing, true, "clown", 1}, aimed},
        {"recoil", {CannonState::idle, Shot::recoil, true, "clown", 1}, aimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(c.presentation, c.colour), left);
        CannonPresentation facingLeft = c.presentation;
        facingLeft.facing = -1;
        EXPECT_EQ(drawn(facingLeft, c.colour), right) << "mirrored";
    }
    // With the clown picture gone, a loaded clown falls back to the creature-loaded picture.
    art.images.erase("circus-cannon-clown-loaded");
    EXPECT_EQ(drawn(loadedCannon("clown").stagePresentation(), creature), left) << "the clown picture missing";
}

// With no pictures at all, pixel art draws exactly what the placeholder draws for both facings, so
// the flip is not applied twice.
TEST(PixelArtCannonRenderer, WithoutAPictureDrawsThePlaceholderMirroredOnce) {
    ensureWidgetApplication();
    FakeCannonArt none;
    const PixelArtCannonRenderer renderer = none.renderer();
    for (const double facing : {1.0, -1.0}) {
        CannonPresentation p = loadedCannon().stagePresentation();
        p.facing = facing;
        EXPECT_EQ(rendertest::render(renderer, p, QSize(104, 80)),
                  rendertest::render(PlaceholderCannonRenderer(), p, QSize(104, 80)))
            << "facing " << facing;
    }
}

TEST(PlaceholderCannonRenderer, TheBarrelDipsAimingAndFiringKicksUpInRecoilAndTheDotLeavesWithTheRecoil) {
    ensureWidgetApplication();
    const QSizeF size(104, 80);
    const auto barrelY = [&](Shot shot) { return PlaceholderCannonRenderer::barrelRect(presentationOf(CannonState::idle, shot), size).y(); };
    // Worked number: sin(π/10) × 0.55 × 104 × 0.08 = 0.309 × 4.576 ≈ 1.414 points.
    const double drop = std::sin(std::numbers::pi / 10) * 0.55 * 104 * 0.08;
    // Aimed and firing put the barrel's top about 1.414 points lower in y than idle.
    EXPECT_NEAR(barrelY(Shot::idle) - barrelY(Shot::aimed), drop, 1e-9);
    EXPECT_NEAR(barrelY(Shot::idle) - barrelY(Shot::firing), drop, 1e-9);
    // Recoil shifts it the other way by sin(π/16) × 4.576 ≈ 0.893 points, and loaded leaves it
    // where idle has it.
    EXPECT_NEAR(barrelY(Shot::recoil) - barrelY(Shot::idle), std::sin(std::numbers::pi / 16) * 0.55 * 104 * 0.08, 1e-9);
    EXPECT_EQ(barrelY(Shot::loaded), barrelY(Shot::idle));

    const PlaceholderCannonRenderer renderer;
    const QColor dot = PlaceholderCannonRenderer::payloadDot();
    // The payload dot colour is looked for in the whole render. A loaded cannon facing right has
    // it right of the middle, x > 52.
    const QRect loaded = rendertest::boxOf(rendertest::render(renderer, loadedCannon().stagePresentation(), QSize(104, 80)), dot);
    EXPECT_FALSE(loaded.isEmpty());
    EXPECT_GT(loaded.center().x(), 52) << "at the mouth on the right";
    CannonPresentation left = loadedCannon().stagePresentation();
    left.facing = -1;
    EXPECT_LT(rendertest::boxOf(rendertest::render(renderer, left, QSize(104, 80)), dot).center().x(), 52) << "mirrored";
    // No dot during recoil even with a payload, and none on an empty cannon.
    EXPECT_TRUE(rendertest::boxOf(rendertest::render(renderer, presentationOf(CannonState::idle, Shot::recoil, true), QSize(104, 80)), dot)
                    .isEmpty());
    EXPECT_TRUE(rendertest::boxOf(rendertest::render(renderer, CannonModel().stagePresentation(), QSize(104, 80)), dot).isEmpty());

    // A grabbed cannon's tint reaches pixel (3, 3) but not (1, 1), i.e. it is inset by 2. An idle
    // cannon leaves (3, 3) transparent.
    const QImage held = rendertest::render(renderer, presentationOf(CannonState::grabbed), QSize(104, 80));
    EXPECT_GT(qAlpha(held.pixel(3, 3)), 0) << "the yellow tint covers the panel less 2 points";
    EXPECT_EQ(qAlpha(held.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(rendertest::render(renderer, presentationOf(CannonState::idle), QSize(104, 80)).pixel(3, 3)), 0);
}

// A cannon on a host, for its menu.
struct CannonHost : testsupport::HostFixture {
    // The controller owns model and view. The raw pointers are taken before the move so the test
    // can inspect both, and they stay valid only while controller lives.
    std::shared_ptr<GlimmetWindowController> controller;
    CannonModel* model = nullptr;
    CannonView* view = nullptr;

    CannonHost() {
        auto made = std::make_unique<CannonModel>();
        auto madeView = std::make_unique<CannonView>(std::make_unique<PlaceholderCannonRenderer>());
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string(CannonModel::speciesID),
                                                   0, environment);
    }

    // Builds a fresh default menu on each call and skips separators, so the titles reflect the
    // roster's coordinator at the time of the call.
    std::vector<std::string> titles() const {
        std::vector<std::string> found;
        const auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) found.push_back(item->text().toStdString());
        }
        return found;
    }
};

// A coordinator whose offer is switched by offers and whose launches are counted, so the test can
// watch the menu item appear and fire.
struct OfferingCoordinator final : viewtest::RecordingScenes, CannonLaunchOffering {
    bool offers = false;
    int launches = 0;
    bool canOfferLaunchClown(const GlimmetWindowController&) const override { return offers; }
    void launchClown(GlimmetWindowController&) override { ++launches; }
};

TEST(CannonView, ItsMenuRotatesTheCannonAndOffersLaunchClownOnlyWhenTheCoordinatorDoes) {
    CannonHost host;
    std::vector<std::string> titles = host.titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Rotate");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Launch Clown"), 0);
    EXPECT_EQ(titles.back(), "Put Away") << "the standard tail follows";

    auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    // The first item is Rotate, and triggering it turns both model and view to face -1. A second
    // menu's Rotate turns them back to 1.
    menu->actions().front()->trigger();
    EXPECT_EQ(host.model->facing(), -1);
    EXPECT_EQ(host.view->presentation().facing, -1) << "the view is synced";
    GlimmetContextMenu::makeDefaultMenu(*host.controller)->actions().front()->trigger();
    EXPECT_EQ(host.model->facing(), 1);

    auto coordinator = std::make_shared<OfferingCoordinator>();
    // The coordinator sits on the shared roster. It is cleared at the end so later tests do not
    // see it.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::cannonPayload, coordinator);
    titles = host.titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Launch Clown"), 0) << "nothing offered yet";
    coordinator->offers = true;
    titles = host.titles();
    ASSERT_GE(titles.size(), 2u);
    // Once offered, Launch Clown comes right after Rotate, and triggering it reaches the
    // coordinator once.
    EXPECT_EQ(titles[1], "Launch Clown");
    GlimmetContextMenu::makeDefaultMenu(*host.controller)->actions()[1]->trigger();
    EXPECT_EQ(coordinator->launches, 1);
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::cannonPayload, nullptr);
}

}  // namespace
}  // namespace glimmets
