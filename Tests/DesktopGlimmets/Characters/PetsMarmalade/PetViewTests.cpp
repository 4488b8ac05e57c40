// Marmalade's view: what it copies from her model and when it tells the presenter, the walk a newly shown
// cat starts, the press that tells a micro-scene and the click that makes her blink through the host, the
// clip frames on their families' canvases, the facing of walk and sitting art, the static body and its
// mirror while a frame decodes (each such draw counted), the placeholder without any art, and the cap of
// the frame cache.

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Characters/PetsMarmalade/PetView.h"

#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;
using Presentation = PetAnimationPresenter::Presentation;

// Runs each decode at once on the calling thread; the store still installs the result through the event
// loop, as it does on the app's decode threads.
struct InlineDecodeQueue final : GlimmetAnimationDecodeQueue {
    void submit(std::function<void()> work) override { work(); }
};

// Holds every decode, so that no frame is ever ready.
struct StalledDecodeQueue final : GlimmetAnimationDecodeQueue {
    void submit(std::function<void()>) override { ++submitted; }
    int submitted = 0;
};

// A frame the size of its family's canvas (as the art is written), opaque, in a colour of its own per stem.
QImage canvasFrame(const std::string& stem) {
    const DesktopSize canvas = PixelArtPetAnimatedRenderer::canvas(stem).value_or(DesktopSize{10, 10});
    QImage image(static_cast<int>(canvas.width), static_cast<int>(canvas.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(static_cast<QRgb>(std::hash<std::string>{}(stem) | 0xff000000u)));
    return image;
}

// A 40 × 40 picture with a white stripe down its right edge, so that a mirror shows.
PixelArtImageRef markedPicture(QColor colour) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (int y = 0; y < 40; ++y) image.setPixelColor(39, y, Qt::white);
    return PixelArtImage::make(image);
}

// Static pictures for the named stems only, each in its own colour.
struct FakePictures {
    std::map<std::string, QColor> colours;
    PixelArtPetRenderer::ImageLookup lookup() const {
        return [colours = colours](const std::string& stem) -> PixelArtImageRef {
            const auto found = colours.find(stem);
            return found == colours.end() ? nullptr : markedPicture(found->second);
        };
    }
};

std::unique_ptr<PixelArtPetAnimatedRenderer> rendererWith(std::shared_ptr<GlimmetAnimationDecodeQueue> queue,
                                                          const FakePictures& pictures,
                                                          GlimmetAsyncAnimationImageStore::Decode decode) {
    PixelArtPetAnimatedRenderer::Options options;
    options.decode = std::move(decode);
    options.queue = std::move(queue);
    options.staticRenderer = std::make_unique<PixelArtPetRenderer>(pictures.lookup(), pictures.lookup());
    return std::make_unique<PixelArtPetAnimatedRenderer>(std::move(options));
}

QImage draw(PixelArtPetAnimatedRenderer& renderer, const Presentation& shown, PetState state, double facing,
            QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, shown, state, facing, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

int countOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
    }
    return count;
}

// Where the white stripe of a marked picture ended up: the side of the painted box it is on.
bool stripeOnTheRight(const QImage& image) {
    const QRect box = paintedBox(image);
    return qAlpha(image.pixel(box.right(), box.center().y())) != 0 &&
           (image.pixel(box.right(), box.center().y()) & 0xffffff) == 0xffffff;
}

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

std::int64_t fallbackDrawsDuring(const std::function<void()>& body) {
    GlimmetRuntimeMetrics::reset();
    GlimmetRuntimeMetrics::setEnabled(true);
    GlimmetRuntimeMetrics::consumeSnapshot(1);
    body();
    const std::int64_t draws = GlimmetRuntimeMetrics::consumeSnapshot(2).animationFallbackDraws;
    GlimmetRuntimeMetrics::reset();
    return draws;
}

TEST(PetView, ItTellsThePresenterOnlyOfChangesAndAShownCatStartsHerWalk) {
    ensureWidgetApplication();
    PetView view(rendererWith(std::make_shared<StalledDecodeQueue>(), {}, {}));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);

    // A new cat's first copy equals the view's own start: nothing plays until the host shows her.
    PetModel cat;
    view.applyBehavior(cat);
    EXPECT_FALSE(view.presenter().currentClipID());
    EXPECT_FALSE(view.advanceAnimation(0.2));
    view.prepareAnimationForHostShow();
    EXPECT_EQ(view.presenter().currentClipID(), PetAnimationClips::walkID());
    EXPECT_TRUE(view.advanceAnimation(0.1));

    // A click blink copied in shows at once; turning round while walking keeps the walk's frame.
    ASSERT_TRUE(cat.beginClickBlink());
    view.applyBehavior(cat);
    EXPECT_EQ(view.presenter().currentClipID(), PetAnimationClips::blinkID());
    for (int i = 0; i < 40; ++i) cat.step(0.01);
    view.applyBehavior(cat);
    EXPECT_EQ(view.state(), PetState::walking);
    view.advanceAnimation(0.25);
    const Presentation walking = view.presenter().presentation();
    cat.hitHorizontalBoundary();
    view.applyBehavior(cat);
    EXPECT_EQ(view.facing(), -1);
    EXPECT_EQ(view.presenter().presentation(), walking);

    // Another creature's model reads through the shared answers: airborne is flying, landed is sitting.
    testsupport::FallingModel other;
    other.release({0, 0});
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), PetState::flying);
    EXPECT_EQ(view.facing(), -1) << "facing unchanged";
    other.airborne = false;
    other.walking = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), PetState::sitting) << "landed comes first";
}

TEST(PetView, APressTellsAMicroSceneAndAClickMakesHerBlinkThroughTheHost) {
    testsupport::HostFixture fixture;
    auto made = std::make_unique<PetModel>();
    PetModel* cat = made.get();
    auto madeView = std::make_unique<PetView>(rendererWith(std::make_shared<StalledDecodeQueue>(), {}, {}));
    PetView* view = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("pets-marmalade"),
                                                    -280, fixture.environment);
    view->setGlimmetDelegate(controller.get());
    view->prepareAnimationForHostShow();
    auto scenes = std::make_shared<viewtest::RecordingScenes>();
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(200, 300));
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    ASSERT_EQ(scenes->manipulated.size(), 1u);
    EXPECT_EQ(scenes->manipulated[0], controller.get());
    EXPECT_TRUE(cat->isClickBlinking()) << "a press without a drag is a click";
    EXPECT_EQ(view->presenter().currentClipID(), PetAnimationClips::blinkID()) << "the view follows at once";

    // Four points out the press becomes a drag.
    viewtest::RecordingHost host;
    view->setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(*view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    QCursor::setPos(200, 300);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    viewtest::send(*view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    view->setGlimmetDelegate(nullptr);
}

TEST(PixelArtPetAnimatedRenderer, WalkArtFacesRightEverythingElseLeftAndFramesStandOnTheirFamiliesCanvases) {
    using F = GlimmetArtNativeFacing;
    struct Case {
        Presentation shown;
        F facing;
        std::optional<DesktopSize> canvas;
    };
    for (const Case& c : {
             Case{Presentation::animated(PetAnimationClips::walkFrameIDs()[3]), F::screenRight, DesktopSize{287, 243}},
             Case{Presentation::staticAsset(PetAnimationPresenter::walkAsset), F::screenRight, DesktopSize{287, 243}},
             Case{Presentation::animated(PetAnimationClips::idleFrameIDs()[0]), F::screenLeft, DesktopSize{585, 559}},
             Case{Presentation::animated(PetAnimationClips::blinkFrameIDs()[2]), F::screenLeft, DesktopSize{585, 559}},
             Case{Presentation::animated(PetAnimationClips::landFrameIDs()[0]), F::screenLeft, DesktopSize{585, 559}},
             Case{Presentation::animated(PetAnimationClips::personalityFrameIDs()[5]), F::screenLeft,
                  DesktopSize{585, 559}},
             Case{Presentation::staticAsset(PetAnimationPresenter::grabbedAsset), F::screenLeft, std::nullopt},
             Case{Presentation::staticAsset(PetAnimationPresenter::flyingAsset), F::screenLeft, std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.shown.name));
        EXPECT_EQ(PixelArtPetAnimatedRenderer::nativeFacing(c.shown), c.facing);
        if (c.shown.kind == Presentation::Kind::animated) {
            EXPECT_EQ(PixelArtPetAnimatedRenderer::canvas(c.shown.name), c.canvas);
        }
    }

    // Frames drawn in a tall 60 × 80 box take the height their family's canvas gets there (walk 287 × 243:
    // 50.8, sitting 585 × 559: 57.3) across the whole width, standing on the bottom edge.
    ensureWidgetApplication();
    auto renderer = rendererWith(std::make_shared<InlineDecodeQueue>(), {},
                                 [](const std::string& key) { return std::optional<QImage>(canvasFrame(key)); });
    EXPECT_EQ(renderer->store().cache().maxCost(), 16'777'216);
    const std::string& walk = PetAnimationClips::walkFrameIDs()[2];
    const std::string& idle = PetAnimationClips::idleFrameIDs()[0];
    ASSERT_TRUE(waitUntil([&] { return renderer->store().cache().peek(walk) && renderer->store().cache().peek(idle); }))
        << "the walk and idle frames are preloaded";
    EXPECT_FALSE(renderer->store().cache().peek(PetAnimationClips::personalityFrameIDs()[0]))
        << "the personality poses wait for first use";
    for (const auto& [frame, height] : {std::pair{&walk, 51}, std::pair{&idle, 57}}) {
        const QImage drawn = draw(*renderer, Presentation::animated(*frame), PetState::sitting, 1, {60, 80});
        const QRect box = paintedBox(drawn);
        EXPECT_NEAR(box.height(), height, 1) << *frame;
        EXPECT_EQ(box.width(), 60) << *frame;
        EXPECT_EQ(box.bottom(), 79) << *frame;
        EXPECT_NEAR(box.center().x(), 30, 1) << *frame;
        EXPECT_EQ(countOf(drawn, canvasFrame(*frame).pixelColor(0, 0)), box.width() * box.height()) << *frame;
    }
}

TEST(PixelArtPetAnimatedRenderer, UntilAFrameDecodesTheStaticBodyStandsInMirroredLikeItsClipAndEachDrawCounts) {
    ensureWidgetApplication();
    FakePictures pictures;
    pictures.colours = {{"pets-marmalade-walk-00", QColor(200, 90, 30)},
                        {"pets-marmalade-idle-00", QColor(90, 200, 30)},
                        {"pets-marmalade-grabbed", QColor(30, 90, 200)}};
    auto queue = std::make_shared<StalledDecodeQueue>();
    auto renderer = rendererWith(queue, pictures, {});
    const int preloaded = queue->submitted;
    EXPECT_EQ(preloaded, 12) << "idle, six walk, four blink and the land frame";

    struct Case {
        Presentation shown;
        PetState state;
        double facing;
        QColor body;
        bool stripeRight;
        int fallbackDraws;
    };
    const Presentation walkFrame = Presentation::animated(PetAnimationClips::walkFrameIDs()[1]);
    const Presentation idleFrame = Presentation::animated(PetAnimationClips::idleFrameIDs()[0]);
    const Presentation poseFrame = Presentation::animated(PetAnimationClips::personalityFrameIDs()[1]);
    for (const Case& c : {
             // Walk art faces right: a cat facing right is drawn as is, facing left mirrored.
             Case{walkFrame, PetState::walking, 1, pictures.colours["pets-marmalade-walk-00"], true, 1},
             Case{walkFrame, PetState::walking, -1, pictures.colours["pets-marmalade-walk-00"], false, 1},
             // Sitting art faces left: mirrored for a cat facing right.
             Case{idleFrame, PetState::sitting, 1, pictures.colours["pets-marmalade-idle-00"], false, 1},
             Case{poseFrame, PetState::sitting, -1, pictures.colours["pets-marmalade-idle-00"], true, 1},
             // A static picture is no clip frame: drawn as it is ready, nothing counted.
             Case{Presentation::staticAsset(PetAnimationPresenter::grabbedAsset), PetState::grabbed, -1,
                  pictures.colours["pets-marmalade-grabbed"], true, 0},
             // A static picture that is not ready: the state's body, the held one's being idle.
             Case{Presentation::staticAsset(PetAnimationPresenter::flyingAsset), PetState::flying, 1,
                  pictures.colours["pets-marmalade-idle-00"], false, 0},
         }) {
        SCOPED_TRACE(std::string(c.shown.name) + " facing " + std::to_string(c.facing));
        QImage drawn;
        EXPECT_EQ(fallbackDrawsDuring([&] { drawn = draw(*renderer, c.shown, c.state, c.facing); }), c.fallbackDraws);
        EXPECT_GT(countOf(drawn, c.body), 1000);
        EXPECT_EQ(stripeOnTheRight(drawn), c.stripeRight);
        EXPECT_EQ(paintedBox(drawn).bottom(), 79) << "standing on the bottom edge";
    }
    EXPECT_EQ(queue->submitted, preloaded + 1) << "the personality pose asked for is queued, the others already were";
}

TEST(PixelArtPetAnimatedRenderer, WithoutAnyArtThePlaceholderCatIsDrawn) {
    ensureWidgetApplication();
    auto renderer = rendererWith(std::make_shared<InlineDecodeQueue>(), {},
                                 [](const std::string&) { return std::optional<QImage>(); });
    ASSERT_TRUE(waitUntil([&] { return renderer->store().isMissing(PetAnimationClips::idleFrameIDs()[0]); }));
    for (PetState state : {PetState::sitting, PetState::walking, PetState::grabbed, PetState::flying}) {
        SCOPED_TRACE(static_cast<int>(state));
        const QImage drawn = draw(*renderer, Presentation::animated(PetAnimationClips::walkFrameIDs()[0]), state, 1);
        EXPECT_GT(countOf(drawn, PlaceholderPetRenderer::orange()), 600);
        EXPECT_GT(countOf(drawn, PlaceholderPetRenderer::cream()), 100);
        EXPECT_GT(countOf(drawn, PlaceholderPetRenderer::stripe()), 50);
    }
}

}  // namespace
}  // namespace glimmets
