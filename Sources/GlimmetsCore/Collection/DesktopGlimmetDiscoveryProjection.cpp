/*
 * Builds a species' discovery rows from its metadata, keeping only keys whose copy is actually
 * written. Every unrevealed future interaction is collapsed into one hidden row at the end.
 */
#include "Collection/DesktopGlimmetDiscoveryProjection.h"

namespace glimmets::DesktopGlimmetDiscoveryProjection {

namespace {

void addIfWritten(std::vector<DesktopGlimmetDiscoveryRow>& rows, const LocalizedContentID& key,
                  DesktopGlimmetDiscoveryRow::Disclosure disclosure,
                  const std::map<LocalizedContentID, std::string>& copy) {
    const auto found = copy.find(key);
    // Copy equal to the key's raw value is treated as missing, as is empty text.
    if (found == copy.end() || found->second.empty() || found->second == key.rawValue) return;
    rows.push_back({key.rawValue, disclosure, found->second});
}

}  // namespace

std::vector<DesktopGlimmetDiscoveryRow> rows(const std::optional<GlimmetDiscoveryMetadata>& metadata,
                                             const std::set<LocalizedContentID>& revealedContentIDs,
                                             const std::map<LocalizedContentID, std::string>& copy) {
    using Disclosure = DesktopGlimmetDiscoveryRow::Disclosure;
    std::vector<DesktopGlimmetDiscoveryRow> result;
    if (!metadata) return result;

    addIfWritten(result, metadata->personalityContentID, Disclosure::known, copy);
    if (metadata->tryHintContentID) addIfWritten(result, *metadata->tryHintContentID, Disclosure::known, copy);
    for (const auto& fact : metadata->educationFactContentIDs) addIfWritten(result, fact, Disclosure::known, copy);

    bool somethingHidden = false;
    for (const auto& future : metadata->futureInteractionContentIDs) {
        if (revealedContentIDs.contains(future)) {
            addIfWritten(result, future, Disclosure::discovered, copy);
        } else {
            // An unrevealed key counts as hidden even without copy, while a revealed key without
            // copy adds nothing. For example, futures a, b and c with only b revealed give b's row
            // followed by one hidden row.
            somethingHidden = true;
        }
    }
    if (somethingHidden) {
        result.push_back({std::string(hiddenSecretRowID), Disclosure::hiddenSecret, std::string(hiddenTitle)});
    }
    return result;
}

}  // namespace glimmets::DesktopGlimmetDiscoveryProjection
