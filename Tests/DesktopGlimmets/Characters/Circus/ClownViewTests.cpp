// The Clown's view and renderers: which press is a click and when it reaches the host, the renderer chosen
// from the six key pictures, the picture drawn for each request, the held balloon at his hand mirrored with
// him, the placeholder (mirrored once), the frames queued for decoding, his accessible element, and the
// shipped art.

#include "Characters/Circus/ClownView.h"
#include "Characters/Octopus/OctopusModel.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;

// Two distinct plain colours let boxOf separate the clown's frames from the held balloon.
const QColor clownColour(200, 120, 40);
const QColor balloonColour(20, 200, 90);

// The callbacks return fixed values and the roaming context is fixed, so every test starts from
// the same clown.
ClownModel quietClown() {
    ClownModel clown({}, ClownHandAnchor::compactDefault, [] { return std::nullopt; }, [] { return 5.0; },
                     [] { return 0.5; });
    clown.updateRoamingContext({{0, 0, 1000, 600}, {100, 0}, {104, 80}, true});
    return clown;
}

// A renderer over art that has `files` of which `decoded` are ready: the Clown's frames one solid colour
// on a 1024-pixel square, the held balloon another.
PixelArtClownRenderer rendererWith(const std::set<std::string>& files, std::set<std::string> decoded = {}) {
    // An empty decoded set means all files are decoded. A caller wanting nothing decoded must pass
    // a stem that is not a file, as the placeholder test does.
    if (decoded.empty()) decoded = files;
    // The shared cache is copied with the lambda, so every copy of the renderer gets the same
    // image for a stem and each image is made once.
    auto made = std::make_shared<std::map<std::string, PixelArtImageRef>>();
    return PixelArtClownRenderer([files](const std::string& stem) { return files.contains(stem); },
                                 [decoded, made](std::string_view stem) -> PixelArtImageRef {
                                     const std::string name(stem);
                                     if (!decoded.contains(name)) return nullptr;
                                     auto& image = (*made)[name];
                                     if (!image) {
                                         // The balloon is a 32 × 48 picture; every other stem is a
                                         // 1024-pixel square.
                                         const bool balloon = name == "balloon-idle";
                                         QImage bitmap(balloon ? QSize(32, 48) : QSize(1024, 1024),
                                                       QImage::Format_ARGB32_Premultiplied);
                                         bitmap.fill(balloon ? balloonColour : clownColour);
                                         image = PixelArtImage::make(bitmap);
                                     }
                                     return image;
                                 });
}

// The renderer's stems plus the balloon. Inserting into a set is harmless if the balloon is
// already among them.
std::set<std::string> completeArt() {
    const auto stems = PixelArtClownRenderer::allStems();
    std::set<std::string> files(stems.begin(), stems.end());
    files.insert("balloon-idle");
    return files;
}

// Draws on a transparent premultiplied canvas, then converts to plain ARGB32 so pixelColor
// compares equal to the unpremultiplied test colours.
QImage draw(const ClownRenderer& renderer, const ClownDrawPresentation& p, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A presentation holding the balloon with the compact hand anchor unless told otherwise.
ClownDrawPresentation drawn(std::string_view asset, double facing = 1,
                            ClownBalloonStatus balloon = ClownBalloonStatus::held) {
    return {asset, facing, balloon, ClownHandAnchor::compactDefault};
}

// The smallest rectangle covering every pixel of exactly that colour, or an empty QRect when none
// match.
QRect boxOf(const QImage& image, QColor colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// A calm clown hears a press of up to 3 points as a click. A clown already made sad by a click
// intent swallows the click, and 4 points of travel is a drag.
TEST(ClownView, APressUnderFourPointsIsAClickThatReachesTheHostOnlyWhenTheClownTakesIt) {
    ensureWidgetApplication();
    struct Case {
        const char* name;
        bool sadFirst;
        double travel;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{{"calm, 3 points", false, 3, {"clicked"}},
                                           {"sad, still", true, 0, {}},
                                           {"calm, 4 points", false, 4, {"began", "dragged", "released"}}}) {
        SCOPED_TRACE(c.name);
        ClownModel clown = quietClown();
        if (c.sadFirst) clown.registerClickIntent();
        ClownView view(std::make_unique<PlaceholderClownRenderer>());
        viewtest::RecordingHost host;
        view.setGlimmetDelegate(&host);
        view.applyBehavior(clown);
        const ClownView::Presentation before = view.presentation();
        viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
        if (c.travel > 0) viewtest::send(view, QEvent::MouseMove, QPointF(300 + c.travel, 200));
        viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300 + c.travel, 200));
        EXPECT_EQ(host.calls, c.heard);
        // Only a heard click changes the view at once: the sad state and first sad frame, and the
        // balloon released. Otherwise the presentation is untouched.
        if (c.heard == std::vector<std::string>{"clicked"}) {
            // The sad pose shows at once, before the host's next step.
            EXPECT_EQ(view.presentation().stage.state, ClownState::sad);
            EXPECT_EQ(view.presentation().draw.assetName, "circus-clown-sad-00");
            EXPECT_EQ(view.presentation().draw.balloonStatus, ClownBalloonStatus::released);
        } else {
            EXPECT_EQ(view.presentation(), before);
        }
    }
}

TEST(ClownView, ItCopiesTheClownThroughHisPresenterAndAnotherModelAsLandingFlightOrRest) {
    ensureWidgetApplication();
    ClownView view(std::make_unique<PlaceholderClownRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // Worked insets: top 0.17 × 80 = 13.6 and sides 0.22 × 104 = 22.88, with nothing taken off the
    // bottom.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_FALSE(view.usesUniformPixelScale());

    ClownModel clown = quietClown();
    // He faces left but walks toward x 600, right of where the roaming context put him.
    clown.faceToward(-1);
    clown.beginDirectedWalk({600, 0});
    view.applyBehavior(clown);
    EXPECT_EQ(view.presentation().draw.assetName, "circus-clown-walk-00");
    EXPECT_EQ(view.presentation().stage.state, ClownState::walking);

    // Without sideways travel the walk frame stands; the step's travel moves it on.
    EXPECT_FALSE(view.advanceAnimation(0.2));
    // One step moves him right. Re-applying the model gives the view that travel and facing, so
    // 0.13 seconds now advances to walk-01.
    clown.step(0.05);
    view.applyBehavior(clown);
    EXPECT_TRUE(view.advanceAnimation(0.13));
    EXPECT_EQ(view.presentation().draw.assetName, "circus-clown-walk-01");
    EXPECT_EQ(view.presentation().draw.facing, 1) << "walking right turned him";

    // A non-clown model is read only for its placement. Grabbed then released with a speed it
    // shows the airborne picture, and once landed the landing picture.
    OctopusModel other;
    other.grab();
    other.release({0, 100});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().draw.assetName, "circus-clown-airborne");
    EXPECT_EQ(view.presentation().stage.state, ClownState::airborne);
    // With no clown model behind the view, nothing animates.
    EXPECT_FALSE(view.advanceAnimation(1)) << "no Clown to advance";
    other.land();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().draw.assetName, "circus-clown-landing");
}

TEST(ClownView, ThePixelArtRendererIsChosenOnlyWithAllSixKeyPictures) {
    ensureWidgetApplication();
    const auto& keys = PixelArtClownRenderer::keyStems();
    ASSERT_EQ(keys.size(), 6u);
    const auto isPixelArt = [](const std::set<std::string>& present) {
        // Answers true only if every stem asked for is present.
        const auto renderer = makeClownRenderer([&](const std::vector<std::string>& stems) {
            for (const auto& stem : stems) {
                if (!present.contains(stem)) return false;
            }
            return true;
        });
        return dynamic_cast<const PixelArtClownRenderer*>(renderer.get()) != nullptr;
    };
    const std::set<std::string> all(keys.begin(), keys.end());
    EXPECT_TRUE(isPixelArt(all));
    // Removing any one of the six keys loses the pixel-art renderer.
    for (const auto& missing : keys) {
        std::set<std::string> present = all;
        present.erase(missing);
        EXPECT_FALSE(isPixelArt(present)) << missing;
    }
}

// A requested frame not yet decoded falls back within its own set of frames: to the first frame of
// that set, and if the set is missing, to the still named by the case. A still is shown as asked
// even undecoded.
TEST(ClownView, ARequestedPictureFallsBackWithinTheArtUntilItIsDecoded) {
    using Stems = std::set<std::string>;
    const Stems files = completeArt();
    struct Case {
        const char* name;
        std::set<std::string> removed;
        std::set<std::string> undecoded;
        std::string_view requested;
        std::string_view shown;
    };
    const std::vector<Case> cases{
        {"a decoded walk frame", Stems{}, Stems{}, "circus-clown-walk-02", "circus-clown-walk-02"},
        {"an undecoded walk frame", Stems{}, Stems{"circus-clown-walk-02"}, "circus-clown-walk-02", "circus-clown-walk-00"},
        {"no walk frames", Stems{"circus-clown-walk-00", "circus-clown-walk-01"}, Stems{"circus-clown-walk-02"},
         "circus-clown-walk-02", "circus-clown-idle"},
        {"an undecoded blink frame", Stems{}, Stems{"circus-clown-blink-01"}, "circus-clown-blink-01", "circus-clown-blink-00"},
        {"no blink frames", Stems{"circus-clown-blink-00"}, Stems{"circus-clown-blink-02"}, "circus-clown-blink-02",
         "circus-clown-blink"},
        {"an undecoded sad frame", Stems{}, Stems{"circus-clown-sad-01"}, "circus-clown-sad-01", "circus-clown-sad-00"},
        {"no hand-grabbed art", Stems{"circus-clown-hand-grabbed"}, Stems{}, "circus-clown-hand-grabbed", "circus-clown-grabbed"},
        {"hand-grabbed art", Stems{}, Stems{}, "circus-clown-hand-grabbed", "circus-clown-hand-grabbed"},
        {"an undecoded still stays", Stems{}, Stems{"circus-clown-landing"}, "circus-clown-landing", "circus-clown-landing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files present are the complete art minus removed, and decoded ones are the present files
        // minus undecoded.
        std::set<std::string> present = files;
        for (const auto& stem : c.removed) present.erase(stem);
        std::set<std::string> ready = present;
        for (const auto& stem : c.undecoded) ready.erase(stem);
        const PixelArtClownRenderer renderer = rendererWith(present, ready);
        EXPECT_EQ(renderer.resolvedName(c.requested), c.shown);
        // This fake renderer queues nothing for decoding.
        EXPECT_TRUE(renderer.queuedForDecoding().empty()) << "only the bundle's frames are queued";
    }
}

TEST(ClownView, TheHeldBalloonHangsFromHisHandMirroredWithHimAndIsGoneOnceReleased) {
    ensureWidgetApplication();
    const PixelArtClownRenderer renderer = rendererWith(completeArt());
    const QImage right = draw(renderer, drawn("circus-clown-idle"));
    // The 1024 canvas fills the 80-point height: an 80 × 80 square standing in the middle.
    EXPECT_EQ(boxOf(right, clownColour), QRect(12, 0, 80, 80));
    const QRect balloon = boxOf(right, balloonColour);
    ASSERT_FALSE(balloon.isEmpty());
    // 0.34 × 80 high, 32/48 of that wide; its left edge 0.55 of its width left of the hand (18.72, 49.6 down),
    // its bottom 0.02 × 80 below it.
    EXPECT_NEAR(balloon.height(), 27.2, 1.01);
    EXPECT_NEAR(balloon.width(), 18.1, 1.01);
    // Worked number: 18.72 − 0.55 × 18.13 ≈ 8.75.
    EXPECT_NEAR(balloon.left(), 18.72 - 0.55 * 18.13, 1.01);
    // QRect's bottom is inclusive, so adding 1 gives the exclusive edge to compare with 49.6 + 1.6
    // = 51.2. The 1.01 tolerance covers pixel rounding.
    EXPECT_NEAR(balloon.bottom() + 1, 49.6 + 1.6, 1.01);

    const QRect mirrored = boxOf(draw(renderer, drawn("circus-clown-idle", -1)), balloonColour);
    // Mirroring reflects the balloon across the 104-wide frame: its new left edge is 104 minus the
    // old exclusive right edge, and its height is kept.
    EXPECT_NEAR(mirrored.left(), 104 - (balloon.right() + 1), 1);
    EXPECT_EQ(mirrored.top(), balloon.top());
    for (const auto status : {ClownBalloonStatus::released, ClownBalloonStatus::gone}) {
        EXPECT_TRUE(boxOf(draw(renderer, drawn("circus-clown-idle", 1, status)), balloonColour).isEmpty());
    }
    std::set<std::string> withoutBalloon = completeArt();
    withoutBalloon.erase("balloon-idle");
    // Without the balloon picture no balloon is drawn even while held.
    EXPECT_TRUE(boxOf(draw(rendererWith(withoutBalloon), drawn("circus-clown-idle")), balloonColour).isEmpty());
}

TEST(ClownView, ThePlaceholderIsPinkAndRedWithARedBalloonAndAFallbackIsMirroredOnlyOnce) {
    ensureWidgetApplication();
    const PlaceholderClownRenderer placeholder;
    const QImage held = draw(placeholder, drawn("circus-clown-idle"));
    const QRect body = boxOf(held, PlaceholderClownRenderer::pink());
    // The body spans the middle: left 52 − 22.88 = 29.12, width 0.44 × 104 = 45.76, with slack for
    // antialiased edges.
    EXPECT_NEAR(body.left(), 104 / 2 - 0.22 * 104, 1.01);
    EXPECT_NEAR(body.width(), 0.44 * 104, 2.01);
    // The red balloon oval (20 × 24) at the hand, apart from the red head.
    const QRect balloonArea(int(0.18 * 104) - 10, 80 - int(0.38 * 80) - 8 - 24, 20, 24);
    const QRect red = boxOf(held.copy(balloonArea), PlaceholderClownRenderer::red());
    // More than 200 of the box's 480 pixels are red while the balloon is held; none once it is
    // released.
    EXPECT_GT(red.width() * red.height(), 200);
    const QImage released = draw(placeholder, drawn("circus-clown-idle", 1, ClownBalloonStatus::released));
    EXPECT_TRUE(boxOf(released.copy(balloonArea), PlaceholderClownRenderer::red()).isEmpty());

    // Pixel art without a decoded picture draws the placeholder facing the same way as the placeholder would.
    const PixelArtClownRenderer noneReady = rendererWith(completeArt(), {"nothing-is-decoded"});
    for (const double facing : {1.0, -1.0}) {
        EXPECT_EQ(draw(noneReady, drawn("circus-clown-idle", facing)), draw(placeholder, drawn("circus-clown-idle", facing)))
            << facing;
    }
    // The mirrored placeholder differs from the unmirrored one, so the equalities above do compare
    // the facing.
    EXPECT_NE(draw(placeholder, drawn("circus-clown-idle", -1)), held);
}

TEST(ClownView, ItIsAnImageElementNamedClownWithItsHelp) {
    ensureWidgetApplication();
    ClownView view(std::make_unique<PlaceholderClownRenderer>());
    EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Clown");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Circus Clown. Click to release the balloon when calm; drag to move.");
}

TEST(ClownView, HisMenuIsTheSharedOneWhoseStandStillStopsHisWalk) {
    testsupport::HostFixture fixture;
    // The raw pointer is taken before the model moves into the controller, so the test can check
    // the clown after triggering the menu.
    auto made = std::make_unique<ClownModel>(quietClown());
    ClownModel* clown = made.get();
    auto controller = GlimmetWindowController::make(std::move(made),
                                                    std::make_unique<ClownView>(std::make_unique<PlaceholderClownRenderer>()),
                                                    std::string("clown"), 0, fixture.environment);
    clown->beginDirectedWalk({600, 0});
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
    const auto titles = testsupport::menuTitles(*menu);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Put Away");
    // While he walks, Stand still is unchecked. Triggering it enables standing still and returns
    // him to idle.
    QAction* standStill = testsupport::menuItem(*menu, "Stand still");
    ASSERT_NE(standStill, nullptr);
    EXPECT_FALSE(standStill->isChecked());
    standStill->trigger();
    EXPECT_TRUE(clown->isStandStillEnabled());
    EXPECT_EQ(clown->state(), ClownState::idle);
}

TEST(ClownView, TheShippedArtHasEveryPictureAndQueuesItsFramesForDecoding) {
    ensureWidgetApplication();
    // The shipped bundle is selected before the view is built, so the view's default renderer is
    // chosen from the shipped pictures.
    arttest::useShippedBundle();
    ClownView view;
    const auto* shipped = dynamic_cast<const PixelArtClownRenderer*>(&view.renderer());
    ASSERT_NE(shipped, nullptr) << "the key pictures are shipped";
    EXPECT_EQ(shipped->walkFrames().size(), 4u);
    EXPECT_EQ(shipped->sadFrames().size(), 2u);
    EXPECT_EQ(shipped->blinkFrames().size(), 4u);
    EXPECT_TRUE(shipped->handGrabbedAvailable());
    const auto& queued = shipped->queuedForDecoding();
    // 11 equals the 4 + 2 + 4 frames counted above plus one more, and the hand-grabbed picture is
    // the last entry.
    EXPECT_EQ(queued.size(), 11u);
    EXPECT_EQ(queued.back(), "circus-clown-hand-grabbed");
    // Every stem must decode intact, and every file must be the 1024 square that the placement
    // arithmetic assumes.
    for (const auto& stem : PixelArtClownRenderer::allStems()) arttest::expectDecodesIntact(stem);
    // Every picture is measured on the 1024 canvas.
    for (const auto& stem : PixelArtClownRenderer::allStems()) {
        const QImage file = arttest::fileImage(stem);
        EXPECT_EQ(file.size(), QSize(1024, 1024)) << stem;
    }
}

}  // namespace
}  // namespace glimmets
