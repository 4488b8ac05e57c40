// Marmalade's shipped sprites: every frame and picture her renderer can ask for, and her icon, ship and
// survive the loader, each written at its family's canvas (sitting family 585 × 559, walk 287 × 243); the
// walk looks right and the sitting family left, as her view expects, and every pose but the thrown one
// stands on the bottom row; the personality poses and the held and thrown pictures have silhouettes of
// their own; no pixel has one of the placeholder's colours.

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Characters/PetsMarmalade/PetRenderers.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glimmets {
namespace {

using namespace arttest;

bool isWalkFrame(const std::string& stem) {
    const auto& walk = PetAnimationClips::walkFrameIDs();
    return std::find(walk.begin(), walk.end(), stem) != walk.end();
}

// The mean column of the pink of her nose and inner ears, as a share of the width: where her head is.
double faceAt(const QImage& image) {
    const QRgb pink = qRgb(0xe8, 0x8a, 0x96);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == pink) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1 : sum / count / image.width();
}

TEST(PetsMarmaladeArt, EveryPictureShipsIntactOnItsFamilysCanvasFacingAsTheViewExpects) {
    useShippedBundle();
    for (const std::string& stem : PixelArtPetAnimatedRenderer::allStems()) {
        SCOPED_TRACE(stem);
        expectDecodesIntact(stem);
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), isWalkFrame(stem) ? QSize(287, 243) : QSize(585, 559));
        if (stem != "pets-marmalade-flying") {
            EXPECT_EQ(paintedBox(image).bottom(), image.height() - 1) << "feet on the bottom row";
        }
        if (stem.find("-walk-") != std::string::npos) {
            EXPECT_GT(faceAt(image), 0.6) << "walk art faces right";
        } else if (stem.find("-grabbed") == std::string::npos) {
            EXPECT_GE(faceAt(image), 0);
            EXPECT_LT(faceAt(image), 0.45) << "sitting art faces left";
        }
    }
    expectDecodesIntact("pets-marmalade-collection-icon");
    EXPECT_EQ(fileImage("pets-marmalade-collection-icon").size(), QSize(40, 40));
}

TEST(PetsMarmaladeArt, PosesHaveTheirOwnSilhouettesInNoneOfThePlaceholdersColours) {
    useShippedBundle();
    std::vector<std::string> poses = PetAnimationClips::personalityFrameIDs();
    poses.insert(poses.end(), {"pets-marmalade-idle-00", "pets-marmalade-land-01", "pets-marmalade-grabbed",
                               "pets-marmalade-flying"});
    for (std::size_t i = 0; i < poses.size(); ++i) {
        for (std::size_t j = i + 1; j < poses.size(); ++j) {
            EXPECT_NE(silhouette(fileImage(poses[i])), silhouette(fileImage(poses[j]))) << poses[i] << " " << poses[j];
        }
    }
    // The walk moves its legs: no two frames alike.
    const auto& walk = PetAnimationClips::walkFrameIDs();
    for (std::size_t i = 1; i < walk.size(); ++i) EXPECT_NE(fileImage(walk[i]), fileImage(walk[i - 1])) << walk[i];
    const std::set<QRgb> art = artColours(PixelArtPetAnimatedRenderer::allStems());
    for (QColor placeholder : {PlaceholderPetRenderer::orange(), PlaceholderPetRenderer::stripe(),
                               PlaceholderPetRenderer::cream(), PlaceholderPetRenderer::pink()}) {
        EXPECT_FALSE(art.contains(placeholder.rgb() & 0xffffff)) << placeholder.name().toStdString();
    }
}

}  // namespace
}  // namespace glimmets
