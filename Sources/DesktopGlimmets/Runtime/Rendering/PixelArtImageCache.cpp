/*
 * Keeps decoded pixel-art frames in two maps, whole images by stem and sheet cells by cell key,
 * under one byte budget tracked in cachedBytes_. Every store and hit takes the next value of one
 * use counter, so entries of both maps rank on a single recency scale. Storing evicts the oldest
 * entries that are neither needed nor on screen until the newcomer fits. Hits and stores also
 * stamp a per-family time through a pointer into familyLastUse_, which dropFamiliesUnusedFor and
 * earliestGraceStart read to expire whole families. Evicted images wait in released_ until
 * takeReleased hands them out.
 */
#include "PixelArtImageCache.h"

#include "Rendering/GlimmetByteCost.h"

#include <algorithm>
#include <charconv>

namespace glimmets {

namespace {

// Writes the digits without allocating; 24 chars hold any long long with its sign, so to_chars
// always fits.
void appendNumber(std::string& text, long long value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

}  // namespace

PixelArtImageCache::PixelArtImageCache(std::int64_t budget) : budget_(budget) {}

// Example: stem "walk", 4 columns, 2 rows give "walk#4x2"; a cell key appends "#index" to the same
// text, so cutting a cell key at its last "#" recovers this grid key.
std::string PixelArtImageCache::gridKey(std::string_view stem, int columns, int rows) {
    std::string key(stem);
    key.push_back('#');
    appendNumber(key, columns);
    key.push_back('x');
    appendNumber(key, rows);
    return key;
}

void PixelArtImageCache::formCellKey(std::string& key, std::string_view stem, int columns, int rows, int index) {
    // assign keeps the string's capacity, so repeated calls reuse one buffer. The layout must stay
    // the grid key plus "#index", because gridKey(cellCacheKey) finds the grid by cutting at the
    // last "#".
    key.assign(stem);
    key.push_back('#');
    appendNumber(key, columns);
    key.push_back('x');
    appendNumber(key, rows);
    key.push_back('#');
    appendNumber(key, index);
}

std::string PixelArtImageCache::cellKey(std::string_view stem, int columns, int rows, int index) {
    std::string key;
    formCellKey(key, stem, columns, rows, index);
    return key;
}

std::optional<std::string> PixelArtImageCache::gridKey(std::string_view cellCacheKey) {
    // Example: "walk#4x2#5" gives "walk#4x2"; "walk" and "#5" both give none.
    const auto hash = cellCacheKey.rfind('#');
    if (hash == std::string_view::npos || hash == 0) return std::nullopt;
    return std::string(cellCacheKey.substr(0, hash));
}

std::int64_t PixelArtImageCache::approximateBytes(const PixelArtImage& image) {
    return GlimmetByteCost::rgbaBitmap(image.width(), image.height());
}

// Shared by both maps. A hit takes a fresh use stamp for LRU order and marks the entry drawn now,
// so isOnScreen holds for onScreenSeconds. It refreshes the family's time and records the latest
// hit, which keeps never-drawn frames alive in dropFamiliesUnusedFor.
PixelArtImageRef PixelArtImageCache::touch(Entries& entries, const std::string& key) {
    auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    auto& entry = found->second;
    entry.lastUsed = ++useStamp_;
    entry.lastDrawn = now_;
    *entry.familyLastUse = now_;
    lastHit_ = now_;
    return entry.image;
}

PixelArtImageRef PixelArtImageCache::touchImage(const std::string& stem) { return touch(images_, stem); }

PixelArtImageRef PixelArtImageCache::touchCell(const std::string& cellKey) { return touch(cellImages_, cellKey); }

const PixelArtImage* PixelArtImageCache::peekCell(const std::string& cellKey) const {
    auto found = cellImages_.find(cellKey);
    return found == cellImages_.end() ? nullptr : found->second.image.get();
}

void PixelArtImageCache::storeImage(PixelArtImageRef image, const std::string& stem) {
    if (!image) return;
    store(images_, std::move(image), stem);
    missing_.erase(stem);
}

void PixelArtImageCache::storeCell(PixelArtImageRef image, const std::string& cellKey) {
    if (!image) return;
    store(cellImages_, std::move(image), cellKey);
    // A cell stored under a grid shows the grid sliced, so its failure mark goes; a key without
    // "#" clears nothing.
    if (auto grid = gridKey(cellKey)) failedCellGrids_.erase(*grid);
}

void PixelArtImageCache::store(Entries& entries, PixelArtImageRef image, const std::string& key) {
    const std::int64_t cost = approximateBytes(*image);
    // Replacing a key first takes the old entry's bytes out of the total and parks its image.
    // makeRoom then sees the true total, and the old image is let go only by the owner.
    if (auto existing = entries.find(key); existing != entries.end()) {
        cachedBytes_ -= existing->second.bytes;
        released_.push_back(std::move(existing->second.image));
        entries.erase(existing);
    }
    // Example: budget 100, 90 cached, cost 30: makeRoom evicts until at most 70 remain or nothing
    // evictable is left. With cost 150, everything goes, on screen or needed included, and the
    // image is stored over budget.
    if (cost <= budget_) {
        makeRoom(cost);
    } else {
        evictAll();
    }
    // Family nodes are never erased, so the entry may keep a pointer to its family's stamp.
    double& familyUse = familyLastUse_[std::string(family(key))];
    familyUse = now_;
    // A new entry starts undrawn and not needed, even when it replaces one that was needed;
    // isOnScreen stays false for it until its first hit.
    entries[key] = CachedImage{std::move(image), cost, ++useStamp_, neverDrawn, false, &familyUse};
    cachedBytes_ += cost;
}

void PixelArtImageCache::makeRoom(std::int64_t cost) {
    // Stops early when every remaining entry is on screen or needed, leaving the total above
    // budget. It also stops when an eviction frees nothing, such as a zero-byte entry, so the loop
    // cannot spin.
    while (cachedBytes_ + cost > budget_) {
        auto slot = leastRecentEvictableSlot();
        if (!slot) return;
        const std::int64_t before = cachedBytes_;
        evict(*slot);
        if (cachedBytes_ >= before) return;
    }
}

void PixelArtImageCache::evict(const CacheSlot& slot) {
    if (slot.kind == CacheSlot::Kind::image) {
        evictImage(slot.key);
    } else {
        evictCell(slot.key);
    }
}

void PixelArtImageCache::evictImage(const std::string& stem) {
    auto found = images_.find(stem);
    if (found == images_.end()) return;
    cachedBytes_ -= found->second.bytes;
    released_.push_back(std::move(found->second.image));
    images_.erase(found);
}

void PixelArtImageCache::evictCell(const std::string& cellKey) {
    auto found = cellImages_.find(cellKey);
    if (found == cellImages_.end()) return;
    // The key may be the entry's own: read it before the entry goes.
    const auto grid = gridKey(cellKey);
    cachedBytes_ -= found->second.bytes;
    released_.push_back(std::move(found->second.image));
    cellImages_.erase(found);
    if (grid) failedCellGrids_.erase(*grid);
}

void PixelArtImageCache::evictAll() {
    while (!images_.empty()) evictImage(images_.begin()->first);
    while (!cellImages_.empty()) evictCell(cellImages_.begin()->first);
}

void PixelArtImageCache::evictForMemoryPressure(bool critical) {
    if (critical) {
        evictAll();
        return;
    }
    // Unlike makeRoom, this ignores needed and on-screen marks. Example: 5 entries evict the 2
    // oldest; 1 entry evicts nothing.
    const auto ranked = rankedSlots();
    if (ranked.size() < 2) return;
    for (std::size_t i = 0; i < ranked.size() / 2; ++i) evict(ranked[i]);
}

std::optional<PixelArtImageCache::CacheSlot> PixelArtImageCache::leastRecentSlot() const {
    auto oldest = [](const Entries& entries) {
        return std::min_element(entries.begin(), entries.end(),
                                [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    };
    const auto image = oldest(images_);
    const auto cell = oldest(cellImages_);
    const bool hasImage = image != images_.end();
    const bool hasCell = cell != cellImages_.end();
    if (hasCell && (!hasImage || cell->second.lastUsed < image->second.lastUsed)) {
        return CacheSlot{CacheSlot::Kind::cell, cell->first};
    }
    if (hasImage) return CacheSlot{CacheSlot::Kind::image, image->first};
    return std::nullopt;
}

std::optional<PixelArtImageCache::CacheSlot> PixelArtImageCache::leastRecentEvictableSlot() const {
    std::optional<CacheSlot> slot;
    std::uint64_t oldest = 0;
    auto consider = [&](const Entries& entries, CacheSlot::Kind kind) {
        for (const auto& [key, entry] : entries) {
            if (entry.needed || isOnScreen(entry)) continue;
            if (!slot || entry.lastUsed < oldest) {
                slot = CacheSlot{kind, key};
                oldest = entry.lastUsed;
            }
        }
    };
    consider(images_, CacheSlot::Kind::image);
    consider(cellImages_, CacheSlot::Kind::cell);
    return slot;
}

void PixelArtImageCache::markNeeded(const std::string& stem) {
    if (auto found = images_.find(stem); found != images_.end()) found->second.needed = true;
}

// Example: "fox-run-02" and its cells "fox-run#4x2#3" share "fox". A key with no "-", or one
// starting with "-", is its own family, so each cell of a dashless stem ages alone.
std::string_view PixelArtImageCache::family(std::string_view key) {
    const auto dash = key.find('-');
    return dash == std::string_view::npos || dash == 0 ? key : key.substr(0, dash);
}

std::size_t PixelArtImageCache::dropFamiliesUnusedFor(double graceSeconds) {
    std::vector<CacheSlot> stale;
    // Example: now 100, grace 30 give cutoff 70. An entry whose family was last used at 60 goes if
    // it was ever drawn; an undrawn one goes only when no hit came since 70. Needed marks do not
    // protect entries here.
    const double cutoff = now_ - graceSeconds;
    const bool nothingDrawn = lastHit_ < cutoff;
    auto isStale = [&](const CachedImage& entry) {
        return *entry.familyLastUse < cutoff && (entry.lastDrawn != neverDrawn || nothingDrawn);
    };
    for (const auto& [key, entry] : images_) {
        if (isStale(entry)) stale.push_back({CacheSlot::Kind::image, key});
    }
    for (const auto& [key, entry] : cellImages_) {
        if (isStale(entry)) stale.push_back({CacheSlot::Kind::cell, key});
    }
    for (const auto& slot : stale) evict(slot);
    return stale.size();
}

std::optional<double> PixelArtImageCache::earliestGraceStart() const {
    std::optional<double> earliest;
    for (const Entries* entries : {&images_, &cellImages_}) {
        for (const auto& [key, entry] : *entries) {
            // Undrawn entries wait for both their family time and the last hit to age, matching
            // isStale. Example: family 40 and last hit 90 give a start of 90.
            const double start =
                entry.lastDrawn == neverDrawn ? std::max(*entry.familyLastUse, lastHit_) : *entry.familyLastUse;
            if (!earliest || start < *earliest) earliest = start;
        }
    }
    return earliest;
}

std::vector<PixelArtImageRef> PixelArtImageCache::allImages() const {
    std::vector<PixelArtImageRef> all;
    all.reserve(images_.size() + cellImages_.size());
    for (const auto& [key, entry] : images_) all.push_back(entry.image);
    for (const auto& [key, entry] : cellImages_) all.push_back(entry.image);
    return all;
}

std::vector<PixelArtImageCache::CacheSlot> PixelArtImageCache::rankedSlots() const {
    std::vector<std::pair<std::uint64_t, CacheSlot>> stamped;
    stamped.reserve(images_.size() + cellImages_.size());
    for (const auto& [key, entry] : images_) stamped.push_back({entry.lastUsed, {CacheSlot::Kind::image, key}});
    for (const auto& [key, entry] : cellImages_) stamped.push_back({entry.lastUsed, {CacheSlot::Kind::cell, key}});
    std::stable_sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CacheSlot> ranked;
    ranked.reserve(stamped.size());
    for (auto& entry : stamped) ranked.push_back(std::move(entry.second));
    return ranked;
}

void PixelArtImageCache::forgetFailures() {
    missing_.clear();
    failedCellGrids_.clear();
}

std::vector<PixelArtImageRef> PixelArtImageCache::takeReleased() {
    std::vector<PixelArtImageRef> released;
    released.swap(released_);
    return released;
}

}  // namespace glimmets
