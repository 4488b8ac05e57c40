#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace glimmets {

// The content of one prop panel: the prop's sprite when it is decoded, its stand-in drawing until then
// (so a prop is never invisible), and a red crossed frame over either while the prop is armed for
// removal. It turns presses into the few gestures its host wires up; it holds no world state and
// every gesture leaves through a closure. Screen points are desktop points (y up).
class GlimmetWorldObjectView final : public QWidget {
    Q_OBJECT
public:
    // A non-blocking lookup of a decoded sprite by stem; nothing while it is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // The drag threshold: a press that moves less than this is a click.
    static constexpr double dragThreshold = 4;

    // Without a lookup the sprites come from the application's pixel-art loader.
    explicit GlimmetWorldObjectView(ReadyImage readyImage = {}, QWidget* parent = nullptr);
    ~GlimmetWorldObjectView() override;

    // Each setter repaints only when the value changes.
    GlimmetWorldObjectKind kind() const { return kind_; }
    void setKind(GlimmetWorldObjectKind kind);
    int presentationVariant() const { return presentationVariant_; }
    void setPresentationVariant(int variant);
    bool isRemovalArmed() const { return isRemovalArmed_; }
    void setRemovalArmed(bool armed);

    // Set by the host when it changes the panel's mode.
    std::function<void(DesktopPoint)> onPrimaryClick;    // a press during removal mode
    std::function<void()> onCancel;                      // a right-click during removal mode
    std::function<void(DesktopPoint)> onRepositionDrag;  // every drag event past the threshold, and the drop
    std::function<void()> onUserActivate;                // a click without a drag on a repositionable prop
    std::function<void()> onUserRemove;                  // "Remove Object" from the right-click menu
    bool allowsRepositionDrag = false;

    // The current reposition press.
    const std::optional<DesktopPoint>& dragStartScreen() const { return dragStartScreen_; }
    bool didCrossDragThreshold() const { return didCrossDragThreshold_; }

    // A first click on a panel of an inactive application acts at once when it can do something.
    bool acceptsFirstMouse() const;

    // The drag logic, from screen points.
    void trackPrimaryDrag(DesktopPoint point);
    void trackPrimaryRelease(DesktopPoint point);
    // The right-click menu: "Remove Object" with one item of that title.
    std::unique_ptr<QMenu> userRemoveMenu();
    // The menu item's action.
    void removeObjectFromContextMenu();

    // Repaints when the last drawing stood in for a sprite that is ready now; never decodes.
    void refreshIfSpriteArrived();

    // The stem asked for at the last drawing, and whether that drawing fell back to the stand-in.
    const std::string& lastSpriteStem() const { return lastSpriteStem_; }
    bool lastDrawUsedFallback() const { return lastDrawUsedFallback_; }
    // Drawings on screen (not the panel's own drawings for its input shape).
    int paintCount() const { return paintCount_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool canRepositionDrag() const { return allowsRepositionDrag && static_cast<bool>(onRepositionDrag); }
    void rightMouseDown(QMouseEvent* event);

    ReadyImage readyImage_;
    GlimmetWorldObjectKind kind_ = GlimmetWorldObjectKind::puddle;
    int presentationVariant_ = 0;
    bool isRemovalArmed_ = false;
    std::optional<DesktopPoint> dragStartScreen_;
    bool didCrossDragThreshold_ = false;
    std::string lastSpriteStem_;
    GlimmetWorldObjectKind lastDrawnKind_ = GlimmetWorldObjectKind::puddle;
    int lastDrawnVariant_ = 0;
    bool lastDrawUsedFallback_ = false;
    int paintCount_ = 0;
};

}  // namespace glimmets
