#pragma once

#include "SpriteSource.h"

#include <QImage>
#include <QRect>

#include <map>
#include <string>

namespace glimmets {

// Turns a loaded species into images: one per frame at one image pixel per art pixel, and the scaled
// copies species.txt asks for. Images are ARGB32, fully opaque or fully transparent, never smoothed.
namespace SpriteBaker {

// Every output stem with its image; throws SpriteSourceError for frames that break a rule (nothing
// painted, pixels shifted off the canvas, a fitted scale that is not whole).
std::map<std::string, QImage> bake(const SpriteSpecies& species);

// One frame, with its bases laid under it and its offset applied.
QImage frameImage(const SpriteSpecies& species, const SpriteFrameSource& frame);

// The smallest rectangle holding every painted pixel; empty when none is.
QRect opaqueBox(const QImage& image);

// The scale a renderer that trims a frame to its painted box and fits it into `fit` would draw it at.
double fittedScale(QSize box, QSize fit);

}  // namespace SpriteBaker

}  // namespace glimmets
