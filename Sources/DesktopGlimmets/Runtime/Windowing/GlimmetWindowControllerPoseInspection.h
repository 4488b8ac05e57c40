#pragma once

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace glimmets {

class GlimmetWindowController;
class GlimmetPoseInspectorOverlayView;

// Pose inspection on one creature host: one of the species' poses at a time covers the creature, and
// the menu opens the grid of them. Stem none and index 0: nothing inspected. Owned by the host.
// Main thread only.
class GlimmetWindowControllerPoseInspection {
public:
    explicit GlimmetWindowControllerPoseInspection(GlimmetWindowController& host) : host_(host) {}

    GlimmetWindowControllerPoseInspection(const GlimmetWindowControllerPoseInspection&) = delete;
    GlimmetWindowControllerPoseInspection& operator=(const GlimmetWindowControllerPoseInspection&) = delete;

    const std::optional<std::string>& stem() const { return stem_; }
    int index() const { return index_; }
    GlimmetPoseInspectorOverlayView* overlay() const;
    // The species' own image stems in the resource bundles (a view that lists its own poses lists them).
    std::vector<std::string> stems() const;
    // The first stem, or no inspection when there are none.
    void begin();
    void clear();
    // One stem on or back, wrapping around; false without stems.
    bool cycle(bool forward);
    // "<display name> · pose 3/12 · <stem>.png"; none without a stem.
    std::optional<std::string> statusFragment() const;
    // The species' display name, or its id when the catalogue has no listing.
    std::string displayName() const;
    // Creates, updates or removes the overlay to match the inspected stem.
    void syncPresentation();
    // With the pose inspector on and stems to show, opens the grid of them on the panel's screen.
    void showGridFromContextMenu();

private:
    GlimmetWindowController& host_;
    std::optional<std::string> stem_;
    int index_ = 0;
    QPointer<QWidget> overlay_;  // a GlimmetPoseInspectorOverlayView, child of the content view
};

}  // namespace glimmets
