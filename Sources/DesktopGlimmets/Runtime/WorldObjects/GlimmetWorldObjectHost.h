#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHosting.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "WorldObjects/GlimmetWorldObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;

// The window side of the world objects: one small panel with one view for every live prop, at the
// prop's display frame, stacked directly below its owner's panel (above it while the owner's props are
// armed for removal). Each panel is in one of three modes: click-through (an empty input shape),
// reposition (repositionable kinds take presses and can be dragged) or removal (the owner's props are
// armed and a click removes one). It owns no world state: the coordinator syncs it after every change
// and hears the user's gestures through the callbacks. Panels are made once per prop and then only
// moved and redrawn, and a sync that changes nothing costs no window-system request and no repaint.
// Main thread only.
class GlimmetWorldObjectHost final : public GlimmetWorldObjectHosting {
public:
    // Without a lookup the views take their sprites from the application's pixel-art loader.
    explicit GlimmetWorldObjectHost(GlimmetWorldObjectView::ReadyImage readyImage = {});
    ~GlimmetWorldObjectHost() override;
    GlimmetWorldObjectHost(const GlimmetWorldObjectHost&) = delete;
    GlimmetWorldObjectHost& operator=(const GlimmetWorldObjectHost&) = delete;

    // Set by the coordinator when it is built.
    std::function<void(int id, DesktopPoint screenPoint)> onUserReposition;  // every drag event and the drop
    std::function<void(int id)> onUserActivate;                              // a click on a coffee mug
    std::function<void(int id)> onUserRemove;                                // "Remove Object" on a coffee mug
    void setUserGestures(UserGestures gestures) override;

    // Brings the panels of one owner in line with `objects` (which may hold every owner's props; only
    // the owner's are shown). Props of this owner that are not listed lose their panels; other owners'
    // panels are not touched. `scale` is the user's pixel scale; `parent` the owner's panel.
    void sync(const std::vector<GlimmetWorldObject>& objects, const std::string& ownerInstanceId, double scale,
              GlimmetPanel& parent);
    // The same with the owning creature's panel as parent; a creature without one shows no props.
    void sync(std::span<const GlimmetWorldObject* const> objects, const std::string& ownerInstanceId, double scale,
              const GlimmetInteractionParticipant& parent) override;
    // Moves one prop's panel to a new core frame, mode, kind and variant unchanged (while it is dragged).
    void presentCoreFrame(int id, const DesktopRect& core, double scale) override;

    // Arms every hosted prop of the owner for removal; false, with nothing changed, when it has none.
    bool beginRemovalMode(const std::string& ownerInstanceId, std::function<void(int id)> onRemove,
                          std::function<void()> onCancel) override;
    void endRemovalMode() override;
    const std::optional<std::string>& removalOwnerId() const override { return removalOwnerId_; }

    // Closes one prop's panel; the owner's last one ends its removal mode.
    void remove(int id) override;
    void dismiss(const std::string& ownerInstanceId) override;
    void dismiss() override;

    // What is hosted, by prop id.
    GlimmetPanel* panel(int id) const;
    const std::map<int, GlimmetWorldObjectView*>& views() const { return views_; }
    const std::map<int, std::string>& ownerById() const { return ownerById_; }
    const std::map<int, GlimmetWorldObjectKind>& kindById() const { return kindById_; }

    // The panel's alpha in removal mode (the armed overlay's red is 0.9).
    static constexpr double removalAlpha = 0.88;

private:
    struct PanelDisposal {
        void operator()(GlimmetOverlayPanel* panel) const;
    };
    using PanelPointer = std::unique_ptr<GlimmetOverlayPanel, PanelDisposal>;
    // A handle the views' closures hold instead of the host, emptied when the host goes.
    using Handle = std::shared_ptr<GlimmetWorldObjectHost*>;
    using WeakHandle = std::weak_ptr<GlimmetWorldObjectHost*>;
    static GlimmetWorldObjectHost* lock(const WeakHandle& handle);

    void syncPanels(std::span<const GlimmetWorldObject* const> objects, const std::string& ownerInstanceId,
                    double scale, GlimmetPanel& parent);
    GlimmetOverlayPanel& makePanel(const GlimmetWorldObject& object);
    void applyMode(int id);
    void applyRemovalMode(int id);
    void applyRepositionMode(int id);
    void panelAndViewReturnToClickThrough(int id);
    GlimmetWorldObjectView* viewOf(int id) const;
    std::vector<int> idsOf(const std::string& ownerInstanceId) const;
    bool isRemovalOwner(const std::string& ownerInstanceId) const;
    std::size_t panelCount(const std::string& ownerInstanceId) const;

    GlimmetWorldObjectView::ReadyImage readyImage_;
    std::map<int, PanelPointer> panels_;
    std::map<int, GlimmetWorldObjectView*> views_;
    std::map<int, std::string> ownerById_;
    std::map<int, GlimmetWorldObjectKind> kindById_;
    std::map<std::string, std::size_t, std::less<>> panelCountByOwner_;
    std::optional<std::string> removalOwnerId_;
    std::function<void(int id)> onRemoveArmedObject_;
    std::function<void()> onCancelRemoval_;
    Handle handle_;
};

}  // namespace glimmets
