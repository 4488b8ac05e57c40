/*
 * Turns a saved desk set or a Surprise Me request into spawn requests and a localized status line.
 * Restoring finds the set in the library and builds a state for each member the catalogue lists.
 * The restore plan then decides which members to spawn, keep or skip, and the outcomes are
 * counted. Surprise Me filters the catalogue through the spawn gate and the build check, lets the
 * pick choose, saves the recent picks and then spawns.
 */
#include "GlimmetDeskSetActions.h"

#include "Catalog/GlimmetPublicationPolicy.h"
#include "Collection/GlimmetDeskSetLibrary.h"
#include "Collection/GlimmetDeskSetRestorePlan.h"
#include "Motion/UniformDraws.h"
#include "Runtime/Core/GlimmetLocalized.h"
#include "GlimmetShellText.h"

#include <algorithm>
#include <map>
#include <set>

namespace glimmets {

namespace {

// Strips the standard whitespace characters from both ends; empty or all-whitespace input gives an
// empty string. For example, " ab\n" gives "ab".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r\v\f");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r\v\f");
    return text.substr(first, last - first + 1);
}

}  // namespace

QString GlimmetDeskSetActions::restoreDeskSet(const GlimmetDeskSetLibrary& library, const std::string& id) const {
    const GlimmetDeskSet* deskSet = nullptr;
    for (const auto& each : library.sets()) {
        if (each.id == id) {
            deskSet = &each;
            break;
        }
    }
    // When no set has that id, the empty string tells the caller that nothing happened.
    if (!deskSet) return {};

    const auto visibleIds = shell_.visibleDesktopSpeciesIds();
    const std::set<std::string> visible(visibleIds.begin(), visibleIds.end());
    std::map<std::string, GlimmetDeskSetMemberState> members;
    for (const auto& memberId : deskSet->memberSpeciesIds) {
        // Member ids are trimmed before the catalogue lookup, so " x" and "x" share one state
        // entry. Members the catalogue does not list get no entry at all.
        const std::string speciesId = trimmed(memberId);
        const auto* listing = findListing(shell_.catalog, speciesId);
        if (!listing) continue;
        GlimmetDeskSetMemberState state;
        state.speciesId = speciesId;
        // A member is customer-visible when its listing is not hidden, or when unpublished species
        // are shown, or when the publication policy allows it as a local guide companion.
        state.isCustomerVisible =
            listing->publication != GlimmetPublicationStatus::hidden || shell_.showUnpublished ||
            GlimmetPublicationPolicy::allowsLocalGuideCompanion(speciesId, shell_.isPackagedAppBundle, false);
        state.canSpawn = shell_.canSpawn(speciesId);
        state.isVisibleOnDesktop = visible.contains(speciesId);
        // A duplicate member id overwrites the same entry with the same state, so the map holds
        // each species once.
        members[speciesId] = state;
    }
    const auto plan = GlimmetDeskSetRestorePlan::resolve(deskSet->memberSpeciesIds, members);

    // Kept creatures count as restored from the start, and each spawn the spawn path refuses adds
    // to the plan's skipped count. For example, 2 kept, 1 skipped and 3 to spawn with one refused
    // gives 4 restored and 2 unavailable.
    std::size_t restored = plan.keepVisibleIds.size();
    std::size_t skipped = plan.skippedCount();
    for (const auto& speciesId : plan.spawnIds) {
        if (shell_.spawn(speciesId)) {
            ++restored;
        } else {
            ++skipped;
        }
    }
    // Members that are already visible are brought forward only after every spawn has been asked
    // for.
    for (const auto& speciesId : plan.keepVisibleIds) shell_.showLiveCreature(speciesId);

    // The set reads as empty only when nothing was restored or skipped. A set whose members all
    // failed still reports "Restored 0" followed by the unavailable count.
    if (restored == 0 && skipped == 0)
        return glimmetLocalized("collection.deskSets.restore.empty", "This Desk Set is empty.");
    QString line = withCount(glimmetLocalized("collection.deskSets.restore.restored", "Restored %d Glimmets"),
                             static_cast<long long>(restored));
    if (skipped > 0) {
        line += QLatin1Char('\n');
        line += withCount(glimmetLocalized("collection.deskSets.restore.unavailable", "%d unavailable"),
                          static_cast<long long>(skipped));
    }
    return line;
}

QString GlimmetDeskSetActions::surpriseMe(const std::vector<std::string>& recentPicks,
                                          const std::function<void(const std::vector<std::string>&)>& remember,
                                          const GlimmetSurprisePick::RandomIndex& randomIndex) const {
    const QString nothing = glimmetLocalized("collection.surprise.empty", "Nothing to show right now.");
    std::vector<std::string> candidates;
    for (const auto& listing : shell_.catalog) {
        if (!shell_.canSpawn(listing.id)) continue;
        // A listed species without a creature yet would be named while nothing appears.
        if (shell_.canBuild && !shell_.canBuild(listing.id)) continue;
        candidates.push_back(listing.id);
    }
    // With no candidates there is no choice, and the empty line is shown.
    const auto choice = GlimmetSurprisePick::choose(candidates, recentPicks, randomIndex);
    if (!choice) return nothing;
    // The recent picks are saved before the spawn, so a refused spawn still records the pick while
    // returning the empty line.
    remember(choice->recentPicks);
    if (!shell_.spawn(choice->speciesId)) return nothing;
    const auto* listing = findListing(shell_.catalog, choice->speciesId);
    // Uses the catalogue's display name when the species is listed, otherwise the raw id.
    const std::string name = listing ? listing->displayName : choice->speciesId;
    return glimmetLocalized("collection.surprise.showing", "Showing %@").replace(QStringLiteral("%@"),
                                                                                QString::fromStdString(name));
}

// Scales a draw from [0, 1) by count and truncates it. The clamp keeps any rounding up to count
// inside [0, count − 1]. For example, count 5 and draw 0.73 give 3.65, which truncates to 3.
std::int64_t GlimmetDeskSetActions::uniformRandomIndex(std::int64_t count) {
    if (count < 2) return 0;
    const auto index = static_cast<std::int64_t>(motion::systemHalfOpenUnitRandom() * static_cast<double>(count));
    return std::clamp<std::int64_t>(index, 0, count - 1);
}

}  // namespace glimmets
