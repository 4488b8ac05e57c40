/*
 * Builds outbound links from a species id: web links under a fixed browse path, and app links
 * through the deep-link schemes. Every species path first trims the id and checks it against the
 * deep-link safety rule, and a failed check yields no link. The browse URL and the published set
 * are static locals built on first use.
 */
#include "CuriologDesktopHandoff.h"

#include "GlimmetTextTrimming.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Foundation/GlimmetsDeepLinkParser.h"

namespace glimmets::CuriologDesktopHandoff {

namespace {

constexpr std::string_view webBrowsePath = "/glimmets/dex/";

// The trimmed id when it is safe to put into a link.
std::optional<std::string> safeSpeciesId(std::string_view speciesId) {
    std::string trimmed = trimmingWhitespaceAndNewlines(speciesId);
    if (!GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(trimmed)) return std::nullopt;
    return trimmed;
}

// Concatenates scheme, host and browse path. Because the path ends in "/", an entry link only has
// to append the id and a closing slash.
std::string webBrowseText() { return "https://" + std::string(webHost) + std::string(webBrowsePath); }

}  // namespace

bool isCatalogSpecies(std::string_view speciesId) { return GlimmetSpeciesCatalog::listing(speciesId) != nullptr; }

const Url& webBrowseURL() {
    static const Url url = *Url::parse(webBrowseText());
    return url;
}

const std::set<std::string, std::less<>>& publishedWebEntrySpeciesIds() {
    static const std::set<std::string, std::less<>> ids = {"ball",   "c130",        "hopper",        "jelly",
                                                           "magnet", "paratrooper", "peanut-butter", "sticky"};
    return ids;
}

std::optional<Url> handoffURL(const Target& target, const SpeciesPredicate& isKnownSpecies) {
    const auto* detail = std::get_if<Target::SpeciesDetail>(&target.value);
    if (!detail) return webBrowseURL();
    const std::optional<std::string> id = safeSpeciesId(detail->speciesId);
    // Safety is checked first, so the predicate only ever sees a trimmed, safe id; an empty
    // predicate refuses every species. For example, "  ball\n" trims to "ball", which is in the
    // published set, so it gets its entry link.
    if (!id || !isKnownSpecies || !isKnownSpecies(*id)) return std::nullopt;
    if (publishedWebEntrySpeciesIds().contains(*id)) return webEntryURL(*id);
    return webBrowseURL();
}

std::optional<Url> webEntryURL(std::string_view speciesId) {
    const std::optional<std::string> id = safeSpeciesId(speciesId);
    if (!id) return std::nullopt;
    return Url::parse(webBrowseText() + *id + "/");
}

std::optional<Url> tuckitHandoffURL(const Target& target, const SpeciesPredicate& isKnownSpecies) {
    const auto* detail = std::get_if<Target::SpeciesDetail>(&target.value);
    if (!detail) return GlimmetsDeepLinkSchemes::curiologBrowseURL();
    const std::optional<std::string> id = safeSpeciesId(detail->speciesId);
    if (!id || !isKnownSpecies || !isKnownSpecies(*id)) return std::nullopt;
    return GlimmetsDeepLinkSchemes::curiologURL(*id);
}

bool hasPublishedWebEntry(std::string_view speciesId) {
    // A plain membership test with no safety check or predicate; only exact trimmed members match.
    return publishedWebEntrySpeciesIds().contains(trimmingWhitespaceAndNewlines(speciesId));
}

}  // namespace glimmets::CuriologDesktopHandoff
