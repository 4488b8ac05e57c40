// The guide bone's view and renderers: the state it copies, its size and scaling, the press that is a
// drag at once (only a bone under the fetch's control waits for 4 points and can be clicked), the
// renderer it keeps, and what each renderer draws in each state.

#include "Characters/Zuvudo/PixelArtZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/PlaceholderZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/ZuvudoBoneView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "../../../Support/StubGlimmetBehavior.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using State = ZuvudoBoneState;

using viewtest::RecordingHost;
using viewtest::send;

// A bone model in the state asked for.
std::unique_ptr<ZuvudoBoneModel> boneIn(State state) {
    // A new model starts idle, so idle, and any state not listed including landing, falls through
    // to the default and comes back untouched.
    auto bone = std::make_unique<ZuvudoBoneModel>();
    switch (state) {
    case State::grabbed: bone->grab(); break;
    case State::airborne: bone->release({0, 100}); break;
    case State::controlled: bone->enterInteractionControlled(); break;
    default: break;
    }
    return bone;
}

// Records what it was asked to draw.
struct RecordingRenderer final : ZuvudoBoneRenderer {
    // Mutable because draw is const; each call appends the state it was given, in order.
    mutable std::vector<State> drawn;
    void draw(QPainter&, State state, const QRectF&) const override { drawn.push_back(state); }
};

QImage render(const ZuvudoBoneRenderer& renderer, State state, QSize size = {48, 36}) {
    // Painting happens on a transparent premultiplied image, which is then converted to plain
    // ARGB32 so that pixel colours compare directly with QColor values.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter is ended before the image is converted, so all painting has finished when its
    // pixels are read.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Unites a 1×1 rectangle for every pixel with non-zero alpha, giving the bounds of everything
// drawn; it returns an empty QRect when nothing was drawn.
QRect paintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// An image of one colour.
PixelArtImageRef solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return PixelArtImage::make(image);
}

TEST(ZuvudoBoneView, IsTwentyFourByEighteenScaledUniformlyAndCopiesTheBonesState) {
    ensureWidgetApplication();
    ZuvudoBoneView view(std::make_unique<PlaceholderZuvudoBoneRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{24, 18}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{24, 18}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::nullopt);
    EXPECT_EQ(view.contactFrameInsets(), GlimmetViewRules::defaultContactFrameInsets({24, 18}));
    EXPECT_EQ(view.state(), State::idle);

    // Idle comes last, so the loop also shows that the view returns to idle from a non-idle state.
    for (const State state : {State::grabbed, State::airborne, State::controlled, State::idle}) {
        view.applyBehavior(*boneIn(state));
        EXPECT_EQ(view.state(), state);
    }
    // Another creature's model: landing, else airborne, else idle.
    testsupport::StubGlimmetBehavior foreign;
    // A model that is not a bone is mapped by its airborne flag alone.
    foreign.airborne = true;
    view.applyBehavior(foreign);
    EXPECT_EQ(view.state(), State::airborne);
    foreign.airborne = false;
    view.applyBehavior(foreign);
    EXPECT_EQ(view.state(), State::idle);
}

TEST(ZuvudoBoneView, TheHostFramesItAtThePixelScale) {
    testsupport::HostFixture fixture;
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // The scale is set before each controller is made, so the panel is 24×18 at scale 1 and
        // 48×36 at scale 2.
        fixture.environment.settings().setPixelScale(scale);
        auto controller = GlimmetWindowController::make(std::make_unique<ZuvudoBoneModel>(),
                                                        std::make_unique<ZuvudoBoneView>(
                                                            std::make_unique<PlaceholderZuvudoBoneRenderer>()),
                                                        std::string("zuvudo-bone"), -91, fixture.environment);
        EXPECT_EQ(controller->panelFrame().size(), (DesktopSize{24 * scale, 18 * scale}));
    }
}

TEST(ZuvudoBoneView, APressOnAFreeBoneIsADragAtOnceAndAReleaseInPlaceIsAStillThrow) {
    ensureWidgetApplication();
    // Controlled is left out here because it follows the click-or-drag rule tested below.
    for (const State state : {State::idle, State::airborne, State::grabbed}) {
        SCOPED_TRACE(static_cast<int>(state));
        ZuvudoBoneView view(std::make_unique<PlaceholderZuvudoBoneRenderer>());
        view.applyBehavior(*boneIn(state));
        RecordingHost host;
        view.setGlimmetDelegate(&host);
        // There is no movement threshold: the press alone reports began, at the press point
        // converted to desktop coordinates.
        send(view, QEvent::MouseButtonPress, {200, 300});
        EXPECT_EQ(host.calls, (std::vector<std::string>{"began"}));
        EXPECT_EQ(host.points.at(0), GlimmetPointerSource::desktopPoint({200, 300}));
        // A release without movement is a drag ended with zero velocity, never a click.
        send(view, QEvent::MouseButtonRelease, {200, 300});
        EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"})) << "no click";
        EXPECT_EQ(host.velocity, (DesktopPoint{}));

        host.calls.clear();
        send(view, QEvent::MouseButtonPress, {200, 300});
        // A move of a single point already reports dragged.
        send(view, QEvent::MouseMove, {201, 300});
        send(view, QEvent::MouseButtonRelease, {201, 300});
        EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"})) << "every move counts";
    }
}

TEST(ZuvudoBoneView, ABoneUnderTheFetchsControlIsClickedWithinFourPointsAndDraggedFromThePressBeyond) {
    ensureWidgetApplication();
    ZuvudoBoneView view(std::make_unique<PlaceholderZuvudoBoneRenderer>());
    view.applyBehavior(*boneIn(State::controlled));
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A (2,2) move, under four points away, is held back: nothing is reported while the press
    // lasts.
    send(view, QEvent::MouseMove, {202, 302});
    EXPECT_TRUE(host.calls.empty());
    send(view, QEvent::MouseButtonRelease, {202, 302});
    // The release then reports a lone click, with no began or released around it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A move of exactly four points on x already starts the drag, so a distance of four counts as
    // dragging.
    send(view, QEvent::MouseMove, {204, 300});
    send(view, QEvent::MouseButtonRelease, {210, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    // Began carries the press point, not the point where the threshold was crossed.
    EXPECT_EQ(host.points.at(0), GlimmetPointerSource::desktopPoint({200, 300})) << "the drag starts at the press";

    // The press decides: a bone freed during the press keeps the gesture it started with.
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // The state changes to idle during the press, but the press chose click mode, and the release
    // still reports a click.
    view.applyBehavior(*boneIn(State::idle));
    send(view, QEvent::MouseButtonRelease, {200, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
}

TEST(ZuvudoBoneView, KeepsThePixelArtRendererOnlyWhenBothImagesExistAndDrawsTheStateItHolds) {
    ensureWidgetApplication();
    std::vector<std::string> checked;
    // The predicate receives the image stems needed, idle then flying; false selects the
    // placeholder renderer.
    auto none = ZuvudoBoneView::makeRenderer([&](std::initializer_list<std::string> stems) {
        checked.assign(stems.begin(), stems.end());
        return false;
    });
    EXPECT_NE(dynamic_cast<PlaceholderZuvudoBoneRenderer*>(none.get()), nullptr);
    EXPECT_EQ(checked, (std::vector<std::string>{"zuvudo-bone-idle", "zuvudo-bone-flying"}));
    auto art = ZuvudoBoneView::makeRenderer([](std::initializer_list<std::string>) { return true; });
    EXPECT_NE(dynamic_cast<PixelArtZuvudoBoneRenderer*>(art.get()), nullptr);

    // Keeps a reference to the renderer before the view takes ownership of it, so its record can
    // be read afterwards.
    auto recording = std::make_unique<RecordingRenderer>();
    RecordingRenderer& renderer = *recording;
    ZuvudoBoneView view(std::move(recording));
    view.applyBehavior(*boneIn(State::airborne));
    // Sized to match the 48×36 image it is rendered into.
    view.resize(48, 36);
    QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    EXPECT_EQ(renderer.drawn, (std::vector<State>{State::airborne}));
}

TEST(PixelArtZuvudoBoneRenderer, DrawsTheFlyingImageOnlyInTheAirFallsBackToIdleThenToThePlaceholder) {
    ensureWidgetApplication();
    const QColor idle(200, 40, 40), flying(40, 40, 200);
    std::map<std::string, PixelArtImageRef> ready;
    std::vector<std::string> asked;
    // Looks up each stem in ready, returning null when it is absent; asked records the lookups in
    // order.
    const PixelArtZuvudoBoneRenderer renderer([&](const std::string& stem) {
        asked.push_back(stem);
        const auto found = ready.find(stem);
        return found == ready.end() ? nullptr : found->second;
    });
    // A 12×9 image in a 48×36 rectangle scales by 4 both ways and fills the panel, so pixel
    // (24,30) always lies on the image.
    const auto colourAtCentre = [&](State state) { return render(renderer, state).pixelColor(24, 30); };

    ready = {{"zuvudo-bone-idle", solid({12, 9}, idle)}, {"zuvudo-bone-flying", solid({12, 9}, flying)}};
    EXPECT_EQ(colourAtCentre(State::airborne), flying);
    for (const State state : {State::idle, State::grabbed, State::landing, State::controlled}) {
        SCOPED_TRACE(static_cast<int>(state));
        asked.clear();
        EXPECT_EQ(colourAtCentre(state), idle);
        // States other than airborne look up only the idle image, never the flying one.
        EXPECT_EQ(asked, (std::vector<std::string>{"zuvudo-bone-idle"}));
    }
    ready.erase("zuvudo-bone-flying");
    EXPECT_EQ(colourAtCentre(State::airborne), idle) << "in the air without its own image";
    ready.clear();
    const QImage placeholder = render(renderer, State::airborne);
    // With neither image, the pixel-art renderer's output must match the placeholder's pixel for
    // pixel.
    EXPECT_EQ(placeholder, render(PlaceholderZuvudoBoneRenderer(), State::airborne)) << "neither image";
    EXPECT_EQ(placeholder.pixel(24, 24), PlaceholderZuvudoBoneRenderer::barColour().rgb());
}

TEST(PixelArtZuvudoBoneRenderer, FitsTheImageUniformlyCentredOnTheBottomEdgeNeverMirrored) {
    struct Case {
        const char* name;
        QSizeF image;
        QRectF rect;
        QRectF expected;
    };
    // The scale is the smaller of the two ratios of rectangle to image size; the result is centred
    // horizontally and sits on the rectangle's bottom. In the wide case the ratios are 5 and 2, so
    // 24×18 at x = 10 + (60 − 24)/2 = 28. In the tall case they are 2 and 3.75, so 24×16 at y = 30
    // − 16 = 14. A zero-width rectangle gives 0×0 at its bottom, y = 28; a zero image size returns
    // the rectangle unchanged.
    const std::vector<Case> cases = {
        {"exactly twice", {12, 9}, {0, 0, 24, 18}, {0, 0, 24, 18}},
        {"a wide panel: the height sets the scale", {12, 9}, {10, 5, 60, 18}, {28, 5, 24, 18}},
        {"a tall panel: the width sets it, on the bottom", {12, 8}, {0, 0, 24, 30}, {0, 14, 24, 16}},
        {"no rectangle", {12, 9}, {10, 10, 0, 18}, {10, 28, 0, 0}},
        {"no image size", {0, 9}, {0, 0, 24, 18}, {0, 0, 24, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelArtZuvudoBoneRenderer::fittedRect(c.image, c.rect), c.expected);
    }

    // A frame with a marked left column is drawn with that column on the left, hard-edged.
    ensureWidgetApplication();
    QImage marked(12, 9, QImage::Format_ARGB32_Premultiplied);
    marked.fill(QColor(40, 40, 200));
    // Marks column 0 red; at scale 2 it must cover drawn columns 0 and 1, with column 2 blue,
    // showing no mirroring and no smoothed edge. Row 9 samples the middle.
    for (int y = 0; y < 9; ++y) marked.setPixelColor(0, y, QColor(200, 40, 40));
    const PixelArtImageRef image = PixelArtImage::make(marked);
    const PixelArtZuvudoBoneRenderer renderer([&](const std::string&) { return image; });
    const QImage drawn = render(renderer, State::idle, {24, 18});
    EXPECT_EQ(drawn.pixelColor(0, 9), QColor(200, 40, 40));
    EXPECT_EQ(drawn.pixelColor(1, 9), QColor(200, 40, 40));
    EXPECT_EQ(drawn.pixelColor(2, 9), QColor(40, 40, 200));
}

TEST(PlaceholderZuvudoBoneRenderer, IsAWhiteRoundedBarLowInThePanelInEveryState) {
    ensureWidgetApplication();
    EXPECT_EQ(PlaceholderZuvudoBoneRenderer::barRect(QRectF(0, 0, 100, 50)), QRectF(18, 27, 64, 14));
    EXPECT_EQ(PlaceholderZuvudoBoneRenderer::barColour(), QColor::fromRgbF(0.92f, 0.92f, 0.92f));
    const PlaceholderZuvudoBoneRenderer renderer;
    const QImage idle = render(renderer, State::idle, {100, 50});
    // The painted bounds match barRect exactly, so nothing is drawn outside the bar.
    EXPECT_EQ(paintedBox(idle), QRect(18, 27, 64, 14));
    EXPECT_EQ(idle.pixel(50, 34), PlaceholderZuvudoBoneRenderer::barColour().rgb());
    // Although the box reaches (18,27), that corner pixel stays transparent, which shows the
    // corners are rounded.
    EXPECT_EQ(qAlpha(idle.pixel(18, 27)), 0) << "rounded corners";
    for (const State state : {State::grabbed, State::airborne, State::landing, State::controlled}) {
        // Every state produces an identical image to idle.
        EXPECT_EQ(render(renderer, state, {100, 50}), idle);
    }
    QPainter inactive;
    renderer.draw(inactive, State::idle, QRectF(0, 0, 10, 10));  // no painter: nothing, no crash
}

}  // namespace
}  // namespace glimmets
