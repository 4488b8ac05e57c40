/*
 * Keeps decoded frames, storing a frame drawn at a whole-number scale as a picture of one pixel
 * per block when that holds at most a quarter of the pixels. bitmap() and visibleRegion() rebuild
 * full-size pixels lazily under scaledLock_ and flag the frame as used. releaseScaledCopy clears
 * that flag and drops copies not asked for since its previous call. The destructor removes the
 * id's cached geometry.
 */
#include "PixelArtImage.h"

#include "PixelArtGeometry.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace glimmets {

namespace {

// Starts at 1, so no image has id 0, the value sharedBodyLayout writes for a null frame.
std::atomic<std::uint64_t> nextImageId{1};

// Below this many pixels a frame is kept as it is: the saving would not pay for the scaling.
constexpr long long minimumCompactPixels = 4096;

// Cells of one axis, from the positions where a column (or row) differs from the one before it:
// every boundary must fall on the grid. None when only cells of one pixel would do.
std::pair<int, int> axisGrid(const std::vector<int>& boundaries, int length) {
    // No boundary means one cell spanning the axis: length 10 gives factor 10.
    if (boundaries.empty()) return {length, 0};
    if (boundaries.size() == 1) {
        // Length 10 with a boundary at 3 gives factor 7, origin 3. A boundary at 6 gives factor 6,
        // origin 0, with the second cell cut by the edge.
        const int factor = std::max(boundaries.front(), length - boundaries.front());
        return {factor, boundaries.front() % factor};
    }
    int factor = 0;
    // The gcd of the gaps puts every boundary on the grid, and origin is always below factor.
    // Boundaries 3, 7 and 11 give factor 4 and origin 3: a leading cell of 3 pixels, then cells of
    // 4.
    for (std::size_t i = 1; i < boundaries.size(); ++i) factor = std::gcd(factor, boundaries[i] - boundaries[i - 1]);
    return {factor, boundaries.front() % factor};
}

int cellCount(int length, int factor, int origin) {
    // Length 10, factor 4, origin 3 gives 1 + (7 + 3) / 4 = 3 cells, starting at 0, 3 and 7.
    return (origin > 0 ? 1 : 0) + (length - origin + factor - 1) / factor;
}

int cellStart(int cell, int factor, int origin) {
    // With an origin, cell 0 is the short leading one; cell 2 of factor 4, origin 3 starts at 3 +
    // 4 = 7. Past the last cell this gives the exclusive end that pixelsOf clamps.
    if (origin > 0) return cell == 0 ? 0 : origin + (cell - 1) * factor;
    return cell * factor;
}

int cellOf(int position, int factor, int origin) {
    if (position < origin) return 0;
    return (origin > 0 ? 1 : 0) + (position - origin) / factor;
}

}  // namespace

std::optional<PixelArtBlockGrid> PixelArtBlockGrid::detect(const QImage& working) {
    if (working.isNull() || working.depth() != 32) return std::nullopt;
    const int width = working.width();
    const int height = working.height();
    std::vector<char> columnDiffers(static_cast<std::size_t>(width), 0);
    std::vector<int> rowBoundaries;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(working.constScanLine(y));
        if (y > 0 && std::memcmp(row, working.constScanLine(y - 1), rowBytes) != 0) rowBoundaries.push_back(y);
        for (int x = 1; x < width; ++x) {
            // One flag per column across all rows, so a column counts as a boundary if it differs
            // from its left neighbour in any row.
            if (row[x] != row[x - 1]) columnDiffers[static_cast<std::size_t>(x)] = 1;
        }
    }
    std::vector<int> columnBoundaries;
    for (int x = 1; x < width; ++x) {
        if (columnDiffers[static_cast<std::size_t>(x)]) columnBoundaries.push_back(x);
    }
    const auto [factorX, originX] = axisGrid(columnBoundaries, width);
    const auto [factorY, originY] = axisGrid(rowBoundaries, height);
    return PixelArtBlockGrid{factorX, originX, factorY, originY};
}

QImage PixelArtBlockGrid::compact(const QImage& working) const {
    const int columns = cellCount(working.width(), factorX, originX);
    const int rows = cellCount(working.height(), factorY, originY);
    QImage small(columns, rows, working.format());
    if (small.isNull()) return {};
    small.setColorSpace(working.colorSpace());
    for (int row = 0; row < rows; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(working.constScanLine(cellStart(row, factorY, originY)));
        auto* to = reinterpret_cast<std::uint32_t*>(small.scanLine(row));
        for (int column = 0; column < columns; ++column) to[column] = from[cellStart(column, factorX, originX)];
    }
    return small;
}

QImage PixelArtBlockGrid::expand(const QImage& compact, int width, int height) const {
    return expand(compact, QRect(0, 0, width, height));
}

QImage PixelArtBlockGrid::expand(const QImage& compact, const QRect& area) const {
    const int width = area.width();
    QImage full(width, area.height(), compact.format());
    if (full.isNull()) return {};
    full.setColorSpace(compact.colorSpace());
    std::vector<int> sourceColumns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) sourceColumns[static_cast<std::size_t>(x)] = cellOf(area.x() + x, factorX, originX);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    int previousRow = -1;
    for (int y = 0; y < area.height(); ++y) {
        const int row = cellOf(area.y() + y, factorY, originY);
        auto* to = reinterpret_cast<std::uint32_t*>(full.scanLine(y));
        // A row in the same cell as the row above is copied whole from the output rather than
        // resampled.
        if (row == previousRow) {
            std::memcpy(to, full.constScanLine(y - 1), rowBytes);
            continue;
        }
        const auto* from = reinterpret_cast<const std::uint32_t*>(compact.constScanLine(row));
        for (int x = 0; x < width; ++x) to[x] = from[sourceColumns[static_cast<std::size_t>(x)]];
        previousRow = row;
    }
    return full;
}

QRect PixelArtBlockGrid::pixelsOf(const QRect& cells, int width, int height) const {
    const int left = std::clamp(cellStart(cells.left(), factorX, originX), 0, width);
    const int top = std::clamp(cellStart(cells.top(), factorY, originY), 0, height);
    // right()+1 is the first cell past the rectangle, so its start is the exclusive end. Clamping
    // keeps a margin grown past the edge inside the bitmap.
    const int right = std::clamp(cellStart(cells.right() + 1, factorX, originX), 0, width);
    const int bottom = std::clamp(cellStart(cells.bottom() + 1, factorY, originY), 0, height);
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// Transparent pixels kept around what shows: smooth sampling reads one pixel beyond a sample, and an
// edge pixel of a turned or shrunk rectangle reaches about one destination pixel (up to a few source
// pixels) further.
constexpr int visibleMarginPixels = 8;

}  // namespace

PixelArtImage::PixelArtImage(std::uint64_t id, QImage bitmap, std::optional<PixelArtBlockGrid> grid, int width,
                             int height)
    : id_(id), kept_(std::move(bitmap)), grid_(grid), width_(width), height_(height) {
    kept_.setDevicePixelRatio(1.0);
}

PixelArtImageRef PixelArtImage::make(QImage bitmap) {
    if (bitmap.isNull()) return nullptr;
    const int width = bitmap.width();
    const int height = bitmap.height();
    std::optional<PixelArtBlockGrid> grid;
    // 64 × 64 = 4096 is the smallest area tested; smaller frames keep their pixels and no grid.
    if (static_cast<long long>(width) * height >= minimumCompactPixels) grid = PixelArtBlockGrid::detect(bitmap);
    if (grid) {
        const long long cells = static_cast<long long>(cellCount(width, grid->factorX, grid->originX)) *
                                cellCount(height, grid->factorY, grid->originY);
        // Worth it only when the small picture is at most a quarter of the frame.
        QImage small = cells * 4 <= static_cast<long long>(width) * height ? grid->compact(bitmap) : QImage();
        if (small.isNull()) {
            // Without a compact picture the grid is dropped, so the frame is stored full-size and
            // isCompact() is false.
            grid.reset();
        } else {
            bitmap = std::move(small);
        }
    }
    const auto id = nextImageId.fetch_add(1, std::memory_order_relaxed);
    return PixelArtImageRef(new PixelArtImage(id, std::move(bitmap), grid, width, height));
}

PixelArtImage::~PixelArtImage() { PixelArt::forgetGeometry(id_); }

QImage PixelArtImage::bitmap() const {
    // A full-size frame returns kept_ without locking or marking use, since it has no copy to
    // release.
    if (!grid_) return kept_;
    // Marks use so that the next releaseScaledCopy(true) keeps the copy.
    usedSinceRelease_.store(true, std::memory_order_relaxed);
    std::lock_guard guard(scaledLock_);
    if (scaled_.isNull()) {
        scaled_ = grid_->expand(kept_, width_, height_);
        scaled_.setDevicePixelRatio(1.0);
    }
    return scaled_;
}

PixelArtImage::Region PixelArtImage::visibleRegion() const {
    if (!grid_) return {bitmap(), QRect(0, 0, width_, height_)};
    usedSinceRelease_.store(true, std::memory_order_relaxed);
    std::lock_guard guard(scaledLock_);
    if (!visibleRect_) {
        // Measured on the small picture, so the rectangle is in cells. Threshold 1 counts every
        // pixel that is not wholly transparent.
        const QRect cells = PixelArt::paintedRect(kept_, 1);
        if (cells.isEmpty()) {
            visibleRect_ = QRect();
        } else {
            // The margin is rounded up to whole cells: factor 3 gives (8 + 2) / 3 = 3 cells, which
            // is 9 pixels.
            const int marginX = (visibleMarginPixels + grid_->factorX - 1) / grid_->factorX;
            const int marginY = (visibleMarginPixels + grid_->factorY - 1) / grid_->factorY;
            visibleRect_ = grid_->pixelsOf(cells.adjusted(-marginX, -marginY, marginX, marginY), width_, height_);
        }
    }
    if (visibleRect_->isEmpty()) return {QImage(), QRect()};
    const QRect whole(0, 0, width_, height_);
    // Lying inside the bitmap shrunk by one pixel on each side means at least one transparent
    // pixel on every side.
    const bool bordered = whole.adjusted(1, 1, -1, -1).contains(*visibleRect_);
    if (!scaled_.isNull() && *visibleRect_ == whole) return {scaled_, *visibleRect_, bordered};
    if (visible_.isNull()) {
        visible_ = grid_->expand(kept_, *visibleRect_);
        visible_.setDevicePixelRatio(1.0);
    }
    return {visible_, *visibleRect_, bordered};
}

bool PixelArtImage::hasScaledCopy() const {
    if (!grid_) return false;
    std::lock_guard guard(scaledLock_);
    return !scaled_.isNull() || !visible_.isNull();
}

bool PixelArtImage::releaseScaledCopy(bool onlyIfUnused) const {
    if (!grid_) return false;
    // The flag is cleared on every call, so a frame used between two passes survives one pass and
    // goes on the next unless it is used again.
    const bool used = usedSinceRelease_.exchange(false, std::memory_order_relaxed);
    if (onlyIfUnused && used) return false;
    QImage dropped;  // freed after unlocking
    QImage droppedVisible;
    {
        std::lock_guard guard(scaledLock_);
        dropped.swap(scaled_);
        droppedVisible.swap(visible_);
    }
    return !dropped.isNull() || !droppedVisible.isNull();
}

std::int64_t PixelArtImage::residentBytes() const {
    std::int64_t bytes = kept_.sizeInBytes();
    if (grid_) {
        std::lock_guard guard(scaledLock_);
        bytes += scaled_.sizeInBytes() + visible_.sizeInBytes();
    }
    return bytes;
}

}  // namespace glimmets
