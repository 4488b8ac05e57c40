#pragma once

// Fake pose art for the Guitarist's tests: images by stem, which stems the bundle and the pack cache
// hold, and the pack index's generation. Installed for the life of the object.

#include "Characters/Guitarist/GuitaristProductionArt.h"

#include <QColor>
#include <QImage>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace glimmets::guitaristtest {

struct FakeArt {
    struct Store {
        std::map<std::string, QImage> images;
        std::set<std::string> bundle;
        std::set<std::string> pack;
        std::uint64_t generation = 1;
    };
    std::shared_ptr<Store> store = std::make_shared<Store>();

    FakeArt() {
        GuitaristProductionArt::useSources({
            .inBundle = [s = store](const std::string& stem) { return s->bundle.contains(stem); },
            .inPackCache = [s = store](const std::string& stem) { return s->pack.contains(stem); },
            .packIndexGeneration = [s = store] { return s->generation; },
            .image =
                [s = store](const std::string& stem) {
                    const auto found = s->images.find(stem);
                    return found == s->images.end() ? QImage() : found->second;
                },
            .hasResource = {},
        });
    }
    ~FakeArt() { GuitaristProductionArt::useSources({}); }
    FakeArt(const FakeArt&) = delete;
    FakeArt& operator=(const FakeArt&) = delete;

    // A 520 × 400 canvas with opaque feet over columns [left, right] in the bottom rows and a body above.
    static QImage figure(int left, int right, QSize size = {520, 400}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = size.height() - 40; y < size.height(); ++y) {
            for (int x = left; x <= right; ++x) image.setPixelColor(x, y, QColor(200, 80, 40));
        }
        for (int y = 100; y < size.height() - 40; ++y) {
            for (int x = left; x <= right; ++x) image.setPixelColor(x, y, QColor(40, 80, 200));
        }
        return image;
    }
    static QImage empty() {
        QImage image(520, 400, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }

    // Every required and inspectable stem in the bundle, each a figure standing on the centre line.
    void installAll() {
        for (const auto stem : GuitaristProductionArt::requiredStems) add(std::string(stem), figure(250, 270));
        for (const auto stem : GuitaristProductionArt::inspectableStems) add(std::string(stem), figure(250, 270));
    }
    void add(const std::string& stem, QImage image) {
        store->bundle.insert(stem);
        store->images[stem] = std::move(image);
    }
    void remove(const std::string& stem) {
        store->bundle.erase(stem);
        store->pack.erase(stem);
        store->images.erase(stem);
    }
};

}  // namespace glimmets::guitaristtest
