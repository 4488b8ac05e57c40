#pragma once

#include "GlimmetDeskSetLibrary.h"

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

enum class GlimmetDeskSetStoreOutcome {
    saved,       // the library changed and was written
    refused,     // the library refused the change; nothing was written
    saveFailed,  // the write failed; the change was taken back
};

struct GlimmetDeskSetStoreResult {
    GlimmetDeskSetStoreOutcome outcome = GlimmetDeskSetStoreOutcome::refused;
    std::optional<GlimmetDeskSet> set;  // the new set of a saved create

    explicit operator bool() const { return outcome == GlimmetDeskSetStoreOutcome::saved; }
};

struct GlimmetDeskSetLoadReport {
    GlimmetDeskSetDocumentStatus status = GlimmetDeskSetDocumentStatus::missing;
    std::size_t unreadableSetCount = 0;
    // Key under which the document that could not be read whole was kept, once it was copied there.
    std::optional<std::string> asideKey;
};

// The user's desk sets in the standard preferences, read once at creation and written whole after
// every change. A stored document that cannot be read whole is copied aside (beside its key, tagged
// "corrupt" or "unsupported" with the time) before anything new is written over it; the readable
// sets stay in the library. A change whose write fails is taken back and reported.
class GlimmetDeskSetStore {
public:
    using Clock = std::function<GlimmetDeskSet::Timestamp()>;
    using MakeId = std::function<std::string()>;

    // "desktopglimmets.collection.deskSets.v1"
    static const std::string& defaultsKey();

    // `makeId` defaults to upper-case random UUID text.
    GlimmetDeskSetStore(std::shared_ptr<PreferencesSuite> defaults, Clock now, MakeId makeId = {});

    const GlimmetDeskSetLibrary& library() const { return library_; }
    const GlimmetDeskSetLoadReport& loadReport() const { return loadReport_; }

    GlimmetDeskSetStoreResult create(const std::string& name, const std::vector<std::string>& memberSpeciesIds);
    GlimmetDeskSetStoreResult rename(const std::string& id, const std::string& name);
    GlimmetDeskSetStoreResult replaceMembers(const std::string& id, const std::vector<std::string>& memberSpeciesIds);
    GlimmetDeskSetStoreResult deleteSet(const std::string& id);

private:
    struct PendingAside {
        std::string tag;
        PreferenceValue value;
    };

    // Applies `change` to a copy of the library and keeps it only when it was written.
    GlimmetDeskSetStoreResult commit(const std::function<bool(GlimmetDeskSetLibrary&)>& change);
    bool write(const GlimmetDeskSetLibrary& library);
    bool keepAside();

    std::shared_ptr<PreferencesSuite> defaults_;
    Clock now_;
    MakeId makeId_;
    GlimmetDeskSetLibrary library_;
    GlimmetDeskSetLoadReport loadReport_;
    std::optional<PendingAside> pendingAside_;
};

}  // namespace glimmets
