#pragma once

#include <QImage>
#include <QRectF>


class QPainter;

namespace glimmets::C130Art {

inline constexpr const char* levelStem = "c130-flyby-level";
inline constexpr const char* bankedStem = "c130-flyby-bank";

// The plane's two pictures, with their near-black backdrop cleared; loaded once per process and shared
// by the parked plane and every flyby. A missing picture is a null image.
const QImage& levelImage();
const QImage& bankedImage();

// Draws the plane, stretched to the rectangle and never smoothed. The art faces left; a facing above
// 0 mirrors it about the rectangle's middle. A missing picture gives way to the other one; with
// neither a plain plane shape stands in, so the plane can still be seen and dragged.
void draw(QPainter& painter, bool banked, double facing, const QRectF& rect);
void draw(QPainter& painter, bool banked, double facing, const QRectF& rect, const QImage& level, const QImage& bankedArt);

}  // namespace glimmets::C130Art
