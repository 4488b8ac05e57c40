/*
 * Checks the table of bobblehead definitions against one expected row per toy: species id, display
 * name, resource pack, folder, the stems of every layer and expression, the authored seat and the
 * moving part. It also checks resource paths, the ordered stem lists, the sublists and the
 * case-sensitive lookup by id. Further cases cover which pointer role each hit target gets, which
 * pose a part is drawn with, and the builders for families that follow one pattern. The last cases
 * confirm that the identity constants agree with their definitions. Each named accessor returns
 * the same object that the full list holds.
 */
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/BrainwickBobbleheadIdentity.h"
#include "Characters/Bobbleheads/HulaLaniIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace glimmets {
namespace {

using D = BobbleheadDefinition;
using Stems = std::vector<std::string>;

// Seat kinds used by the expected rows; seatOf turns each into the BobbleheadSeat values that
// authoredSeat() must return.
enum class Seat { rest, craft, ame, bragg, hula };

// Expected values for one toy; named points at the accessor so its result's address can be
// compared with the list entry.
struct Row {
    const D& (*named)();
    const char* speciesID;
    const char* displayName;
    const char* pack;
    const char* folder;  // kOwn: the species id
    const char* angry;   // suffix after "<prefix>-bobble-head-"
    const char* sleep;
    Seat seat;
};

// A null folder means the expected folder is the species id itself.
constexpr const char* kOwn = nullptr;

// The forty desk toys in allDesktop() order.
const Row kRows[] = {
    {&D::vodizada, "vodizada-bobblehead", "Vodizada Bobblehead", "tiny-kaiju-bobbleheads",
     "vodizada", "angry", "sleep", Seat::rest},
    {&D::vaziver, "vaziver-bobblehead", "Vaziver Bobblehead", "tiny-kaiju-bobbleheads",
     "vaziver", "angry", "sleep", Seat::rest},
    {&D::zozizaviro, "zozizaviro-bobblehead", "Zozizaviro Bobblehead", "tiny-kaiju-bobbleheads",
     "zozizaviro", "angry", "sleep", Seat::rest},
    {&D::rareduzude, "rareduzude-bobblehead", "Rareduzude Bobblehead", "tiny-kaiju-bobbleheads",
     "rareduzude", "angry", "sleep", Seat::rest},
    {&D::vuzi, "vuzi-bobblehead", "Vuzi Bobblehead", "silly-penguins", kOwn, "angry", "sleep", Seat::rest},
    {&D::zororuzez, "zororuzez-bobblehead", "Zororuzez Bobblehead", "silly-penguins",
     kOwn, "angry", "sleep", Seat::rest},
    {&D::ruzara, "ruzara-bobblehead", "Ruzara Bobblehead", "", kOwn, "angry", "sleep", Seat::rest},
    {&D::brainwick, "brainwick-bobblehead", "Brainwick Bobblehead", "", kOwn, "tongue", "blink", Seat::craft},
    {&D::zuvudo, "zuvudo-bobblehead", "Zuvudo Bobblehead", "", kOwn, "angry", "blink", Seat::craft},
    {&D::ame, "ame-bobblehead", "Vav Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::ame},
    {&D::zira, "zira-bobblehead", "Zira Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::rest},
    {&D::zireduv, "zireduv-bobblehead", "Zireduv Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::rest},
    {&D::duve, "duve-bobblehead", "Duve Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::rest},
    {&D::zadi, "zadi-bobblehead", "Zadi Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::rest},
    {&D::dizu, "dizu-bobblehead", "Dizu Bobblehead", "zuzoro-rozav", kOwn, "angry", "sleep", Seat::rest},
    {&D::shieldy, "shieldy-bobblehead", "Shieldy Bobblehead", "sandal-slashers", kOwn, "angry", "sleep", Seat::rest},
    {&D::axius, "axius-bobblehead", "Axius Bobblehead", "sandal-slashers", kOwn, "angry", "sleep", Seat::rest},
    {&D::bragg, "bragg-bobblehead", "Bragg Bobblehead", "barbarians", kOwn, "angry", "sleep", Seat::bragg},
    {&D::veveru, "veveru-bobblehead", "VevEru Bobblehead", "silly-penguins", kOwn, "angry", "sleep", Seat::rest},
    {&D::zeviriz, "zeviriz-bobblehead", "Zeviriz Bobblehead", "silly-penguins", kOwn, "angry", "sleep", Seat::rest},
    {&D::ruriro, "ruriro-bobblehead", "Ruriro Bobblehead", "silly-penguins", kOwn, "angry", "sleep", Seat::rest},
    {&D::viraze, "viraze-bobblehead", "Viraze Bobblehead", "silly-penguins", kOwn, "angry", "sleep", Seat::rest},
    {&D::hulaLani, "hula-lani-bobblehead", "Hula Lani Bobblehead", "", kOwn, "blink", "sleep", Seat::hula},
    {&D::existentialDreadCoffeeDrinker, "existential-dread-coffee-drinker", "Existential Dread Coffee Drinker",
     "vuv-glimmets", kOwn, "angry", "sleep", Seat::rest},
    {&D::vizud, "vizud-bobblehead", "Vizud Bobblehead", "off-duty-3", kOwn, "angry", "blink", Seat::rest},
    {&D::zavo, "zavo-bobblehead", "Zavo Bobblehead", "off-duty-3", kOwn, "angry", "blink", Seat::rest},
    {&D::vozeruzo, "vozeruzo-bobblehead", "Vozeruzo Bobblehead", "off-duty-3", kOwn, "angry", "blink", Seat::rest},
    {&D::biscuitBobblehead, "biscuit-bobblehead", "Biscuit Bobblehead", "silly-billies",
     kOwn, "suspicious", "blink", Seat::craft},
    {&D::earlBobblehead, "earl-bobblehead", "Earl Bobblehead", "silly-billies",
     kOwn, "suspicious", "blink", Seat::craft},
    {&D::nibblesBobblehead, "nibbles-bobblehead", "Nibbles Bobblehead", "silly-billies",
     kOwn, "suspicious", "blink", Seat::craft},
    {&D::plonkBobblehead, "plonk-bobblehead", "Plonk Bobblehead", "silly-billies",
     kOwn, "suspicious", "blink", Seat::craft},
    {&D::stumpsBobblehead, "stumps-bobblehead", "Stumps Bobblehead", "silly-billies",
     kOwn, "skeptical", "blink", Seat::craft},
    {&D::tippyBobblehead, "tippy-bobblehead", "Tippy Bobblehead", "silly-billies",
     kOwn, "suspicious", "blink", Seat::craft},
    {&D::rexTape, "rex-tape-bobblehead", "Rex Tape Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
    {&D::sirLudwigRed, "sir-ludwig-red-bobblehead", "Sir Ludwig Red Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
    {&D::sirLudwigBlue, "sir-ludwig-blue-bobblehead", "Sir Ludwig Blue Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
    {&D::princessDazovov, "princess-dazovov-bobblehead", "Princess Ravever Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
    {&D::captainCrayon, "captain-crayon-bobblehead", "Captain Crayon Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
    {&D::professorScribbles, "professor-scribbles-bobblehead", "Professor Scribbles Bobblehead",
     "popsicle-stick-glimmets", kOwn, "surprised", "blink", Seat::craft},
    {&D::ghostie, "ghostie-bobblehead", "Ghostie Bobblehead", "popsicle-stick-glimmets",
     kOwn, "surprised", "blink", Seat::craft},
};

// Fields run head-seat drop, head left, head-pivot drop, spring-start drop, spring left, head
// scale and body scale. The ame seat only shrinks the head, to 101/176, and rest is the default
// seat.
BobbleheadSeat seatOf(Seat seat) {
    switch (seat) {
        case Seat::rest: return BobbleheadSeat{};
        case Seat::craft: return BobbleheadSeat{1.0 / 56, 0, 0, 1.0 / 84, 0, 1, 1};
        case Seat::ame: return BobbleheadSeat{0, 0, 0, 0, 0, 101.0 / 176, 1};
        case Seat::bragg: return BobbleheadSeat{1.0 / 6, 0, 11.0 / 168, 13.0 / 168, 1.0 / 20, 1, 1};
        case Seat::hula: return BobbleheadSeat{5.0 / 42, 0, 0, 0, 0, 1, 1};
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

TEST(BobbleheadDefinition, TheFortyDefinitions) {
    // Rows and definitions are matched by position, so the table must follow allDesktop() order
    // exactly.
    const auto& all = D::allDesktop();
    ASSERT_EQ(all.size(), std::size(kRows));
    std::set<std::string> ids;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = kRows[i];
        const D& d = all[i];
        // Removing the 11 characters of "-bobblehead" turns "vodizada-bobblehead" into the stem
        // prefix "vodizada".
        const std::string id = row.speciesID;
        // The stem prefix is the id without its suffix; one toy's stems are named after a shorter slug.
        const std::string p =
            id == "existential-dread-coffee-drinker" ? "existential-dread" : id.substr(0, id.size() - 11);
        SCOPED_TRACE(row.speciesID);
        // Equal addresses show that the named accessor and the list share one object.
        EXPECT_EQ(&row.named(), &d);
        // insert reports false for a repeated id, so duplicate species ids fail here.
        EXPECT_TRUE(ids.insert(d.speciesID).second);
        EXPECT_EQ(d.speciesID, row.speciesID);
        EXPECT_EQ(d.id(), d.speciesID);
        EXPECT_EQ(d.displayName, row.displayName);
        EXPECT_EQ(d.resourcePackID, row.pack);
        // The folder defaults to the species id unless the row names one, as the tiny kaiju rows
        // do.
        EXPECT_EQ(d.resourceFolderName, row.folder ? row.folder : row.speciesID);
        EXPECT_EQ(d.bodyBaseStem, p + "-bobble-body-base");
        EXPECT_EQ(d.shadowStem, p + "-bobble-shadow");
        EXPECT_EQ(d.headNeutralStem, p + "-bobble-head-neutral");
        EXPECT_EQ(d.headSurprisedStem, p + "-bobble-head-surprised");
        EXPECT_EQ(d.headAngryStem, p + "-bobble-head-" + row.angry);
        // Brainwick's dizzy stem reuses its surprised head.
        EXPECT_EQ(d.headDizzyStem, p + (p == "brainwick" ? "-bobble-head-surprised" : "-bobble-head-dizzy"));
        EXPECT_EQ(d.headSleepStem, p + "-bobble-head-" + row.sleep);
        // The coffee drinker's icon keeps its full id before "-bobblehead", unlike its other
        // stems.
        EXPECT_EQ(d.collectionIconStem,
                  (p == "existential-dread" ? id + "-bobblehead" : p + "-bobblehead") + "-collection-icon");
        EXPECT_EQ(d.authoredSeat(), seatOf(row.seat));
        // Every definition exposes five expression head stems.
        EXPECT_EQ(d.expressionHeadStems().size(), 5u);

        // Hula Lani is the one row whose skirt moves instead of its head. It has no spring, needs
        // the skirt layer and lets its head carry the toy. Its travel is scaled by 0.35, and it
        // alone has a skirt stem, pivot and hit region.
        const bool hula = row.seat == Seat::hula;
        EXPECT_EQ(d.springStem, hula ? std::nullopt : std::optional<std::string>("bobble-spring"));
        // Required layers are the body base, the neutral head and then the spring or, for Hula
        // Lani, the skirt.
        const Stems required{d.bodyBaseStem, d.headNeutralStem, hula ? "hula-lani-bobble-skirt" : "bobble-spring"};
        EXPECT_EQ(d.requiredLayerStems(), required);
        EXPECT_EQ(d.movingPart, hula ? BobbleheadMovingPart::skirt : BobbleheadMovingPart::head);
        EXPECT_EQ(d.headCarriesTheToy, hula);
        EXPECT_EQ(d.movingPartTravelScale, hula ? 0.35 : 1);
        EXPECT_EQ(d.skirtStem.has_value(), hula);
        EXPECT_EQ(d.skirtPivotFromImageTop.has_value(), hula);
        EXPECT_EQ(d.skirtHitRegion.has_value(), hula);
    }
    EXPECT_EQ(all.front().speciesID, "vodizada-bobblehead");
    EXPECT_EQ(all.back().speciesID, "ghostie-bobblehead");
}

TEST(BobbleheadDefinition, PathsAndStemLists) {
    // A path is the pack and folder joined by a slash, or the folder alone when the pack is empty.
    EXPECT_EQ(D::vodizada().resourceRelativePath(), "tiny-kaiju-bobbleheads/vodizada");
    EXPECT_EQ(D::vuzi().resourceRelativePath(), "silly-penguins/vuzi-bobblehead");
    EXPECT_EQ(D::ruzara().resourceRelativePath(), "ruzara-bobblehead");
    EXPECT_EQ(D::existentialDreadCoffeeDrinker().resourceRelativePath(),
              "vuv-glimmets/existential-dread-coffee-drinker");

    // A stem serving two expressions is listed twice.
    EXPECT_EQ(D::brainwick().allAssetStems(),
              (Stems{"brainwick-bobble-body-base", "bobble-spring", "brainwick-bobble-head-neutral",
                     "brainwick-bobble-head-surprised", "brainwick-bobble-head-tongue",
                     "brainwick-bobble-head-surprised", "brainwick-bobble-head-blink", "brainwick-bobble-shadow",
                     "brainwick-bobblehead-collection-icon"}));
    // Stems run body base, spring, the five heads, shadow and collection icon. Rex tape's angry
    // head is its surprised art, so that stem appears twice among nine.
    const Stems rexTape = D::rexTape().allAssetStems();
    EXPECT_EQ(rexTape.size(), 9u);
    EXPECT_EQ(std::count(rexTape.begin(), rexTape.end(), "rex-tape-bobble-head-surprised"), 2);
    // Without a spring, Hula Lani's list still has nine entries, with the skirt appended last.
    EXPECT_EQ(D::hulaLani().allAssetStems(),
              (Stems{"hula-lani-bobble-body-base", "hula-lani-bobble-head-neutral", "hula-lani-bobble-head-surprised",
                     "hula-lani-bobble-head-blink", "hula-lani-bobble-head-dizzy", "hula-lani-bobble-head-sleep",
                     "hula-lani-bobble-shadow", "hula-lani-bobblehead-collection-icon", "hula-lani-bobble-skirt"}));
}

TEST(BobbleheadDefinition, ListsAndLookups) {
    // Four tiny kaiju, starting with vodizada and ending with rareduzude.
    ASSERT_EQ(D::allTinyKaiju().size(), 4u);
    EXPECT_EQ(D::allTinyKaiju()[0], D::vodizada());
    EXPECT_EQ(D::allTinyKaiju()[3], D::rareduzude());
    // The first-school project lists the seven popsicle-stick toys in table order.
    const Stems firstSchool{"rex-tape-bobblehead", "sir-ludwig-red-bobblehead", "sir-ludwig-blue-bobblehead",
                            "princess-dazovov-bobblehead", "captain-crayon-bobblehead",
                            "professor-scribbles-bobblehead", "ghostie-bobblehead"};
    Stems ids;
    for (const auto& d : D::firstSchoolProject()) ids.push_back(d.speciesID);
    EXPECT_EQ(ids, firstSchool);

    // The lookup returns a pointer into allTinyKaiju(), not to a separate copy.
    EXPECT_EQ(D::tinyKaiju("vaziver-bobblehead"), &D::allTinyKaiju()[1]);
    EXPECT_EQ(*D::tinyKaiju("vaziver-bobblehead"), D::vaziver());
    // Matching is exact and case-sensitive; ids outside the tiny kaiju, the empty string and a
    // bare prefix all return null.
    for (const char* miss : {"ruzara-bobblehead", "Vaziver-Bobblehead", "VAZIVER-BOBBLEHEAD", "", "vaziver"}) {
        EXPECT_EQ(D::tinyKaiju(miss), nullptr) << miss;
    }
}

TEST(BobbleheadDefinition, PointerRolesAndDrawPoses) {
    using T = BobbleheadHitTarget;
    using R = BobbleheadPointerRole;
    struct Case {
        const D& definition;
        T target;
        std::optional<R> role;
    };
    // For vodizada a head press drives the expression and a body press carries the toy. Hula
    // Lani's head and body both carry, and its skirt drives the expression. No target, or a skirt
    // on a toy without one, yields no role.
    const Case cases[] = {
        {D::hulaLani(), T::head, R::carry},       {D::hulaLani(), T::body, R::carry},
        {D::hulaLani(), T::skirt, R::expression}, {D::hulaLani(), T::none, std::nullopt},
        {D::vodizada(), T::head, R::expression},  {D::vodizada(), T::body, R::carry},
        {D::vodizada(), T::skirt, std::nullopt},  {D::vodizada(), T::none, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.definition.pointerRole(c.target), c.role)
            << c.definition.speciesID << " target " << static_cast<int>(c.target);
    }

    // A live pose with an offset, an angle, awake and head held, so it differs from the resting
    // pose in every field.
    const BobbleheadPose live{DesktopPoint{4, -2}, 0.3, false, BobbleheadInteractionState::headHeld};
    // Only the definition's moving part gets the live pose; the other part is drawn resting.
    EXPECT_EQ(D::vodizada().drawPose(BobbleheadMovingPart::head, live), live);
    EXPECT_EQ(D::vodizada().drawPose(BobbleheadMovingPart::skirt, live), BobbleheadPose::resting());
    EXPECT_EQ(D::hulaLani().drawPose(BobbleheadMovingPart::skirt, live), live);
    EXPECT_EQ(D::hulaLani().drawPose(BobbleheadMovingPart::head, live), BobbleheadPose::resting());
    const BobbleheadPose rest = BobbleheadPose::resting();
    EXPECT_EQ(rest.offset, (DesktopPoint{0, 0}));
    EXPECT_EQ(rest.angle, 0);
    // The resting pose counts as asleep.
    EXPECT_TRUE(rest.isAsleep);
    EXPECT_EQ(rest.interactionState, BobbleheadInteractionState::free);
}

TEST(BobbleheadDefinition, BuiltFamiliesAndNamedConstants) {
    // The builder forms the display name "Stumps Bobblehead" from "stumps" and the angry stem from
    // the given suffix, matching the stored definition.
    const D stumps = D::sillyBilly("stumps", "skeptical");
    EXPECT_EQ(stumps.displayName, "Stumps Bobblehead");
    EXPECT_EQ(stumps.headAngryStem, "stumps-bobble-head-skeptical");
    EXPECT_EQ(stumps, D::stumpsBobblehead());
    // The first-school builder takes its display name as given.
    EXPECT_EQ(D::firstSchool("ghostie", "Ghostie Bobblehead"), D::ghostie());

    // Each pair of id and display-name constants must match the definition its accessor returns.
    const std::pair<std::pair<std::string_view, std::string_view>, const D& (*)()> named[] = {
        {{D::biscuitBobbleheadSpeciesID, D::biscuitBobbleheadDisplayName}, &D::biscuitBobblehead},
        {{D::earlBobbleheadSpeciesID, D::earlBobbleheadDisplayName}, &D::earlBobblehead},
        {{D::nibblesBobbleheadSpeciesID, D::nibblesBobbleheadDisplayName}, &D::nibblesBobblehead},
        {{D::plonkBobbleheadSpeciesID, D::plonkBobbleheadDisplayName}, &D::plonkBobblehead},
        {{D::stumpsBobbleheadSpeciesID, D::stumpsBobbleheadDisplayName}, &D::stumpsBobblehead},
        {{D::tippyBobbleheadSpeciesID, D::tippyBobbleheadDisplayName}, &D::tippyBobblehead},
        {{D::sirLudwigRedBobbleheadSpeciesID, D::sirLudwigRedBobbleheadDisplayName}, &D::sirLudwigRed},
        {{D::rexTapeBobbleheadSpeciesID, D::rexTapeBobbleheadDisplayName}, &D::rexTape},
        {{D::sirLudwigBlueBobbleheadSpeciesID, D::sirLudwigBlueBobbleheadDisplayName}, &D::sirLudwigBlue},
        {{D::princessDazovovBobbleheadSpeciesID, D::princessDazovovBobbleheadDisplayName}, &D::princessDazovov},
        {{D::captainCrayonBobbleheadSpeciesID, D::captainCrayonBobbleheadDisplayName}, &D::captainCrayon},
        {{D::professorScribblesBobbleheadSpeciesID, D::professorScribblesBobbleheadDisplayName},
         &D::professorScribbles},
        {{D::ghostieBobbleheadSpeciesID, D::ghostieBobbleheadDisplayName}, &D::ghostie},
    };
    for (const auto& [constants, definition] : named) {
        EXPECT_EQ(constants.first, definition().speciesID);
        EXPECT_EQ(constants.second, definition().displayName);
    }
}

TEST(BobbleheadDefinition, IdentitiesFeedTheirDefinitions) {
    // The Brainwick identity's id, name and folder are the ones its definition carries.
    EXPECT_EQ(BrainwickBobbleheadIdentity::speciesID, D::brainwick().speciesID);
    EXPECT_EQ(BrainwickBobbleheadIdentity::displayName, D::brainwick().displayName);
    EXPECT_EQ(BrainwickBobbleheadIdentity::resourceFolderName, D::brainwick().resourceFolderName);

    const D& hula = D::hulaLani();
    EXPECT_EQ(HulaLaniIdentity::speciesID, hula.speciesID);
    // Hula Lani's blink head fills the angry slot of its definition.
    EXPECT_EQ(HulaLaniIdentity::headBlinkStem, hula.headAngryStem);
    EXPECT_EQ(HulaLaniIdentity::headSleepStem, hula.headSleepStem);
    EXPECT_EQ(HulaLaniIdentity::skirtStem, hula.skirtStem);
    // The skirt pivot and hit region are fractions of the image; 335/944 ≈ 0.354873 and 73/456 ≈
    // 0.160088.
    EXPECT_EQ(hula.skirtPivotFromImageTop, (DesktopPoint{61.0 / 120, 39.0 / 56}));
    EXPECT_EQ(hula.skirtHitRegion, (BobbleheadNormalizedRect{335.0 / 944, 55.0 / 912, 271.0 / 944, 73.0 / 456}));
    EXPECT_NEAR(hula.skirtHitRegion->x, 0.354873, 1e-6);
    EXPECT_NEAR(hula.skirtHitRegion->height, 0.160088, 1e-6);
    // The travel scale equals the identity's skirt pull scale.
    EXPECT_EQ(hula.movingPartTravelScale, HulaLaniIdentity::skirtPullScale);

    // On the 236 × 228 design rect the pivot lands at (119, 48.25). Doubling the rect to 472 × 456
    // at (10, 20) gives (10 + 2 × 119, 20 + 2 × 48.25) = (248, 116.5), so the pivot scales with
    // size and follows the origin.
    const DesktopPoint design = HulaLaniIdentity::skirtPivot(DesktopRect{0, 0, 236, 228});
    EXPECT_DOUBLE_EQ(design.x, 119);
    EXPECT_DOUBLE_EQ(design.y, 48.25);
    const DesktopPoint doubled = HulaLaniIdentity::skirtPivot(DesktopRect{10, 20, 472, 456});
    EXPECT_DOUBLE_EQ(doubled.x, 248);
    EXPECT_DOUBLE_EQ(doubled.y, 116.5);
}

}  // namespace
}  // namespace glimmets
