#include "BobbleheadDefinition.h"

#include "Rendering/SpriteStemNaming.h"

#include <cstddef>

namespace glimmets {

namespace {

constexpr std::string_view kSharedSpringStem = "bobble-spring";

std::string stem(std::string_view prefix, std::string_view suffix) { return stemWithSuffix(prefix, suffix); }

// Every layer named by the common rule: the prefix followed by the layer's suffix.
BobbleheadDefinition standard(std::string speciesID, std::string displayName, std::string resourcePackID,
                              std::string resourceFolderName, std::string_view prefix) {
    return BobbleheadDefinition{
        .speciesID = std::move(speciesID),
        .displayName = std::move(displayName),
        .resourcePackID = std::move(resourcePackID),
        .resourceFolderName = std::move(resourceFolderName),
        .bodyBaseStem = stem(prefix, "-bobble-body-base"),
        .springStem = std::string(kSharedSpringStem),
        .shadowStem = stem(prefix, "-bobble-shadow"),
        .headNeutralStem = stem(prefix, "-bobble-head-neutral"),
        .headSurprisedStem = stem(prefix, "-bobble-head-surprised"),
        .headAngryStem = stem(prefix, "-bobble-head-angry"),
        .headDizzyStem = stem(prefix, "-bobble-head-dizzy"),
        .headSleepStem = stem(prefix, "-bobble-head-sleep"),
        .collectionIconStem = stem(prefix, "-bobblehead-collection-icon"),
        .skirtStem = std::nullopt,
    };
}

// Art folder named after the species id itself.
BobbleheadDefinition inOwnFolder(std::string_view slug, std::string displayName, std::string resourcePackID) {
    std::string speciesID = stem(slug, "-bobblehead");
    std::string folder = speciesID;
    return standard(std::move(speciesID), std::move(displayName), std::move(resourcePackID), std::move(folder), slug);
}

BobbleheadDefinition sleepsWithBlink(BobbleheadDefinition definition, std::string_view prefix) {
    definition.headSleepStem = stem(prefix, "-bobble-head-blink");
    return definition;
}

BobbleheadDefinition sillyBilly(std::string_view slug, std::string_view scowl) {
    std::string displayName(slug);
    displayName[0] = static_cast<char>(displayName[0] - 'a' + 'A');
    displayName += " Bobblehead";
    auto definition = sleepsWithBlink(inOwnFolder(slug, std::move(displayName), "silly-billies"), slug);
    definition.headAngryStem = stem(stem(slug, "-bobble-head-"), scowl);
    return definition;
}

BobbleheadDefinition firstSchool(std::string_view slug, std::string displayName) {
    auto definition = sleepsWithBlink(inOwnFolder(slug, std::move(displayName), "popsicle-stick-glimmets"), slug);
    definition.headAngryStem = definition.headSurprisedStem;
    return definition;
}

BobbleheadDefinition brainwickDefinition() {
    auto definition = sleepsWithBlink(inOwnFolder("brainwick", "Brainwick Bobblehead", ""), "brainwick");
    definition.headAngryStem = "brainwick-bobble-head-tongue";
    definition.headDizzyStem = definition.headSurprisedStem;
    return definition;
}

BobbleheadDefinition hulaLaniDefinition() {
    auto definition = inOwnFolder("hula-lani", "Hula Lani Bobblehead", "");
    definition.springStem = std::nullopt;
    definition.headAngryStem = "hula-lani-bobble-head-blink";
    definition.skirtStem = "hula-lani-bobble-skirt";
    return definition;
}

BobbleheadDefinition existentialDreadDefinition() {
    auto definition = standard("existential-dread-coffee-drinker", "Existential Dread Coffee Drinker", "vuv-glimmets",
                               "existential-dread-coffee-drinker", "existential-dread");
    definition.collectionIconStem = "existential-dread-coffee-drinker-bobblehead-collection-icon";
    return definition;
}

BobbleheadDefinition tinyKaijuDefinition(std::string_view name, std::string displayName) {
    return standard(stem(name, "-bobblehead"), std::move(displayName), "tiny-kaiju-bobbleheads", std::string(name),
                    name);
}

// Positions in allDesktop().
enum Index : std::size_t {
    kVodizada, kVaziver, kZozizaviro, kRareduzude, kVuzi, kZororuzez, kRuzara, kBrainwick, kZuvudo, kAme, kZira,
    kZireduv, kDuve, kZadi, kDizu, kShieldy, kAxius, kBragg, kVeveru, kZeviriz, kRuriro, kViraze, kHulaLani,
    kExistentialDread, kVizud, kZavo, kVozeruzo, kBiscuit, kEarl, kNibbles, kPlonk, kStumps, kTippy, kRexTape,
    kSirLudwigRed, kSirLudwigBlue, kPrincessDazovov, kCaptainCrayon, kProfessorScribbles, kGhostie,
};

std::vector<BobbleheadDefinition> makeAllDesktop() {
    return {
        tinyKaijuDefinition("vodizada", "Vodizada Bobblehead"),
        tinyKaijuDefinition("vaziver", "Vaziver Bobblehead"),
        tinyKaijuDefinition("zozizaviro", "Zozizaviro Bobblehead"),
        tinyKaijuDefinition("rareduzude", "Rareduzude Bobblehead"),
        inOwnFolder("vuzi", "Vuzi Bobblehead", "silly-penguins"),
        inOwnFolder("zororuzez", "Zororuzez Bobblehead", "silly-penguins"),
        inOwnFolder("ruzara", "Ruzara Bobblehead", ""),
        brainwickDefinition(),
        sleepsWithBlink(inOwnFolder("zuvudo", "Zuvudo Bobblehead", ""), "zuvudo"),
        inOwnFolder("ame", "Vav Bobblehead", "zuzoro-rozav"),
        inOwnFolder("zira", "Zira Bobblehead", "zuzoro-rozav"),
        inOwnFolder("zireduv", "Zireduv Bobblehead", "zuzoro-rozav"),
        inOwnFolder("duve", "Duve Bobblehead", "zuzoro-rozav"),
        inOwnFolder("zadi", "Zadi Bobblehead", "zuzoro-rozav"),
        inOwnFolder("dizu", "Dizu Bobblehead", "zuzoro-rozav"),
        inOwnFolder("shieldy", "Shieldy Bobblehead", "sandal-slashers"),
        inOwnFolder("axius", "Axius Bobblehead", "sandal-slashers"),
        inOwnFolder("bragg", "Bragg Bobblehead", "barbarians"),
        inOwnFolder("veveru", "VevEru Bobblehead", "silly-penguins"),
        inOwnFolder("zeviriz", "Zeviriz Bobblehead", "silly-penguins"),
        inOwnFolder("ruriro", "Ruriro Bobblehead", "silly-penguins"),
        inOwnFolder("viraze", "Viraze Bobblehead", "silly-penguins"),
        hulaLaniDefinition(),
        existentialDreadDefinition(),
        sleepsWithBlink(inOwnFolder("vizud", "Vizud Bobblehead", "off-duty-3"), "vizud"),
        sleepsWithBlink(inOwnFolder("zavo", "Zavo Bobblehead", "off-duty-3"), "zavo"),
        sleepsWithBlink(inOwnFolder("vozeruzo", "Vozeruzo Bobblehead", "off-duty-3"), "vozeruzo"),
        sillyBilly("biscuit", "suspicious"),
        sillyBilly("earl", "suspicious"),
        sillyBilly("nibbles", "suspicious"),
        sillyBilly("plonk", "suspicious"),
        sillyBilly("stumps", "skeptical"),
        sillyBilly("tippy", "suspicious"),
        firstSchool("rex-tape", "Rex Tape Bobblehead"),
        firstSchool("sir-ludwig-red", "Sir Ludwig Red Bobblehead"),
        firstSchool("sir-ludwig-blue", "Sir Ludwig Blue Bobblehead"),
        firstSchool("princess-dazovov", "Princess Ravever Bobblehead"),
        firstSchool("captain-crayon", "Captain Crayon Bobblehead"),
        firstSchool("professor-scribbles", "Professor Scribbles Bobblehead"),
        firstSchool("ghostie", "Ghostie Bobblehead"),
    };
}

const BobbleheadDefinition& at(Index index) { return BobbleheadDefinition::allDesktop()[index]; }

std::vector<BobbleheadDefinition> pick(std::initializer_list<Index> indices) {
    std::vector<BobbleheadDefinition> definitions;
    for (Index index : indices) definitions.push_back(at(index));
    return definitions;
}

}  // namespace

std::string BobbleheadDefinition::resourceRelativePath() const {
    if (resourcePackID.empty()) return resourceFolderName;
    return resourcePackID + "/" + resourceFolderName;
}

std::vector<std::string> BobbleheadDefinition::requiredLayerStems() const {
    std::vector<std::string> stems{bodyBaseStem, headNeutralStem};
    if (springStem) stems.push_back(*springStem);
    if (skirtStem) stems.push_back(*skirtStem);
    return stems;
}

std::vector<std::string> BobbleheadDefinition::expressionHeadStems() const {
    std::vector<std::string> stems{headNeutralStem, headSurprisedStem, headAngryStem, headDizzyStem};
    if (headSleepStem) stems.push_back(*headSleepStem);
    return stems;
}

std::vector<std::string> BobbleheadDefinition::allAssetStems() const {
    std::vector<std::string> stems{bodyBaseStem};
    if (springStem) stems.push_back(*springStem);
    for (auto& head : expressionHeadStems()) stems.push_back(head);
    stems.push_back(shadowStem);
    stems.push_back(collectionIconStem);
    if (skirtStem) stems.push_back(*skirtStem);
    return stems;
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::allDesktop() {
    static const std::vector<BobbleheadDefinition> definitions = makeAllDesktop();
    return definitions;
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::allTinyKaiju() {
    static const std::vector<BobbleheadDefinition> definitions = pick({kVodizada, kVaziver, kZozizaviro, kRareduzude});
    return definitions;
}

const std::vector<BobbleheadDefinition>& BobbleheadDefinition::firstSchoolProject() {
    static const std::vector<BobbleheadDefinition> definitions = pick(
        {kRexTape, kSirLudwigRed, kSirLudwigBlue, kPrincessDazovov, kCaptainCrayon, kProfessorScribbles, kGhostie});
    return definitions;
}

const BobbleheadDefinition* BobbleheadDefinition::tinyKaiju(std::string_view speciesID) {
    for (const auto& definition : allTinyKaiju()) {
        if (definition.speciesID == speciesID) return &definition;
    }
    return nullptr;
}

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
