/*
 * Implements the few pack identity lookups that are not plain constants. For the penguins, a fixed
 * table maps six species ids to the world-object kind each one places. The sprite-stem function
 * goes through that table, then chooses stems by kind. For the kaiju bobbleheads, each resource
 * path is computed once from its desk-toy definition and kept in a function-local static.
 */
#include "GlimmetPackIdentities.h"

#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

namespace RezorErarovudIdentity {

namespace {

struct SignatureProp {
    std::string_view speciesId;
    GlimmetWorldObjectKind kind;
};

// Only the six penguins with a prop are listed. Dedaz, Raridoz Ova and any other id are absent, so
// the lookup returns nullopt for them and the stem function returns an empty list.
constexpr std::array<SignatureProp, 6> kSignatureProps = {{
    {virazeSpeciesID, GlimmetWorldObjectKind::snowball}, {zevirizSpeciesID, GlimmetWorldObjectKind::iglooArch},
    {vuziSpeciesID, GlimmetWorldObjectKind::fishBucket}, {zororuzezSpeciesID, GlimmetWorldObjectKind::snowbank},
    {ruriroSpeciesID, GlimmetWorldObjectKind::icePatch}, {veveruSpeciesID, GlimmetWorldObjectKind::littleFish},
}};

}  // namespace

std::optional<GlimmetWorldObjectKind> signatureWorldObjectKind(std::string_view speciesId) {
    for (const auto& prop : kSignatureProps) {
        if (prop.speciesId == speciesId) return prop.kind;
    }
    return std::nullopt;
}

std::vector<std::string> signatureWorldObjectSpriteStems(std::string_view speciesId) {
    const auto kind = signatureWorldObjectKind(speciesId);
    if (!kind) return {};
    // Stems are chosen by kind. littleFish is the only kind with two stems: its still image and
    // its twitch.
    switch (*kind) {
        case GlimmetWorldObjectKind::snowball: return {"silly-penguins-snowball"};
        case GlimmetWorldObjectKind::iglooArch: return {"silly-penguins-igloo-arch"};
        case GlimmetWorldObjectKind::fishBucket: return {"silly-penguins-fish-bucket"};
        case GlimmetWorldObjectKind::snowbank: return {"silly-penguins-snowbank"};
        case GlimmetWorldObjectKind::icePatch: return {"silly-penguins-ice-patch"};
        case GlimmetWorldObjectKind::littleFish:
            return {"silly-penguins-little-fish", "silly-penguins-little-fish-twitch"};
        // Other kinds cannot come from the table above. This branch covers them so the switch
        // handles the whole enum.
        default: return {};
    }
}

}  // namespace RezorErarovudIdentity

namespace TinyKaijuBobbleheadIdentity {

const std::string& vodizadaResourceRelativePath() {
    static const std::string path = GlimmetDeskToyBobbleheads::vodizada.resourceRelativePath();
    return path;
}

const std::string& vaziverResourceRelativePath() {
    static const std::string path = GlimmetDeskToyBobbleheads::vaziver.resourceRelativePath();
    return path;
}

const std::string& zozizaviroResourceRelativePath() {
    static const std::string path = GlimmetDeskToyBobbleheads::zozizaviro.resourceRelativePath();
    return path;
}

const std::string& rareduzudeResourceRelativePath() {
    static const std::string path = GlimmetDeskToyBobbleheads::rareduzude.resourceRelativePath();
    return path;
}

}  // namespace TinyKaijuBobbleheadIdentity

}  // namespace glimmets
