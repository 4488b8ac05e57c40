#pragma once

#include "Characters/Mopson/MopsonFloorProp.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;

// One floor prop drawn in its own panel: its picture fitted on the bottom edge, or a stand-in shape
// while the picture is not ready. Only the dust assist answers the pointer: a pointing hand, a faint
// ring while hovered and the click closure on a press.
class MopsonFloorPropView final : public QWidget {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without a lookup the process's art.
    explicit MopsonFloorPropView(ReadyImage readyImage = {});

    MopsonFloorPropKind kind() const { return kind_; }
    // A new kind sets the cursor and repaints; the same kind changes nothing.
    void setKind(MopsonFloorPropKind kind);
    std::function<void()> onAssistClick;
    bool isHovered() const { return isHovered_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReadyImage readyImage_;
    MopsonFloorPropKind kind_ = MopsonFloorPropKind::dustBait;
    bool isHovered_ = false;
};

// The panels of Mopson's floor props: one per prop id, kept from frame to frame, mirroring the model's
// list after every step. Props grow with the pixel scale about their bottom centre; the dust assist
// stands directly above the creature's panel and takes clicks, the bait and the sign directly below it
// and let every click through. A sync that changes nothing sends nothing to the window system and
// repaints nothing. Main thread only.
class MopsonFloorProps {
public:
    explicit MopsonFloorProps(MopsonFloorPropView::ReadyImage readyImage = {});
    ~MopsonFloorProps();
    MopsonFloorProps(const MopsonFloorProps&) = delete;
    MopsonFloorProps& operator=(const MopsonFloorProps&) = delete;

    // Run on a press on the dust assist; set by the host.
    std::function<void()> onAssistClick;

    // `parent` is the creature's panel; without one the props are only ordered front.
    void sync(const std::vector<MopsonFloorProp>& props, double scale, GlimmetPanel* parent);
    // Orders out and closes every prop panel.
    void dismiss();

    GlimmetPanel* panel(int id) const;
    MopsonFloorPropView* view(int id) const;
    std::size_t panelCount() const { return panels_.size(); }

private:
    struct PanelDisposal {
        void operator()(GlimmetOverlayPanel* panel) const;
    };
    using PanelPointer = std::unique_ptr<GlimmetOverlayPanel, PanelDisposal>;

    GlimmetOverlayPanel& makePanel(int id, MopsonFloorPropKind kind);
    void close(int id);

    MopsonFloorPropView::ReadyImage readyImage_;
    std::map<int, PanelPointer> panels_;
    std::map<int, MopsonFloorPropView*> views_;  // owned by the panels
};

}  // namespace glimmets
