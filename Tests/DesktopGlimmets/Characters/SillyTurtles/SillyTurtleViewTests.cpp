// The shared turtle view and renderers on Doveva, Radov and Doredu, offscreen: the renderer choice,
// the frame choice over a fake image lookup, the fit, Doredu's art path, the placeholder tables, what
// the view copies from a model, the blink, and clicks through the host.

#include "Characters/SillyTurtles/DoreduModel.h"
#include "Characters/SillyTurtles/DoreduView.h"
#include "Characters/SillyTurtles/DovevaModel.h"
#include "Characters/SillyTurtles/DovevaView.h"
#include "Characters/SillyTurtles/RadovModel.h"
#include "Characters/SillyTurtles/RadovView.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using State = SillyTurtleState;

// A random source pinned to one value, so every draw a model or blink makes returns it and the
// test's outcome repeats each run.
UnitRandom always(double value) {
    return [value] { return value; };
}

// The view's own blink tuning with its random draw fixed at 0.1. This is what makes the blink
// test's timings the same every run: shut after a 0.2 s advance, open again 0.14 s later.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(SillyTurtleView::blinkTuning, [] { return 0.1; }); }

// The parameters take `walkFrame` before `facing`, but the presentation's fields run state,
// action, pose, facing, eyesClosed, walkFrame. The return puts them back in field order.
SillyTurtlePresentation shown(State state, SillyTurtleShownAction action = {}, bool pose = false, int walkFrame = 0,
                              double facing = 1, bool eyesClosed = false) {
    return {state, action, pose, facing, eyesClosed, walkFrame};
}

// Draws into a transparent premultiplied image, 104 × 80 by default (the view's preferred size).
// It then converts to ARGB32, so `pixel()` gives the unpremultiplied colours that `near` and
// `nearTranslucent` compare.
QImage render(const SillyTurtleRenderer& renderer, const SillyTurtlePresentation& presentation,
              QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The union of every pixel with non-zero alpha. If nothing is painted it stays an empty `QRect`.
QRect paintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Counts pixels with alpha strictly between 0 and 255. Nearest-neighbour pixel art gives 0 here;
// antialiased vector shapes give many.
int partlyCovered(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha > 0 && alpha < 255) ++count;
        }
    }
    return count;
}

// Alpha must be above 200 as well, so a faint translucent pixel never counts as a match however
// close its colour.
bool near(QRgb pixel, QColor colour, int tolerance = 14) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance && qAlpha(pixel) > 200;
}

// A pixel of a colour drawn at an alpha over transparency, as the image holds it unpremultiplied.
bool nearTranslucent(QRgb pixel, QColor colour, int tolerance = 16) {
    // The alpha must also match within 6. For example, a cue at alpha 0.95 is stored as 242, so
    // 236 to 248 passes.
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance && std::abs(qAlpha(pixel) - colour.alpha()) <= 6;
}

// An art source a test fills itself: frames as opaque blocks, the resource index, and what it queued.
struct FakeArt {
    // `frames` and `resources` are kept apart on purpose. A test can erase a ready frame while the
    // resource index still lists it, or the reverse, and check each path alone.
    std::map<std::string, PixelArtImageRef> frames;
    std::set<std::string> resources;
    // `queued` holds one entry per preload call, each the whole stem list of that call. `looked`
    // records every stem `readyImage` was asked for, including misses.
    std::vector<std::vector<std::string>> queued;
    std::vector<std::string> looked;

    // Fills the whole frame with one opaque colour and lists its stem as a resource too. A second
    // add of the same stem replaces the frame.
    PixelArtImageRef add(const std::string& stem, QColor colour = Qt::red, QSize size = {52, 40}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        resources.insert(stem);
        return frames[stem] = PixelArtImage::make(image);
    }
    PixelArtImageRef find(const std::string& stem) const {
        const auto found = frames.find(stem);
        return found == frames.end() ? nullptr : found->second;
    }
    // Every lambda captures `this`, so the `FakeArt` must outlive any lookup or renderer built
    // from it. Frames and resources changed later show up in later calls.
    SillyTurtleArtLookup lookup() {
        return {
            .readyImage = [this](const std::string& stem) {
                looked.push_back(stem);
                return find(stem);
            },
            .preload = [this](const std::vector<std::string>& stems) { queued.push_back(stems); },
            .hasImages = [this](std::span<const std::string> stems) {
                for (const std::string& stem : stems) {
                    if (!resources.contains(stem)) return false;
                }
                return true;
            },
            .hasResource = [this](const std::string& stem) { return resources.contains(stem); },
        };
    }
};

// Any name other than doveva or radov gives Doredu's look.
const SillyTurtleLook& lookOf(const std::string& turtle) {
    if (turtle == "doveva") return SillyTurtleLooks::doveva();
    if (turtle == "radov") return SillyTurtleLooks::radov();
    return SillyTurtleLooks::doredu();
}

// Pixel art is chosen only when idle, flying and landing are all present, plus at least one grab
// stem (grabbed-hand or grabbed).
TEST(SillyTurtleView, ChoosesPixelArtOnlyWithTheThreeArtStemsAndAGrabStem) {
    for (const std::string turtle : {"doveva", "radov", "doredu"}) {
        SCOPED_TRACE(turtle);
        struct Case {
            std::vector<std::string> suffixes;
            bool pixelArt;
        };
        // The fourth row has both grab stems but no landing frame, and the fifth lacks idle.
        // Either gap means the placeholder.
        const Case cases[] = {
            {{"-idle", "-flying", "-landing", "-grabbed-hand"}, true},
            {{"-idle", "-flying", "-landing", "-grabbed"}, true},
            {{"-idle", "-flying", "-landing"}, false},
            {{"-idle", "-flying", "-grabbed-hand", "-grabbed"}, false},
            {{"-flying", "-landing", "-grabbed"}, false},
        };
        for (const Case& c : cases) {
            FakeArt art;
            for (const std::string& suffix : c.suffixes) art.resources.insert(turtle + suffix);
            const SillyTurtleArtLookup lookup = art.lookup();
            // The suffix count in the message tells which row failed.
            EXPECT_EQ(SillyTurtleView::hasPixelArt(lookOf(turtle), lookup.hasImages, lookup.hasResource), c.pixelArt)
                << c.suffixes.size();
        }
    }
}

// With no loader, every frame comes from the lookup's `readyImage`, asked afresh each time a frame
// is chosen.
TEST(PixelArtDovevaRenderer, ChoosesTheFrameOfTheStateWithItsFallbacks) {
    FakeArt art;
    const auto idle = art.add("doveva-idle");
    const auto blink = art.add("doveva-idle-blink");
    const auto walk0 = art.add("doveva-walk-00");
    const auto walk3 = art.add("doveva-walk-03");
    const auto walk5 = art.add("doveva-walk-05");
    const auto grabbed = art.add("doveva-grabbed");
    const auto flying = art.add("doveva-flying");
    const auto reading = art.add("doveva-reading");
    const PixelArtDovevaRenderer renderer({}, art.lookup());
    EXPECT_FALSE(renderer.usesInjectedLoader());
    using A = DovevaAction;
    struct Case {
        SillyTurtlePresentation presentation;
        PixelArtImageRef expected;
        const char* why;
    };
    // The walk frame is clamped to 00–05 and falls back to idle when its image isn't ready. The
    // action pose shows only with `pose` true and its frame present. The blink frame replaces idle
    // while the eyes are shut.
    const Case cases[] = {
        {shown(State::idle), idle, "idle"},
        {shown(State::idle, A::reading, false, 0, 1, true), blink, "blink"},
        {shown(State::walking, A::reading, false, 3), walk3, "walk frame"},
        {shown(State::walking, A::reading, false, -2), walk0, "below 0"},
        {shown(State::walking, A::reading, false, 9), walk5, "above 5"},
        {shown(State::walking, A::reading, false, 1), idle, "a walk frame not ready"},
        {shown(State::action, A::reading, true), reading, "the pose"},
        {shown(State::action, A::reading, false), idle, "the lead-in"},
        {shown(State::action, A::bookDrop, true), idle, "a pose not ready"},
        {shown(State::grabbed), grabbed, "no hand frame"},
        {shown(State::flying), flying, "flying"},
        {shown(State::landing), idle, "no landing frame"},
    };
    for (const Case& c : cases) EXPECT_EQ(renderer.chosenImage(c.presentation), c.expected) << c.why;
    // A frame added after construction is picked up at once, and the grabbed-hand frame is
    // preferred to the plain grabbed one.
    const auto hand = art.add("doveva-grabbed-hand");
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), hand);
    // Only the ready frame goes; the resource stays listed. Landing, which fell back to idle, now
    // has no image at all.
    art.frames.erase("doveva-idle");
    EXPECT_EQ(renderer.chosenImage(shown(State::landing)), nullptr) << "the placeholder then";
    // The blink frame doesn't need the idle frame beside it.
    EXPECT_EQ(renderer.chosenImage(shown(State::idle, {}, false, 0, 1, true)), blink);
}

TEST(PixelArtDovevaRenderer, QueuesWalkAndActionFramesWithoutALoaderAndTakesThemFromOne) {
    FakeArt art;
    // Built without a loader, the renderer queues one preload at construction: the six walk stems,
    // then 15 action poses from `maskReveal` to `lostInScript`.
    const PixelArtRadovRenderer radov({}, art.lookup());
    ASSERT_EQ(art.queued.size(), 1u);
    ASSERT_EQ(art.queued[0].size(), 6u + 15u);
    EXPECT_EQ(art.queued[0][0], "radov-walk-00");
    EXPECT_EQ(art.queued[0][5], "radov-walk-05");
    EXPECT_EQ(art.queued[0][6], std::string(assetStem(RadovAction::maskReveal)));
    EXPECT_EQ(art.queued[0][20], std::string(assetStem(RadovAction::lostInScript)));

    // With a loader: walk frames 1 and 4 only, one action pose; idle and the rest through the lookup.
    FakeArt loaded;
    const auto walk1 = loaded.add("doveva-walk-01");
    const auto walk4 = loaded.add("doveva-walk-04");
    const auto pose = loaded.add(std::string(assetStem(DovevaAction::thinking)));
    std::vector<std::string> asked;
    FakeArt lookup;
    const auto idle = lookup.add("doveva-idle");
    // This walk-00 in the lookup is never used. With a loader, walk frames come only from the
    // loader, so walk frame 0 still shows walk-01.
    lookup.add("doveva-walk-00");
    const PixelArtDovevaRenderer renderer(
        [&](const std::string& stem) {
            asked.push_back(stem);
            return loaded.find(stem);
        },
        lookup.lookup());
    EXPECT_TRUE(renderer.usesInjectedLoader());
    // With a loader nothing is queued on the lookup.
    EXPECT_TRUE(lookup.queued.empty());
    EXPECT_EQ(asked.size(), 6u + 18u) << "the six walk stems, then every pose";
    // The loader's answers are held from construction, so choosing frames afterwards must not call
    // it again.
    asked.clear();
    // Only 01 and 04 came back. Walk frame 0 gives 01, and frames 1 and 5 both give 04.
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, 0)), walk1);
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, 1)), walk4);
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, 5)), walk4);
    EXPECT_EQ(renderer.chosenImage(shown(State::action, DovevaAction::thinking, true)), pose);
    // The reading pose wasn't loaded, so her idle frame from the lookup shows instead.
    EXPECT_EQ(renderer.chosenImage(shown(State::action, DovevaAction::reading, true)), idle);
    EXPECT_EQ(renderer.chosenImage(shown(State::idle)), idle);
    EXPECT_TRUE(asked.empty()) << "the loader serves walk frames and poses only";

    FakeArt none;
    // A loader that finds nothing: a walking turtle stands in her idle frame.
    const PixelArtDovevaRenderer empty([](const std::string&) { return PixelArtImageRef(); }, lookup.lookup());
    EXPECT_EQ(empty.chosenImage(shown(State::walking, {}, false, 2)), idle) << "no walk frames at all";
}

TEST(PixelArtDovevaRenderer, FitsTheFrameOnTheFloorCentredAndMirrorsOnlyFacingLeft) {
    // A 168-point panel: the bottom 121.24 points; an 80-point panel: all of it.
    const QRectF tall = PixelArtSillyTurtleRenderer::fittedRect({52, 40}, QRectF(0, 0, 200, 168));
    // 168 × 70 / 97 ≈ 121.237 points high. A 52 × 40 frame at that height is about 157.7 wide,
    // centred on x 100 and resting on the panel's bottom.
    EXPECT_NEAR(tall.height(), 121.2371134, 1e-6);
    EXPECT_DOUBLE_EQ(tall.bottom(), 168);
    EXPECT_DOUBLE_EQ(tall.center().x(), 100);
    // In the 80-point panel the full height is used. A 26 × 40 frame becomes 52 × 80, centred from
    // x 26 to 78.
    EXPECT_EQ(PixelArtSillyTurtleRenderer::fittedRect({26, 40}, QRectF(0, 0, 104, 80)), QRectF(26, 0, 52, 80));
    EXPECT_EQ(PixelArtSillyTurtleRenderer::fittedRect({0, 40}, QRectF(0, 0, 104, 168)),
              QRectF(0, 168 - 168 * 70.0 / 97.0, 104, 168 * 70.0 / 97.0))
        << "no size: the unfitted body";

    FakeArt art;
    QImage half(52, 40, QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    // Only the right half is painted. Scaled to the full 104 × 80, it covers x 52–103 facing
    // right, and mirrors to x 0–51 facing left.
    QPainter(&half).fillRect(QRect(26, 0, 26, 40), Qt::red);
    art.frames["doveva-idle"] = PixelArtImage::make(half);
    const PixelArtDovevaRenderer renderer({}, art.lookup());
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle))), QRect(52, 0, 52, 80));
    // Facing 0 counts as right, and any negative facing (here −0.5) mirrors.
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle, {}, false, 0, 0))), QRect(52, 0, 52, 80)) << "0 is right";
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle, {}, false, 0, -0.5))), QRect(0, 0, 52, 80));
    // No partly covered pixels, so the frame is scaled without smoothing.
    EXPECT_EQ(partlyCovered(render(renderer, shown(State::idle))), 0) << "hard pixel edges";

    // Without even the idle frame: the placeholder, mirrored like the placeholder renderer's own.
    FakeArt nothing;
    const PixelArtDovevaRenderer bare({}, nothing.lookup());
    const PlaceholderDovevaRenderer placeholder;
    for (double facing : {1.0, -1.0}) {
        const QImage fallback = render(bare, shown(State::landing, {}, false, 0, facing));
        const QRect drawn = paintedBox(render(placeholder, shown(State::landing, {}, false, 0, facing)));
        // Corners are matched within 2 points, so the fallback squashes for landing as the
        // placeholder renderer does.
        EXPECT_LE((paintedBox(fallback).topLeft() - drawn.topLeft()).manhattanLength(), 2) << "squashed alike";
        EXPECT_LE((paintedBox(fallback).bottomRight() - drawn.bottomRight()).manhattanLength(), 2);
        EXPECT_EQ(partlyCovered(fallback), 0) << "with the pixel-art renderer's hard edges";
        // The book probe mirrors as 104 − 1 − 70 = 33 when facing left.
        const int bookX = facing > 0 ? 70 : 104 - 1 - 70;
        EXPECT_TRUE(near(fallback.pixel(bookX, 58), PlaceholderDovevaRenderer::bookColour())) << facing;
    }
}

TEST(PixelArtDoreduRenderer, ChecksItsArtOnEveryDrawAndFallsBackSmoothly) {
    FakeArt art;
    for (const char* stem : {"doredu-idle", "doredu-flying", "doredu-landing", "doredu-grabbed"}) art.add(stem, Qt::blue);
    std::vector<std::string> loaded;
    const PixelArtDoreduRenderer renderer(
        [&](const std::string& stem) {
            loaded.push_back(stem);
            return art.find(stem);
        },
        art.lookup());
    // Calls made at construction are cleared, so only frame choices are counted from here on.
    loaded.clear();
    art.looked.clear();
    EXPECT_EQ(renderer.chosenImage(shown(State::landing)), art.frames["doredu-landing"]);
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), art.frames["doredu-grabbed"]);
    // Landing is asked once. Grabbed asks for the hand frame first and, finding none, asks for the
    // plain grabbed frame.
    EXPECT_EQ(loaded, (std::vector<std::string>{"doredu-landing", "doredu-grabbed-hand", "doredu-grabbed"}))
        << "his loader serves the named frames";
    // With a loader the lookup's `readyImage` is never consulted.
    EXPECT_TRUE(art.looked.empty());
    EXPECT_TRUE(near(render(renderer, shown(State::idle)).pixel(52, 40), Qt::blue));

    // The grab art gone: the placeholder on every draw, though the idle frame is there.
    art.resources.erase("doredu-grabbed");
    const QImage stand = render(renderer, shown(State::idle));
    EXPECT_TRUE(near(stand.pixel(52, 66), PlaceholderDoreduRenderer::shellColour()));
    // The placeholder is antialiased, unlike the hard-edged pixel-art frames.
    EXPECT_GT(partlyCovered(stand), 20) << "antialiased";

    // Without a loader his loader is the non-blocking lookup.
    FakeArt live;
    live.add("doredu-idle", Qt::blue);
    // No flying frame here, so flying falls back to the idle frame the lookup holds.
    const PixelArtDoreduRenderer plain({}, live.lookup());
    EXPECT_FALSE(plain.usesInjectedLoader());
    EXPECT_EQ(plain.chosenImage(shown(State::flying)), live.frames["doredu-idle"]);
}

TEST(PlaceholderSillyTurtleRenderer, DrawsEachTurtlesShapesEyesAndSquash) {
    struct Probe {
        QPoint at;
        QColor colour;
        const char* what;
    };
    // Body box B is (18, 10, 68, 60): midX 52, midY 40 (from the bottom); image y = 80 − y.
    struct Case {
        const SillyTurtleRenderer* renderer;
        std::vector<Probe> probes;
    };
    const PlaceholderDovevaRenderer doveva;
    const PlaceholderRadovRenderer radov;
    const PlaceholderDoreduRenderer doredu;
    // Each probe is an image pixel: (52, 66) is low on the shell and (52, 58) on the belly, for
    // all three turtles.
    const Case cases[] = {
        {&doveva,
         {{{52, 66}, PlaceholderDovevaRenderer::shellColour(), "shell"},
          {{52, 58}, PlaceholderDovevaRenderer::bellyColour(), "belly"},
          {{70, 50}, PlaceholderDovevaRenderer::bookColour(), "book"}}},
        {&radov,
         {{{52, 66}, PlaceholderRadovRenderer::shellColour(), "shell"},
          {{14, 58}, PlaceholderRadovRenderer::capeColour(), "cape beyond the shell"},
          {{52, 58}, PlaceholderRadovRenderer::bellyColour(), "belly"}}},
        {&doredu,
         {{{52, 66}, PlaceholderDoreduRenderer::shellColour(), "shell"},
          {{52, 58}, PlaceholderDoreduRenderer::bellyColour(), "belly"},
          {{52, 18}, PlaceholderDoreduRenderer::capColour(), "cap"},
          {{72, 45}, PlaceholderDoreduRenderer::satchelColour(), "satchel"},
          {{27, 34}, PlaceholderDoreduRenderer::letterColour(), "letter"}}},
    };
    for (const Case& c : cases) {
        const QImage idle = render(*c.renderer, shown(State::idle));
        for (const Probe& probe : c.probes) {
            EXPECT_TRUE(near(idle.pixel(probe.at), probe.colour)) << probe.what;
        }
        // All three turtles share one eye layout, so the same pixels test every renderer.
        EXPECT_TRUE(near(idle.pixel(37, 29), Qt::white)) << "an open eye";
        EXPECT_TRUE(near(idle.pixel(41, 29), Qt::black)) << "its pupil";
        EXPECT_TRUE(near(idle.pixel(63, 29), Qt::black)) << "the other pupil";
        const QImage closed = render(*c.renderer, shown(State::idle, {}, false, 0, 1, true));
        EXPECT_FALSE(near(closed.pixel(37, 29), Qt::white)) << "eyes shut";
        EXPECT_TRUE(near(closed.pixel(42, 30), Qt::black)) << "a shut eye's line";
        const QRect box = paintedBox(render(*c.renderer, shown(State::idle)));
        // Squash scales about the panel's bottom edge. The body's bottom, 10 points up, lands at
        // 10 × squash. For landing, 0.75 puts it at 7.5, so the painted box ends at 72.5 and its
        // height shrinks to 0.75 of the idle box.
        for (auto [state, squash] : {std::pair{State::grabbed, 0.88}, {State::flying, 0.92}, {State::landing, 0.75}}) {
            const QRect squashed = paintedBox(render(*c.renderer, shown(state)));
            EXPECT_NEAR(squashed.bottom() + 1, 80 - 10 * squash, 1) << "pinned at the panel's bottom edge";
            EXPECT_NEAR(squashed.height(), box.height() * squash, 1.5);
        }
    }
    // Doveva's glasses: a dark ring left of her eyes' middle.
    EXPECT_LT(qRed(render(doveva, shown(State::idle)).pixel(34, 80 - 50)), 120);
    const QImage left = render(doredu, shown(State::idle, {}, false, 0, -1));
    // The satchel probe mirrors as 104 − 1 − 72 = 31 facing left.
    EXPECT_TRUE(near(left.pixel(104 - 1 - 72, 45), PlaceholderDoreduRenderer::satchelColour())) << "mirrored";
}

TEST(PlaceholderSillyTurtleRenderer, ShowsEachActionsCueOnlyOnceThePoseShows) {
    const PlaceholderDovevaRenderer doveva;
    const PlaceholderRadovRenderer radov;
    const PlaceholderDoreduRenderer doredu;
    const QColor bulb = QColor::fromRgbF(0.96f, 0.82f, 0.24f, 0.95f);
    const QColor book = QColor::fromRgbF(0.75f, 0.22f, 0.18f, 0.95f);
    const QColor alarm = QColor::fromRgbF(0.95f, 0.35f, 0.28f, 0.95f);
    struct Case {
        const SillyTurtleRenderer* renderer;
        SillyTurtleShownAction action;
        QPoint at;
        QColor colour;
    };
    const Case cases[] = {
        {&doveva, DovevaAction::ahaMoment, {52, 12}, bulb},
        {&doveva, DovevaAction::excitedDiscovery, {52, 12}, bulb},
        {&doveva, DovevaAction::reachForBook, {52, 19}, book},
        {&doveva, DovevaAction::bookOverhead, {52, 19}, book},
        {&doveva, DovevaAction::reading, {82, 35}, QColor::fromRgbF(0.75f, 0.22f, 0.18f, 0.9f)},
        {&radov, RadovAction::maskReveal, {83, 28}, QColor::fromRgbF(0.92f, 0.78f, 0.32f, 0.95f)},
        {&radov, RadovAction::quillmont, {83, 28}, QColor::fromRgbF(0.92f, 0.78f, 0.32f, 0.95f)},
        {&radov, RadovAction::capeFlourish, {52, 12}, QColor::fromRgbF(0.96f, 0.82f, 0.24f, 0.9f)},
        {&doredu, DoreduAction::chasedByDog, {52, 12}, alarm},
        {&doredu, DoreduAction::wrongAddress, {52, 12}, alarm},
        {&doredu, DoreduAction::happyWave, {52, 12}, bulb},
        {&doredu, DoreduAction::deliveryComplete, {52, 12}, bulb},
        {&doredu, DoreduAction::sortMail, {82, 38}, Qt::white},
    };
    for (const Case& c : cases) {
        // The variant's index names the failing case.
        SCOPED_TRACE(c.action.index);
        const QImage leadIn = render(*c.renderer, shown(State::action, c.action, false));
        const QImage posed = render(*c.renderer, shown(State::action, c.action, true));
        // A tight tolerance of 6: the lead-in may draw anything there except the cue's own colour.
        EXPECT_FALSE(near(leadIn.pixel(c.at), c.colour, 6));
        // Over the shell or alone: compare the cue where it is drawn over nothing or opaque.
        const QRgb pixel = posed.pixel(c.at);
        EXPECT_TRUE(near(pixel, c.colour, 24) || nearTranslucent(pixel, c.colour, 24)) << std::hex << pixel;
    }
    // Radov's spotlight: a faint white wash over the whole panel, shell included.
    const QImage spotlight = render(radov, shown(State::action, RadovAction::soloSpotlight, true));
    // 0.22 × 255 = 56.1, stored as 56. x 10 lies left of the body box, which spans 18–86.
    EXPECT_EQ(qAlpha(spotlight.pixel(10, 40)), 56) << "white at 0.22 beside the shell";
    EXPECT_EQ(qAlpha(render(radov, shown(State::action, RadovAction::soloSpotlight, false)).pixel(10, 40)), 0);
}

// A behaviour whose flags a test sets: landing, airborne, walking.
struct FlagModel : testsupport::FallingModel {
    bool landingShown = false;
    // The third value is 1 when landing shows and 0 otherwise.
    GlimmetPresentation presentation() const override { return {false, landingShown, landingShown ? 1.0 : 0.0}; }
};

TEST(SillyTurtleView, CopiesItsOwnModelBlinksWhileIdleAndMapsAnyOtherModel) {
    ensureWidgetApplication();
    DovevaView view(std::make_unique<PlaceholderDovevaRenderer>(), quickBlink());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.presentation().action, DovevaAction::reading) << "her default action";
    // Her contact frame is inset 22.88 points on the left.
    EXPECT_DOUBLE_EQ(view.contactFrameInsets().left, 22.88);
    DovevaModel model(SillyTurtleTunings::doveva(), nullptr, always(0.9), always(0.9));
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::idle, model.action()));
    // `advanceAnimation` reports whether the presentation changed. With the draw fixed at 0.1, a
    // 0.2 s advance shuts the eyes.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_FALSE(view.advanceAnimation(0.05)) << "still shut";
    // 0.05 + 0.1 = 0.15 s shut, past 0.14, so they open.
    EXPECT_TRUE(view.advanceAnimation(0.1)) << "open after 0.14 s";
    EXPECT_TRUE(view.advanceAnimation(0.2));
    ASSERT_TRUE(view.presentation().eyesClosed);
    // She starts an action while her eyes are shut: the action shows them open, and no blink follows.
    ASSERT_TRUE(model.startAction(DovevaAction::ahaMoment));
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::action, DovevaAction::ahaMoment, false));
    // Across 4 s of advances, no step leaves the eyes shut while the action runs.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(view.advanceAnimation(0.2) && view.presentation().eyesClosed);
    // Four steps of 0.05 s (0.2 s) pass the lead-in, after which the pose shows.
    for (int i = 0; i < 4; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::action, DovevaAction::ahaMoment, true));
    const SillyTurtlePresentation before = view.presentation();
    // Applying an unchanged model again leaves the presentation equal.
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), before);

    // Radov's view given another model (Doveva's too is not his): a pose from the generic flags and
    // his default action.
    RadovView radov(std::make_unique<PlaceholderRadovRenderer>(), quickBlink());
    // A model of another turtle doesn't set his action; he keeps his default, `maskReveal`.
    radov.applyBehavior(model);
    EXPECT_EQ(radov.presentation().action, RadovAction::maskReveal);
    FlagModel other;
    struct Case {
        bool landing, airborne, walking;
        State expected;
    };
    // Landing wins over airborne, and airborne over walking; with no flag set he is idle. No row
    // shows the action pose.
    for (const Case& c : {Case{true, true, true, State::landing}, Case{false, true, true, State::flying},
                          Case{false, false, true, State::walking}, Case{false, false, false, State::idle}}) {
        other.landingShown = c.landing;
        other.airborne = c.airborne;
        other.walking = c.walking;
        radov.applyBehavior(other);
        EXPECT_EQ(radov.presentation().state, c.expected);
        EXPECT_EQ(radov.presentation().action, RadovAction::maskReveal);
        EXPECT_FALSE(radov.presentation().actionPoseVisible);
    }
}

struct TurtleHost : testsupport::HostFixture {
    // The controller owns the model and the view. The raw pointers stay valid only while it lives.
    std::shared_ptr<GlimmetWindowController> controller;
    GlimmetBehavior* model = nullptr;
    SillyTurtleView* view = nullptr;

    template <class Model, class View, class Placeholder>
    void make(std::unique_ptr<Model> made, const char* id) {
        // Each view gets a placeholder renderer, so these tests need no art.
        auto madeView = std::make_unique<View>(std::make_unique<Placeholder>(), quickBlink());
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string(id), -136,
                                                   environment);
    }
};

void send(QWidget& view, QEvent::Type type, QPointF global) {
    // Moves carry no button. Press and move hold the left button; the release holds none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The local position is fixed at (5, 5). Travel and drag points come only from the global
    // position.
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Without an offset there is no move event at all. The release is sent where the pointer ended.
void click(QWidget& view, double dx = 0, double dy = 0) {
    send(view, QEvent::MouseButtonPress, {200, 300});
    if (dx != 0 || dy != 0) send(view, QEvent::MouseMove, {200 + dx, 300 + dy});
    send(view, QEvent::MouseButtonRelease, {200 + dx, 300 + dy});
}

TEST(SillyTurtleView, AClickStartsEachTurtlesClickActionThroughItsHostUnlessDragged) {
    struct Case {
        const char* id;
        int action;
    };
    for (const Case& c : {Case{"doveva", int(DovevaAction::adjustingGlasses)}, Case{"radov", int(RadovAction::capeFlourish)},
                          Case{"doredu", int(DoreduAction::happyWave)}}) {
        SCOPED_TRACE(c.id);
        TurtleHost host;
        const std::string id = c.id;
        if (id == "doveva") {
            host.make<DovevaModel, DovevaView, PlaceholderDovevaRenderer>(
                std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), nullptr, always(0.9), always(0.9)), c.id);
        } else if (id == "radov") {
            host.make<RadovModel, RadovView, PlaceholderRadovRenderer>(
                std::make_unique<RadovModel>(SillyTurtleTunings::radov(), always(0.9)), c.id);
        } else {
            host.make<DoreduModel, DoreduView, PlaceholderDoreduRenderer>(
                std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), nullptr, always(0.9), always(0.9)), c.id);
        }
        // A reference `dynamic_cast` throws `std::bad_cast` if the model isn't a turtle model.
        auto& turtle = dynamic_cast<SillyTurtleModel&>(*host.model);
        ASSERT_EQ(turtle.state(), State::idle);
        // While the host marks a user drag, a click without drag starts nothing.
        host.controller->setUserDragging(true);
        host.controller->glimmetViewDidClickWithoutDrag(*host.view);
        EXPECT_EQ(turtle.state(), State::idle) << "not while dragged";
        host.controller->setUserDragging(false);
        ASSERT_EQ(turtle.state(), State::idle);
        // √(3² + 2²) ≈ 3.6 points of travel, below the drag threshold.
        click(*host.view, 3, 2);
        EXPECT_EQ(turtle.state(), State::action) << "3.6 points is still a click";
        EXPECT_EQ(turtle.actionIndex(), c.action);
        EXPECT_EQ(host.view->presentation().state, State::action) << "shown at once";
    }
}

// Records the order of delegate calls, and the points of begin and drag only.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { calls.push_back("released"); }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

TEST(SillyTurtleView, FourPointsOfTravelMakeADragThatBeginsAtThePress) {
    ensureWidgetApplication();
    DoreduView view(std::make_unique<PlaceholderDoreduRenderer>(), quickBlink());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    // 3.6 points still counts as a click, with no drag calls.
    click(view, 3, 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    // Exactly 4 points of travel is enough for a drag.
    click(view, 4, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_EQ(host.points.size(), 2u);
    // The drag is reported from the press position, not from where the threshold was crossed.
    EXPECT_EQ(host.points[0], GlimmetPointerSource::desktopPoint({200, 300})) << "the drag begins at the press";
    EXPECT_EQ(host.points[1], GlimmetPointerSource::desktopPoint({204, 300})) << "the first move at the pointer";
}

TEST(SillyTurtleRegistration, EachTurtleMakesItsModelWithItsViewAndThrowPoses) {
    const auto ids = GlimmetSpeciesRegistrations::registeredIDs();
    for (const char* id : {"doveva", "radov", "doredu", "vidaz"}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
    // Throw poses run from grabbed-hand and grabbed, through flying, to landing.
    EXPECT_EQ(SillyTurtleLooks::doredu().throwPoseStems(),
              (std::vector<std::string>{"doredu-grabbed-hand", "doredu-grabbed", "doredu-flying", "doredu-landing"}));
    EXPECT_EQ(SillyTurtleLooks::radov().viewName, "RadovView");
}

}  // namespace
}  // namespace glimmets
