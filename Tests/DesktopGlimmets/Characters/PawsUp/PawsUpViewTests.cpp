// The stickers' view and renderers: what the view copies from the model, the press that is a click (a
// knock) or a drag that turns the sticker toward the pull, hover, the one-way upgrade to pixel art, the
// accessibility texts, the frame choice and its fallbacks, the jolt, mirror and depth scale, the canvas
// lock, and the shipped art of the six species.

#include "Characters/PawsUp/PawsUpArt.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpModel.h"
#include "Characters/PawsUp/PawsUpView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QEnterEvent>
#include <QHideEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// A frame of the given size: a solid body with a white column on its right edge, so that mirroring shows.
PixelArtImageRef frameOf(int width, int height, QColor colour = QColor(40, 120, 200)) {
    // Only the rightmost column is white, so a mirrored copy has it on the left, and image
    // equality tells the two apart.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (int y = 0; y < height; ++y) image.setPixelColor(width - 1, y, Qt::white);
    return PixelArtImage::make(image);
}

// Ready images for a set of stems, all of one size.
PixelArtPawsUpRenderer::ReadyImage readyFor(std::set<std::string> stems, std::vector<std::string>* asked = nullptr,
                                             QSize size = {26, 20}) {
    // Every stem asked for is recorded in order, ready or not. Each stem in the set gets a fresh
    // frame of one shared size.
    return [stems, asked, size](const std::string& stem) -> PixelArtImageRef {
        if (asked) asked->push_back(stem);
        return stems.contains(stem) ? frameOf(size.width(), size.height()) : nullptr;
    };
}

QImage drawn(const PawsUpRenderer& renderer, const PawsUpFigure& figure, QSize size = {104, 80},
             QRectF rect = QRectF()) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A null rectangle means the whole image. The tests pass a smaller one to leave room below, or
    // a zero-width one to draw nothing.
    renderer.draw(painter, figure, rect.isNull() ? QRectF(QPointF(0, 0), QSizeF(size)) : rect);
    painter.end();
    // The image is converted out of premultiplied form so that comparisons and colour probes see
    // plain ARGB values.
    return image.convertToFormat(QImage::Format_ARGB32);
}

PawsUpModel model(const std::string& id = "marmalade") {
    // This is the species' catalogue tuning with depthWalkEnabled cleared. The constant callbacks
    // make each run repeat exactly.
    PawsUpTuning tuning = PawsUpTuning::catalogue(id);
    tuning.depthWalkEnabled = false;
    return PawsUpModel(id, tuning, [] { return 100.0; }, [] { return 100.0; }, 100.0, [] { return 0.9; });
}

// A sticker hosted by a real window controller, as the catalogue makes it.
struct HostedSticker {
    testsupport::HostFixture fixture;
    PawsUpModel* model = nullptr;
    PawsUpView* view = nullptr;
    std::shared_ptr<GlimmetWindowController> controller;

    explicit HostedSticker(const std::string& id = "marmalade") {
        // The qualified name is needed because inside this struct the member model would hide the
        // free function.
        auto owned = std::make_unique<PawsUpModel>(::glimmets::model(id));
        auto ownedView = std::make_unique<PawsUpView>(std::make_unique<PlaceholderPawsUpRenderer>());
        // The raw pointers are taken before the owners move into the controller. They stay valid
        // only as long as the controller lives.
        model = owned.get();
        view = ownedView.get();
        controller = GlimmetWindowController::make(std::move(owned), std::move(ownedView), id, 0, fixture.environment);
        // The sync makes the view show the model's starting state before any event arrives.
        controller->syncViewFromBehavior();
    }
};

TEST(PawsUpView, CopiesTheNineValuesOfAStickerModelAndIgnoresOtherBehaviours) {
    ensureWidgetApplication();
    PawsUpView view(std::make_unique<PlaceholderPawsUpRenderer>());
    // The view starts at 104 × 80 with a default, empty figure.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.presentation(), PawsUpFigure{});

    PawsUpModel boba = model("boba-corgi");
    ASSERT_TRUE(boba.beginKnock());
    for (int i = 0; i < 4; ++i) boba.step(0.05);  // into the second knock frame: the paw on the glass
    view.applyBehavior(boba);
    const PawsUpFigure& shown = view.presentation();
    EXPECT_EQ(shown.speciesId, "boba-corgi");
    EXPECT_EQ(shown.state, PawsUpState::knocking);
    EXPECT_EQ(shown.knockFrameID, boba.knockFrameID());
    EXPECT_EQ(shown.knockFrameID, std::optional<std::string>("boba-corgi-knock-01"));
    // The jolt is copied as given: 1.5 pixels for this corgi on its second knock frame.
    EXPECT_DOUBLE_EQ(shown.knockJoltPixels, 1.5);
    EXPECT_EQ(shown.depthWalkFrameID, std::nullopt);
    EXPECT_DOUBLE_EQ(shown.depthWalkScale, 1);

    testsupport::FallingModel other;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().speciesId, "boba-corgi") << "a behaviour of another class leaves the view";
}

TEST(PawsUpView, APressUnderFourPointsIsAClickThatKnocksAndAPressAloneNeverGrabs) {
    HostedSticker sticker;
    viewtest::send(*sticker.view, QEvent::MouseButtonPress, {300, 300});
    // (3, 1) is about 3.16 points from the press, which is under the 4-point drag threshold.
    viewtest::send(*sticker.view, QEvent::MouseMove, {303, 301});
    EXPECT_EQ(sticker.model->state(), PawsUpState::idle) << "3 points of travel are no drag";
    viewtest::send(*sticker.view, QEvent::MouseButtonRelease, {303, 301});
    // The release that ends the click starts a knock on the hosted model.
    EXPECT_EQ(sticker.model->state(), PawsUpState::knocking);
    EXPECT_EQ(sticker.view->presentation().state, PawsUpState::knocking);
}

TEST(PawsUpView, WhileDraggedItLooksTheWayItIsPulledAndSmallMovesKeepTheLook) {
    struct Case {
        // Each first move is 10 points along one axis. The larger component picks the look, and
        // since y grows down, (0, 10) looks down.
        QPointF move;  // Qt screen points, y down
        PawsUpGrabLook look;
        const char* stem;
    };
    const Case cases[] = {
        {{10, 0}, PawsUpGrabLook::right, "marmalade-grabbed"},
        {{-10, 1}, PawsUpGrabLook::left, "marmalade-grabbed"},
        {{1, -10}, PawsUpGrabLook::up, "marmalade-grabbed-up"},
        {{0, 10}, PawsUpGrabLook::down, "marmalade-grabbed-down"},
    };
    for (const Case& c : cases) {
        HostedSticker sticker;
        viewtest::RecordingHost recording;
        const QPointF press(400, 400);
        viewtest::send(*sticker.view, QEvent::MouseButtonPress, press);
        viewtest::send(*sticker.view, QEvent::MouseMove, press + c.move);
        ASSERT_EQ(sticker.model->state(), PawsUpState::grabbed);
        EXPECT_EQ(sticker.model->grabLook(), c.look);
        EXPECT_EQ(sticker.view->presentation().grabLook, c.look) << "the view shows the look at once";
        // Left and right share the grabbed frame, because the left look is drawn as its mirror. Up
        // and down have frames of their own.
        EXPECT_EQ(PixelArtPawsUpRenderer::stems(sticker.view->presentation()).front(), c.stem);
        // Moves under 2 points, each from the last, keep the look however far they add up.
        QPointF at = press + c.move;
        for (int i = 0; i < 6; ++i) {
            // Each step is 1 point, under 2. For the right look the steps go back toward the left,
            // which would turn it if they added up.
            at += QPointF(c.look == PawsUpGrabLook::right ? -1 : 1, 0);
            viewtest::send(*sticker.view, QEvent::MouseMove, at);
        }
        EXPECT_EQ(sticker.model->grabLook(), c.look);
        viewtest::send(*sticker.view, QEvent::MouseButtonRelease, at);
        // The release ends the grab, whatever state follows.
        EXPECT_NE(sticker.model->state(), PawsUpState::grabbed);
    }
}

TEST(PawsUpView, ThePointerOverItSurprisesItAndLeavingOrHidingLetsTheSurpriseEnd) {
    HostedSticker sticker;
    // The local, scene and global positions of the entry point.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(305, 305));
    QCoreApplication::sendEvent(sticker.view, &enter);
    EXPECT_TRUE(sticker.model->isPointerOver());
    EXPECT_EQ(sticker.view->presentation().state, PawsUpState::attention) << "the host synced the view";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(sticker.view, &leave);
    EXPECT_FALSE(sticker.model->isPointerOver());
    // Ten steps of 0.05 (half a second) cover the exit delay.
    for (int i = 0; i < 10; ++i) sticker.model->step(0.05);
    EXPECT_EQ(sticker.model->state(), PawsUpState::idle) << "the surprise ends after the exit delay";

    QEnterEvent again(QPointF(5, 5), QPointF(5, 5), QPointF(305, 305));
    QCoreApplication::sendEvent(sticker.view, &again);
    ASSERT_TRUE(sticker.model->isPointerOver());
    QHideEvent hidden;
    // A hide clears pointer-over even without a Leave event.
    QCoreApplication::sendEvent(sticker.view, &hidden);
    EXPECT_FALSE(sticker.model->isPointerOver()) << "a view that left the screen has no pointer over it";
}

TEST(PawsUpView, StartsOnThePlaceholderAndUpgradesOnceToPixelArtWhenItsIdleFrameExists) {
    ensureWidgetApplication();
    bool exists = false;
    std::vector<std::string> checked;
    // No renderer is passed. The lambda records each idle frame it is asked about and answers with
    // the current value of exists.
    PawsUpView view({}, [&](const std::string& stem) {
        checked.push_back(stem);
        return exists;
    });
    // At construction only the default species' idle frame is checked.
    EXPECT_EQ(checked, std::vector<std::string>{"marmalade-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderPawsUpRenderer*>(&view.renderer()), nullptr);

    PawsUpModel pip = model("pip-chinchilla");
    view.applyBehavior(pip);
    EXPECT_NE(dynamic_cast<const PlaceholderPawsUpRenderer*>(&view.renderer()), nullptr);
    exists = true;
    // Applying an unchanged presentation does not look again, even though the frame now exists.
    view.applyBehavior(pip);
    EXPECT_NE(dynamic_cast<const PlaceholderPawsUpRenderer*>(&view.renderer()), nullptr)
        << "only a presentation change looks again";
    // Pointer-over changes the presentation, which triggers a new check for pip's idle frame. That
    // check succeeds and switches the renderer.
    pip.setPointerOver(true);
    view.applyBehavior(pip);
    EXPECT_EQ(checked.back(), "pip-chinchilla-idle");
    EXPECT_NE(dynamic_cast<const PixelArtPawsUpRenderer*>(&view.renderer()), nullptr);
    // Even with the frame gone and the state back to idle, the pixel-art renderer stays.
    exists = false;
    pip.setPointerOver(false);
    for (int i = 0; i < 10; ++i) pip.step(0.05);
    view.applyBehavior(pip);
    EXPECT_NE(dynamic_cast<const PixelArtPawsUpRenderer*>(&view.renderer()), nullptr) << "never back";
}

TEST(PawsUpView, EachStickerIsAnImageNamedAfterItselfAndOnlyMarmaladeIsAnOrangeTabby) {
    ensureWidgetApplication();
    const std::map<std::string, QString> names{{"marmalade", "Marmalade"}, {"boba-corgi", "Boba"},
                                               {"mochi-bunny", "Mochi"},    {"truffle-hedgehog", "Truffle"},
                                               {"pip-chinchilla", "Pip"},   {"noodle-ferret", "Noodle"}};
    // Five species get only these instructions. Marmalade's description puts its look in front of
    // them.
    const QString instructions = "Hover to surprise; click to knock; drag to slide; release resticks in place.";
    for (const auto& [id, name] : names) {
        PawsUpView view(std::make_unique<PlaceholderPawsUpRenderer>());
        EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
        PawsUpModel sticker = model(id);
        view.applyBehavior(sticker);
        EXPECT_EQ(view.accessibleName(), name);
        if (id == "marmalade") {
            EXPECT_EQ(view.accessibleDescription(), "Orange tabby pressed against the glass. " + instructions);
        } else {
            EXPECT_EQ(view.accessibleDescription(), instructions) << id;
        }
    }
}

TEST(PawsUpRenderer, EachStateAsksForItsFramesBestFirstEndingInTheIdleFrame) {
    using S = PawsUpState;
    using L = PawsUpGrabLook;
    struct Case {
        PawsUpFigure figure;
        std::vector<std::string> stems;
    };
    const std::string t = "truffle-hedgehog";
    const Case cases[] = {
        {{.speciesId = t}, {t + "-idle"}},
        {{.speciesId = t, .eyesClosed = true}, {t + "-idle-blink", t + "-idle"}},
        {{.speciesId = t, .eyesClosed = true, .blinkFrameID = t + "-idle-blink-02"},
         {t + "-idle-blink-02", t + "-idle-blink", t + "-idle"}},
        {{.speciesId = t, .state = S::grabbed}, {t + "-grabbed", t + "-idle"}},
        {{.speciesId = t, .state = S::grabbed, .grabLook = L::left}, {t + "-grabbed", t + "-idle"}},
        {{.speciesId = t, .state = S::grabbed, .grabLook = L::up}, {t + "-grabbed-up", t + "-grabbed", t + "-idle"}},
        {{.speciesId = t, .state = S::grabbed, .grabLook = L::down},
         {t + "-grabbed-down", t + "-grabbed", t + "-idle"}},
        {{.speciesId = t, .state = S::flying}, {t + "-flying", t + "-idle"}},
        {{.speciesId = t, .state = S::landing}, {t + "-landing", t + "-idle"}},
        {{.speciesId = t, .state = S::knocking, .knockFrameID = t + "-knock-01"}, {t + "-knock-01", t + "-idle"}},
        {{.speciesId = t, .state = S::knocking}, {t + "-idle"}},
        {{.speciesId = t, .state = S::attention}, {t + "-attention", t + "-idle"}},
        {{.speciesId = t, .state = S::depthWalk, .depthWalkFrameID = t + "-depth-away-00"},
         {t + "-depth-away-00", t + "-idle"}},
    };
    // Every chain ends in the species' idle frame. A knock or depth-walk state with no frame id
    // gets only that.
    for (const Case& c : cases) EXPECT_EQ(PixelArtPawsUpRenderer::stems(c.figure), c.stems);

    // A frame that is not ready falls back along the chain; with not even the idle frame the placeholder draws.
    std::vector<std::string> asked;
    // The canvas callback returns nothing, so no canvas lock applies to these frames.
    const PixelArtPawsUpRenderer renderer(readyFor({t + "-grabbed"}, &asked), [](const std::string&) {
        return std::optional<QSizeF>();
    });
    drawn(renderer, {.speciesId = t, .state = S::grabbed, .grabLook = L::up});
    // Drawing stops at the first ready frame, so the idle frame is never asked for.
    EXPECT_EQ(asked, (std::vector<std::string>{t + "-grabbed-up", t + "-grabbed"}));
    const PixelArtPawsUpRenderer nothing(readyFor({}), [](const std::string&) { return std::optional<QSizeF>(); });
    const PawsUpFigure idle{.speciesId = t};
    // With no frame ready at all, even the idle one, the output matches the placeholder pixel for
    // pixel.
    EXPECT_EQ(drawn(nothing, idle), drawn(PlaceholderPawsUpRenderer(), idle));
}

TEST(PawsUpRenderer, TheJoltMovesTheStickerDownTheLeftLookMirrorsAndTheDepthScaleStopsAtEightHundredths) {
    ensureWidgetApplication();
    const std::string m = "marmalade";
    const PixelArtPawsUpRenderer art(readyFor({m + "-idle", m + "-grabbed", m + "-knock-01", m + "-depth-away-00"}),
                                     [](const std::string&) { return std::optional<QSizeF>(); });
    const PlaceholderPawsUpRenderer placeholder;
    // A 70-high rectangle in an 80-high image leaves 10 pixels below, so the jolted figure is not
    // clipped.
    const QRectF roomBelow(0, 0, 104, 70);
    for (const PawsUpRenderer* renderer : {static_cast<const PawsUpRenderer*>(&art),
                                           static_cast<const PawsUpRenderer*>(&placeholder)}) {
        PawsUpFigure knock{.speciesId = m, .state = PawsUpState::knocking, .knockFrameID = m + "-knock-01"};
        const QRect still = paintedBox(drawn(*renderer, knock, {104, 80}, roomBelow));
        knock.knockJoltPixels = 4;
        const QRect jolted = paintedBox(drawn(*renderer, knock, {104, 80}, roomBelow));
        EXPECT_EQ(jolted.top(), still.top() + 4) << "down the screen, not up";
        EXPECT_EQ(jolted.bottom(), still.bottom() + 4);
    }

    const QImage right = drawn(art, {.speciesId = m, .state = PawsUpState::grabbed, .grabLook = PawsUpGrabLook::right});
    const QImage left = drawn(art, {.speciesId = m, .state = PawsUpState::grabbed, .grabLook = PawsUpGrabLook::left});
    // The left look is the right one flipped horizontally, white column and all.
    EXPECT_EQ(left, right.mirrored(true, false));
    EXPECT_NE(left, right);

    auto depth = [&](double scale) {
        return drawn(art, {.speciesId = m, .state = PawsUpState::depthWalk, .depthWalkFrameID = m + "-depth-away-00",
                           .depthWalkScale = scale});
    };
    // Scales below 0.08 are drawn as 0.08, so 0.01 and 0.08 give identical images.
    EXPECT_EQ(depth(0.01), depth(0.08));
    EXPECT_NE(depth(0.08), depth(0.2));
    const QRect half = paintedBox(depth(0.5));
    EXPECT_EQ(half.bottom(), 79) << "it shrinks about its feet";
    // At scale 0.5 the 104-wide frame shrinks to about 52 wide and keeps its bottom on row 79.
    EXPECT_NEAR(half.width(), 52, 1);
    // The placeholder too: the lift drops to the glass on the paw's knock frame.
    EXPECT_EQ(PlaceholderPawsUpRenderer::lift({.state = PawsUpState::knocking, .knockFrameID = m + "-knock-01"}), 0);
    EXPECT_EQ(PlaceholderPawsUpRenderer::lift({.state = PawsUpState::knocking, .knockFrameID = m + "-knock-00"}), 4);
    // The placeholder applies the same 0.08 floor, so scale 0 draws like 0.08.
    EXPECT_EQ(drawn(placeholder, {.state = PawsUpState::depthWalk, .depthWalkScale = 0}),
              drawn(placeholder, {.state = PawsUpState::depthWalk, .depthWalkScale = 0.08}));
}

TEST(PawsUpRenderer, FromHundredSixtyEightPointsEveryPoseKeepsTheSpeciesCanvasScaleAndIsMeasuredOnlyThen) {
    ensureWidgetApplication();
    int measured = 0;
    // The callback counts each measurement and gives noodle-ferret an 80 × 40 canvas for its 26 ×
    // 20 frame.
    const PixelArtPawsUpRenderer art(readyFor({"noodle-ferret-idle"}), [&](const std::string& id) {
        ++measured;
        EXPECT_EQ(id, "noodle-ferret");
        return std::optional<QSizeF>(QSizeF(80, 40));
    });
    const PawsUpFigure idle{.speciesId = "noodle-ferret"};
    // At 168 high the canvas lock applies. The frame is sized by lockCanvasHeight from the frame,
    // the canvas and the bounds, and it sits on the bottom row 167.
    const QRect tall = paintedBox(drawn(art, idle, {140, 168}));
    const DesktopSize locked = GlimmetPoseLayout::lockCanvasHeight({26, 20}, {80, 40}, {140, 168});
    EXPECT_EQ(tall.width(), std::lround(locked.width));
    EXPECT_EQ(tall.height(), std::lround(locked.height));
    EXPECT_EQ(tall.bottom(), 167);
    EXPECT_EQ(measured, 1);
    // One point lower the frame is simply fitted. 26 × 20 fills the 140-point width at about 107.7
    // high.
    const QRect fitted = paintedBox(drawn(art, idle, {140, 167}));
    EXPECT_EQ(fitted.width(), 140) << "below the lock each frame fills the bounds";
    EXPECT_EQ(measured, 1) << "no canvas is measured for a fitted frame";
    // A zero-width rectangle draws nothing at all.
    EXPECT_TRUE(paintedBox(drawn(art, idle, {104, 80}, QRectF(0, 0, 0, 80))).isEmpty());
    // A species with no frame at all has no canvas yet, and none is kept for it.
    EXPECT_EQ(PixelArtPawsUpRenderer::measuredPoseCanvas("no-such-sticker"), std::nullopt);
}

// The shipped art: every frame a sticker can ask for is drawn at two points an art pixel, the poses tell
// apart by their outline (the blinks share the idle's), and a view made by the catalogue draws in the
// species' own colours, never the placeholder's.
TEST(PawsUpArt, EverySpeciesShipsEveryFrameAtOneScaleWithPosesOfTheirOwn) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    for (std::string_view sid : PawsUpIdentity::speciesIDs) {
        const std::string id(sid);
        std::map<std::string, arttest::Silhouette> outlines;
        // Every stem a species can ask for must exist and decode intact.
        for (const std::string& stem : PixelArtPawsUpRenderer::allStems(id)) {
            const PixelArtImageRef image = PixelArt::image(stem);
            ASSERT_TRUE(image) << stem;
            arttest::expectDecodesIntact(stem);
            // Collection icons are exempt from the 40-pixel height and from the outline
            // comparison.
            if (stem.ends_with("-collection-icon")) continue;
            EXPECT_EQ(image->height(), 40) << stem << " is not drawn 40 art pixels high";
            outlines[stem] = arttest::silhouette(image->bitmap());
        }
        for (const auto& [a, outlineA] : outlines) {
            for (const auto& [b, outlineB] : outlines) {
                // Pairs where both stems contain "-idle" are skipped, because blinks keep the
                // idle's outline.
                const bool blinks = a.find("-idle") != std::string::npos && b.find("-idle") != std::string::npos;
                // a >= b also skips self-pairs and visits each unordered pair once.
                if (a >= b || blinks) continue;
                EXPECT_NE(outlineA, outlineB) << a << " and " << b << " share one outline";
            }
        }
        PawsUpView view;
        // With the shipped bundle in use, a default view starts on pixel art rather than the
        // placeholder.
        EXPECT_NE(dynamic_cast<const PixelArtPawsUpRenderer*>(&view.renderer()), nullptr);
        PawsUpModel sticker = model(id);
        view.applyBehavior(sticker);
        view.resize(104, 80);
        const QImage shown = viewtest::render(view);
        const std::set<QRgb> colours = arttest::artColours({PawsUpArt::idleName(id)});
        // The placeholder's body colour, with alpha masked off, is the banned colour; any pixel of
        // it means the placeholder drew.
        const auto counted = arttest::countColours(shown, shown.rect(), colours,
                                                   {PlaceholderPawsUpRenderer::body().rgb() & 0xffffffu});
        // More than 2000 pixels in the idle art's own colours show the species' art actually
        // filled the view.
        EXPECT_GT(counted.art, 2000) << id;
        EXPECT_EQ(counted.banned, 0) << id << " shows the placeholder";
    }
}

}  // namespace
}  // namespace glimmets
