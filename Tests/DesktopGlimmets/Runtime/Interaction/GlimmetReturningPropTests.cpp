/*
 * Tests the returning prop in three layers: the view draws a sample as a sprite or a two-block
 * placeholder, the host sizes and stacks an overlay panel around that view, and the presentation
 * coordinator steps a flight session each tick and pushes its sample through the host. The
 * coordinator owns the optional session and a spin driver; a tick with no session, or after the
 * session turns terminal, clears whatever presentation is left, and only clear or a clearing
 * teardown drops the session itself.
 */
#include "Runtime/Interaction/GlimmetReturningPropHost.h"
#include "Runtime/Interaction/GlimmetReturningPropPresentationCoordinator.h"
#include "Runtime/Interaction/GlimmetReturningPropView.h"

#include "Characters/Abuela/AbuelaSandalProp.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "../Catalog/CatalogTestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <vector>

using namespace glimmets;

namespace {

using Frame = GlimmetReturningPropFrameKind;
using Sample = GlimmetReturningPropPresentationSample;

// The first string is the sprite stem the view asks its lookup for; the other two become the
// accessible name and description.
const GlimmetReturningPropArt testArt{"test-prop-flying", "Prop", "A prop in flight."};

// A lookup that never has the sprite, recording what it was asked for.
struct MissingSprite {
    // Each stem the view requested, in order; the first test checks they were all the art's stem.
    std::vector<std::string> asked;
    GlimmetReturningPropView::ReadyImage lookup() {
        return [this](const std::string& stem) {
            asked.push_back(stem);
            return PixelArtImageRef();
        };
    }
};

// A lookup that always answers with an empty image, so the view keeps drawing its placeholder.
GlimmetReturningPropView::ReadyImage never() {
    return [](const std::string&) { return PixelArtImageRef(); };
}

// Colours as the view's 8-bit pixels hold them.
QRgb rgbF(double r, double g, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)).rgba();
}
const QRgb transparent = QColor(Qt::transparent).rgba();
// The placeholder's sole and its two strap colours; the catch strap is the lighter one.
const QRgb sole = rgbF(0.22, 0.16, 0.12);
const QRgb travelStrap = rgbF(0.55, 0.38, 0.22);
const QRgb catchStrap = rgbF(0.72, 0.48, 0.28);

// The view drawn on transparent pixels at a side length.
QImage drawn(GlimmetReturningPropView& view, int side) {
    // Resizing first makes the view draw at this side; rendering onto transparent ARGB32 leaves
    // undrawn pixels at alpha 0.
    view.resize(side, side);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Fields in order: visible, desktop position, rotation in radians, frame kind.
Sample visibleAt(DesktopPoint position, double rotation = 0, Frame frame = Frame::travel) {
    return {true, position, rotation, frame};
}

// A throw along a straight path with long phases: visible from the first tick.
GlimmetReturningPropSessionInputs flight(GlimmetReturningPropSessionTuning tuning = {0.3, 0.1, 0.3, 0.1, 0.2}) {
    GlimmetReturningPropSessionInputs in;
    in.identity = {"throw-1", "owner", std::string("target")};
    in.tuning = tuning;
    // The path starts at {200, 200}, which the coordinator test uses to see that the prop has
    // moved.
    in.path = GlimmetReturningPropPath{{200, 200}, {500, 260}, {500, 200}, 0, {200, 200}};
    return in;
}

}  // namespace

TEST(GlimmetReturningPropView, DrawsTheTwoBlocksUntilTheSpriteIsDecodedTheStrapLighterForTheCatch) {
    catalogtest::ensureWidgetApplication();
    MissingSprite sprite;
    GlimmetReturningPropView view(testArt, sprite.lookup());
    EXPECT_EQ(view.presentation(), Sample::cleared());

    // Two sides show the placeholder scales with the view rather than using fixed pixel sizes.
    for (const int side : {48, 96}) {
        SCOPED_TRACE(side);
        const double c = side / 2.0;
        // Around the centre, y down: the strap reaches higher than the sole, which is wider.
        const auto at = [&](const QImage& image, double dx, double dy) {
            return image.pixel(static_cast<int>(c + dx * side), static_cast<int>(c + dy * side));
        };
        view.setPresentation(visibleAt({0, 0}));
        const QImage travel = drawn(view, side);
        EXPECT_TRUE(view.lastDrawUsedPlaceholder());
        EXPECT_EQ(at(travel, 0, 0), travelStrap);
        EXPECT_EQ(at(travel, 0, -0.15), travelStrap);  // the strap rises above the sole's middle
        EXPECT_EQ(at(travel, 0, 0.12), sole);
        EXPECT_EQ(at(travel, 0.3, 0), sole);
        EXPECT_EQ(at(travel, -0.3, 0), sole);
        EXPECT_EQ(qAlpha(at(travel, 0, -0.3)), 0);
        EXPECT_EQ(qAlpha(at(travel, 0.45, 0)), 0);

        // Crisp: every pixel is one of the two colours or untouched.
        std::set<QRgb> colours;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) colours.insert(travel.pixel(x, y));
        }
        // The placeholder draws without antialiasing, so no blended colour may appear anywhere.
        EXPECT_EQ(colours, (std::set<QRgb>{sole, travelStrap, transparent}));

        view.setPresentation(visibleAt({0, 0}, 0, Frame::catchSupport));
        const QImage caught = drawn(view, side);
        EXPECT_EQ(at(caught, 0, 0), catchStrap);
        EXPECT_EQ(at(caught, 0, 0.12), sole);
    }
    // The lookup was asked at least once and only ever for the art's stem.
    ASSERT_FALSE(sprite.asked.empty());
    EXPECT_EQ(std::set<std::string>(sprite.asked.begin(), sprite.asked.end()), std::set<std::string>{"test-prop-flying"});
}

TEST(GlimmetReturningPropView, TurnsAboutItsCentreCounterClockwiseAndDrawsNothingWhenNotVisible) {
    catalogtest::ensureWidgetApplication();
    GlimmetReturningPropView view(testArt, never());
    // A quarter turn in desktop space (y up) puts the strap's rise on the left.
    view.setPresentation(visibleAt({0, 0}, std::numbers::pi / 2));
    const QImage turned = drawn(view, 96);
    // Unturned, the strap rises toward negative y; a counter-clockwise quarter turn in y-up space
    // moves that rise to the left of the centre and stands the sole upright below it.
    EXPECT_EQ(turned.pixel(48 - 14, 48), travelStrap);
    EXPECT_EQ(turned.pixel(48 + 12, 48), sole);
    EXPECT_EQ(turned.pixel(48, 48 + 30), sole);  // the sole now stands upright
    EXPECT_EQ(qAlpha(turned.pixel(48 + 30, 48)), 0);

    // After reset the view holds the cleared sample and must leave every pixel transparent.
    view.reset();
    const QImage hidden = drawn(view, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) ASSERT_EQ(qAlpha(hidden.pixel(x, y)), 0) << x << "," << y;
    }
}

TEST(GlimmetReturningPropView, FitsADecodedSpriteIntoMostOfTheSideWithHardPixelEdges) {
    catalogtest::ensureWidgetApplication();
    // Two columns, red and blue, over one row: fitted by width to 0.95 of 96 = 91.2 points.
    QImage sprite(2, 1, QImage::Format_ARGB32);
    sprite.setPixelColor(0, 0, Qt::red);
    sprite.setPixelColor(1, 0, Qt::blue);
    const PixelArtImageRef image = PixelArtImage::make(sprite);
    GlimmetReturningPropView view(testArt, [&](const std::string& stem) {
        return stem == "test-prop-flying" ? image : PixelArtImageRef();
    });
    view.setPresentation(visibleAt({0, 0}));
    const QImage shown = drawn(view, 96);
    EXPECT_FALSE(view.lastDrawUsedPlaceholder());
    // Red covers 2.4 to 48 and blue 48 to 93.6, each column 45.6 points wide, so pixels 6 and 47
    // are red and 48 and 89 blue.
    EXPECT_EQ(shown.pixelColor(6, 48), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(47, 48), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(48, 48), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(89, 48), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(1, 48).alpha(), 0);   // 2.4 points left free on each side
    EXPECT_EQ(shown.pixelColor(48, 20).alpha(), 0);  // 45.6 points high, centred
    // The sprite's height of 45.6 centred on row 48 starts at 25.2, so row 20 is empty and row 27
    // is filled.
    EXPECT_EQ(shown.pixelColor(48, 27), QColor(Qt::blue));
    // Nearest-pixel scaling: along the middle row no pixel may be a blend of red and blue.
    for (int x = 0; x < 96; ++x) {
        const QColor pixel = shown.pixelColor(x, 48);
        EXPECT_TRUE(pixel == QColor(Qt::red) || pixel == QColor(Qt::blue) || pixel.alpha() == 0) << x;
    }
}

TEST(GlimmetReturningPropView, IsAnImageNamedByItsOwnersArt) {
    catalogtest::ensureWidgetApplication();
    GlimmetReturningPropView view(AbuelaSandalProp::art(), never());
    EXPECT_EQ(view.art().spriteStem, "abuela-sandal-flying");
    // The accessible role, name and description all come from the art passed to the view.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Sandal");
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QString::fromUtf8("Playful flying sandal prop during Abuela\u2019s throw gag."));
}

// The panel never takes the mouse or focus, floats, stays hidden until a visible sample is applied
// and shows the host's own view.
TEST(GlimmetReturningPropHost, PlacesASquareOfAtLeast48CentredOnTheSampleAboveItsParent) {
    catalogtest::ensureWidgetApplication();
    GlimmetReturningPropHost host(testArt, never());
    GlimmetOverlayPanel& panel = host.panel();
    EXPECT_TRUE(panel.ignoresMouseEvents());
    EXPECT_TRUE(panel.isFloatingLevel());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_EQ(panel.contentView(), &host.view());

    GlimmetPanel parent({104, 80});
    parent.orderFront();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();

    struct Case {
        double scale;
        DesktopRect frame;
    };
    const DesktopPoint centre{300, 200};
    // The side is 48 times the scale but never below 48, and a NaN scale falls back to 48; the
    // square is centred, so scale 1.5 gives 72 and an origin of 300 - 36 = 264.
    const Case cases[] = {
        {0.5, {276, 176, 48, 48}}, {1, {276, 176, 48, 48}}, {2, {252, 152, 96, 96}}, {1.5, {264, 164, 72, 72}},
        {std::nan(""), {276, 176, 48, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const std::uint64_t restacks = system.sentRestackCount();
        host.apply(visibleAt(centre, 0.4), c.scale, &parent);
        EXPECT_EQ(panel.frame(), c.frame);
        EXPECT_EQ(host.view().size(), QSize(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height)));
        EXPECT_TRUE(panel.isPanelVisible());
        EXPECT_EQ(host.view().presentation(), visibleAt(centre, 0.4));
        host.hide();
        // Hiding between cases makes every apply a fresh show, and each show must restack against
        // the parent.
        EXPECT_GT(system.sentRestackCount(), restacks) << "ordered against the parent each time it is shown";
    }

    // Shown and in place: moving it sends no restack until the parent is raised.
    host.apply(visibleAt(centre), 2, &parent);
    std::uint64_t restacks = system.sentRestackCount();
    host.apply(visibleAt({310, 205}), 2, &parent);
    // At scale 2 the 96-point square around {310, 205} starts at {262, 157}.
    EXPECT_EQ(panel.frame(), (DesktopRect{262, 157, 96, 96}));
    EXPECT_EQ(system.sentRestackCount(), restacks);
    // Raising the parent puts it above the prop, so the next apply must restack once more.
    parent.orderFront();
    host.apply(visibleAt({320, 205}), 2, &parent);
    EXPECT_EQ(system.sentRestackCount(), restacks + 1);

    // Without a parent it is only brought to the front.
    restacks = system.sentRestackCount();
    const std::uint64_t raises = panel.stackingChanges();
    // With no parent there is nothing to stack against: no restack is sent, and the panel is
    // raised once instead.
    host.apply(visibleAt(centre), 1, nullptr);
    EXPECT_EQ(panel.frame(), (DesktopRect{276, 176, 48, 48}));
    EXPECT_EQ(system.sentRestackCount(), restacks);
    EXPECT_EQ(panel.stackingChanges(), raises + 1);

    // A sample that is not visible hides it and empties the view.
    host.apply({false, centre, 1, Frame::catchSupport}, 2, &parent);
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_EQ(host.view().presentation(), Sample::cleared());
    EXPECT_TRUE(panel.ignoresMouseEvents());
}

TEST(GlimmetReturningPropPresentationCoordinator, StepsTheFlightSpinsThePropAndHidesItForGoodOnceTheFlightEnds) {
    catalogtest::ensureWidgetApplication();
    GlimmetReturningPropPresentationCoordinator coordinator(testArt, never());
    EXPECT_EQ(coordinator.driver().spinRadiansPerSecond(), 8);
    EXPECT_FALSE(coordinator.session());
    GlimmetPanel parent({104, 80});
    parent.orderFront();
    GlimmetOverlayPanel& panel = coordinator.host().panel();

    coordinator.session().emplace(flight());
    coordinator.session()->begin();
    coordinator.driver().attach();

    // Two ticks of 0.02 advance the session to 0.04 and spin the prop 8 times 0.04 radians.
    coordinator.tick(0.02, &parent, 2);
    coordinator.tick(0.02, &parent, 2);
    const GlimmetReturningPropSessionSample flown = coordinator.session()->sample();
    EXPECT_NEAR(coordinator.session()->elapsed(), 0.04, 1e-12) << "the flight advanced";
    EXPECT_TRUE(panel.isPanelVisible());
    EXPECT_EQ(panel.frame(), GlimmetReturningPropHost::frame(flown.position, 2));
    EXPECT_NE(flown.position, (DesktopPoint{200, 200}));
    EXPECT_NEAR(coordinator.host().view().presentation().rotationRadians, 8 * 0.04, 1e-9);
    // The time step is clamped like every model step.
    coordinator.tick(1, &parent, 2);
    EXPECT_NEAR(coordinator.host().view().presentation().rotationRadians, 8 * 0.09, 1e-9);

    // Run the flight out.
    int ticks = 0;
    while (!coordinator.session()->isTerminal() && ticks++ < 200) coordinator.tick(0.05, &parent, 2);
    ASSERT_TRUE(coordinator.session()->isTerminal());
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_EQ(coordinator.host().view().presentation(), Sample::cleared());
    // Ticks after the terminal sample must keep the prop hidden and the view cleared.
    for (int i = 0; i < 3; ++i) {
        coordinator.tick(0.05, &parent, 2);
        EXPECT_FALSE(panel.isPanelVisible());
        EXPECT_EQ(coordinator.host().view().presentation(), Sample::cleared());
    }
    EXPECT_TRUE(coordinator.session()) << "the owner clears the flight";
    coordinator.clear();
    EXPECT_FALSE(coordinator.session());
    EXPECT_FALSE(coordinator.driver().hasActivePresentation());
}

TEST(GlimmetReturningPropPresentationCoordinator, WithoutAFlightAPresentationLeftBehindIsCleared) {
    catalogtest::ensureWidgetApplication();
    GlimmetReturningPropPresentationCoordinator coordinator(testArt, never());
    GlimmetPanel parent({104, 80});
    GlimmetOverlayPanel& panel = coordinator.host().panel();

    // Nothing to do at all.
    coordinator.tick(0.02, &parent, 1);
    EXPECT_FALSE(panel.isPanelVisible());

    coordinator.session().emplace(flight());
    coordinator.driver().attach();
    // The session was never begun, yet the flight is visible from its first tick.
    coordinator.tick(0.02, &parent, 1);
    ASSERT_TRUE(panel.isPanelVisible());
    coordinator.session().reset();  // dropped without clearing the presentation
    // The next tick finds no session and clears the presentation the dropped one left behind.
    coordinator.tick(0.02, &parent, 1);
    EXPECT_FALSE(coordinator.driver().hasActivePresentation());
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_EQ(coordinator.host().view().presentation(), Sample::cleared());
}

TEST(GlimmetReturningPropPresentationCoordinator, ClearAndTeardownsThatClearHideThePropAndDropTheFlight) {
    catalogtest::ensureWidgetApplication();
    GlimmetPanel parent({104, 80});
    struct Case {
        const char* name;
        std::function<void(GlimmetReturningPropPresentationCoordinator&)> end;
        bool clears;
    };
    // Only the third teardown flag is varied; with it false the session, driver and shown sample
    // survive untouched.
    const Case cases[] = {
        {"clear", [](auto& c) { c.clear(); }, true},
        {"clearing teardown", [](auto& c) { c.applyTeardown({true, true, true}); }, true},
        {"teardown that keeps the presentation", [](auto& c) { c.applyTeardown({true, true, false}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlimmetReturningPropPresentationCoordinator coordinator(testArt, never());
        coordinator.session().emplace(flight());
        coordinator.driver().attach();
        coordinator.tick(0.02, &parent, 1);
        const Sample shown = coordinator.host().view().presentation();
        const DesktopRect frame = coordinator.host().panel().frame();
        ASSERT_TRUE(shown.isVisible);

        c.end(coordinator);
        EXPECT_EQ(coordinator.session().has_value(), !c.clears);
        EXPECT_EQ(coordinator.driver().hasActivePresentation(), !c.clears);
        EXPECT_EQ(coordinator.host().panel().isPanelVisible(), !c.clears);
        EXPECT_EQ(coordinator.host().view().presentation(), c.clears ? Sample::cleared() : shown);
        // Ending never moves the panel, whether or not it hides it.
        EXPECT_EQ(coordinator.host().panel().frame(), frame);
        if (!c.clears) {
            EXPECT_NEAR(coordinator.session()->elapsed(), 0.02, 1e-12);
            EXPECT_NEAR(coordinator.driver().spinElapsed(), 0.02, 1e-12);
        }
    }
}
