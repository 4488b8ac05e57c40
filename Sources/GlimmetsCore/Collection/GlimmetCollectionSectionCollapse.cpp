/*
 * Keeps the set of folded shelf ids in a preferences suite. The constructor carries the legacy
 * Recent flag over first and then loads the set. toggle flips one id, rewrites the whole array and
 * then notifies the observers. The process-wide instance is made lazily by shared() over the suite
 * that installStandardSuite last set, and installing a new suite discards that instance.
 */
#include "GlimmetCollectionSectionCollapse.h"

#include "GlimmetCollectionSection.h"
#include "GlimmetTextTrimming.h"

#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"

#include <utility>
#include <vector>

namespace glimmets {

namespace {

struct SharedStore {
    std::shared_ptr<PreferencesSuite> standardSuite;
    std::unique_ptr<GlimmetCollectionSectionCollapseStore> store;
};

SharedStore& sharedStore() {
    static SharedStore shared;
    return shared;
}

}  // namespace

const std::string& GlimmetCollectionSectionCollapseStore::collapsedIdsKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.collapsedSectionIds");
    return key;
}

const std::string& GlimmetCollectionSectionCollapseStore::legacyRecentExpandedKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.recentExpanded");
    return key;
}

const std::string& GlimmetCollectionSectionCollapseStore::legacyRecentMigratedKey() {
    static const std::string key =
        GlimmetsPersistPrefixes::macKey("collection.recentExpanded.migratedToCollapsedIds.v1");
    return key;
}

GlimmetCollectionSectionCollapseStore::GlimmetCollectionSectionCollapseStore(std::shared_ptr<PreferencesSuite> defaults)
    : defaults_(defaults ? std::move(defaults) : std::make_shared<InMemoryPreferencesSuite>("standard")) {
    // Migration runs before the load, so a Recent shelf folded under the legacy flag is already in
    // the loaded set.
    migrateLegacyRecentIfNeeded(*defaults_);
    collapsedSectionIds_ = loadCollapsedIds(*defaults_);
}

void GlimmetCollectionSectionCollapseStore::installStandardSuite(std::shared_ptr<PreferencesSuite> standardSuite) {
    SharedStore& shared = sharedStore();
    shared.standardSuite = std::move(standardSuite);
    // The next shared() builds a fresh store over the new suite. References obtained earlier from
    // shared() refer to the destroyed store and must be fetched again.
    shared.store.reset();
}

GlimmetCollectionSectionCollapseStore& GlimmetCollectionSectionCollapseStore::shared() {
    SharedStore& shared = sharedStore();
    if (!shared.store) {
        if (!shared.standardSuite) {
            logLine("Collection", "no standard preferences suite was installed; folded shelves are kept in memory");
        }
        // When no suite was installed, the null suite makes the constructor fall back to memory,
        // so folding works but nothing persists.
        shared.store = std::make_unique<GlimmetCollectionSectionCollapseStore>(shared.standardSuite);
    }
    return *shared.store;
}

void GlimmetCollectionSectionCollapseStore::toggle(std::string_view sectionId) {
    if (auto found = collapsedSectionIds_.find(sectionId); found != collapsedSectionIds_.end()) {
        collapsedSectionIds_.erase(found);
    } else {
        collapsedSectionIds_.emplace(sectionId);
    }
    // The set is saved before observers run, so an observer that reads the preferences sees the
    // new set.
    save();
    // A copy: an observer may remove itself while it is told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        // Observers removed by an earlier observer in this round are skipped. Observers added
        // meanwhile are not in the copy, so they are not told this time.
        if (observers_.contains(id)) observer();
    }
}

GlimmetCollectionSectionCollapseStore::ObserverId GlimmetCollectionSectionCollapseStore::addObserver(Observer observer) {
    const ObserverId id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void GlimmetCollectionSectionCollapseStore::removeObserver(ObserverId id) { observers_.erase(id); }

void GlimmetCollectionSectionCollapseStore::save() { write(*defaults_, collapsedSectionIds_); }

void GlimmetCollectionSectionCollapseStore::write(PreferencesSuite& defaults,
                                                  const std::set<std::string, std::less<>>& ids) {
    // The set is ordered by byte-wise comparison: the stored array is sorted ascending.
    PreferenceValue::Array array(ids.begin(), ids.end());
    // A failed write is only logged; the in-memory set keeps the change.
    if (!defaults.set(collapsedIdsKey(), PreferenceValue(std::move(array)))) {
        logLine("Collection", "the folded shelves could not be written to the preferences");
    }
}

std::set<std::string, std::less<>> GlimmetCollectionSectionCollapseStore::loadCollapsedIds(
    const PreferencesSuite& defaults) {
    std::set<std::string, std::less<>> ids;
    const std::optional<PreferenceValue> stored = defaults.object(collapsedIdsKey());
    const PreferenceValue::Array* array = stored ? stored->array() : nullptr;
    if (!array) return ids;
    for (const PreferenceValue& element : *array) {
        // One element of another type spoils the whole list.
        if (!element.isString()) return {};
    }
    for (const PreferenceValue& element : *array) {
        const std::string& id = *element.string();
        // Blankness is judged on the trimmed id, but the untrimmed id is stored, so " recent" does
        // not match the section "recent".
        if (!trimmingWhitespaceAndNewlines(id).empty()) ids.insert(id);
    }
    return ids;
}

void GlimmetCollectionSectionCollapseStore::migrateLegacyRecentIfNeeded(PreferencesSuite& defaults) {
    // Once the marker is set, the legacy flag is never read again, even if its value later
    // changes.
    if (defaults.boolValue(legacyRecentMigratedKey())) return;
    // Only a stored false counts as folded; a missing key leaves the set untouched.
    if (defaults.contains(legacyRecentExpandedKey()) && !defaults.boolValue(legacyRecentExpandedKey())) {
        // The Recent shelf was folded in the old version. The legacy flag itself stays as it is.
        auto ids = loadCollapsedIds(defaults);
        ids.emplace(GlimmetCollectionSectionIDs::recent);
        write(defaults, ids);
    }
    defaults.set(legacyRecentMigratedKey(), true);
}

namespace GlimmetCollectionSectionCollapse {

bool showsBody(std::string_view sectionId, const GlimmetCollectionSectionCollapseStore& store) {
    // A blank id is always shown, even if toggle inserted it into the set.
    if (trimmingWhitespaceAndNewlines(sectionId).empty()) return true;
    return !store.collapsedSectionIds().contains(sectionId);
}

}  // namespace GlimmetCollectionSectionCollapse

}  // namespace glimmets
