/*
 * Holds the cannon classification as three fixed id sets, plus the ids an interaction coordinator
 * controls. Each set is a function-local static built on its first call. capabilityClass checks
 * the launchable set before the adaptable one, so an id in both counts as launchable now.
 * validateCatalogCoverage reports such overlaps and any gaps against the species catalogue. The
 * load profile turns its normalized points into panel points by scaling them with the panel size.
 */
#include "GlimmetLaunchCapability.h"

#include <algorithm>
#include <array>

namespace glimmets {

namespace GlimmetLaunchCapability {

const GlimmetSpeciesIdSet& launchableNowSpeciesIds() {
    // Each id here makes capabilityClass answer launchableNow. If a catalogue species is in none
    // of the three buckets, validateCatalogCoverage reports it as missing.
    static const GlimmetSpeciesIdSet ids{
        "hopper", "ball", "paratrooper", "sticky", "pets-marmalade", "rooster", "sleeper", "slime", "knight",
        "pirate", "keyboard-duck", "octopus", "john-stick", "vizud", "zavo", "vozeruzo", "vizud-bobblehead",
        "zavo-bobblehead", "vozeruzo-bobblehead", "vovad", "razor", "banana-owl", "monkey", "banana-tree", "ghost",
        "sea-lion", "survivor-scout", "survivor-scrapper", "zombie-shambler", "zombie-rusher", "clown", "abuela",
        "ruzara", "ruzara-bobblehead", "brainwick-bobblehead", "hula-lani-bobblehead", "grandson", "viraze",
        "crumpet", "beaker", "duvived", "radov", "didida", "doveva", "doredu", "vidaz", "zeviriz", "vuzi",
        "zororuzez", "ruriro", "veveru", "dedaz", "raridoz-ova", "rex-tape", "sir-ludwig",
        "sir-ludwig-red-bobblehead", "rex-tape-bobblehead", "sir-ludwig-blue-bobblehead",
        "princess-dazovov-bobblehead", "captain-crayon-bobblehead", "professor-scribbles-bobblehead",
        "ghostie-bobblehead", "princess-dazovov", "captain-crayon", "professor-scribbles", "ghostie",
        "dino-long-neck-costume", "dino-raptor-costume", "dino-hatchling-costume", "dino-tricera-tots", "dino-rexy",
        "noir-agent", "mopson", "duve", "duve-bobblehead", "ame", "ame-bobblehead", "zira", "zira-bobblehead",
        "zireduv", "zireduv-bobblehead", "zadi", "zadi-bobblehead", "dizu", "dizu-bobblehead", "shieldy-bobblehead",
        "axius-bobblehead", "viraze-bobblehead", "ruriro-bobblehead", "zeviriz-bobblehead", "veveru-bobblehead",
        "bragg", "bragg-bobblehead", "grok", "vodizada", "rareduzude", "vaziver", "zozizaviro", "bytewing",
        "zidavivude", "vodizada-bobblehead", "vaziver-bobblehead", "zozizaviro-bobblehead", "rareduzude-bobblehead",
        "vuzi-bobblehead", "zororuzez-bobblehead", "zuvudo", "zuvudo-bone", "zuvudo-bobblehead", "parcel",
        "existential-dread-coffee-drinker", "caffeinated-chibi", "zuva", "stick-black", "stick-red", "peanut-butter",
        "jelly",
    };
    return ids;
}

const GlimmetSpeciesIdSet& adaptableSpeciesIds() {
    static const GlimmetSpeciesIdSet ids{"climber",  "screenwalker", "washer",
                                         "starfish", "dragon",       "cranky-crate-raccoon"};
    return ids;
}

const GlimmetSpeciesIdSet& notLaunchableSpeciesIds() {
    // capabilityClass never reads this set, because any id outside the first two sets is already
    // not launchable. The set lets validateCatalogCoverage tell an intended exclusion apart from a
    // species nobody classified.
    static const GlimmetSpeciesIdSet ids{
        "c130",      "balloon",    "magnet",      "circus-cannon",    "guitarist",      "astronomer",   "repair-drone",
        "marmalade", "boba-corgi", "mochi-bunny", "truffle-hedgehog", "pip-chinchilla", "noodle-ferret"};
    return ids;
}

const GlimmetSpeciesIdSet& interactionControlledSpeciesIds() {
    // This is not one of the three buckets, so validateCatalogCoverage ignores it. Each of its
    // five ids is also in the launchable-now set.
    static const GlimmetSpeciesIdSet ids{"hopper", "ball", "clown", "paratrooper", "sea-lion"};
    return ids;
}

GlimmetLaunchCapabilityClass capabilityClass(std::string_view speciesId) {
    if (launchableNowSpeciesIds().contains(speciesId)) return GlimmetLaunchCapabilityClass::launchableNow;
    if (adaptableSpeciesIds().contains(speciesId)) return GlimmetLaunchCapabilityClass::adaptable;
    return GlimmetLaunchCapabilityClass::notLaunchable;
}

bool isEligibleCannonPayload(std::string_view speciesId) {
    return capabilityClass(speciesId) != GlimmetLaunchCapabilityClass::notLaunchable;
}

std::vector<std::string> validateCatalogCoverage(const std::vector<GlimmetSpeciesListing>& catalog) {
    const std::array<const GlimmetSpeciesIdSet*, 3> buckets = {&launchableNowSpeciesIds(), &adaptableSpeciesIds(),
                                                               &notLaunchableSpeciesIds()};
    std::vector<std::string> problems;
    GlimmetSpeciesIdSet catalogIds;
    for (const auto& listing : catalog) {
        catalogIds.insert(listing.id);
        // Counts how many of the three buckets contain the id: 0 and more than 1 give different
        // problem lines. An id that appears twice in `catalog` is checked, and reported, once for
        // each appearance.
        const auto assignments = std::count_if(buckets.begin(), buckets.end(), [&](const GlimmetSpeciesIdSet* bucket) {
            return bucket->contains(listing.id);
        });
        if (assignments == 0) problems.push_back(listing.id + ": missing capability assignment");
        if (assignments > 1) problems.push_back(listing.id + ": assigned to multiple capability buckets");
    }
    // The reverse pass merges the buckets into one set first, so an id held by two buckets gives
    // at most one "not in catalog" line.
    GlimmetSpeciesIdSet classified;
    for (const auto* bucket : buckets) classified.insert(bucket->begin(), bucket->end());
    for (const auto& id : classified) {
        if (!catalogIds.contains(id)) problems.push_back(id + ": capability entry not in catalog");
    }
    // Whole-string sorting groups the lines by id and gives them a fixed order, e.g. "ball: …"
    // comes before "c130: …".
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace GlimmetLaunchCapability

DesktopPoint GlimmetCannonLoadProfile::barrelMouth(DesktopSize panelSize) const {
    // Example: a mouth at (0.5, 0.25) on a 200 by 120 panel lands at (100, 30). muzzle scales the
    // same way.
    return {barrelMouthNormalized.x * panelSize.width, barrelMouthNormalized.y * panelSize.height};
}

DesktopPoint GlimmetCannonLoadProfile::muzzle(DesktopSize panelSize) const {
    return {muzzleNormalized.x * panelSize.width, muzzleNormalized.y * panelSize.height};
}

}  // namespace glimmets
