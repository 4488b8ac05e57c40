#pragma once

// Fake sprites for the renderers of the creatures that cling to the screen: a solid image per stem in a
// colour of its own, each made once and kept, as the loader keeps its frames.

#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::surfacetest {

inline QColor colourOf(const std::string& stem) {
    const std::size_t h = std::hash<std::string>{}(stem);
    return QColor(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                  static_cast<int>(h / 40000 % 200) + 20);
}

inline std::function<PixelArtImageRef(const std::string&)> sprites(const std::vector<std::string>& stems,
                                                                   QSize size = {52, 40}) {
    auto made = std::make_shared<std::map<std::string, PixelArtImageRef>>();
    return [stems, size, made](const std::string& stem) -> PixelArtImageRef {
        if (std::find(stems.begin(), stems.end(), stem) == stems.end()) return nullptr;
        auto& image = (*made)[stem];
        if (!image) {
            QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(colourOf(stem));
            image = PixelArtImage::make(bitmap);
        }
        return image;
    };
}

}  // namespace glimmets::surfacetest
