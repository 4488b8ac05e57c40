#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpLifeTypes.h"
#include "Foundation/DesktopGeometry.h"

#include <string_view>

class QPainter;

namespace glimmets {

class SpringLoadedGrumpModel;

// The props of the grumpy cats' solo gags and Grumbleton's fish plate, drawn by the cat's view in its
// design points (y up in the painter). Each prop with art is drawn from its image when the image is
// decoded, and from its hand-drawn stand-in shapes until then or when it is missing.

namespace SpringLoadedFishPlateArt {
inline constexpr std::string_view stem = "grumbleton-fish-plate";
inline constexpr double side = 56;
// The plate's square beside the pad; it falls out of the layout as the drop goes from 0 to 1.
DesktopRect square(double drop, const DesktopRect& layout);
void draw(QPainter& painter, double drop, const DesktopRect& layout);
}  // namespace SpringLoadedFishPlateArt

namespace SpringLoadedBeautyArt {
inline constexpr std::string_view openMirrorStem = "princess-displeasure-mirror-open";
inline constexpr std::string_view closedMirrorStem = "princess-displeasure-mirror-closed";
inline constexpr std::string_view tuftStem = "princess-displeasure-tuft";
// The small stand-in mirror at a point: frame, glass and handle when open, the handle alone when closed.
void drawPlaceholderMirror(QPainter& painter, DesktopPoint at, bool open);
}  // namespace SpringLoadedBeautyArt

namespace SpringLoadedGagPropArt {
inline constexpr std::string_view featherStem = "tiny-fury-feather";
inline constexpr std::string_view crownStem = "sir-hissington-crown";

// Where the props hang: the middle of the seat box, 62 % of its height up.
DesktopPoint anchor(const DesktopRect& catRect);

// Each prop at the anchor, moved with the cat's spring offset when it rides with the seat.
void drawMoth(QPainter& painter, const UnblinkingMoth& moth, DesktopPoint anchor, DesktopPoint springOffset);
void drawFeather(QPainter& painter, const MightyRoarFeather& feather, DesktopPoint anchor, DesktopPoint springOffset);
void drawBeautyProps(QPainter& painter, const BeautyEmergencyProps& props, DesktopPoint anchor,
                     DesktopPoint springOffset);
void drawCrown(QPainter& painter, const RoyalCrown& crown, DesktopPoint anchor, DesktopPoint springOffset);
// The hiss marks follow the spring whatever the tail's riding says.
void drawTail(QPainter& painter, const BetrayalTail& tail, DesktopPoint anchor, DesktopPoint springOffset);

// Every prop the model holds now, in order: moth, feather, mirror and tuft, crown, tail.
void drawProps(QPainter& painter, const SpringLoadedGrumpModel& model, DesktopPoint anchor);
}  // namespace SpringLoadedGagPropArt

}  // namespace glimmets
