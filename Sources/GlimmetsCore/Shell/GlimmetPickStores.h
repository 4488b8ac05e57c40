#pragma once

#include "GlimmetFavoriteCatalog.h"
#include "GlimmetPickRecord.h"
#include "GlimmetSurprisePick.h"

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One of the user's pick records in the standard preferences: read once at creation, written whole
// after every change. A stored value that cannot be read (not data, not the record, another
// version) is kept aside as "<key>.corrupt-<UTC time>" or "<key>.unsupported-<UTC time>" before the
// first write over it, and logged; if it cannot be kept, nothing is written over it.
class GlimmetPickStoreBase {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    const std::string& key() const { return key_; }
    GlimmetPickRecord::DecodeStatus loadStatus() const { return loadStatus_; }
    // Where the unreadable value was kept, once it was.
    const std::optional<std::string>& asideKey() const { return asideKey_; }

protected:
    GlimmetPickStoreBase(std::shared_ptr<PreferencesSuite> defaults, std::string key, Clock now);

    // The data read at creation (none when nothing usable was stored).
    const std::optional<PreferenceValue::Data>& loadedData() const { return loadedData_; }
    // False (and logged) when the data is empty (the record could not be encoded), the unreadable
    // value could not be kept aside, or the suite refused the write.
    bool write(const PreferenceValue::Data& data);

private:
    bool keepUnreadableAside();

    std::shared_ptr<PreferencesSuite> defaults_;
    std::string key_;
    Clock now_;
    GlimmetPickRecord::DecodeStatus loadStatus_ = GlimmetPickRecord::DecodeStatus::missing;
    std::optional<PreferenceValue::Data> loadedData_;
    std::optional<PreferenceValue> unreadable_;
    std::optional<std::string> asideKey_;
};

template <typename Record>
class GlimmetPickStore : public GlimmetPickStoreBase {
protected:
    GlimmetPickStore(std::shared_ptr<PreferencesSuite> defaults, std::string key, Clock now)
        : GlimmetPickStoreBase(std::move(defaults), std::move(key), std::move(now)),
          record_(Record::decode(loadedData())) {}

    const Record& record() const { return record_; }
    // Applies the change in memory, then writes the whole record.
    template <typename Change>
    bool change(Change&& apply) {
        std::forward<Change>(apply)(record_);
        return write(record_.encoded());
    }

private:
    Record record_;
};

// Favourites under "desktopglimmets.collection.favorites.v1".
class GlimmetFavoriteStore final : public GlimmetPickStore<GlimmetFavoriteCatalog> {
public:
    static const std::string& defaultsKey();
    explicit GlimmetFavoriteStore(std::shared_ptr<PreferencesSuite> defaults,
                                  Clock now = std::chrono::system_clock::now);

    const GlimmetFavoriteCatalog& catalog() const { return record(); }
    // False when the change could not be written (it stays in memory for this run).
    bool toggle(std::string_view speciesId);
};

// Recents under "desktopglimmets.collection.recent.v1".
class GlimmetRecentStore final : public GlimmetPickStore<GlimmetRecentCatalog> {
public:
    static const std::string& defaultsKey();
    explicit GlimmetRecentStore(std::shared_ptr<PreferencesSuite> defaults,
                                Clock now = std::chrono::system_clock::now);

    const GlimmetRecentCatalog& catalog() const { return record(); }
    bool note(std::string_view speciesId);
};

// The Surprise Me ring under "desktopglimmets.collection.surprise.v1".
class GlimmetSurpriseRingStore final : public GlimmetPickStore<GlimmetSurpriseRing> {
public:
    static const std::string& defaultsKey();
    explicit GlimmetSurpriseRingStore(std::shared_ptr<PreferencesSuite> defaults,
                                      Clock now = std::chrono::system_clock::now);

    const GlimmetSurpriseRing& ring() const { return record(); }
    // Replaces the ring with these ids (newest first).
    bool remember(const std::vector<std::string>& speciesIds);
};

}  // namespace glimmets
