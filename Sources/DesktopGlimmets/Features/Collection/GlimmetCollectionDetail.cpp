/*
 * Keeps which row's detail card is open and the stack of cards Back returns to, and builds each
 * card's inputs from the shelf model's rows, the species and pack catalogues, the Curiolog
 * interactions and the achievement progress document. Every open, back and close ends in set,
 * which stores the new selection and history together and calls onChange only when one of them
 * really differs, so a listener redraws once per change. openFromRow checks the row with a light
 * probe; openRequested and openRelated find rows on the shelves as they stand now; card assembles
 * the full inputs and reads the progress document once per call.
 */
#include "GlimmetCollectionDetail.h"

#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include "Achievements/AchievementCatalog.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/Curiolog/CuriologCatalog.h"
#include "Collection/DesktopGlimmetDetailRoute.h"

#include <set>

namespace glimmets {

GlimmetCollectionDetail::GlimmetCollectionDetail(const GlimmetCollectionShelfModel& shelf, Environment environment)
    : shelf_(shelf), environment_(std::move(environment)) {}

void GlimmetCollectionDetail::set(std::optional<Selection> selection, std::vector<Selection> history) {
    // Selections compare by the whole row and pack name, so closing an already closed card, or
    // reopening the same row with the same history, tells no one.
    if (selection_ == selection && history_ == history) return;
    selection_ = std::move(selection);
    history_ = std::move(history);
    if (onChange) onChange();
}

bool GlimmetCollectionDetail::openFromRow(const GlimmetCollectionItem& row, const GlimmetCollectionSection& shelf) {
    // The pack line comes from the shelf the row was tapped on, not from the first shelf that
    // holds it.
    Selection selection{row, packName(row, shelf)};
    // The probe: whether the row can have a card at all, before anything is read for it.
    DesktopGlimmetDetailCard::Inputs probe;
    // Only the row's own fields are filled; knownSpecies, discoveries, related catalogues, desktop
    // presence and progress are left out, unlike card().
    probe.speciesId = row.id;
    probe.displayName = row.displayName;
    probe.summary = row.summary;
    probe.packName = selection.packName;
    probe.publication = row.publication;
    probe.isPublicationLocked = row.isPublicationLocked;
    probe.contentPackBlocksSpawn = row.contentPackAction != GlimmetContentPackShelfAction::none;
    probe.shownOnOwnerShelf = row.publication == GlimmetPublicationStatus::hidden;
    // On failure the open card and its history are left as they were.
    if (!DesktopGlimmetDetailCard::make(probe)) return false;
    set(std::move(selection), {});
    return true;
}

bool GlimmetCollectionDetail::openRequested(const std::string& speciesId) {
    // A set of every species id on every shelf, duplicates merged, is what the route judges the
    // request against.
    std::set<std::string> shelfSpeciesIds;
    for (const GlimmetCollectionSection& section : shelf_.sections()) {
        for (const GlimmetCollectionItem& row : section.items) shelfSpeciesIds.insert(row.id);
    }
    if (!DesktopGlimmetDetailRoute::canOpen(speciesId, shelfSpeciesIds)) return false;
    // Unlike shelfMatch, a hidden row is taken here: the first row with the id wins whatever its
    // publication.
    for (const GlimmetCollectionSection& section : shelf_.sections()) {
        for (const GlimmetCollectionItem& row : section.items) {
            if (row.id != speciesId) continue;
            set(Selection{row, packName(row)}, {});
            return true;
        }
    }
    return false;
}

bool GlimmetCollectionDetail::openRelated(const std::string& speciesId) {
    // With no open card there is nothing to push for Back, so a related link cannot open.
    if (!selection_) return false;
    std::optional<Selection> match = shelfMatch(speciesId);
    if (!match) return false;
    // The copy is pushed and handed to set together with the match, so one notification covers
    // both changes.
    std::vector<Selection> history = history_;
    history.push_back(*selection_);
    set(std::move(match), std::move(history));
    return true;
}

bool GlimmetCollectionDetail::back() {
    if (history_.empty()) return false;
    // Example: current C with history [A, B] becomes current B with history [A].
    std::vector<Selection> history = history_;
    Selection previous = std::move(history.back());
    history.pop_back();
    set(std::move(previous), std::move(history));
    return true;
}

void GlimmetCollectionDetail::close() { set(std::nullopt, {}); }

std::optional<GlimmetCollectionDetail::Selection> GlimmetCollectionDetail::shelfMatch(const std::string& speciesId) const {
    for (const GlimmetCollectionSection& section : shelf_.sections()) {
        for (const GlimmetCollectionItem& row : section.items) {
            if (row.id != speciesId) continue;
            // A hidden copy does not count; a later shelf may still offer the species.
            if (row.publication != GlimmetPublicationStatus::hidden) return Selection{row, packName(row, section)};
            // Leaves this shelf's remaining rows unread and moves on to the next shelf.
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> GlimmetCollectionDetail::packName(const GlimmetCollectionItem& item,
                                                             const GlimmetCollectionSection& shelf) {
    // On a pack shelf its title is the pack name.
    if (shelf.packId) return shelf.title;
    const std::vector<std::string> packs = GlimmetPackCatalog::packIds(item.id);
    // A species listed in no pack, or whose first pack has no listing, gets no pack line.
    if (packs.empty()) return std::nullopt;
    const GlimmetPackListing* pack = GlimmetPackCatalog::listing(packs.front());
    return pack ? std::optional<std::string>(pack->displayName) : std::nullopt;
}

std::optional<std::string> GlimmetCollectionDetail::packName(const GlimmetCollectionItem& item) const {
    for (const GlimmetCollectionSection& section : shelf_.sections()) {
        for (const GlimmetCollectionItem& row : section.items) {
            // Matched by rowKey, not species id, so another row of the same species on another
            // shelf does not supply the pack line.
            if (row.rowKey == item.rowKey) return packName(item, section);
        }
    }
    return std::nullopt;
}

bool GlimmetCollectionDetail::isOnDesktop(const std::string& speciesId) const {
    for (const GlimmetCollectionSection& section : shelf_.sections()) {
        // Only the On Desktop shelf counts; the species on any other shelf does not.
        if (section.id != GlimmetCollectionSectionIDs::onDesktop) continue;
        for (const GlimmetCollectionItem& row : section.items) {
            if (row.id == speciesId) return true;
        }
    }
    return false;
}

std::filesystem::path GlimmetCollectionDetail::progressFile() const {
    return environment_.progressFile ? environment_.progressFile() : AchievementDesktopRecording::progressFileURL();
}

std::optional<AchievementProgressState> GlimmetCollectionDetail::readProgress() const {
    // Counted before reading, so failed reads count too; mutable so the const card() can count its
    // read.
    ++progressReads_;
    const auto read = AchievementProgressStore(progressFile()).read();
    // A document that is not ready gives the card no achievement progress rather than an error.
    if (!read.isReady()) return std::nullopt;
    return read.state;
}

std::optional<DesktopGlimmetDetailCard> GlimmetCollectionDetail::card(const Selection& selection) const {
    const GlimmetCollectionItem& row = selection.item;
    DesktopGlimmetDetailCard::Inputs in;
    in.speciesId = row.id;
    in.displayName = row.displayName;
    in.summary = row.summary;
    in.packName = selection.packName;
    in.publication = row.publication;
    in.isPublicationLocked = row.isPublicationLocked;
    in.contentPackBlocksSpawn = row.contentPackAction != GlimmetContentPackShelfAction::none;
    // Unlike the probe, the species is marked known, since the row came from the shelves.
    in.knownSpecies = true;
    in.shownOnOwnerShelf = row.publication == GlimmetPublicationStatus::hidden;
    in.discoveryMetadata = row.discoveryMetadata;
    // Whole catalogues are handed over; the card itself picks what is related.
    in.relatedCatalog = GlimmetSpeciesCatalog::all();
    in.relatedPacks = GlimmetPackCatalog::all();
    in.relatedEdges = CuriologCatalog::allInteractions();
    in.isOnDesktop = isOnDesktop(row.id);
    in.achievementProgress = readProgress();
    in.achievementDefinitions = environment_.definitions ? *environment_.definitions : AchievementCatalog::definitions();
    return DesktopGlimmetDetailCard::make(in);
}

std::vector<GlimmetCollectionDetail::Selection> GlimmetCollectionDetail::relatedRows(
    const DesktopGlimmetDetailCard& card) const {
    std::vector<Selection> rows;
    // Links whose species has no visible row on any shelf are dropped; the others keep the card's
    // order.
    for (const DesktopGlimmetRelatedLink& link : card.relatedLinks) {
        if (auto match = shelfMatch(link.speciesId)) rows.push_back(std::move(*match));
    }
    return rows;
}

}  // namespace glimmets
