// The views of Zireduv, Zadi and Dizu, the three single-pose members of the Zuzoro Rozav template:
// each draws its own placeholder, looks for the large art of a beat before its small pose, offers its
// beats and props from its menu and answers a click with its own beat.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/ZuzoroRozav/DizuView.h"
#include "Characters/ZuzoroRozav/ZadiView.h"
#include "Characters/ZuzoroRozav/ZireduvView.h"

#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"
#include "WorldObjectMenuTestSupport.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using testsupport::InstalledCoordinator;
using testsupport::InstalledPlacementOverlay;

// Each call paints on a fresh transparent 104 by 80 canvas, so nothing from an earlier render can
// show through.
QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return arttest::argb(image);
}

// What PixelArt draws for one frame: smooth and fitted whole (the large art's way), or crisp with its
// visible pixels cropped and fitted (the small art's way below the shared canvas height).
QImage drawn(const std::string& stem, bool smooth) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PixelArtImageRef frame = PixelArt::image(stem);
    // Only the crisp path crops the frame before drawing; the smooth path fits the whole image.
    if (!smooth) frame = PixelArt::opaqueCropped(frame, 0, 13);
    // Both paths pin the frame by its feet into the same 104 by 80 rectangle and differ only in
    // the interpolation passed at the end.
    PixelArt::draw(painter, frame->bitmap(), QRectF(0, 0, 104, 80), PixelArt::Pin::feet, std::nullopt, true, false,
                   smooth ? PixelArt::Interpolation::high : PixelArt::Interpolation::none);
    painter.end();
    return arttest::argb(image);
}

// A bundle of made-up frames, each a striped figure in a colour of its own, decoded before drawing.
struct MadeUpBundle {
    // The PNGs live in this temporary folder, which is removed together with the bundle.
    testsupport::TemporaryDirectory folder;
    // Maps each added stem to its stripe colour; use() preloads these stems and shownIn searches
    // for these colours.
    std::map<std::string, QRgb> colours;

    void add(const std::string& stem, QRgb colour, QSize size = QSize(52, 40)) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Stripes are a thirteenth of the width: 4 pixels wide at 52, 40 pixels wide at 520.
        const int band = size.width() / 13;
        // The figure fills the lower three quarters and the middle half; at 52 by 40 that is x 13
        // to 38 and y 10 to 39, so it reaches the bottom row.
        for (int y = size.height() / 4; y < size.height(); ++y) {
            for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x) {
                // Stripes alternate between the frame's colour and dark grey: x 13 to 15 fall in
                // band 3 (odd, colour), x 16 to 19 in band 4 (grey); a crisp draw shows only these
                // two colours, a smooth one blends them at stripe edges.
                image.setPixel(x, y, (x / band) % 2 ? colour : qRgb(20, 20, 20));
            }
        }
        // A failed save ends only this helper, not the calling test.
        ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / (stem + ".png")).string())));
        colours[stem] = colour;
    }
    void use() {
        // The loader is pointed at the folder first, then the store's decoded frames are dropped
        // so frames of an earlier bundle cannot be served, then every stem is decoded again.
        ModulePNG::useBundleRoot(folder.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
        std::vector<std::string> stems;
        // Every stem added so far is preloaded, so calling use() again after a later add refreshes
        // them all.
        for (const auto& [stem, colour] : colours) stems.push_back(stem);
        PixelArt::preload(stems);
    }
    // Returns the stem whose colour covers the most pixels, alpha ignored; an empty string if none
    // appears, and on a tie the first stem in map order wins.
    std::string shownIn(const QImage& image) const {
        std::string best;
        int bestCount = 0;
        for (const auto& [stem, colour] : colours) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
            }
            if (count > bestCount) {
                best = stem;
                bestCount = count;
            }
        }
        return best;
    }
};

// What the tests need to know of one species.
struct Species {
    std::string id;
    // The model begins with no beat of its own, so the view's first presentation carries
    // firstBeat.
    std::function<std::unique_ptr<ZuzoroRozavModel>()> makeModel;  // facing right, draws of 0
    std::function<std::unique_ptr<ZuzoroRozavView>(std::unique_ptr<ZuzoroRozavRenderer>)> makeView;
    std::function<std::unique_ptr<ZuzoroRozavRenderer>()> chooseRenderer;
    std::function<std::unique_ptr<ZuzoroRozavPixelArtRenderer>()> makePixels;
    std::function<std::unique_ptr<ZuzoroRozavPlaceholderRenderer>()> makePlaceholder;
    // Titles in manual-roster order; the tests use the index of a title as its beat number and
    // expect the long pose last.
    std::vector<std::string> actionTitles;
    int longPose;  // the beat that rests or sleeps
    // Both stem lists follow allCases, so index i holds the stems of beat i.
    std::vector<std::string> largeBeatStems;
    std::vector<std::string> smallBeatStems;
    std::string objectTitle;
    GlimmetWorldObjectKind objectKind;
    std::string clickTitle;
    // The beat the view presents before any model sets one, and with a model that is not of this
    // template.
    int firstBeat;
};

const std::vector<Species>& trio() {
    // Built once by an immediately invoked lambda, so each species can be filled in field by
    // field.
    static const std::vector<Species> all = [] {
        std::vector<Species> list;
        {
            Species s;
            s.id = "zireduv";
            s.makeModel = [] { return std::make_unique<ZireduvModel>(ZireduvTuning(), 1, nullptr, [] { return 0.0; }); };
            s.makeView = [](std::unique_ptr<ZuzoroRozavRenderer> r) {
                return std::make_unique<ZireduvView>(std::move(r), GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
            };
            s.chooseRenderer = &ZireduvView::chooseRenderer;
            s.makePixels = [] { return std::make_unique<PixelArtZireduvRenderer>(); };
            s.makePlaceholder = [] { return std::make_unique<PlaceholderZireduvRenderer>(); };
            // The menu shows these titles in this order; the click test reads the clicked beat's
            // title by index from this list.
            for (ZireduvAction a : ZireduvActions::manualRoster) s.actionTitles.emplace_back(menuTitle(a));
            s.longPose = static_cast<int>(ZireduvAction::rest);
            for (ZireduvAction a : ZireduvActions::allCases) {
                s.largeBeatStems.emplace_back(largePixelStem(a));
                s.smallBeatStems.emplace_back(stem(a));
            }
            s.objectTitle = "Drop Paper Slip";
            s.objectKind = GlimmetWorldObjectKind::paperSlip;
            s.clickTitle = "Mask Peek";
            s.firstBeat = static_cast<int>(ZireduvAction::maskPeek);
            list.push_back(std::move(s));
        }
        {
            Species s;
            s.id = "zadi";
            s.makeModel = [] { return std::make_unique<ZadiModel>(ZadiTuning(), 1, nullptr, [] { return 0.0; }); };
            s.makeView = [](std::unique_ptr<ZuzoroRozavRenderer> r) {
                return std::make_unique<ZadiView>(std::move(r), GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
            };
            s.chooseRenderer = &ZadiView::chooseRenderer;
            s.makePixels = [] { return std::make_unique<PixelArtZadiRenderer>(); };
            s.makePlaceholder = [] { return std::make_unique<PlaceholderZadiRenderer>(); };
            for (ZadiAction a : ZadiActions::manualRoster) s.actionTitles.emplace_back(menuTitle(a));
            s.longPose = static_cast<int>(ZadiAction::sleep);
            for (ZadiAction a : ZadiActions::allCases) {
                s.largeBeatStems.emplace_back(largePixelStem(a));
                s.smallBeatStems.emplace_back(stem(a));
            }
            s.objectTitle = "Place Gyoza";
            s.objectKind = GlimmetWorldObjectKind::gyoza;
            s.clickTitle = "Steam Sniff";
            // Zadi's first beat is a different beat from its click beat, Steam Sniff.
            s.firstBeat = static_cast<int>(ZadiAction::stir);
            list.push_back(std::move(s));
        }
        {
            Species s;
            s.id = "dizu";
            s.makeModel = [] { return std::make_unique<DizuModel>(DizuTuning(), 1, nullptr, [] { return 0.0; }); };
            s.makeView = [](std::unique_ptr<ZuzoroRozavRenderer> r) {
                return std::make_unique<DizuView>(std::move(r), GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
            };
            s.chooseRenderer = &DizuView::chooseRenderer;
            s.makePixels = [] { return std::make_unique<PixelArtDizuRenderer>(); };
            s.makePlaceholder = [] { return std::make_unique<PlaceholderDizuRenderer>(); };
            for (DizuAction a : DizuActions::manualRoster) s.actionTitles.emplace_back(menuTitle(a));
            s.longPose = static_cast<int>(DizuAction::sleep);
            for (DizuAction a : DizuActions::allCases) {
                s.largeBeatStems.emplace_back(largePixelStem(a));
                s.smallBeatStems.emplace_back(stem(a));
            }
            s.objectTitle = "Place Tea\u2026";
            s.objectKind = GlimmetWorldObjectKind::tea;
            s.clickTitle = "Glance";
            s.firstBeat = static_cast<int>(DizuAction::staffLean);
            list.push_back(std::move(s));
        }
        return list;
    }();
    return all;
}

ZuzoroRozavPresentation showing(ZuzoroRozavState state, int action = 0) {
    // Beats are always shown from their first frame here.
    return {.state = state, .action = action, .actionFrame = 0};
}

bool isLongPose(const Species& s, int beat) { return beat == s.longPose; }

ZuzoroRozavState beatState(const Species& s, int beat) {
    // Follows the view: the long pose is shown in the resting state, every other beat in the
    // action state.
    return isLongPose(s, beat) ? ZuzoroRozavState::resting : ZuzoroRozavState::action;
}

// Builds one species' model and view and hands both to a window controller, keeping plain pointers
// to them for the tests.
struct TrioHost : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    ZuzoroRozavModel* model = nullptr;
    ZuzoroRozavView* view = nullptr;

    explicit TrioHost(const Species& s) {
        auto made = s.makeModel();
        // The placeholder renderer is used so the host works without any art bundle.
        auto madeView = s.makeView(s.makePlaceholder());
        // The pointers are taken before the unique_ptrs move into the controller; they stay valid
        // while the controller holds them.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), s.id, -93, environment);
    }

    std::vector<bool> enabled(bool objects) {
        // The owner parents the menu items and deletes them on return; only their enabled flags
        // are copied out.
        QObject owner;
        std::vector<bool> out;
        for (QAction* item : objects ? view->objectMenuItems(&owner) : view->actionMenuItems(&owner)) {
            out.push_back(item->isEnabled());
        }
        return out;
    }
    // Separators appear as empty strings, which the object-menu test expects.
    static std::vector<std::string> titles(const QList<QAction*>& items) {
        std::vector<std::string> out;
        for (QAction* item : items) out.push_back(item->text().toStdString());
        return out;
    }
};

TEST(ZireduvZadiDizuView, DesignSizeTheRendererBySpritesAndTheFirstPresentation) {
    ensureWidgetApplication();
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        // Set again on each pass, because the previous pass ended on a made-up bundle.
        arttest::useShippedBundle();
        const auto view = s.makeView(s.chooseRenderer());
        EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 80}));
        EXPECT_EQ(view->contactFrameInsets(), (GlimmetEdgeInsets{13.600000000000001, 22.88, 0, 22.88}));
        EXPECT_EQ(view->presentation().action, s.firstBeat);
        EXPECT_EQ(view->presentation().actionFrame, 0);
        EXPECT_NE(dynamic_cast<const ZuzoroRozavPixelArtRenderer*>(&view->renderer()), nullptr) << "the build ships the art";

        // Without the four core sprites the placeholder draws; three of them are not enough.
        MadeUpBundle bundle;
        // Idle, grabbed and flying only: landing is missing, so chooseRenderer must fall back to
        // the placeholder.
        for (const char* pose : {"-idle", "-grabbed", "-flying"}) bundle.add(s.id + pose, qRgb(200, 60, 40));
        bundle.use();
        // chooseRenderer checks the bundle at the moment it is called, so adding landing and
        // reloading turns the choice to pixel art.
        EXPECT_EQ(dynamic_cast<const ZuzoroRozavPixelArtRenderer*>(s.chooseRenderer().get()), nullptr);
        bundle.add(s.id + "-landing", qRgb(200, 60, 40));
        bundle.use();
        EXPECT_NE(dynamic_cast<const ZuzoroRozavPixelArtRenderer*>(s.chooseRenderer().get()), nullptr);

        // Another model shows by its flags with the species' first beat.
        struct Faller : testsupport::FallingModel {
            // A model of another kind: the view takes only its airborne flag, giving the flying
            // state, and keeps the species' first beat.
            GlimmetPresentation presentation() const override { return {false, false, 0}; }
        } faller;
        faller.airborne = true;
        view->applyBehavior(faller);
        EXPECT_EQ(view->presentation().state, ZuzoroRozavState::flying);
        EXPECT_EQ(view->presentation().action, s.firstBeat);
    }
    // Restores the shipped art for the tests that follow.
    arttest::useShippedBundle();
}

TEST(ZireduvZadiDizuView, TheStemsTheRendererLooksForLargeBeforeSmall) {
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        const auto renderer = s.makePixels();
        struct Row {
            ZuzoroRozavPresentation presentation;
            std::string small;
            std::string large;
        };
        // A walk frame beyond the last one uses the last stem: frame 9 gives walk-05, the same as
        // frame 5.
        std::vector<Row> rows{
            {{}, s.id + "-idle", s.id + "-400-idle-pixel"},
            {{.eyesClosed = true}, s.id + "-idle-blink", s.id + "-400-blink-pixel"},
            {{.state = ZuzoroRozavState::grabbed}, s.id + "-grabbed", s.id + "-400-grabbed-pixel"},
            {{.state = ZuzoroRozavState::flying}, s.id + "-flying", s.id + "-400-flying-pixel"},
            {{.state = ZuzoroRozavState::landing}, s.id + "-landing", s.id + "-400-landing-pixel"},
            {{.state = ZuzoroRozavState::walking, .walkFrame = 0}, s.id + "-walk-00", s.id + "-400-walk-00-pixel"},
            {{.state = ZuzoroRozavState::walking, .walkFrame = 3}, s.id + "-walk-03", s.id + "-400-walk-03-pixel"},
            {{.state = ZuzoroRozavState::walking, .walkFrame = 4}, s.id + "-walk-04", s.id + "-400-walk-04-pixel"},
            {{.state = ZuzoroRozavState::walking, .walkFrame = 9}, s.id + "-walk-05", s.id + "-400-walk-05-pixel"},
        };
        for (std::size_t beat = 0; beat < s.largeBeatStems.size(); ++beat) {
            const int action = static_cast<int>(beat);
            // One row per beat in allCases order, shown the way the view shows it: resting for the
            // long pose, action otherwise.
            rows.push_back({showing(beatState(s, action), action), s.smallBeatStems[beat], s.largeBeatStems[beat]});
        }
        for (const auto& row : rows) {
            EXPECT_EQ(renderer->smallStem(row.presentation), row.small);
            // Each presentation yields exactly one large stem.
            EXPECT_EQ(renderer->largeStems(row.presentation), std::vector<std::string>{row.large}) << row.small;
        }
        std::vector<std::string> poses{s.id + "-idle", s.id + "-idle-blink", s.id + "-grabbed", s.id + "-flying",
                                       s.id + "-landing"};
        for (int frame = 0; frame < 6; ++frame) poses.push_back(s.id + "-walk-0" + std::to_string(frame));
        // The pose names are the five core poses then six walk frames, with no beat stems among
        // them.
        EXPECT_EQ(renderer->art().poseNames, poses);
    }
    // Zadi's last beat in allCases is sleep, its long pose.
    EXPECT_EQ(trio()[1].largeBeatStems.back(), "zadi-400-sleep-pixel");
}

TEST(ZireduvZadiDizuView, LargeArtSmoothFirstSmallArtCrispAndABeatWithoutArtDrawsIdle) {
    ensureWidgetApplication();
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        const int beat = s.longPose;
        const ZuzoroRozavPresentation pose = showing(ZuzoroRozavState::resting, beat);
        {
            // The four core sprites only: a beat draws the idle sprite, crisp.
            MadeUpBundle bundle;
            bundle.add(s.id + "-idle", qRgb(200, 60, 40));
            bundle.add(s.id + "-grabbed", qRgb(40, 160, 60));
            bundle.add(s.id + "-flying", qRgb(40, 60, 200));
            bundle.add(s.id + "-landing", qRgb(200, 200, 40));
            bundle.use();
            const auto renderer = s.makePixels();
            for (int action = 0; action < static_cast<int>(s.smallBeatStems.size()); ++action) {
                // No beat has art of its own in this bundle, so each one draws the idle frame,
                // cropped and crisp.
                EXPECT_EQ(render(*renderer, showing(beatState(s, action), action)), drawn(s.id + "-idle", false)) << action;
            }
            // Landing keeps its own frame and does not fall back to idle; each frame's distinct
            // colour lets shownIn tell which one drew.
            EXPECT_EQ(bundle.shownIn(render(*renderer, {.state = ZuzoroRozavState::landing})), s.id + "-landing");
        }
        {
            // The small pose, crisp; then the large art wins and is drawn smooth.
            MadeUpBundle bundle;
            bundle.add(s.id + "-idle", qRgb(200, 60, 40));
            bundle.add(s.smallBeatStems[static_cast<std::size_t>(beat)], qRgb(30, 90, 200));
            bundle.use();
            const auto renderer = s.makePixels();
            const QImage small = render(*renderer, pose);
            EXPECT_EQ(small, drawn(s.smallBeatStems[static_cast<std::size_t>(beat)], false));
            // Only the stripe colour and the dark grey may appear; any blended pixel would count
            // as other.
            EXPECT_EQ(arttest::countColours(small, small.rect(), {qRgb(20, 20, 20) & 0xffffff, qRgb(30, 90, 200) & 0xffffff},
                                            {}).other, 0) << "crisp: no blended pixel";
            // The large frame is ten times the small one, 520 by 400, in a colour of its own so
            // shownIn can tell which frame was drawn.
            bundle.add(s.largeBeatStems[static_cast<std::size_t>(beat)], qRgb(40, 160, 60), QSize(520, 400));
            bundle.use();
            // The same renderer instance picks up the new frame, so it looks frames up when it
            // draws rather than when it is built.
            const QImage large = render(*renderer, pose);
            EXPECT_EQ(bundle.shownIn(large), s.largeBeatStems[static_cast<std::size_t>(beat)]);
            // Large art is drawn whole, smoothly scaled, with no crop.
            EXPECT_EQ(large, drawn(s.largeBeatStems[static_cast<std::size_t>(beat)], true)) << "smooth and fitted";
        }
    }
    arttest::useShippedBundle();
}

// A point of the placeholder, in widget coordinates (y down), and the colour it must show.
struct Probe {
    // Widget coordinates on the 104 by 80 canvas, y growing down.
    int x, y;
    QColor colour;
    const char* what;
};

TEST(ZireduvZadiDizuView, EachPlaceholderDrawsItsOwnShapesAndColours) {
    ensureWidgetApplication();
    // b spans x 28...76 and y 10...70 (widget y grows downwards); shapes are placed upwards from b's
    // bottom edge at y 70 and its top edge at y 10.
    const QColor zireduvRed = QColor::fromRgbF(0.78f, 0.18f, 0.22f), zireduvHair = QColor::fromRgbF(0.12f, 0.1f, 0.1f),
                 zireduvEyes = QColor::fromRgbF(0.45f, 0.28f, 0.18f);
    const QColor zadiGreen = QColor::fromRgbF(0.42f, 0.52f, 0.28f), zadiBand = QColor::fromRgbF(0.72f, 0.18f, 0.2f),
                 zadiHair = QColor::fromRgbF(0.2f, 0.16f, 0.12f);
    const QColor dizuBrown = QColor::fromRgbF(0.42f, 0.32f, 0.22f), dizuBeard = QColor::fromRgbF(0.92f, 0.92f, 0.92f);
    const QColor white(Qt::white), black(Qt::black);
    struct Case {
        const Species& species;
        std::vector<QColor> colours;
        std::vector<Probe> open;       // with open eyes
        std::vector<Probe> closedEyes;  // what shows where the eyes were
    };
    const Case cases[] = {
        // Mask: x 46...72, y 26...46; hair: x 38...66, y 20...40; eyes at y 42...46, x 48...53 and 58...63.
        {trio()[0],
         {zireduvRed, white, zireduvHair, zireduvEyes},
         {{32, 60, zireduvRed, "body"}, {68, 38, white, "mask beside the hair"}, {50, 30, zireduvHair, "hair"},
          {60, 44, zireduvEyes, "eye on the mask"}, {50, 44, zireduvEyes, "eye"}},
         {{60, 44, white, "mask"}, {50, 44, zireduvRed, "body"}}},
        // Band: x 34...70, y 42...52 with rounded corners; hair: x 36...68, y 16...38; eyes at y 40...44.
        {trio()[1],
         {zadiGreen, zadiBand, zadiHair, white},
         {{32, 60, zadiGreen, "body"}, {52, 48, zadiBand, "band"}, {35, 47, zadiBand, "band"},
          {52, 25, zadiHair, "hair"}, {48, 41, white, "eye"}},
         {{48, 41, zadiGreen, "body"}}},
        // Beard: x 34...70, y 22...50; eyes at y 37...40, x 46...50 and 56...60.
        {trio()[2],
         {dizuBrown, dizuBeard, black},
         {{32, 60, dizuBrown, "body"}, {52, 45, dizuBeard, "beard"}, {48, 38, black, "eye"}, {58, 38, black, "eye"}},
         {{48, 38, dizuBeard, "beard"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species.id);
        const auto placeholder = c.species.makePlaceholder();
        // Body colour first: colours()[0] is what the inset check below expects.
        EXPECT_EQ(placeholder->colours(), c.colours);
        const QImage open = render(*placeholder, {});
        // x 29 lies inside the body's left edge at 28; x 27 lies outside and must stay
        // transparent.
        EXPECT_EQ(open.pixelColor(29, 60).rgb(), c.colours[0].rgb()) << "inset 28";
        EXPECT_EQ(open.pixelColor(27, 60).alpha(), 0);
        EXPECT_EQ(open.pixelColor(52, 9).alpha(), 0) << "inset 10";
        for (const Probe& p : c.open) EXPECT_EQ(open.pixelColor(p.x, p.y).rgb(), p.colour.rgb()) << p.what;
        ZuzoroRozavPresentation closed;
        closed.eyesClosed = true;
        const QImage shut = render(*placeholder, closed);
        for (const Probe& p : c.closedEyes) EXPECT_EQ(shut.pixelColor(p.x, p.y).rgb(), p.colour.rgb()) << p.what;
        ZuzoroRozavPresentation left;
        left.facing = -1;
        const QImage mirrored = render(*placeholder, left);
        for (const Probe& p : c.open) {
            // Mirroring maps x to 103 - x on a 104-wide canvas, so the body probe at 32 is read at
            // 71.
            EXPECT_EQ(mirrored.pixelColor(103 - p.x, p.y).rgb(), p.colour.rgb()) << p.what << ", mirrored";
        }

        // The pixel renderer without any sprite draws exactly these shapes, in every state.
        testsupport::TemporaryDirectory empty;
        // An empty folder means no sprite exists, so the pixel renderer falls back to the
        // placeholder shapes.
        ModulePNG::useBundleRoot(empty.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
        const auto pixels = c.species.makePixels();
        EXPECT_EQ(render(*pixels, {}), open);
        // A beat without art draws as open-eyed idle, even the long pose.
        EXPECT_EQ(render(*pixels, showing(ZuzoroRozavState::resting, c.species.longPose)), open)
            << "the eyes close only in idle";
        // Restored on each pass so the next species starts from the shipped art.
        arttest::useShippedBundle();
    }
    // Zadi's band has rounded corners: its corner pixel is only partly covered.
    const QImage zadi = render(*trio()[1].makePlaceholder(), {});
    // The band's top-left corner at (34, 42) is rounded, so its pixel is an anti-aliased blend,
    // neither band nor body colour.
    EXPECT_NE(zadi.pixelColor(34, 42).rgb(), zadiBand.rgb());
    EXPECT_NE(zadi.pixelColor(34, 42).rgb(), zadiGreen.rgb());
}

TEST(ZireduvZadiDizuView, ActionsWhileRestingOrAsleepAndNotWhileHeldOrDragged) {
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        TrioHost host(s);
        QWidget parent;
        // The Actions submenu lists the manual roster's titles in order.
        EXPECT_EQ(TrioHost::titles(host.view->actionsMenu(&parent)->actions()), s.actionTitles);
        const std::size_t count = s.actionTitles.size();
        {
            QObject owner;
            const auto items = host.view->actionMenuItems(&owner);
            // Each item's data tag is its index, which is the beat number it starts.
            for (std::size_t tag = 0; tag < count; ++tag) EXPECT_EQ(items[tag]->data().toInt(), static_cast<int>(tag));
        }
        EXPECT_EQ(host.enabled(false), std::vector<bool>(count, true));
        // The long pose is the last item: it shows at once.
        host.view->actionFromContextMenu(static_cast<int>(count) - 1);
        EXPECT_EQ(host.model->state(), ZuzoroRozavState::resting);
        EXPECT_EQ(host.view->presentation().state, ZuzoroRozavState::resting);
        EXPECT_EQ(host.view->presentation().action, s.longPose);
        EXPECT_EQ(host.enabled(false), std::vector<bool>(count, true)) << "while resting or asleep";
        host.controller->setUserDragging(true);
        // Dragging disables every action, whatever the state.
        EXPECT_EQ(host.enabled(false), std::vector<bool>(count, false)) << "while dragged";
        host.controller->setUserDragging(false);
        host.model->grab();
        // Grabbing disables them as well; release alone does not enable them again.
        EXPECT_EQ(host.enabled(false), std::vector<bool>(count, false));
        host.model->release({0, 0});
        EXPECT_EQ(host.enabled(false), std::vector<bool>(count, false));
    }
}

TEST(ZireduvZadiDizuView, AClickPlaysTheSpeciesOwnBeatAndWakesItFromTheLongPose) {
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        TrioHost host(s);
        // The creature is put in its long pose first, so the click must both wake it and start a
        // beat.
        ASSERT_TRUE(host.model->startBeat(s.longPose));
        host.controller->glimmetViewDidClickWithoutDrag(*host.view);
        EXPECT_EQ(host.model->state(), ZuzoroRozavState::action);
        // The clicked beat must be the species' own: for Dizu the title at the beat's index is
        // "Glance".
        EXPECT_EQ(s.actionTitles[static_cast<std::size_t>(host.model->beat())], s.clickTitle);
        EXPECT_EQ(host.view->presentation().action, host.model->beat()) << "the host refreshes the view";
    }
}

TEST(ZireduvZadiDizuView, TheDefaultMenuCarriesActionsThenObjects) {
    for (const Species& s : trio()) {
        SCOPED_TRACE(s.id);
        TrioHost host(s);
        auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
        // Actions comes first, then Objects, so at least two top-level items are needed.
        ASSERT_GE(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), "Actions");
        ASSERT_NE(menu->actions()[0]->menu(), nullptr);
        EXPECT_EQ(menu->actions()[0]->menu()->actions().size(), static_cast<int>(s.actionTitles.size()));
        EXPECT_EQ(menu->actions()[1]->text(), "Objects");
        ASSERT_NE(menu->actions()[1]->menu(), nullptr);
        EXPECT_EQ(TrioHost::titles(menu->actions()[1]->menu()->actions()),
                  (std::vector<std::string>{s.objectTitle, "", "Remove One Object\u2026", "Remove My Objects"}));
    }
}

TEST(ZireduvZadiDizuView, DropPaperSlipAndPlaceGyozaPlaceBesideTheCreatureWhenFree) {
    // Only Zireduv and Zadi: their objects are placed beside the creature; Dizu's tea is tested on
    // its own below.
    for (const Species& s : {trio()[0], trio()[1]}) {
        SCOPED_TRACE(s.id);
        TrioHost host(s);
        // Without a world-object coordinator the object item is disabled.
        EXPECT_EQ(host.enabled(true), std::vector<bool>{false}) << "no world-object coordinator yet";
        InstalledCoordinator installed;
        host.model->release({0, 0});
        // Enabled right after release, although the creature has not landed.
        EXPECT_EQ(host.enabled(true), std::vector<bool>{true}) << "whatever the state";
        host.controller->setUserDragging(true);
        EXPECT_EQ(host.enabled(true), std::vector<bool>{false});
        host.controller->setUserDragging(false);
        MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
        // Being held by the magnet disables placing, as dragging does.
        EXPECT_EQ(host.enabled(true), std::vector<bool>{false});
        MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
        // Placing beside the creature never asks the coordinator whether a point is allowed.
        EXPECT_TRUE(installed.fake->canPlaceQueries.empty()) << "placed beside the creature, no point to ask about";

        QObject owner;
        host.view->objectMenuItems(&owner)[0]->trigger();
        const auto& fake = *installed.fake;
        // Removal mode is ended before the object is placed.
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"endRemovalMode", "place"}));
        ASSERT_EQ(fake.placements.size(), 1u);
        EXPECT_EQ(fake.placements[0].kind, s.objectKind);
        EXPECT_EQ(fake.placements[0].near, host.controller.get());
        EXPECT_EQ(fake.placements[0].origin, GlimmetWorldObjectOrigin::user);
        // No screen point: the coordinator places the object near the controller.
        EXPECT_EQ(fake.placements[0].screenPoint, std::nullopt);
    }
}

TEST(ZireduvZadiDizuView, PlaceTeaAsksForAChosenPointAndOpensThePlacementOverlay) {
    const Species& dizu = trio()[2];
    TrioHost host(dizu);
    EXPECT_EQ(host.enabled(true), std::vector<bool>{false}) << "no world-object coordinator yet";
    InstalledCoordinator installed;
    auto& fake = *installed.fake;
    EXPECT_EQ(host.enabled(true), std::vector<bool>{true});
    // Enabling the tea item asks the coordinator once, for tea near this controller, with a screen
    // point required.
    ASSERT_EQ(fake.canPlaceQueries.size(), 1u);
    EXPECT_EQ(fake.canPlaceQueries[0].kind, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(fake.canPlaceQueries[0].near, host.controller.get());
    EXPECT_TRUE(fake.canPlaceQueries[0].requiresExplicitScreenPoint);
    // When the coordinator refuses, the item is disabled.
    fake.placeable = false;  // e.g. a tea of his is still on the desktop
    EXPECT_EQ(host.enabled(true), std::vector<bool>{false});
    fake.placeable = true;
    host.controller->setUserDragging(true);
    EXPECT_EQ(host.enabled(true), std::vector<bool>{false});
    host.controller->setUserDragging(false);

    // Without an overlay nothing opens and nothing is placed.
    QObject owner;
    host.view->objectMenuItems(&owner)[0]->trigger();
    EXPECT_TRUE(fake.placements.empty());
    // Without an overlay, triggering does nothing at all, not even ending removal mode.
    EXPECT_TRUE(fake.calls.empty());

    InstalledPlacementOverlay overlay;
    host.view->objectMenuItems(&owner)[0]->trigger();
    ASSERT_EQ(overlay.fake->opened.size(), 1u);
    EXPECT_EQ(overlay.fake->opened[0].first, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(overlay.fake->opened[0].second, host.controller.get());
    // Opening the overlay ends removal mode but places nothing until a point is committed.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"endRemovalMode"}) << "nothing placed before the user picks";
    ASSERT_TRUE(overlay.fake->commit);
    EXPECT_TRUE(overlay.fake->commit({300, 40}));
    // Committing ends removal mode again and then places the tea at the chosen point.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"endRemovalMode", "endRemovalMode", "place"}));
    ASSERT_EQ(fake.placements.size(), 1u);
    EXPECT_EQ(fake.placements[0].kind, GlimmetWorldObjectKind::tea);
    EXPECT_EQ(fake.placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_EQ(fake.placements[0].screenPoint, (DesktopPoint{300, 40}));
}

}  // namespace
}  // namespace glimmets
