/*
 * Holds the fixed table of authored achievements and publishes it only after it passes a
 * consistency check against the species catalogue. authoredDefinitions builds each row through
 * row, which derives every localisation key from one stem. definitions() runs checkedDefinitions
 * once; that passes the table and the catalogue's species IDs to issues and aborts the process on
 * any finding. issues walks the definitions through checkDefinition with one shared set of seen
 * IDs, so duplicates are caught across the whole table. definition and proofEventTypes read only
 * the checked table, so their first call also triggers the check.
 */
#include "AchievementCatalog.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Foundation/Log.h"

#include <cstdlib>
#include <unordered_set>

namespace glimmets::AchievementCatalog {

namespace {

using Rule = AchievementProgressionRule;

// Shared by row, which prepends it to every key, and keyKeepsContract, which requires it.
constexpr std::string_view keyPrefix = "achievement.";

// Every species of the catalogue counts, whatever its publication status.
std::set<std::string> knownSpeciesIDsOfCatalog() {
    // A std::set, so a species listed twice in the catalogue counts once.
    std::set<std::string> ids;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) ids.insert(listing.id);
    return ids;
}

// Every row is visible, has no hint or icon key and uses futureEventsOnly; for example, the stem
// "slime.firstSplat" gives the title key "achievement.slime.firstSplat.title".
AchievementDefinition row(const AchievementID& id, const AchievementCategory& category,
                          std::vector<std::string> speciesIDs, Rule progression, const std::string& stem) {
    const std::string base = std::string(keyPrefix) + stem;
    return AchievementDefinition{id,
                                 category,
                                 std::move(speciesIDs),
                                 AchievementDisclosure::visible,
                                 std::move(progression),
                                 LocalizedContentID{base + ".title"},
                                 LocalizedContentID{base + ".description"},
                                 std::nullopt,
                                 std::nullopt,
                                 AchievementCreditPolicy::futureEventsOnly};
}

// The key must start with the prefix, end with the suffix, keep at least one character between
// them and contain no space or newline; for example, "achievement.x.title" (19 characters, more
// than 12 + 6) passes, while "achievement..title" (exactly 18) fails.
bool keyKeepsContract(const LocalizedContentID& key, std::string_view suffix) {
    const std::string& raw = key.rawValue;
    return raw.size() > keyPrefix.size() + suffix.size() && raw.starts_with(keyPrefix) && raw.ends_with(suffix) &&
           raw.find_first_of(" \n") == std::string::npos;
}

// Title and description keys are always checked; hint and icon keys are checked only when present.
bool keysKeepContract(const AchievementDefinition& d) {
    if (!keyKeepsContract(d.titleKey, ".title")) return false;
    if (!keyKeepsContract(d.descriptionKey, ".description")) return false;
    if (d.hintKey && !keyKeepsContract(*d.hintKey, ".hint")) return false;
    if (d.iconKey && !keyKeepsContract(*d.iconKey, ".icon")) return false;
    return true;
}

// Appends this definition's findings to out; seenIDs persists between calls, so the second
// definition with an ID is the one reported as a duplicate.
void checkDefinition(const AchievementDefinition& d, std::unordered_set<AchievementID>& seenIDs,
                     const std::set<std::string>& knownSpeciesIDs, std::vector<AchievementCatalogIssue>& out) {
    using Kind = AchievementCatalogIssue::Kind;
    const AchievementID& id = d.id;

    // An empty ID is reported on its own and never enters seenIDs, so several empty IDs give one
    // emptyIdentity each and no duplicate findings.
    if (id.isEmpty()) {
        out.push_back(AchievementCatalogIssue::emptyIdentity());
    } else if (!seenIDs.insert(id).second) {
        out.push_back(AchievementCatalogIssue::of(Kind::duplicateIdentity, id));
    }

    if (d.titleKey.isEmpty() || d.descriptionKey.isEmpty()) {
        out.push_back(AchievementCatalogIssue::of(Kind::emptyLocalizationKey, id));
    }

    // Compares raw strings only; the icon key is not part of this check.
    const auto equalsID = [&](const LocalizedContentID& key) { return key.rawValue == id.rawValue; };
    if (equalsID(d.titleKey) || equalsID(d.descriptionKey) || (d.hintKey && equalsID(*d.hintKey))) {
        out.push_back(AchievementCatalogIssue::of(Kind::localizationKeyIsIdentity, id));
    }

    if (!keysKeepContract(d)) out.push_back(AchievementCatalogIssue::of(Kind::localizationKeyOutsideContract, id));

    if (d.speciesIDs.empty()) out.push_back(AchievementCatalogIssue::of(Kind::emptySpeciesAssociation, id));
    // A repeated species is reported as a duplicate on every repeat, while an unknown species is
    // reported only on its first occurrence, because of the else-if.
    std::unordered_set<std::string> seenSpecies;
    for (const auto& species : d.speciesIDs) {
        if (!seenSpecies.insert(species).second) {
            out.push_back(AchievementCatalogIssue::ofSpecies(Kind::duplicateSpecies, id, species));
        } else if (!knownSpeciesIDs.contains(species)) {
            out.push_back(AchievementCatalogIssue::ofSpecies(Kind::unknownSpecies, id, species));
        }
    }

    const auto& events = d.progression.events();
    bool emptyType = events.empty();
    // One emptyEventType issue at most, whether the list is empty or one or more listed types are
    // empty.
    for (const auto& type : events) emptyType = emptyType || type.isEmpty();
    if (emptyType) out.push_back(AchievementCatalogIssue::of(Kind::emptyEventType, id));

    // Uses the authored target, not countedTarget(), which would raise 0 to 1 and hide the
    // mistake.
    if (d.progression.kind() == Rule::Kind::count && d.progression.target() < 1) {
        out.push_back(AchievementCatalogIssue::of(Kind::countTargetBelowOne, id));
    }
}

std::vector<AchievementDefinition> checkedDefinitions() {
    std::vector<AchievementDefinition> table = authoredDefinitions();
    const auto found = issues(table, knownSpeciesIDsOfCatalog());
    // Any finding stops the process; the log names the first finding's achievement, which is an
    // empty string when that finding is emptyIdentity.
    if (!found.empty()) {
        logLine("AchievementCatalog", "the authored achievements disagree with the species catalogue (" +
                                          std::to_string(found.size()) + " issues, first for \"" +
                                          found.front().achievementID.rawValue + "\")");
        std::abort();
    }
    return table;
}

}  // namespace

// Fourteen rows; the IDs, event types and count targets come from the constants in the header.
std::vector<AchievementDefinition> authoredDefinitions() {
    const auto& core = AchievementCategory::core;
    const auto& interaction = AchievementCategory::interaction;
    return {
        row(firstLandingID, core, {"paratrooper"}, Rule::boolean(paratrooperLanded), "paratrooper.firstLanding"),
        row(repeatedLandingID, core, {"paratrooper"}, Rule::count(paratrooperLanded, repeatedLandingTarget),
            "paratrooper.repeatedLanding"),
        row(firstSplatID, core, {"slime"}, Rule::boolean(slimeSplatted), "slime.firstSplat"),
        row(repeatedSplatID, core, {"slime"}, Rule::count(slimeSplatted, repeatedSplatTarget), "slime.repeatedSplat"),
        row(firstSleeperLandingID, core, {"sleeper"}, Rule::boolean(sleeperLanded), "sleeper.firstLanding"),
        row(repeatedSleeperLandingID, core, {"sleeper"}, Rule::count(sleeperLanded, repeatedSleeperLandingTarget),
            "sleeper.repeatedLanding"),
        row(dragonHatchedID, core, {"dragon"}, Rule::boolean(dragonHatched), "dragon.hatched"),
        row(dragonReachedAdultID, core, {"dragon"}, Rule::boolean(dragonBecameAdult), "dragon.reachedAdult"),
        // The keys keep the shorter stem of the first release.
        row(dididaTrexFledID, core, {"didida"}, Rule::boolean(dididaTrexFled), "didida.trexFled"),
        row(ziraMealID, core, {"zira"}, Rule::boolean(ziraMealFinished), "zira.finishedMeal"),
        row(ameExtendedSwordID, core, {"ame"}, Rule::boolean(ameExtendedSwordCompleted),
            "ame.finishedExtendedSword"),
        row(firstCombinationID, interaction, {"peanut-butter", "jelly"}, Rule::boolean(peanutButterJellyTransform),
            "pbj.firstCombination"),
        row(firstCannonFireID, interaction, {"circus-cannon"}, Rule::boolean(circusCannonFired),
            "circus.firstCannonFire"),
        row(firstEligibleInteractionID, interaction, {"peanut-butter", "jelly", "circus-cannon", "vovad", "razor"},
            Rule::anyOf({peanutButterJellyTransform, peanutButterJellySeparate, circusCannonFired,
                         vovadRazorFightCompleted}),
            "interaction.firstEligible"),
    };
}

const std::vector<AchievementDefinition>& definitions() {
    // A function-local static, so C++ initialises it once even under concurrent first calls, and a
    // failing check aborts during that first call.
    static const std::vector<AchievementDefinition> table = checkedDefinitions();
    return table;
}

// A linear scan over fourteen rows that returns a copy; it returns nullopt for an unknown ID.
std::optional<AchievementDefinition> definition(const AchievementID& id) {
    for (const auto& d : definitions()) {
        if (d.id == id) return d;
    }
    return std::nullopt;
}

const std::set<AchievementEventType>& proofEventTypes() {
    static const std::set<AchievementEventType> types = [] {
        std::set<AchievementEventType> all;
        // The set merges repeats, so an event type shared by several rules, such as
        // circusCannonFired, appears once.
        for (const auto& d : definitions()) all.insert(d.progression.events().begin(), d.progression.events().end());
        return all;
    }();
    return types;
}

std::vector<AchievementCatalogIssue> issues(const std::vector<AchievementDefinition>& definitions,
                                            const std::set<std::string>& knownSpeciesIDs) {
    std::vector<AchievementCatalogIssue> found;
    // Fresh for each call, so the duplicate check covers only the vector passed in.
    std::unordered_set<AchievementID> seenIDs;
    for (const auto& d : definitions) checkDefinition(d, seenIDs, knownSpeciesIDs, found);
    return found;
}

}  // namespace glimmets::AchievementCatalog
