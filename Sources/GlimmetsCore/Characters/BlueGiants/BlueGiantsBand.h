#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <string_view>
#include <vector>

namespace glimmets {

// The Blue Giants band: an ambient underwater strip along a screen's bottom edge, where a distant whale
// crosses slowly every cycle and a diver swims across in front of it, lower and faster.
namespace BlueGiantsBand {

inline constexpr double height = 160;
inline constexpr double tileWidth = 256;
inline constexpr double diverOpaqueHeight = 36;
inline constexpr double farWhaleOpaqueHeight = 48;
inline constexpr int diverFrameCount = 8;
inline constexpr int whaleFrameCount = 6;
inline constexpr double diverFramesPerSecond = 8;
inline constexpr double whaleFramesPerSecond = 3;
inline constexpr double whaleCenterFromTop = 62;
inline constexpr double diverCenterFromTop = 78;
inline constexpr double calmLead = 2;
inline constexpr double diverStart = 3;
inline constexpr double diverTravel = 15;
inline constexpr double whaleStart = 2;
inline constexpr double whaleTravel = 32;
inline constexpr double settle = 4;
inline constexpr double cycleDurationSeconds = calmLead + whaleTravel + settle;
// Back to front.
inline constexpr std::array<std::string_view, 5> drawOrder{"ocean", "rays", "seabed", "whale", "diver"};

// With reduced motion both crossings take twice as long.
double cycleDuration(bool reducedMotion);
// Standing on the rectangle's bottom edge, whole points, at most `height` high.
DesktopRect frame(const DesktopRect& screen);
// The left edges of the tiles that cover the width; none unless both widths are positive.
std::vector<double> tileOrigins(double hostWidth, double tileWidth);
// The y (growing upward) of a centre line given from the band's top edge.
inline double centerY(double bandHeight, double centerFromTop) { return bandHeight - centerFromTop; }

}  // namespace BlueGiantsBand

struct BlueGiantsActorFrame {
    double originX = 0;  // left edge of the actor's travel box, band points
    int frameIndex = 0;
    bool onStage = false;

    bool operator==(const BlueGiantsActorFrame&) const = default;
};

struct BlueGiantsBandSnapshot {
    double phase = 0;  // seconds into the current cycle
    BlueGiantsActorFrame diver;
    BlueGiantsActorFrame whale;

    bool operator==(const BlueGiantsBandSnapshot&) const = default;
};

namespace BlueGiantsBandTimeline {

// The scene at a time: a pure function of the elapsed seconds and the widths.
BlueGiantsBandSnapshot snapshot(double elapsed, double hostWidth, double diverWidth, double whaleWidth,
                                bool reducedMotion);

}  // namespace BlueGiantsBandTimeline

// Keeps the band to one instance at most.
struct BlueGiantsHostAdmission {
    bool showing = false;
    int instanceCount = 0;

    void show();
    void hide();
    // A display change while showing replaces the band rather than adding one.
    void replaceOnDisplayChange();

    bool operator==(const BlueGiantsHostAdmission&) const = default;
};

}  // namespace glimmets
