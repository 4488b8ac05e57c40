#pragma once

#include "Companion/TuckitClock.h"
#include "Companion/TuckitSystemSnapshot.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

// Reads and writes the companion's system snapshot and its visibility flag across every write suite
// (the standard suite, then the current and the older application-group suites), keeping the older
// key names written for older companion apps. Caches nothing; the provider must outlive the store.
class TuckitSystemSnapshotStore {
public:
    static constexpr std::string_view appGroupId = "group.tuckitgrommles.shared";
    static constexpr std::string_view snapshotKey = GlimmetsPersistPrefixes::systemSnapshot;
    static constexpr std::string_view snapshotLegacyKey = GlimmetsPersistPrefixes::systemSnapshotLegacy;
    static constexpr std::string_view visibleKey = GlimmetsPersistPrefixes::systemGlimmetVisible;
    static constexpr std::array<std::string_view, 2> visibleLegacyGrommleKeys{
        GlimmetsPersistPrefixes::systemGrommleVisible, GlimmetsPersistPrefixes::systemGrommleVisibleLegacy};

    // `defaults` is kept for callers; the operations work over the provider's write suites. A null clock
    // reads the system clock.
    TuckitSystemSnapshotStore(std::shared_ptr<PreferencesSuite> defaults, PreferencesSuiteProvider& provider,
                              std::shared_ptr<TuckitClock> clock = nullptr);

    // The primary shared suite: the first application-group suite that opens, else the standard suite.
    static std::shared_ptr<PreferencesSuite> resolvedDefaults(PreferencesSuiteProvider& provider);

    const std::shared_ptr<PreferencesSuite>& defaults() const { return defaults_; }

    // The first suite's snapshot that passes the guarded read, normalised; one found only under the older
    // key is copied to the current key of its suite.
    std::optional<TuckitSystemSnapshot> load() const;
    // The normalised snapshot under both keys in every suite, then its visibility; a snapshot that cannot
    // be encoded writes nothing at all.
    void save(const TuckitSystemSnapshot& snapshot) const;

    // The first suite holding a flag decides; shown when none does.
    bool isGlimmetVisible() const;
    // Under the current and both older keys, in every suite.
    void setGlimmetVisible(bool visible) const;

private:
    // The suite's flag; one found only under an older key is copied to the current key.
    std::optional<bool> readVisibility(PreferencesSuite& suite) const;
    double now() const { return clock_->now(); }

    std::shared_ptr<PreferencesSuite> defaults_;
    PreferencesSuiteProvider& provider_;
    std::shared_ptr<TuckitClock> clock_;
};

}  // namespace glimmets
