/*
 * Assembles a species' detail card from gathered inputs. It rejects unknown species, blank names
 * and hidden species not on the shelf, trims the texts, and settles the show action and access.
 * The discovery rows, related links and achievement summary are delegated to their own
 * projections.
 */
#include "Collection/DesktopGlimmetDetailCard.h"

#include "Collection/GlimmetTextTrimming.h"

namespace glimmets {

namespace {

std::optional<std::string> trimmedOrAbsent(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string trimmed = trimmingWhitespaceAndNewlines(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

std::optional<DesktopGlimmetDetailCard> DesktopGlimmetDetailCard::make(const Inputs& in) {
    std::string displayName = trimmingWhitespaceAndNewlines(in.displayName);
    if (!in.knownSpecies || displayName.empty()) return std::nullopt;
    if (in.publication == GlimmetPublicationStatus::hidden && !in.shownOnOwnerShelf) return std::nullopt;

    DesktopGlimmetDetailCard card;
    card.speciesId = in.speciesId;
    card.displayName = std::move(displayName);
    card.summary = trimmedOrAbsent(in.summary);
    card.packName = trimmedOrAbsent(in.packName);
    // The show action is offered unless the pack blocks spawning or the publication is locked. A
    // coming-soon species is marked comingSoon only when it cannot be shown, so one that can still
    // be shown stays available.
    card.showsShow = !in.contentPackBlocksSpawn && !in.isPublicationLocked;
    if (in.publication == GlimmetPublicationStatus::comingSoon && !card.showsShow) {
        card.access = DesktopGlimmetDetailAccess::comingSoon;
    }
    card.discoveryRows =
        DesktopGlimmetDiscoveryProjection::rows(in.discoveryMetadata, in.revealedContentIDs, in.discoveryCopy);
    card.relatedLinks =
        DesktopGlimmetRelatedLinks::links(in.speciesId, in.relatedCatalog, in.relatedPacks, in.relatedEdges);
    card.isOnDesktop = in.isOnDesktop;
    card.achievementSummary =
        DesktopGlimmetAchievementProjection::summary(in.speciesId, in.achievementDefinitions, in.achievementProgress);
    return card;
}

}  // namespace glimmets
