/*
 * Pins the Zuvudo guide's user-facing copy and identity to exact values. The first test compares
 * each guide string and both tip lists character for character. It then walks every guide step
 * through ZuvudoTipCopy::guideText and expects a shared constant, a literal prompt, or no text at
 * all. The second test checks that each species id named by ZuvudoGlimmetGuideIdentity resolves in
 * GlimmetSpeciesCatalog to the same display name and category. It also checks that this category
 * exists in the catalogue under the expected display name.
 */
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Characters/Zuvudo/ZuvudoTipCopy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Byte for byte, with the dashes and the arrow spelled out as UTF-8.
TEST(ZuvudoTipCopy, TextsAreExactAndEachStepHasItsPrompt) {
    EXPECT_EQ(ZuvudoTipCopy::guideWelcome,
              "Thank you for downloading Desktop Glimmets! I'm Zuvudo \xE2\x80\x94 let me show you around.");
    EXPECT_EQ(ZuvudoTipCopy::guideContextMenu, "Nice throw! Right-click me \xE2\x80\x94 Glimmets have extra actions.");
    EXPECT_EQ(ZuvudoTipCopy::guideBobblehead,
              "Bobbleheads are springy desk toys! Right-click me \xE2\x86\x92 Spawn Zuvudo Bobblehead to try one.");
    EXPECT_EQ(ZuvudoTipCopy::guideWindowPeek,
              "Turn on Window peek in Settings. Drag me to a window's edge, or right-click me and choose Attach.");
    EXPECT_EQ(ZuvudoTipCopy::guideFinish,
              "You're ready! Open DG in the menu bar anytime for your Collection and Settings.");
    EXPECT_EQ(ZuvudoTipCopy::guideCollection, "Your Glimmets live in the Collection. Open DG in the menu bar.");
    EXPECT_EQ(ZuvudoTipCopy::guideSettings, "Settings is there too. Activity can be Quiet, Normal, or Playful.");

    // Copying into vectors gives EXPECT_EQ one comparable type on both sides, so a failure prints
    // both lists; order and count both matter.
    const std::vector<std::string_view> starter(ZuvudoTipCopy::starterTips.begin(), ZuvudoTipCopy::starterTips.end());
    EXPECT_EQ(starter, (std::vector<std::string_view>{"Bark**", "Pick me up!", "Toss me!", "Throw my bone!"}));
    const std::vector<std::string_view> companion(ZuvudoTipCopy::companionTips.begin(),
                                                  ZuvudoTipCopy::companionTips.end());
    EXPECT_EQ(companion, (std::vector<std::string_view>{"Bark**", "Woof!"}));

    // Every step appears once. The completed step maps to nullopt, so guideText must return an
    // empty optional there, not an empty string.
    const std::vector<std::pair<ZuvudoGuideStep, std::optional<std::string_view>>> prompts{
        {ZuvudoGuideStep::welcome, ZuvudoTipCopy::guideWelcome},
        {ZuvudoGuideStep::pickUp, "First, try picking me up!"},
        {ZuvudoGuideStep::toss, "Great! Now toss me!"},
        {ZuvudoGuideStep::contextMenu, ZuvudoTipCopy::guideContextMenu},
        {ZuvudoGuideStep::bone, "Choose Spawn Bone, then throw it!"},
        {ZuvudoGuideStep::fetching, "I'll get it!"},
        {ZuvudoGuideStep::windowPeek, ZuvudoTipCopy::guideWindowPeek},
        {ZuvudoGuideStep::finish, ZuvudoTipCopy::guideFinish},
        {ZuvudoGuideStep::completed, std::nullopt},
    };
    for (const auto& [step, text] : prompts) {
        // Labels any failure with the step's raw value so the failing row can be told apart.
        SCOPED_TRACE(ZuvudoGuideSteps::rawValue(step));
        EXPECT_EQ(ZuvudoTipCopy::guideText(step), text);
    }
}

TEST(ZuvudoGlimmetGuideIdentity, AgreesWithTheCatalogue) {
    const std::vector<std::pair<std::string_view, std::string_view>> species{
        {ZuvudoGlimmetGuideIdentity::zuvudoSpeciesID, ZuvudoGlimmetGuideIdentity::zuvudoDisplayName},
        {ZuvudoGlimmetGuideIdentity::boneSpeciesID, ZuvudoGlimmetGuideIdentity::boneDisplayName},
        {ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadSpeciesID, ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadDisplayName},
    };
    for (const auto& [id, name] : species) {
        SCOPED_TRACE(std::string(id));
        const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(id);
        // ASSERT leaves the whole test, not just this iteration, because the next line
        // dereferences the listing.
        ASSERT_NE(listing, nullptr);
        EXPECT_EQ(listing->displayName, name);
        EXPECT_EQ(listing->categoryId, ZuvudoGlimmetGuideIdentity::categoryID);
    }
    // The guide uses one identifier for both its catalogue category and its pack.
    EXPECT_EQ(ZuvudoGlimmetGuideIdentity::categoryID, ZuvudoGlimmetGuideIdentity::packID);
    const auto& categories = GlimmetSpeciesCatalog::categories();
    // Searches the full category list; the ASSERT_NE below stops the test before end() could be
    // dereferenced.
    const auto category = std::find_if(categories.begin(), categories.end(), [](const GlimmetSpeciesCategory& c) {
        return c.id == ZuvudoGlimmetGuideIdentity::categoryID;
    });
    ASSERT_NE(category, categories.end());
    EXPECT_EQ(category->displayName, ZuvudoGlimmetGuideIdentity::categoryDisplayName);
}

}  // namespace
