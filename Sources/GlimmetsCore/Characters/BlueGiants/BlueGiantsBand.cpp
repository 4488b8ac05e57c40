/*
 * Computes the geometry and timing of the Blue Giants band. Helpers size the band's frame on a
 * screen and lay tiles across its width. snapshot folds the elapsed time into one cycle and places
 * the whale and the diver with the shared crossing helper, so the scene depends only on its
 * inputs. BlueGiantsHostAdmission records whether the band is shown and keeps instanceCount at 0
 * or 1.
 */
#include "Characters/BlueGiants/BlueGiantsBand.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace BlueGiantsBand {

double cycleDuration(bool reducedMotion) {
    // The reduced cycle leaves room for the doubled whale crossing: 2 + 2·32 + 4 = 70 s, against 2
    // + 32 + 4 = 38 s normally.
    return reducedMotion ? calmLead + 2 * whaleTravel + settle : cycleDurationSeconds;
}

DesktopRect frame(const DesktopRect& screen) {
    const double x = std::floor(screen.minX());
    const double y = std::floor(screen.minY());
    // The width runs from the floored left edge to the floored right edge and never goes below
    // zero. A negative screen height gives a zero-high frame, and any height is capped at the
    // band's 160.
    const double width = std::max(std::floor(screen.maxX() - x), 0.0);
    const double h = screen.height >= 0 ? std::floor(std::min(screen.height, height)) : 0;
    return {x, y, width, h};
}

std::vector<double> tileOrigins(double hostWidth, double tileWidth) {
    std::vector<double> origins;
    // The negated comparisons also turn NaN widths away.
    if (!(hostWidth > 0) || !(tileWidth > 0) || !std::isfinite(hostWidth)) return origins;
    // Enough tiles to cover the width, so the last one may overhang. Example: a 600 pt host with
    // 256 pt tiles gives ceil(2.34) = 3 tiles at 0, 256 and 512.
    const auto count = static_cast<std::size_t>(std::ceil(hostWidth / tileWidth));
    origins.reserve(count);
    for (std::size_t i = 0; i < count; ++i) origins.push_back(static_cast<double>(i) * tileWidth);
    return origins;
}

}  // namespace BlueGiantsBand

namespace {

// One actor crossing from fully off the left edge to fully off the right edge.
BlueGiantsActorFrame crossing(double t, double start, double travel, double width, double hostWidth,
                              double framesPerSecond, int frameCount, bool animated) {
    // A non-positive or NaN width parks the actor off the left edge, off stage.
    if (!(width > 0)) return {-width, 0, false};
    const double p = (t - start) / travel;
    // Before its start the actor waits fully left of the band; after its travel it waits fully
    // right of it.
    if (p < 0) return {-width, 0, false};
    if (p > 1) return {hostWidth, 0, false};
    BlueGiantsActorFrame actor;
    // The origin runs linearly from -width at p = 0 to hostWidth at p = 1, so the actor both
    // enters and leaves fully. Example: host 800, width 200, p = 0.5 gives 1000·0.5 − 200 = 300.
    actor.originX = (hostWidth + width) * p - width;
    actor.onStage = actor.originX < hostWidth && actor.originX + width > 0;
    if (actor.onStage && animated) {
        const auto frame = static_cast<long long>(std::floor((t - start) * framesPerSecond));
        // The double modulo keeps the index within 0 to frameCount − 1 even for a negative frame
        // number. An actor that is not animated keeps frame 0.
        actor.frameIndex = static_cast<int>(((frame % frameCount) + frameCount) % frameCount);
    }
    return actor;
}

}  // namespace

namespace BlueGiantsBandTimeline {

BlueGiantsBandSnapshot snapshot(double elapsed, double hostWidth, double diverWidth, double whaleWidth,
                                bool reducedMotion) {
    using namespace BlueGiantsBand;
    const double cycle = cycleDuration(reducedMotion);
    // fmod keeps the sign of elapsed, so a negative remainder is shifted up into [0, cycle). A
    // non-finite time restarts the cycle at 0.
    double t = std::isfinite(elapsed) ? std::fmod(elapsed, cycle) : 0;
    if (t < 0) t += cycle;
    // Reduced motion doubles both travel times and holds the whale on frame 0, while the diver
    // still animates.
    const double slow = reducedMotion ? 2 : 1;
    BlueGiantsBandSnapshot snapshot;
    snapshot.phase = t;
    snapshot.whale = crossing(t, whaleStart, whaleTravel * slow, whaleWidth, hostWidth, whaleFramesPerSecond,
                              whaleFrameCount, !reducedMotion);
    snapshot.diver = crossing(t, diverStart, diverTravel * slow, diverWidth, hostWidth, diverFramesPerSecond,
                              diverFrameCount, true);
    return snapshot;
}

}  // namespace BlueGiantsBandTimeline

void BlueGiantsHostAdmission::show() {
    // Showing again while already shown keeps the single instance.
    if (showing) return;
    showing = true;
    instanceCount = 1;
}

void BlueGiantsHostAdmission::hide() {
    showing = false;
    instanceCount = 0;
}

void BlueGiantsHostAdmission::replaceOnDisplayChange() {
    // While hidden, a display change adds nothing.
    if (showing) instanceCount = 1;
}

}  // namespace glimmets
