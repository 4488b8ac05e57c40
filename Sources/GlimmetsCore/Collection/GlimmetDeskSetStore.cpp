/*
 * Loads the desk-set library once, in the constructor, from the preference suite. After that,
 * every change is saved by writing the whole encoded library back under one key. A stored value
 * that decodes as corrupt or unsupported, or that is not data at all, is queued as a pending aside
 * copy. keepAside() tries to store that copy at construction and again before each write, and
 * write() stops until it succeeds. commit() applies each change to a copy and keeps the copy only
 * after write() succeeds, so a refused or failed change leaves the in-memory library as it was.
 */
#include "GlimmetDeskSetStore.h"

#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"
#include "Foundation/Uuid.h"
#include "Shell/GlimmetPreferenceAside.h"

#include <chrono>

namespace glimmets {

namespace {

// Component tag that every log line from this store is filed under.
constexpr std::string_view kComponent = "GlimmetDeskSetStore";

// Gives the tag used for the aside copy and in the load log line; unsupportedSchema becomes
// "unsupported", and "unknown" is reached only by a value outside the four enumerators.
std::string statusText(GlimmetDeskSetDocumentStatus status) {
    switch (status) {
        case GlimmetDeskSetDocumentStatus::missing: return "missing";
        case GlimmetDeskSetDocumentStatus::ready: return "ready";
        case GlimmetDeskSetDocumentStatus::corrupt: return "corrupt";
        case GlimmetDeskSetDocumentStatus::unsupportedSchema: return "unsupported";
    }
    return "unknown";
}

}  // namespace

// Built on first call and returned by reference to a function-local static, so the reference stays
// valid for the rest of the program.
const std::string& GlimmetDeskSetStore::defaultsKey() {
    static const std::string key = GlimmetsPersistPrefixes::macKey("collection.deskSets.v1");
    return key;
}

GlimmetDeskSetStore::GlimmetDeskSetStore(std::shared_ptr<PreferencesSuite> defaults, Clock now, MakeId makeId)
    : defaults_(std::move(defaults)), now_(std::move(now)), makeId_(std::move(makeId)) {
    // An empty MakeId falls back to random UUID text, so create() can call makeId_() without
    // checking it.
    if (!makeId_) makeId_ = [] { return Uuid::random().uuidString(); };
    // With no suite, or nothing stored under the key, the report keeps its default missing status
    // and library_ stays default-constructed.
    std::optional<PreferenceValue> stored = defaults_ ? defaults_->object(defaultsKey()) : std::nullopt;
    if (!stored) return;

    // Only a data value is decoded; decodeReporting hands back the sets it could read together
    // with a status and a count of the sets it could not read.
    if (const PreferenceValue::Data* data = stored->data()) {
        GlimmetDeskSetLibrary::Decoded decoded = GlimmetDeskSetLibrary::decodeReporting(*data);
        library_ = std::move(decoded.library);
        loadReport_.status = decoded.status;
        loadReport_.unreadableSetCount = decoded.unreadableSetCount;
    } else {
        loadReport_.status = GlimmetDeskSetDocumentStatus::corrupt;  // a value of another kind
    }
    // Missing and ready documents need no aside copy; only corrupt and unsupported ones must be
    // kept before a write replaces them.
    if (loadReport_.status != GlimmetDeskSetDocumentStatus::corrupt &&
        loadReport_.status != GlimmetDeskSetDocumentStatus::unsupportedSchema) {
        return;
    }
    // The stored value moves into the pending aside under its status tag; if keepAside() fails
    // now, the copy stays pending and the next write() retries it.
    pendingAside_ = PendingAside{statusText(loadReport_.status), std::move(*stored)};
    keepAside();
    // The log names the status, the unreadable and kept set counts, and either the aside key or
    // the fact that the copy is still pending.
    logLine(kComponent, "desk sets at " + defaultsKey() + " could not be read whole (" +
                            statusText(loadReport_.status) + ", " + std::to_string(loadReport_.unreadableSetCount) +
                            " unreadable sets, " + std::to_string(library_.sets().size()) + " kept); " +
                            (loadReport_.asideKey ? "the document was kept at " + *loadReport_.asideKey
                                                  : std::string("it could not be kept aside yet")));
}

// Returns true at once when nothing is pending. pendingAside_ is only set when defaults_ returned
// a value, so dereferencing defaults_ holds here. The copy's time is floored to whole seconds. On
// success the key goes into the load report and the pending copy is dropped; on failure it stays
// pending.
bool GlimmetDeskSetStore::keepAside() {
    if (!pendingAside_) return true;
    const auto when = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::floor<std::chrono::seconds>(now_()));
    const auto key = GlimmetPreferenceAside::keep(*defaults_, defaultsKey(), pendingAside_->tag, pendingAside_->value, when);
    if (!key) {
        logLine(kComponent, "could not keep the unreadable desk-set document aside beside " + defaultsKey());
        return false;
    }
    loadReport_.asideKey = *key;
    pendingAside_.reset();
    return true;
}

// Order matters: the suite check, then the aside copy, then encoding, then the set; any failure
// returns false before the stored document changes.
bool GlimmetDeskSetStore::write(const GlimmetDeskSetLibrary& library) {
    if (!defaults_) return false;
    // The unreadable document is never overwritten before a copy of it is kept.
    if (!keepAside()) return false;
    std::optional<std::vector<std::uint8_t>> data = library.encoded();
    if (!data) {
        logLine(kComponent, "desk sets could not be encoded; nothing was written");
        return false;
    }
    if (!defaults_->set(defaultsKey(), PreferenceValue(std::move(*data)))) {
        logLine(kComponent, "desk sets could not be written to " + defaults_->suiteName());
        return false;
    }
    return true;
}

GlimmetDeskSetStoreResult GlimmetDeskSetStore::commit(const std::function<bool(GlimmetDeskSetLibrary&)>& change) {
    // The change runs on a copy, so a closure that edits the library and then returns false leaves
    // library_ untouched.
    GlimmetDeskSetLibrary changed = library_;
    if (!change(changed)) return {GlimmetDeskSetStoreOutcome::refused, std::nullopt};
    if (!write(changed)) return {GlimmetDeskSetStoreOutcome::saveFailed, std::nullopt};
    library_ = std::move(changed);
    return {GlimmetDeskSetStoreOutcome::saved, std::nullopt};
}

GlimmetDeskSetStoreResult GlimmetDeskSetStore::create(const std::string& name,
                                                      const std::vector<std::string>& memberSpeciesIds) {
    std::optional<GlimmetDeskSet> created;
    // The clock and id maker are read inside the closure, once per attempt. The created set is
    // captured from the library's answer.
    GlimmetDeskSetStoreResult result = commit([&](GlimmetDeskSetLibrary& library) {
        created = library.create(name, memberSpeciesIds, now_(), makeId_());
        return created.has_value();
    });
    // The new set is handed out only when the commit saved; a refused or failed create returns no
    // set.
    if (result) result.set = std::move(created);
    return result;
}

GlimmetDeskSetStoreResult GlimmetDeskSetStore::rename(const std::string& id, const std::string& name) {
    return commit([&](GlimmetDeskSetLibrary& library) { return library.rename(id, name, now_()); });
}

GlimmetDeskSetStoreResult GlimmetDeskSetStore::replaceMembers(const std::string& id,
                                                              const std::vector<std::string>& memberSpeciesIds) {
    return commit(
        [&](GlimmetDeskSetLibrary& library) { return library.replaceMembers(id, memberSpeciesIds, now_()); });
}

GlimmetDeskSetStoreResult GlimmetDeskSetStore::deleteSet(const std::string& id) {
    return commit([&](GlimmetDeskSetLibrary& library) { return library.deleteSet(id); });
}

}  // namespace glimmets
