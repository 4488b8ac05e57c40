#pragma once

#include "BobbleheadGeometry.h"
#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "BobbleheadRig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The part that rides the spring and follows the live pose.
enum class BobbleheadMovingPart : std::uint8_t { head, skirt };

// The data of one bobblehead desk-toy species: its identity, where its art lives and the stem of
// every art layer, which part moves and where head and spring sit on the body. Every bobblehead
// shares one model and view; only this record differs.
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
    BobbleheadMovingPart movingPart = BobbleheadMovingPart::head;
    std::optional<std::string> skirtStem;
    // Skirt pivot as fractions of the art image: x from its left edge, y down from its top edge.
    std::optional<DesktopPoint> skirtPivotFromImageTop;
    // Where a pointer hits the skirt, in the normalized space of the geometry's hit regions.
    std::optional<BobbleheadNormalizedRect> skirtHitRegion;
    // The authored seat, as fractions of the art image (the 120 × 168 content box).
    double headSeatDropFraction = 0;
    double headPivotDropFraction = 0;
    double springStartDropFraction = 0;
    double springLeftFraction = 0;
    double headScale = 1;
    double bodyScale = 1;
    // The head is a handle that carries the whole toy; the skirt then works the expression.
    bool headCarriesTheToy = false;
    // Factor on the spring rig's horizontal and upward travel when the species' model is made.
    double movingPartTravelScale = 1;

    bool operator==(const BobbleheadDefinition&) const = default;

    const std::string& id() const { return speciesID; }

    // "<pack>/<folder>", or the folder alone when there is no pack.
    std::string resourceRelativePath() const;
    // Stems the layered renderer cannot draw without: body, neutral head, spring, skirt.
    std::vector<std::string> requiredLayerStems() const;
    // Neutral, surprised, angry, dizzy and (when present) sleep heads.
    std::vector<std::string> expressionHeadStems() const;
    // Every stem of the species, for preloading; a stem serving two roles is listed twice.
    std::vector<std::string> allAssetStems() const;
    // Fields of the authored seat; a definition never shifts the head sideways.
    BobbleheadSeat authoredSeat() const;
    // Head: carry when the head carries the toy, else expression; body: carry; skirt: expression only
    // when the head carries the toy; none: nothing.
    std::optional<BobbleheadPointerRole> pointerRole(BobbleheadHitTarget target) const;
    // The live pose for the moving part; the resting pose for the other.
    BobbleheadPose drawPose(BobbleheadMovingPart part, const BobbleheadPose& live) const;

    // The two families of built definitions. A silly billy scowls with its own angry head and is named
    // after its capitalised slug; a first-school toy shows its surprised head when angry.
    static BobbleheadDefinition sillyBilly(std::string_view slug, std::string_view scowl);
    static BobbleheadDefinition firstSchool(std::string_view slug, std::string_view displayName);

    static constexpr std::string_view biscuitBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::biscuitBobblehead.speciesID;
    static constexpr std::string_view biscuitBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::biscuitBobblehead.displayName;
    static constexpr std::string_view earlBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::earlBobblehead.speciesID;
    static constexpr std::string_view earlBobbleheadDisplayName = GlimmetDeskToyBobbleheads::earlBobblehead.displayName;
    static constexpr std::string_view nibblesBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::nibblesBobblehead.speciesID;
    static constexpr std::string_view nibblesBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::nibblesBobblehead.displayName;
    static constexpr std::string_view plonkBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::plonkBobblehead.speciesID;
    static constexpr std::string_view plonkBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::plonkBobblehead.displayName;
    static constexpr std::string_view stumpsBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::stumpsBobblehead.speciesID;
    static constexpr std::string_view stumpsBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::stumpsBobblehead.displayName;
    static constexpr std::string_view tippyBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::tippyBobblehead.speciesID;
    static constexpr std::string_view tippyBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::tippyBobblehead.displayName;
    static constexpr std::string_view sirLudwigRedBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::sirLudwigRed.speciesID;
    static constexpr std::string_view sirLudwigRedBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::sirLudwigRed.displayName;
    static constexpr std::string_view rexTapeBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::rexTape.speciesID;
    static constexpr std::string_view rexTapeBobbleheadDisplayName = GlimmetDeskToyBobbleheads::rexTape.displayName;
    static constexpr std::string_view sirLudwigBlueBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::sirLudwigBlue.speciesID;
    static constexpr std::string_view sirLudwigBlueBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::sirLudwigBlue.displayName;
    static constexpr std::string_view princessDazovovBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::princessDazovov.speciesID;
    static constexpr std::string_view princessDazovovBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::princessDazovov.displayName;
    static constexpr std::string_view captainCrayonBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::captainCrayon.speciesID;
    static constexpr std::string_view captainCrayonBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::captainCrayon.displayName;
    static constexpr std::string_view professorScribblesBobbleheadSpeciesID =
        GlimmetDeskToyBobbleheads::professorScribbles.speciesID;
    static constexpr std::string_view professorScribblesBobbleheadDisplayName =
        GlimmetDeskToyBobbleheads::professorScribbles.displayName;
    static constexpr std::string_view ghostieBobbleheadSpeciesID = GlimmetDeskToyBobbleheads::ghostie.speciesID;
    static constexpr std::string_view ghostieBobbleheadDisplayName = GlimmetDeskToyBobbleheads::ghostie.displayName;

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
    // Exact, case-sensitive; the pointer stays valid for the process.
    static const BobbleheadDefinition* tinyKaiju(std::string_view speciesID);
};

}  // namespace glimmets
