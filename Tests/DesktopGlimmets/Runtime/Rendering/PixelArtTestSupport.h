#pragma once

#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtDecodeLanes.h"
#include "TemporaryDirectory.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace glimmets::testsupport {

// A GUI application for the duration of one test (results of background work reach the cache
// through its event loop); none when the run already has one, which then serves.
inline std::unique_ptr<QGuiApplication> makeTestApplication() {
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 1;
    static char name[] = "PixelArtTests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

inline QImage filledImage(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Writes an image file (format from the extension), creating folders.
inline std::filesystem::path writeImage(const std::filesystem::path& file, const QImage& image) {
    std::filesystem::create_directories(file.parent_path());
    if (!image.save(QString::fromStdString(file.string()))) throw std::runtime_error("cannot write " + file.string());
    return file;
}

// An installed-pack index the test fills.
class FakeContentPackStore final : public GlimmetContentPackCacheStore {
public:
    std::optional<std::filesystem::path> url(const std::string& stem) const override {
        std::lock_guard guard(lock_);
        auto found = files_.find(stem);
        if (found == files_.end()) return std::nullopt;
        return found->second;
    }
    std::uint64_t indexGeneration() const override { return generation_.load(); }

    void install(const std::string& stem, const std::filesystem::path& file) {
        {
            std::lock_guard guard(lock_);
            files_[stem] = file;
        }
        ++generation_;
    }

private:
    mutable std::mutex lock_;
    std::map<std::string, std::filesystem::path> files_;
    std::atomic<std::uint64_t> generation_{0};
};

// Lanes that only queue; the test runs the work when it chooses.
class ManualLanes final : public PixelArtDecodeLanes {
public:
    struct Item {
        Lane lane;
        std::function<void()> work;
    };

    void submit(Lane lane, std::function<void()> work) override { queue.push_back({lane, std::move(work)}); }
    void endIdleWorkers() override { ++idleWorkerEnds; }

    int queued(Lane lane) const {
        int count = 0;
        for (const auto& item : queue) count += item.lane == lane ? 1 : 0;
        return count;
    }
    // Runs every queued item, then delivers their results on this (the main) thread.
    void runAll() {
        while (!queue.empty()) {
            auto item = std::move(queue.front());
            queue.pop_front();
            item.work();
        }
        QCoreApplication::processEvents();
    }

    std::deque<Item> queue;
    int idleWorkerEnds = 0;  // times the lanes were told that nobody needs them
};

// Installs a pack store for the test and puts the empty one back afterwards.
class ScopedContentPackStore {
public:
    explicit ScopedContentPackStore(std::shared_ptr<const GlimmetContentPackCacheStore> store) {
        GlimmetContentPackCacheStore::setShared(std::move(store));
    }
    ~ScopedContentPackStore() { GlimmetContentPackCacheStore::setShared(nullptr); }
};

}  // namespace glimmets::testsupport
