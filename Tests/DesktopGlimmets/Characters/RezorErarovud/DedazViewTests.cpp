// Dedaz's view and renderers: the placeholder's shapes and squash, the sprite stems with their
// fallbacks, the renderer chosen once, the vehicle scale, the redraw rule, and a press that is a drag.

#include "Characters/RezorErarovud/DedazView.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using S = DedazState;

// Checks Dedaz's view and renderers by painting into offscreen images and reading back pixels and
// returned values. render paints one frame of a renderer into a transparent 196 by 96 image, the
// same size the view reports for its panel, and near compares one pixel with a palette colour, so
// shapes can be checked without any window. The view tests move a DedazModel through carry, grab
// and release and read the presentation the view takes on. DedazHostFixture hands a model and view
// to a window controller, so the pixel-scale setting and mouse events reach them through the host.
QImage render(const DedazRenderer& renderer, S state, double facing, bool ride) {
    QImage image(196, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, ride, QRectF(0, 0, 196, 96));
    painter.end();
    return image;
}

// Only a fully opaque pixel can match, and each channel may differ by at most 2, so an antialiased
// edge or a partly transparent pixel counts as no match.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

TEST(DedazPlaceholder, ABlueTruckSquashedByStateWithThePassengerWhileCarrying) {
    ensureWidgetApplication();
    const PlaceholderDedazRenderer renderer;
    const auto colours = PlaceholderDedazRenderer::palette();
    // The body is the rectangle inset by 6 % and 18 %: x 11.76 … 184.24, y 17.28 … 78.72.
    const QImage idle = render(renderer, S::idle, 1, false);
    // 150, 70 lies inside the body bounds given above, so it must show the body colour.
    EXPECT_TRUE(near(idle.pixel(150, 70), colours.body));
    EXPECT_TRUE(near(idle.pixel(98, 48), colours.stripe)) << "the stripe in the middle";
    EXPECT_TRUE(near(idle.pixel(20, 40), colours.window)) << "the white block at the body's left edge";
    // y 12 is above the body's top at 17.28, so the pixel stays transparent.
    EXPECT_EQ(qAlpha(idle.pixel(98, 12)), 0) << "nothing above the body";
    // x 5 is left of the body's edge at 11.76.
    EXPECT_EQ(qAlpha(idle.pixel(5, 48)), 0);
    // Without ride, the point where the passenger would be drawn still shows body colour.
    EXPECT_TRUE(near(idle.pixel(115, 35), colours.body)) << "no passenger";
    const QImage carrying = render(renderer, S::idle, 1, true);
    EXPECT_TRUE(near(carrying.pixel(115, 35), colours.passenger)) << "the passenger's oval";

    // Squash about the bottom edge: landing keeps 82 % of the height.
    const QImage landing = render(renderer, S::landing, 1, false);
    // The squash keeps the bottom edge at 78.72, so y 78 is still body.
    EXPECT_TRUE(near(landing.pixel(150, 78), colours.body));
    // The body height 61.44 × 0.82 ≈ 50.38, so the top moves down to about 28.34 and y 26 is now
    // clear.
    EXPECT_EQ(qAlpha(landing.pixel(150, 26)), 0) << "the top came down";
    // The squash factors are compared as exact doubles, with no tolerance.
    EXPECT_EQ(PlaceholderDedazRenderer::squash(S::grabbed), 0.92);
    EXPECT_EQ(PlaceholderDedazRenderer::squash(S::flying), 0.94);
    // Facing left mirrors the drawing.
    const QImage left = render(renderer, S::idle, -1, true);
    // Mirroring maps x to 195 − x in a 196-wide image, so the passenger point at 115 moves to 80
    // and the window point at 20 moves to 175.
    EXPECT_TRUE(near(left.pixel(195 - 115, 35), colours.passenger));
    EXPECT_TRUE(near(left.pixel(195 - 20, 40), colours.window));
}

TEST(DedazPixelArt, TheRideArtInEveryStateWhileCarryingElseTheStatesOwn) {
    ensureWidgetApplication();
    useShippedBundle();
    // While carrying, every state uses the same ride stem.
    for (S state : {S::idle, S::grabbed, S::flying, S::landing}) {
        EXPECT_EQ(PixelArtDedazRenderer::stem(state, true), "dedaz-ride");
    }
    EXPECT_EQ(PixelArtDedazRenderer::stem(S::flying, false), "dedaz-flying");
    EXPECT_EQ(PixelArtDedazRenderer::stem(S::landing, false), "dedaz-landing");
    // Only three stems are preloaded; grabbed is left undecoded so the fallback below can be seen.
    PixelArt::preload({"dedaz-ride", "dedaz-flying", "dedaz-idle"});
    const PixelArtDedazRenderer renderer;
    // The art fills the panel at twice its grid, mirrored when facing left.
    EXPECT_EQ(render(renderer, S::grabbed, -1, true), fileImage("dedaz-ride").scaled(196, 96).mirrored(true, false));
    EXPECT_EQ(render(renderer, S::flying, 1, false), fileImage("dedaz-flying").scaled(196, 96));
    // The grabbed frame is not decoded yet: the idle art stands in, never a wait.
    EXPECT_EQ(render(renderer, S::grabbed, 1, false), fileImage("dedaz-idle").scaled(196, 96));
    // The grabbed draw above leaves a decode of that art running in the background; waiting here
    // lets it finish inside this test.
    waitForBackgroundDecodes({"dedaz-grabbed"});
}

TEST(DedazPixelArt, NothingReadyDrawsThePlaceholderAndOneMissingSpriteChoosesIt) {
    ensureWidgetApplication();
    useShippedBundle();
    // With the full shipped set of sprites, chooseRenderer picks the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtDedazRenderer*>(DedazView::chooseRenderer().get()), nullptr);
    QTemporaryDir partial;
    const QString sprites = partial.path() + "/Sprites/dedaz";
    QDir().mkpath(sprites);
    // The temporary bundle gets every stem except dedaz-landing, copied from the shipped images
    // into Sprites/dedaz.
    for (const char* stem : {"dedaz-idle", "dedaz-grabbed", "dedaz-flying", "dedaz-ride"}) {
        ASSERT_TRUE(fileImage(stem).save(sprites + "/" + stem + ".png"));
    }
    ModulePNG::useBundleRoot(partial.path().toStdString());
    // Emptying the store drops images already cached from the shipped bundle, so the next choice
    // reads only the partial root.
    PixelArtStore::shared().evictForMemoryPressure(true);
    // A single missing sprite is enough for chooseRenderer to fall back to the placeholder.
    EXPECT_NE(dynamic_cast<const PlaceholderDedazRenderer*>(DedazView::chooseRenderer().get()), nullptr)
        << "no landing sprite";

    QTemporaryDir empty;
    ModulePNG::useBundleRoot(empty.path().toStdString());
    PixelArtStore::shared().evictForMemoryPressure(true);
    const PixelArtDedazRenderer renderer;
    const PlaceholderDedazRenderer placeholder;
    // With an empty root nothing can load, and the pixel-art renderer must paint exactly what the
    // placeholder paints, here for landing, facing left, carrying.
    EXPECT_EQ(render(renderer, S::landing, -1, true), render(placeholder, S::landing, -1, true));
    // Restores the shipped bundle so later tests don't see the empty root.
    useShippedBundle();
}

TEST(DedazView, SizeScaleAndARedrawOnlyOnChange) {
    ensureWidgetApplication();
    DedazView view(std::make_unique<PlaceholderDedazRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{196, 96}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{196, 96}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 16.32 is 96 × 0.17 and 43.12 is 196 × 0.22; the zero bottom inset leaves the contact frame
    // on the panel's bottom edge.
    EXPECT_NEAR(insets.top, 16.32, 1e-9);
    EXPECT_NEAR(insets.left, 43.12, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_NEAR(insets.right, 43.12, 1e-9);
    EXPECT_TRUE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), 1.0) << "no host: the 1x setting";

    DedazModel model(DedazTuning::catalogue());
    view.applyBehavior(model);
    // A fresh model presents idle, facing −1 and not carrying.
    EXPECT_EQ(view.presentation(), (DedazPresentation{S::idle, -1, false}));
    // beginCarrying comes before grab, so the carry flag appears in the grabbed presentation too.
    model.beginCarrying();
    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (DedazPresentation{S::grabbed, -1, true}));
    // A release with velocity {200, 0} makes the model fly, and the positive x velocity turns
    // facing to +1.
    model.release({200, 0});
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (DedazPresentation{S::flying, 1, true}));
}

// Keeps raw pointers to the model and view before their ownership moves into the controller; the
// pointers stay valid only while the controller holds them.
struct DedazHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    DedazModel* model = nullptr;
    DedazView* view = nullptr;

    DedazHostFixture() {
        auto made = std::make_unique<DedazModel>(DedazTuning::catalogue());
        auto madeView = std::make_unique<DedazView>(std::make_unique<PlaceholderDedazRenderer>());
        model = made.get();
        view = madeView.get();
        // The fixture's environment is what lets the view read the pixel-scale value written to
        // fixture.defaults in the tests below.
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("dedaz"), -140,
                                                   environment);
    }
};

TEST(DedazView, AtTheTwoTimesSettingTheTruckGrowsByThirtyFiveTwentySixths) {
    DedazHostFixture fixture;
    EXPECT_EQ(fixture.view->uniformPixelScaleOverride(), 1.0);
    // Writes the 2x value under its persisted key; the view sees it on the next query with no
    // further call.
    fixture.defaults.set(GlimmetsPersistPrefixes::macKey(GlimmetSettings::pixelScaleKey), 2.0);
    // At the 2x setting the override is 35/26 ≈ 1.346, not 2.
    EXPECT_DOUBLE_EQ(*fixture.view->uniformPixelScaleOverride(), 35.0 / 26);
}

TEST(DedazView, APressWithoutTravelIsAReleaseAtZeroVelocityNeverAClick) {
    DedazHostFixture fixture;
    // Shows the window so the view has a screen position for mapToGlobal.
    fixture.controller->show();
    const QPointF inside(98, 60);
    QMouseEvent press(QEvent::MouseButtonPress, inside, fixture.view->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A press alone, with no move after it, already grabs the model.
    QCoreApplication::sendEvent(fixture.view, &press);
    EXPECT_EQ(fixture.model->state(), S::grabbed) << "the drag begins on the press";
    QMouseEvent release(QEvent::MouseButtonRelease, inside, fixture.view->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Releasing at the same point throws the model at zero velocity, so it flies instead of
    // treating the press as a click.
    QCoreApplication::sendEvent(fixture.view, &release);
    EXPECT_EQ(fixture.model->state(), S::flying);
    EXPECT_EQ(fixture.model->velocity(), (DesktopPoint{0, 0}));
}

TEST(DedazView, TheCatalogueMakesDedazWithItsTuning) {
    ensureWidgetApplication();
    // The registry's makers are looked up by the id "dedaz" and called at once.
    auto made = GlimmetCreatureMakerRegistry::shared().behaviorMaker("dedaz")();
    auto* model = dynamic_cast<DedazModel*>(made.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), DedazTuning::catalogue());
    EXPECT_NE(dynamic_cast<DedazView*>(GlimmetCreatureMakerRegistry::shared().viewMaker("dedaz")().get()), nullptr);
}

}  // namespace
}  // namespace glimmets
