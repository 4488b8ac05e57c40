/*
 * Stores one creature's panel origin through GlimmetsPersistBridge and decides where its panel
 * comes back. load tries the creature's own keys first. For ids that GlimmetPositionRules names,
 * it then tries the oldest single-creature keys. After that it tries each legacy alias id.
 * restoredOrigin asks GlimmetPositionRules which start rule applies and keeps the loaded origin
 * while it still fits a screen; wall starts also need it near a vertical edge. Otherwise a start
 * is computed from the main screen's visible frame, and without a main screen that start is (0,
 * 0).
 */
#include "GlimmetPositionStore.h"

#include "Hosting/GlimmetPositionRules.h"
#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Hosting/PlayfieldBounds.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <cmath>

namespace glimmets {

namespace {

using GlimmetsPersistPrefixes::legacyMacKey;
using GlimmetsPersistPrefixes::macKey;

// Distances in desktop points. floorLift goes to the default floor origin, and wallSlop is how
// close to a vertical edge still counts as against the wall.
constexpr double floorLift = 96;
constexpr double wallSlop = 24;
constexpr double leftWallTopGap = 24;
constexpr double topOfScreenGap = 8;

struct OriginKeys {
    std::string x, y, legacyX, legacyY;
};

// Returns the canonical and legacy keys for both coordinates, four names in all.
OriginKeys keysFor(const std::string& id) {
    return {macKey(id + ".origin.x"), macKey(id + ".origin.y"), legacyMacKey(id + ".origin.x"),
            legacyMacKey(id + ".origin.y")};
}

// The oldest single-creature origin, kept under the legacy prefix only.
const std::string& oldestXKey() {
    static const std::string key = legacyMacKey("grommle.origin.x");
    return key;
}
const std::string& oldestYKey() {
    static const std::string key = legacyMacKey("grommle.origin.y");
    return key;
}

std::optional<DesktopRect> mainVisibleFrame(const GlimmetScreenSource& screens) {
    auto main = screens.mainScreen();
    if (!main) return std::nullopt;
    return main->visibleFrame;
}

}  // namespace

void GlimmetPositionStore::save(const DesktopPoint& origin) {
    // A place that is not a point keeps the last good one rather than half a pair.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
    const OriginKeys keys = keysFor(id_);
    // x and y are written as two separate calls, each under both prefixes.
    GlimmetsPersistBridge::set(PreferenceValue(origin.x), keys.x, keys.legacyX, defaults_);
    GlimmetsPersistBridge::set(PreferenceValue(origin.y), keys.y, keys.legacyY, defaults_);
}

std::optional<DesktopPoint> GlimmetPositionStore::pointForId(const std::string& id) const {
    const OriginKeys keys = keysFor(id);
    // Both coordinates must be present; an x without a y gives nothing rather than half a point.
    if (!GlimmetsPersistBridge::hasValue(keys.x, keys.legacyX, defaults_) ||
        !GlimmetsPersistBridge::hasValue(keys.y, keys.legacyY, defaults_)) {
        return std::nullopt;
    }
    return DesktopPoint{GlimmetsPersistBridge::doubleValue(keys.x, keys.legacyX, defaults_),
                        GlimmetsPersistBridge::doubleValue(keys.y, keys.legacyY, defaults_)};
}

std::optional<DesktopPoint> GlimmetPositionStore::load() const {
    if (auto point = pointForId(id_)) return point;
    if (GlimmetPositionRules::readsOldestKeys(id_)) {
        const OriginKeys keys = keysFor(id_);
        // Tries the canonical key, then the oldest key. A value that exists but is not a number
        // reads as 0 instead of falling through to the next key.
        auto readEither = [&](const std::string& canonical, const std::string& oldest) -> std::optional<double> {
            for (const std::string* key : {&canonical, &oldest}) {
                if (auto value = defaults_.object(*key)) return value->numberValue().value_or(0);
            }
            return std::nullopt;
        };
        auto x = readEither(keys.x, oldestXKey());
        auto y = readEither(keys.y, oldestYKey());
        // x and y are looked up independently, so x may come from the canonical key and y from the
        // oldest one.
        if (x && y) return DesktopPoint{*x, *y};
    }
    // Aliases are tried in the order legacyIDs returns them, and the first complete pair wins.
    for (const std::string& alias : GlimmetPositionRules::legacyIDs(id_)) {
        if (auto point = pointForId(alias)) return point;
    }
    return std::nullopt;
}

bool GlimmetPositionStore::isOnscreen(const DesktopPoint& origin, const DesktopSize& panelSize,
                                      const GlimmetScreenSource& screens) {
    const DesktopRect rect{origin.x, origin.y, panelSize.width, panelSize.height};
    for (const GlimmetScreen& screen : screens.screens()) {
        // The whole panel must lie within one screen's playfield.
        if (PlayfieldBounds{screen.visibleFrame}.contains(rect)) return true;
    }
    return false;
}

bool GlimmetPositionStore::isAgainstVerticalEdge(const DesktopPoint& origin, const DesktopSize& panelSize, double slop,
                                                 const GlimmetScreenSource& screens) {
    const DesktopRect rect{origin.x, origin.y, panelSize.width, panelSize.height};
    std::optional<DesktopRect> visible;
    for (const GlimmetScreen& screen : screens.screens()) {
        const DesktopRect& v = screen.visibleFrame;
        // Strict overlap: a panel that only touches a screen's edge does not pick that screen.
        // When no screen overlaps, the main screen is used.
        if (rect.minX() < v.maxX() && v.minX() < rect.maxX() && rect.minY() < v.maxY() && v.minY() < rect.maxY()) {
            visible = v;
            break;
        }
    }
    if (!visible) visible = mainVisibleFrame(screens);
    if (!visible) return false;
    // For example, with a frame from x 0 to 1440, a width of 100 and a slop of 24: x = 20 gives
    // 20, x = 1330 gives |1430 − 1440| = 10, so both count; x = 700 does not.
    return std::fabs(origin.x - visible->minX()) <= slop || std::fabs(origin.x + panelSize.width - visible->maxX()) <= slop;
}

DesktopPoint GlimmetPositionStore::rightWallOrigin(const DesktopSize& size, std::optional<DesktopPoint> saved) const {
    auto visible = mainVisibleFrame(screens_);
    if (!visible) return {0, 0};
    if (saved && isOnscreen(*saved, size, screens_) && isAgainstVerticalEdge(*saved, size, wallSlop, screens_)) {
        return *saved;
    }
    // Flush with the right edge, at the frame's minY.
    return {visible->maxX() - size.width, visible->minY()};
}

DesktopPoint GlimmetPositionStore::leftWallTopOrigin(const DesktopSize& size,
                                                          std::optional<DesktopPoint> saved) const {
    auto visible = mainVisibleFrame(screens_);
    if (!visible) return {0, 0};
    if (saved && isOnscreen(*saved, size, screens_) && isAgainstVerticalEdge(*saved, size, wallSlop, screens_)) {
        return *saved;
    }
    // For example, a frame with maxY 900 and a panel height of 80 gives y = 900 − 80 − 24 = 796,
    // at the left edge.
    return {visible->minX(), visible->maxY() - size.height - leftWallTopGap};
}

DesktopPoint GlimmetPositionStore::topOfScreenOrigin(const DesktopSize& size, std::optional<DesktopPoint> saved,
                                                         double xOffset) const {
    auto visible = mainVisibleFrame(screens_);
    if (!visible) return {0, 0};
    // Unlike the wall starts, a saved origin here only has to be on screen; there is no edge
    // check.
    if (saved && isOnscreen(*saved, size, screens_)) return *saved;
    // For example, with midX 720, a width of 100 and an xOffset of 30, x = 720 − 50 + 30 = 700; y
    // is maxY − height − 8.
    return {visible->midX() - size.width / 2 + xOffset, visible->maxY() - size.height - topOfScreenGap};
}

DesktopPoint GlimmetPositionStore::restoredOrigin(const DesktopSize& panelSize, double defaultXOffset) const {
    // load runs inside each case. savedOrFloor breaks out to the shared saved-or-floor path below
    // the switch.
    switch (GlimmetPositionRules::restoredOrigin(id_)) {
    case GlimmetPositionRules::RestoredOrigin::rightWallOrSaved: return rightWallOrigin(panelSize, load());
    case GlimmetPositionRules::RestoredOrigin::leftWallTop: return leftWallTopOrigin(panelSize, load());
    case GlimmetPositionRules::RestoredOrigin::savedOrTopOfScreen:
        return topOfScreenOrigin(panelSize, load(), defaultXOffset);
    case GlimmetPositionRules::RestoredOrigin::savedOrFloor: break;
    }
    // A saved origin that still fits a screen is returned even when there is no main screen.
    if (auto saved = load(); saved && isOnscreen(*saved, panelSize, screens_)) return *saved;
    auto visible = mainVisibleFrame(screens_);
    if (!visible) return {0, 0};
    return GlimmetSpawnOrigin::defaultFloorOrigin(*visible, panelSize, defaultXOffset, floorLift);
}

}  // namespace glimmets
