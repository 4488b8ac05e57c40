#include "GlimmetCollectionIcon.h"

#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/ModulePNG.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace glimmets {

namespace {

GlimmetCollectionIcon::Environment withDefaults(GlimmetCollectionIcon::Environment environment) {
    if (!environment.url) environment.url = [](const std::string& stem) { return ModulePNG::url(stem); };
    if (!environment.packGeneration) {
        environment.packGeneration = [] { return GlimmetContentPackCacheStore::shared()->indexGeneration(); };
    }
    if (!environment.schedule) {
        environment.schedule = [](int milliseconds, std::function<void()> work) {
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
    if (generation == missingGeneration_) return;
    missing_.clear();
    missingGeneration_ = generation;
}

void GlimmetCollectionIcon::load(const std::string& stem, Apply apply) {
    forgetMissingIfPacksChanged();
    if (auto found = cache_.find(stem); found != cache_.end()) {
        apply(found->second);
        return;
    }
    if (missing_.contains(stem)) {
        apply(std::nullopt);
        return;
    }
    pending_.push_back({stem, std::move(apply)});
    schedulePump();
}

void GlimmetCollectionIcon::schedulePump() {
    if (pumpScheduled_) return;
    pumpScheduled_ = true;
    environment_.schedule(pumpDelayMilliseconds, [this] { pumpTurn(); });
}

void GlimmetCollectionIcon::pumpTurn() {
    pumpScheduled_ = false;
    if (pending_.empty()) return;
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
    if (loaded.isNull()) {
        missing_.insert(stem);
        return std::nullopt;
    }
    cache_.emplace(stem, loaded);
    return loaded;
}

// MARK: Thumbnail

GlimmetCollectionThumbnail::GlimmetCollectionThumbnail(std::optional<std::string> stem, int side, QWidget* parent,
                                                       GlimmetCollectionIcon* loader)
    : QWidget(parent), stem_(std::move(stem)), side_(side), loader_(loader ? loader : &GlimmetCollectionIcon::shared()) {
    // Without a stem there is nothing to draw, and no room is taken.
    const int extent = stem_ ? side_ : 0;
    setFixedSize(extent, extent);
}

QSize GlimmetCollectionThumbnail::sizeHint() const { return stem_ ? QSize(side_, side_) : QSize(0, 0); }

void GlimmetCollectionThumbnail::appear() {
    if (!stem_ || image_ || requested_) return;
    requested_ = true;
    QPointer<GlimmetCollectionThumbnail> self(this);
    loader_->load(*stem_, [self](const std::optional<QImage>& image) {
        // A thumbnail gone by the time its turn comes simply misses the result; the cache keeps it.
        if (!self) return;
        self->image_ = image;
        // A missing icon is asked for again at the next appearance, answered at once from the missing
        // set, or found once a new content pack brought it.
        self->requested_ = false;
        if (image) self->update();
    });
}

void GlimmetCollectionThumbnail::paintEvent(QPaintEvent*) {
    if (!stem_) return;
    // Painted means on screen: the scroll view paints only what is visible.
    appear();
    QPainter painter(this);
    const QRectF frame(0, 0, side_, side_);
    if (image_ && !image_->isNull()) {
        QSizeF fitted = QSizeF(image_->size()).scaled(frame.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(frame.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, *image_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.15 * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 4, 4);
}

}  // namespace glimmets
