// The tiny kaiju's shipped sprites (Art/vodizada, Art/zidavivude, Art/zozizaviro, Art/vaziver,
// Art/rareduzude, rendered by the build): every frame the renderers ask for is there and survives the loader untouched, the poses
// differ, every pose is drawn at one scale, and the views the app makes draw them in the art's colours
// on a 104 x 104 panel while they stand and walk.

#include "../ShippedArtTestSupport.h"
#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "TemporaryDirectory.h"
#include "Rendering/SpriteStemNaming.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using State = TinyKaijuState;

struct Member {
    std::string prefix;
    std::function<std::unique_ptr<TinyKaijuPixelArtRenderer>()> pixelArt;
    std::function<std::unique_ptr<TinyKaijuRenderer>()> choose;
    std::function<std::unique_ptr<TinyKaijuRenderer>()> placeholder;
    QColor placeholderColour;
    std::size_t frameCount;
};

std::vector<Member> members() {
    return {
        {"vodizada", [] { return std::make_unique<PixelArtVodizadaRenderer>(); },
         [] { return VodizadaView::chooseRenderer(); }, [] { return std::make_unique<PlaceholderVodizadaRenderer>(); },
         PlaceholderVodizadaRenderer::bodyColour(), 25},
        {"zidavivude", [] { return std::make_unique<PixelArtZidavivudeRenderer>(); },
         [] { return ZidavivudeView::chooseRenderer(); },
         [] { return std::make_unique<PlaceholderZidavivudeRenderer>(); }, PlaceholderZidavivudeRenderer::bodyColour(), 27},
        {"zozizaviro", [] { return std::make_unique<PixelArtZozizaviroRenderer>(); },
         [] { return ZozizaviroView::chooseRenderer(); },
         [] { return std::make_unique<PlaceholderZozizaviroRenderer>(); }, PlaceholderZozizaviroRenderer::bodyColour(), 34},
        {"vaziver", [] { return std::make_unique<PixelArtVaziverRenderer>(); },
         [] { return VaziverView::chooseRenderer(); }, [] { return std::make_unique<PlaceholderVaziverRenderer>(); },
         PlaceholderVaziverRenderer::bodyColour(), 23},
        {"rareduzude", [] { return std::make_unique<PixelArtRareduzudeRenderer>(); },
         [] { return RareduzudeView::chooseRenderer(); },
         [] { return std::make_unique<PlaceholderRareduzudeRenderer>(); }, PlaceholderRareduzudeRenderer::bodyColour(), 35},
    };
}

// Every presentation a member's view can hand its renderer, one per drawn frame.
std::vector<TinyKaijuPresentation> everyPresentation(const TinyKaijuPixelArtRenderer& renderer) {
    std::vector<TinyKaijuPresentation> all{kaijutest::shown(State::idle), kaijutest::shown(State::idle, 1, true),
                                           kaijutest::shown(State::grabbed), kaijutest::shown(State::flying),
                                           kaijutest::shown(State::landing)};
    for (int frame = 0; frame < renderer.stems().walkFrameCount; ++frame) {
        all.push_back(kaijutest::shown(State::walking, 1, false, frame));
    }
    const auto& rows = renderer.stems().actions->rows;
    for (std::size_t action = 0; action < rows.size(); ++action) {
        for (std::size_t frame = 0; frame < rows[action].frameStems.size(); ++frame) {
            all.push_back(kaijutest::shown(State::action, 1, false, 0, int(action), int(frame)));
        }
    }
    return all;
}

std::vector<std::string> stemsOf(const TinyKaijuPixelArtRenderer& renderer) {
    std::set<std::string> stems;
    for (const auto& p : everyPresentation(renderer)) stems.insert(renderer.stem(p));
    return {stems.begin(), stems.end()};
}

std::set<QRgb> placeholderColours() {
    return {PlaceholderVodizadaRenderer::bodyColour().rgb() & 0xffffff,
            PlaceholderVodizadaRenderer::spikeColour().rgb() & 0xffffff,
            PlaceholderZidavivudeRenderer::bodyColour().rgb() & 0xffffff,
            PlaceholderZozizaviroRenderer::bodyColour().rgb() & 0xffffff,
            PlaceholderVaziverRenderer::bodyColour().rgb() & 0xffffff,
            PlaceholderRareduzudeRenderer::bodyColour().rgb() & 0xffffff};
}

TEST(TinyKaijuArt, EveryFrameTheRenderersAskForShipsAndDecodesIntact) {
    useShippedBundle();
    for (const auto& member : members()) {
        const auto renderer = member.pixelArt();
        const auto stems = stemsOf(*renderer);
        EXPECT_EQ(stems.size(), member.frameCount) << member.prefix;
        for (const auto& stem : stems) expectDecodesIntact(stem);
    }
}

TEST(TinyKaijuArt, PosesHaveTheirOwnSilhouettesAndTheBlinkOnlyClosesTheEyes) {
    useShippedBundle();
    for (const auto& member : members()) {
        const auto renderer = member.pixelArt();
        std::vector<std::string> poses;
        std::vector<Silhouette> shapes;
        for (const auto& stem : stemsOf(*renderer)) {
            const QImage image = fileImage(stem);
            EXPECT_FALSE(silhouette(image).empty()) << stem;
            if (stem == member.prefix + "-idle-blink") continue;
            poses.push_back(stem);
            shapes.push_back(silhouette(image));
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
            }
        }
        const QImage open = fileImage(member.prefix + "-idle");
        const QImage closed = fileImage(member.prefix + "-idle-blink");
        EXPECT_EQ(silhouette(open), silhouette(closed)) << member.prefix;
        EXPECT_NE(open, closed) << member.prefix;
    }
}

TEST(TinyKaijuArt, EveryPoseIsDrawnAtOneScaleWithTheFeetOnTheBottomRow) {
    useShippedBundle();
    for (const auto& member : members()) {
        const auto renderer = member.pixelArt();
        const QImage idle = fileImage(member.prefix + "-idle");
        for (const auto& stem : stemsOf(*renderer)) {
            const QImage image = fileImage(stem);
            const QRect box = paintedBox(image);
            // Poses are pinned or fitted by their height: one height keeps one scale.
            EXPECT_NEAR(box.height(), paintedBox(idle).height(), 6) << stem;
            EXPECT_EQ(image.height(), idle.height()) << stem;
            // Centred: turning round about the middle keeps the kaiju in place.
            EXPECT_NEAR(paintedBox(image).center().x(), image.width() / 2.0, 10) << stem;
        }
        EXPECT_EQ(paintedBox(idle).bottom(), idle.height() - 1) << member.prefix;
        for (int frame = 0; frame < renderer->stems().walkFrameCount; ++frame) {
            const QImage walk = fileImage(numberedStem(member.prefix + "-walk", frame));
            EXPECT_EQ(walk.size(), idle.size()) << member.prefix << " walk " << frame;
            EXPECT_EQ(paintedBox(walk).bottom(), walk.height() - 1) << member.prefix << " walk " << frame;
        }
    }
    // Vodizada's walk frames are fitted whole: their canvas is taller than wide by the art rectangle's
    // proportions, so they scale by their height like its other poses.
    const QImage walk = fileImage("vodizada-walk-00");
    EXPECT_LE(walk.width() * 101.0, walk.height() * 98.0);
}

TEST(TinyKaijuArt, StandingAndWalkingKeepTheirPanelAt104By104) {
    useShippedBundle();
    const DesktopSize base{104, 104};
    for (State state : {State::idle, State::walking}) {
        EXPECT_EQ(PixelArtZidavivudeRenderer::designSize(state, ZidavivudeAction::excitedFlutter), base);
        EXPECT_EQ(PixelArtZozizaviroRenderer::designSize(state, ZozizaviroAction::stubbornShove), base);
    }
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::poke, 0).height, 104);
}

TEST(TinyKaijuArt, VaziverAndRareduzudeShowEveryPoseAtTheScaleOfTheirIdle) {
    useShippedBundle();
    // Rareduzude's frames are cut to what shows and fitted: every cut as high as the idle's and narrow
    // enough to be fitted by its height, so no pose grows or shrinks.
    const PixelArtRareduzudeRenderer rareduzude;
    const QRect idle = paintedBox(fileImage("rareduzude-idle"));
    for (const auto& stem : stemsOf(rareduzude)) {
        const QRect box = paintedBox(fileImage(stem));
        EXPECT_EQ(box.height(), idle.height()) << stem;
        EXPECT_LE(box.width() * 101.0, box.height() * 98.0) << stem;
    }
    // Vaziver's are pinned by their body: one body height, none so wide that it must shrink, and one
    // layout for the walk.
    const PixelArtVaziverRenderer vaziver;
    const QRectF art = TinyKaijuPixelArtRenderer::artRect({0, 0, 104, 104});
    for (const auto& stem : stemsOf(vaziver)) {
        const auto frame = PixelArt::image(stem);
        const auto extent = TinyKaijuArt::bodyExtent(frame);
        ASSERT_TRUE(extent) << stem;
        const double bodyHeight = extent->maxY - extent->minY + 1;
        EXPECT_EQ(bodyHeight, paintedBox(fileImage("vaziver-idle")).height()) << stem;
        const QRectF pose = PixelArtVaziverRenderer::poseRect(QSizeF(frame->bitmap().size()), *extent, bodyHeight, art);
        EXPECT_NEAR(pose.height(), art.height(), 1e-9) << stem;
    }
    const auto walk = PixelArtVaziverRenderer::walkLayout();
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->soleGap, 0);
}

TEST(TinyKaijuArt, TheAppPicksThePixelArtAndDrawsItInTheArtsColours) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const std::set<QRgb> placeholder = placeholderColours();
    for (const auto& member : members()) {
        EXPECT_NE(dynamic_cast<const TinyKaijuPixelArtRenderer*>(member.choose().get()), nullptr) << member.prefix;
        const auto renderer = member.pixelArt();
        const std::vector<std::string> stems = stemsOf(*renderer);
        const std::set<QRgb> art = artColours(stems);
        for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << member.prefix << std::hex << colour;
        PixelArt::preload(stems);  // decoded now, so every draw below finds its frame ready
        for (const auto& p : everyPresentation(*renderer)) {
            const QImage drawn = kaijutest::render(*renderer, p);
            const ColourCount count = countColours(drawn, drawn.rect(), art, placeholder);
            EXPECT_GT(count.art, 2500) << renderer->stem(p);
            EXPECT_EQ(count.banned, 0) << renderer->stem(p);
        }
    }
    // Without the art the placeholder draws.
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    PixelArtStore::shared().evictForMemoryPressure(true);
    for (const auto& member : members()) {
        const auto chosen = member.choose();
        EXPECT_EQ(dynamic_cast<const TinyKaijuPixelArtRenderer*>(chosen.get()), nullptr) << member.prefix;
        const QImage drawn = kaijutest::render(*chosen, kaijutest::shown(State::walking));
        EXPECT_EQ(drawn.pixelColor(52, 52).rgba(), member.placeholderColour.rgba()) << member.prefix;
        // The pixel-art renderer with nothing decodable draws the same placeholder.
        EXPECT_EQ(kaijutest::render(*member.pixelArt(), kaijutest::shown(State::walking)), drawn) << member.prefix;
    }
    useShippedBundle();
}

}  // namespace
}  // namespace glimmets
