/*
 * Builds the forty desktop bobblehead definitions and the group and single accessors over them.
 * Each kRows entry pairs with the catalogue row at the same position in
 * GlimmetDeskToyBobbleheads::all. layers picks the stems through standard and the Variant tweaks.
 * make then overwrites the id, name, pack and folder from the catalogue, so those come from the
 * catalogue row. allDesktop builds the list once, on first use, in a function-local static. The
 * subsets and the named accessors index into it through Index, so kRows, Index and the catalogue
 * must keep the same order.
 */
#include "BobbleheadDefinition.h"

#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "HulaLaniIdentity.h"
#include "Rendering/SpriteStemNaming.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace glimmets {

namespace {

// Used by every toy built through standard; hula lani removes it.
constexpr std::string_view kSharedSpringStem = "bobble-spring";

std::string stem(std::string_view prefix, std::string_view suffix) { return stemWithSuffix(prefix, suffix); }

// Every layer named by the common rule from the stem prefix; the art folder is the species id.
BobbleheadDefinition standard(std::string_view prefix, std::string_view displayName, std::string_view pack) {
    // For rows built through allDesktop, make replaces the id, name, pack and folder set here with
    // the catalogue's. Only the stems, seat values and part choices from this builder remain in
    // effect.
    return BobbleheadDefinition{
        .speciesID = stem(prefix, "-bobblehead"),
        .displayName = std::string(displayName),
        .resourcePackID = std::string(pack),
        .resourceFolderName = stem(prefix, "-bobblehead"),
        .bodyBaseStem = stem(prefix, "-bobble-body-base"),
        .springStem = std::string(kSharedSpringStem),
        .shadowStem = stem(prefix, "-bobble-shadow"),
        .headNeutralStem = stem(prefix, "-bobble-head-neutral"),
        .headSurprisedStem = stem(prefix, "-bobble-head-surprised"),
        .headAngryStem = stem(prefix, "-bobble-head-angry"),
        .headDizzyStem = stem(prefix, "-bobble-head-dizzy"),
        .headSleepStem = stem(prefix, "-bobble-head-sleep"),
        .collectionIconStem = stem(prefix, "-bobblehead-collection-icon"),
        .movingPart = BobbleheadMovingPart::head,
        .skirtStem = std::nullopt,
        .skirtPivotFromImageTop = std::nullopt,
        .skirtHitRegion = std::nullopt,
        .headSeatDropFraction = 0,
        .headPivotDropFraction = 0,
        .springStartDropFraction = 0,
        .springLeftFraction = 0,
        .headScale = 1,
        .bodyScale = 1,
        .headCarriesTheToy = false,
        .movingPartTravelScale = 1,
    };
}

// The seat shared by the hand-made toys: head a little lower on a slightly lowered spring.
BobbleheadDefinition craftSeated(BobbleheadDefinition definition) {
    // Only the head seat and the spring start move; the pivot drop and spring left keep the values
    // standard gave them.
    definition.headSeatDropFraction = 1.0 / 56.0;
    definition.springStartDropFraction = 1.0 / 84.0;
    return definition;
}

BobbleheadDefinition sleepsWithBlink(BobbleheadDefinition definition, std::string_view prefix) {
    // The sleep expression uses the blink head's stem.
    definition.headSleepStem = stem(prefix, "-bobble-head-blink");
    return definition;
}

// How a row differs from the common rule.
enum class Variant : std::uint8_t {
    plain,
    blinkSleep,
    crafted,    // blink sleep and the craft seat
    // These four start from standard and are patched in layers' second switch; hulaLani,
    // sillyBilly and firstSchool have whole builders of their own.
    brainwick,
    ame,
    bragg,
    hulaLani,
    existentialDread,
    sillyBilly,
    firstSchool,
};

// How a toy's layers are named and seated; its id, name and art folder come from the catalogue row at
// the same position.
struct Row {
    // Prefix of every layer stem; for a silly billy it is also the slug its display name is made
    // from.
    std::string_view prefix;
    std::string_view scowl;  // a silly billy's own angry head
    Variant variant;
};

// All forty, in allDesktop() order.
constexpr std::array<Row, 40> kRows{{
    {"vodizada", "", Variant::plain},
    {"vaziver", "", Variant::plain},
    {"zozizaviro", "", Variant::plain},
    {"rareduzude", "", Variant::plain},
    {"vuzi", "", Variant::plain},
    {"zororuzez", "", Variant::plain},
    {"ruzara", "", Variant::plain},
    {"brainwick", "", Variant::brainwick},
    {"zuvudo", "", Variant::crafted},
    {"ame", "", Variant::ame},
    {"zira", "", Variant::plain},
    {"zireduv", "", Variant::plain},
    {"duve", "", Variant::plain},
    {"zadi", "", Variant::plain},
    {"dizu", "", Variant::plain},
    {"shieldy", "", Variant::plain},
    {"axius", "", Variant::plain},
    {"bragg", "", Variant::bragg},
    {"veveru", "", Variant::plain},
    {"zeviriz", "", Variant::plain},
    {"ruriro", "", Variant::plain},
    {"viraze", "", Variant::plain},
    {"hula-lani", "", Variant::hulaLani},
    {"existential-dread", "", Variant::existentialDread},
    {"vizud", "", Variant::blinkSleep},
    {"zavo", "", Variant::blinkSleep},
    {"vozeruzo", "", Variant::blinkSleep},
    {"biscuit", "suspicious", Variant::sillyBilly},
    {"earl", "suspicious", Variant::sillyBilly},
    {"nibbles", "suspicious", Variant::sillyBilly},
    {"plonk", "suspicious", Variant::sillyBilly},
    {"stumps", "skeptical", Variant::sillyBilly},
    {"tippy", "suspicious", Variant::sillyBilly},
    {"rex-tape", "", Variant::firstSchool},
    {"sir-ludwig-red", "", Variant::firstSchool},
    {"sir-ludwig-blue", "", Variant::firstSchool},
    {"princess-dazovov", "", Variant::firstSchool},
    {"captain-crayon", "", Variant::firstSchool},
    {"professor-scribbles", "", Variant::firstSchool},
    {"ghostie", "", Variant::firstSchool},
}};

// Starts from standard and reshapes it. There is no spring, the angry expression shows the blink
// head, the skirt is the moving part and the head carries the toy. The pack left empty here is
// filled in by make.
BobbleheadDefinition hulaLaniDefinition() {
    using namespace HulaLaniIdentity;
    auto definition = standard("hula-lani", displayName, "");
    definition.springStem = std::nullopt;
    definition.headAngryStem = std::string(headBlinkStem);
    definition.movingPart = BobbleheadMovingPart::skirt;
    definition.skirtStem = std::string(skirtStem);
    definition.skirtPivotFromImageTop = HulaLaniIdentity::skirtPivotFromImageTop;
    definition.skirtHitRegion = HulaLaniIdentity::skirtHitRegion;
    definition.headSeatDropFraction = HulaLaniIdentity::headSeatDropFraction;
    definition.headCarriesTheToy = true;
    definition.movingPartTravelScale = skirtPullScale;
    return definition;
}

BobbleheadDefinition layers(const Row& row, const GlimmetDeskToyBobbleheads::Entry& entry) {
    // The three variants with whole builders return at once; the rest start from standard and are
    // patched in the second switch.
    switch (row.variant) {
        case Variant::sillyBilly: return BobbleheadDefinition::sillyBilly(row.prefix, row.scowl);
        case Variant::firstSchool: return BobbleheadDefinition::firstSchool(row.prefix, entry.displayName);
        case Variant::hulaLani: return hulaLaniDefinition();
        default: break;
    }
    auto definition = standard(row.prefix, entry.displayName, entry.resourcePackID);
    switch (row.variant) {
        case Variant::blinkSleep: definition = sleepsWithBlink(std::move(definition), row.prefix); break;
        // crafted applies blink sleep and then the craft seat; the two touch different fields.
        case Variant::crafted: definition = craftSeated(sleepsWithBlink(std::move(definition), row.prefix)); break;
        case Variant::brainwick:
            definition = craftSeated(sleepsWithBlink(std::move(definition), row.prefix));
            // The angry head is a fixed stem, and the dizzy head reuses the surprised one.
            definition.headAngryStem = "brainwick-bobble-head-tongue";
            definition.headDizzyStem = definition.headSurprisedStem;
            break;
        // Only the head is scaled; bodyScale stays 1.
        case Variant::ame: definition.headScale = 101.0 / 176.0; break;
        case Variant::bragg:
            // Bragg differs in all four seat fractions.
            definition.headSeatDropFraction = 1.0 / 6.0;
            definition.headPivotDropFraction = 11.0 / 168.0;
            definition.springStartDropFraction = 13.0 / 168.0;
            definition.springLeftFraction = 1.0 / 20.0;
            break;
        case Variant::existentialDread:
            // The icon stem uses the longer coffee-drinker name, while every other layer keeps the
            // short prefix.
            definition.collectionIconStem = "existential-dread-coffee-drinker-bobblehead-collection-icon";
            break;
        default: break;
    }
    return definition;
}

BobbleheadDefinition make(const Row& row, const GlimmetDeskToyBobbleheads::Entry& entry) {
    // Because this overwrites after layers, the id, name, pack and folder come from the catalogue
    // row. That includes hula lani's empty pack and a silly billy's name made from its slug.
    auto definition = layers(row, entry);
    definition.speciesID = std::string(entry.speciesID);
    definition.displayName = std::string(entry.displayName);
    definition.resourcePackID = std::string(entry.resourcePackID);
    definition.resourceFolderName = std::string(entry.resourceFolderName);
    return definition;
}

// Positions in allDesktop().
enum Index : std::size_t {
    // The values must follow kRows order, from kVodizada at 0 to kGhostie at 39, matching the
    // array's 40 rows.
    kVodizada, kVaziver, kZozizaviro, kRareduzude, kVuzi, kZororuzez, kRuzara, kBrainwick, kZuvudo, kAme, kZira,
    kZireduv, kDuve, kZadi, kDizu, kShieldy, kAxius, kBragg, kVeveru, kZeviriz, kRuriro, kViraze, kHulaLani,
    kExistentialDread, kVizud, kZavo, kVozeruzo, kBiscuit, kEarl, kNibbles, kPlonk, kStumps, kTippy, kRexTape,
    kSirLudwigRed, kSirLudwigBlue, kPrincessDazovov, kCaptainCrayon, kProfessorScribbles, kGhostie,
};

// Goes through allDesktop, so the first call of any accessor builds the whole list.
const BobbleheadDefinition& at(Index index) { return BobbleheadDefinition::allDesktop()[index]; }

// Copies each picked definition, in the order given, into the subset list.
std::vector<BobbleheadDefinition> pick(std::initializer_list<Index> indices) {
    std::vector<BobbleheadDefinition> definitions;
    for (Index index : indices) definitions.push_back(at(index));
    return definitions;
}

}  // namespace

BobbleheadDefinition BobbleheadDefinition::sillyBilly(std::string_view slug, std::string_view scowl) {
    std::string displayName(slug);
    // Only an ASCII lowercase first letter is raised. Example: slug "earl" gives "Earl
    // Bobblehead".
    if (!displayName.empty() && displayName[0] >= 'a' && displayName[0] <= 'z') {
        displayName[0] = static_cast<char>(displayName[0] - 'a' + 'A');
    }
    displayName += " Bobblehead";
    auto definition = craftSeated(sleepsWithBlink(standard(slug, displayName, "silly-billies"), slug));
    // The angry stem is built by stem from the slug's head prefix and the row's scowl suffix.
    definition.headAngryStem = stem(stem(slug, "-bobble-head-"), scowl);
    return definition;
}

BobbleheadDefinition BobbleheadDefinition::firstSchool(std::string_view slug, std::string_view displayName) {
    auto definition = craftSeated(sleepsWithBlink(standard(slug, displayName, "popsicle-stick-glimmets"), slug));
    // These toys have no angry art of their own, so angry shows the surprised head.
    definition.headAngryStem = definition.headSurprisedStem;
    return definition;
}

std::string BobbleheadDefinition::resourceRelativePath() const {
    // The path comes from the catalogue entry's own rule, fed this definition's four catalogue
    // fields.
    return GlimmetDeskToyBobbleheads::Entry{speciesID, displayName, resourcePackID, resourceFolderName}
        .resourceRelativePath();
}

std::vector<std::string> BobbleheadDefinition::requiredLayerStems() const {
    // The body and the neutral head are always listed; spring and skirt only when the toy has
    // them, so hula lani lists its skirt and no spring.
    std::vector<std::string> stems{bodyBaseStem, headNeutralStem};
    if (springStem) stems.push_back(*springStem);
    if (skirtStem) stems.push_back(*skirtStem);
    return stems;
}

std::vector<std::string> BobbleheadDefinition::expressionHeadStems() const {
    // Four expressions are always listed and the sleep head only when set. Brainwick's dizzy and
    // surprised stems are equal, so the list can repeat a stem.
    std::vector<std::string> stems{headNeutralStem, headSurprisedStem, headAngryStem, headDizzyStem};
    if (headSleepStem) stems.push_back(*headSleepStem);
    return stems;
}

std::vector<std::string> BobbleheadDefinition::allAssetStems() const {
    // Order is body, spring, expression heads, shadow, icon, skirt; repeated stems are kept.
    std::vector<std::string> stems{bodyBaseStem};
    if (springStem) stems.push_back(*springStem);
    for (auto& head : expressionHeadStems()) stems.push_back(head);
    stems.push_back(shadowStem);
    stems.push_back(collectionIconStem);
    if (skirtStem) stems.push_back(*skirtStem);
    return stems;
}

BobbleheadSeat BobbleheadDefinition::authoredSeat() const {
    // headLeftFraction is 0 in every authored seat; the other fields copy the definition.
    return BobbleheadSeat{
        .headSeatDropFraction = headSeatDropFraction,
        .headLeftFraction = 0,
        .headPivotDropFraction = headPivotDropFraction,
        .springStartDropFraction = springStartDropFraction,
        .springLeftFraction = springLeftFraction,
        .headScale = headScale,
        .bodyScale = bodyScale,
    };
}

std::optional<BobbleheadPointerRole> BobbleheadDefinition::pointerRole(BobbleheadHitTarget target) const {
    switch (target) {
        case BobbleheadHitTarget::head:
            // A head that carries the toy drags it; otherwise a press on the head plays an
            // expression. A press on the body always carries.
            return headCarriesTheToy ? BobbleheadPointerRole::carry : BobbleheadPointerRole::expression;
        case BobbleheadHitTarget::body: return BobbleheadPointerRole::carry;
        case BobbleheadHitTarget::skirt:
            // A skirt press only plays an expression on a toy whose head carries it; elsewhere it
            // has no role.
            if (headCarriesTheToy) return BobbleheadPointerRole::expression;
            return std::nullopt;
        case BobbleheadHitTarget::none: return std::nullopt;
    }
    return std::nullopt;
}

BobbleheadPose BobbleheadDefinition::drawPose(BobbleheadMovingPart part, const BobbleheadPose& live) const {
    // Only the part this toy moves takes the live pose; the other part draws at rest.
    return part == movingPart ? live : BobbleheadPose::resting();
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::allDesktop() {
    // Built once, on the first call, and shared by every accessor below.
    static const std::vector<BobbleheadDefinition> definitions = [] {
        std::vector<BobbleheadDefinition> made;
        made.reserve(kRows.size());
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            // Row i is paired with catalogue entry i, so both lists must hold the same toys in the
            // same order.
            made.push_back(make(kRows[i], GlimmetDeskToyBobbleheads::all[i]));
        }
        return made;
    }();
    return definitions;
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::allTinyKaiju() {
    // The first four rows.
    static const std::vector<BobbleheadDefinition> definitions = pick({kVodizada, kVaziver, kZozizaviro, kRareduzude});
    return definitions;
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::firstSchoolProject() {
    // The last seven rows, all firstSchool toys.
    static const std::vector<BobbleheadDefinition> definitions = pick(
        {kRexTape, kSirLudwigRed, kSirLudwigBlue, kPrincessDazovov, kCaptainCrayon, kProfessorScribbles, kGhostie});
    return definitions;
}

const BobbleheadDefinition* BobbleheadDefinition::tinyKaiju(std::string_view speciesID) {
    // Linear search over the four tiny kaiju; nullptr when the id is not one of them.
    for (const auto& definition : allTinyKaiju()) {
        if (definition.speciesID == speciesID) return &definition;
    }
    return nullptr;
}

// Each named accessor returns a reference into the static list, which lives until the program
// ends.
const BobbleheadDefinition& BobbleheadDefinition::vodizada() { return at(kVodizada); }
const BobbleheadDefinition& BobbleheadDefinition::vaziver() { return at(kVaziver); }
const BobbleheadDefinition& BobbleheadDefinition::zozizaviro() { return at(kZozizaviro); }
const BobbleheadDefinition& BobbleheadDefinition::rareduzude() { return at(kRareduzude); }
const BobbleheadDefinition& BobbleheadDefinition::vuzi() { return at(kVuzi); }
const BobbleheadDefinition& BobbleheadDefinition::zororuzez() { return at(kZororuzez); }
const BobbleheadDefinition& BobbleheadDefinition::ruzara() { return at(kRuzara); }
const BobbleheadDefinition& BobbleheadDefinition::brainwick() { return at(kBrainwick); }
const BobbleheadDefinition& BobbleheadDefinition::zuvudo() { return at(kZuvudo); }
const BobbleheadDefinition& BobbleheadDefinition::ame() { return at(kAme); }
const BobbleheadDefinition& BobbleheadDefinition::zira() { return at(kZira); }
const BobbleheadDefinition& BobbleheadDefinition::zireduv() { return at(kZireduv); }
const BobbleheadDefinition& BobbleheadDefinition::duve() { return at(kDuve); }
const BobbleheadDefinition& BobbleheadDefinition::zadi() { return at(kZadi); }
const BobbleheadDefinition& BobbleheadDefinition::dizu() { return at(kDizu); }
const BobbleheadDefinition& BobbleheadDefinition::shieldy() { return at(kShieldy); }
const BobbleheadDefinition& BobbleheadDefinition::axius() { return at(kAxius); }
const BobbleheadDefinition& BobbleheadDefinition::bragg() { return at(kBragg); }
const BobbleheadDefinition& BobbleheadDefinition::veveru() { return at(kVeveru); }
const BobbleheadDefinition& BobbleheadDefinition::zeviriz() { return at(kZeviriz); }
const BobbleheadDefinition& BobbleheadDefinition::ruriro() { return at(kRuriro); }
const BobbleheadDefinition& BobbleheadDefinition::viraze() { return at(kViraze); }
const BobbleheadDefinition& BobbleheadDefinition::hulaLani() { return at(kHulaLani); }
const BobbleheadDefinition& BobbleheadDefinition::existentialDreadCoffeeDrinker() { return at(kExistentialDread); }
const BobbleheadDefinition& BobbleheadDefinition::vizud() { return at(kVizud); }
const BobbleheadDefinition& BobbleheadDefinition::zavo() { return at(kZavo); }
const BobbleheadDefinition& BobbleheadDefinition::vozeruzo() { return at(kVozeruzo); }
const BobbleheadDefinition& BobbleheadDefinition::biscuitBobblehead() { return at(kBiscuit); }
const BobbleheadDefinition& BobbleheadDefinition::earlBobblehead() { return at(kEarl); }
const BobbleheadDefinition& BobbleheadDefinition::nibblesBobblehead() { return at(kNibbles); }
const BobbleheadDefinition& BobbleheadDefinition::plonkBobblehead() { return at(kPlonk); }
const BobbleheadDefinition& BobbleheadDefinition::stumpsBobblehead() { return at(kStumps); }
const BobbleheadDefinition& BobbleheadDefinition::tippyBobblehead() { return at(kTippy); }
const BobbleheadDefinition& BobbleheadDefinition::rexTape() { return at(kRexTape); }
const BobbleheadDefinition& BobbleheadDefinition::sirLudwigRed() { return at(kSirLudwigRed); }
const BobbleheadDefinition& BobbleheadDefinition::sirLudwigBlue() { return at(kSirLudwigBlue); }
const BobbleheadDefinition& BobbleheadDefinition::princessDazovov() { return at(kPrincessDazovov); }
const BobbleheadDefinition& BobbleheadDefinition::captainCrayon() { return at(kCaptainCrayon); }
const BobbleheadDefinition& BobbleheadDefinition::professorScribbles() { return at(kProfessorScribbles); }
const BobbleheadDefinition& BobbleheadDefinition::ghostie() { return at(kGhostie); }

}  // namespace glimmets
