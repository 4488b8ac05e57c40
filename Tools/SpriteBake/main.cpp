// Renders the text sprite sources of one species (Art/<species>/) into the PNG frames the app loads by
// stem, plus a contact sheet for review. The build runs it once per species whose sources changed.
//
//   SpriteBake <species folder> <frame output folder> <contact sheet PNG>

#include "SpriteBaker.h"
#include "SpriteContactSheet.h"
#include "SpriteSource.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <filesystem>
#include <iostream>

using namespace glimmets;
namespace fs = std::filesystem;

namespace {

// Written whole under a temporary name and renamed, so a stopped build leaves no half PNG; a file whose
// bytes would not change is left alone, so its time stamp stays and nothing after it rebuilds.
void writePng(const QImage& image, const fs::path& path) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        throw SpriteSourceError(path.string() + ": cannot be encoded");
    }
    const QString name = QString::fromStdString(path.string());
    if (QFile existing(name); existing.open(QIODevice::ReadOnly) && existing.readAll() == encoded) return;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.commit()) {
        throw SpriteSourceError(path.string() + ": cannot be written");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: SpriteBake <species folder> <frame output folder> <contact sheet PNG>\n";
        return 2;
    }
    const fs::path speciesFolder = argv[1];
    const fs::path outputFolder = argv[2];
    const fs::path sheetPath = argv[3];
    try {
        const SpriteSpecies species = SpriteSource::loadSpecies(speciesFolder);
        const auto images = SpriteBaker::bake(species);
        fs::create_directories(outputFolder);
        fs::create_directories(sheetPath.parent_path());
        // Frames a source no longer names are removed, so the bundle holds only what Art/ describes.
        for (const auto& entry : fs::directory_iterator(outputFolder)) {
            if (entry.path().extension() == ".png" && !images.contains(entry.path().stem().string())) {
                fs::remove(entry.path());
            }
        }
        for (const auto& [stem, image] : images) writePng(image, outputFolder / (stem + ".png"));
        writePng(SpriteContactSheet::render(species.name, images), sheetPath);
    } catch (const SpriteSourceError& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    } catch (const fs::filesystem_error& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
