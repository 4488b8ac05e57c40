#pragma once

#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/BobbleheadGeometry.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace glimmets {

// The window scale that makes every bobblehead's seated figure stand as tall as the reference
// species' (Vodizada's): the reference figure's height over the species' own, measured once from the
// opaque rows (alpha 128 or more) of its body, neutral head and skirt art. A species or reference
// whose art cannot be measured gets 1, and that 1 stays for the life of the cache. Any thread may ask.
class BobbleheadSharedHeightCache {
public:
    static constexpr int opaqueAlpha = 128;
    using Locate = std::function<std::optional<std::filesystem::path>(const std::string& stem)>;

    // `locate` finds a stem's image file (the bundle and the content packs by default).
    explicit BobbleheadSharedHeightCache(Locate locate = nullptr);

    double windowScale(const BobbleheadDefinition& definition);
    // The opaque rows of a stem's image; cached when found, never when not.
    std::optional<BobbleheadSheetSpan> sheetSpan(const std::string& stem);

private:
    std::optional<BobbleheadSheetSpan> sheetSpanLocked(const std::string& stem);
    std::optional<double> measuredHeightLocked(const BobbleheadDefinition& definition);

    Locate locate_;
    std::mutex mutex_;
    std::map<std::string, double, std::less<>> scales_;
    std::map<std::string, BobbleheadSheetSpan, std::less<>> spans_;
};

namespace BobbleheadSharedHeight {

// The process's cache over the app's images.
BobbleheadSharedHeightCache& shared();
double windowScale(const BobbleheadDefinition& definition);

}  // namespace BobbleheadSharedHeight

}  // namespace glimmets
