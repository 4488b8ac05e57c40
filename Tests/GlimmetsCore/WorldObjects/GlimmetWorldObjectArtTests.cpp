/*
 * Checks the art lookup for world objects. For each kind, and for each variant that changes the
 * result, it checks the sprite stem, the drawing rule and the fallback drawing the kind stands in
 * with. It also checks the one-point horizontal shake applied to the coffee mug. The table must
 * cover every kind, so adding a kind without art data fails here.
 */
#include "WorldObjects/GlimmetWorldObjectArt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::GlimmetWorldObjectArt;

namespace {
using K = GlimmetWorldObjectKind;
using F = FallbackDrawing;
using Bottle = NeonGauntletBeerBottleVariant;
}  // namespace

// A variant with no sprite of its own maps back to the base stem: little fish 2, beer bottle 9 and
// police baton 2 all do, while trash bin variants 3 and 4 each have a stem of their own.
TEST(GlimmetWorldObjectArt, StemRuleAndStandInOfEveryKind) {
    // One row holds a kind, a variant and the three results expected for that pair.
    struct Row {
        K kind;
        int variant;
        std::string stem;
        DrawingRule rule;
        Fallback fallback;
    };
    // Fallbacks may cross kinds: the mouse uses the mug's drawing, the Esc key and the stapler the
    // pencil's, the baton and the bin the bottle's, and the hay bale the pebble's. Only the mug
    // and the hay bale have a drawing rule other than fitted.
    const std::vector<Row> table = {
        {K::puddle, 0, "zuzoro-rozav-puddle", DrawingRule::fitted, {F::puddle}},
        {K::icePatch, 0, "silly-penguins-ice-patch", DrawingRule::fitted, {F::icePatch}},
        {K::littleFish, 0, "silly-penguins-little-fish", DrawingRule::fitted, {F::littleFish}},
        {K::littleFish, 1, "silly-penguins-little-fish-twitch", DrawingRule::fitted, {F::littleFish}},
        {K::littleFish, 2, "silly-penguins-little-fish", DrawingRule::fitted, {F::littleFish}},
        {K::pebble, 0, "silly-penguins-pebble", DrawingRule::fitted, {F::pebble}},
        {K::snowball, 0, "silly-penguins-snowball", DrawingRule::fitted, {F::snowball}},
        {K::snowbank, 0, "silly-penguins-snowbank", DrawingRule::fitted, {F::snowbank}},
        {K::iglooArch, 0, "silly-penguins-igloo-arch", DrawingRule::fitted, {F::iglooArch}},
        {K::fishBucket, 0, "silly-penguins-fish-bucket", DrawingRule::fitted, {F::fishBucket}},
        {K::iceBlock, 0, "silly-penguins-ice-block", DrawingRule::fitted, {F::iceBlock}},
        {K::leaf, 0, "zuzoro-rozav-leaf", DrawingRule::fitted, {F::leaf}},
        {K::food, 0, "zira-food-onigiri", DrawingRule::fitted, {F::food}},
        {K::tea, 0, "dizu-tea-bowl", DrawingRule::fitted, {F::tea}},
        {K::gyoza, 0, "zadi-gyoza", DrawingRule::fitted, {F::gyoza}},
        {K::paperSlip, 0, "zireduv-paper-slip", DrawingRule::fitted, {F::paperSlip}},
        {K::clueNote, 0, "duvived-clue-note", DrawingRule::fitted, {F::clueNote}},
        {K::digSite, 0, "didida-dig-site", DrawingRule::fitted, {F::digSite}},
        {K::coffeeMug, 2, "vodizada-coffee-mug", DrawingRule::coffeeMug, {F::coffeeMug}},
        // The mouse stands in as the mug; the Esc key and the stapler as the pencil.
        {K::computerMouse, 0, "rareduzude-plush-mouse", DrawingRule::fitted, {F::coffeeMug}},
        {K::pencil, 0, "vaziver-pencil", DrawingRule::fitted, {F::pencil}},
        {K::escKey, 0, "zozizaviro-esc-key", DrawingRule::fitted, {F::pencil}},
        {K::stapler, 0, "zozizaviro-desk-stapler", DrawingRule::fitted, {F::pencil}},
        {K::dovevaProp, 6, "doveva-glasses", DrawingRule::fitted, {F::dovevaProp}},
        {K::dovevaProp, 8, "doveva-open-book", DrawingRule::fitted, {F::dovevaProp}},
        {K::doreduProp, 8, "doredu-oversized-package-prop", DrawingRule::fitted, {F::doreduProp}},
        {K::doreduProp, 12, "doredu-mailbox", DrawingRule::fitted, {F::doreduProp}},
        {K::vidazProp, 17, "vidaz-washer", DrawingRule::fitted, {F::vidazProp}},
        {K::vidazProp, 40, "vidaz-toolbox-closed", DrawingRule::fitted, {F::vidazProp}},
        {K::beerBottle, 0, "beer-bottle-ground", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        {K::beerBottle, 1, "beer-bottle-flying", DrawingRule::fitted, {F::bottle, Bottle::flying}},
        {K::beerBottle, 2, "beer-bottle-impact", DrawingRule::fitted, {F::bottle, Bottle::impact}},
        {K::beerBottle, 3, "beer-bottle-debris", DrawingRule::fitted, {F::bottle, Bottle::debris}},
        {K::beerBottle, 9, "beer-bottle-ground", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        // The baton stands in as bottle debris when dropped, the bin always as the lying bottle.
        {K::policeBaton, 0, "police-baton-ground", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        {K::policeBaton, 1, "police-baton-dropped", DrawingRule::fitted, {F::bottle, Bottle::debris}},
        {K::policeBaton, 2, "police-baton-ground", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        {K::trashBin, 3, "trash-bin-bounce", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        {K::trashBin, 4, "trash-bin-idle", DrawingRule::fitted, {F::bottle, Bottle::ground}},
        {K::hayBale, 0, "sb-hay-bale", DrawingRule::hayBale, {F::pebble}},
    };
    // Collects each kind the table covers, so a kind added without a row fails the count below.
    std::set<K> seen;
    for (const Row& row : table) {
        // Failures are labelled with the kind's raw value and the variant.
        SCOPED_TRACE(std::string(rawValue(row.kind)) + " variant " + std::to_string(row.variant));
        EXPECT_EQ(spriteStem(row.kind, row.variant), row.stem);
        // The drawing rule depends on the kind alone, so it is checked without the variant.
        EXPECT_EQ(drawingRule(row.kind), row.rule);
        EXPECT_EQ(fallback(row.kind, row.variant), row.fallback);
        seen.insert(row.kind);
    }
    // Comparing against allCases rather than a literal count keeps the check valid as kinds are
    // added.
    EXPECT_EQ(seen.size(), GlimmetWorldObjectKinds::allCases.size()) << "every kind is in the table";
}

// Variant 1 shifts the mug one point left and variant 2 one point right; any other value,
// including 0, 3 and -1, leaves it in place. Variants 1 and 2 are the values mugMayhemVariant
// gives on the shaking frames.
TEST(GlimmetWorldObjectArt, TheMugShakesOnePointPerVariant) {
    EXPECT_EQ(coffeeMugShake(0), 0);
    EXPECT_EQ(coffeeMugShake(1), -1);
    EXPECT_EQ(coffeeMugShake(2), 1);
    EXPECT_EQ(coffeeMugShake(3), 0);
    EXPECT_EQ(coffeeMugShake(-1), 0);
}
