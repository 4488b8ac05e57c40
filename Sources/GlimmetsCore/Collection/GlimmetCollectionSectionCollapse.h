#pragma once

#include "Foundation/PreferencesSuite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// The collection shelves the user folded, by section id, kept in the standard preferences and read
// and written only under the canonical keys. A section whose id is not in the set is expanded; ids of
// shelves that are gone stay and apply again if the shelf comes back. Creating a store carries the
// single Recent flag of earlier versions over once per suite. Main thread only.
class GlimmetCollectionSectionCollapseStore {
public:
    using Observer = std::function<void()>;
    using ObserverId = std::uint64_t;

    // "desktopglimmets.collection.collapsedSectionIds": the collapsed ids, sorted ascending.
    static const std::string& collapsedIdsKey();
    // "desktopglimmets.collection.recentExpanded": written by earlier versions; only ever read.
    static const std::string& legacyRecentExpandedKey();
    // "desktopglimmets.collection.recentExpanded.migratedToCollapsedIds.v1"
    static const std::string& legacyRecentMigratedKey();

    // Carries the legacy Recent flag over (once per suite), then loads the set.
    explicit GlimmetCollectionSectionCollapseStore(std::shared_ptr<PreferencesSuite> defaults);

    // The suite the shared store is made over; set before the first use of `shared()`.
    static void installStandardSuite(std::shared_ptr<PreferencesSuite> standardSuite);
    // The one store of the process, made on first use over the installed standard suite (in memory
    // when none was installed).
    static GlimmetCollectionSectionCollapseStore& shared();

    const std::set<std::string, std::less<>>& collapsedSectionIds() const { return collapsedSectionIds_; }
    // Folds an expanded section or unfolds a collapsed one (the id exactly as given), then writes the
    // whole set.
    void toggle(std::string_view sectionId);

    // Observers hear every change of the set, after it.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

    PreferencesSuite& defaults() const { return *defaults_; }

private:
    void save();
    // Empty for a missing value, a value that is not an array, or an array holding a non-string; blank
    // ids are dropped, the others kept untrimmed.
    static std::set<std::string, std::less<>> loadCollapsedIds(const PreferencesSuite& defaults);
    static void migrateLegacyRecentIfNeeded(PreferencesSuite& defaults);
    static void write(PreferencesSuite& defaults, const std::set<std::string, std::less<>>& ids);

    std::shared_ptr<PreferencesSuite> defaults_;
    std::set<std::string, std::less<>> collapsedSectionIds_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextObserverId_ = 1;
};

namespace GlimmetCollectionSectionCollapse {

// Whether the section shows its rows below its header: always for an id that is blank once trimmed,
// otherwise unless the store holds the id as given.
bool showsBody(std::string_view sectionId, const GlimmetCollectionSectionCollapseStore& store);

}  // namespace GlimmetCollectionSectionCollapse

}  // namespace glimmets
