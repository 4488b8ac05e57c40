#pragma once

#include "EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/EdgeExitFlybyCrossing.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QRectF;

namespace glimmets {

// Zeviriz's plane: 180 × 126 at 160 points a second, entering from just outside the side and flying 36
// points under the top of the screen.
namespace ZevirizPlaneJoyrideFlyby {

inline constexpr EdgeExitFlybyCrossing::Parameters parameters{{180, 126}, 160, false, 36.0, 24};
inline constexpr const char* planeStem = "zeviriz-plane-ride";

using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

QColor placeholderBodyColour();
QColor placeholderDiscColour();

// The plane fitted into the design rectangle, centred and standing on its bottom, when ready; else
// the placeholder (a red bar and a black disc).
void draw(QPainter& painter, const QRectF& design, const ReadyImage& readyImage);
void drawPlaceholder(QPainter& painter, const QRectF& design);

std::unique_ptr<EdgeExitJoyrideFlyby> make(ReadyImage readyImage = {});

}  // namespace ZevirizPlaneJoyrideFlyby

}  // namespace glimmets
