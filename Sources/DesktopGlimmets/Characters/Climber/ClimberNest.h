#pragma once

#include "Characters/Climber/ClimberModel.h"
#include "Foundation/DesktopGeometry.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class ClimberView;
class GlimmetOverlayPanel;
class GlimmetPanel;

namespace ClimberWebArt {
inline constexpr const char* stem = "spider-web";
// The web's size without art.
inline constexpr DesktopSize standInSize{170, 200};
inline constexpr double maxSide = 200;
// Pixels at least this opaque make up the web's box.
inline constexpr int minimumBoxAlpha = 13;

// The web picture with its near-black backdrop cleared and cropped to its painted box; null without art
// or when nothing is left. Prepared once per process.
const QImage& image();
// The clearing and cropping of one picture; null when nothing is left.
QImage prepared(const QImage& loaded);
}  // namespace ClimberWebArt

// The web in the spider's target corner: a click-through window, drawn for the top-right corner and
// turned for the others, shown directly below the spider while it spins or cocoons.
class ClimberWeb {
public:
    // Without a picture the web's art is the process's one.
    explicit ClimberWeb(std::optional<QImage> art = std::nullopt);
    ~ClimberWeb();
    ClimberWeb(const ClimberWeb&) = delete;
    ClimberWeb& operator=(const ClimberWeb&) = delete;

    // The art's size fitted into 200 points (170 × 200 without art), fixed when the web is made.
    DesktopSize unrotatedSize() const { return unrotatedSize_; }
    ScreenCorner corner() const;

    // Into the corner of the visible frame, magnified by the pixel scale, directly below the spider.
    void show(ScreenCorner corner, const DesktopRect& visible, double pixelScale, GlimmetPanel& spider);
    void hide();
    GlimmetOverlayPanel& panel() const { return *panel_; }

private:
    DesktopSize unrotatedSize_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
};

// The hatchlings: one click-through 52 × 40 window each, in the walking pose, in a line trailing the
// spider's panel. They have no model and follow because the host syncs them every frame.
class ClimberBrood {
public:
    static constexpr DesktopSize hatchlingSize{52, 40};
    static constexpr double spacing = 28;
    static constexpr double bob = 6;

    ClimberBrood();
    ~ClimberBrood();
    ClimberBrood(const ClimberBrood&) = delete;
    ClimberBrood& operator=(const ClimberBrood&) = delete;

    // Hatchling i (from 1) at (parent's left − 28 i, parent's bottom + 6 sin i); a count below 1 dismisses.
    void sync(int hatchlingCount, const DesktopRect& parentFrame);
    void dismiss();

    const std::vector<std::unique_ptr<GlimmetOverlayPanel>>& panels() const { return panels_; }
    const std::vector<ClimberView*>& views() const { return views_; }

private:
    std::vector<std::unique_ptr<GlimmetOverlayPanel>> panels_;
    std::vector<ClimberView*> views_;  // owned by the panels
};

}  // namespace glimmets
