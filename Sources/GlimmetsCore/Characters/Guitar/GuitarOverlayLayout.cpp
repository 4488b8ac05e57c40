/*
 * Maps the performance's fret and strumming cues to places on the Guitar's body: lit neck bands,
 * hand centres as body fractions, and hand rectangles sized from the body width and the hand
 * image's aspect. The strum hand circles a small ellipse round strumZoneUV at the strumming's
 * rate. strumUsesUpStroke reads the same sine, so the stroke choice matches the hand's height.
 */
#include "Characters/Guitar/GuitarOverlayLayout.h"

#include <cmath>
#include <numbers>

namespace glimmets::GuitarOverlayLayout {

namespace {

using Fret = VisualPerformanceFretPosition;
using Strumming = VisualPerformanceStrumming;

double aspect(DesktopSize image) {
    // Height over width. A zero or negative dimension falls back to a square, so a missing image
    // still gives a finite rectangle.
    return image.width > 0 && image.height > 0 ? image.height / image.width : 1;
}

DesktopRect centredRect(DesktopPoint centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

}  // namespace

std::optional<Band> litBandY(Fret fret) {
    switch (fret) {
    case Fret::neutral: return std::nullopt;
    // The transition band (0.567 to 0.6825) overlaps both the low and the mid bands, so the light
    // sits between them.
    case Fret::lowNeck: return Band{0.5075, 0.623};
    case Fret::midNeck: return Band{0.602, 0.707};
    case Fret::highNeck: return Band{0.6825, 0.812};
    case Fret::transition: return Band{0.567, 0.6825};
    }
    return std::nullopt;
}

DesktopPoint fretHandCenterUV(Fret fret) {
    switch (fret) {
    case Fret::neutral: return {0.475, 0.56};
    case Fret::lowNeck: return {0.475, 0.58};
    case Fret::midNeck: return {0.475, 0.68};
    case Fret::highNeck: return {0.475, 0.76};
    case Fret::transition: return {0.475, 0.64};
    }
    return {0.475, 0.56};
}

std::optional<double> strumRate(Strumming strumming) {
    switch (strumming) {
    case Strumming::rest: return std::nullopt;
    case Strumming::sustained: return 1.8;
    case Strumming::moderateAttack: return 2.6;
    case Strumming::highEnergyAttack: return 3.4;
    }
    return std::nullopt;
}

DesktopRect fretHandRect(DesktopRect body, Fret fret, DesktopSize imageSize) {
    // A body 200 wide gives a hand 60 wide; with a 100 by 150 image it is 90 high.
    const double width = body.width * fretHandWidthFraction;
    return centredRect(point(body, fretHandCenterUV(fret)), width, width * aspect(imageSize));
}

bool strumUsesUpStroke(Strumming strumming, double position) {
    const std::optional<double> rate = strumRate(strumming);
    if (!rate) return false;
    // A non-negative sine counts as the upper half of the swing: at 3.4 strokes/s, position 0.1
    // gives sin(2.136) ≈ 0.84, an up-stroke.
    return std::sin(2 * std::numbers::pi * *rate * position) >= 0;
}

DesktopRect strumHandRect(DesktopRect body, Strumming strumming, double position, DesktopSize imageSize) {
    const double width = body.width * strumHandWidthFraction;
    DesktopPoint uv = strumZoneUV;
    if (const std::optional<double> rate = strumRate(strumming)) {
        const double theta = 2 * std::numbers::pi * *rate * position;
        // The hand swings 0.008 of the body width sideways and 0.022 of its height up and down; at
        // rest it stays at strumZoneUV.
        uv = {strumZoneUV.x + 0.008 * std::cos(theta), strumZoneUV.y + 0.022 * std::sin(theta)};
    }
    return centredRect(point(body, uv), width, width * aspect(imageSize));
}

DesktopPoint point(DesktopRect rect, DesktopPoint uv) {
    // v is added from minY; with y growing upwards that is the bottom edge, so a larger v sits
    // higher on the body.
    return {rect.minX() + uv.x * rect.width, rect.minY() + uv.y * rect.height};
}

}  // namespace glimmets::GuitarOverlayLayout
