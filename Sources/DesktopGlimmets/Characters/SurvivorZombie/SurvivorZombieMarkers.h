#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;

// What the first-aid marker does when clicked: save a downed survivor, or turn a zombie back into the
// survivor it was made from.
struct SurvivorZombieRescueMode {
    // Set only for a restore.
    std::optional<std::string> restoreSurvivorSpeciesId;

    static SurvivorZombieRescueMode saveFromInfection() { return {}; }
    static SurvivorZombieRescueMode restoreFromConversion(std::string survivorSpeciesId) {
        return {std::move(survivorSpeciesId)};
    }
    bool isRestore() const { return restoreSurvivorSpeciesId.has_value(); }
    bool operator==(const SurvivorZombieRescueMode&) const = default;
};

namespace SurvivorZombieMarkerSizes {
inline constexpr DesktopSize design{104, 80};
inline constexpr DesktopSize restoreDesign{48, 28};
// The mound's and the save marker's panel: the design at the pixel scale, as creature panels grow.
DesktopSize moundOrSave(double pixelScale);
// The restore marker's panel: its design times the pixel scale.
DesktopSize restore(double pixelScale);
DesktopSize of(const SurvivorZombieRescueMode& mode, double pixelScale);
}  // namespace SurvivorZombieMarkerSizes

// The shared behaviour of the two clickable markers: the pointing hand, hover tracking (each change
// repaints) and a press that calls the view's action when one is set.
class SurvivorZombieMarkerView : public QWidget {
public:
    explicit SurvivorZombieMarkerView(const QString& tooltip);
    bool isHovered() const { return hovered_; }
    // How often the view asked to be repainted; a marker that stays as it was asks for nothing.
    int repaintRequests() const { return repaintRequests_; }

protected:
    void requestRepaint();
    virtual void activate() = 0;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);
    bool hovered_ = false;
    int repaintRequests_ = 0;
};

// The mound over a buried zombie: the "zombie-dirt-mound" picture once decoded, a brown ellipse until
// then. A click wakes the zombie early.
class SurvivorZombieBurialMound final : public SurvivorZombieMarkerView {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* tooltipText = "Click to wake";

    // Without a lookup it asks the pixel-art store, which never blocks.
    explicit SurvivorZombieBurialMound(ReadyImage readyImage = {});

    std::function<void()> onWake;

    // Where the picture of that size goes in bounds (y down): scaled by the largest factor that fits,
    // centred horizontally, resting on the bottom edge; the whole bounds for a picture without size.
    static QRectF imageRect(QSizeF image, const QRectF& bounds);
    // The stand-in ellipse (y down): 68 × 22, its bottom 4 points above the bottom edge.
    static QRectF ellipseRect(const QRectF& bounds);
    // Whether the last drawing showed the picture; until it does, every showing draws again.
    bool drewPicture() const { return drewPicture_; }
    void redrawUntilPictureShows();

protected:
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ReadyImage readyImage_;
    bool drewPicture_ = false;
};

// The first-aid box, drawn in code at fixed point sizes whatever the panel's size.
class SurvivorZombieRescueMarker final : public SurvivorZombieMarkerView {
public:
    SurvivorZombieRescueMarker();

    std::function<void()> onRescue;
    const SurvivorZombieRescueMode& mode() const { return mode_; }
    // Changes the tooltip and repaints only when the mode changes.
    void setMode(SurvivorZombieRescueMode mode);

    // "Click to save", or "Click to restore " and the survivor's display name ("Survivor" when the
    // catalogue does not know it).
    static std::string tooltip(const SurvivorZombieRescueMode& mode);
    // The box (y down): 28 × 18, centred, its bottom 4 points above the bottom edge.
    static QRectF boxRect(const QRectF& bounds);

protected:
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    SurvivorZombieRescueMode mode_;
};

// A marker's panel over the creature's: made once, reused for every showing, ordered directly above the
// creature's panel at its origin. Only a change of place, size or stacking reaches the window system.
class SurvivorZombieBurialMoundOverlay {
public:
    explicit SurvivorZombieBurialMoundOverlay(SurvivorZombieBurialMound::ReadyImage readyImage = {});
    ~SurvivorZombieBurialMoundOverlay();

    void show(DesktopPoint at, GlimmetPanel& parent, double pixelScale);
    void hide();
    bool isShown() const;
    GlimmetOverlayPanel& panel() { return *panel_; }
    SurvivorZombieBurialMound& moundView() { return *view_; }

private:
    // Set while the panel is made, so declared before it.
    SurvivorZombieBurialMound* view_ = nullptr;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
};

class SurvivorZombieRescueOverlay {
public:
    SurvivorZombieRescueOverlay();
    ~SurvivorZombieRescueOverlay();

    void show(DesktopPoint at, GlimmetPanel& parent, const SurvivorZombieRescueMode& mode, double pixelScale);
    void hide();
    bool isShown() const;
    GlimmetOverlayPanel& panel() { return *panel_; }
    SurvivorZombieRescueMarker& markerView() { return *view_; }

private:
    // Set while the panel is made, so declared before it.
    SurvivorZombieRescueMarker* view_ = nullptr;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
};

}  // namespace glimmets
