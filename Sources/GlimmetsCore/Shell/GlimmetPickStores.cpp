/*
 * The base constructor reads the key once and classifies the value with GlimmetPickRecord::decode.
 * Only ready data is passed on for the typed record to decode, and an unreadable value is held in
 * memory. Each write first copies that unreadable value aside through GlimmetPreferenceAside, then
 * stores the new data. The old value is therefore overwritten only after a copy exists. The three
 * stores differ only in their key and in the change they pass to GlimmetPickStore::change, which
 * edits the record and then writes it whole.
 */
#include "GlimmetPickStores.h"

#include "GlimmetPreferenceAside.h"

#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"

namespace glimmets {

namespace {

constexpr std::string_view component = "GlimmetPickStore";

// Only the two unreadable statuses are passed here. Any other status would also read as "corrupt".
std::string_view asideTag(GlimmetPickRecord::DecodeStatus status) {
    return status == GlimmetPickRecord::DecodeStatus::unsupportedVersion ? "unsupported" : "corrupt";
}

}  // namespace

GlimmetPickStoreBase::GlimmetPickStoreBase(std::shared_ptr<PreferencesSuite> defaults, std::string key, Clock now)
    : defaults_(std::move(defaults)), key_(std::move(key)), now_(std::move(now)) {
    // Without a suite, the status stays missing and the record starts empty. Every later write
    // then returns false.
    std::optional<PreferenceValue> stored = defaults_ ? defaults_->object(key_) : std::nullopt;
    if (!stored) return;
    if (const PreferenceValue::Data* data = stored->data()) {
        loadStatus_ = GlimmetPickRecord::decode(*data).status;
        // Only ready data is kept. For any other status the record's decode gets none and starts
        // empty.
        if (loadStatus_ == GlimmetPickRecord::DecodeStatus::ready) loadedData_ = *data;
    } else {
        loadStatus_ = GlimmetPickRecord::DecodeStatus::corrupt;  // a value of another kind
    }
    if (loadStatus_ == GlimmetPickRecord::DecodeStatus::corrupt ||
        loadStatus_ == GlimmetPickRecord::DecodeStatus::unsupportedVersion) {
        // The value is held until the first write, rather than moved aside at load, so a run that
        // changes nothing leaves the suite untouched.
        unreadable_ = std::move(stored);
        logLine(component, key_ + " could not be read (" + std::string(asideTag(loadStatus_)) +
                               "); it starts empty and the stored value is kept aside before the next write");
    }
}

bool GlimmetPickStoreBase::keepUnreadableAside() {
    // Nothing is held, or it was already kept on an earlier write.
    if (!unreadable_) return true;
    // now_ is read on each attempt. If an attempt fails, unreadable_ stays set, so the next write
    // tries again with a new stamp.
    asideKey_ = GlimmetPreferenceAside::keep(*defaults_, key_, asideTag(loadStatus_), *unreadable_, now_());
    if (!asideKey_) {
        logLine(component, "could not keep the unreadable " + key_ + " aside; it is not overwritten");
        return false;
    }
    logLine(component, "kept the unreadable " + key_ + " as " + *asideKey_);
    // Cleared only after the copy succeeds, so each unreadable value is kept aside once.
    unreadable_.reset();
    return true;
}

bool GlimmetPickStoreBase::write(const PreferenceValue::Data& data) {
    if (!defaults_) return false;
    // Checked before the keep-aside step, so a failed encode leaves the unreadable value in place,
    // both in the suite and in memory.
    if (data.empty()) {
        logLine(component, key_ + " could not be encoded; the stored value is left as it was");
        return false;
    }
    // Keeping aside must come before the set, or the unreadable value would be overwritten before
    // it is copied.
    if (!keepUnreadableAside()) return false;
    if (!defaults_->set(key_, PreferenceValue(data))) {
        logLine(component, key_ + " could not be written to " + defaults_->suiteName());
        return false;
    }
    return true;
}

const std::string& GlimmetFavoriteStore::defaultsKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.favorites.v1");
    return key;
}

GlimmetFavoriteStore::GlimmetFavoriteStore(std::shared_ptr<PreferencesSuite> defaults, Clock now)
    : GlimmetPickStore(std::move(defaults), defaultsKey(), std::move(now)) {}

bool GlimmetFavoriteStore::toggle(std::string_view speciesId) {
    // The lambda captures the id by reference. change calls it at once, before the call returns.
    return change([&](GlimmetFavoriteCatalog& catalog) { catalog.toggle(speciesId); });
}

const std::string& GlimmetRecentStore::defaultsKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.recent.v1");
    return key;
}

GlimmetRecentStore::GlimmetRecentStore(std::shared_ptr<PreferencesSuite> defaults, Clock now)
    : GlimmetPickStore(std::move(defaults), defaultsKey(), std::move(now)) {}

bool GlimmetRecentStore::note(std::string_view speciesId) {
    return change([&](GlimmetRecentCatalog& catalog) { catalog.noteUsed(speciesId); });
}

const std::string& GlimmetSurpriseRingStore::defaultsKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.surprise.v1");
    return key;
}

GlimmetSurpriseRingStore::GlimmetSurpriseRingStore(std::shared_ptr<PreferencesSuite> defaults, Clock now)
    : GlimmetPickStore(std::move(defaults), defaultsKey(), std::move(now)) {}

bool GlimmetSurpriseRingStore::remember(const std::vector<std::string>& speciesIds) {
    // Building a new ring trims the ids, drops blanks and repeats, and caps the list at
    // ringCapacity before it is written.
    return change([&](GlimmetSurpriseRing& ring) { ring = GlimmetSurpriseRing(speciesIds); });
}

}  // namespace glimmets
