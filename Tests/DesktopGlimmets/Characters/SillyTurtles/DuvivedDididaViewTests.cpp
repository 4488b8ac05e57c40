// Duvived and Didida on the shared turtle view, offscreen: their frame choice over a fake image lookup
// (Duvived's confirmation frames, grabbed frame, beam lift and UFO thought; Didida's body frame), what
// they queue, their placeholders and cues, what their views copy from their models and their sizes,
// clicks through the host, and their registrations.

#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DididaView.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedView.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using State = SillyTurtleState;
using DA = DuvivedAction;

// A UnitRandom that returns the same value on every draw, so the models' random choices are
// repeatable; the tests use 0.9.
UnitRandom always(double value) {
    return [value] { return value; };
}

// A blink whose random source always returns 0.1, so views built with it blink the same way every
// run.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(SillyTurtleView::blinkTuning, [] { return 0.1; }); }

// Sets only the state, action and pose flag; every other presentation field keeps its default.
SillyTurtlePresentation shown(State state, SillyTurtleShownAction action = {}, bool pose = false) {
    SillyTurtlePresentation p;
    p.state = state;
    p.action = action;
    p.actionPoseVisible = pose;
    return p;
}

QImage render(const SillyTurtleRenderer& renderer, const SillyTurtlePresentation& presentation,
              QSize size = {104, 80}) {
    // The image starts fully transparent, so paintedBox with no colour sees only what the renderer
    // drew.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, size.width(), size.height()));
    // The painter has to finish with the image before it is converted and read back.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The box of the pixels near a colour (any opaque pixel without one).
QRect paintedBox(const QImage& image, std::optional<QColor> colour = std::nullopt) {
    // An empty QRect, returned as-is when no pixel matches.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // With a colour, a pixel matches when its alpha is above 200 and each channel is
            // within 10. Without one, any pixel that is not fully transparent counts.
            const bool hit = colour ? (qAlpha(pixel) > 200 && std::abs(qRed(pixel) - colour->red()) <= 10 &&
                                       std::abs(qGreen(pixel) - colour->green()) <= 10 &&
                                       std::abs(qBlue(pixel) - colour->blue()) <= 10)
                                    : qAlpha(pixel) != 0;
            // The union of 1×1 rectangles. The first hit unions with the empty box and becomes
            // that pixel; later hits widen it.
            if (hit) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool near(QRgb pixel, QColor colour, int tolerance = 14) {
    // Each channel must be within the tolerance and alpha must be above 200, so faint or blended
    // edges do not count.
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance && qAlpha(pixel) > 200;
}

// Pixels of an area near a colour.
int countNear(const QImage& image, QRect area, QColor colour, int tolerance = 40) {
    int count = 0;
    // QRect's bottom() and right() are inclusive, so QRect(46, 70, 12, 3) scans x 46–57 and y
    // 70–72: 36 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixel(x, y), colour, tolerance)) ++count;
        }
    }
    return count;
}

// Pixels of an area where red ink shows, even blended into the paper or the shell.
int countInk(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Red minus green above 50 finds reddish ink whatever its alpha or blue. For example,
            // pure red gives 255 − 0 and counts, while grey gives 0 and does not.
            if (qRed(pixel) - qGreen(pixel) > 50) ++count;
        }
    }
    return count;
}

// An in-memory art source. frames holds the images, and resources holds every stem ever added.
// Erasing from frames alone leaves the stem listed as a resource while readyImage and the loader
// return null.
struct FakeArt {
    std::map<std::string, PixelArtImageRef> frames;
    std::set<std::string> resources;
    std::vector<std::vector<std::string>> queued;

    // A solid block of one colour. The default 52×40 is drawn twice as large in the 104×80 panel,
    // as the sizes in the layout test show.
    PixelArtImageRef add(const std::string& stem, QColor colour = Qt::red, QSize size = {52, 40}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        resources.insert(stem);
        // Adding a stem again replaces its image and returns the new reference.
        return frames[stem] = PixelArtImage::make(image);
    }
    PixelArtImageRef find(const std::string& stem) const {
        const auto found = frames.find(stem);
        return found == frames.end() ? nullptr : found->second;
    }
    // Each lambda captures this, so the FakeArt has to outlive every renderer given its lookup.
    // preload only records each list of stems it is asked for.
    SillyTurtleArtLookup lookup() {
        return {
            .readyImage = [this](const std::string& stem) { return find(stem); },
            .preload = [this](const std::vector<std::string>& stems) { queued.push_back(stems); },
            .hasImages = [this](std::span<const std::string> stems) {
                return std::ranges::all_of(stems, [this](const std::string& s) { return resources.contains(s); });
            },
            .hasResource = [this](const std::string& stem) { return resources.contains(stem); },
        };
    }
    // The loader reads frames only, so it sees erasures but not the resources set.
    PixelArtSillyTurtleRenderer::ImageLoader loader() {
        return [this](const std::string& stem) { return find(stem); };
    }
};

// Builds "duvived-conspiracy-confirmed-00" to "-05". The single "0" prefix is right only for
// one-digit frames.
std::string confirmed(int frame) { return "duvived-conspiracy-confirmed-0" + std::to_string(frame); }

TEST(DuvivedRenderer, ChoosesFramesWithTheIdleAndClueFallbacks) {
    FakeArt art;
    const PixelArtImageRef idle = art.add("duvived-idle");
    PixelArtDuvivedRenderer renderer({}, art.lookup());
    // Walk, flying and landing without their frames fall back to the idle frame.
    EXPECT_EQ(renderer.chosenImage(shown(State::walking)), idle);
    EXPECT_EQ(renderer.chosenImage(shown(State::flying)), idle);
    EXPECT_EQ(renderer.chosenImage(shown(State::landing)), idle);
    // Grabbed: with the hand, then without, then idle.
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), idle);
    const PixelArtImageRef grabbed = art.add("duvived-grabbed");
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), grabbed);
    const PixelArtImageRef hand = art.add("duvived-grabbed-hand");
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), hand);

    // An action shows its frame at the model's index, held at the last and never below the first.
    std::vector<PixelArtImageRef> frames;
    for (int frame = 0; frame < 6; ++frame) frames.push_back(art.add(confirmed(frame)));
    const PixelArtImageRef map = art.add("duvived-study-map");
    SillyTurtlePresentation p = shown(State::action, DA::conspiracyConfirmed, true);
    // Each pair is an index and the expected frame: −3 clamps to the first frame, 9 to the last of
    // six, and 0 and 4 map to themselves.
    for (const auto& [index, expected] : std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {4, 4}, {9, 5}}) {
        p.actionFrame = index;
        EXPECT_EQ(renderer.chosenImage(p), frames[std::size_t(expected)]) << index;
    }
    p.action = DA::studyMap;
    p.actionFrame = 4;
    EXPECT_EQ(renderer.chosenImage(p), map) << "a one-frame action at any index";
    p.actionPoseVisible = false;
    EXPECT_EQ(renderer.chosenImage(p), idle) << "during the lead-in";

    // A missing confirmation frame shows the clue discovery, and without that the idle frame.
    art.frames.erase(confirmed(2));
    p = shown(State::action, DA::conspiracyConfirmed, true);
    p.actionFrame = 2;
    // Only the missing frame falls back. Frame 3 below still shows its own image.
    EXPECT_EQ(renderer.chosenImage(p), idle);
    const PixelArtImageRef clue = art.add("duvived-discover-clue");
    EXPECT_EQ(renderer.chosenImage(p), clue);
    p.actionFrame = 3;
    EXPECT_EQ(renderer.chosenImage(p), frames[3]);
}

TEST(DuvivedRenderer, QueuesEveryFrameOrTakesWholeAnimationsFromALoader) {
    FakeArt art;
    PixelArtDuvivedRenderer queued({}, art.lookup());
    // Built without a loader, the renderer asks for one preload of all its stems at construction.
    ASSERT_EQ(art.queued.size(), 1u);
    const std::vector<std::string>& stems = art.queued[0];
    // 23 stems in a fixed order; the checks below pin the first walk frame, the map, both ends of
    // the confirmation frames and the last four entries.
    ASSERT_EQ(stems.size(), 6u + 8u + 6u + 3u);
    EXPECT_EQ(stems[0], "duvived-walk-00");
    EXPECT_EQ(stems[6], "duvived-study-map");
    EXPECT_EQ(stems[13], confirmed(0));
    EXPECT_EQ(stems[18], confirmed(5));
    EXPECT_EQ(stems[19], "duvived-grabbed-ufo");
    EXPECT_EQ(std::vector<std::string>(stems.end() - 3, stems.end()),
              (std::vector<std::string>{"duvived-thought-ufo", "duvived-discover-clue", "duvived-idle"}));

    // A loader with all six confirmation frames: the whole animation; with one missing, the clue
    // discovery alone; a one-frame action without its pose takes the idle frame.
    for (int frame = 0; frame < 6; ++frame) art.add(confirmed(frame));
    const PixelArtImageRef idle = art.add("duvived-idle");
    const PixelArtImageRef glance = art.add("duvived-suspicious-glance");
    const PixelArtImageRef thought = art.add("duvived-thought-ufo");
    art.add("duvived-walk-00");
    art.add("duvived-walk-03");
    // With a loader, the renderer takes its images once at construction instead of queueing a
    // preload.
    PixelArtDuvivedRenderer whole(art.loader(), art.lookup());
    EXPECT_TRUE(whole.usesInjectedLoader());
    EXPECT_EQ(art.queued.size(), 1u) << "a loader queues nothing";
    EXPECT_EQ(whole.actionImages().at(int(DA::conspiracyConfirmed)).size(), 6u);
    EXPECT_EQ(whole.actionImages().at(int(DA::suspiciousGlance)), std::vector{glance});
    EXPECT_EQ(whole.actionImages().at(int(DA::studyMap)), std::vector{idle});
    // Only walk-00 and walk-03 exist, so the walk has two frames; the gaps are skipped.
    EXPECT_EQ(whole.walkImages().size(), 2u);
    EXPECT_EQ(whole.thoughtImage(), thought);
    SillyTurtlePresentation p = shown(State::action, DA::conspiracyConfirmed, true);
    // Index 7 is beyond the six frames and clamps to the last one.
    p.actionFrame = 7;
    EXPECT_EQ(whole.chosenImage(p), whole.actionImages().at(int(DA::conspiracyConfirmed))[5]);

    // With frame 04 missing, the whole confirmation animation is replaced by the single clue
    // frame.
    art.frames.erase(confirmed(4));
    const PixelArtImageRef clue = art.add("duvived-discover-clue");
    PixelArtDuvivedRenderer partial(art.loader(), art.lookup());
    EXPECT_EQ(partial.actionImages().at(int(DA::conspiracyConfirmed)), std::vector{clue});
    art.frames.erase("duvived-discover-clue");
    // With the clue frame gone as well, the confirmation falls back to the idle frame.
    EXPECT_EQ(PixelArtDuvivedRenderer(art.loader(), art.lookup()).actionImages().at(int(DA::conspiracyConfirmed)),
              std::vector{idle});
    // Nothing at all for a pose: the placeholder, not the idle frame.
    art.frames.clear();
    // Built with no frames at all. The idle frame added afterwards is never seen, because loader
    // images are fixed at construction, so the pose has no image and the placeholder draws.
    PixelArtDuvivedRenderer empty(art.loader(), art.lookup());
    art.add("duvived-idle");
    EXPECT_EQ(empty.chosenImage(shown(State::action, DA::studyMap, true)), nullptr);
}

TEST(DuvivedRenderer, GrabbedFillsThePanelTheThoughtLeavesRoomAndTheBeamLifts) {
    FakeArt art;
    // A 52×20 idle frame drawn at double size is 104×40, which sits on the floor of the 80-point
    // panel from y 40 to 79.
    art.add("duvived-idle", Qt::red, {52, 20});
    art.add("duvived-grabbed", Qt::blue, {52, 66});
    art.add("duvived-grabbed-ufo", Qt::red, {52, 20});
    art.add("duvived-thought-ufo", Qt::green, {30, 20});
    PixelArtDuvivedRenderer renderer({}, art.lookup());

    // Standing: 104 × 40 on the floor of an 80-point panel.
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle))), QRect(0, 40, 104, 40));

    // With the thought, in a 104 × 132 panel: the body in the bottom 80 points, the thought above it
    // a little right of the middle, and mirrored with him.
    SillyTurtlePresentation thinking = shown(State::idle);
    thinking.ufoThoughtVisible = true;
    // A 30×20 image scaled by 2.08 gives 62.4 × 41.6. Its top is 132 − 77.36 − 41.6 = 13.04.
    const QRectF thoughtArea = PixelArtSillyTurtleRenderer::ufoThoughtDrawRect({30, 20}, QRectF(0, 0, 104, 132));
    EXPECT_NEAR(thoughtArea.x(), 30.16, 1e-9);
    EXPECT_NEAR(thoughtArea.y(), 132 - 77.36 - 41.6, 1e-9);
    EXPECT_NEAR(thoughtArea.width(), 62.4, 1e-9);
    EXPECT_NEAR(thoughtArea.height(), 41.6, 1e-9);
    const QImage thought = render(renderer, thinking, {104, 132});
    // The body keeps its 40-point height at the bottom of the taller panel: rows 92 to 131 of 132.
    EXPECT_EQ(paintedBox(thought, QColor(Qt::red)), QRect(0, 92, 104, 40));
    // Allows one point of rounding. The +1 is needed because QRect's right() and bottom() are
    // inclusive while QRectF's edges are not.
    const auto expectAround = [](QRect drawn, QRectF area) {
        EXPECT_NEAR(drawn.left(), area.left(), 1);
        EXPECT_NEAR(drawn.top(), area.top(), 1);
        EXPECT_NEAR(drawn.right() + 1, area.right(), 1);
        EXPECT_NEAR(drawn.bottom() + 1, area.bottom(), 1);
    };
    expectAround(paintedBox(thought, QColor(Qt::green)), thoughtArea);
    // Facing left mirrors the thought across the panel: its left edge becomes 104 − (30.16 + 62.4)
    // = 11.44.
    thinking.facing = -1;
    expectAround(paintedBox(render(renderer, thinking, {104, 132}), QColor(Qt::green)),
                 QRectF(104 - thoughtArea.right(), thoughtArea.y(), thoughtArea.width(), thoughtArea.height()));

    // Grabbed: the whole panel, even with the thought shown.
    SillyTurtlePresentation held = shown(State::grabbed);
    held.ufoThoughtVisible = true;
    // The grabbed frame is stretched over the whole 104×132 panel, so the painted box is the full
    // panel.
    EXPECT_EQ(paintedBox(render(renderer, held, {104, 132})), QRect(0, 0, 104, 132));

    // The beam lifts him by at most 14 % of the height, only in its visible pose.
    struct Case {
        double progress;
        bool pose;
        int top;
    };
    // The lift is 14% of 80 = 11.2 points at progress 1. At 0.5 it is 5.6, so the top moves from
    // 40 to row 34. Progress 2.5 is capped like 1, and −1 or a hidden pose gives no lift.
    for (const Case& c : {Case{0.5, true, 40 - 6}, Case{1, true, 40 - 11}, Case{2.5, true, 40 - 11},
                          Case{-1, true, 40}, Case{1, false, 40}}) {
        SillyTurtlePresentation beam = shown(State::action, DA::ufoTractorBeam, c.pose);
        beam.ufoLiftProgress = c.progress;
        EXPECT_EQ(paintedBox(render(renderer, beam)).top(), c.top) << c.progress;
    }
    SillyTurtlePresentation other = shown(State::action, DA::studyMap, true);
    other.ufoLiftProgress = 1;
    // Added so the map frame has the idle frame's size, which makes a change in top come only from
    // lift.
    art.add("duvived-study-map", Qt::red, {52, 20});
    EXPECT_EQ(paintedBox(render(renderer, other)).top(), 40) << "no lift outside the beam";
}

TEST(DuvivedRenderer, PlaceholderHasShellAndFoilHatWithoutEyesAndNotesByActionAndFrame) {
    const PlaceholderDuvivedRenderer placeholder;
    const QImage idle = render(placeholder, shown(State::idle));
    // Probe points: shell at the body centre, foil hat near the top, and shell colour where eyes
    // or a belly could be.
    EXPECT_TRUE(near(idle.pixel(52, 50), PlaceholderDuvivedRenderer::shellColour()));
    EXPECT_TRUE(near(idle.pixel(52, 10), PlaceholderDuvivedRenderer::foilColour())) << "the foil hat";
    EXPECT_TRUE(near(idle.pixel(41, 29), PlaceholderDuvivedRenderer::shellColour())) << "no eye";
    EXPECT_TRUE(near(idle.pixel(52, 62), PlaceholderDuvivedRenderer::shellColour())) << "no belly";
    const QRect box = paintedBox(idle);
    EXPECT_EQ(box.left(), 19);
    EXPECT_EQ(box.right(), 84);
    EXPECT_EQ(box.bottom(), 68);
    // The landing pose is shorter: its top sits near 80 − 85 × 0.76 ≈ 15.4.
    EXPECT_NEAR(paintedBox(render(placeholder, shown(State::landing))).top(), 80 - 85 * 0.76, 1);

    // The note: a red line for every action, a cross for the frantic search and the confirmation, and
    // the confirmation's flourish from its fourth frame; nothing during the beam, which lifts him.
    const QRect across(60, 62, 12, 3), down(64, 58, 3, 3), flourish(76, 51, 6, 7);
    struct Case {
        DA action;
        int frame;
        bool note, cross, flourish;
    };
    for (const Case& c : {Case{DA::studyMap, 0, true, false, false}, Case{DA::franticInvestigation, 0, true, true, false},
                          Case{DA::conspiracyConfirmed, 2, true, true, false},
                          Case{DA::conspiracyConfirmed, 3, true, true, true}, Case{DA::ufoTractorBeam, 0, false, false, false}}) {
        SCOPED_TRACE(int(c.action));
        SillyTurtlePresentation p = shown(State::action, c.action, true);
        p.actionFrame = c.frame;
        const QImage image = render(placeholder, p);
        // The note paper is tested at (58, 58) with a tight tolerance of 6. The beam case expects
        // no paper.
        EXPECT_EQ(near(image.pixel(58, 58), PlaceholderDuvivedRenderer::noteColour(), 6), c.note);
        EXPECT_EQ(countInk(image, across) > 4, c.note);
        EXPECT_EQ(countInk(image, down) > 2, c.cross);
        EXPECT_EQ(countInk(image, flourish) > 2, c.flourish);
        // With the pose hidden, no note shows for any action.
        EXPECT_FALSE(near(render(placeholder, shown(State::action, c.action, false)).pixel(58, 58),
                          PlaceholderDuvivedRenderer::noteColour(), 6));
    }
    SillyTurtlePresentation beam = shown(State::action, DA::ufoTractorBeam, true);
    beam.ufoLiftProgress = 1;
    // The 11.2-point lift moves the placeholder's bottom edge from row 68 to 57.
    EXPECT_EQ(paintedBox(render(placeholder, beam)).bottom(), 68 - 11) << "lifted 11.2 points";
}

TEST(DididaRenderer, ShowsTheBodyFrameFirstThenHisPoseTable) {
    FakeArt art;
    const PixelArtImageRef idle = art.add("didida-idle");
    const PixelArtImageRef dig = art.add("didida-dig");
    const PixelArtImageRef sneeze = art.add("didida-dusty-sneeze");
    art.add("didida-trex-reveal");
    PixelArtDididaRenderer renderer({}, art.lookup());
    ASSERT_EQ(art.queued.size(), 1u);
    // Didida queues 12 stems, and none of them names the trex reveal.
    EXPECT_EQ(art.queued[0].size(), 12u);
    EXPECT_EQ(std::ranges::count_if(art.queued[0], [](const std::string& s) { return s.find("trex") != s.npos; }), 0)
        << "the reveal has no pose of his own";

    SillyTurtlePresentation p = shown(State::action, DididaAction::dustySneeze, true);
    p.bodyAssetStem = "didida-dig";
    // The body stem has a ready image, so it wins over the sneeze pose.
    EXPECT_EQ(renderer.chosenImage(p), dig) << "the body frame first";
    p.bodyAssetStem = "didida-surprised";
    // FakeArt has no "didida-surprised" image, so the choice falls through to the action's own
    // pose.
    EXPECT_EQ(renderer.chosenImage(p), sneeze) << "then the action's pose";
    p.action = DididaAction::trexReveal;
    EXPECT_EQ(renderer.chosenImage(p), idle) << "the reveal has none";
    // With the pose hidden, the body stem is ignored even though its image exists.
    p.actionPoseVisible = false;
    p.bodyAssetStem = "didida-dig";
    EXPECT_EQ(renderer.chosenImage(p), idle) << "nothing but idle before the pose";

    // With a loader the body frame still comes from the lookup, the poses from the loader.
    PixelArtDididaRenderer loaded(art.loader(), art.lookup());
    // The loader table has no entry at all for the reveal, not even an idle fallback.
    EXPECT_EQ(loaded.actionImages().count(int(DididaAction::trexReveal)), 0u);
    p = shown(State::action, DididaAction::dustySneeze, true);
    p.bodyAssetStem = "didida-nothing";
    // An unknown body stem falls through to the pose the loader supplied.
    EXPECT_EQ(loaded.chosenImage(p), sneeze);
}

TEST(DididaRenderer, PlaceholderHasHatBandAndShovelAndCuesByBodyFrameAndAction) {
    const PlaceholderDididaRenderer placeholder;
    const QImage idle = render(placeholder, shown(State::idle));
    // Probe points for the shell, belly, hat brim, band, shovel blade, handle and eyes, each
    // compared with near's default tolerance of 14.
    EXPECT_TRUE(near(idle.pixel(30, 40), PlaceholderDididaRenderer::shellColour()));
    EXPECT_TRUE(near(idle.pixel(52, 56), QColor::fromRgbF(0.92, 0.88, 0.55))) << "the belly";
    EXPECT_TRUE(near(idle.pixel(52, 19), PlaceholderDididaRenderer::hatColour())) << "the brim";
    EXPECT_TRUE(near(idle.pixel(52, 13), QColor::fromRgbF(0.42, 0.28, 0.14))) << "the band";
    EXPECT_TRUE(near(idle.pixel(94, 40), PlaceholderDididaRenderer::shovelBladeColour())) << "the blade";
    EXPECT_TRUE(near(idle.pixel(84, 41), QColor::fromRgbF(0.55, 0.35, 0.18))) << "the handle";
    EXPECT_TRUE(near(idle.pixel(37, 29), Qt::white)) << "his eyes";

    const QColor soil = QColor::fromRgbF(0.55, 0.38, 0.18);
    const QColor spark = QColor::fromRgbF(0.95, 0.85, 0.25);
    struct Case {
        DididaAction action;
        const char* body;
        bool soil, spark;
    };
    // The cues follow the body frame. The same trex reveal shows sparks with the surprised body
    // but nothing with the idle body, and the dig body shows soil for two different actions.
    for (const Case& c : {Case{DididaAction::digSiteEngage, "didida-dig", true, false},
                          Case{DididaAction::dustySneeze, "didida-dig", true, false},
                          Case{DididaAction::trexReveal, "didida-surprised", false, true},
                          Case{DididaAction::inspectClosely, "didida-inspect-closely", false, true},
                          Case{DididaAction::trexReveal, "didida-idle", false, false}}) {
        SCOPED_TRACE(c.body);
        SillyTurtlePresentation p = shown(State::action, c.action, true);
        p.bodyAssetStem = c.body;
        const QImage image = render(placeholder, p);
        // The soil strip is 12×3 = 36 pixels and the spark patch 6×4 = 24. More than 10 near
        // pixels, within 30 per channel, counts as the cue being drawn.
        EXPECT_EQ(countNear(image, QRect(46, 70, 12, 3), soil, 30) > 10, c.soil);
        EXPECT_EQ(countNear(image, QRect(49, 10, 6, 4), spark, 30) > 10, c.spark);
    }
}

// A behaviour that is neither turtle's model.
struct OtherModel : testsupport::FallingModel {};

TEST(DuvivedView, CopiesHisModelAndSizesItsPanelByThoughtAndGrab) {
    ensureWidgetApplication();
    DuvivedView view(std::make_unique<PlaceholderDuvivedRenderer>(), quickBlink(), QSize(100, 200));
    EXPECT_EQ(view.presentation().action, DA::studyMap);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    // Rare-life offers are turned off so nothing starts by itself while the test steps the model.
    DuvivedModel model(SillyTurtleTunings::duvived(), always(0.9));
    model.setAutonomousRareLifeOffersEnabled(false);
    view.applyBehavior(model);
    ASSERT_TRUE(model.startUFOThought());
    view.applyBehavior(model);
    EXPECT_TRUE(view.presentation().ufoThoughtVisible);
    // The thought makes the panel taller, and the restoration size follows it.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 132}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 132}));

    ASSERT_TRUE(model.startAction(DA::ufoTractorBeam));
    // 36 steps of 0.05 s is 1.8 s of model time, enough for the beam to have begun lifting.
    for (int i = 0; i < 36; ++i) model.step(0.05);
    view.applyBehavior(model);
    const SillyTurtlePresentation& p = view.presentation();
    EXPECT_EQ(p.state, State::action);
    EXPECT_EQ(p.action, DA::ufoTractorBeam);
    // Starting the beam clears the thought, so the panel is back to 104×80 below.
    EXPECT_FALSE(p.ufoThoughtVisible);
    EXPECT_GT(p.ufoLiftProgress, 0);
    EXPECT_DOUBLE_EQ(p.ufoLiftProgress, model.ufoLiftProgress());
    EXPECT_EQ(p.actionPoseVisible, model.actionPoseVisible());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));

    ASSERT_TRUE(model.startAction(DA::conspiracyConfirmed));
    // 60 steps of 0.05 s is 3 s, enough for the confirmation to pass its first frame.
    for (int i = 0; i < 60; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_GT(view.presentation().actionFrame, 0);
    EXPECT_EQ(view.presentation().actionFrame, model.actionFrame());

    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 124})) << "k = 80 / 130";

    view.applyBehavior(OtherModel{});
    EXPECT_EQ(view.presentation().action, DA::studyMap);
    EXPECT_EQ(view.presentation().actionFrame, 0);
    EXPECT_EQ(view.presentation().ufoLiftProgress, 0);

    // With no size, or a size of zero width, the grabbed design size is 104×160.
    EXPECT_EQ(DuvivedView::grabbedDesignSize(std::nullopt), (DesktopSize{104, 160}));
    EXPECT_EQ(DuvivedView::grabbedDesignSize(QSize(0, 90)), (DesktopSize{104, 160}));
    EXPECT_EQ(DuvivedView::grabbedDesignSize(QSize(300, 130)), (DesktopSize{285, 124}));
}

TEST(DididaView, CarriesTheBodyFrameHisModelNames) {
    ensureWidgetApplication();
    DididaView view(std::make_unique<PlaceholderDididaRenderer>(), quickBlink());
    EXPECT_EQ(view.presentation().action, DididaAction::digSiteEngage);
    EXPECT_EQ(view.presentation().bodyAssetStem, "didida-idle");
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    DididaModel model(SillyTurtleTunings::didida(), nullptr, nullptr, always(0.9));
    ASSERT_TRUE(model.startAction(DididaAction::inspectClosely));
    // 0.3 s of model time, after which the pose is visible and the model names the inspect-closely
    // body frame.
    for (int i = 0; i < 6; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().action, DididaAction::inspectClosely);
    EXPECT_EQ(view.presentation().bodyAssetStem, "didida-inspect-closely");
    EXPECT_TRUE(view.presentation().actionPoseVisible);
    // The view falls back to the idle body stem and to dig-site engage as its default action.
    view.applyBehavior(OtherModel{});
    EXPECT_EQ(view.presentation().bodyAssetStem, "didida-idle");
    EXPECT_EQ(view.presentation().action, DididaAction::digSiteEngage);
}

TEST(DuvivedDididaView, AClickStartsTheirClickActionsThroughTheHost) {
    {
        testsupport::HostFixture fixture;
        auto made = std::make_unique<DuvivedModel>(SillyTurtleTunings::duvived(), always(0.9));
        DuvivedModel& model = *made;
        auto view = std::make_unique<DuvivedView>(std::make_unique<PlaceholderDuvivedRenderer>(), quickBlink());
        DuvivedView& shownView = *view;
        auto host = GlimmetWindowController::make(std::move(made), std::move(view), std::string("duvived"), -138,
                                                  fixture.environment);
        // A click without a drag goes through the host to the model. With every draw at 0.9,
        // Duvived starts his suspicious glance, and the host updates the view too.
        host->glimmetViewDidClickWithoutDrag(shownView);
        EXPECT_EQ(model.state(), State::action);
        EXPECT_EQ(model.action(), DA::suspiciousGlance);
        EXPECT_EQ(shownView.presentation().action, DA::suspiciousGlance);
    }
    testsupport::HostFixture fixture;
    auto made = std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, always(0.9));
    DididaModel& model = *made;
    // A dig-site anchor is set before the click, so the test can show the click clears it.
    model.noteDigSiteAnchor({10, 10, 56, 40});
    auto view = std::make_unique<DididaView>(std::make_unique<PlaceholderDididaRenderer>(), quickBlink());
    DididaView& shownView = *view;
    auto host = GlimmetWindowController::make(std::move(made), std::move(view), std::string("didida"), -137,
                                              fixture.environment);
    host->glimmetViewDidClickWithoutDrag(shownView);
    EXPECT_EQ(model.state(), State::action);
    EXPECT_EQ(model.action(), DididaAction::dustySneeze);
    // The dusty sneeze started by the click leaves no emerge anchor behind.
    EXPECT_EQ(model.digSiteAnchor(), std::nullopt) << "no emerge anchor";
    EXPECT_EQ(shownView.presentation().action, DididaAction::dustySneeze);
}

TEST(DuvivedDididaRegistration, BothMakeTheirModelsAndViews) {
    const auto ids = GlimmetSpeciesRegistrations::registeredIDs();
    for (const char* id : {"duvived", "didida"}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
    const auto& makers = GlimmetCreatureMakerRegistry::shared();
    // behaviorMaker returns a factory. Calling it gives a new model, and the dynamic_cast checks
    // its type before the temporary is destroyed.
    EXPECT_NE(dynamic_cast<DuvivedModel*>(makers.behaviorMaker("duvived")().get()), nullptr);
    EXPECT_NE(dynamic_cast<DididaModel*>(makers.behaviorMaker("didida")().get()), nullptr);
    // The preload names come in this fixed order, starting with the grabbed-hand frame.
    EXPECT_EQ(makers.preloadResourceNames("didida"),
              (std::vector<std::string>{"didida-grabbed-hand", "didida-grabbed", "didida-flying", "didida-landing"}));
    EXPECT_EQ(SillyTurtleLooks::duvived().viewName, "DuvivedView");
    EXPECT_EQ(SillyTurtleLooks::didida().viewName, "DididaView");
}

}  // namespace
}  // namespace glimmets
