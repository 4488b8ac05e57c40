#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <memory>

class QPainter;

namespace glimmets {

class DragonFireView;
class GlimmetOverlayPanel;
class GlimmetPanel;
class GlimmetRuntimeResourceLease;
class GlimmetRuntimeResourceLedger;

// The adult Dragon's fire breath reaching the Knight: a small click-through panel of its own over the line
// from the Dragon's mouth to its target, redrawn with a flickering flame at every showing and ordered just
// above the Dragon's panel. While shown it holds one counted overlay lease; showing again every pass moves
// it, advances the flicker and replaces the lease rather than adding one. Main thread only.
class DragonFireEffect {
public:
    // Room kept around both ends, and the smallest side of the panel.
    static constexpr double margin = 28;
    static constexpr double minimumSide = 56;
    // The flame's outline: (fraction of its length from the origin, fraction of its half-width).
    static constexpr std::array<DesktopPoint, 7> profile{{{0.0, 0.55},
                                                         {0.18, 1.0},
                                                         {0.36, 0.72},
                                                         {0.54, 0.94},
                                                         {0.72, 0.58},
                                                         {0.88, 0.36},
                                                         {1.0, 0.04}}};

    // The panel's frame for a flame between two screen points (desktop space, y up).
    static DesktopRect frame(DesktopPoint from, DesktopPoint to);
    // One layer's closed outline (14 corners) with origin `origin`, direction `d`, its left normal `n`,
    // length and half-width; both edges jagged, offset against each other.
    static std::array<DesktopPoint, 14> layer(DesktopPoint origin, DesktopPoint d, DesktopPoint n, double length,
                                              double halfWidth);
    // Paints the flame from `start` to `end` (view points, y up) into a view of this height; the degraded
    // look is the middle flame alone. Nothing on an inactive painter.
    static void drawFlame(QPainter& painter, double viewHeight, DesktopPoint start, DesktopPoint end, double phase,
                          bool degraded);

    // Counted in the shared ledger unless another is given (tests).
    explicit DragonFireEffect(GlimmetRuntimeResourceLedger* ledger = nullptr);
    ~DragonFireEffect();
    DragonFireEffect(const DragonFireEffect&) = delete;
    DragonFireEffect& operator=(const DragonFireEffect&) = delete;

    // Shows (or moves) the flame between two screen points directly above `parent`.
    void show(DesktopPoint from, DesktopPoint to, GlimmetPanel& parent, bool degraded);
    // Hides it and gives the lease back; harmless when nothing is shown.
    void dismiss();

    bool isShown() const;
    bool holdsLease() const { return lease_ != nullptr; }
    GlimmetOverlayPanel& panel() const { return *panel_; }
    // The flame's ends in the view (y up) and its look, as the last showing left them.
    DesktopPoint start() const;
    DesktopPoint end() const;
    bool isDegraded() const;

private:
    GlimmetRuntimeResourceLedger& ledger_;
    DragonFireView* view_;  // owned by the panel
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    std::shared_ptr<GlimmetRuntimeResourceLease> lease_;
};

}  // namespace glimmets
