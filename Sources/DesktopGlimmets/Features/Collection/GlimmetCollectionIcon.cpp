/*
 * Loads collection icons by stem through a process-wide loader and draws them in square
 * thumbnails. A load is answered at once from the cache or the missing set; otherwise it joins a
 * queue. A single scheduled pump reads one queued file per turn through `image` and schedules
 * itself again while requests remain. The missing set is dropped whenever the pack generation
 * moves. A thumbnail asks when first painted, tries its stem and then each art stem until one
 * loads, and repaints once an image arrives.
 */
#include "GlimmetCollectionIcon.h"

#include "GlimmetControlCenterSymbols.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/ModulePNG.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Fills only the hooks left empty, so a test can replace any subset of them and keep the defaults
// for the rest.
GlimmetCollectionIcon::Environment withDefaults(GlimmetCollectionIcon::Environment environment) {
    if (!environment.url) environment.url = [](const std::string& stem) { return ModulePNG::url(stem); };
    if (!environment.packGeneration) {
        environment.packGeneration = [] { return GlimmetContentPackCacheStore::shared()->indexGeneration(); };
    }
    if (!environment.schedule) {
        environment.schedule = [](int milliseconds, std::function<void()> work) {
            // A precise timer keeps the gap between pump turns close to the requested
            // milliseconds.
            QTimer::singleShot(milliseconds, Qt::PreciseTimer, std::move(work));
        };
    }
    return environment;
}

}  // namespace

GlimmetCollectionIcon& GlimmetCollectionIcon::shared() {
    static GlimmetCollectionIcon loader;
    return loader;
}

GlimmetCollectionIcon::GlimmetCollectionIcon() : GlimmetCollectionIcon(Environment{}) {}

GlimmetCollectionIcon::GlimmetCollectionIcon(Environment environment)
    : environment_(withDefaults(std::move(environment))), missingGeneration_(environment_.packGeneration()) {}

void GlimmetCollectionIcon::forgetMissingIfPacksChanged() {
    const std::uint64_t generation = environment_.packGeneration();
    // Example: stems marked missing at generation 3 stay missing until a pack change makes the
    // generation 4, and then every stem is tried again.
    if (generation == missingGeneration_) return;
    missing_.clear();
    missingGeneration_ = generation;
}

void GlimmetCollectionIcon::load(const std::string& stem, Apply apply) {
    forgetMissingIfPacksChanged();
    // A cache hit runs `apply` before `load` returns, so callers must accept the callback arriving
    // synchronously.
    if (auto found = cache_.find(stem); found != cache_.end()) {
        apply(found->second);
        return;
    }
    if (missing_.contains(stem)) {
        apply(std::nullopt);
        return;
    }
    // Duplicate stems are not merged; the later request for the same stem is served from the cache
    // when its turn comes.
    pending_.push_back({stem, std::move(apply)});
    schedulePump();
}

void GlimmetCollectionIcon::schedulePump() {
    // At most one turn is pending at a time; calls made while one is scheduled add nothing.
    if (pumpScheduled_) return;
    pumpScheduled_ = true;
    // The work captures `this`, so a loader built with its own environment must outlive any turn
    // it has scheduled.
    environment_.schedule(pumpDelayMilliseconds, [this] { pumpTurn(); });
}

void GlimmetCollectionIcon::pumpTurn() {
    // Cleared before `apply` runs, so a callback that queues another request can schedule the next
    // turn itself; the later `schedulePump` then does nothing.
    pumpScheduled_ = false;
    if (pending_.empty()) return;
    // The request is moved out and popped before `apply`, so a callback that pushes onto the deque
    // does not disturb the entry being served.
    Request request = std::move(pending_.front());
    pending_.pop_front();
    request.apply(image(request.stem));
    if (!pending_.empty()) schedulePump();
}

std::optional<QImage> GlimmetCollectionIcon::image(const std::string& stem) {
    forgetMissingIfPacksChanged();
    if (missing_.contains(stem)) return std::nullopt;
    if (auto found = cache_.find(stem); found != cache_.end()) return found->second;
    const auto url = environment_.url(stem);
    if (!url) {
        missing_.insert(stem);
        return std::nullopt;
    }
    QImageReader reader(QString::fromStdString(url->string()));
    QImage loaded = reader.read();
    // An unreadable file is recorded as missing, the same as a stem with no file.
    if (loaded.isNull()) {
        missing_.insert(stem);
        return std::nullopt;
    }
    cache_.emplace(stem, loaded);
    return loaded;
}

// MARK: Thumbnail

GlimmetCollectionThumbnail::Look GlimmetCollectionThumbnail::marketplaceLook() {
    // Only the fields set here differ from the `Look` defaults.
    Look look;
    look.symbolWithoutStem = QStringLiteral("dazovovs");
    look.placeholderRadius = 5;
    look.placeholderInSecondary = true;
    look.placeholderOpacity = 0.12;
    return look;
}

GlimmetCollectionThumbnail::GlimmetCollectionThumbnail(std::optional<std::string> stem, int side, QWidget* parent,
                                                       GlimmetCollectionIcon* loader)
    : GlimmetCollectionThumbnail(std::move(stem), side, Look{}, parent, loader) {}

GlimmetCollectionThumbnail::GlimmetCollectionThumbnail(std::optional<std::string> stem, int side, Look look,
                                                       QWidget* parent, GlimmetCollectionIcon* loader)
    : QWidget(parent),
      stem_(std::move(stem)),
      side_(side),
      look_(std::move(look)),
      loader_(loader ? loader : &GlimmetCollectionIcon::shared()) {
    // Without a stem (and no symbol for that) there is nothing to draw, and no room is taken.
    const QSize extent = sizeHint();
    // A thumbnail with neither a stem nor a symbol gets a fixed 0 × 0 size.
    setFixedSize(extent);
}

QSize GlimmetCollectionThumbnail::sizeHint() const {
    return stem_ || look_.symbolWithoutStem ? QSize(side_, side_) : QSize(0, 0);
}

void GlimmetCollectionThumbnail::appear() {
    // This does nothing without a stem, once an image is shown, or while a request is outstanding.
    if (!stem_ || image_ || requested_) return;
    requested_ = true;
    request(0);
}

namespace {

// The smallest rectangle holding every pixel that is not fully transparent; the whole image when none is.
QImage paintedBox(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inverted, so the first visible pixel sets all four; a `right` still at -1
    // means every pixel is transparent.
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        // After the conversion to ARGB32, each scanline can be read as an array of `QRgb`.
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return image;
    // Example: visible pixels spanning x 3–12 and y 5–20 give a copy of 10 × 16 at (3, 5).
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

void GlimmetCollectionThumbnail::request(std::size_t index) {
    // Candidate 0 is `stem_`; candidate k is `artStems_[k - 1]`.
    const std::string stem = index == 0 ? *stem_ : artStems_[index - 1];
    QPointer<GlimmetCollectionThumbnail> self(this);
    loader_->load(stem, [self, index, stem](const std::optional<QImage>& image) {
        // A thumbnail gone by the time its turn comes simply misses the result; the cache keeps it.
        if (!self) return;
        // Falls through to the next art stem while one remains. Example: with two art stems,
        // misses at indices 0 and 1 lead to index 2, and a miss there ends the search with no
        // image.
        if (!image && index < self->artStems_.size()) {
            self->request(index + 1);
            return;
        }
        self->showsArt_ = image && index > 0;
        // When every candidate misses, `image_` stays empty and the placeholder keeps showing.
        self->image_ = self->showsArt_ ? std::optional<QImage>(paintedBox(*image)) : image;
        if (image) self->shownStem_ = stem;
        // A missing icon is asked for again at the next appearance, answered at once from the missing
        // set, or found once a new content pack brought it.
        self->requested_ = false;
        // Only a loaded image repaints; a miss leaves the placeholder as it is.
        if (image) self->update();
    });
}

void GlimmetCollectionThumbnail::paintEvent(QPaintEvent*) {
    if (!stem_) {
        if (!look_.symbolWithoutStem) return;
        QPainter(this).drawPixmap(0, 0, GlimmetControlCenterSymbols::pixmap(
                                            *look_.symbolWithoutStem, GlimmetControlCenterVisualSystem::secondaryLabel(*this),
                                            side_, devicePixelRatioF()));
        return;
    }
    // Painted means on screen: the scroll view paints only what is visible.
    appear();
    QPainter painter(this);
    const QRectF frame(0, 0, side_, side_);
    if (image_ && !image_->isNull()) {
        QSizeF fitted = QSizeF(image_->size()).scaled(frame.size(), Qt::KeepAspectRatio);
        // Art pixels stay square and even: the largest whole scale that fits, when there is one.
        const int whole = std::min(side_ / std::max(1, image_->width()), side_ / std::max(1, image_->height()));
        if (showsArt_ && whole >= 1) fitted = QSizeF(image_->size()) * whole;
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(frame.center());
        // Snaps the centred art to whole device-independent pixels so its edges stay crisp.
        if (showsArt_) target.moveTopLeft(QPointF(std::floor(target.left()), std::floor(target.top())));
        // Nearest-neighbour sampling keeps the pixels hard when the image is scaled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, *image_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = look_.placeholderInSecondary ? GlimmetControlCenterVisualSystem::secondaryLabel(*this)
                                               : palette().color(QPalette::WindowText);
    // Scales the colour's own alpha rather than replacing it.
    fill.setAlphaF(fill.alphaF() * look_.placeholderOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, look_.placeholderRadius, look_.placeholderRadius);
}

}  // namespace glimmets
