#pragma once

#include "EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/EdgeExitFlybyCrossing.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QPainter;
class QRectF;

namespace glimmets {

// Vuzi's soapbox kart with Vuzi aboard, as it races across the screen: 156 × 96 at 200 points a second,
// nose first with max(0.28 × width, 24) points on screen, on the floor line Vuzi left from. The wheel
// cycle never advances, so a crossing shows the first frame throughout.
namespace VuziSoapboxJoyrideFlyby {

inline constexpr EdgeExitFlybyCrossing::Parameters parameters{{156, 96}, 200, true, std::nullopt, 24};
inline const std::array<std::string, 3> frameStems{"vuzi-soapbox-joyride-animate1", "vuzi-soapbox-joyride-animate2",
                                                   "vuzi-soapbox-joyride-animate3"};

using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

// The placeholder's kart body and wheels.
QColor placeholderBodyColour();
QColor placeholderWheelColour();

// The frame (clamped to 0…2) filling the design rectangle when it is ready, else the placeholder.
void draw(QPainter& painter, const QRectF& design, int frameIndex, const ReadyImage& readyImage);
void drawPlaceholder(QPainter& painter, const QRectF& design);

// A flyby panel with the kart; without a lookup, the pixel-art store's.
std::unique_ptr<EdgeExitJoyrideFlyby> make(ReadyImage readyImage = {});

}  // namespace VuziSoapboxJoyrideFlyby

}  // namespace glimmets
