#pragma once

#include "VodizadaBobbleheadRenderer.h"

#include <QColor>

namespace glimmets {

// The vector stand-in while a species' art is missing or not decoded: a rounded body, a zigzag
// spring where the species has one, and an oval head with two eyes and a mouth, the head's colour by
// expression. The Vaziver bobblehead is grey-brown, every other species green.
class PlaceholderVodizadaBobbleheadRenderer final : public VodizadaBobbleheadRenderer {
public:
    static QColor bodyColour(const BobbleheadDefinition& definition);
    static QColor headColour(const BobbleheadDefinition& definition, VodizadaBobbleheadExpression expression);
    static QColor springColour();

    void draw(QPainter& painter, const BobbleheadDefinition& definition, VodizadaBobbleheadExpression expression,
              double facing, const BobbleheadGeometryDefinition& geometry, const BobbleheadPose& pose,
              const std::optional<BobbleheadPose>& looseHead, const DesktopRect& in) const override;
};

}  // namespace glimmets
