#pragma once

// Pose images made by a test: plain-coloured PNGs in a folder that stands in for the resource bundle.

#include "ResourceBundle.h"
#include "TemporaryDirectory.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QSize>

#include <chrono>
#include <string>
#include <thread>
#include <variant>

namespace glimmets::testsupport {

// The loader reads its images from this folder for as long as it lives (once use() was called), then
// from the shipped bundle again; frames cached before or meanwhile are forgotten both times.
class PoseArtBundle {
public:
    PoseArtBundle() = default;
    ~PoseArtBundle() {
        waitForDecodes();
        const auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (const auto* bundle = std::get_if<ResourceBundle>(&located)) ModulePNG::useBundleRoot(bundle->root());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
    PoseArtBundle(const PoseArtBundle&) = delete;
    PoseArtBundle& operator=(const PoseArtBundle&) = delete;

    // A pose of one colour; a transparent colour makes an image without visible pixels.
    PoseArtBundle& add(const std::string& stem, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(QString::fromStdString((folder_.path() / (stem + ".png")).string()));
        return *this;
    }
    // Makes the folder the loader's bundle.
    void use() {
        ModulePNG::useBundleRoot(folder_.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
    // Lets background decodes finish, so none outlives the test.
    static void waitForDecodes() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (PixelArtStore::shared().isDecodingAny() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    TemporaryDirectory folder_;
};

}  // namespace glimmets::testsupport
