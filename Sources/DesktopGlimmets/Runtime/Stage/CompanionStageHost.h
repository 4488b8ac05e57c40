#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <memory>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;
class GlimmetScreenSource;

// The stage's content until its owner installs its own view: draws nothing.
class CompanionStagePlaceholderView final : public QWidget {
    Q_OBJECT
public:
    explicit CompanionStagePlaceholderView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The backdrop panel of a companion creature's stage (the keyboard the duck performs on): the owner
// computes the frame and installs the view that draws the stage; the host places the panel there,
// directly behind the creature's panel, lets every click through in every state, and hears the
// application's screen-parameters notice while it is in use. Main thread only.
class CompanionStageHost final {
public:
    // `screens` must outlive the host; their visible frames decide whether a stage is off screen.
    explicit CompanionStageHost(const GlimmetScreenSource& screens);
    // Tears the stage down.
    ~CompanionStageHost();
    CompanionStageHost(const CompanionStageHost&) = delete;
    CompanionStageHost& operator=(const CompanionStageHost&) = delete;

    // The owner installs its stage view with `panel().setContentView(…)`; the panel sizes it.
    GlimmetOverlayPanel& panel() { return *panel_; }

    // Called on each screen change instead of the host's own check, while set.
    std::function<void()> onScreenParametersChanged;

    // Places the panel at `frame` (desktop space), shows it and orders it directly below `behind` when
    // given; observes screens again after a teardown.
    void present(const DesktopRect& frame, GlimmetPanel* behind);
    // Orders the panel out, stops observing screens and forgets the handler.
    void teardown();

    bool isObservingScreens() const { return static_cast<bool>(screenObserver_); }

private:
    void startObservingScreens();
    void screenParametersDidChange();
    // A shown stage that meets no screen's visible frame is ordered out.
    void hideIfOffscreen();

    const GlimmetScreenSource& screens_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    QMetaObject::Connection screenObserver_;
};

}  // namespace glimmets
