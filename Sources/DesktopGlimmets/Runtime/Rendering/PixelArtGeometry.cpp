/*
 * Measures the painted pixels of frames at an alpha threshold and caches the results in one
 * process-wide table, guarded by a mutex and keyed by image id. Each cached query looks up under
 * the lock, measures with the lock released, then relocks to store. Two threads can therefore
 * measure the same thing at once; the later store wins, except for crops, where the first one
 * stored is kept. forgetGeometry removes an image's whole record, while layouts keyed by stem
 * names sit in a separate map that nothing here removes from.
 */
#include "PixelArtGeometry.h"

#include "PixelArtBitmap.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <unordered_map>

namespace glimmets::PixelArt {

namespace {

// Matched on pad as passed, before opaqueCropped clamps it, so pads -1 and 0 are cached as
// separate entries with equal pixels.
struct CachedCrop {
    int pad = 0;
    std::uint8_t minimumAlpha = 0;
    PixelArtImageRef image;
};

// Everything measured of one image. Kept per image so that it goes with the image.
struct ImageRecord {
    // One entry per threshold, searched linearly. An entry holding no extent still means measured,
    // which is what isBodyExtentPrepared reports.
    std::vector<std::pair<std::uint8_t, std::optional<BodyExtent>>> extents;  // none: measured, nothing painted
    // Only thresholds with painted pixels get an entry, so soleCenterX measures a blank frame
    // again on every call.
    std::vector<std::pair<std::uint8_t, double>> soleCenters;
    std::vector<CachedCrop> crops;
    // Layouts of frame lists that begin with this image, under the whole list's key.
    std::unordered_map<std::string, SharedBodyLayout> layouts;
};

// Entries are never dropped while their image lives; images are dropped outside the lock, because
// a cached crop is an image whose own release comes back here.
class GeometryCaches {
public:
    std::mutex lock;
    std::unordered_map<std::uint64_t, ImageRecord> records;
    // Keyed by stem names rather than ids, so these outlive the images they were measured from,
    // and forgetGeometry leaves them.
    std::unordered_map<std::string, SharedBodyLayout> stemLayouts;
};

GeometryCaches& caches() {
    static auto* shared = new GeometryCaches;  // outlives every image, statics included
    return *shared;
}

const std::optional<BodyExtent>* findExtent(const ImageRecord& record, std::uint8_t minimumAlpha) {
    for (const auto& [alpha, extent] : record.extents) {
        if (alpha == minimumAlpha) return &extent;
    }
    return nullptr;
}

void storeExtent(ImageRecord& record, std::uint8_t minimumAlpha, std::optional<BodyExtent> extent) {
    for (auto& [alpha, existing] : record.extents) {
        if (alpha == minimumAlpha) {
            existing = extent;
            return;
        }
    }
    record.extents.emplace_back(minimumAlpha, extent);
}

void storeSoleCenter(ImageRecord& record, std::uint8_t minimumAlpha, double center) {
    for (auto& [alpha, existing] : record.soleCenters) {
        if (alpha == minimumAlpha) {
            existing = center;
            return;
        }
    }
    record.soleCenters.emplace_back(minimumAlpha, center);
}

// 24 chars hold the 20 digits of the largest 64-bit value, so to_chars always fits.
void appendNumber(std::string& text, std::uint64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// Middle of the painted columns over the ten rows ending at `lowestRow`.
double soleCenterOf(const QImage& working, int lowestRow, std::uint8_t minimumAlpha) {
    // Both bounds start past the edges so the first painted pixel sets them; painted columns 3 to
    // 8 give 5.5. Callers pass the lowest painted row, so at least one pixel is found.
    int leftmost = working.width(), rightmost = -1;
    for (int y = std::max(0, lowestRow - 9); y <= lowestRow; ++y) {
        const uchar* row = working.constScanLine(y);
        for (int x = 0; x < working.width(); ++x) {
            // Reads the fourth byte of each 4-byte pixel as alpha.
            if (row[x * 4 + 3] >= minimumAlpha) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    return (leftmost + rightmost) / 2.0;
}


// Two frames of height 64, painted over rows 10–50 and 12–55, give top 10 and bottom 55. That
// makes a body of 46 rows and a sole gap of 64-55-1 = 8. Any height differing from the first
// frame's gives none.
std::optional<SharedBodyLayout> layoutOfExtents(const std::vector<BodyExtent>& extents) {
    if (extents.empty()) return std::nullopt;
    int top = extents.front().minY, bottom = extents.front().maxY;
    for (const auto& extent : extents) {
        if (extent.height != extents.front().height) return std::nullopt;
        top = std::min(top, extent.minY);
        bottom = std::max(bottom, extent.maxY);
    }
    return SharedBodyLayout{static_cast<double>(bottom - top + 1),
                            static_cast<double>(extents.front().height - bottom - 1)};
}

// Extents of every image, each cached on its own; none when one is missing.
std::optional<SharedBodyLayout> measureLayout(const std::vector<PixelArtImageRef>& images,
                                              std::uint8_t minimumAlpha) {
    std::vector<BodyExtent> extents;
    extents.reserve(images.size());
    for (const auto& image : images) {
        // A missing or blank frame makes the whole layout none, and both callers then store
        // nothing.
        if (!image) return std::nullopt;
        // Goes through the per-image cache, so each frame's extent is reused by every list it
        // appears in.
        auto extent = bodyExtent(*image, minimumAlpha);
        if (!extent) return std::nullopt;
        extents.push_back(*extent);
    }
    return layoutOfExtents(extents);
}

}  // namespace

// Uncached: converts to the working bitmap, then turns paintedBox's box into a BodyExtent carrying
// the working size.
std::optional<BodyExtent> measuredBodyExtent(const QImage& bitmap, std::uint8_t minimumAlpha) {
    const QImage working = workingBitmap(bitmap);
    if (working.isNull()) return std::nullopt;
    auto box = paintedBox(working, minimumAlpha);
    if (!box) return std::nullopt;
    return BodyExtent{working.width(), working.height(), box->minX, box->minY, box->maxX, box->maxY};
}

QRect paintedRect(const QImage& bitmap, std::uint8_t minimumAlpha) {
    const auto extent = measuredBodyExtent(bitmap, minimumAlpha);
    // Corners are inclusive, so minX 2 and maxX 5 give a width of 4.
    return extent ? QRect(QPoint(extent->minX, extent->minY), QPoint(extent->maxX, extent->maxY)) : QRect();
}

// A stored empty optional is a hit too, so a blank frame is measured once per threshold.
std::optional<BodyExtent> bodyExtent(const PixelArtImage& image, std::uint8_t minimumAlpha) {
    auto& shared = caches();
    {
        std::lock_guard guard(shared.lock);
        if (auto record = shared.records.find(image.id()); record != shared.records.end()) {
            if (const auto* extent = findExtent(record->second, minimumAlpha)) return *extent;
        }
    }
    // Measured with the lock released so other lookups are not held up. A concurrent caller may
    // measure the same image; the later store overwrites with an equal value.
    auto extent = measuredBodyExtent(image.bitmap(), minimumAlpha);
    std::lock_guard guard(shared.lock);
    storeExtent(shared.records[image.id()], minimumAlpha, extent);
    return extent;
}

bool isBodyExtentPrepared(const PixelArtImage& image, std::uint8_t minimumAlpha) {
    auto& shared = caches();
    std::lock_guard guard(shared.lock);
    auto record = shared.records.find(image.id());
    return record != shared.records.end() && findExtent(record->second, minimumAlpha) != nullptr;
}

void forgetBodyExtent(const PixelArtImage& image, std::uint8_t minimumAlpha) {
    auto& shared = caches();
    std::lock_guard guard(shared.lock);
    auto record = shared.records.find(image.id());
    if (record == shared.records.end()) return;
    // Only the extent goes; sole centres, crops and layouts in the record stay.
    std::erase_if(record->second.extents, [&](const auto& entry) { return entry.first == minimumAlpha; });
}

std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<PixelArtImageRef>& images,
                                                 std::uint8_t minimumAlpha) {
    if (images.empty() || !images.front()) return std::nullopt;
    // Drawing code asks on every frame: build the key in a reused buffer.
    thread_local std::string key;
    key.clear();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Ids 7 and 12 at threshold 250 give the key "7|12#250". A null frame writes 0, which no
        // image id equals, and measureLayout then gives none.
        if (i > 0) key.push_back('|');
        appendNumber(key, images[i] ? images[i]->id() : 0);
    }
    key.push_back('#');
    appendNumber(key, minimumAlpha);

    auto& shared = caches();
    // Filed under the first image, so the layout goes with that image's record when forgetGeometry
    // runs.
    const std::uint64_t firstId = images.front()->id();
    {
        std::lock_guard guard(shared.lock);
        if (auto record = shared.records.find(firstId); record != shared.records.end()) {
            if (auto found = record->second.layouts.find(key); found != record->second.layouts.end()) {
                return found->second;
            }
        }
    }
    auto layout = measureLayout(images, minimumAlpha);
    if (!layout) return std::nullopt;
    std::lock_guard guard(shared.lock);
    shared.records[firstId].layouts.insert_or_assign(key, *layout);
    return layout;
}

std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<std::string>& stems, std::uint8_t minimumAlpha,
                                                 const std::function<PixelArtImageRef(const std::string&)>& fetch) {
    // Stems "a" and "b" at threshold 1 give "a|b#1". Unlike the image overload, this key is built
    // in a fresh string on every call.
    std::string key;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (i > 0) key.push_back('|');
        key += stems[i];
    }
    key.push_back('#');
    appendNumber(key, minimumAlpha);

    auto& shared = caches();
    {
        std::lock_guard guard(shared.lock);
        if (auto found = shared.stemLayouts.find(key); found != shared.stemLayouts.end()) return found->second;
    }
    if (stems.empty()) return std::nullopt;
    std::vector<PixelArtImageRef> images;
    images.reserve(stems.size());
    for (const auto& stem : stems) {
        if (auto image = fetch(stem)) images.push_back(std::move(image));
    }
    // If any stem yields no image, the result is none and nothing is stored, so the next call
    // fetches again.
    if (images.size() < stems.size()) return std::nullopt;
    auto layout = measureLayout(images, minimumAlpha);
    if (!layout) return std::nullopt;
    std::lock_guard guard(shared.lock);
    shared.stemLayouts.insert_or_assign(key, *layout);
    return layout;
}

// Only cached centres are read. A miss runs the full preparedGeometry pass and keeps just the sole
// centre, not the extent.
std::optional<double> soleCenterX(const PixelArtImage& image, std::uint8_t minimumAlpha) {
    auto& shared = caches();
    {
        std::lock_guard guard(shared.lock);
        if (auto record = shared.records.find(image.id()); record != shared.records.end()) {
            for (const auto& [alpha, center] : record->second.soleCenters) {
                if (alpha == minimumAlpha) return center;
            }
        }
    }
    auto center = preparedGeometry(image.bitmap(), minimumAlpha).soleCenter;
    if (!center) return std::nullopt;
    std::lock_guard guard(shared.lock);
    storeSoleCenter(shared.records[image.id()], minimumAlpha, *center);
    return center;
}

// A null image gives null. A crop that cannot be made also gives null and is not cached.
PixelArtImageRef opaqueCropped(const PixelArtImageRef& image, int pad, std::uint8_t minimumAlpha) {
    if (!image) return nullptr;
    auto& shared = caches();
    {
        std::lock_guard guard(shared.lock);
        if (auto record = shared.records.find(image->id()); record != shared.records.end()) {
            for (const auto& crop : record->second.crops) {
                if (crop.pad == pad && crop.minimumAlpha == minimumAlpha) return crop.image;
            }
        }
    }
    auto bitmap = croppedBitmap(image->bitmap(), std::max(pad, 0), std::nullopt, minimumAlpha);
    if (!bitmap) return nullptr;
    PixelArtImageRef cropped = PixelArtImage::make(std::move(*bitmap));
    if (!cropped) return nullptr;
    PixelArtImageRef kept;
    {
        std::lock_guard guard(shared.lock);
        auto& crops = shared.records[image->id()].crops;
        // Another thread may have stored a crop for these settings since the first look. Keeping
        // that one ensures every call returns the same object.
        auto raced = std::find_if(crops.begin(), crops.end(), [&](const CachedCrop& crop) {
            return crop.pad == pad && crop.minimumAlpha == minimumAlpha;
        });
        if (raced != crops.end()) {
            kept = raced->image;
        } else {
            crops.push_back(CachedCrop{pad, minimumAlpha, cropped});
            kept = cropped;
        }
    }
    return kept;  // a crop that lost a race is released here, outside the lock
}

// Uncached, like measuredBodyExtent, but it also takes the sole centre from the lowest painted
// row. A null or blank bitmap leaves both fields empty.
PreparedGeometry preparedGeometry(const QImage& bitmap, std::uint8_t minimumAlpha) {
    const QImage working = workingBitmap(bitmap);
    if (working.isNull()) return {};
    auto box = paintedBox(working, minimumAlpha);
    if (!box) return {};
    return PreparedGeometry{BodyExtent{working.width(), working.height(), box->minX, box->minY, box->maxX, box->maxY},
                            soleCenterOf(working, box->maxY, minimumAlpha)};
}

// Filed at preparedGeometryMinimumAlpha whatever threshold the geometry was measured at, so
// callers must prepare it at that threshold. An empty extent is stored as measured-blank; an empty
// centre stores nothing.
void installPreparedGeometry(const PreparedGeometry& geometry, const PixelArtImage& image) {
    auto& shared = caches();
    std::lock_guard guard(shared.lock);
    auto& record = shared.records[image.id()];
    storeExtent(record, preparedGeometryMinimumAlpha, geometry.extent);
    if (geometry.soleCenter) storeSoleCenter(record, preparedGeometryMinimumAlpha, *geometry.soleCenter);
}

void forgetGeometry(std::uint64_t imageId) {
    auto& shared = caches();
    std::unordered_map<std::uint64_t, ImageRecord>::node_type released;
    {
        std::lock_guard guard(shared.lock);
        // extract on an id not in the table yields an empty node, so a second call does nothing
        // more.
        released = shared.records.extract(imageId);
    }
}  // `released` (and any crop it holds) goes here, with the lock free

}  // namespace glimmets::PixelArt
