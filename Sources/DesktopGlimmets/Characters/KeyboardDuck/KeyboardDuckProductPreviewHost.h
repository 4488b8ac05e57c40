#pragma once

#include "KeyboardDuckStageArt.h"

#include "Foundation/DesktopGeometry.h"
#include "Keyboard/Stage/KeyboardDuckAccessibilityPolicy.h"
#include "Keyboard/Stage/KeyboardDuckActionLibrary.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace glimmets {

class GlimmetPanel;
class GlimmetScreenSource;

// How the preview duck suggests an action: moved, then turned or squashed about the view's centre. Points
// of the preview, y up; degrees counter-clockwise.
struct KeyboardDuckPreviewTransform {
    DesktopPoint translation;
    double rotationDegrees = 0;
    DesktopSize scale{1, 1};

    bool isIdentity() const { return *this == KeyboardDuckPreviewTransform{}; }
    bool operator==(const KeyboardDuckPreviewTransform&) const = default;
};

// The preview duck's drawing, shared by both previews.
namespace KeyboardDuckPreviewDrawing {

// 140 × 168 points at a pixel scale of 1.5 or more, else 104 × 80.
DesktopSize previewSize(double pixelScale);
// The main screen's visible frame, else the first screen's, else 1280 × 800 at the origin; the preview
// centred on it horizontally, 48 points above its bottom.
DesktopRect defaultFrame(const GlimmetScreenSource& screens, DesktopSize size);
// The pose each action is suggested by; none for the actions the duck performs standing as it is.
KeyboardDuckPreviewTransform placeholderTransform(KeyboardDuckActionID action);
// The idle duck fitted into the view's duck box and standing on its bottom edge, with the transform about
// the centre; its plain-shape stand-in while the art is not ready.
void draw(QPainter& painter, QSizeF bounds, const KeyboardDuckStageArt& art,
          const KeyboardDuckPreviewTransform& transform);

}  // namespace KeyboardDuckPreviewDrawing

// The product's preview duck: the idle duck, tilted, squashed or shifted to suggest the action last chosen.
// Redraws only when the action differs from the one drawn.
class KeyboardDuckProductPreviewView final : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardDuckProductPreviewView(KeyboardDuckStageArt art = KeyboardDuckStageArt::shipped());

    KeyboardDuckActionID actionID() const { return actionID_; }
    KeyboardDuckActionID drawnActionID() const { return drawnActionID_; }
    void setActionID(KeyboardDuckActionID action);
    std::uint64_t redrawRequests() const { return redrawRequests_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardDuckStageArt art_;
    KeyboardDuckActionID drawnActionID_ = KeyboardDuckActionID::idleReady;
    KeyboardDuckActionID actionID_ = KeyboardDuckActionID::idleReady;
    std::uint64_t redrawRequests_ = 0;
};

// The stage harness's plainer preview: the idle duck as it is.
class KeyboardDuckPreviewView final : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardDuckPreviewView(KeyboardDuckStageArt art = KeyboardDuckStageArt::shipped());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardDuckStageArt art_;
};

// The window the keyboard stage stands under when no desktop duck owns it: a click-through floating panel
// holding a preview view, on every workspace, that never takes focus. Main thread only.
class KeyboardDuckPreviewPanelHost {
public:
    // Orders the panel out.
    virtual ~KeyboardDuckPreviewPanelHost();
    KeyboardDuckPreviewPanelHost(const KeyboardDuckPreviewPanelHost&) = delete;
    KeyboardDuckPreviewPanelHost& operator=(const KeyboardDuckPreviewPanelHost&) = delete;

    GlimmetPanel& panel() { return *panel_; }
    DesktopSize size() const { return size_; }
    DesktopRect defaultFrame() const;

    // Decodes the duck's art, then shows a hidden panel at the default frame (a shown one stays where it
    // is); the panel is the stage's owner window.
    GlimmetPanel& show();

protected:
    // `screens` must outlive the host; `pixelScale` is the pixel-scale setting; the panel owns the view.
    KeyboardDuckPreviewPanelHost(const GlimmetScreenSource& screens, double pixelScale, KeyboardDuckStageArt art,
                                 QWidget* view);

private:
    const GlimmetScreenSource& screens_;
    KeyboardDuckStageArt art_;
    DesktopSize size_;
    std::unique_ptr<GlimmetPanel> panel_;
    QWidget* view_;
};

// The product's preview, which also carries the product's summary for assistive technology.
class KeyboardDuckProductPreviewHost final : public KeyboardDuckPreviewPanelHost {
public:
    KeyboardDuckProductPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                   const KeyboardDuckStageArt& art = KeyboardDuckStageArt::shipped());

    KeyboardDuckProductPreviewView& view() { return *view_; }

    // The panel becomes one image: named by the label, valued by the summary's value, with the value and
    // the hint as its help (the value alone without a hint).
    void applyAccessibilitySummary(const KeyboardDuckAccessibilitySummary& summary);
    static std::string accessibilityHelp(const KeyboardDuckAccessibilitySummary& summary);

private:
    KeyboardDuckProductPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                                   const KeyboardDuckStageArt& art, KeyboardDuckProductPreviewView* view);

    KeyboardDuckProductPreviewView* view_;
};

// The stage harness's preview.
class KeyboardDuckPreviewHost final : public KeyboardDuckPreviewPanelHost {
public:
    KeyboardDuckPreviewHost(const GlimmetScreenSource& screens, double pixelScale,
                            const KeyboardDuckStageArt& art = KeyboardDuckStageArt::shipped());

    KeyboardDuckPreviewView& view() { return *view_; }

private:
    KeyboardDuckPreviewHost(const GlimmetScreenSource& screens, double pixelScale, const KeyboardDuckStageArt& art,
                            KeyboardDuckPreviewView* view);

    KeyboardDuckPreviewView* view_;
};

}  // namespace glimmets
