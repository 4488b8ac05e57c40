#pragma once

// Checks over the sprite frames the build renders from Art/ into the resource bundle.

#include "ResourceBundle.h"
#include "RenderedImageTestSupport.h"
#include "TemporaryDirectory.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace glimmets::arttest {

// Points the loader at the bundle beside the build's binaries and forgets frames cached so far
// (other tests swap in folders of their own).
inline void useShippedBundle() {
    const auto located = ResourceBundle::locate("GlimmetsFamily_DesktopGlimmets");
    ASSERT_TRUE(std::holds_alternative<ResourceBundle>(located)) << std::get<ResourceBundle::LocateError>(located).message;
    ModulePNG::useBundleRoot(std::get<ResourceBundle>(located).root());
    PixelArtStore::shared().evictForMemoryPressure(true);
}

// The shipped bundle less some of its images, for the duration of a test: the fallbacks that stand in
// while an image is missing (a content pack may lack it) stay testable once the art ships.
class ShippedBundleWithout {
public:
    // Leaves out the named images and every image of the named sprite folders.
    explicit ShippedBundleWithout(const std::set<std::string>& stems, const std::set<std::string>& folders = {}) {
        const auto located = ResourceBundle::locate("GlimmetsFamily_DesktopGlimmets");
        if (!std::holds_alternative<ResourceBundle>(located)) return;
        const std::filesystem::path root = std::get<ResourceBundle>(located).root();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || stems.contains(entry.path().stem().string()) ||
                folders.contains(entry.path().parent_path().filename().string())) {
                continue;
            }
            const auto target = copy_.path() / entry.path().lexically_relative(root);
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(entry.path(), target);
        }
        ModulePNG::useBundleRoot(copy_.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
    ~ShippedBundleWithout() { useShippedBundle(); }
    ShippedBundleWithout(const ShippedBundleWithout&) = delete;
    ShippedBundleWithout& operator=(const ShippedBundleWithout&) = delete;

private:
    testsupport::TemporaryDirectory copy_;
};

// Lets background decodes of the stems finish (they are installed on the main thread), so none is left
// running when the test's process ends right after the test.
inline void waitForBackgroundDecodes(const std::vector<std::string>& stems) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto busy = [&] {
        return std::any_of(stems.begin(), stems.end(),
                           [](const std::string& stem) { return PixelArtStore::shared().isDecoding(stem); });
    };
    while (busy() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(busy()) << "background decodes still running";
}

// The same for every background decode queued so far (views made through the catalogue preload theirs).
inline void waitForAllBackgroundDecodes() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (PixelArtStore::shared().isDecodingAny() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(PixelArtStore::shared().isDecodingAny()) << "background decodes still running";
}

inline QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The PNG as written, before the loader touched it.
inline QImage fileImage(const std::string& stem) {
    const auto path = ModulePNG::url(stem);
    if (!path) return {};
    return argb(QImage(QString::fromStdString(path->string())));
}

using rendertest::paintedBox;

// The frame through the whole decode pipeline must be the drawing itself: nothing keyed, punched or
// padded away; at most cut to its painted box where the loader trims.
inline void expectDecodesIntact(const std::string& stem) {
    ASSERT_TRUE(ModulePNG::url(stem)) << stem << " is not in the bundle";
    const QImage drawn = fileImage(stem);
    ASSERT_FALSE(drawn.isNull()) << stem;
    const auto decoded = PixelArt::decodedBitmap(stem);
    ASSERT_TRUE(decoded) << stem << " does not decode";
    const PixelArt::DecodeSteps steps = PixelArt::decodeSteps(stem);
    const QImage expected = steps.trim || steps.parachuteCrop ? drawn.copy(paintedBox(drawn)) : drawn;
    EXPECT_EQ(argb(*decoded), expected) << stem << " is changed by the loader";
}

// Which pixels are painted, with the frame's size.
struct Silhouette {
    QSize size;
    std::vector<bool> painted;
    bool operator==(const Silhouette&) const = default;
    bool empty() const { return std::find(painted.begin(), painted.end(), true) == painted.end(); }
};

inline Silhouette silhouette(const QImage& image) {
    Silhouette s{image.size(), {}};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) s.painted.push_back(qAlpha(image.pixel(x, y)) != 0);
    }
    return s;
}

// Every colour painted in the given frames.
inline std::set<QRgb> artColours(const std::vector<std::string>& stems) {
    std::set<QRgb> colours;
    for (const auto& stem : stems) {
        const QImage image = fileImage(stem);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y) & 0xffffff);
            }
        }
    }
    return colours;
}

// How many opaque pixels of `image` inside `area` are art colours, and whether any is one of `banned`.
struct ColourCount {
    int art = 0;
    int other = 0;
    int banned = 0;
};

inline ColourCount countColours(const QImage& image, QRect area, const std::set<QRgb>& art, const std::set<QRgb>& banned) {
    ColourCount count;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255) continue;
            const QRgb colour = pixel & 0xffffff;
            if (art.contains(colour)) ++count.art;
            else ++count.other;
            if (banned.contains(colour)) ++count.banned;
        }
    }
    return count;
}

// How many opaque pixels of `image` outside `excluded` have one of the colours.
inline int countColoursOutside(const QImage& source, QRect excluded, const std::set<QRgb>& colours) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 255 && colours.contains(row[x] & 0xffffff) && !excluded.contains(x, y)) ++count;
        }
    }
    return count;
}

}  // namespace glimmets::arttest
