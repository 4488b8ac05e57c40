#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The data of one bobblehead desk-toy species: its identity, where its art lives and the stem of
// every art layer. Every bobblehead shares one model and view; only this record differs.
struct BobbleheadDefinition {
    std::string speciesID;
    std::string displayName;
    // Content pack whose folder holds the art; empty when the art folder stands on its own.
    std::string resourcePackID;
    std::string resourceFolderName;
    std::string bodyBaseStem;
    std::optional<std::string> springStem;
    std::string shadowStem;
    std::string headNeutralStem;
    std::string headSurprisedStem;
    std::string headAngryStem;
    std::string headDizzyStem;
    std::optional<std::string> headSleepStem;
    std::string collectionIconStem;
    std::optional<std::string> skirtStem;

    bool operator==(const BobbleheadDefinition&) const = default;

    // "<pack>/<folder>", or the folder alone when there is no pack.
    std::string resourceRelativePath() const;
    // Stems the layered renderer cannot draw without: body, neutral head, spring, skirt.
    std::vector<std::string> requiredLayerStems() const;
    // Neutral, surprised, angry, dizzy and (when present) sleep heads.
    std::vector<std::string> expressionHeadStems() const;
    // Every stem of the species, for preloading; a stem serving two roles is listed twice.
    std::vector<std::string> allAssetStems() const;

    static const BobbleheadDefinition& vodizada();
    static const BobbleheadDefinition& vaziver();
    static const BobbleheadDefinition& zozizaviro();
    static const BobbleheadDefinition& rareduzude();
    static const BobbleheadDefinition& vuzi();
    static const BobbleheadDefinition& zororuzez();
    static const BobbleheadDefinition& ruzara();
    static const BobbleheadDefinition& brainwick();
    static const BobbleheadDefinition& zuvudo();
    static const BobbleheadDefinition& ame();
    static const BobbleheadDefinition& zira();
    static const BobbleheadDefinition& zireduv();
    static const BobbleheadDefinition& duve();
    static const BobbleheadDefinition& zadi();
    static const BobbleheadDefinition& dizu();
    static const BobbleheadDefinition& shieldy();
    static const BobbleheadDefinition& axius();
    static const BobbleheadDefinition& bragg();
    static const BobbleheadDefinition& veveru();
    static const BobbleheadDefinition& zeviriz();
    static const BobbleheadDefinition& ruriro();
    static const BobbleheadDefinition& viraze();
    static const BobbleheadDefinition& hulaLani();
    static const BobbleheadDefinition& existentialDreadCoffeeDrinker();
    static const BobbleheadDefinition& vizud();
    static const BobbleheadDefinition& zavo();
    static const BobbleheadDefinition& vozeruzo();
    static const BobbleheadDefinition& biscuitBobblehead();
    static const BobbleheadDefinition& earlBobblehead();
    static const BobbleheadDefinition& nibblesBobblehead();
    static const BobbleheadDefinition& plonkBobblehead();
    static const BobbleheadDefinition& stumpsBobblehead();
    static const BobbleheadDefinition& tippyBobblehead();
    static const BobbleheadDefinition& rexTape();
    static const BobbleheadDefinition& sirLudwigRed();
    static const BobbleheadDefinition& sirLudwigBlue();
    static const BobbleheadDefinition& princessDazovov();
    static const BobbleheadDefinition& captainCrayon();
    static const BobbleheadDefinition& professorScribbles();
    static const BobbleheadDefinition& ghostie();

    // All forty desk-toy definitions, starting with vodizada and ending with ghostie.
    static const std::vector<BobbleheadDefinition>& allDesktop();
    static const std::vector<BobbleheadDefinition>& allTinyKaiju();
    static const std::vector<BobbleheadDefinition>& firstSchoolProject();
    static const BobbleheadDefinition* tinyKaiju(std::string_view speciesID);
};

}  // namespace glimmets
