#pragma once

#include "Characters/Guitarist/GuitaristModel.h"
#include "Characters/Guitarist/GuitaristPresentationState.h"
#include "Characters/Guitarist/GuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristSongSync.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetPoseInspectorSelfDrawing.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/VisualPerformerLink.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace glimmets {

class GlimmetWindowController;
class GuitaristHeadbangIntensityViewController;
class VisualPerformanceWindowObserver;

// The Guitarist in its 104 × 80 panel (168 × 100 while held, flying or landing). It condenses its model
// into a presentation after every step and redraws only when that changed, shows the "3", "2", "1",
// "GO" lead-in of a performance over the figure, offers an intensity slider above itself while it
// headbangs and the pointer is over it, and ends a performance nobody can see. Every press is a grab.
// Main thread only.
class GuitaristView final : public GlimmetContentView, public GlimmetPoseInspectorSelfDrawing {
public:
    static constexpr DesktopSize idleSize{104, 80};
    static constexpr DesktopSize airborneSize{168, 100};
    static constexpr double popoverCloseDelay = 0.35;
    static constexpr double countdownGoHold = 0.45;
    static constexpr const char* accessibilityName = "Guitarist";
    static constexpr const char* accessibilityHelp =
        "Original Guitarist Glimmet. Wanders and rotates playing poses. Right-click Headbang, then hover for "
        "intensity. Does not listen to or play music.";

    // What the view reads of the desktop; an empty member reads the app's own.
    struct Environment {
        std::function<bool()> reduceMotion;
        std::function<GuitaristStringLightPreference()> stringLightPreference;
        std::function<bool()> fairBit;        // one fair random bit
        std::function<QPoint()> pointerLocation;  // global
    };

    explicit GuitaristView(Environment environment = {});
    ~GuitaristView() override;

    // GlimmetContentView
    DesktopSize preferredSize() const override;
    // Only a Guitarist's model is shown; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // GlimmetPoseInspectorSelfDrawing: the inspected pose is drawn in place of the figure.
    std::vector<std::string> poseInspectorStems() const override;
    void setPoseInspectorStem(const std::optional<std::string>& stem) override;

    void setRenderer(std::unique_ptr<GuitaristRenderer> renderer);
    GuitaristRenderer& renderer() const { return *renderer_; }
    const GuitaristPresentationState& presentation() const { return presentation_; }
    std::optional<GuitaristSongSyncCountdown::Label> countdownLabel() const;
    bool resetWhenVisibleAgain() const { return performer_.resetWhenVisibleAgain(); }

    void showIntensityPopover();
    void closeIntensityPopover();
    bool isIntensityPopoverShown() const;
    bool hasPendingPopoverClose() const;
    QWidget* intensityPopover() const { return intensityPopover_.data(); }
    GuitaristHeadbangIntensityViewController* intensityPopoverController() const { return popoverController_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    GuitaristModel* liveModel() const;
    void applyPresentation();
    std::string pickGrabbedPoseStem() const;
    void refreshCountdownAccessibility();
    void scheduleIntensityPopoverClose();
    void runScheduledPopoverClose();
    void intensityChanged(double value);
    void windowHidden();
    void windowVisibleAgain();
    void screensChanged();
    void drawCountdown(QPainter& painter) const;

    Environment environment_;
    std::unique_ptr<GuitaristRenderer> renderer_;
    GuitaristPresentationState presentation_;
    VisualPerformerLink<GuitaristModel> performer_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
    VisualPerformanceWindowObserver* observer_ = nullptr;  // a child object
    QPointer<QWidget> intensityPopover_;                    // a window of its own, made on first use
    GuitaristHeadbangIntensityViewController* popoverController_ = nullptr;
    QTimer* dismissIntensityTimer_ = nullptr;  // a child object
    std::optional<std::string> stickyGrabbedPoseStem_;
    std::optional<std::string> inspectedStem_;
};

}  // namespace glimmets
