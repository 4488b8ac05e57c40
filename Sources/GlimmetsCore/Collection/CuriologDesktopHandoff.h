#pragma once

#include "Foundation/Url.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// Links that hand the user off to the public web encyclopedia or to the companion app. Every
// operation trims white space and line breaks from the species id and builds a link only for a safe
// id (1 to 64 of "a"-"z", "0"-"9", "-"), so outside text never shapes a URL. Pure; the constants are
// built once and the functions may be called from any thread.
namespace CuriologDesktopHandoff {

// Host of the maker's public web encyclopedia.
inline constexpr std::string_view webHost = "www.zentrova.com";

struct Target {
    // One species' entry; the id as given (the operations trim it).
    struct SpeciesDetail {
        std::string speciesId;
        bool operator==(const SpeciesDetail&) const = default;
    };
    // The encyclopedia's browse page.
    struct BrowseRoot {
        bool operator==(const BrowseRoot&) const = default;
    };

    std::variant<SpeciesDetail, BrowseRoot> value;

    static Target speciesDetail(std::string speciesId) { return {SpeciesDetail{std::move(speciesId)}}; }
    static Target browseRoot() { return {BrowseRoot{}}; }

    bool operator==(const Target&) const = default;
};

// An empty predicate knows no species.
using SpeciesPredicate = std::function<bool(std::string_view speciesId)>;

// The default known-species test: the species catalogue lists the id.
bool isCatalogSpecies(std::string_view speciesId);

// "https://<webHost>/glimmets/dex/"
const Url& webBrowseURL();
// The species with a published web entry.
const std::set<std::string, std::less<>>& publishedWebEntrySpeciesIds();

// The browse page for `browseRoot`; for a species: none when the id is unsafe (the predicate is not
// asked) or unknown, its entry when it has a published one, otherwise the browse page.
std::optional<Url> handoffURL(const Target& target, const SpeciesPredicate& isKnownSpecies = isCatalogSpecies);
// The browse page followed by the id and "/" for any safe id; neither the predicate nor the
// published set is consulted.
std::optional<Url> webEntryURL(std::string_view speciesId);
// "tuckitglimmets://curiolog" for `browseRoot`; "tuckitglimmets://curiolog/<id>" for a safe id the
// predicate knows; none otherwise.
std::optional<Url> tuckitHandoffURL(const Target& target, const SpeciesPredicate& isKnownSpecies = isCatalogSpecies);
bool hasPublishedWebEntry(std::string_view speciesId);

}  // namespace CuriologDesktopHandoff

}  // namespace glimmets
