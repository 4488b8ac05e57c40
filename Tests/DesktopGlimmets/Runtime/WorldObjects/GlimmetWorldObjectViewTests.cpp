// The prop view offscreen: which sprite it asks for, how it lays a sprite into the panel, every stand-in
// drawing with its shapes and colours, the armed overlay, and the gestures it reports.

#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"

#include "../Catalog/CatalogTestSupport.h"
#include "WorldObjectTestSupport.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

// Base class, so the widget application exists before ViewFixture's members are built, since bases
// are constructed before members.
struct WidgetApplication {
    WidgetApplication() { catalogtest::ensureWidgetApplication(); }
};

struct ViewFixture : WidgetApplication {
    FakeSprites sprites;
    // Declared after sprites, so the lookup it takes comes from a member that is already built.
    GlimmetWorldObjectView view{sprites.lookup()};

    ViewFixture(K kind, QSize size, int variant = 0) {
        // Kind and variant are set before resize; the tests then read the drawing at this size.
        view.setKind(kind);
        view.setPresentationVariant(variant);
        view.resize(size);
    }
};

// A uniform ARGB32 image wrapped as a pixel-art sprite, for tests that only need one known colour.
PixelArtImageRef solidImage(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return PixelArtImage::make(image);
}

TEST(GlimmetWorldObjectView, AsksForTheStemOfItsKindAndVariant) {
    ViewFixture f(K::puddle, {40, 20});
    for (K kind : GlimmetWorldObjectKinds::allCases) {
        // Variants beyond the small ones (8, 12, 18) are included, so every stem the art maps them
        // to is checked too.
        for (int variant : {0, 1, 2, 3, 8, 12, 18}) {
            f.view.setKind(kind);
            f.view.setPresentationVariant(variant);
            f.sprites.asked.clear();
            // No stem is ready, so each draw asks exactly once and then falls back.
            rendered(f.view);
            ASSERT_EQ(f.sprites.asked.size(), 1u);
            EXPECT_EQ(f.sprites.asked.front(), GlimmetWorldObjectArt::spriteStem(kind, variant));
            EXPECT_TRUE(f.view.lastDrawUsedFallback());
        }
    }
    // The cases users meet most, spelled out.
    struct Case { K kind; int variant; const char* stem; };
    // Stems differ by variant: little fish 1 and 2 give different names, and doredu's −1 still
    // yields a stem.
    for (const Case& c : std::vector<Case>{{K::littleFish, 1, "silly-penguins-little-fish-twitch"},
                                           {K::littleFish, 2, "silly-penguins-little-fish"},
                                           {K::dovevaProp, 9, "doveva-open-book"},
                                           {K::doreduProp, -1, "doredu-mailbox"},
                                           {K::vidazProp, 18, "vidaz-toolbox-closed"},
                                           {K::coffeeMug, 1, "vodizada-coffee-mug"}}) {
        f.view.setKind(c.kind);
        f.view.setPresentationVariant(c.variant);
        rendered(f.view);
        EXPECT_EQ(f.view.lastSpriteStem(), c.stem);
    }
}

TEST(GlimmetWorldObjectView, AReadySpriteIsFittedOnTheBottomEdgeAndTheArmedOverlayDrawsOverIt) {
    ViewFixture f(K::food, {40, 40});
    const QColor green(20, 200, 40);
    // Only this stem is ready, so the food draw finds it and skips the fallback.
    f.sprites.ready["zira-food-onigiri"] = solidImage({10, 5}, green);
    QImage image = rendered(f.view);
    EXPECT_FALSE(f.view.lastDrawUsedFallback());
    // 10 × 5 scaled by 4: the whole width, the lower half.
    EXPECT_EQ(pixelUp(image, 20, 10), green);
    // pixelUp measures y up from the bottom, so (0.5, 0.5) is the bottom-left corner and (20, 30)
    // lies in the empty upper half.
    EXPECT_EQ(pixelUp(image, 0.5, 0.5), green);
    EXPECT_EQ(pixelUp(image, 20, 30).alpha(), 0);

    f.view.setRemovalArmed(true);
    image = rendered(f.view);
    const QColor red = rgba(1.0, 0.231, 0.188, 0.9);
    // The frame runs along the panel's edge: at (0.5, 30) it is plain red over empty space, while
    // at (0.5, 10) it is red over the green sprite.
    EXPECT_TRUE(near(pixelUp(image, 0.5, 30), red)) << describe(pixelUp(image, 0.5, 30));
    EXPECT_TRUE(near(pixelUp(image, 0.5, 10), over(red, green))) << "the frame over the sprite";
    EXPECT_TRUE(near(pixelUp(image, 28.5, 28.5), red)) << "the cross above the sprite";
}

TEST(GlimmetWorldObjectView, TheMugShakesOnePointPerVariantAndIsCroppedToItsVisiblePixels) {
    // A 10 × 10 mug in the middle of a 20 × 20 sprite whose margin is all but invisible (alpha 12).
    QImage sprite(20, 20, QImage::Format_ARGB32);
    // Pixels with alpha 12 count as invisible for cropping, so the crop keeps only the 10 × 10
    // mug.
    sprite.fill(QColor(90, 90, 90, 12));
    const QColor mug(200, 120, 40);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) sprite.setPixelColor(x, y, mug);
    }
    const PixelArtImageRef image = PixelArtImage::make(sprite);
    struct Case { int variant; bool leftColumn; bool rightColumn; };
    // Variant 1 leaves the right edge column bare and variant 2 the left, while variants 0 and 3
    // fill both, so variant 3 lands back on the unshaken place.
    for (const Case& c : std::vector<Case>{{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}}) {
        ViewFixture f(K::coffeeMug, {40, 40}, c.variant);
        f.sprites.ready["vodizada-coffee-mug"] = image;
        const QImage drawn = rendered(f.view);
        SCOPED_TRACE(c.variant);
        // Cropped, the mug fills the 40 × 40 panel (shaken by a point).
        EXPECT_EQ(pixelUp(drawn, 20, 20), mug);
        EXPECT_EQ(pixelUp(drawn, 0.5, 20) == mug, c.leftColumn) << describe(pixelUp(drawn, 0.5, 20));
        EXPECT_EQ(pixelUp(drawn, 39.5, 20) == mug, c.rightColumn) << describe(pixelUp(drawn, 39.5, 20));
        EXPECT_EQ(pixelUp(drawn, 20, 39.5), mug) << "no margin left above the crop";
    }
}

TEST(GlimmetWorldObjectView, TheHayBaleStretchesItsPaintedBoxOverThePanel) {
    // Painted at x 4 … 15, y 2 … 7; faint pixels (alpha 100) in the corners lie outside the box.
    QImage sprite(20, 10, QImage::Format_ARGB32);
    sprite.fill(Qt::transparent);
    const QColor straw(220, 190, 60);
    for (int y = 2; y <= 7; ++y) {
        for (int x = 4; x <= 15; ++x) sprite.setPixelColor(x, y, straw);
    }
    // These corner pixels lie outside the painted box, so the box stays x 4 … 15, y 2 … 7: 12 × 6,
    // stretched 3× across and about 5.33× up to fill 36 × 32.
    sprite.setPixelColor(0, 0, QColor(10, 10, 10, 100));
    sprite.setPixelColor(19, 9, QColor(10, 10, 10, 100));
    ViewFixture f(K::hayBale, {36, 32});
    f.sprites.ready["sb-hay-bale"] = PixelArtImage::make(sprite);
    const QImage drawn = rendered(f.view);
    // The panel's four corners all show straw, which proves the box was stretched rather than
    // fitted with a margin.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.5, 0.5}, {35.5, 31.5}, {0.5, 31.5}, {18, 16}}) {
        EXPECT_EQ(pixelUp(drawn, x, y), straw) << x << ", " << y;
    }
}

// A point of a stand-in drawing (y up) and the colour the design gives it there.
struct Probe {
    double x, y;
    QColor colour;
};

// One fallback drawing: the kind and variant to draw, the panel size, and the points where its
// colours are checked.
struct FallbackCase {
    const char* name;
    K kind;
    int variant;
    QSize size;
    std::vector<Probe> probes;
};

TEST(GlimmetWorldObjectView, EveryStandInDrawingHasItsShapesAndColours) {
    const QColor puddle = rgba(0.2, 0.42, 0.58, 0.72);
    const QColor mugBody = rgba(0.86, 0.9, 0.94);
    const QColor pencil = rgba(0.95, 0.78, 0.22);
    const QColor bottle = rgba(0.15, 0.48, 0.24);
    const QColor debris = rgba(0.38, 0.7, 0.46);
    const QColor pebble = gray(0.12);
    // A fully transparent colour marks a point the drawing must leave empty. Cases named "the …
    // draws the …" check kinds that reuse another kind's drawing.
    const std::vector<FallbackCase> cases = {
        {"puddle", K::puddle, 0, {48, 24},
         {{34, 10, puddle}, {16, 13, over(rgba(0.52, 0.76, 0.88, 0.62), puddle)}, {1, 12, QColor(0, 0, 0, 0)}}},
        {"leaf", K::leaf, 0, {48, 48}, {{20, 25, rgba(0.28, 0.38, 0.18)}, {44.5, 18.4, rgba(0.36, 0.25, 0.14)}}},
        {"food", K::food, 0, {48, 48}, {{23, 12, gray(0.92)}, {23, 18.7, gray(0.08)}}},
        {"tea", K::tea, 0, {48, 48}, {{24, 11, rgba(0.45, 0.28, 0.16)}, {24, 18, rgba(0.22, 0.42, 0.24)}}},
        {"gyoza", K::gyoza, 0, {48, 48}, {{24, 12, rgba(0.86, 0.78, 0.58)}, {24, 17.3, rgba(0.42, 0.28, 0.16)}}},
        {"paper slip", K::paperSlip, 0, {48, 48}, {{24, 20, gray(0.94)}, {10, 20, QColor(0, 0, 0, 0)}}},
        {"clue note", K::clueNote, 0, {48, 48}, {{10, 10, gray(0.91)}, {34, 24, rgba(0.76, 0.12, 0.12)}}},
        {"dig site", K::digSite, 0, {48, 48}, {{10, 23, rgba(0.52, 0.36, 0.18)}, {24, 25, rgba(0.38, 0.24, 0.12)}}},
        {"coffee mug", K::coffeeMug, 0, {48, 48},
         {{20, 15, mugBody}, {22, 34.4, rgba(0.42, 0.24, 0.12)}, {41.2, 23, rgba(0.72, 0.78, 0.84)}}},
        {"the mouse draws the mug", K::computerMouse, 0, {48, 48}, {{20, 15, mugBody}}},
        {"lying bottle", K::beerBottle, 0, {48, 48}, {{20, 17, bottle}, {43, 17.3, rgba(0.8, 0.62, 0.32)}}},
        {"flying bottle", K::beerBottle, 1, {48, 48}, {{20, 17, bottle}}},
        {"bottle impact", K::beerBottle, 2, {48, 48}, {{8, 24, rgba(0.95, 0.85, 0.35, 0.9)}, {24, 17, QColor(0, 0, 0, 0)}}},
        {"bottle debris", K::beerBottle, 3, {48, 48}, {{6.5, 7, debris}, {17, 15, debris}, {20, 17, QColor(0, 0, 0, 0)}}},
        {"the dropped baton draws debris", K::policeBaton, 1, {48, 48}, {{6.5, 7, debris}}},
        {"the baton draws the bottle", K::policeBaton, 0, {48, 48}, {{20, 17, bottle}}},
        {"the bin draws the lying bottle", K::trashBin, 2, {48, 48}, {{20, 17, bottle}}},
        {"pencil", K::pencil, 0, {48, 48}, {{24, 24, pencil}, {24, 34, QColor(0, 0, 0, 0)}}},
        {"the Esc key draws the pencil", K::escKey, 0, {48, 48}, {{24, 24, pencil}}},
        {"the stapler draws the pencil", K::stapler, 0, {48, 48}, {{24, 24, pencil}}},
        {"Doveva prop", K::dovevaProp, 0, {48, 48}, {{28, 24, rgba(0.72, 0.22, 0.18)}, {13, 24, rgba(0.92, 0.78, 0.28)}}},
        {"Doredu prop", K::doreduProp, 0, {48, 48}, {{14, 14, rgba(0.35, 0.45, 0.72)}, {24, 23, gray(1)}}},
        {"Vidaz prop", K::vidazProp, 0, {48, 48}, {{24, 20, rgba(0.55, 0.55, 0.58)}}},
        {"ice patch", K::icePatch, 0, {72, 40}, {{55, 10, rgba(0.34, 0.72, 0.92)}, {25, 18.4, gray(0.94)}}},
        {"little fish", K::littleFish, 1, {48, 32}, {{18, 18, rgba(0.2, 0.55, 0.86)}, {28, 9.9, gray(0.94)}}},
        {"pebble", K::pebble, 0, {24, 24}, {{16, 8, pebble}, {8.5, 12, gray(0.46)}}},
        {"the hay bale draws the pebble", K::hayBale, 0, {36, 32}, {{24, 11, pebble}}},
        {"snowball", K::snowball, 0, {32, 32}, {{16, 16, gray(0.96)}, {2.5, 16, rgba(0.45, 0.58, 0.68)}}},
        {"snowbank", K::snowbank, 0, {96, 48}, {{48, 20, gray(0.94)}}},
        {"igloo arch", K::iglooArch, 0, {96, 64}, {{20, 45, gray(0.93)}, {48, 10, gray(0.12)}}},
        {"fish bucket", K::fishBucket, 0, {64, 64}, {{32, 20, rgba(0.38, 0.48, 0.56)}}},
        {"ice block", K::iceBlock, 0, {48, 48}, {{24, 24, rgba(0.72, 0.88, 0.96)}, {4.5, 24, rgba(0.3, 0.52, 0.68)}}},
    };
    for (const FallbackCase& c : cases) {
        // Each case gets a new fixture with no ready sprites, so every draw takes the fallback.
        ViewFixture f(c.kind, c.size, c.variant);
        const QImage drawn = rendered(f.view);
        EXPECT_TRUE(f.view.lastDrawUsedFallback()) << c.name;
        for (const Probe& p : c.probes) {
            const QColor seen = pixelUp(drawn, p.x, p.y);
            EXPECT_TRUE(near(seen, p.colour)) << c.name << " at (" << p.x << ", " << p.y << "): " << describe(seen)
                                              << " instead of " << describe(p.colour);
        }
    }
}

TEST(GlimmetWorldObjectView, TheArmedOverlayDrawsOverTheStandIn) {
    ViewFixture f(K::puddle, {48, 24});
    const QColor red = rgba(1.0, 0.231, 0.188, 0.9);
    const QColor puddle = rgba(0.2, 0.42, 0.58, 0.72);
    const QImage plain = rendered(f.view);
    f.view.setRemovalArmed(true);
    const QImage armed = rendered(f.view);
    // The point (1, 12), empty in the plain puddle, now shows the red frame.
    EXPECT_TRUE(near(pixelUp(armed, 1, 12), red)) << describe(pixelUp(armed, 1, 12));
    EXPECT_TRUE(near(pixelUp(armed, 34.5, 16.5), over(red, puddle))) << describe(pixelUp(armed, 34.5, 16.5));
    EXPECT_TRUE(near(pixelUp(armed, 34, 10), puddle)) << "off the cross the puddle shows";
    EXPECT_NE(plain, armed);
}

TEST(GlimmetWorldObjectView, SettersRepaintOnlyOnChange) {
    ViewFixture f(K::pebble, {24, 24});
    // Showing the view and running events gets the first paint done, so the baseline counts only
    // paints already settled.
    f.view.show();
    QApplication::processEvents();
    const int paints = f.view.paintCount();
    // These are the values the fixture already holds, so none of them may schedule a repaint.
    f.view.setKind(K::pebble);
    f.view.setPresentationVariant(0);
    f.view.setRemovalArmed(false);
    // With no sprite ready yet, this refresh must not repaint either.
    f.view.refreshIfSpriteArrived();
    QApplication::processEvents();
    EXPECT_EQ(f.view.paintCount(), paints);
    // The sprite arrives: the next refresh shows it.
    f.sprites.ready["silly-penguins-pebble"] = solidImage({24, 24}, QColor(1, 2, 3));
    f.view.refreshIfSpriteArrived();
    QApplication::processEvents();
    EXPECT_GT(f.view.paintCount(), paints);
    EXPECT_FALSE(f.view.lastDrawUsedFallback());
}

// Gestures, with the pointer in desktop points.
struct Gestures : ViewFixture {
    // Each list records the desktop points that a callback received, and the counters record how
    // often the other callbacks fired.
    std::vector<DesktopPoint> drags;
    std::vector<DesktopPoint> clicks;
    int activations = 0;
    int cancels = 0;
    int removals = 0;
    DesktopPoint start;

    Gestures() : ViewFixture(K::coffeeMug, {48, 48}) {
        view.move(200, 200);
        view.show();
        QApplication::processEvents();
        // View pixel (24, 24) is the centre of the 48 × 48 view; mapping it to global and then to
        // desktop space makes at(0, 0) press the centre.
        start = QtGlimmetScreenSource::desktopSpace().toDesktop(QPointF(view.mapToGlobal(QPoint(24, 24))));
    }
    void repositionMode() {
        // Reposition mode wires drag, activation and removal, and enables dragging.
        view.allowsRepositionDrag = true;
        view.onRepositionDrag = [this](DesktopPoint p) { drags.push_back(p); };
        view.onUserActivate = [this] { ++activations; };
        view.onUserRemove = [this] { ++removals; };
    }
    void removalMode() {
        // Removal mode wires only click and cancel, with dragging left off.
        view.onPrimaryClick = [this](DesktopPoint p) { clicks.push_back(p); };
        view.onCancel = [this] { ++cancels; };
    }
    DesktopPoint at(double dx, double dy) const { return {start.x + dx, start.y + dy}; }
};

TEST(GlimmetWorldObjectViewGestures, APressThatMovesLessThanFourPointsIsAClick) {
    Gestures g;
    g.repositionMode();
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::LeftButton);
    ASSERT_TRUE(g.view.dragStartScreen());
    // Mouse events carry whole points; the drag logic itself sees 3.9 points, straight or diagonal.
    sendMouse(g.view, QEvent::MouseMove, g.at(3, 0), Qt::LeftButton);
    g.view.trackPrimaryDrag(g.at(3.9, 0));
    // The diagonal step has length √(2 × 2.75²) ≈ 3.89, still under 4, so no drag starts.
    g.view.trackPrimaryDrag(g.at(2.75, -2.75));
    sendMouse(g.view, QEvent::MouseButtonRelease, g.at(3, 0), Qt::LeftButton);
    EXPECT_TRUE(g.drags.empty());
    EXPECT_EQ(g.activations, 1);
    EXPECT_FALSE(g.view.dragStartScreen());
    EXPECT_FALSE(g.view.didCrossDragThreshold());
}

TEST(GlimmetWorldObjectViewGestures, APressThatMovesFourPointsDragsOnEveryMoveAndOnceMoreAtRelease) {
    Gestures g;
    g.repositionMode();
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::LeftButton);
    sendMouse(g.view, QEvent::MouseMove, g.at(2, 0), Qt::LeftButton);
    EXPECT_TRUE(g.drags.empty());
    // A move of exactly 4 crosses the threshold, so 4 itself counts as a drag.
    sendMouse(g.view, QEvent::MouseMove, g.at(0, -4), Qt::LeftButton);
    EXPECT_TRUE(g.view.didCrossDragThreshold());
    sendMouse(g.view, QEvent::MouseMove, g.at(1, -2), Qt::LeftButton);
    sendMouse(g.view, QEvent::MouseButtonRelease, g.at(30, 5), Qt::LeftButton);
    ASSERT_EQ(g.drags.size(), 3u);
    EXPECT_EQ(g.drags[0], g.at(0, -4));
    EXPECT_EQ(g.drags[1], g.at(1, -2)) << "back within the threshold it still drags";
    EXPECT_EQ(g.drags[2], g.at(30, 5)) << "the drop";
    EXPECT_EQ(g.activations, 0);

    // The next press starts afresh.
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::LeftButton);
    sendMouse(g.view, QEvent::MouseButtonRelease, g.at(0, 0), Qt::LeftButton);
    EXPECT_EQ(g.activations, 1);
    EXPECT_EQ(g.drags.size(), 3u);
}

TEST(GlimmetWorldObjectViewGestures, InRemovalModeAPressRemovesAtOnceAndARightClickCancels) {
    Gestures g;
    g.removalMode();
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(1, 1), Qt::LeftButton);
    ASSERT_EQ(g.clicks.size(), 1u) << "on mouse-down";
    EXPECT_EQ(g.clicks.front(), g.at(1, 1));
    sendMouse(g.view, QEvent::MouseButtonRelease, g.at(1, 1), Qt::LeftButton);
    EXPECT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.activations, 0);

    // The remove handler is wired only now, to show that in removal mode a right click cancels
    // without opening a menu even when removal is available.
    g.view.onUserRemove = [&] { ++g.removals; };
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(1, 1), Qt::RightButton);
    EXPECT_EQ(g.cancels, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu";
    EXPECT_TRUE(g.view.acceptsFirstMouse());
}

TEST(GlimmetWorldObjectViewGestures, ARightClickOffersRemoveObjectWhereRemovalIsWired) {
    Gestures g;
    g.repositionMode();
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Remove Object");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Remove Object");
    // Triggering runs the handler; closing the menu afterwards keeps the popup from lingering into
    // later tests.
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(g.removals, 1);
    EXPECT_EQ(g.cancels, 0);
}

TEST(GlimmetWorldObjectViewGestures, WithoutCallbacksPressesPassThrough) {
    Gestures g;
    EXPECT_FALSE(g.view.acceptsFirstMouse());
    // A prop that may be dragged but has nobody to tell is not pressable either.
    g.view.allowsRepositionDrag = true;
    // No drag start is recorded, which shows the press was not taken.
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::LeftButton);
    EXPECT_FALSE(g.view.dragStartScreen());
    sendMouse(g.view, QEvent::MouseButtonPress, g.at(0, 0), Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace glimmets
