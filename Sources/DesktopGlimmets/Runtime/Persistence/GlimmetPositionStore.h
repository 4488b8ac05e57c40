#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/PreferencesSuite.h"

#include <optional>
#include <string>

namespace glimmets {

class GlimmetScreenSource;

// The saved panel origin of one creature: "<prefix><id>.origin.x" and ".origin.y" under the canonical
// and the legacy prefix, written together, read canonical first.
class GlimmetPositionStore {
public:
    GlimmetPositionStore(std::string id, PreferencesSuite& defaults, const GlimmetScreenSource& screens)
        : id_(std::move(id)), defaults_(defaults), screens_(screens) {}

    const std::string& id() const { return id_; }

    // Writes four values: x and y under both prefixes.
    void save(const DesktopPoint& origin);
    // Both coordinates, or nothing; some species also find their older keys (GlimmetPositionRules).
    std::optional<DesktopPoint> load() const;
    // Where a creature of this scaled size comes back: its saved origin while that is still on a screen,
    // otherwise its start position (the floor of the main screen, or the wall and window starts).
    DesktopPoint restoredOrigin(const DesktopSize& panelSize, double defaultXOffset) const;

    // Whether the rectangle lies inside the visible frame of some screen.
    static bool isOnscreen(const DesktopPoint& origin, const DesktopSize& panelSize, const GlimmetScreenSource& screens);
    // Whether it stands within `slop` of a vertical edge of the first screen it meets (else the main one).
    static bool isAgainstVerticalEdge(const DesktopPoint& origin, const DesktopSize& panelSize, double slop,
                                      const GlimmetScreenSource& screens);

private:
    std::optional<DesktopPoint> pointForId(const std::string& id) const;
    DesktopPoint rightWallOrigin(const DesktopSize& size, std::optional<DesktopPoint> saved) const;
    DesktopPoint leftWallTopOrigin(const DesktopSize& size, std::optional<DesktopPoint> saved) const;
    DesktopPoint topOfScreenOrigin(const DesktopSize& size, std::optional<DesktopPoint> saved,
                                       double xOffset) const;

    std::string id_;
    PreferencesSuite& defaults_;
    const GlimmetScreenSource& screens_;
};

}  // namespace glimmets
