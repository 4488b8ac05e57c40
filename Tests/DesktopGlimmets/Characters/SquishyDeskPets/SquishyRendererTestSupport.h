#pragma once

// Drawing a squishy-design renderer into an image, and art bundles of a test's own.

#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QPainter>

#include <string>
#include <utility>
#include <vector>

namespace glimmets::squishytest {

inline QImage render(const SquishyDeskPetRenderer& renderer, SquishyDeskPetState state, double facing = 1,
                     bool eyesClosed = false, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, eyesClosed, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// A bundle of the test's own in place of the shipped one: each pose a flat colour of its own, decoded
// now so the drawing's non-blocking lookups find them. The shipped bundle comes back at the end.
struct TestBundle {
    testsupport::TemporaryDirectory folder;
    TestBundle(const std::string& prefix, const std::vector<std::pair<std::string, QColor>>& poses, QSize size) {
        testsupport::ensureWidgetApplication();
        for (const auto& [suffix, colour] : poses) {
            testsupport::writeImage(folder / (prefix + suffix + ".png"), testsupport::filledImage(size.width(), size.height(), colour));
        }
        ModulePNG::useBundleRoot(folder.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
        for (const auto& [suffix, colour] : poses) PixelArt::image(prefix + suffix);
    }
    ~TestBundle() { arttest::useShippedBundle(); }
};

}  // namespace glimmets::squishytest
