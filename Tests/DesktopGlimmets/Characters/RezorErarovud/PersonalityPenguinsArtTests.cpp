// The shipped sprites of Zororuzez, Ruriro and Zeviriz (Art/<species>, rendered by the build): every
// frame their renderers and views can ask for is there and survives the loader on one canvas, poses
// differ, each clip's still is its held last frame, the peek art reaches the edge the view puts it on,
// the three look unlike one another, and none uses its placeholder's colours.

#include "Characters/RezorErarovud/RuriroView.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Characters/RezorErarovud/ZevirizView.h"
#include "Characters/RezorErarovud/ZevirizWindowPeekArt.h"
#include "Characters/RezorErarovud/ZororuzezView.h"
#include "Rendering/SpriteStemNaming.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace glimmets {
namespace {

using namespace arttest;

// Describes one species for these tests: its art and pose stems, each personality clip as a still
// stem paired with its frame stems (an empty list means the still stands alone), and the
// placeholder colours the shipped art must avoid. art and poseStems are references, so what they
// refer to must outlive the Species.
struct Species {
    const char* name;
    const PersonalityPenguinArt& art;
    const std::vector<std::string>& poseStems;
    std::vector<std::pair<std::string, std::vector<std::string>>> clips;  // still, frames
    std::vector<QColor> placeholder;
};

// Appends a stem only if it is not already there, keeping first-seen order; a linear search is
// enough for lists this short.
void addUnique(std::vector<std::string>& stems, const std::string& stem) {
    if (std::find(stems.begin(), stems.end(), stem) == stems.end()) stems.push_back(stem);
}

// The five fixed state stems come first, then the alternate grab only when the art names one, then
// walk frames 0 to walkFrames − 1 from numberedStems.
std::vector<std::string> stateStems(const Species& s) {
    std::vector<std::string> stems{s.art.idle, s.art.idleBlink, s.art.grabbed, s.art.flying, s.art.landing};
    if (!s.art.grabbedAlternate.empty()) stems.push_back(s.art.grabbedAlternate);
    for (const auto& stem : numberedStems(s.art.walk, 0, s.art.walkFrames - 1)) stems.push_back(stem);
    return stems;
}

// Every pose crossed with every expression gives up to 20 lookups; addUnique folds together
// combinations that peekStem maps to the same stem, so the list can be shorter.
std::vector<std::string> peekStems(const Species& s) {
    std::vector<std::string> stems;
    for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        for (WindowPeekExpression e : {WindowPeekExpression::rest, WindowPeekExpression::blink, WindowPeekExpression::bored,
                                       WindowPeekExpression::sleep, WindowPeekExpression::lookingUp}) {
            addUnique(stems, s.art.peekStem(pose, e));
        }
    }
    return stems;
}

// Joins the state, pose and peek stems without removing repeats across the three groups, so a stem
// found in two groups would be counted and checked twice.
std::vector<std::string> everyStem(const Species& s) {
    auto stems = stateStems(s);
    for (const auto& stem : s.poseStems) stems.push_back(stem);
    for (const auto& stem : peekStems(s)) stems.push_back(stem);
    return stems;
}

// Pairs each definition's asset stem with its clip frame stems, in table order.
template <class Poses>
std::vector<std::pair<std::string, std::vector<std::string>>> clipsOf(const PersonalityPenguinPoseTable& table) {
    std::vector<std::pair<std::string, std::vector<std::string>>> clips;
    for (const auto& d : table.definitions) clips.emplace_back(d.assetStem, d.clipFrameStems());
    return clips;
}

// Zeviriz's clips are built here from its pose enumeration, by walking allCases, rather than read
// from a pose table.
std::vector<Species> species() {
    const auto sunglasses = PlaceholderSunglassesPenguinRenderer::palette();
    const auto zeviriz = PlaceholderZevirizRenderer::palette();
    std::vector<std::pair<std::string, std::vector<std::string>>> zevirizClips;
    for (ZevirizPersonalityPose pose : ZevirizPersonalityPoses::allCases) {
        zevirizClips.emplace_back(ZevirizPersonalityPoses::assetStem(pose), ZevirizPersonalityPoses::clipFrameStems(pose));
    }
    // The two sunglasses species share one placeholder palette, so each must avoid the same four
    // colours.
    return {
        {"zororuzez", ZororuzezView::art(), ZororuzezPersonalityPoses::allAssetStems(),
         clipsOf<void>(ZororuzezPersonalityPoses::poseTable()),
         {sunglasses.body, sunglasses.belly, sunglasses.beak, sunglasses.sunglasses}},
        {"ruriro", RuriroView::art(), RuriroPersonalityPoses::allAssetStems(), clipsOf<void>(RuriroPersonalityPoses::poseTable()),
         {sunglasses.body, sunglasses.belly, sunglasses.beak, sunglasses.sunglasses}},
        {"zeviriz", ZevirizView::art(), ZevirizPersonalityPoses::allAssetStems(), zevirizClips,
         {zeviriz.body, zeviriz.belly, zeviriz.cap, zeviriz.scarf, zeviriz.beak, zeviriz.eyes}},
    };
}

TEST(PersonalityPenguinsArt, EveryFrameShipsDecodesIntactAndSharesOneCanvas) {
    useShippedBundle();
    // The expected totals are written as sums; adding or dropping a stem in any list shows up here
    // as a count mismatch before the per-image checks run.
    const std::map<std::string, std::size_t> counts{{"zororuzez", 9 + 25 + 4}, {"ruriro", 9 + 25 + 3}, {"zeviriz", 12 + 24 + 13}};
    for (const Species& s : species()) {
        const auto stems = everyStem(s);
        EXPECT_EQ(stems.size(), counts.at(s.name)) << s.name;
        for (const auto& stem : stems) {
            expectDecodesIntact(stem);
            // Every file is 52 × 40, half the 104 × 80 panel the views draw into.
            EXPECT_EQ(fileImage(stem).size(), QSize(52, 40)) << stem;
        }
    }
}

TEST(PersonalityPenguinsArt, PosesDifferTheBlinkOnlyChangesTheFaceAndStillsHoldTheLastFrame) {
    useShippedBundle();
    for (const Species& s : species()) {
        // The blink is kept out of the pairwise comparison and is checked against idle on its own
        // below.
        std::vector<std::string> poses = stateStems(s);
        std::erase(poses, s.art.idleBlink);
        for (const auto& [still, frames] : s.clips) {
            // A clip with no frames is a single held pose, so its still joins the comparison.
            // Otherwise only the frames join, because the still equals the last frame and would
            // fail the pairwise check.
            if (frames.empty()) {
                poses.push_back(still);
                continue;
            }
            poses.insert(poses.end(), frames.begin(), frames.end());
            EXPECT_EQ(fileImage(still), fileImage(frames.back())) << still;
        }
        std::vector<Silhouette> shapes;
        for (const auto& stem : poses) shapes.push_back(silhouette(fileImage(stem)));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_FALSE(shapes[i].empty()) << poses[i];
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                // Whole images are compared, not silhouettes, so two poses with the same outline
                // but different inner pixels still count as different.
                EXPECT_FALSE(fileImage(poses[i]) == fileImage(poses[j])) << poses[i] << " / " << poses[j];
            }
        }
        const QImage open = fileImage(s.art.idle), closed = fileImage(s.art.idleBlink);
        // The outline is the same but the pixels are not: the blink repaints only inside idle's
        // silhouette.
        EXPECT_EQ(silhouette(open), silhouette(closed)) << s.name;
        EXPECT_NE(open, closed) << s.name;
    }
}

TEST(PersonalityPenguinsArt, ThePeekArtMeetsTheEdgesTheViewPutsItOn) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    // This is the 104 × 80 panel. The 52 × 40 art is drawn at twice its size, which is why each
    // measured pad is doubled below.
    const QRectF bounds(0, 0, 104, 80);
    for (const Species& s : species()) {
        for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
            // Only rest and sleep are checked here, not every expression.
            for (WindowPeekExpression e : {WindowPeekExpression::rest, WindowPeekExpression::sleep}) {
                const std::string& stem = s.art.peekStem(pose, e);
                const auto pads = VuziWindowPeekArt::measuredPads(PixelArt::image(stem));
                ASSERT_TRUE(pads) << stem;
                // Worked case for top: with a bottom pad of 3 art pixels, the placed rect must end
                // at 86. Its 6 transparent points then hang below the panel and the last painted
                // row meets y 80.
                const QRectF placed = VuziWindowPeekArt::placement(pose, QSizeF(52, 40), pads, bounds);
                switch (pose) {
                case WindowPeekPose::top:
                    EXPECT_GT(pads->bottom, 0) << stem;
                    EXPECT_DOUBLE_EQ(placed.bottom() - 2 * pads->bottom, 80) << stem;
                    break;
                // A side peek must have its first painted column at x 0, so the placed rect starts
                // 2 × the left pad to the left of the panel.
                case WindowPeekPose::side: EXPECT_DOUBLE_EQ(placed.left() + 2 * pads->left, 0) << stem; break;
                default:
                    // Bottom and bottomHang hang from the top edge. They need a transparent top
                    // margin, which the placement pushes above y 0.
                    EXPECT_GT(pads->top, 0) << stem;
                    EXPECT_DOUBLE_EQ(placed.top() + 2 * pads->top, 0) << stem;
                    break;
                }
            }
        }
    }
}

TEST(PersonalityPenguinsArt, ThreeLooksOfTheirOwnWithoutThePlaceholdersColours) {
    useShippedBundle();
    std::vector<std::set<QRgb>> palettes;
    for (const Species& s : species()) {
        const std::set<QRgb> art = artColours(everyStem(s));
        // colour.rgb() is masked to its low 24 bits, so only red, green and blue take part in the
        // lookup.
        for (const QColor& colour : s.placeholder) EXPECT_FALSE(art.contains(colour.rgb() & 0xffffff)) << s.name << std::hex << colour.rgb();
        // Each species must use at least 16 distinct colours across all of its frames.
        EXPECT_GE(art.size(), 16u);
        // Only each species' idle frame, named by the species followed by "-idle", feeds the
        // comparison between species below.
        palettes.push_back(artColours({std::string(s.name) + "-idle"}));
    }
    // The idle frames share hardly a colour: each penguin has its own back, belly and trim.
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        for (std::size_t j = i + 1; j < palettes.size(); ++j) {
            std::size_t shared = 0;
            for (QRgb colour : palettes[i]) shared += palettes[j].contains(colour);
            // For any pair of species, at most one colour may appear in both idle frames.
            EXPECT_LE(shared, 1u) << i << " / " << j;
        }
    }
}

}  // namespace
}  // namespace glimmets
