#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetRuntimeResourceLease;
class GlimmetRuntimeResourceLedger;

// The magenta beam from the ray gun to its target; points in the view's y-up coordinates. Degraded,
// it is thinner and has no spark.
class ZuvaGlimmifierBeamView final : public QWidget {
public:
    ZuvaGlimmifierBeamView();

    DesktopPoint start{0, 0};
    DesktopPoint end{80, 20};
    bool degraded = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The top hat on Viraze, stretched over the view ("zuva-top-hat" once it is ready).
class ZuvaTopHatOverlayView final : public QWidget {
public:
    ZuvaTopHatOverlayView();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The balloons above a lifted creature. A press on one of their opaque pixels lets the creature
// go; presses on transparent pixels are left to what lies below.
class ZuvaBalloonLiftOverlayView final : public QWidget {
public:
    static constexpr double minimumAlpha = 0.08;

    ZuvaBalloonLiftOverlayView();

    // The image drawn now: "balloon-rising", else "balloon-idle"; none while neither is ready.
    static PixelArtImageRef drawnImage();
    // Whether the point (view coordinates, y up) lies on a balloon pixel of the image drawn now.
    bool isBalloonPixel(DesktopPoint point) const;

    std::function<void()> onDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// One overlay's borderless floating panel and view; while shown it holds one overlay lease of the
// ledger. Main thread only.
class ZuvaGlimmifierOverlay {
public:
    virtual ~ZuvaGlimmifierOverlay();

    GlimmetOverlayPanel& panel() const { return *panel_; }
    bool isShown() const;
    bool holdsLease() const { return lease_ != nullptr; }
    // Releases the lease (once) and orders the panel out.
    void dismiss();

protected:
    ZuvaGlimmifierOverlay(GlimmetRuntimeResourceLedger& ledger, DesktopSize size, std::unique_ptr<QWidget> view,
                          bool takesMouse);
    // Frames the panel (the view fills it), takes a lease when none is held, orders the panel front and
    // then directly above each window in turn.
    void show(const DesktopRect& frame, std::span<const std::uint64_t> aboveWindows);

private:
    GlimmetRuntimeResourceLedger& ledger_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    std::shared_ptr<GlimmetRuntimeResourceLease> lease_;
};

class ZuvaGlimmifierBeam final : public ZuvaGlimmifierOverlay {
public:
    // Zuva's figure fills this share of its panel.
    static constexpr double zuvaOccupancy = 70.0 / 97.0;
    static constexpr double margin = 18;
    static constexpr double minimumSide = 24;

    explicit ZuvaGlimmifierBeam(GlimmetRuntimeResourceLedger& ledger);

    // The tip of the ray gun for Zuva's panel frame and facing (desktop space).
    static DesktopPoint muzzle(const DesktopRect& zuvaFrame, double facing);
    // The panel that holds a beam between two points, with its margin.
    static DesktopRect frame(DesktopPoint from, DesktopPoint to);

    // Shows the beam from `from` to `to` (desktop space), above the windows in order.
    void show(DesktopPoint from, DesktopPoint to, std::span<const std::uint64_t> aboveWindows, bool degraded);
    const ZuvaGlimmifierBeamView& view() const { return *view_; }

private:
    ZuvaGlimmifierBeamView* view_;
};

class ZuvaTopHatOverlay final : public ZuvaGlimmifierOverlay {
public:
    explicit ZuvaTopHatOverlay(GlimmetRuntimeResourceLedger& ledger);
    void show(const DesktopRect& frame, std::uint64_t aboveWindow);
};

class ZuvaBalloonLiftOverlay final : public ZuvaGlimmifierOverlay {
public:
    explicit ZuvaBalloonLiftOverlay(GlimmetRuntimeResourceLedger& ledger);
    void show(const DesktopRect& frame, std::uint64_t aboveWindow);
    ZuvaBalloonLiftOverlayView& view() const { return *view_; }

private:
    ZuvaBalloonLiftOverlayView* view_;
};

}  // namespace glimmets
