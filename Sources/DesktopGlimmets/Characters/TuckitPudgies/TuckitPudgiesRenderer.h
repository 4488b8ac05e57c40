#pragma once

#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"

#include <string>

namespace glimmets {

// The Tuckit Pudgies draw like the squishy pets, in their own placeholder colour.
using TuckitPudgiesRenderer = SquishyDeskPetRenderer;

// The cream oval that stands in for a Tuckit Pudgy's art.
class PlaceholderTuckitPudgiesRenderer final : public PlaceholderSquishyDeskPetRenderer {
public:
    static QColor cream() { return QColor::fromRgbF(0.95f, 0.88f, 0.72f, 1.0f); }
    PlaceholderTuckitPudgiesRenderer() : PlaceholderSquishyDeskPetRenderer(cream()) {}
};

// A species' poses ("<id>-idle", …) as the squishy pets draw theirs, on the species' shared canvas. It
// asks at every draw whether the species' idle art exists, so art that arrives after the creature was
// made (an installed content pack) shows without a new creature; until then, and for any frame whose
// pose is not decoded yet, the cream oval.
class PixelArtTuckitPudgiesRenderer final : public TuckitPudgiesRenderer {
public:
    explicit PixelArtTuckitPudgiesRenderer(std::string speciesID);

    void draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;

    // The canvas all of the species' poses share, read from the art as it is now (so art that arrives
    // later sizes the panel too): the idle image's size, else the first pose's, else 104 × 80.
    static QSizeF sharedPoseCanvas(const std::string& speciesID) {
        return PixelArtSquishyDeskPetRenderer::currentPoseCanvas(speciesID);
    }
    const std::string& speciesID() const { return art_.stemPrefix(); }

private:
    PlaceholderTuckitPudgiesRenderer fallback_;
    PixelArtSquishyDeskPetRenderer art_;
};

}  // namespace glimmets
