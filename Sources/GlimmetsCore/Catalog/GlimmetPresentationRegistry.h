#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The family of on-screen presentation a species belongs to (its resize profile follows from it).
// Raw values equal the case names.
enum class GlimmetPresentationResizeProfileID {
    standardCharacter,
    tallDetailedCharacter,
    pressedGlassSticker,
    smallProp,
    vehicle,
    largeObject,
    interactionSensitive,
    deskToy,
};

std::string_view toString(GlimmetPresentationResizeProfileID id);
std::optional<GlimmetPresentationResizeProfileID> resizeProfileIDFromString(std::string_view raw);

// Whether a species' visible height is normalised to the shared character height.
enum class GlimmetVisibleHeightPolicy {
    none,
    standardCharacter,
};

std::string_view toString(GlimmetVisibleHeightPolicy policy);
std::optional<GlimmetVisibleHeightPolicy> visibleHeightPolicyFromString(std::string_view raw);

struct GlimmetPresentationRegistration {
    std::string speciesID;
    GlimmetPresentationResizeProfileID resizeProfileID = GlimmetPresentationResizeProfileID::standardCharacter;
    GlimmetVisibleHeightPolicy visibleHeightPolicy = GlimmetVisibleHeightPolicy::none;

    bool operator==(const GlimmetPresentationRegistration&) const = default;
};

// Constant per-species presentation data, built once on first use.
namespace GlimmetPresentationRegistry {

const std::vector<std::string>& standardCharacterIDs();
const std::vector<std::string>& interactionSensitiveIDs();
const std::vector<std::string>& tallDetailedCharacterIDs();
const std::vector<std::string>& popsicleStickGlimmetIDs();
const std::vector<std::string>& pressedGlassStickerIDs();
const std::vector<std::string>& smallPropIDs();
const std::vector<std::string>& vehicleIDs();
const std::vector<std::string>& largeObjectIDs();
// The desktop bobbleheads followed by the spring-loaded grumps; computed on each read.
std::vector<std::string> deskToyIDs();

// Every registration, sorted by species id.
const std::vector<GlimmetPresentationRegistration>& all();
const std::map<std::string, GlimmetPresentationRegistration, std::less<>>& bySpeciesID();
// The registration of one species (exact id), or none.
std::optional<GlimmetPresentationRegistration> registration(std::string_view speciesID);

}  // namespace GlimmetPresentationRegistry

}  // namespace glimmets
