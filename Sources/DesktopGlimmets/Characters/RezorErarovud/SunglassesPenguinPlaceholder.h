#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinView.h"

#include <QColor>

namespace glimmets {

// The vector penguin Zororuzez and Ruriro share while their sprites are missing: a dark oval body, a
// white belly, an orange beak and black sunglasses (no eyes, open or shut). It rocks a little on its
// walk and squashes when grabbed, flying or landing; the pose is not drawn.
class PlaceholderSunglassesPenguinRenderer : public PersonalityPenguinRenderer {
public:
    struct Palette {
        QColor body;
        QColor belly;
        QColor beak;
        QColor sunglasses;
    };
    static Palette palette();

    void draw(QPainter& painter, const PersonalityPenguinPresentation& presentation, const QRectF& rect) const override;
};

}  // namespace glimmets
